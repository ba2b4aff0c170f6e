#include "content/reward_kit.h"

#include "content/views_kit.h"
#include "host/reward_video.h"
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

}  // namespace content::rewardkit
