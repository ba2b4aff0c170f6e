/*
 * Runs one fade-out, scene load and fade-in at a time as a small state machine kept as a service
 * of the current world. A request only records the target and moves the phase from Idle to Out;
 * the work happens in a per-frame hook, which raises the shown alpha to 1, loads the scene, then
 * lowers it to 0 and returns to Idle. Asking whether a transition runs does not create the
 * service.
 */
#include "platform/ui/screen/scene_transition.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/ui/screen/camera.h"

namespace platform {

namespace {

class Transition {
 public:
  Transition() {
    World::Current().AddFrameHook(FrameStep::Tweens, [this] { Step(); });
  }

  void Begin(std::string_view name, float seconds) {
    if (phase_ != Phase::Idle) {
      Log::Info("SceneTransition: '" + std::string(name) + "' ignored, a transition runs");
      return;
    }
    // Checked before any field changes, so a refused name leaves the phase at Idle.
    if (!World::Current().scenes().Has(name)) {
      Log::Error("SceneTransition: no scene named '" + std::string(name) + "'");
      return;
    }
    target_ = std::string(name);
    seconds_ = seconds > 0 ? seconds : 0;
    shown_ = 0;
    phase_ = Phase::Out;
  }
  bool running() const { return phase_ != Phase::Idle; }

 private:
  enum class Phase { Idle, Out, In };

  void Step() {
    if (phase_ == Phase::Idle) return;
    // The share of the fade covered this frame: 0.03 s of a 0.3 s fade adds 0.1. With 0 seconds it
    // is 1, so each phase ends in a single step.
    const float delta = seconds_ > 0 ? float(Time::unscaledDeltaTime()) / seconds_ : 1;
    if (phase_ == Phase::Out) {
      shown_ += delta;
      if (shown_ >= 1) {
        shown_ = 1;
        World::Current().scenes().LoadScene(target_);
        phase_ = Phase::In;
      }
    } else {
      shown_ -= delta;
      if (shown_ <= 0) {
        shown_ = 0;
        phase_ = Phase::Idle;
      }
    }
    Show(shown_);
  }

  static void Show(float alpha) {
    // Looked up afresh at each step, because the load replaces the camera that carried the fade.
    Camera* camera = Camera::main();
    if (!camera) return;
    auto* fade = camera->gameObject()->GetComponent<ScreenFade>();
    if (!fade) {
      // A clear screen needs no fade, so none is added for alpha 0.
      if (alpha <= 0) return;
      fade = camera->gameObject()->AddComponent<ScreenFade>();
    }
    fade->SetAlpha(alpha);
  }

  Phase phase_ = Phase::Idle;
  std::string target_;
  float seconds_ = 0;
  float shown_ = 0;
};

}  // namespace

namespace SceneTransition {
void LoadScene(std::string_view sceneName, float fadeSeconds) {
  World::Current().Service<Transition>().Begin(sceneName, fadeSeconds);
}
bool running() {
  auto* t = World::Current().TryService<Transition>();
  return t && t->running();
}
}  // namespace SceneTransition

}  // namespace platform
