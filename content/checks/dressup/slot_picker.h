// The slot picker scene "SlotPicker": a child's head with a hat slot (hat_a, hat_b, hat_c) and a
// thumbnail of the hat at the top left that follows it, and a two-category menu on the right.
// "Hat" opens the hat list (a tap on a hat shows it 0.3 s later; a hat pulled up out of the list
// and dropped on the head shows at once); "Brush" opens the brush list, whose "red" and "blue"
// choose the colour the brush in the tray paints on the face. "Done" under the brushes ends the
// game (`kSlotFinished` in the log).
//
//   bash scripts/run.sh --headless --scene SlotPicker --input tests/data/scripts/slot.input
//     --screenshot 200:hat.png --screenshot 420:brush.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class ChangeDisplayManager;
class ImageChange3;
class LinkMenuCtrl;
class ScrollViewWithDressUpBtn;
class ShuaZiGame;
}  // namespace game

namespace platform {
class Texture2D;
}  // namespace platform

namespace content {

// Canvas units (1920 x 1080, centre 0).
inline constexpr platform::Vector2 kSlotHeadAt{-380, -60};  // the face, 320 x 320
inline constexpr int kSlotFaceSize = 320;
inline constexpr platform::Vector2 kSlotHatAt{-380, 190};  // the hat slot, 300 x 200
inline constexpr platform::Vector2 kSlotThumbAt{-800, 380};
inline constexpr platform::Vector2 kSlotHatTab{330, 380}, kSlotBrushTab{630, 380};
inline constexpr platform::Vector2 kSlotListAt{480, 60};  // each list, 760 x 240
inline constexpr float kSlotCellStep = 240;               // cells 200 x 200
inline constexpr platform::Vector2 kSlotDoneAt{480, -170};
inline constexpr platform::Vector2 kSlotBrushHome{-780, -330};
inline constexpr float kSlotHatDelay = 0.3f;
// The log line of the end: "SlotPicker: finished with hat 'hat_c', thumbnail 'hat_c', brush
// 'red', painted 0.25" (the painted share of the face's current colour).
inline constexpr const char* kSlotFinished = "SlotPicker: finished with";

// Shows the colour on the face as it is painted, not only at the next brush change: whenever the
// canvas's mask changed, the current brush is committed where the mask is painted (the same
// pixels each time, so nothing builds up, and the painted share is kept).
class LivePaint : public platform::Behaviour {
  COMPONENT(LivePaint, platform::Behaviour)
 public:
  platform::Ref<game::ImageChange3> canvas;

 protected:
  void LateUpdate() override;

 private:
  const platform::Texture2D* mask_ = nullptr;
  unsigned maskVersion_ = 0;
};

// Starts the menu on the hats, starts the brush game the first time "Brush" is chosen, and logs
// the end of the game.
class SlotPickerFlow : public platform::Behaviour {
  COMPONENT(SlotPickerFlow, platform::Behaviour)
 public:
  platform::Ref<game::LinkMenuCtrl> menu;
  platform::Ref<game::ScrollViewWithDressUpBtn> hats;
  platform::Ref<game::ShuaZiGame> brushes;
  platform::Ref<game::ChangeDisplayManager> hatSlot, thumbnail;
  platform::Ref<game::ImageChange3> face;
  int finished = 0;

  void BrushChosen();
  void Finished();

 protected:
  void Start() override;

 private:
  bool brushesStarted_ = false;
};

}  // namespace content
