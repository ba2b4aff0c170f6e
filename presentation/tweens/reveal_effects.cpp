/*
 * Turns a progress value, a message or a direct call into short fades, moves and scale pops on
 * scene objects. Start and Awake set the first look, and later calls move on from it. Little is
 * remembered between calls: the picture stages are worked out afresh from each value, and only the
 * water keeps a tween handle, so that a newer height replaces an older one. Steps that must wait
 * are queued with MySuperInvoke as actions tied to the component.
 */
#include "presentation/tweens/reveal_effects.h"

#include <algorithm>
#include <cmath>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/tweens.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

// The two-argument UpdateDisplay and the positioned Show of the smoke cover are not listed here,
// so they are reached from code and not by name.
REGISTER_COMPONENT(SinglePicGradientDisplay, METHOD(Show))
REGISTER_COMPONENT(MultiPicGradientDisplay, METHOD(Show))
REGISTER_COMPONENT(WaterDisplayAnim, METHOD_OVERLOAD(UpdateDisplay, float), METHOD(Play),
                   METHOD(Finish))
REGISTER_COMPONENT(SmokeOcclude, METHOD_OVERLOAD(Show, float), METHOD_NOARG(Show), METHOD(Hide),
                   METHOD(ShowTest), METHOD(Finish))
REGISTER_COMPONENT(DisplayWithSmoke, METHOD(SmokeHide), METHOD(SmokeShow))
REGISTER_COMPONENT(SpriteRendererShowHide, METHOD(Show), METHOD(Hide), METHOD(ShowImmediately),
                   METHOD(HideImmediately))
REGISTER_COMPONENT(BlackBG, METHOD(Show), METHOD(Hide), METHOD(HideWithDestory))
REGISTER_COMPONENT(SealAnim, METHOD(Play), METHOD(Finish))

namespace {
constexpr float kGradientTime = 0.2f;
}

// ---------------------------------------------------------------------- SinglePicGradientDisplay

void SinglePicGradientDisplay::Show(float valueNew) {
  // With isHide2Display off, 0.3 fades the picture to 0.7. The value is passed on without
  // clamping.
  MyUGUI::Fade(gameObject(), isHide2Display ? valueNew : 1 - valueNew, kGradientTime);
}

// ----------------------------------------------------------------------- MultiPicGradientDisplay

namespace {
// How far below a step's end a value still counts as on it (float values such as 2/3 x 3).
constexpr float kStepTolerance = 1e-4f;
// Picture b - 1 fades to this minus the step's progress: fully visible below a quarter.
constexpr float kOldStageLead = 1.25f;
}  // namespace

void MultiPicGradientDisplay::Start() {
  // A list filled in beforehand wins over the children. Until this has run, a list left empty
  // makes Show return without effect.
  if (tranArray.empty())
    for (int i = 0; i < transform()->childCount(); ++i)
      tranArray.emplace_back(transform()->GetChild(i));
  // The first picture stands alone, which is also what Show(0) gives: b is 0, f is 1, and the
  // older indices fall outside the list.
  for (std::size_t i = 0; i < tranArray.size(); ++i)
    MyUGUI::FadeImmediate(tranArray[i].get(), i == 0 ? 1.0f : 0.0f);
}

void MultiPicGradientDisplay::Show(float valueNew) {
  const int n = static_cast<int>(tranArray.size());
  // NaN would pass through the clamp unchanged, and converting it to int below is undefined.
  if (n == 0 || std::isnan(valueNew)) return;
  const float v = std::clamp(valueNew, 0.0f, 1.0f);
  // Dropping indices outside the list lets the first steps ask for b - 1 and b - 2 unchecked. The
  // cap holds the older picture at 1 until f passes 0.25.
  auto fade = [&](int i, float alpha) {
    if (i >= 0 && i < n)
      MyUGUI::Fade(tranArray[static_cast<std::size_t>(i)].get(), std::min(alpha, 1.0f),
                   kGradientTime);
  };
  if (n == 1) {  // no steps between stages: the one picture follows the value
    fade(0, v);
    return;
  }
  // Four pictures make three steps of 1/3. A value of 0.5 is 1.5 steps, so b is 2 and f is 0.5:
  // picture 2 goes to 0.5, picture 1 to 0.75 and picture 0 to 0.
  const float a = 1.0f / static_cast<float>(n - 1);
  // Without the tolerance, a quotient a hair above 2 would round up to 3 and start the next step
  // early, with f near 0.
  const int b = static_cast<int>(std::ceil(v / a - kStepTolerance));
  const float f = (v - a * static_cast<float>(b - 1)) / a;
  fade(b, f);
  // With isHideOldImg off, earlier stages keep their alpha and the new ones are added to them.
  if (!isHideOldImg) return;
  fade(b - 1, kOldStageLead - f);
  fade(b - 2, 0);
}

// ------------------------------------------------------------------------------ WaterDisplayAnim

namespace {
constexpr float kWaterShowFrom = 0.1f;  // below this the water only shows as a tenth of it
}

void WaterDisplayAnim::Awake() {
  MyUGUI::FadeImmediate(waterImg.get(), 0);
  if (platform::RectTransform* rect = platform::RectOf(waterImg.get()))
    rect->SetAnchoredPosition({0, startY});
}

void WaterDisplayAnim::UpdateDisplay(float value, float time) {
  // A value of 0.05 gives an alpha of 0.005; the height is not touched in this branch.
  if (value < kWaterShowFrom) {
    MyUGUI::Fade(waterImg.get(), value / 10, time);
    return;
  }
  MyUGUI::FadeImmediate(waterImg.get(), 1);
  platform::RectTransform* rect = platform::RectOf(waterImg.get());
  if (!rect) return;
  rise_.Kill();  // the latest value sets the height
  // The height is linear in the value: from -100 to 100, a value of 0.25 aims at -50.
  rise_ = Tweens::AnchorPosY(rect, startY + (endY - startY) * value, time);
}

// ---------------------------------------------------------------------------------- SmokeOcclude

void SmokeOcclude::Start() { MyUGUI::FadeWithRay(this, 0, 0); }

void SmokeOcclude::Show(float scaleValue) {
  // Zero or a negative scale keeps the present size, which is how the overload without arguments
  // shows the cover by passing -1.
  if (scaleValue > 0) transform()->SetLocalScale(Vector3::one() * scaleValue);
  MyUGUI::FadeImmediate(transform(), 1);
}

void SmokeOcclude::Show(Vector3 position, float scaleValue) {
  transform()->SetPosition(position);
  Show(scaleValue);
}

void SmokeOcclude::Hide() { MyUGUI::FadeImmediate(transform(), 0); }

// ------------------------------------------------------------------------------ DisplayWithSmoke

namespace {
constexpr float kSmokeFadeAt = 1, kSmokeFadeTime = 0.2f, kSmokeMessageAt = 2;
}

void DisplayWithSmoke::Puff(float alpha) {
  MyPlaySound::Play("光魔法");
  if (platform::ParticleSystem* smoke = smokeParticle.get()) {
    smoke->gameObject()->SetActive(false);  // restarts it when already playing
    smoke->gameObject()->SetActive(true);
    smoke->Play();
  }
  // Both delays count from the call, so the fade runs from 1 s to 1.2 s and the message follows
  // 0.8 s after its end. Neither step depends on a particle system being set.
  MySuperInvoke::Run(kSmokeFadeAt, Action(this, [this, alpha] {
                       MyUGUI::Fade(targetTran.get(), alpha, kSmokeFadeTime);
                     }));
  MySuperInvoke::Run(kSmokeMessageAt, Action(this, [this] { finMsg.SendMessage(); }));
}

// ------------------------------------------------------------------------ SpriteRendererShowHide

void SpriteRendererShowHide::FadeTo(float alpha, float duration) {
  // The renderers are looked up on every call, so sprites added since the last one are included.
  for (platform::SpriteRenderer* sprite :
       gameObject()->GetComponentsInChildren<platform::SpriteRenderer>()) {
    platform::TweenManager::Get().Kill(sprite);  // the latest call sets the alpha
    // The immediate forms pass 0, and a `time` of zero or less takes the same path. Only the alpha
    // is written; the other colour channels stay.
    if (duration > 0) {
      Tweens::Fade(sprite, alpha, duration);
    } else {
      sprite->color.a = alpha;
    }
  }
}

// --------------------------------------------------------------------------------------- BlackBG

void BlackBG::Awake() { GameObjectTools::SetActive(display.get(), true); }

void BlackBG::Show() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show();
}

void BlackBG::Hide() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
}

// The wait is a fixed 0.5 s, whatever the length of the view's own animation, and the object goes
// even when it has no view to hide.
void BlackBG::HideWithDestory() {
  Hide();
  MySuperInvoke::Run(0.5f, Action(this, [this] { platform::Destroy(gameObject()); }));
}

// -------------------------------------------------------------------------------------- SealAnim

void SealAnim::Play() {
  // Without this reset a replay would start at 1.5, the scale it ends on, and show no pop.
  transform()->SetLocalScale(Vector3::one() * 0.01f);
  Tweens::Scale(transform(), 1.5f, 0.5f);
}

}  // namespace game
