/*
 * Runs the pointer as one routine per enable: OnEnable starts Loop, each round resets the image
 * and starts a fading slide, and OnDisable kills a slide under way.
 */
#include "host/adverts/native_pages.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"

namespace game {

REGISTER_COMPONENT(NativeContinueBtn)

namespace {
constexpr platform::Vector2 kMoveTo{70, 0};
}  // namespace

void NativeContinueBtn::Awake() {
  if (image) MyUGUI::FadeImmediate(image->gameObject(), 0);
}

void NativeContinueBtn::OnEnable() {
  if (!image) {
    platform::Log::Info("NativeContinueBtn: no pointer image on '" + gameObject()->name() + "'");
    return;
  }
  StartRoutine(Loop());
}

void NativeContinueBtn::OnDisable() {
  // The routine stops by itself; a move under way stops with it.
  if (image) platform::Tweens::Kill(image->transform());
}

platform::Routine NativeContinueBtn::Loop() {
  for (;;) {
    // Checked again each round, since the image may go away during the wait.
    if (!image) co_return;
    // Without this reset the next slide would start at x 70, where the last one ended.
    image->transform()->SetLocalPosition({0, 0, 0});
    MyUGUI::FadeImmediate(image->gameObject(), 1);
    MyUGUI::AnchorMoveToWithFade(image->transform(), kMoveTo, kMoveSeconds);
    co_await platform::WaitForSeconds(kPeriod);
  }
}

}  // namespace game
