// The steps a car's input script reaches when it is fed frame by frame, each with the first
// frame its sign held, and the food truck the car asks for at its end; and the runner test that
// reads a car's pictures at canvas positions.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/input_script.h"
#include "content/game/car_service_scene.h"
#include "content/scenes.h"
#include "foundation/services/scene_loader.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "tests/support/game/food_truck_request.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace test_support {

struct StepWatch {
  std::string name;
  std::function<bool()> now;
  int frame = -1;  // the first frame `now` held; -1 while not reached
};

// Fails unless every step was reached, each after the one before it; a failure lists them all.
inline void ExpectReachedInTurn(const std::vector<StepWatch>& watches) {
  std::string frames;
  for (const StepWatch& w : watches) frames += w.name + " " + std::to_string(w.frame) + ", ";
  int before = 0;
  for (const StepWatch& w : watches) {
    EXPECT_GT(w.frame, before) << w.name << " (" << frames << ")";
    before = w.frame;
  }
}

// How a step's frame is taken: the first frame its sign holds, or, when signs also hold before
// their turn, the first one after the step before it was reached.
enum class Marking { WhenItHolds, InTurn };

// Plays `scene` in `test`'s world with the committed input script `script`
// (tests/data/scripts) for `frames` frames, fed as the runner feeds it. From the frame the
// scene's `Car` appears, `found` runs once and every frame marks the watches; then every step
// must have been reached in turn.
template <class Car>
void PlayWatched(WorldTest& test, const std::string& scene, const std::string& script, int frames,
                 std::vector<StepWatch>& watches, platform::Ref<Car>& car,
                 const std::function<void()>& found, Marking marking = Marking::WhenItHolds) {
  auto loaded =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts" / script);
  ASSERT_TRUE(loaded) << loaded.error();
  content::RegisterScenes(test.world());
  test.world().scenes().LoadScene(scene);
  for (int frame = 1; frame <= frames; ++frame) {
    loaded->Feed(frame);
    test.StepFrames(1);
    if (!car) {
      car = platform::FindObjectOfType<Car>();
      if (car) found();
      continue;
    }
    for (StepWatch& w : watches) {
      if (w.frame >= 0) continue;
      if (w.now()) w.frame = frame;
      if (marking == Marking::InTurn) break;
    }
  }
  ExpectReachedInTurn(watches);
}

// The food truck asked for: the loader on its way there, or its request refused while the scene
// does not exist.
inline bool FoodTruckAsked(const platform::LogCapture& log) {
  const auto* loader = game::MySceneLoader::SceneLoaderInstance.get();
  return (loader && loader->Loading) || log.Count(kNoFoodTruckScene) > 0;
}

// Error lines besides the refused food-truck scene.
inline int ErrorsBesidesNoFoodTruck(const platform::LogCapture& log) {
  int errors = 0;
  for (const platform::LogRecord& r : log.Records())
    errors += r.level == platform::LogLevel::Error && r.text != kNoFoodTruckScene;
  return errors;
}

// A car's end, its last two watches "finish" and "food truck": one finish, the food truck asked
// for 2 s after it, and no error besides the refused food-truck scene.
inline void ExpectOneFinishThenTheFoodTruck(const std::vector<StepWatch>& watches, int finishes,
                                            const platform::LogCapture& log) {
  ASSERT_GE(watches.size(), 2u);
  const StepWatch& finish = watches[watches.size() - 2];
  const StepWatch& truck = watches[watches.size() - 1];
  EXPECT_NEAR(truck.frame - finish.frame, 120, 1) << "2 s after the finish";
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(ErrorsBesidesNoFoodTruck(log), 0);
}

// The runner playing a car of the car service level, its pictures read at canvas positions.
class CarRunTest : public RunnerTest {
 protected:
  using RunnerTest::RunnerTest;
  platform::Color32 At(int frame, platform::Vector2 canvas) const {
    const platform::Vector2 p = content::lv2::Pixel(canvas);
    return Picture(frame).GetPixel32(static_cast<int>(p.x), static_cast<int>(p.y));
  }
};

}  // namespace test_support
