/*
 * Builds the "HouseAdCheck" scene, which puts the house interstitial together with readouts that
 * show what it does to the game. A turning hand follows game time, a label follows the time scale,
 * and a list follows the calls made to the host. The readouts are components that poll in Update
 * and keep what they last showed, so nothing has to notify them. BuildHouseInterstitial can be
 * called on its own and returns the advert component with its fields wired.
 */
#include "content/house_ad_check.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "content/ad_manager_start.h"
#include "content/demo_kit.h"
#include "content/promo_check.h"
#include "content/scenes.h"
#include "foundation/singleton.h"
#include "host/ad_host.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/text.h"

namespace content {

using namespace platform;
namespace kit = platform::kit;

REGISTER_COMPONENT(GameTimeMarker)
REGISTER_COMPONENT(TimeScaleLabel)
REGISTER_COMPONENT(HouseCallList)

namespace {

constexpr int kCardOrder = 950;  // above the start loading overlay
constexpr Vector2 kCardSize{900, 600};
constexpr Color kDim{0, 0, 0, 0.55f};
constexpr Color kFrame{0.98f, 0.93f, 0.78f, 1};
constexpr Color kClose{0.86f, 0.24f, 0.24f, 1};

}  // namespace

game::BWInterAD* BuildHouseInterstitial() {
  Canvas* root = kit::ScreenCanvas("BWInterAD", {1920, 1080}, kCardOrder);
  root->gameObject()->AddComponent<game::DontDestoryGO>();
  auto* house = root->gameObject()->AddComponent<game::BWInterAD>();
  Image* dim = kit::Image("Bg", root, {0, 0}, {0, 0}, kDim);
  // Anchored to opposite corners with a zero size, the dim layer covers the whole canvas at any
  // aspect ratio.
  dim->rectTransform()->SetAnchors({0, 0}, {1, 1});
  house->bg = dim->gameObject();

  house->centerPos = kit::Rect("CenterPos", root, {0, 0}, {10, 10})->transform();
  // At -1200 the top edge of the 600 high card is at -900, well below the canvas's lower edge at
  // -540.
  house->outScreenPos = kit::Rect("OutScreenPos", root, {0, -1200}, {10, 10})->transform();
  Image* card = kit::Image("MoveItem", root, {0, 0}, kCardSize, kFrame);
  card->raycastTarget = false;
  house->moveItem = card->transform();
  // The picture is the card's button; until an advert's picture arrives it is a plain panel.
  // Untinted, so the advert's picture shows in its own colours.
  Button* picture = kit::Button("Image", card, {0, 0}, kCardSize - Vector2{40, 40});
  // The click button and the advert's picture are one object, so the whole picture area reacts to
  // a touch.
  house->clickBtn = picture;
  house->image = picture->gameObject()->GetComponent<Image>();
  house->image->SetSprite(kit::SolidSprite(Color32{140, 158, 184, 255}));
  // Centred at 440, 290 and 96 wide, the button reaches 38 units past the card's corner at 450,
  // 300.
  Button* close =
      kit::Button("CloseBtn", card, kCardSize * 0.5f - Vector2{10, 10}, {96, 96}, kClose);
  kit::Text("Label", close, "X", {0, 0}, {96, 96}, 60)->raycastTarget = false;
  house->closeBtn = close;
  return house;
}

// Turns clockwise by game time: at 45 degrees per second a full turn takes 8 s at time scale 1,
// and the hand stands still at time scale 0.
void GameTimeMarker::Update() {
  transform()->Rotate({0, 0, -degreesPerSecond * Time::deltaTime()});
}

void TimeScaleLabel::Update() {
  char text[48];
  std::snprintf(text, sizeof text, "time scale %g", Time::timeScale());
  // Leaving early on an unchanged text keeps the log to one line per change instead of one per
  // frame. Without a label nothing is remembered or logged.
  if (!label || shown_ == text) return;
  shown_ = text;
  label->SetText(shown_);
  Log::Info("HouseAdCheck: " + shown_);
}

void HouseCallList::Update() {
  const game::HostTraffic& traffic = game::HostTraffic::Get();
  // Without a list the calls are not marked as seen, so a list set later still gets those the
  // window holds.
  if (!list || traffic.total() == seen_) return;
  // Entries past the kept window are gone; the newest ones are the last `total - seen` kept.
  const auto& entries = traffic.entries();
  // With 10 seen, a total of 14 and 3 entries kept, min(4, 3) reads the last 3; the fourth has
  // already left the window.
  const std::size_t fresh = std::min(traffic.total() - seen_, entries.size());
  // Counted before the filter below, so calls that are not shown are not looked at again.
  seen_ = traffic.total();
  for (std::size_t i = entries.size() - fresh; i < entries.size(); ++i) {
    const auto& e = entries[i];
    static constexpr std::string_view kShown[] = {"HideBanner", "ShowBanner", "onApp", "onDownApp",
                                                  "ShowNewGame"};
    // Replies are left out, as are calls whose name is not in the list above.
    if (e.reply || std::find(std::begin(kShown), std::end(kShown), e.name) == std::end(kShown))
      continue;
    // A call with text reads "-> onApp('text')", one without reads "-> onApp". The text is added
    // to, so lines stay after their entries leave the window.
    text_ += "-> " + e.name + (e.text.empty() ? "" : "('" + e.text + "')") + "\n";
  }
  list->SetText(text_);
}

namespace {

void BuildHouseAdCheck() {
  // The manager comes first because the title below shows its advert type.
  const game::MyADManager* manager = BuildAdManager();
  GameObject::Create("PrivacyStandIn")->AddComponent<ConsentStandIn>();
  BuildOverseasStartCanvas();
  BuildHouseInterstitial();

  Canvas* stage = demo::Stage();
  kit::Text("Title", stage, "House interstitial: " + std::string(game::NameOf(manager->aDType)),
            {0, 470}, {1400, 90}, 56);
  Image* dial = kit::Image("Dial", stage, {-720, 60}, {340, 340}, {0.25f, 0.3f, 0.42f, 1});
  dial->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 64));
  dial->raycastTarget = false;
  RectTransform* hand = kit::Rect("Marker", dial, {0, 0}, {10, 10});
  hand->gameObject()->AddComponent<GameTimeMarker>()->degreesPerSecond = 45;
  // The tip is 150 long and centred 75 above the hand's pivot, so it turns about its lower end and
  // stays within the dial's radius of 170.
  Image* tip = kit::Image("Tip", hand, {0, 75}, {24, 150}, {0.98f, 0.76f, 0.2f, 1});
  tip->raycastTarget = false;
  auto* scale = stage->gameObject()->AddComponent<TimeScaleLabel>();
  scale->label = kit::Text("TimeScale", stage, "", {-720, -220}, {440, 70}, 44);

  Image* panel = kit::Image("HostCalls", stage, {470, -20}, {900, 820}, {0.12f, 0.14f, 0.2f, 1});
  kit::Text("Heading", panel, "Host calls", {0, 360}, {860, 60}, 36);
  Text* list = kit::Text("List", panel, "", {0, -40}, {860, 700}, 30);
  // Lines start at the top of the box, 310 up, just under the heading, whose lower edge is at 330.
  list->alignment = TextAnchor::UpperLeft;
  panel->gameObject()->AddComponent<HouseCallList>()->list = list;
}

}  // namespace

}  // namespace content

CONTENT_SCENE("HouseAdCheck", content::order::kDemo, content::BuildHouseAdCheck);
