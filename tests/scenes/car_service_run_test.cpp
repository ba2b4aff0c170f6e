// Car 0 of the car service level (content/game/car_service_scene.h) played from "Lv2Car0" with its
// committed input script (tests/data/scripts/lv2_car0.input): fed frame by frame as the runner
// feeds it (every step reached in turn, one finish, "Lv3" asked for 2 s after the pump), and
// played by the runner headless for the pictures of the pop-up and of the outside of the car.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "content/game/car_service_scene.h"
#include "content/kits/levels/car_pictures.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/kits/levels/wash_kit.h"
#include "content/scenes.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "levels/car_service/car_service.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/wipe_reactions.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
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

// Outside, from the wash to the pump's end, the car shown (dusty, then clean) stands on both its
// wheels in every frame: its own back wheel is on the car (flat, then pumped round) and its
// bottom is on the front wheel's ground line within 4 px (world units are the 1920 x 1080
// screen's pixels), and the pump's tyre shows no picture of a tyre of its own over it.
TEST_F(CarServiceScript, TheCarStandsOnBothWheelsThroughTheWashAndThePump) {
  auto script = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                       "data/scripts/lv2_car0.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv2Car0");
  Ref<game::Lv2Che1GameManager> car;
  bool finished = false;
  int framesOutside = 0, pumping = 0;
  std::string first;  // the first frame that broke the rule, and how
  for (int frame = 1; frame <= kFrames && !finished; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (!car) {
      car = FindObjectOfType<game::Lv2Che1GameManager>();
      if (car) car->finEvent.AddListener([&] { finished = true; });
      continue;
    }
    if (!car->cheWaiGO || !car->cheWaiGO->activeInHierarchy()) continue;
    ++framesOutside;
    const auto* wash = FindObjectOfType<game::QingJieGame2>();
    const auto* tyre = FindObjectOfType<game::DaQiTongAnim>();
    ASSERT_NE(wash, nullptr);
    ASSERT_NE(tyre, nullptr);
    auto broke = [&](const std::string& how) {
      if (first.empty()) first = "frame " + std::to_string(frame) + ": " + how;
    };
    for (const GameObject* shown : {wash->qingJieQian.get(), wash->qingJieHou.get()}) {
      if (!shown->activeInHierarchy()) continue;
      Transform* back = shown->transform()->Find("Car/WheelL");
      Transform* front = shown->transform()->Find("Car/WheelR");
      if (!back || !front || !back->gameObject()->activeInHierarchy() ||
          !front->gameObject()->activeInHierarchy()) {
        broke(shown->name() + " is missing a wheel");
        continue;
      }
      const float backBottom = back->GetComponent<RectTransform>()->worldBox().yMin();
      const float frontBottom = front->GetComponent<RectTransform>()->worldBox().yMin();
      if (std::fabs(backBottom - frontBottom) > 4)
        broke(shown->name() + "'s back wheel's bottom at " + std::to_string(backBottom) +
              ", its front wheel's at " + std::to_string(frontBottom));
    }
    for (const Transform* picture : {tyre->hideItem.get(), tyre->showItem.get()}) {
      const auto* group = picture ? picture->GetComponent<CanvasGroup>() : nullptr;
      if (picture && picture->gameObject()->activeInHierarchy() && group && group->alpha() > 0.01f)
        broke("the pump's tyre shows its own \"" + picture->gameObject()->name() + "\"");
    }
    pumping += tyre->huaDongTiShi && tyre->huaDongTiShi->activeInHierarchy();
  }
  EXPECT_TRUE(finished) << "the pump ends the car's job";
  EXPECT_GT(framesOutside, 1000) << "the wash and the pump were played";
  EXPECT_GT(pumping, 30) << "the pump was circled";
  EXPECT_EQ(first, "") << "of " << framesOutside << " frames outside";
}

// Each tool of the wash and the pump, offered to a child who has not touched anything since the
// step before it, shows the way within 1 s of being armed: the guide's hand moving from it (the
// script is cut at the tool's first touch).
struct OfferedTool {
  const char* name;
  int firstTouch;  // in lv2_car0.input
  std::function<bool(const game::Lv2Che1GameManager&, const game::QingJieGame2&)> armed;
};

class ToolOffered : public test_support::SceneRunTest,
                    public testing::WithParamInterface<OfferedTool> {};

TEST_P(ToolOffered, ShowsTheWayWithinASecondUntouched) {
  const OfferedTool& tool = GetParam();
  auto script = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                       "data/scripts/lv2_car0.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv2Car0");
  int armedAt = -1, shownAt = -1;
  for (int frame = 1; frame <= tool.firstTouch + 240 && shownAt < 0; ++frame) {
    if (frame < tool.firstTouch) script->Feed(frame);
    StepFrames(1);
    if (frame < tool.firstTouch - 600) continue;  // well before the step before it
    const auto* car = FindObjectOfType<game::Lv2Che1GameManager>();
    const auto* wash = FindObjectOfType<game::QingJieGame2>();
    if (!car || !wash) continue;
    if (armedAt < 0 && tool.armed(*car, *wash)) armedAt = frame;
    const game::Guide* guide = game::Guide::Instance();
    if (armedAt >= 0 && guide && guide->hand && guide->hand->gameObject()->activeInHierarchy())
      shownAt = frame;
  }
  ASSERT_GE(armedAt, 0) << "the " << tool.name << " was offered";
  ASSERT_GE(shownAt, 0) << "the guide's hand showed the " << tool.name << "'s way";
  EXPECT_LE(shownAt - armedAt, 60) << "within 1 s of the " << tool.name << " being armed";
}

game::DragItem* RollerOf(const game::QingJieGame2& wash) {
  return wash.gunShua ? wash.gunShua->gameObject()->GetComponentInChildren<game::DragItem>(true)
                      : nullptr;
}

INSTANTIATE_TEST_SUITE_P(
    CarZero, ToolOffered,
    testing::Values(OfferedTool{"machine", 2143,
                                [](const auto&, const game::QingJieGame2& wash) {
                                  return wash.qingJieJiDragItem && wash.qingJieJiDragItem->isActive;
                                }},
                    OfferedTool{"roller", 2292,
                                [](const auto&, const game::QingJieGame2& wash) {
                                  const game::DragItem* roller = RollerOf(wash);
                                  return roller && roller->isActive;
                                }},
                    OfferedTool{"gun", 2532,
                                [](const auto&, const game::QingJieGame2& wash) {
                                  const auto* step = wash.shuiQiangDragItem.get();
                                  const auto* steps =
                                      step && step->UI
                                          ? step->UI->GetComponent<game::UIInteractiveManager>()
                                          : nullptr;
                                  return steps && steps->currentIndex >= 0;
                                }},
                    OfferedTool{"pump", 2862,
                                [](const game::Lv2Che1GameManager& car, const auto&) {
                                  return car.daQiTong && car.daQiTong->isActive;
                                }}),
    [](const testing::TestParamInfo<OfferedTool>& info) { return std::string(info.param.name); });

class CarServiceRun : public test_support::CarRunTest {
 protected:
  CarServiceRun() : CarRunTest("car-service") { shotsOnly = true; }
};

TEST_F(CarServiceRun, ThePicturesShowThePopUpAndTheOutsideOfTheCar) {
  Play("Lv2Car0", "lv2_car0.input", kOutsideShot + 1, {kPopUpShot, kOutsideShot});
  EXPECT_TRUE(test_support::Near(At(kPopUpShot, {0, 350}), content::pop_up::kPanelColour));
  EXPECT_TRUE(test_support::Near(At(kOutsideShot, {-900, 300}), content::lv2::kOutsideColour))
      << "the sky over the wash bay's floor";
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
