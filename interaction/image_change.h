// The rubbing surface and the colouring canvas as the dress-up salon uses them, with their
// fields and calls; the pictures they draw come later, so these only keep their state.
//
//   auto* surface = part->AddComponent<ImageChange>();
//   surface->Hide2Display = true;          // a reveal surface: rubbing brings the picture in
//   surface->finishMessage = MyMessage(part, "ShowParticle", "DressUpEntityCtrl", nullptr);
//   surface->DisplayOriginColor();         // shown in full: completion 1
//
//   auto* canvas = face->AddComponent<ImageChange3>();
//   canvas->brushNameArray = {"red", "pink"};
//   canvas->ChangeBrush("pink");           // a listed name becomes the current brush
//   canvas->Save();                        // through the Texture2DSL on its object
#pragma once

#include <string>
#include <vector>

#include "foundation/messages.h"
#include "platform/core/component.h"

namespace game {

class DragItem;

// A picture revealed (`Hide2Display`) or erased by rubbing; `completion` runs from 0 to 1 and
// `finishMessage` is sent when it finishes. `affectImg` is a second surface it drives.
class ImageChange : public platform::Behaviour {
  COMPONENT(ImageChange, platform::Behaviour)
 public:
  bool Hide2Display = false;
  float completion = 0;
  MyMessage finishMessage;
  platform::Ref<ImageChange> affectImg;

  // Back to the start: nothing rubbed.
  virtual void Init();
  // The picture shown in full.
  virtual void DisplayOriginColor();
  // Sends `finishMessage` once the surface is done (completion 1).
  void Finish();
};

// The make-up colouring canvas: its brushes by name, the drag item that carries the brush and
// the brush of the last picture (`currentItemName`).
class ImageChange3 : public platform::Behaviour {
  COMPONENT(ImageChange3, platform::Behaviour)
 public:
  platform::Ref<DragItem> dragItem;
  std::string currentItemName;
  std::vector<std::string> brushNameArray;

  // A name of `brushNameArray` becomes the current brush; any other is ignored.
  void ChangeBrush(std::string name);
  // Shows the default picture again.
  void DisplayDef();
  void Play();
  // Saves the picture through the Texture2DSL on this object; without one logs "缺少Texture2DSL".
  void Save();

  int displayDefCount = 0;  // how often the default picture was shown
  int playCount = 0;
};

}  // namespace game
