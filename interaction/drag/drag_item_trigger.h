// One-time drags to a place: a `DragItem` with its drop detector becomes a "bring this there"
// step without a reaction on the place. When the detector reports the place the item glides onto
// it (0.25 s, check point aligned), fades out over `fadeTime`, reports (`actionMsg`,
// `triggerEvent`), and either comes back armed for the next delivery or finishes.
//
//   auto* step = cup->AddComponent<DragItemTrigger1Time>();   // beside the DragItem
//   step->triggerPos = tray;                                  // also the detector's target
//   step->triggerTime = 2;                                    // two deliveries
//   step->triggerEvent.AddListener(this, &Level::Served);
//   step->Play();
//
// The delivery holds the item from the hit to the report: it is frozen (`ActionStart`: no
// following, the release ignored, its detectors off) and the report's `BackHomeImmediate`
// ends the hold, so a finger lifted during the glide cannot finish the item early.
//
// `DragItemTrigger1Time_Display` is the variant for a delivery that changes the scene: by default
// the item is destroyed, `goNew` is shown where it went and `goHide` hidden, `liZi` bursts, and
// `finEvent` follows 1 s later (raised even though the item and this component are gone). Its
// `Action` is wired by the scene content, typically to the detector's `triggerEvent`.
#pragma once

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class ParticleSystem;
}  // namespace platform

namespace game {

class DragItem;

class DragItemTrigger1Time : public platform::Behaviour {
  COMPONENT(DragItemTrigger1Time, platform::Behaviour)
 public:
  static constexpr float kMoveTime = 0.25f;     // the glide onto the place
  static constexpr float kPlayDelay = 0.5f;     // after the display's `Show`
  static constexpr float kDestroyDelay = 0.1f;  // `IsDestoryWhenFinish`

  bool IsDestoryWhenFinish = false;
  bool IsHideWhenFinish = false;   // alpha 0, no ray blocking
  MyMessage actionMsg;             // each delivery
  platform::Event<> triggerEvent;  // each delivery
  float fadeTime = 0;
  int triggerTime = 1;  // deliveries still to make
  platform::Ref<platform::Transform> triggerPos;
  platform::Ref<DragItem> m_dragItem;

  // The `DragItem` on this object, looked up once.
  DragItem* dragItem();

  void Play();
  void ChangeTarget(platform::GameObject* target);
  void Action();
  void ShowMark(game::Action action);
  void ShowGuideLoop();
  void HideGuideLoop();

 protected:
  void Awake() override;

 private:
  void FadeOut();
  void Deliver();
  bool lookedUp_ = false;
};

class DragItemTrigger1Time_Display : public platform::Behaviour {
  COMPONENT(DragItemTrigger1Time_Display, platform::Behaviour)
 public:
  static constexpr float kPlayDelay = 0.8f;  // after the display's `Show`
  static constexpr float kFinishDelay = 1;

  bool IsDestoryWhenFinish = true;
  MyMessage actionMsg;
  platform::Event<> triggerEvent;
  float fadeTime = 0;
  platform::Ref<platform::GameObject> goNew;   // shown on delivery (hidden at the set-up)
  platform::Ref<platform::GameObject> goHide;  // hidden on delivery
  std::string soundName;                       // as the fade-out starts
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Ref<platform::Transform> triggerPos;
  platform::Ref<platform::Transform> guide;  // shown only while the item is held
  platform::Event<> finEvent;                // 1 s after the delivery

  void Play();
  void ChangeTarget(platform::GameObject* target);
  void Action();
  void ShowMark(game::Action action);
  void ShowGuideLoop();
  void HideGuideLoop();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  DragItem* Item();
  void FadeOut();
  void Deliver();
  platform::Ref<DragItem> item_;
};

}  // namespace game
