/*
 * Decides whether a banner may be shown, converts the banner height reported by the host, and lays
 * out the strip that borders the banner. A height arrives as text in screen pixels, is checked and
 * turned into canvas units, and is stored in MyADBannerManager. The strip reads height and
 * position back from there whenever UpdateHeight runs, at Start or on a bus message of that name.
 * A NoBannerSceneList that is present takes the place of the per-edition banner checks.
 */
#include "host/adverts/banner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "foundation/services/ad_seam.h"
#include "foundation/utilities/culture_text.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "presentation/my_ugui.h"

namespace game {

namespace Log = platform::Log;

REGISTER_COMPONENT(NoBannerSceneList, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(MyADSlitLine, METHOD(UpdateHeight), METHOD(ShowBanner), METHOD(HideBanner))

namespace {

platform::Ref<NoBannerSceneList> noBannerList;  // the latest; none once its object is gone

// Gives an empty name when no scene is active.
std::string ActiveSceneLower() {
  const platform::Scene* scene = platform::World::Current().scenes().activeScene();
  return scene ? ToLower(scene->name()) : std::string();
}

// A whole number: an optional sign and decimal digits only, within int.
bool ParseWhole(const std::string& text, int& out) {
  // Accepts "50", "+50" and "-5". Refuses an empty text, a lone sign, "12.5" and " 50".
  std::string_view digits = text;
  bool negative = false;
  if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
    negative = digits.front() == '-';
    digits.remove_prefix(1);
  }
  if (digits.empty() ||
      !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  // Parsed with the sign so that the lowest int fits.
  const std::string whole = (negative ? "-" : "") + std::string(digits);
  // from_chars takes a leading minus but no plus, which is why the sign was stripped and only a
  // minus put back. A number beyond int gives an error code and leaves out unchanged.
  const auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), out);
  return ec == std::errc() && end == whole.data() + whole.size();
}

// A missing canvas counts as consent, so only a canvas that is present can refuse the banner.
template <class Canvas>
bool CanvasAllows() {
  const Canvas* canvas = platform::FindObjectOfType<Canvas>();
  return !canvas || canvas->IsCanShowBanner();
}

}  // namespace

// ------------------------------------------------------------------------------ the rule

void MyADManager::ShowBannerWhenAllowed() {
  // A list in the scene decides alone: the edition's canvas, and for Quillon the review and native
  // advert checks, are then not asked.
  if (const NoBannerSceneList* list = NoBannerSceneList::Instance()) {
    if (!list->IsCanShowBanner()) return;
  } else {
    switch (aDType) {
      case ADType::AmberyHaiWai:
        if (!CanvasAllows<Canvas_Start_Ambery_overseas>()) return;
        break;
      case ADType::Ambery:
      case ADType::Fenwick:
      case ADType::Lunet:
        if (!CanvasAllows<Canvas_Start_Ambery>()) return;
        break;
      case ADType::Quillon:
        if (isReviewShowing() || isNativeADShowing) return;
        break;
      default:
        break;
    }
  }
  ShowBanner();
}

// ------------------------------------------------------------------------------ the height

void MyADManager::getBannerHeight(const std::string& value) {
  Arrived("getBannerHeight", value);
  int pixels = 0;
  // Text that is not a whole number leaves the stored height as it was.
  if (!ParseWhole(value, pixels)) return;
  // The conversion needs the root's rect as the full screen height in canvas units, so a root
  // without a scaler or rect ends it here.
  platform::Transform* root = transform()->root();
  auto* rect = platform::AsRect(root);
  if (!root->gameObject()->GetComponent<platform::CanvasScaler>() || !rect) {
    Log::Warning("MyADManager: getBannerHeight: no CanvasScaler at the root");
    return;
  }
  const double rootHeight = rect->height();
  // The division is done in double, so no fraction is lost before rounding. With a root 1920 units
  // high on a 2400 pixel screen, a banner of 150 pixels becomes 0.8 * 150 = 120 units.
  const int units =
      static_cast<int>(std::nearbyint(rootHeight / platform::Screen::height() * pixels));
  Log::Info("MyADManager: banner height " + std::to_string(units) + " canvas units");
  // The host's number is only known to be whole: a banner of no height or one taller than the
  // screen would lay every view out wrongly for the rest of the run.
  if (units <= 0) {
    Log::Warning("MyADManager: banner height " + std::to_string(units) + " ignored");
    return;
  }
  int height = units;
  if (units > rootHeight) {
    // The cast drops the fraction, so the cap cannot exceed the root: 1920.5 gives 1920.
    height = static_cast<int>(rootHeight);
    Log::Warning("MyADManager: banner height " + std::to_string(units) + " capped at " +
                 std::to_string(height));
  }
  MyADBannerManager::Instance()->SetBannerHeight(height);
}

// ------------------------------------------------------------------------------ NoBannerSceneList

NoBannerSceneList* NoBannerSceneList::Instance() { return noBannerList.get(); }

// The list that woke last takes over from an earlier one.
void NoBannerSceneList::Awake() { noBannerList = this; }

// The recommendation dialog on exit blocks the banner in any scene while it is showing. Otherwise
// the active scene's lower-cased name is looked up, so the entries must be lower case too.
bool NoBannerSceneList::IsCanShowBanner() const {
  if (const auto* exit = ExitWithRecommendedGame_AmberyOverseas::Instance();
      exit && exit->isShowing())
    return false;
  const std::string scene = ActiveSceneLower();
  return std::find(sceneNameList_NoBanner.begin(), sceneNameList_NoBanner.end(), scene) ==
         sceneNameList_NoBanner.end();
}

// ------------------------------------------------------------------------------ MyADSlitLine

void MyADSlitLine::OnEnable() {
  platform::EventBus::Subscribe<MyADEvent>(this, [this](const MyADEvent& e) { OnBusEvent(e); });
}

// Pairs with the subscription in OnEnable, whose handler holds this pointer; a disabled strip
// hears no messages.
void MyADSlitLine::OnDisable() { platform::EventBus::Unsubscribe<MyADEvent>(this); }

void MyADSlitLine::Start() {
  if (auto* rt = platform::AsRect(transform())) rt->SetAnchors({0, 0}, {1, 0});
  const AdSeam* ad = AdSeam::Instance();
  // Without an AdSeam the strip counts as not domestic and keeps its line and label.
  const bool domestic =
      ad && (ad->aDType == AdSeam::ADType::Ambery || ad->aDType == AdSeam::ADType::Fenwick ||
             ad->aDType == AdSeam::ADType::Lunet);
  if (domestic) {
    // Has to come before UpdateHeight below, which works the line height into the strip's
    // position.
    lineHeight = 0;
    if (auto* label = gameObject()->GetComponentInChildren<platform::Text>())
      label->gameObject()->SetActive(false);
    else if (text)
      text->gameObject()->SetActive(false);
    else
      Log::Info("MyADSlitLine: no label to hide on '" + gameObject()->name() + "'");
  }
  UpdateHeight();
}

void MyADSlitLine::UpdateHeight() {
  const int h = MyADBannerManager::Instance()->GetBannerHeight();
  // The height alone sets visibility here, so a nonzero height shows the strip again even after
  // HideBanner.
  MyUGUI::FadeImmediate(gameObject(), h != 0 ? 1.f : 0.f);
  auto* strip = platform::AsRect(transform());
  if (!strip) return;
  const int L = lineHeight;
  const bool top = MyADBannerManager::Instance()->BannerPos == UIPosition::Top;
  if (top) {
    strip->SetAnchors({0, 1}, {1, 1});
    // Offsets run from the screen edge to the middle of the line. With L = 20 and h = 100 the
    // strip sits at -110 from the top, or at 110 from the bottom in the other branch.
    strip->SetAnchoredPosition({0, float(-(L / 2) - h)});
  } else {
    strip->SetAnchors({0, 0}, {1, 0});
    strip->SetAnchoredPosition({0, float(h + L / 2)});
  }
  if (!BGImg) return;
  // The background is placed relative to the strip, towards the screen edge. With L = 20 and h =
  // 100 that is 60 at the top and -60 at the bottom; with centred pivots and anchors it then fills
  // exactly the 100 units between line and edge.
  const float y = top ? L * 0.5f + float(h / 2) : -h * 0.5f - L * 0.5f;
  BGImg->SetAnchoredPosition({0, y});
  BGImg->SetHeight(float(h));
}

// Changes only the fade; position and height stay as UpdateHeight left them.
void MyADSlitLine::ShowBanner() { MyUGUI::FadeImmediate(gameObject(), 1); }
void MyADSlitLine::HideBanner() { MyUGUI::FadeImmediate(gameObject(), 0); }

// Names are matched exactly, and an event with another name is logged and otherwise ignored.
void MyADSlitLine::OnBusEvent(const MyADEvent& e) {
  Log::Info(" Receive message: " + e.EventName);
  if (e.EventName == "UpdateHeight")
    UpdateHeight();
  else if (e.EventName == "ShowBanner")
    ShowBanner();
  else if (e.EventName == "HideBanner")
    HideBanner();
}

}  // namespace game
