// Car 0 of the car service level (content/game/car_service_scene.h) played from "Lv2Car0" with its
// committed input script (tests/data/scripts/lv2_car0.input): fed frame by frame as the runner
// feeds it (every step reached in turn, one finish, "Lv3" asked for 2 s after the pump), and
// played by the runner headless for the pictures of the pop-up and of the outside of the car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/car_service_scene.h"
#include "content/kits/levels/car_pictures.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/kits/levels/wash_kit.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "levels/car_service/car_service.h"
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

constexpr int kFrames = 3200;
constexpr int kPopUpShot = 400, kOutsideShot = 2300;

class CarServiceScript : public test_support::SceneRunTest {};

TEST_F(CarServiceScript, EveryStepIsReachedInTurnAndTheFoodTruckIsAskedForOnce) {
  Ref<game::Lv2Che1GameManager> car;
  int finishes = 0;
  auto shown = [](const Ref<Button>& b) { return b && b->gameObject()->activeSelf(); };
  auto playing = [](const Ref<ParticleSystem>& p) { return p && p->isPlaying(); };
  // Each step's sign, in the order the script reaches them.
  std::vector<test_support::StepWatch> watches = {
      {"removal button", [&] { return shown(car->xieXiaBtn); }},
      {"sweep shown",
       [&] { return car->arrowOrbitBtn1 && car->arrowOrbitBtn1->GetComponent<Canvas>(); }},
      {"fitting button", [&] { return shown(car->anZhuangBtn); }},
      {"part fitted", [&] { return playing(car->liZi); }},
      {"outside", [&] { return car->cheWaiGO->activeSelf(); }},
      {"sponges done", [&] { return playing(car->cheXiangPinZhuangLiZi); }},
      {"pump tray", [&] { return car->gongJuView->isShowing(); }},
      {"finish", [&] { return finishes > 0; }},
      {"food truck", [&] { return test_support::FoodTruckAsked(log); }},
  };
  test_support::PlayWatched(*this, "Lv2Car0", "lv2_car0.input", kFrames, watches, car,
                            [&] { car->finEvent.AddListener([&] { ++finishes; }); });
  test_support::ExpectOneFinishThenTheFoodTruck(watches, finishes, log);
}

class CarServiceRun : public test_support::CarRunTest {
 protected:
  CarServiceRun() : CarRunTest("car-service") { shotsOnly = true; }
};

TEST_F(CarServiceRun, ThePicturesShowThePopUpAndTheOutsideOfTheCar) {
  Play("Lv2Car0", "lv2_car0.input", kOutsideShot + 1, {kPopUpShot, kOutsideShot});
  EXPECT_TRUE(test_support::Near(At(kPopUpShot, {0, 350}), content::pop_up::kPanelColour));
  EXPECT_TRUE(test_support::Near(At(kOutsideShot, {-900, -300}), content::lv2::kOutsideColour));
  EXPECT_TRUE(test_support::Near(At(kOutsideShot, {0, 0}), content::wash::kCleanColour))
      << "the car foamed clean";
}

// The drive-in of "Lv2" opened directly (car 0), read along a row through the driving car's
// paint below its windows and lights, between its wheels' tops: the paint's span moves between
// two frames of the drive-in, and once the car has stopped (before the car inside is shown,
// 2.5 s in) it spans the slot the car is shown in, but for the body's outline and round ends.
TEST_F(CarServiceRun, TheCarDrivesInAndRestsWhereThePlaceholderStood) {
  constexpr int kRolling = 30, kLater = 60, kResting = 140;
  Play("Lv2", "empty.input", kResting + 1, {kRolling, kLater, kResting});
  const float row = content::lv2::kCar.y - 70;
  const Color32 paint = content::car_pictures::PaintOf(0);
  // The leftmost and rightmost canvas x of the body's colour on the row (none: {1, -1}).
  const auto span = [&](int frame) {
    const Texture2D picture = Picture(frame);
    const int y = static_cast<int>(content::lv2::Pixel({0, row}).y);
    Vector2 found{1, -1};
    for (int x = 0; x < picture.width(); ++x) {
      if (!test_support::Near(picture.GetPixel32(x, y), paint)) continue;
      const float canvas = static_cast<float>(x) - content::lv2::Pixel({0, 0}).x;
      if (found.x > found.y) found = {canvas, canvas};
      found.y = canvas;
    }
    return found;
  };
  const Vector2 rolling = span(kRolling), later = span(kLater), resting = span(kResting);
  ASSERT_LE(rolling.x, rolling.y) << "the car is in the picture while it drives in";
  EXPECT_GT(later.y, rolling.y + 50) << "it moved to the right";
  const float half = content::lv2::kCarSize.x / 2;
  constexpr float kOutline = 40;  // the outline and the rounded corners, in canvas units
  EXPECT_NEAR(resting.x, content::lv2::kCar.x - half, kOutline);
  EXPECT_NEAR(resting.y, content::lv2::kCar.x + half, kOutline);
}

}  // namespace
