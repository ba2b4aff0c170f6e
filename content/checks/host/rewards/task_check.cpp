/*
 * Sets up a playable scene around the task panel. The managers, the particle spawner and the gold
 * counter come first, then the button that won cars fly to, and the panel last, because it is
 * handed that button's transform.
 */
#include "content/checks/host/rewards/task_check.h"

#include "content/art.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/kits/progression/ren_wu_kit.h"
#include "content/scenes.h"
#include "platform/audio/audio.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "progression/map/ren_wu_ctrl.h"
#include "progression/state/total_game_manager.h"

namespace content::task_check {

namespace {

using namespace platform;

void BuildTaskCheck() {
  for (const char* clip : {"打开箱子", "飞入", "泡泡", "星星声响", "鼓掌欢呼"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  BuildAdManager();  // the cards' video offer asks it
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  coins::BuildGoldCounter(canvas, {-760, 440}, false);
  // Where won cars fly: the hub's showroom button, its showcase icon beside its word.
  const Color paper{0.95f, 0.95f, 0.9f, 1};
  Image* shelf =
      art::Show(kit::Image("Collection", canvas, kCollection, {220, 100}, paper), "ui/button");
  // The tint is set once more after art::Show, so the button ends up in the paper colour whatever
  // Show did to it.
  shelf->SetColor(paper);
  prize::Picture("Icon", shelf, {-72, 0}, {64, 64}, "ui/icon_collection");
  kit::Text("Label", shelf, "Collection", {30, 0}, {150, 100}, 30, prize::kInk);
  // In each task the last two numbers are equal (1 and 1, 500 and 500, 3 and 3), which is what
  // makes it complete from the start. Lower one of them and the chest may no longer be ready at
  // once.
  tasks::BuildTaskPanel(canvas, nullptr, kOpenButton,
                        {game::RenWuInfo{0, "完成1次服务", "Finish 1 job", 1, 1},
                         game::RenWuInfo{3, "赚500金币", "Earn 500 coins", 500, 500},
                         game::RenWuInfo{5, "服务3位顾客", "Serve 3 customers", 3, 3}},
                        shelf->transform());
}

}  // namespace

}  // namespace content::task_check

CONTENT_SCENE("TaskCheck", content::order::kDemo, content::task_check::BuildTaskCheck);
