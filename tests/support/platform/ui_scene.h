// Small UI scenes for tests: the scene kit (platform/ui/scene_kit.h) under its test name.
//
//   auto* canvas = test_support::ui::ScreenCanvas();                 // 1920 x 1080 reference
//   auto* btn = test_support::ui::Button("Ok", canvas, {300, 0}, {160, 80});
//
// Build them inside `WorldTest::Build` when the hooks should wait for the whole tree.
#pragma once

#include "platform/ui/scene_kit.h"

namespace test_support {
namespace ui = platform::kit;
}  // namespace test_support
