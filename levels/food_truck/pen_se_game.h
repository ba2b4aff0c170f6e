// The truck's spray paint: the player sprays the colour chosen on the truck's colour slot over
// the truck's paint canvas until more than 85 % of it is covered.
//
//   paint->yanSeParent = colourSlot;      // its first shown child names the colour (a brush)
//   paint->imageChange = truckCanvas;     // brushes named like the colour slot's children
//   paint->Play();                        // the menus and the slot hide, the tray and bar show
//
// While playing, the coverage is measured once a second (throttle "CheckFinish"): the shared
// bar follows coverage / 0.85 over 1 s; above 0.85 the canvas is painted whole, the bar fills in
// 0.1 s, `Finish()` runs in that same check and the bar hides 0.1 s later. A slot that starts
// the game as its first fitting calls `SetFinEvent(slot)`: from then on the finish answers
// "FirstGameEnd" to that slot instead of any earlier one (code listeners are replaced, the
// scene's own stay).
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class DragItem;
class ImageChange3;
class ViewItemDisplay;

class Lv5PenSeGame : public platform::Behaviour {
  COMPONENT(Lv5PenSeGame, platform::Behaviour)
 public:
  static constexpr float kFinishShare = 0.85f;  // finished strictly above this coverage
  static constexpr float kCheckInterval = 1;
  static constexpr const char* kCheckKey = "CheckFinish";
  static constexpr float kBarFillTime = 0.1f;  // the last fill, and the wait before the hide

  platform::Ref<platform::Transform> yanSeParent;  // the truck's colour slot
  platform::Ref<ImageChange3> imageChange;         // the truck's paint canvas
  bool isPlaying = false;
  platform::Ref<ViewItemDisplay> gongJuView;  // the tool tray
  platform::Ref<DragItem> huaShua;            // the spray tool
  platform::Event<> finEvent;

  void Play();
  void Finish();
  // Every code-added listener of `finEvent` replaced by one sending "FirstGameEnd" to `go` (no
  // receiver required); scene-set listeners stay.
  void SetFinEvent(platform::GameObject* go);

 protected:
  void Update() override;

 private:
  void CheckFinish();
};

}  // namespace game
