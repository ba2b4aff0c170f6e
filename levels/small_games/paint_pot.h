// The paint-pot game: the player picks a colour from the buckets and paints items by moving the
// pressed finger over them (`YouQiTongGame`); each item shows the painted variant of the colour
// (`YouQiItem`). The finish button ends the game.
//
//   paint->finEvent.AddListener(this, &Lv::Painted);
//   paint->Play();
//
// While pressed with a colour chosen, the pointer's world point is probed with a circle of 0.1
// world units: every shape hit is logged by name and an item on it takes the colour; the brush
// shows there with its particles, and hides when the finger lifts. Until the run's first
// painting the game points the guide's hand at a bucket (`tiShiPos1`), after a choice at the
// items (`tiShiPos2`), every 2 s. The painting count and its event are per run (kept by the
// world): the first painting of the run ends the hints of the games alive then; a game made
// later keeps its hints until it finishes; a destroyed game is not called.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Button;
}  // namespace platform

namespace game {

class YouQiTongGame : public platform::Behaviour {
  COMPONENT(YouQiTongGame, platform::Behaviour)
 public:
  static constexpr float kProbeRadius = 0.1f;  // world units
  static constexpr float kHintInterval = 2;

  int colorIndex = -1;                                              // none chosen
  std::vector<platform::Ref<platform::Transform>> ColorSelectBtns;  // the buckets, by colour
  platform::Ref<platform::Transform> dragItem;                      // the brush
  platform::Ref<platform::Button> finBtn;
  platform::Ref<platform::Transform> tiShiPos1, tiShiPos2;
  bool GuideIsOver = false;
  bool colorSelected = false;
  bool isPlaying = false;
  platform::Event<> finEvent;

  // The run's painting count and its event.
  static int changeColorCount();
  static platform::Event<>& changeColorEvent();
  // Counts a painting and raises the event.
  static void ChangeColor();

  void Play();
  void SelectColor(int index);
  // The first painting: the hints end.
  void ff();
  void Finish();

 protected:
  void Start() override;
  void Update() override;

 private:
  void Paint();
  void Hint();
};

// A paintable item (with a 2D shape the brush's probe finds): one variant per colour.
class YouQiItem : public platform::Behaviour {
  COMPONENT(YouQiItem, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::Transform>> colorTrans;  // in the buckets' order
  platform::Event<> finEvent;

  // "ok", then exactly variant `colorIndex` shown; without that variant the item stays as it
  // was (logged).
  void ChangeColor(int colorIndex);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
