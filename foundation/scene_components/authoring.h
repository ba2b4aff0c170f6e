// Components that help build scenes: folding scales into sizes, turning canvas images into world
// sprites, renaming children, and markers and names kept for scene content that carries them.
// None of them is called by the game's code.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/ui/canvas/rect_transform.h"

namespace game {

// Folds the scales of a rectangle tree into its sizes, so that every rectangle ends at scale 1
// and shows what it showed before. A rectangle stretched over its whole parent (anchors (0, 0)
// to (1, 1)) keeps its size delta: it follows its parent, which has grown already.
class ChangeScaleScript : public platform::Behaviour {
  COMPONENT(ChangeScaleScript, platform::Behaviour)
 public:
  platform::Ref<platform::RectTransform> rootTran;  // none: this object's rectangle
  platform::Ref<platform::RectTransform> tempTran;  // the helper "tempGO" while folding

  // Depth-first from the root: each rectangle's children wait under "tempGO" (a rectangle beside
  // the root) keeping their world placement while its scale becomes 1 and its size takes the
  // old scale; back home, each keeps its world placement by taking over the scale it had in the
  // world, which its own turn folds in. "tempGO" is destroyed at the end.
  void ChangeScale();
  // The same without the helper object: the scales are multiplied down the tree (`parentScale`
  // the product above `tran`) and each child's local position is scaled with its parent.
  void ChangeScale2(platform::RectTransform* tran, platform::Vector3 parentScale);
  // Sizes this object's image to its picture and scales the root so that the size shown stays
  // (old size x old scale / new size, z 1). Nothing without an image, or a picture of no size.
  void ScaleCallBack();

 private:
  platform::RectTransform* Root();
  void Fold(platform::RectTransform* rect);
};

// Turns a canvas-made tree into world sprites.
class Image2SpriteRenderer : public platform::Behaviour {
  COMPONENT(Image2SpriteRenderer, platform::Behaviour)
 public:
  // Replaces every image below (and on) this object, inactive ones too, by a sprite renderer
  // with the same sprite; each image is removed at once.
  void Exec();
  // Gives every object below (and on) this one that has a rectangle a plain transform instead,
  // keeping its placement (a transform cannot be destroyed on its own).
  void Exec2();
};

class RenameTools : public platform::Behaviour {
  COMPONENT(RenameTools, platform::Behaviour)
 public:
  std::string Prefix = "name_";
  int startIndex = 0;
  platform::Event<> finEvent;

  // Takes this object's name as the prefix.
  void GetPrefix();
  // Names child i `Prefix` + (i + startIndex).
  void ResetName();
  void Finish() { finEvent.Invoke(); }
};

// Content that shows only while authoring: at creation its object is switched off when
// `isPlayOnEditor` is set (the default) and on otherwise.
class MyEditorScriptCtrl : public platform::Behaviour {
  COMPONENT(MyEditorScriptCtrl, platform::Behaviour)
 public:
  bool isPlayOnEditor = true;
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

// Markers and editor-side names with no behaviour at run time (the editor drew a wire sphere for
// `Mark`).
class Mark : public platform::Behaviour {
  COMPONENT(Mark, platform::Behaviour)
 public:
};
class EditorMarkPos : public platform::Behaviour {
  COMPONENT(EditorMarkPos, platform::Behaviour)
 public:
};
class HideAnim : public platform::Behaviour {
  COMPONENT(HideAnim, platform::Behaviour)
 public:
};
class DelayFun : public platform::Behaviour {
  COMPONENT(DelayFun, platform::Behaviour)
 public:
};
class FindProject : public platform::Behaviour {
  COMPONENT(FindProject, platform::Behaviour)
 public:
};
class TextureEditor : public platform::Behaviour {
  COMPONENT(TextureEditor, platform::Behaviour)
 public:
};

class EffectShow : public platform::Behaviour {
  COMPONENT(EffectShow, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> prefab;  // a template
  void Show() {}
};

}  // namespace game
