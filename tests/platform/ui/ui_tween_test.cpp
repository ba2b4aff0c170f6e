// Tweens of canvas UI properties and their targets.
#include <gtest/gtest.h>

#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/tweens.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;

class UiTweens : public test_support::WorldTest {};

// Both tweens act on one game object, but each counts its own component as the target, so killing
// the group's tweens must leave the move running. After 0.65 s in total the 0.5 s move has reached
// 200.
TEST_F(UiTweens, GroupFadeEndsClampedAndIsATargetApartFromTheRect) {
  Canvas* canvas = ui::ScreenCanvas();
  Image* img = ui::Image("Panel", canvas, {0, 0}, {100, 100});
  auto* group = img->gameObject()->AddComponent<CanvasGroup>();
  auto* rect = static_cast<RectTransform*>(img->transform());
  group->SetAlpha(0.5f);
  Tweens::Fade(group, 1.25f, 0.5f);
  Tweens::AnchorPosY(rect, 200, 0.5f);
  Advance(0.25);
  Tweens::Kill(group);  // the move goes on
  // Read rather than computed, since the value halfway depends on the easing.
  float frozen = group->alpha();
  Advance(0.4);
  EXPECT_FLOAT_EQ(group->alpha(), frozen);
  EXPECT_FLOAT_EQ(rect->anchoredPosition().y, 200);
  // The end value 1.25 lies past the range of alpha, and the group has to finish at exactly 1.
  Tweens::Fade(group, 1.25f, 0.1f);
  Advance(0.2);
  EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(UiTweens, ValuesFillAndColourAlphaReachTheirEnds) {
  Canvas* canvas = ui::ScreenCanvas();
  Image* img = ui::Image("Bar", canvas, {0, 0}, {100, 20});
  // Starts empty so that the fill has a way to go.
  img->SetFillAmount(0);
  auto* slider = ui::Rect("Slider", canvas)->gameObject()->AddComponent<Slider>();
  auto* bar = ui::Rect("Scrollbar", canvas)->gameObject()->AddComponent<Scrollbar>();
  int changes = 0;
  slider->onValueChanged.AddListener([&](float) { ++changes; });
  Tweens::FillAmount(img, 1, 0.3f);
  // Passing the image as a Graphic makes this a fade of its colour alpha, not of a group.
  Tweens::Fade(static_cast<Graphic*>(img), 0, 0.3f);
  Tweens::Value(slider, 1, 0.3f);
  Tweens::Value(bar, 1.05f, 0.3f);  // lists glide past the end; the bar clamps
  // 0.4 s is past the 0.3 s of the tweens, so end values are read, not steps.
  Advance(0.4);
  EXPECT_FLOAT_EQ(img->fillAmount(), 1);
  EXPECT_FLOAT_EQ(img->color().a, 0);
  EXPECT_FLOAT_EQ(slider->value(), 1);
  EXPECT_GT(changes, 5);  // every step of the tween raises the event
  EXPECT_FLOAT_EQ(bar->value(), 1);
}

}  // namespace
