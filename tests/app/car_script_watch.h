// The steps a car's input script reaches when it is fed frame by frame, each with the first
// frame its sign held, and the food truck the car asks for at its end.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/scene_loader.h"
#include "platform/base/log.h"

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

// What the loader logs when a test world has no food-truck scene to load.
inline constexpr std::string_view kNoFoodTruckScene = "MySceneLoader: no scene named 'Lv3'";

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

}  // namespace test_support
