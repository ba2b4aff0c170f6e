/*
 * Builds two placeholder pieces for rewarded videos: a notice card placed straight on a scene's
 * canvas, and a button cover with no parent that is registered as a resource template. The
 * template line at the end runs during static initialisation and only stores the builder, so the
 * cover and its drawn mark are made when the template is first loaded.
 */
#include "content/reward_kit.h"

#include <cmath>
#include <memory>
#include <string>

#include "content/scenes.h"
#include "content/views_kit.h"
#include "host/reward_locks.h"
#include "host/reward_video.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/text.h"
#include "presentation/view_item_display.h"

namespace content::rewardkit {

using namespace platform;

namespace {

const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kNotice{0.98f, 0.78f, 0.42f, 1};

}  // namespace

game::MissRewardView* MissRewardNotice(Canvas* canvas, Vector2 pos) {
  Image* card = kit::Image("MissRewardView", canvas, pos, {820, 320}, kNotice);
  kit::Text("Text", card, "No video is ready yet.\nPlease try again in a moment.", {0, 50},
            {760, 140}, 40, kInk);
  views::LabelledButton("Close", card, {0, -95}, {220, 84});
  auto* display = card->gameObject()->AddComponent<game::ViewItemDisplay>();
  display->displayAnimType = game::DisplayAnimType::FadeFast;
  return card->gameObject()->AddComponent<game::MissRewardView>();
}

namespace {

// A white play sign on a red disc.
std::shared_ptr<Sprite> VideoMark() {
  // Pixel centres are mapped to -0.5..0.5 around the middle, so 0.25 is the squared radius of a
  // disc that just touches the edges; the corners outside it stay transparent.
  return kit::MakeSprite(48, 48, [](int x, int y, int w, int h) {
    const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
    if (dx * dx + dy * dy > 0.25f) return Color32{0, 0, 0, 0};
    // The triangle points right: its half height is (0.22 - dx) * 0.75, which shrinks from about
    // 0.28 at the left edge to zero at the tip.
    const bool play = dx > -0.15f && dx < 0.22f && std::abs(dy) < (0.22f - dx) * 0.75f;
    return play ? Color32{255, 255, 255, 255} : Color32{220, 50, 60, 255};
  });
}

GameObject* BuildRewardAdBtn() {
  Button* cover = kit::Button("RewardAdBtnPrefab", nullptr, {0, 0}, {160, 160}, {0, 0, 0, 0.45f});
  Image* mark = kit::Image("Mark", cover, {0, 0}, {90, 90});
  mark->SetSprite(VideoMark());
  return cover->gameObject();
}

}  // namespace

}  // namespace content::rewardkit

CONTENT_TEMPLATE(std::string(game::RewardBtn::kPrefabPath), content::rewardkit::BuildRewardAdBtn);
