/*
 * Offers a reward video behind a button, counts the grants and lists the host traffic beside it. A
 * press runs Ask, which passes the advert seam two callbacks: Grant raises the count and rewrites
 * the label, while Closed just leaves a log entry. BuildRewardCheck creates the advert manager
 * first, because the title shows its advert type.
 */
#include "content/checks/host/rewards/reward_check.h"

#include <string>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/reward_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/scenes.h"
#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_manager.h"
#include "host/rewards/reward_video.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

// "Ask" is the name the button's listener is wired to in BuildRewardCheck, so the two must stay
// the same.
REGISTER_COMPONENT(RewardOffer, METHOD(Ask), METHOD(Grant), METHOD(Closed))

void RewardOffer::Ask() {
  // Reward and closing are separate callbacks, so a video that closes without a grant does not
  // raise the count.
  game::AdSeam::StaticShowRewardVideo({this, &RewardOffer::Grant}, {this, &RewardOffer::Closed});
}

void RewardOffer::Grant() {
  // Counts even without a label. The label shows the total and not a step, so a later grant would
  // bring it up to date.
  ++shown;
  if (countText) countText->SetText("Videos watched: " + std::to_string(shown));
}

void RewardOffer::Closed() { Log::Info("RewardCheck: the video closed"); }

namespace {

constexpr Color kPanel{0.12f, 0.14f, 0.2f, 1};

void BuildRewardCheck() {
  game::MyADManager* manager = BuildAdManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Reward check: " + std::string(game::NameOf(manager->aDType)),
            {0, 480}, {1800, 80}, 48);

  const Color green{0.55f, 0.85f, 0.5f, 1};
  Button* offer = prize::Face(
      views::LabelledButton("Watch a video", canvas, {-500, 120}, {420, 120}, green), green);
  prize::Picture("Mark", offer, {-150, 0}, {80, 80}, "ui/video_mark");
  // Moves the caption 45 to the right to make room for the mark, which is 80 wide and centred at
  // -150, so it covers -190 to -110. The lookup relies on the button's text object being called
  // "Label".
  offer->transform()->Find("Label")->GetComponent<RectTransform>()->SetAnchoredPosition({45, 0});
  // Uses the same wording as Grant, so a grant changes just the number on screen.
  Text* count = kit::Text("Count", canvas, "Videos watched: 0", {-500, -20}, {600, 70}, 44);
  auto* asker = offer->gameObject()->AddComponent<RewardOffer>();
  asker->countText = count;
  offer->onClick.AddSceneListener(asker, "Ask");

  Image* panel = kit::Image("Traffic", canvas, {430, -60}, {940, 820}, kPanel);
  // Smaller than the panel by 40 across and 30 down, which leaves margins of 20 at the sides and
  // 15 above and below.
  Text* list = kit::Text("List", panel, "", {0, 0}, {900, 790}, 26);
  list->alignment = TextAnchor::UpperLeft;
  auto* traffic = panel->gameObject()->AddComponent<HostTrafficList>();
  traffic->list = list;

  GameObject::Create("InterAD")->AddComponent<game::MyInterADShow>();
  rewardkit::MissRewardNotice(canvas, {-480, -250});
  views::WaitingOverlay(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("RewardCheck", content::order::kDemo, content::BuildRewardCheck);
