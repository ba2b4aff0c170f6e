// Game steps around a painting surface (`ImageChange2`): small drivers that start the step's
// ordered sequences (interaction/steps/interactive_sequence.h), listen for the surface's finish and
// advance them. `ImageChangeManager` and `BrushChangeImage` drive one surface each and act on
// its first finish only until they are played again (the surface finishes again at every later
// stroke); `MulImageChangeCreater` lets the child pick one of several pictures by its thumbnail;
// `BrushChangeImageMul` is a shell with a finish event.
//
//   auto* step = panel->AddComponent<BrushChangeImage>();
//   step->StartBtn = startSequence;        // played by Play (0.8 s after the panel's show)
//   step->BrushDragItem = brushSequence;   // advanced with StartBtn's at the finish
//   step->ImageTrigger = surfaceObject;    // gets an ImageChange2 when it has none
//   step->finEvent.AddSceneListener(level, "NextStep");
//
// A sequence transform without its `UIInteractiveManager` is skipped with an error line.
#pragma once

#include <vector>

#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Transform;
}  // namespace platform

namespace game {

class ImageChange2;

class ImageChangeManager : public platform::Behaviour {
  COMPONENT(ImageChangeManager, platform::Behaviour)
 public:
  static constexpr const char* kFinishLog = "ImageChangeManager.Finish";

  platform::Ref<platform::Transform> imageTran;  // carries the surface
  platform::Ref<platform::Transform> startUI, dragTool;
  platform::Event<> finEvent;

  // Plays `startUI`'s sequence; the surface's next finish counts again.
  void Play();
  // `finEvent`, the log line, then both sequences advanced; once until the next Play.
  void Finish();

 protected:
  void Start() override;

 private:
  bool finished_ = false;
};

class BrushChangeImage : public platform::Behaviour {
  COMPONENT(BrushChangeImage, platform::Behaviour)
 public:
  static constexpr float kStartDelay = 0.8f;

  platform::Ref<platform::Transform> StartBtn;
  platform::Ref<platform::Transform> BrushDragItem;  // the brush's sequence
  platform::Ref<platform::Transform> ImageTrigger;   // the surface's object
  bool ShowFinishMark = true;                        // not read
  std::string TriggerSoundName;                      // not read
  MyMessage finMsg;
  platform::Event<> finEvent;

  // With a `ViewItemDisplay` on this object: shown, and `StartBtn`'s sequence played 0.8 s
  // later; without one at once. The surface's next finish counts again.
  void Play();
  // Both sequences advanced, `finMsg`, `finEvent`; once until the next Play.
  void Finish();

 protected:
  void Start() override;

 private:
  void PlayStart();
  bool finished_ = false;
};

class BrushChangeImageMul : public platform::Behaviour {
  COMPONENT(BrushChangeImageMul, platform::Behaviour)
 public:
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

// Thumbnail i picks picture i; a half-painted picture left behind is completed with the success
// burst and sound. The picture left stays visible under the new one; the others are hidden.
class MulImageChangeCreater : public platform::Behaviour {
  COMPONENT(MulImageChangeCreater, platform::Behaviour)
 public:
  static constexpr float kFinishDelay = 0.5f;
  static constexpr const char* kCompletionLog = "CompletionImage";

  platform::Ref<platform::Transform> imageDisplayParent, imageSelectParent;  // not read
  std::vector<platform::Ref<platform::Transform>> dragItemArray;             // not read
  platform::Ref<platform::Transform> imageSelectView;                        // the thumbnail panel
  platform::Ref<platform::Transform> dragItemParent;                         // the tool panel
  platform::Event<> startNewEvent;    // a half-painted picture was completed by a switch
  platform::Event<> completionEvent;  // the selected picture was painted (once per selection)
  platform::Event<> finEvent;
  std::vector<platform::Ref<platform::Transform>> imageSelectArray;
  std::vector<platform::Ref<ImageChange2>> imageDisplayArray;
  int currentImageIndex = -1;

  // The selected picture; none when nothing (or an index past the pictures) is selected.
  ImageChange2* currentImage() const;

  // Both panels shown (each where it has a `ViewItemDisplay`).
  void Play();
  void ChangeImage(int imgIndex);
  void StartNewImage() { startNewEvent.Invoke(); }
  void CompletionImage();
  // A half-painted selected picture completed, both panels hidden, `finEvent` 0.5 s later.
  void Finish();

 protected:
  void Start() override;

 private:
  // Shown in full, with the success burst at it and the small-success sound, when it was begun
  // but not finished; true then.
  static bool CompleteIfBegun(ImageChange2* picture);
};

}  // namespace game
