// How a car level's test sees the food truck asked for: test worlds register no food-truck
// scene, so the scene loader refuses the request with this line.
#pragma once

#include <string_view>

namespace test_support {

inline constexpr std::string_view kNoFoodTruckScene = "MySceneLoader: no scene named 'Lv3'";

}  // namespace test_support
