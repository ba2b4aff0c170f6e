/*
 * Answers taps on buttons with a sound, a scale tween, a particle, a spring or a message, and adds
 * a fallback click sound and an alpha hit test. The click animations share one path: `Start` calls
 * the virtual `ScheduleInit`, the delayed `Init` hooks up `BtnClick`, and `BtnClick` gets the
 * scales and the extra reaction of the concrete kind from virtual methods. The fallback sound is
 * not called by the others; it compares global click and sound-request counters at the end of each
 * frame.
 */
#include "presentation/buttons/button_feedback.h"

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/audio/audio.h"
#include "platform/audio/music_manager.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::Button;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(ClickAnimation, METHOD(Init), METHOD(BtnClick), METHOD(EnableButton),
                   METHOD(Play))
REGISTER_COMPONENT(MyButtonClickAnim)
REGISTER_COMPONENT(MyButtonClickAnim2)
REGISTER_COMPONENT(MyButtonClickAnimAD)
REGISTER_COMPONENT(MyButtonClickAnim_AD)
REGISTER_COMPONENT(BtnClickEffect, METHOD(Click))
REGISTER_COMPONENT(MessageButton, METHOD(Click), METHOD(Finish), METHOD(Play))
REGISTER_COMPONENT(OpenBtn)
REGISTER_COMPONENT(CloseBtn)
REGISTER_COMPONENT(DefaultClickSound)
REGISTER_COMPONENT(TransparentAreaClick, METHOD(Play))

namespace {

// Must match the name registered with `METHOD(EnableButton)`, since the delayed call is made by
// name.
constexpr std::string_view kEnableButton = "EnableButton";

// `Click` on each click of the button on the component's object; none: nothing is wired.
template <class C>
void WireButton(C* component) {
  if (auto* button = component->template GetComponent<Button>())
    button->onClick.AddListener(component, &C::Click);
}

}  // namespace

// --- click animations

void ClickAnimation::Start() { ScheduleInit(); }

void ClickAnimation::ScheduleInit() {
  platform::World::Current().delayedCalls().Run(
      kWireDelay, [this] { Init(); }, {}, this);
}

void ClickAnimation::Init() {
  if (auto* button = GetComponent<Button>()) {
    button->onClick.AddListener(this, &ClickAnimation::BtnClick);
    return;
  }
  if (auto* down = MethodExtensionForObjects::GetOrAddComponent<PointerDown>(this))
    down->trigger.AddListener(this, &ClickAnimation::BtnClick);
}

void ClickAnimation::BtnClick() {
  // Example with 0.2 s and an accepted tap at 0: the button returns at 0.2, a tap at 0.3 is
  // rejected yet disables it until 0.5, and a tap at 0.6 is accepted.
  if (disableTime > 0) {
    if (auto* button = GetComponent<Button>()) {
      button->SetInteractable(false);
      // Without the cancel, the wait of an earlier call could end first and enable the button too
      // soon.
      CancelInvoke(kEnableButton);
      Invoke(kEnableButton, disableTime);
    }
  }
  const float now = platform::Time::time();
  // `lastClickTime` starts at the lowest float, where adding 0.5 changes nothing, so the first tap
  // passes.
  if (now < lastClickTime + kRepeatGuard) return;
  lastClickTime = now;
  Accepted();
  MyPlaySound::Play(clickSoundName);
  if (useScale) {
    if (Transform* target = ScaledTransform()) {
      // The callback tests this handle because the transform may be destroyed during the press.
      // The rest scale is fixed here, so a later change of the fields does not affect this tap.
      // Both legs take 0.3 s together, less than the 0.5 s guard.
      platform::Ref<Transform> scaled = target;
      const Vector3 rest = RestScale();
      platform::Tweens::Scale(target, PressScale(), kPressTime)
          .OnComplete(
              [scaled, rest] {
                if (scaled) platform::Tweens::Scale(scaled.get(), rest, kReturnTime);
              },
              target);
    }
  }
  ShowParticle();
}

void ClickAnimation::EnableButton() {
  if (auto* button = GetComponent<Button>()) button->SetInteractable(true);
}

void ClickAnimation::ShowParticle() {
  if (particleName.empty()) return;
  if (particleName == ParticleName::SmallSuccess) {
    ParticleManager::SmallSuccess(transform());
    return;
  }
  if (auto* manager = ParticleManager::Instance())
    manager->Show(transform()->position(), particleName);
}

void MyButtonClickAnim::Start() {
  // Set before the base schedules `Init`, so `ScaledTransform` has a target by the first tap.
  if (!scaleTran) scaleTran = transform();
  ClickAnimation::Start();
}

void MyButtonClickAnim::ScheduleInit() {
  MySuperInvoke::Run(kWireDelay, {this, &MyButtonClickAnim::Init});
}

Vector3 MyButtonClickAnim::PressScale() const { return {scaleValue1, scaleValue1, scaleValue1}; }
Vector3 MyButtonClickAnim::RestScale() const { return {scaleValue2, scaleValue2, scaleValue2}; }

void MyButtonClickAnim_AD::Awake() { defScale = transform()->localScale(); }

// --- the spring and the message buttons

void BtnClickEffect::Start() { WireButton(this); }

void BtnClickEffect::Click() {
  if (!target) target = transform();
  MyUGUI::Spring(target.get(), 0.2f);
}

void MessageButton::Start() { WireButton(this); }

void MessageButton::Click() {
  // `message_` is a view that does not own its text; `OpenBtn` and `CloseBtn` pass string
  // literals, which outlive them.
  if (targetGO) MyMessage::SendMessageOneTime(targetGO.get(), message_);
}

// --- the default click

namespace {
constexpr std::string_view kWatch = "Watch";
}  // namespace

void DefaultClickSound::OnEnable() {
  // Fresh baselines keep clicks and sounds from the disabled time out of the first comparison.
  clicks_ = Button::pointerClicks();
  requests_ = platform::Audio::requestCount();
  StopRoutine(kWatch);
  StartRoutine(kWatch, Watch());
}

void DefaultClickSound::OnDisable() { StopRoutine(kWatch); }

platform::Routine DefaultClickSound::Watch() {
  while (true) {
    co_await platform::WaitForEndOfFrame();
    const std::uint64_t clicks = Button::pointerClicks();
    const bool silent = platform::Audio::requestCount() == requests_;
    if (clicks != clicks_ && silent && platform::MusicManager::Get().effectsOn())
      MyPlaySound::Play(soundName);
    // Updated with the effects off too, so a click from that time is not answered once they are on
    // again.
    clicks_ = clicks;
    // Read again after `Play`, so a request made by the fallback sound itself does not make the
    // next frame look as if a button had sounded.
    requests_ = platform::Audio::requestCount();
  }
}

// --- transparent areas

void TransparentAreaClick::Start() {
  image = GetComponent<platform::Image>();
  if (!image) {
    platform::Log::Warning("TransparentAreaClick: no image on " + gameObject()->name());
    return;
  }
  image->alphaHitTestMinimumThreshold = kThreshold;
}

}  // namespace game
