// Small UI scenes for tests: a screen canvas at 0.01 world units a unit, rects, images,
// buttons, groups and nested canvases, built with the real components.
//
//   auto* canvas = test_support::ui::ScreenCanvas();                 // 1920 x 1080 reference
//   auto* img = test_support::ui::Image("Box", canvas, {0, 0}, {200, 100});
//   auto* btn = test_support::ui::Button("Ok", canvas, {300, 0}, {160, 80});
//
// Positions are anchored positions (centre anchors and pivot unless stated); sizes are size
// deltas. Build them inside `WorldTest::Build` when the hooks should wait for the whole tree.
#pragma once

#include <string>

#include "platform/base/math.h"

namespace platform {
class Button;
class Canvas;
class CanvasGroup;
class Component;
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace platform

namespace test_support::ui {

// A root screen canvas with a scaler (ScaleWithScreenSize, match 1 = follow the height) and a
// graphic raycaster.
platform::Canvas* ScreenCanvas(const std::string& name = "Canvas",
                               platform::Vector2 reference = {1920, 1080}, float match = 1);

// A canvas under `parent` (a nested one), with a raycaster unless told otherwise.
platform::Canvas* SubCanvas(const std::string& name, platform::Component* parent, int order,
                            bool overrideSorting = true, bool raycaster = true);

// An object with a rect transform under `parent`.
platform::RectTransform* Rect(const std::string& name, platform::Component* parent,
                              platform::Vector2 pos = {0, 0}, platform::Vector2 size = {100, 100});
// The same, stretched over the parent with the given insets (left, bottom, right, top).
platform::RectTransform* Stretch(const std::string& name, platform::Component* parent,
                                 float inset = 0);

platform::Image* Image(const std::string& name, platform::Component* parent,
                       platform::Vector2 pos = {0, 0}, platform::Vector2 size = {100, 100},
                       platform::Color color = platform::Color::white());
// An image with a button on it (the image is its target graphic).
platform::Button* Button(const std::string& name, platform::Component* parent,
                         platform::Vector2 pos = {0, 0}, platform::Vector2 size = {160, 80});
// A rect with a canvas group.
platform::CanvasGroup* Group(const std::string& name, platform::Component* parent,
                             platform::Vector2 pos = {0, 0}, platform::Vector2 size = {400, 400});

}  // namespace test_support::ui
