/*
 * Sets up an interstitial advert next to live readouts that show what it does to the game.
 * BuildHouseAdCheck creates the manager first, then the consent object, the canvases and the card,
 * and last the stage with its widgets. After that the three components work alone: each frame they
 * poll global state (Time or HostTraffic) and share nothing with each other. The two text
 * components remember what they last handled, so they touch their label only after a change.
 */
#include "content/checks/host/adverts/house_ad_check.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>

#include "content/art.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/start_canvas_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/singleton.h"
#include "host/adverts/ad_host.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
namespace kit = platform::kit;

REGISTER_COMPONENT(GameTimeMarker)
REGISTER_COMPONENT(TimeScaleLabel)
REGISTER_COMPONENT(HouseCallList)

void GameTimeMarker::Update() {
  // Negative z turns the marker clockwise. At 45 degrees per second a full turn takes 8 seconds of
  // game time; at time scale 0.001 it moves only 0.045 degrees per real second.
  transform()->Rotate({0, 0, -degreesPerSecond * Time::deltaTime()});
}

void TimeScaleLabel::Update() {
  char text[48];
  std::snprintf(text, sizeof text, "time scale %g", Time::timeScale());
  // shown_ starts empty and the text never is, so the first frame with a label writes and logs
  // once. Without a label nothing is logged either.
  if (!label || shown_ == text) return;
  shown_ = text;
  label->SetText(shown_);
  Log::Info("HouseAdCheck: " + shown_);
}

void HouseCallList::Update() {
  const game::HostTraffic& traffic = game::HostTraffic::Get();
  if (!list || traffic.total() == seen_) return;
  // Entries past the kept window are gone; the newest ones are the last `total - seen` kept.
  const auto& entries = traffic.entries();
  // The min keeps the start index from going below zero. With seen_ 10, total 15 and 3 entries
  // kept, fresh is min(5, 3) = 3 and the loop starts at index 0.
  const std::size_t fresh = std::min(traffic.total() - seen_, entries.size());
  seen_ = traffic.total();
  for (std::size_t i = entries.size() - fresh; i < entries.size(); ++i) {
    const auto& e = entries[i];
    static constexpr std::string_view kShown[] = {"HideBanner", "ShowBanner", "onApp", "onDownApp",
                                                  "ShowNewGame"};
    if (e.reply || std::find(std::begin(kShown), std::end(kShown), e.name) == std::end(kShown))
      continue;
    // Lines are appended to text_, so they stay listed after their entry has left the traffic
    // window. An empty argument gives "-> ShowBanner", the argument "x" gives "-> onApp('x')".
    text_ += "-> " + e.name + (e.text.empty() ? "" : "('" + e.text + "')") + "\n";
  }
  list->SetText(text_);
}

namespace {

void BuildHouseAdCheck() {
  const game::MyADManager* manager = BuildAdManager();
  GameObject::Create("PrivacyStandIn")->AddComponent<ConsentStandIn>();
  BuildOverseasStartCanvas();
  BuildHouseInterstitial();

  Canvas* stage = demo::Stage();
  kit::Text("Title", stage, "House interstitial: " + std::string(game::NameOf(manager->aDType)),
            {0, 470}, {1400, 90}, 56);
  Image* dial = kit::Image("Dial", stage, {-720, 60}, {340, 340}, {0.25f, 0.3f, 0.42f, 1});
  dial->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 64));
  art::Show(dial, "host/clock_face");
  dial->raycastTarget = false;
  // The marker is only a pivot at the dial's centre. The tip is 150 tall and raised by 75, so its
  // lower end stays on that pivot while it sweeps round.
  RectTransform* hand = kit::Rect("Marker", dial, {0, 0}, {10, 10});
  hand->gameObject()->AddComponent<GameTimeMarker>()->degreesPerSecond = 45;
  Image* tip = kit::Image("Tip", hand, {0, 75}, {24, 150}, {0.98f, 0.76f, 0.2f, 1});
  tip->raycastTarget = false;
  auto* scale = stage->gameObject()->AddComponent<TimeScaleLabel>();
  scale->label = kit::Text("TimeScale", stage, "", {-720, -220}, {440, 70}, 44);

  Image* panel = kit::Image("HostCalls", stage, {470, -20}, {900, 820}, {0.12f, 0.14f, 0.2f, 1});
  kit::Text("Heading", panel, "Host calls", {0, 360}, {860, 60}, 36);
  Text* list = kit::Text("List", panel, "", {0, -40}, {860, 700}, 30);
  list->alignment = TextAnchor::UpperLeft;
  panel->gameObject()->AddComponent<HouseCallList>()->list = list;
}

}  // namespace

}  // namespace content

CONTENT_SCENE("HouseAdCheck", content::order::kDemo, content::BuildHouseAdCheck);
