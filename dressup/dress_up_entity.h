// The worn parts on a dress-up model and their small helpers.
//
// `DressUpEntityCtrl` sits on each worn part beside its `DressUpDataItem`; `modelManager` is the
// object of the model's controller. A part may carry a rubbing surface (`ImageChange`: a reveal
// surface brings the part in by rubbing) or a make-up canvas (`ImageChange3`).
//
//   part->Show(true);      // shown through its ImageDisplay (added when missing)
//   part->Clear();         // the type emptied: the "clear" part shows, any other hides
//   part->IsShowing();     // counts as worn: parent shown (alpha above 0.3), part active, surface
//                          // fully revealed
//
// `ImageDisplay` shows and hides one picture part, remembering its sprite so that a part whose
// image lost it gets it back. `DressUpUseToolAnim` makes a tool hop once when its item is chosen.
#pragma once

#include "platform/core/component.h"
#include "platform/image/sprite_source.h"

namespace platform {
class Image;
class Transform;
}  // namespace platform

namespace game {

class DressUpSystemCreate3;
class ImageChange;

class ImageDisplay : public platform::Behaviour {
  COMPONENT(ImageDisplay, platform::Behaviour)
 public:
  platform::SpriteRef sprite;            // the remembered picture
  platform::Ref<platform::Image> image;  // the part's image, found on first use

  // Enables the image (the own one when unset), gives it the remembered sprite when it has none,
  // and activates the object.
  void Show();
  // Remembers the image's sprite when none is remembered, and deactivates the object.
  void Hide();
  // Finds the own image and remembers its sprite, as Show and Hide would.
  void EditorInit();
};

class DressUpEntityCtrl : public platform::Behaviour {
  COMPONENT(DressUpEntityCtrl, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> modelManager;

  // The part carries a rubbing surface.
  bool isImageChange() const;

  // Points the surface's finish message at this part's ShowParticle (run before the first
  // frame).
  void Init();
  // A finished reveal surface: the controller's change effect at this part, asked for as a worn
  // part's request.
  void ShowParticle();
  // true: shown through the ImageDisplay (added when missing); false: an active part is hidden
  // through it, an inactive one is left as it is.
  void Show(bool value);
  void Clear();
  // Active, surface revealed in full, picture and default make-up shown.
  void ShowImmediate();
  bool IsShowing() const;
  void ShowTest() { Show(true); }
  void HideTest() { Show(false); }

 protected:
  void Start() override { Init(); }

 private:
  DressUpSystemCreate3* Controller() const;
};

class DressUpUseToolAnim : public platform::Behaviour {
  COMPONENT(DressUpUseToolAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> item;  // the object that hops

  // One hop of the item's UIJumpAnim (added when missing), not looping; nothing without item.
  void Play();
};

}  // namespace game
