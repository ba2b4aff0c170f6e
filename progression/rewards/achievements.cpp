/*
 * Records level results, turns them into finished achievements and pays their coins when claimed.
 * `ChengJiuFinish` writes the stored keys; the panel's `Start` reads the table again, combines it
 * with those keys and builds one entry per titled row, and an entry's click goes back to the panel
 * to be paid. Table and keys are joined only by row number, so inserting or reordering rows moves
 * stored progress to other achievements. The list is built once, in `Start`, and a result recorded
 * later does not change entries already built.
 */
#include "progression/rewards/achievements.h"

#include <charconv>

#include "foundation/data/read_csv.h"
#include "foundation/language/app_language.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/io/store.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/star_effects.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(ChengJiuCtrl, METHOD(Show), METHOD(Hide))
REGISTER_COMPONENT(ChengJiuItem, METHOD(Click))

namespace {
namespace Log = platform::Log;
namespace Prefs = platform::Prefs;

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // The carriage return matters for the last field of a line when the table has CRLF line ends.
  // The result is a view into the caller's text and must not outlive it.
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

// The whole text as a number of type T; none when anything else is in it.
template <class T>
std::optional<T> Number(std::string_view text) {
  text = Trimmed(text);
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // `from_chars` stops at the first character that does not fit, so the end is compared too: "12x"
  // gives none, while " 12 " gives 12 after trimming. A value too large for T is an error and also
  // gives none.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

void SetShown(const platform::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

// --- the table

std::vector<ChengJiuRow> ChengJiuRow::ReadTable() {
  std::vector<ChengJiuRow> rows;
  const CsvTable table = MyReadCSV::Read(ChengJiuCtrl::kTable);
  for (std::size_t i = 0; i < table.size(); ++i) {
    const CsvRow& fields = table[i];
    // A field past the end of a short row reads as empty text, so the parsing below needs no
    // length checks.
    auto field = [&fields](std::size_t f) { return f < fields.size() ? fields[f] : std::string(); };
    ChengJiuRow row;
    row.title = field(0);
    row.englishTitle = field(5);
    row.coin = Number<int>(field(1)).value_or(0);
    row.level = Number<int>(field(2));
    row.stars = Number<float>(field(3));
    row.complete = fields.size() >= 6;
    const std::string where = "ChengJiuCtrl: row " + std::to_string(i) + " of the achievements";
    if (!row.complete)
      Log::Error(where + " has " + std::to_string(fields.size()) +
                 " fields, six wanted: it never finishes");
    else if (!row.title.empty() && (!row.level || !row.stars))
      Log::Error(where + " has no number as its level or threshold: it never finishes");
    // Malformed rows are kept as well: the position in this vector is the row number in the stored
    // keys, and dropping one would shift all rows after it.
    rows.push_back(std::move(row));
  }
  return rows;
}

// --- ChengJiuCtrl

std::string ChengJiuCtrl::LevelKey(int levelIndex) {
  return "LevelFinish_" + std::to_string(levelIndex);
}
std::string ChengJiuCtrl::FinishKey(int row) { return "ChengJiuFinish_" + std::to_string(row); }
std::string ChengJiuCtrl::DisplayKey(int row) { return "ChengJiuDisplay_" + std::to_string(row); }

bool ChengJiuCtrl::ChengJiuFinish(int levelIndex, float starCount) {
  const std::string levelKey = LevelKey(levelIndex);
  // An equal result is no new best: with 2 stored, another 2 returns false and 3 goes on. The
  // negated form also rejects a result that is not a number when a best is stored.
  if (Prefs::HasKey(levelKey) && !(Prefs::GetFloat(levelKey) < starCount)) return false;
  Prefs::SetFloat(levelKey, starCount);
  const bool english = MyAppLanguage::Instance()->Get() == MyAppLanguageType::English;
  const std::vector<ChengJiuRow> rows = ChengJiuRow::ReadTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const ChengJiuRow& row = rows[i];
    const std::string& title = english ? row.englishTitle : row.title;
    // Also guards the two optionals, which are dereferenced below.
    if (title.empty() || !row.complete || !row.level || !row.stars) continue;
    const int index = static_cast<int>(i);
    // With thresholds 1, 2 and 3 on one level, a result of 2 finishes the first two rows, and a
    // later 3 finishes only the third. The key test keeps an already claimed row from being set
    // back to unclaimed and paid again.
    if (*row.level == levelIndex && starCount >= *row.stars && !Prefs::HasKey(FinishKey(index))) {
      Prefs::SetInt(FinishKey(index), 1);
      Prefs::SetInt(DisplayKey(index), 0);
    }
  }
  return true;
}

void ChengJiuCtrl::Start() {
  if (openBtn) openBtn->onClick.AddListener(this, &ChengJiuCtrl::Show);
  if (closeBtn) closeBtn->onClick.AddListener(this, &ChengJiuCtrl::Hide);
  bool anyUnclaimed = false;
  const std::vector<ChengJiuRow> rows = ChengJiuRow::ReadTable();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Rows without a title get no entry, but `index` still counts them, so it stays the table's
    // row number.
    if (rows[i].title.empty()) continue;
    const int index = static_cast<int>(i);
    platform::GameObject* entry = GameObjectTools::CreateEntity(prefab.get(), contentTran.get());
    auto* item = entry ? entry->GetComponent<ChengJiuItem>() : nullptr;
    if (!item) {
      Log::Warning("ChengJiuCtrl on '" + objectName() + "': no entry template with a ChengJiuItem");
      return;
    }
    const bool locked = !Prefs::HasKey(FinishKey(index));
    // Three states come from two keys: no finish key is locked, a finish key with display value 0
    // is unclaimed, and any other display value is claimed.
    const bool claimed = !locked && Prefs::GetInt(DisplayKey(index)) != 0;
    item->Init(index, locked, claimed, rows[i].title, rows[i].coin);
    if (!locked && !claimed) {
      // Unclaimed entries move to the front one at a time, so they end up in reverse table order:
      // with rows 2 and 5 unclaimed, 5 comes first, then 2, then the others.
      entry->transform()->SetAsFirstSibling();
      anyUnclaimed = true;
    }
  }
  SetShown(chengJiuNewMark.get(), anyUnclaimed);
}

void ChengJiuCtrl::Show() {
  if (bgView) bgView->Show();
  if (contentView) contentView->Show();
}

void ChengJiuCtrl::Hide() {
  // Closing the panel clears the mark whether or not rewards are still unclaimed; `Start` is where
  // it is set from the stored keys.
  SetShown(chengJiuNewMark.get(), false);
  if (bgView) bgView->Hide();
  if (contentView) contentView->Hide();
}

void ChengJiuCtrl::ItemClick(ChengJiuItem* item) {
  if (!item) return;
  TotalGameManager* tgm = TotalGameManager::Instance();
  // Leaves before anything is written, so the row stays unclaimed in the store.
  if (!tgm) {
    Log::Warning("ChengJiuCtrl on '" + objectName() + "': no game state, the claim is skipped");
    return;
  }
  if (jinBiEffect) jinBiEffect->Create(item->transform()->position(), jinBiPos.get(), kCoinMarks);
  // The coins, the claim and the save in one step: a claim is never stored without its coins.
  tgm->GoldAddAndNoUpdate(item->coinValue);
  Prefs::SetInt(DisplayKey(item->index), 1);
  tgm->Save();
  // The coins are already saved; only the visible counter and the sound wait, which gives the coin
  // flight time to play. The game state is looked up again because it may be gone a second later.
  MySuperInvoke::Run(kCounterDelay, {this, [] {
                                       if (TotalGameManager* state = TotalGameManager::Instance())
                                         state->GoldUpdateValue();
                                       MyPlaySound::Play(kCoinSound);
                                     }});
}

// --- ChengJiuItem

void ChengJiuItem::Awake() {
  if (btn) btn->onClick.AddListener(this, &ChengJiuItem::Click);
}

void ChengJiuItem::Init(int rowIndex, bool isLock, bool isClicked, const std::string& title,
                        int coin) {
  index = rowIndex;
  // A locked entry shows its cover and no button, and its reward part is left as the template has
  // it. An unlocked one shows button and reward only until it is claimed.
  if (isLock) {
    SetShown(huiSeImg.get(), true);
    SetShown(btn.get(), false);
  } else {
    SetShown(huiSeImg.get(), false);
    SetShown(btn.get(), !isClicked);
    SetShown(coinPack.get(), !isClicked);
  }
  if (titleTxt) titleTxt->SetText(title);
  coinValue = coin;
  if (coinTxt) coinTxt->SetText("x" + std::to_string(coin));
}

void ChengJiuItem::Click() {
  if (ChengJiuCtrl* panel = platform::FindObjectOfType<ChengJiuCtrl>())
    panel->ItemClick(this);
  else
    Log::Warning("ChengJiuItem on '" + objectName() + "': no achievements panel to claim with");
  // `ItemClick` does not look at the stored claim, so hiding the button is what keeps an entry
  // from being paid twice.
  SetShown(btn.get(), false);
  SetShown(coinPack.get(), false);
}

}  // namespace game
