/*
 * Sets up a scene with one demand box and a button that plays a finished job against it. The
 * builder creates the game state first, then the box, and hands the box to the driver component.
 * Each press turns the box's slots into a result map, which is scored for the stars and then
 * passed to the result check.
 */
#include "content/checks/progression/xu_qiu_kuang_check.h"

#include <string>
#include <type_traits>
#include <vector>

#include "content/kits/presentation/demo_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/scenes.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/xu_qiu_kuang_old.h"
#include "progression/state/total_game_manager.h"

namespace content {

using namespace platform;
using game::XuQiuKuangCtrl;

REGISTER_COMPONENT(XuQiuKuangCheck, METHOD(Deliver))

void XuQiuKuangCheck::Deliver() {
  // Without a box the press ends here, so the delivered line is logged only after a full pass.
  if (!box) return;
  game::XuQiuResult result;
  const auto& placed = box->targetTranList;
  for (std::size_t i = 0; i < placed.size(); ++i) {
    if (!placed[i]) continue;
    // Slots with equal keys share one entry, and the later slot's value wins.
    const std::string key(game::XuQiu::SlotKey(placed[i].get()));
    // With three slots, indexes 0 and 1 get their key plus "_4" and index 2 gets "def". The test
    // goes by position, so an empty last slot leaves no "def" entry.
    result[key] = i + 1 < placed.size() ? key + "_4" : "def";
  }
  box->SetStarCount(box->UpdateScore(result), true);
  box->CheckResult(result);
  Log::Info(kDeliveredLog);
}

namespace {

void BuildXuQiuKuangCheck() {
  Canvas* canvas = demo::Stage();
  game::CreateTotalGameManager();
  // False means the demand is not read from the game state; the component added next draws one.
  XuQiuKuangCtrl* box = BuildXuQiuKuang(canvas, false);
  box->gameObject()->AddComponent<game::XuQiuInitTest>();
  auto* check = canvas->gameObject()->AddComponent<XuQiuKuangCheck>();
  check->box = box;
  Button* deliver = prize::Labelled("Deliver", canvas, "Deliver", {0, -470}, {240, 80},
                                    {0.95f, 0.6f, 0.2f, 1}, 38);
  deliver->onClick.AddListener(check, &XuQiuKuangCheck::Deliver);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("XuQiuKuangCheck", content::order::kDemo, content::BuildXuQiuKuangCheck);
