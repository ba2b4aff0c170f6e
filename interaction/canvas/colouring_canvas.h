// The colouring canvas and its brush. `ImageChange3` keeps a mask of painted pixels over a
// picture: strokes of the brush paint the mask, and choosing another brush commits the current
// brush into the picture where the mask is painted, then starts a fresh mask, so colours layer.
// Every brush is a whole picture of the canvas's size (a flat tint, a pattern, a make-up layer):
// a committed pixel takes the brush pixel at its own coordinates. `BrushDragItem`, beside a
// `DragItem` and its `ItemActionTrigger3`, turns the brush's movement over canvases into strokes.
//
//   auto* canvas = face->AddComponent<ImageChange3>();       // on the canvas rect
//   canvas->width = 480; canvas->height = 270;               // the rect's size in canvas units
//   canvas->imageCanvas = faceImage;                         // the picture coloured
//   canvas->brushNameArray = {"red", "blue"};
//   canvas->brushSpriteArray = {redLayer, blueLayer};        // each width x height
//   canvas->dragItem = brush;                                // its BrushDragItem paints here
//   canvas->Play();                                          // nothing runs before
//   canvas->ChangeBrush("blue");                             // red committed, blue from now on
//   canvas->Save();                                          // through the image's Texture2DSL
//
// Pixels: the mask is opaque black where unpainted and `colorWhite` (1, 1, 1, 1/255) where
// painted; positions map to pixels as on the rubbing surfaces (`CanvasPixelOf`). A stroke paints
// the discs of radius `drawRange` around its two ends (not the segment between). A commit fills
// the pixels whose mask alpha is below 0.5 (above with `Hide2Display`). Textures smaller than the
// canvas read clamped to their edges; writes outside them are ignored.
//
// Before `Play` (no mask yet), and without the pictures an operation needs, the operation logs an
// error naming itself and changes nothing. An index outside the brushes logs an error and changes
// nothing; without brushes a commit is skipped.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"

namespace platform {
class Image;
class Transform;
}  // namespace platform

namespace game {

class DragItem;
class ItemActionTrigger3;

class ImageChange3 : public platform::Behaviour {
  COMPONENT(ImageChange3, platform::Behaviour)
 public:
  static constexpr float kFinishShare = 0.8f;  // self-finish strictly above this share
  static constexpr float kFinishCheckInterval = 1;
  static constexpr const char* kFinishCheckKey = "isCheckFinish";

  std::string currentItemName;  // the brush name of the last finished picture
  std::vector<std::string> brushNameArray;
  std::vector<std::shared_ptr<platform::Sprite>> brushSpriteArray;  // parallel to the names
  int drawRange = 30;
  platform::Ref<DragItem> dragItem;  // the brush, started by Play
  std::string saveKey = "saveKey";
  std::string soundName;                         // played at every stroke
  std::shared_ptr<platform::Sprite> displayDef;  // the picture DisplayDef returns to
  int width = 1920, height = 1080;
  bool Hide2Display = false;  // commits fill the unpainted pixels instead
  std::shared_ptr<platform::Texture2D> canvasMaskTexture2D;
  std::shared_ptr<platform::Texture2D> canvasTexture2D;
  int colorImgIndex = 0;
  platform::Ref<platform::Image> imageCanvas;                    // the picture being coloured
  platform::Ref<platform::Image> imageCanvasMask, brushImgMask;  // both show the mask
  platform::Ref<platform::Image> brushImg;                       // shows the current brush
  bool isTest1 = false;                                          // no effect
  float zeroValue = 0.05f;                                       // not read
  bool imageChange = false;                                      // not read
  float finishValue = 0;                                         // not read
  platform::Color colorWhite{1, 1, 1, 1 / 255.0f};
  bool isCheckFinish = false;  // measures itself every second and finishes above 0.8
  bool isFinish1Pic = false;
  std::string currentBrushName;

  const std::string& typeName() const { return gameObject()->name(); }

  // A fresh mask, a working copy of the picture shown on `imageCanvas` (commits never touch the
  // source), `displayDef` adopted when unset, brush 0 shown, the brush drag item aimed here.
  void Play();
  // The mask all opaque black and `canvasTexture2D` a copy of the canvas picture; both shown.
  void Init();
  // The mask as a sprite (0, 0, width, height, pivot lower-left) on both mask images.
  void Draw();
  // One stroke between two world positions.
  void DisplayOriginColor(platform::Vector3 startPos, platform::Vector3 endPos);
  // Commits, clears the mask and makes brush `index` the current one.
  void ChangeBrush(int index);
  // The brush of that name (the first match); the picture counts as unfinished again.
  void ChangeBrush(std::string brushName);
  // The next brush, after the last the first.
  void ChangeBrushTest();
  // The commit: the current brush into the shown picture where the mask says.
  void AddTexture2Canvas();
  bool ColorIsRight(platform::Color color) const;
  // The painted share of the mask, 0 to 1.
  float CheckFinish1Time() const;
  // Finished: the current brush becomes `currentItemName`; reported to the dress-up controller
  // above, if any, under this object's name.
  void Finish1Pic();
  // The whole mask painted (not uploaded: the next upload shows it; counts see it at once).
  void AutoFinish1Pic();
  // The mask cleared and the default picture shown again, as it was when first adopted.
  void DisplayDef();
  // Commits, then saves the picture through the `Texture2DSL` on `imageCanvas`'s object.
  void Save();
  // Loads the picture through that `Texture2DSL`.
  void Load();
  // The saved picture's name; the `Texture2DSL` (added when missing) stops loading by itself.
  void SetSaveKey(std::string value);
  // Logs "value:" and the painted share.
  void Test();

 protected:
  void Update() override;

 private:
  bool Ready(const char* what) const;
  bool BrushIndexValid(int index, const char* what) const;
  void ShowBrush(int index);
  void PaintDisc(platform::Texture2D& mask, int cx, int cy);

  // The untouched copy of an adopted default picture.
  std::shared_ptr<platform::Texture2D> defPicture_;
  std::vector<platform::Color32> paintRow_;  // a disc's widest row of painted pixels
};

// The brush of colouring canvases: strokes from the tip's last position to the current one while
// dragged over a canvas, at most every `checkInterval` and once the tip moved 20 canvas units,
// and one last stroke when the tip leaves the canvas.
class BrushDragItem : public platform::Behaviour {
  COMPONENT(BrushDragItem, platform::Behaviour)
 public:
  static constexpr float kStrokeStep = 20;  // canvas units

  platform::Ref<ImageChange3> imageChange;  // painted while `imageChanges` is empty
  std::vector<platform::Ref<ImageChange3>> imageChanges;
  platform::Ref<platform::Transform> checkPoint;  // the tip; none before the first frame: own
  bool inTrigger = true;
  bool isDraging = false;
  float lastCheckTime = 0;
  float checkInterval = 0.1f;
  platform::Vector3 lastPos;
  platform::Event<> finEvent;

  // A stroke from `lastPos` to the tip to every canvas; `lastPos` the tip.
  void DrawLine();
  // The canvas of `imageGO` painted, its transform the detector's only target.
  void ChangeImage(platform::GameObject* imageGO);
  void ChangeImageTest();
  void Finish() { finEvent.Invoke(); }
  void Play() {}

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Vector3 Tip() const;
  void InTriggerAction(platform::Vector3, platform::GameObject*) { inTrigger = true; }
  void OutTriggerAction();
};

}  // namespace game
