// Value drag steps: a job done by repetition (rubbing, spraying, wiping) whose progress is a
// number from 0 to 1 that grows by a tenth at every unit of work. The tool is a step sequence
// (`UIInteractiveManager` on `UI`), usually a `FollowMouse` whose trigger messages call
// "FloatValueAdd". The progress shows on the scene's shared bar (skipped when the scene has none)
// and by fading pictures; at 1 the step finishes: the bar fills and hides, the tool's sequence
// moves on three times, a small success plays, then `finMsg` and `finEvent`.
//
//   auto* step = go->AddComponent<DragWithFloatValue2>();
//   step->UI = toolSequence->transform();
//   step->DragItem = sponge->transform();        // its first FollowMouse drives `guideView`
//   step->hideItems = {dirt->transform()};
//   step->finEvent.AddListener(this, &Level::Cleaned);
//   step->Play();
//
// Ten additions finish the job: the sums are single precision, so the ninth leaves 0.90000010
// and the tenth reaches 1.0000001. Once the value has reached 1 later additions do nothing (no
// event, no bar call, no second finish): the tool may still be rubbing while the sequence moves
// on. Every pending step is bound to the component and dropped when it goes.
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class UIInteractiveManager;
class ViewItemDisplay;

class DragWithFloatValue : public platform::Behaviour {
  COMPONENT(DragWithFloatValue, platform::Behaviour)
 public:
  static constexpr float kStep = 0.1f;        // one unit of work
  static constexpr float kBarTime = 0.2f;     // bar moves; also the delay of the finish
  static constexpr float kFadeTime = 0.1f;    // picture fades per addition
  static constexpr float kSecondMove = 0.1f;  // second move on, after the finish
  static constexpr float kEffectDelay = 0.5f;

  platform::Ref<platform::Transform> UI;        // carries the tool's sequence
  platform::Ref<platform::Transform> DragItem;  // the tool's object (read by hints)
  platform::Ref<platform::Transform> targetItem;
  bool isToDisplay = false;
  bool changeDisplayWhenStart = true;
  platform::Ref<platform::GameObject> triggerActivation;
  MyMessage finMsg;
  platform::Event<> finEvent;
  float finMsgDelayTime = 2;
  FloatEvent valueChangeEvent;
  float floatValue = 0;

  void Play();
  void FloatValueAdd();
  void Finish();

 protected:
  void Start() override;

 private:
  void MoveOn();
  void SecondMove();  // and, `finMsgDelayTime` later, the last move with the reports
  void LastMove();
};

class DragWithFloatValue2 : public platform::Behaviour {
  COMPONENT(DragWithFloatValue2, platform::Behaviour)
 public:
  static constexpr float kPlayDelay = 0.8f;  // after its own display's `Show`
  static constexpr float kSecondMove = 1;

  platform::Ref<platform::Transform> UI;
  platform::Ref<platform::Transform> DragItem;
  platform::Ref<platform::Transform> targetPos;
  std::vector<platform::Ref<platform::Transform>> displayItems;  // fade in with the value
  std::vector<platform::Ref<platform::Transform>> hideItems;     // fade out with the value
  platform::Ref<ViewItemDisplay> guideView;                      // shown while the tool is held
  platform::Ref<platform::Transform> guideUI;                    // shown while the step plays
  bool hideWhenFinish = true;
  platform::Ref<platform::GameObject> triggerActivation;
  MyMessage finMsg;
  platform::Event<> finEvent;
  float finMsgDelayTime = 0;
  FloatEvent valueChangeEvent;
  float floatValue = 0;
  bool isPlaying = false;

  void Play();
  void FloatValueAdd();
  void Finish();

 protected:
  void Start() override;

 private:
  void StartSequence();
  void MoveOn();
  void SecondMove();  // and, `finMsgDelayTime` later, the last move with the reports
  void LastMove();
  void GuideViewShow();
  void GuideViewHide();
};

}  // namespace game
