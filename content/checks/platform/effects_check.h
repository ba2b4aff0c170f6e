// The effects check: the renderer's effects side by side, to look at (`game --scene
// EffectsCheck`) and for its picture tests (tests/scenes/effects_check_run_test.cpp).
//
// A 1280 x 720 reference canvas in four titled panels of 640 x 360 canvas units:
// - top left, particles: a looping fountain, a one-off burst, and a world-space and a
//   local-space system under a parent that moves;
// - top right, a skeleton stand-in walking and waving;
// - bottom left, images: a sliced panel at three sizes, a tiled strip, radial fills at 0.25,
//   0.5 and 0.75, a grey and a tinted picture;
// - bottom right, smooth edges: a disc and a rotated square, and the same at 4x zoom.
//
// The main camera fits the canvas, so a world point is the canvas point over 100 (the canvas'
// centre is the world's origin): a panel's world objects go at `Area::world`.
#pragma once

#include "platform/base/math.h"

namespace platform {
class RectTransform;
}

namespace content {

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildEffectsCheck();

namespace effects_check {

// One panel: its rect (640 x 360, centre pivot) and the world point of its centre.
struct Area {
  platform::RectTransform* rect = nullptr;
  platform::Vector3 world;
};

void ParticleDemos(const Area& area);
void SkeletonDemos(const Area& area);
void ImageDemos(const Area& area);
void EdgeDemos(const Area& area);

}  // namespace effects_check
}  // namespace content
