// Cars 1 and 2 of the car service level (content/game/car_service_scene.h) played from "Lv2Car1"
// and "Lv2Car2" with their committed input scripts (tests/data/scripts/lv2_car1.input,
// lv2_car2.input): fed frame by frame as the runner feeds them (every step reached in turn, one
// finish, "Lv3" asked for 2 s after it), and played by the runner for the picture of the tow truck
// parked with the seats on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/car_service_scene.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "levels/car_service/seat_cars.h"
#include "levels/cleaning/cleaning.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/car_script_watch.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;
using game::Lv2SeatCarScript;

using Watch = test_support::StepWatch;

class SeatCarScript : public test_support::SceneRunTest {
 protected:
  bool FoodTruckAsked() const { return test_support::FoodTruckAsked(log); }
  static bool Shown(const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); }
  static bool Armed(const Ref<game::DragItem>& item) { return item && item->isActive; }
  // The steps both cars share, in their order from the truck's arrival on.
  std::vector<Watch> Shared() {
    return {
        {"truck in", [this] { return car->tuoChe->gameObject()->activeSelf(); }},
        {"seat armed", [this] { return Armed(car->cheZuo); }},
        {"first cleaning",
         [this] {
           return Armed(
               static_cast<game::CountedWashGame*>(car->qingJieGame.get())->qingJieJiDragItem);
         }},
        {"part 2", [this] { return car->part2GO->activeSelf(); }},
        {"second cleaning",
         [this] {
           return Armed(
               static_cast<game::CountedWashGame*>(car->qingJieGame2.get())->qingJieJiDragItem);
         }},
        {"door button", [this] { return Shown(car->xieXiaBtn3); }},
        {"line", [this] { return Armed(car->drawDottedLine->dragItem); }},
        {"sweep",
         [this] { return car->arrowOrbitBtn && car->arrowOrbitBtn->GetComponent<Canvas>(); }},
        {"plate off", [this] { return !car->qieXiaTieBan->isShowing(); }},
    };
  }
  // Plays `scene` with `script` for `frames`, marking `watches` in turn after every frame.
  void PlayScript(const std::string& scene, const std::string& script, int frames,
                  std::vector<Watch> watches) {
    test_support::PlayWatched(
        *this, scene, script, frames, watches, car,
        [this] { car->finEvent.AddListener([this] { ++finishes; }); },
        test_support::Marking::InTurn);
  }

  Ref<Lv2SeatCarScript> car;
  int finishes = 0;
};

TEST_F(SeatCarScript, Car1ReachesEveryStepInTurnAndAsksForTheFoodTruckOnce) {
  std::vector<Watch> watches = {
      {"removal button", [this] { return Shown(car->xieXiaBtn); }},
      {"second button",
       [this] { return Shown(static_cast<game::Lv2Che2GameManager*>(car.get())->xieXiaBtn2); }},
      {"call tool", [this] { return Armed(car->tuoCheDragItem->dragItem()); }}};
  std::vector<Watch> shared = Shared();
  watches.insert(watches.end(), shared.begin(), shared.end());
  watches.push_back({"finish", [this] { return finishes > 0; }});
  watches.push_back({"food truck", [this] { return FoodTruckAsked(); }});
  PlayScript("Lv2Car1", "lv2_car1.input", 2650, watches);
  EXPECT_EQ(finishes, 1);
}

TEST_F(SeatCarScript, Car2ReachesEveryStepInTurnAndAsksForTheFoodTruckOnce) {
  const auto car2 = [this] { return static_cast<game::Lv2Che3GameManager*>(car.get()); };
  std::vector<Watch> watches = {
      {"removal button", [this] { return Shown(car->xieXiaBtn); }},
      {"call tool", [this] { return Armed(car->tuoCheDragItem->dragItem()); }}};
  std::vector<Watch> shared = Shared();
  // The duster between the seat and the first cleaning.
  shared.insert(shared.begin() + 2, {{"duster", [&] { return Armed(car2()->jiMaoDan); }},
                                     {"duster done", [&] {
                                        return car2()->jiMaoDan->isFinish &&
                                               car2()->jiMaoDan->transform()->parent() ==
                                                   car2()->jiMaoDanSlot.get();
                                      }}});
  watches.insert(watches.end(), shared.begin(), shared.end());
  watches.push_back({"lamp button", [&] { return Shown(car2()->dengPaoBtn); }});
  watches.push_back({"finish", [this] { return finishes > 0; }});
  watches.push_back({"food truck", [this] { return FoodTruckAsked(); }});
  PlayScript("Lv2Car2", "lv2_car2.input", 2850, watches);
  EXPECT_EQ(finishes, 1);
}

class SeatCarRun : public test_support::CarRunTest {
 protected:
  SeatCarRun() : CarRunTest("seat-cars") { shotsOnly = true; }
  // The truck parked, its cab and the first `seats` boxes of its bed showing a seat each.
  void ExpectLoadedTruck(int frame, int seats) const {
    using namespace content::lv2;
    EXPECT_TRUE(test_support::Near(At(frame, kTruckPark + Vector2{-140, 0}), kTruckColour));
    const Vector2 boxes[] = {{-20, 50}, {110, 50}};
    for (int i = 0; i < 2; ++i)
      EXPECT_EQ(test_support::Near(At(frame, kTruckPark + boxes[i]), kSeatColour), i < seats)
          << "box " << i;
    for (int i = 0; i < seats; ++i)
      EXPECT_FALSE(test_support::Near(At(frame, kSeats[i]), kSeatColour))
          << "seat " << i << " gone";
  }
};

TEST_F(SeatCarRun, Car1TheTruckParksWithBothSeatsOnIt) {
  constexpr int kTow = 700;
  Play("Lv2Car1", "lv2_car1.input", kTow + 1, {kTow});
  ExpectLoadedTruck(kTow, 2);
}

TEST_F(SeatCarRun, Car2TheTruckParksWithTheSeatOnIt) {
  constexpr int kTow = 480;
  Play("Lv2Car2", "lv2_car2.input", kTow + 1, {kTow});
  ExpectLoadedTruck(kTow, 1);
}

}  // namespace
