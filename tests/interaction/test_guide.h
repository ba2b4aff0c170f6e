// A bare tutorial guide for interaction tests: a hand (no pointer hits), its circle, the right
// arrow and a 10 x 10 click area, under "Guide" on `parent`. Build it inside a build scope.
#pragma once

#include "interaction/guide.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "tests/support/ui_scene.h"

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

}  // namespace test_support
