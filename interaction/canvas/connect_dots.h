// Connect-the-dots drawings: the child drags a pen (a drag item, drag_item.h) from one numbered
// point to the next; each point reached lights up the next one, the line picture (a filled image)
// grows along the path, and the last point finishes the drawing with a small success.
//
//   drawing->lineImg = line;                 // Image::Type::Filled
//   drawing->dragItem = pen;                 // optional: the drawing arms the pen itself
//   drawing->finEvent.AddListener(this, &Level::Drawn);
//   drawing->Play();
//
// The points are the drawing's direct children, each with a `DrawPointAnim` (the drop reaction:
// it freezes the pen, reports to the nearest drawing on or above it and hands the pen back) and a
// `ViewItemDisplay` for showing and hiding. `DragDrawLineManager` plays the drawings below it
// one after another with one pen and parks the pen at its home at the end.
//
// The fill assumes the points are reached first to last, as the pen's detector allows; with a
// single point the line fills completely.
#pragma once

#include <vector>

#include "interaction/drag/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Image;
class Text;
}  // namespace platform

namespace game {

class DragItem;
class DrawPointAnim;

class DragDrawLine : public platform::Behaviour {
  COMPONENT(DragDrawLine, platform::Behaviour)
 public:
  static constexpr float kFillTime = 0.2f;

  platform::Ref<platform::Image> lineImg;  // filled: the share drawn
  int count = 0;                           // points reached
  int pointCount = 5;                      // the number of points, from the set-up on
  platform::Ref<DragItem> dragItem;        // optional: armed by `Play`
  std::vector<platform::Ref<DrawPointAnim>> drawPointAnims;  // hierarchy order
  platform::Ref<platform::GameObject> liZiPrefab;            // copied to every point reached
  platform::Event<> finEvent;

  // No points: `Finish` at once. Otherwise every point shown, the first one's guide, and the
  // pen (when set) aimed at this drawing's children, its canvas overriding, armed.
  virtual void Play();
  // One point reached: its guide off, particles there, the fill to the point's share, then the
  // next guide or `Finish`.
  void DrawPoint();
  void ShowGuide();
  void HideGuide();
  bool IsFinish() const;
  void Finish();
  std::vector<platform::Transform*> GetPosArray() const;

 protected:
  void Start() override;
  // `Play`, with or without the pen's canvas overriding the draw order.
  void PlayWith(bool overridePenOrder);

 private:
  DrawPointAnim* PointAt(int index) const;
  void ParticlesAt(DrawPointAnim* point);
};

// A drawing whose `Play` leaves the pen's draw order alone; its points report to it like to any
// drawing.
class DragDrawCurve : public DragDrawLine {
  COMPONENT(DragDrawCurve, DragDrawLine)
 public:
  void Play() override;
};

// A numbered point of a drawing, and its drop reaction.
class DrawPointAnim : public DragItemAnimLauncher {
  COMPONENT(DrawPointAnim, DragItemAnimLauncher)
 public:
  platform::Ref<platform::GameObject> frameGO;  // the highlight of the point to reach next
  platform::Ref<platform::Text> numTxt;

  // Freezes the pen, reports to the drawing, hands the pen back with its canvas overriding.
  void AnimPlay(platform::GameObject* targetGO) override;
  void ShowGuide() override;
  void HideGuide();
  void SetNum(int value);
  void Show();
  void Hide();
  void Play() {}

 protected:
  void Start() override;
};

// Plays the drawings below it one after another with one pen; at the end (in the delayed-call
// step after the last drawing's finish) the pen is frozen, parked at its home and `finEvent`
// raised.
//
// The manager keeps one listener of its own on each drawing's finEvent (replaced, not stacked,
// when played again; added before the drawing plays, so a drawing without points still moves it
// on), and a listener or the pen's 0.1 s arming of a drawing it has moved past does nothing.
class DragDrawLineManager : public platform::Behaviour {
  COMPONENT(DragDrawLineManager, platform::Behaviour)
 public:
  static constexpr float kArmDelay = 0.1f;
  static constexpr float kParkTime = 0.5f;

  std::vector<platform::Ref<DragDrawLine>> dragDrawLines;  // gathered at set-up
  platform::Ref<DragItem> dragItem;
  platform::Ref<platform::Transform> dragItemSlot;  // the pen's parent at set-up
  int index = -1;
  platform::Event<> finEvent;

  void Play();
  void PlayNext();
  void Finish();

 protected:
  void Start() override;

 private:
  void ArmFor(int drawing);
  void DrawingFinished(int drawing);
  void Park();

  std::vector<platform::ListenerToken> finListeners_;  // one per drawing
};

// A test reaction without a caller: the item moved onto `pos1` (position and world rotation)
// over 0.5 s, turned back to rotation zero over 0.5 s from 2.5 s on, then sent home and finished.
class AnimTest : public DragItemAnimLauncher {
  COMPONENT(AnimTest, DragItemAnimLauncher)
 public:
  static constexpr float kMoveTime = 0.5f;
  static constexpr float kTurnBackAt = 2.5f;

  platform::Ref<platform::Transform> pos1;

  void AnimPlay(platform::GameObject* targetGO) override;
};

}  // namespace game
