/*
 * Puts four one-cut fruit chains at the same place under one root and stores them, in order, in
 * the manager's four part fields. A start component on that root carries the `Play` message for
 * the manager, and the manager's end event leads to a reporter that writes the log line. The
 * builder only wires objects together and plays nothing itself.
 */
#include "content/checks/levels/kitchen/four_part_check.h"

#include <string>

#include "content/checks/levels/kitchen/cutting_check.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/progression/payout_kit.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "levels/kitchen/cutting.h"
#include "levels/kitchen/four_part_game.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screens/transitions.h"

namespace content::four_parts {

using namespace platform;

REGISTER_COMPONENT(FourPartCheckReport, METHOD(Finished))

void FourPartCheckReport::Finished() { Log::Info(kFinished); }

namespace {

void BuildFourPartCheck() {
  Canvas* canvas = demo::Stage();
  canvas->transform()->Find("Background")->GetComponent<Image>()->SetColor(kBackColour.ToColor());
  kit::Text("Title", canvas, "Cut the four fruits, one after the other", {0, 460}, {1600, 70}, 44);
  RectTransform* root = kit::Rect("Parts", canvas, {0, 0}, {10, 10});
  auto* manager = root->gameObject()->AddComponent<game::UniversalGameManager>();
  // These point at the manager's own fields, so the loop can fill them by index: i = 0 writes
  // `part1Ctrl` and i = 3 writes `part4Ctrl`. With four entries here, `kParts` must not be more
  // than four.
  game::MiniGameRef* parts[] = {&manager->part1Ctrl, &manager->part2Ctrl, &manager->part3Ctrl,
                                &manager->part4Ctrl};
  for (int i = 0; i < game::UniversalGameManager::kParts; ++i) {
    game::Lv2QieShuiGuoCtrl* part = cutting::BuildFruitChain(root, kFruit, {1});
    part->gameObject()->SetName("Part" + std::to_string(i + 1));
    kit::Text("Number", part, "Part " + std::to_string(i + 1), {0, 360}, {400, 60}, 40);
    *parts[i] = part;
  }
  auto* report = root->gameObject()->AddComponent<FourPartCheckReport>();
  // The listener is given as a string, so it must match the registered `Finished`.
  manager->finEvent.AddSceneListener(report, "Finished");
  // Method and component are both named by strings here, so renaming either one means changing
  // this line too.
  auto* start = root->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(root->gameObject(), "Play", "UniversalGameManager", {});

  payout::BuildVictoryView(canvas);
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
  // The scene's black transition, so that its cover goes over this canvas.
  kit::Rect("BlackView", canvas)->gameObject()->AddComponent<game::BlackViewTransition>();
}

}  // namespace

}  // namespace content::four_parts

CONTENT_SCENE("FourPartCheck", content::order::kDemo, content::four_parts::BuildFourPartCheck);
