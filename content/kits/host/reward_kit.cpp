/*
 * Assembles the rewarded-video cards and the cover template of locked rewards from pictures,
 * labels and buttons. The two prompts share one function template and differ in the component
 * placed on the card and in the title; the notice is built separately. Every card also carries a
 * ViewItemDisplay that sets how it appears. The video mark is shared by all of them, and the cover
 * builder is registered as a template at the end.
 */
#include "content/kits/host/reward_kit.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/scenes.h"
#include "host/rewards/reward_locks.h"
#include "host/rewards/reward_offers.h"
#include "host/rewards/reward_video.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::rewardkit {

using namespace platform;

namespace {

const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kNotice{0.98f, 0.78f, 0.42f, 1};

}  // namespace

game::MissRewardView* MissRewardNotice(Canvas* canvas, Vector2 pos) {
  Image* card =
      art::Show(kit::Image("MissRewardView", canvas, pos, {820, 320}, kNotice), "ui/dialog_notice");
  // The video mark beside the words says what is not ready.
  Image* mark = prize::Picture("Mark", card, {-320, 50}, {100, 100}, "ui/video_mark");
  // An image left without a sprite gets the shared mark, which can fall back to pixels drawn in
  // code.
  if (!mark->sprite()) mark->SetSprite(VideoMarkSprite());
  kit::Text("Text", card, "No video is ready yet.\nPlease try again in a moment.", {60, 50},
            {640, 140}, 38, kInk);
  prize::Face(views::LabelledButton("Close", card, {0, -95}, {220, 84}), {1, 1, 1, 1});
  auto* display = card->gameObject()->AddComponent<game::ViewItemDisplay>();
  display->displayAnimType = game::DisplayAnimType::FadeFast;
  return card->gameObject()->AddComponent<game::MissRewardView>();
}

std::shared_ptr<Sprite> VideoMarkSprite() {
  if (auto mark = art::Picture("ui/video_mark", {90, 90})) return mark;
  return kit::MakeSprite(48, 48, [](int x, int y, int w, int h) {
    // Offsets from the centre as fractions of the size, from -0.5 to 0.5, so the sign keeps its
    // shape at another sprite size.
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    // Unlike dx and dy this is a distance in pixels, used to smooth the rim of the disc.
    const float edge = kit::DiscDistance({x + 0.5f, y + 0.5f}, {w / 2.0f, h / 2.0f}, w / 2.0f);
    // A triangle pointing right: its flat side is at dx -0.15 and its tip at 0.22. The half height
    // shrinks towards the tip, from 0.37 * 0.75 = 0.28 of the size at the flat side to 0.165 at dx
    // 0.
    const bool play = dx > -0.15f && dx < 0.22f && std::abs(dy) < (0.22f - dx) * 0.75f;
    return kit::Covered(play ? Color32{255, 255, 255, 255} : Color32{220, 50, 60, 255},
                        kit::EdgeAlpha(edge));
  });
}

namespace {

// Prompt must be a component with the fields tiShiShowBtn, tiShiOKBtn and tiShiCloseBtn. The
// `show` button belongs to the caller and is stored as given, null included.
template <class Prompt>
Prompt* VideoPrompt(Canvas* canvas, const std::string& name, const std::string& title,
                    Button* show) {
  Image* card = art::Show(kit::Image(name, canvas, {0, 0}, {760, 400}, kNotice), "ui/dialog_video");
  // The band at the top shows the video mark; the question sits under it.
  Image* sign = prize::Picture("Sign", card, {0, 135}, {100, 100}, "ui/video_mark");
  if (!sign->sprite()) sign->SetSprite(VideoMarkSprite());
  kit::Text("Title", card, title, {0, 10}, {680, 110}, 42, kInk);
  const Color green{0.55f, 0.85f, 0.5f, 1};
  Button* watch =
      prize::Face(views::LabelledButton("Watch", card, {-170, -110}, {260, 90}, green), green);
  Image* mark = prize::Picture("Mark", watch, {-90, 0}, {60, 60}, "ui/video_mark");
  if (!mark->sprite()) mark->SetSprite(VideoMarkSprite());
  // Moves the words right to make room for the mark, which covers -120 to -60 of a button reaching
  // from -130 to 130. The lookup relies on views::LabelledButton naming its text child "Label".
  watch->transform()->Find("Label")->GetComponent<RectTransform>()->SetAnchoredPosition({28, 0});
  Button* close =
      prize::Face(views::LabelledButton("Close", card, {170, -110}, {260, 90}), {1, 1, 1, 1});
  card->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Scale;
  auto* prompt = card->gameObject()->AddComponent<Prompt>();
  prompt->tiShiShowBtn = show;
  prompt->tiShiOKBtn = watch;
  prompt->tiShiCloseBtn = close;
  return prompt;
}

// Built with no parent because it is the root of a template, not part of a scene.
GameObject* BuildRewardAdBtn() {
  Button* cover = kit::Button("RewardAdBtnPrefab", nullptr, {0, 0}, {160, 160}, {0, 0, 0, 0.45f});
  Image* mark = kit::Image("Mark", cover, {0, 0}, {90, 90});
  mark->SetSprite(VideoMarkSprite());
  art::Show(mark, "ui/video_mark");
  return cover->gameObject();
}

}  // namespace

game::ADAlert* AdAlertPrompt(Canvas* canvas, const std::string& title, Button* show) {
  return VideoPrompt<game::ADAlert>(canvas, "ADAlert", title, show);
}

// The 1000 is only wording: no amount is passed to the component, so this text must be kept in
// step with what the component pays.
game::AddGoldCoinAlert* AddCoinPrompt(Canvas* canvas, Button* show) {
  return VideoPrompt<game::AddGoldCoinAlert>(canvas, "AddGoldCoinAlert",
                                             "Watch a video for 1000 coins?", show);
}

}  // namespace content::rewardkit

// Takes the path from the reward button's own constant, so a change of path there carries over to
// this registration.
CONTENT_TEMPLATE(std::string(game::RewardBtn::kPrefabPath), content::rewardkit::BuildRewardAdBtn);
