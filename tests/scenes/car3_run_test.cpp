// Car 3 of the car service level (content/game/car_service_scene.h) played from "Lv2Car3" with its
// committed input script (tests/data/scripts/lv2_car3.input): fed frame by frame as the runner
// feeds it (every step reached in turn, one finish, "Lv3" asked for 2 s after it), and played by
// the runner headless for the pictures of the foamed car and of the outside view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/car_service_scene.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "levels/car_service/car3_service.h"
#include "levels/cleaning/cleaning.h"
#include "levels/repair/repair_games.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/car_script_watch.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

constexpr int kFrames = 5100;
// The foam machine held after the third of four patches; the engine button shown outside.
constexpr int kFoamShot = 1075, kEngineShot = 2625, kRunFrames = 5200;

class Car3Script : public test_support::SceneRunTest {};

TEST_F(Car3Script, EveryStepIsReachedInTurnAndTheFoodTruckIsAskedForOnce) {
  Ref<game::Lv2Che4GameManager> car;
  Ref<game::Lv4CheXing4Game> body;
  Ref<game::Lv4CheGaiGame> hood;
  int finishes = 0;
  auto armed = [](const Ref<game::DragItem>& item) { return item && item->isActive; };
  auto shown = [](const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); };
  // Each step's sign, in the order the script reaches them.
  std::vector<test_support::StepWatch> watches = {
      {"call tool", [&] { return car->tuoCheDragItem->dragItem()->isActive; }},
      {"box 0", [&] { return armed(car->xiangZi0); }},
      {"box 1", [&] { return armed(car->xiangZi1); }},
      {"box 2", [&] { return armed(car->xiangZi2); }},
      {"screw button", [&] { return shown(car->luoSiBtn1); }},
      {"clamp", [&] { return armed(car->jiaZiDragItem); }},
      {"duster", [&] { return armed(car->jiMaoDan); }},
      {"machine", [&] { return armed(car->qingJieJiDragItem); }},
      {"sprayer", [&] { return armed(car->penShuiDragItem); }},
      {"sparkles", [&] { return car->shanLianLiZi->isPlaying(); }},
      {"outside", [&] { return car->cheWai->activeSelf(); }},
      {"body game", [&] { return body->qingJieGame2->gongJuView->isShowing(); }},
      {"plate cut", [&] { return body->gongJuView->isShowing(); }},
      {"pump", [&] { return body->daQiTong->gameObject()->activeSelf(); }},
      {"engine button", [&] { return shown(car->yinQingBtn); }},
      {"hood", [&] { return hood->Panel()->isShowing(); }},
      {"finish", [&] { return finishes > 0; }},
      {"food truck", [&] { return test_support::FoodTruckAsked(log); }},
  };
  test_support::PlayWatched(*this, "Lv2Car3", "lv2_car3.input", kFrames, watches, car, [&] {
    car->finEvent.AddListener([&] { ++finishes; });
    body = static_cast<game::Lv4CheXing4Game*>(car->part2Game.get());
    hood = static_cast<game::Lv4CheGaiGame*>(car->cheGaiGame.get());
  });
  test_support::ExpectOneFinishThenTheFoodTruck(watches, finishes, log);
  EXPECT_EQ(log.Count("ran already"), 0) << "every game and tool reported its end once";
}

class Car3Run : public test_support::CarRunTest {
 protected:
  Car3Run() : CarRunTest("car3") { shotsOnly = true; }  // a long run: only its shots drawn
};

TEST_F(Car3Run, ThePicturesShowTheFoamCountedAndTheOutsideAndTheFoodTruckFollows) {
  Play("Lv2Car3", "lv2_car3.input", kRunFrames, {kFoamShot, kEngineShot});
  // The shared bar (620 wide at (0, 470), its fill 8 in) filled past three-quarters.
  constexpr Color32 kFill{89, 217, 115, 255};
  EXPECT_TRUE(test_support::Near(At(kFoamShot, {-302 + 0.74f * 604, 470}), kFill));
  // The sky over the wash bay's floor, left of the van.
  EXPECT_TRUE(test_support::Near(At(kEngineShot, {-850, 300}), content::lv2::kOutsideColour));
  EXPECT_TRUE(test_support::Near(At(kEngineShot, content::lv2::kButton + Vector2{-130, 0}),
                                 {89, 153, 230, 255}))
      << "the engine button";
  EXPECT_EQ(log.Count("frames of scene 'Lv3'"), 1) << "the food truck follows";
}

}  // namespace
