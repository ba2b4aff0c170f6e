// Cutting a plate along a dotted line: a tool (a drag item, drag_item.h) is dragged over the dots
// one after another; each dot fades when touched and the guide marker hops to the next dot. With
// every dot touched the tool vanishes and the scene's cutting machine runs straight from the
// first dot to the last in 2 s (sound, sparks, its skeletal animation); then the tool shows again
// and either the next line of the chain starts with the same tool and marker, or the tool goes
// home and the chain's finish event fires.
//
//   line1->dragItem = tool;          // the first line of a chain gets the tool from the scene
//   line1->nextLine = line2;         // line2 gets the tool, the marker and line1's finEvent
//   line1->finEvent.AddListener(this, &Level::PlateCut);  // once, after line2's run
//   line1->Play();
//
// A dot (`DrawDottedLineItem`) does not freeze the tool: the tool keeps following the finger and
// is handed back 0.01 s after each touch (`DragItem::ContinueCtrl2`), which raises the tool's
// finEvent once no dot is left; the line listens there for its run (`FinAnim`).
#pragma once

#include <vector>

#include "foundation/services/singleton.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class ParticleSystem;
}

namespace game {

class DragItem;
class DrawDottedLineItem;

class DrawDottedLine : public platform::Behaviour {
  COMPONENT(DrawDottedLine, platform::Behaviour)
 public:
  static constexpr float kRunTime = 2;             // the machine's run, up to `Finish`
  static constexpr float kShowAgainDelay = 0.01f;  // the tool's alpha back to 1

  platform::Ref<DragItem> dragItem;  // the first line's from the scene, later ones handed on
  platform::Ref<platform::Transform> pointPack;  // holds the dots; hidden until `Play`
  std::vector<platform::Ref<DrawDottedLineItem>> drawDottedLineItems;  // gathered at set-up
  platform::Ref<DrawDottedLine> nextLine;
  platform::Ref<platform::GameObject> guide;  // the marker on the dot to reach next
  platform::Event<> finEvent;                 // this line's, or the chain's (shared down it)

  void Play();
  // The tool has no dot left: the machine's run, then `Finish` 2 s later.
  void FinAnim();
  void Finish();

 protected:
  // The pack hidden with its layout switched off (the dots keep their places), the dots
  // gathered (inactive ones too), the marker hidden.
  void Start() override;

 private:
  void GuideTo(int index);
  void LastDotTouched();
};

// One dot: touched by the tool it fades out, raises `finEvent`, plays "doudou" and hands the tool
// back 0.01 s later, blocking the pointer again.
class DrawDottedLineItem : public DragItemAnimLauncher {
  COMPONENT(DrawDottedLineItem, DragItemAnimLauncher)
 public:
  static constexpr const char* kTouchSound = "doudou";
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kHandBackDelay = 0.01f;

  platform::Ref<platform::Transform> display;  // the dot's picture

  void AnimPlay(platform::GameObject* targetGO) override;
};

// The scene's cutting machine, found or made through `Singleton`. Parts missing from a bare one
// (picture, sparks, animation) are skipped with an error line; its move, sound and `Hide` still
// run, so a chain finishes without a machine in the scene.
class QieGeJiCtrl : public Singleton<QieGeJiCtrl> {
  COMPONENT(QieGeJiCtrl, Singleton<QieGeJiCtrl>)
 public:
  static constexpr const char* kRunSound = "切割机";
  static constexpr float kMoveTime = 2;

  platform::Ref<platform::GameObject> display;   // the picture, a skeletal animation below it
  platform::Ref<platform::ParticleSystem> liZi;  // the sparks

  void Show();
  void Hide();
  // The machine put on `startPos` and moved linearly to `endPos` in 2 s, then hidden.
  void Move(platform::Transform* startPos, platform::Transform* endPos);

 protected:
  void Start() override;

 private:
  void ShowParts(bool playAnimation);
};

}  // namespace game
