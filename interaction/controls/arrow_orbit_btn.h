// The arrow-sweep gesture: a row or ring of arrows the child sweeps in order with one press.
// From the moment it is played every arrow shows faintly (`kWaitAlpha`), so the way to sweep is
// on the screen in every frame, and the first one blinks between that and full until the press;
// each armed arrow the finger reaches lights up (with every arrow before it) and arms the next,
// with a click sound; lifting the finger before the end resets it; reaching the last one
// finishes: `finishMessage`, `finishEvent`, a fade out, then the object is destroyed (or made
// ready for another go).
//
//   ArrowOrbitBtn* bolt = ArrowOrbitBtn::CreateRound(nut->position(), nut->parent());
//   bolt->finishEvent.AddListener(this, &WrenchGame::Loosened);   // removed after the finish
//   bolt->Play();
//
// The arrows are the children of `btnParent`, in child order. Each gets a `PointerEnter` relay
// and a canvas group, the first also a `PointerDown` relay (each added when missing); every relay
// has exactly one code listener, `DisplaySelf`. An arrow reached stops blocking the pointer, so
// the finger's enter passes on to the next one.
//
// In one frame a press on the first arrow reaches the gesture twice: its press relay (pointer
// step) runs before the frame's press test (update step).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class ArrowOrbitBtn : public platform::Behaviour {
  COMPONENT(ArrowOrbitBtn, platform::Behaviour)
 public:
  static constexpr const char* kRowTemplate = "ArrowOrbitBtn";
  static constexpr const char* kRoundTemplate = "ArrowOrbitRoundBtn";
  static constexpr int kSortingOrder = 85;  // of the gesture's canvas while played
  static constexpr float kShowTime = 0.5f;
  static constexpr float kArrowFadeTime = 0.1f;
  static constexpr float kFinishFadeTime = 0.5f;
  static constexpr float kFinishInterval = 1;  // a second finish within this is ignored
  static constexpr float kBlinkPeriod = 0.5f;  // the first arrow is lit in its second half
  // An arrow not reached yet, and the first one in the dark half of its blink: faint, never gone,
  // so a child who has not touched yet still sees the whole row and which way it goes.
  static constexpr float kWaitAlpha = 0.5f;

  platform::Ref<platform::Transform> btnParent;
  std::vector<platform::Ref<platform::Transform>> btns;  // collected at the first `Init`
  MyMessage finishMessage;
  platform::Event<> finishEvent;  // code-added listeners are removed after each finish
  std::string soundName = "箭头音效";
  bool destoryWhenFinish = true;  // else made ready for another go
  bool autoHide = true;           // transparent and not pressable until `Play`
  int currentIndex = -1;          // the arrow armed next; -1 reset; the count once finished
  bool isFlicker = false;         // the first arrow blinks

  // A copy of the row (or ring) template under `parent` (its world rotation and its own scale
  // kept), at the world `position`. None, with an error line, when the template is missing.
  static ArrowOrbitBtn* Create(platform::Vector3 position, platform::Transform* parent);
  static ArrowOrbitBtn* CreateRound(platform::Vector3 position, platform::Transform* parent);

  // Shows the gesture over its neighbours and makes it pressable.
  void Play();
  // Collects the arrows (once), binds the relays, hides the gesture when `autoHide`, resets.
  void Init();
  // Reset: every arrow faint (`kWaitAlpha`), blocking and unreachable; the first one blinks.
  void Cancel();
  // An armed arrow was reached (or the first one pressed): lights the arrows up to the armed
  // one and advances.
  void DisplaySelf();
  // Arms the next arrow; past the last one, finishes.
  void ActiveNext();
  void Restart() { ActiveNext(); }
  // The arrow's enter relay on or off (the first arrow's relays always on).
  void SetEnable(int index, bool value);
  // At most once a second: the message, the event, a fade out, then destroy or `Init`.
  void Finish();
  void FlickerStart() { isFlicker = true; }
  void FlickerEnd() { isFlicker = false; }

 protected:
  void Start() override;
  void Update() override;

 private:
  static ArrowOrbitBtn* CreateFrom(std::string_view path, platform::Vector3 position,
                                   platform::Transform* parent);
  int count() const { return static_cast<int>(btns.size()); }
  platform::Transform* Arrow(int index) const;
  void Blink();
  // Set up as this very component: a copy of a gesture already set up (a template standing in
  // the scene) sets itself up again, since its relays' listeners stay with the original.
  bool Initialised() const { return initialisedAs_ == this; }
  const ArrowOrbitBtn* initialisedAs_ = nullptr;
};

}  // namespace game
