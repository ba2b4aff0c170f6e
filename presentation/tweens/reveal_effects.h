// Pictures revealed or hidden in answer to progress or to a scene event: a picture that clears as
// a job advances, stages that blend into each other, water rising in a glass, the scene's smoke
// cover, a change hidden behind a puff, sprites that fade together, the dark backdrop and the
// stamp. Scenes bind them to value events (`Show(float)` and `UpdateDisplay(float)` are callable
// by name) or to messages.
//
//   progress->onValueChanged.AddListener(gradient, [gradient](float v) { gradient->Show(v); });
//   SmokeOcclude::Instance()->Show(car->position(), 1.5f);
//
// Fades go through `MyUGUI` (the alpha of a canvas group, added when missing).
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "foundation/services/singleton.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"

namespace platform {
class ParticleSystem;
}

namespace game {

// Its own picture at alpha v (with `isHide2Display`), else 1 - v, over 0.2 s.
class SinglePicGradientDisplay : public platform::Behaviour {
  COMPONENT(SinglePicGradientDisplay, platform::Behaviour)
 public:
  bool isHide2Display = true;

  void Show(float valueNew);
};

// n pictures for the stages of one job, blended by a value from 0 to 1: step k of n - 1 brings
// picture k from 0 to 1 while picture k - 1 stays fully visible below a quarter and then fades to
// 0.25, and picture k - 2 goes. One picture fades to the value itself; none does nothing.
class MultiPicGradientDisplay : public platform::Behaviour {
  COMPONENT(MultiPicGradientDisplay, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::Transform>> tranArray;  // empty: the direct children
  bool isHideOldImg = true;

  // `valueNew` is clamped to 0..1; a value on a step's end ends that step (the next starts above
  // it).
  void Show(float valueNew);

 protected:
  void Start() override;
};

// Water in a container: nearly invisible below a tenth, then fully visible at a height between
// `startY` (empty) and `endY` (full).
class WaterDisplayAnim : public platform::Behaviour {
  COMPONENT(WaterDisplayAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> waterImg;  // a rect transform
  float startY = 0, endY = 0;                   // anchored heights
  platform::Event<> finEvent;

  void UpdateDisplay(float value, float time);
  void UpdateDisplay(float value) { UpdateDisplay(value, 0.1f); }
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;

 private:
  platform::Tween rise_;  // the height tween of the latest update
};

// The scene's smoke cover: hidden and letting touches through until shown; showing and hiding
// change only its alpha, so touch catching stays as it is.
class SmokeOcclude : public Singleton<SmokeOcclude> {
  COMPONENT(SmokeOcclude, Singleton<SmokeOcclude>)
 public:
  platform::Event<> finEvent;

  // With a positive `scaleValue` the local scale becomes it on all axes; then alpha 1 at once.
  void Show(float scaleValue);
  void Show() { Show(-1); }
  // Moves to the world `position` first.
  void Show(platform::Vector3 position, float scaleValue = 1);
  void Hide();
  void ShowTest() { Show(-1); }
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// A change hidden by a puff of smoke: the puff, 1 s later `targetTran` fades, 2 s after the call
// `finMsg` is sent. Steps still pending die with the component.
class DisplayWithSmoke : public platform::Behaviour {
  COMPONENT(DisplayWithSmoke, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> targetTran;
  MyMessage finMsg;
  platform::Ref<platform::ParticleSystem> smokeParticle;

  void SmokeHide() { Puff(0); }
  void SmokeShow() { Puff(1); }

 private:
  void Puff(float alpha);
};

// Fades the sprite renderers on its object and its active descendants together.
class SpriteRendererShowHide : public platform::Behaviour {
  COMPONENT(SpriteRendererShowHide, platform::Behaviour)
 public:
  float time = 0.5f;

  void Show() { FadeTo(1, time); }
  void Hide() { FadeTo(0, time); }
  void ShowImmediately() { FadeTo(1, 0); }
  void HideImmediately() { FadeTo(0, 0); }

 private:
  void FadeTo(float alpha, float duration);
};

// The dark backdrop, shown and hidden with the preset animation of the view on its object.
class BlackBG : public platform::Behaviour {
  COMPONENT(BlackBG, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> target;  // not read
  platform::Ref<platform::Transform> display;

  void Show();
  void Hide();
  // Hides, and destroys its object 0.5 s later.
  void HideWithDestory();

 protected:
  void Awake() override;
};

// The stamp: pops from scale 0.01 to 1.5 over 0.5 s.
class SealAnim : public platform::Behaviour {
  COMPONENT(SealAnim, platform::Behaviour)
 public:
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }
};

}  // namespace game
