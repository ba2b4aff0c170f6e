/*
 * Runs the daily claim from three stored values and the local clock. On start the gap since the
 * last claim decides between a new day, a lapse and the same day; that settles the day index, the
 * claim count and whether the button begins open. While it is closed, each frame either refreshes
 * the countdown or opens it, and a claim closes it again, pays and stores the new state. `Open`
 * reads the count and the limit, so both must be settled before it is called.
 */
#include "progression/rewards/sign_in.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/io/store.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(QianDaoCtrl, METHOD(Click), METHOD(StartNew))

namespace {
namespace Log = platform::Log;
namespace Prefs = platform::Prefs;
namespace WallClock = platform::WallClock;

constexpr const char* kLastKey = "lastClickDateTime";
constexpr const char* kCountKey = "currentClickTime";
constexpr const char* kDaysKey = "currentDays";

// "MM/dd/yyyy HH:mm:ss", as the earlier stores wrote it.
std::optional<platform::LocalTime> ParseSlashed(std::string_view text) {
  int month = 0, day = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  const std::string s(text);
  // `%n` stores how many characters were read and is not part of the returned count, so six fields
  // is a full match. Comparing `used` with the length rejects trailing text: "03/05/2024
  // 10:20:30x" reads 19 of 20 characters.
  if (std::sscanf(s.c_str(), "%2d/%2d/%4d %2d:%2d:%2d%n", &month, &day, &year, &hour, &minute,
                  &second, &used) != 6 ||
      used != static_cast<int>(s.size()))
    return std::nullopt;
  return WallClock::FromFields(year, month, day, hour, minute, second);
}
}  // namespace

std::optional<platform::LocalTime> QianDaoCtrl::ParseStored(std::string_view text) {
  if (auto t = WallClock::Parse(text)) return t;
  if (auto t = ParseSlashed(text)) return t;
  Log::Error("QianDaoCtrl: the stored claim time '" + std::string(text) +
             "' is no date; counted as none");
  return std::nullopt;
}

std::string QianDaoCtrl::Countdown(float seconds) {
  const long whole = std::lrint(seconds);
  char text[16];
  std::snprintf(text, sizeof text, "%02ld:%02ld", (whole / 60) % 60, whole % 60);
  return text;
}

void QianDaoCtrl::Start() {
  if (auto* view = GetComponent<ViewItemDisplay>()) {
    if (showBtn) showBtn->onClick.AddListener(this, [view] { view->Show(); });
    if (hideBtn) hideBtn->onClick.AddListener(this, [view] { view->Hide(); });
  }
  const platform::LocalTime now = WallClock::Now();
  std::optional<platform::LocalTime> last;
  if (Prefs::HasKey(kLastKey)) last = ParseStored(Prefs::GetString(kLastKey));
  // The two-day fallback lands in the `days > 1` branch below, so a first run starts at day 0 with
  // the button open.
  lastClickDateTime = last.value_or(now - std::chrono::days(2));
  currentDays = Prefs::GetInt(kDaysKey, 0);
  const std::int64_t days = WallClock::WholeDaysBetween(lastClickDateTime, now);
  bool open = false;
  if (days == 1) {
    currentClickTime = 0;
    // Wraps after the last day: (6 + 1) % 7 = 0. The new index is stored only by a claim, so
    // starting again before claiming repeats this same step instead of advancing twice.
    currentDays = (currentDays + 1) % kDays;
    open = true;
  } else if (days > 1) {
    currentDays = 0;
    currentClickTime = 0;
    open = true;
  } else {
    // Also taken when the clock was set back and `days` is negative. The button starts closed and
    // `Update` opens it if the interval has already passed.
    currentClickTime = Prefs::GetInt(kCountKey, 0);
  }
  std::vector<platform::Transform*> rings;
  for (const auto& ring : guangQuanArray) rings.push_back(ring.get());
  TransformTools::SetActiveTran(rings, currentDays);
  if (currentDays == 0) {
    intervalSeconds = kFirstDayInterval;
    maxClickTime = kFirstDayClicks;
  }
  if (clickBtn) clickBtn->onClick.AddListener(this, &QianDaoCtrl::Click);
  Open(open);
}

void QianDaoCtrl::Open(bool open) {
  IsCanClick = open;
  if (clickBtn) clickBtn->SetInteractable(open);
  if (timeTxt) timeTxt->gameObject()->SetActive(!open && currentClickTime < maxClickTime);
}

void QianDaoCtrl::Update() {
  if (IsCanClick || currentClickTime >= maxClickTime) return;
  const std::int64_t elapsed = WallClock::WholeSecondsBetween(lastClickDateTime, WallClock::Now());
  // The test is strict: with an interval of 900, second 900 still shows "00:00" and second 901
  // opens.
  if (intervalSeconds < static_cast<float>(elapsed)) {
    Open(true);
    return;
  }
  if (timeTxt) {
    timeTxt->gameObject()->SetActive(true);
    timeTxt->SetText(Countdown(intervalSeconds - static_cast<float>(elapsed)));
  }
}

void QianDaoCtrl::Click() {
  if (!IsCanClick) return;
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) {
    Log::Warning("QianDaoCtrl on '" + objectName() + "': no game state, the claim is skipped");
    return;
  }
  lastClickDateTime = WallClock::Now();
  // Counted before `Open`, which compares the count with the limit: the claim that takes it from 9
  // to 10 must already hide the countdown.
  ++currentClickTime;
  Open(false);
  // The coins first, then the claim, then one save of the game state: never a claim without
  // its coins.
  tgm->GoldAdd(kCoins);
  Prefs::SetString(kLastKey, WallClock::Format(lastClickDateTime));
  Prefs::SetInt(kCountKey, currentClickTime);
  Prefs::SetInt(kDaysKey, currentDays);
  tgm->Save();
}

}  // namespace game
