// A bare tutorial guide for interaction tests: a hand (no pointer hits), its circle, the right
// arrow and a 10 x 10 click area, under "Guide" on `parent`. Build it inside a build scope.
#pragma once

#include "interaction/guide.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/ui_scene.h"

namespace test_support {

inline game::Guide* BareGuide(platform::Component* parent) {
  platform::RectTransform* root = ui::Rect("Guide", parent, {0, 0}, {0, 0});
  auto* guide = root->gameObject()->AddComponent<game::Guide>();
  platform::Image* hand = ui::Image("Hand", root, {0, 0}, {80, 80});
  hand->raycastTarget = false;
  guide->hand = hand->transform();
  guide->circle = ui::Rect("Circle", root);
  guide->arrow = ui::Rect("Arrow", root);
  guide->ClickPosition = ui::Rect("ClickPosition", root, {0, 0}, {10, 10});
  return guide;
}

// A guide with every part a hint may move: the hand with its finger, the circle, both arrows,
// the particle ring and a 10 x 10 click area, under "Guide" on `parent`.
inline game::Guide* FullGuide(platform::Component* parent) {
  platform::RectTransform* root = ui::Rect("Guide", parent, {0, 0}, {0, 0});
  auto* guide = root->gameObject()->AddComponent<game::Guide>();
  guide->hand = ui::Rect("Hand", root);
  guide->finger = ui::Rect("Finger", guide->hand.get());
  guide->circle = ui::Rect("Circle", root);
  guide->arrow = ui::Rect("Arrow", root);
  guide->arrowLeft = ui::Rect("ArrowLeft", root);
  guide->particleCircle = ui::Rect("Particles", root);
  guide->ClickPosition = ui::Rect("ClickPosition", root, {0, 0}, {10, 10});
  return guide;
}

}  // namespace test_support
