// Photo composition before a capture: a slider or a vertical drag zooms the picture, scaling the
// people and the background layers and moving decorations between two marks.
//
//   auto* zoom = go->AddComponent<ScreenShotScale>();
//   zoom->peopleTrans = {girl, boy};        // 0.7 at zoom 0 .. 1 at zoom 1 (x and y; z kept)
//   zoom->bgTrans = {sky, street};          // 0.55 .. 0.6
//   zoom->ItemArray = {{balloon, lowMark, highMark}};   // world positions, lerped by the zoom
//   zoom->scaleSlider = slider;             // or touchArea: 500 pixels up sweep the whole range
//
// The start zoom 0.5 is applied with the first change only. Every zoom change plays "咔" (a
// drag step twice: once for the step, once for the change). The single `item` moves by the
// value it is given, not clamped; scales and `ItemArray` use the zoom clamped to [0, 1].
// `CaptureScreenshot()` writes the screen to "Photo.png" in the data folder at the end of the
// frame.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {
class RectTransform;
class Slider;
class Texture2D;
class Transform;
}  // namespace platform

namespace game {

class TouchAreaBase;

// A decoration and its world positions at zoom 0 (`PosA`) and zoom 1 (`PosB`).
struct ScreenShotItemPos {
  platform::Ref<platform::Transform> Item;
  platform::Ref<platform::Transform> PosA;
  platform::Ref<platform::Transform> PosB;
};

class ScreenShotScale : public platform::Behaviour {
  COMPONENT(ScreenShotScale, platform::Behaviour)
 public:
  static constexpr const char* kSound = "咔";
  static constexpr const char* kPhotoFile = "Photo.png";
  static constexpr float kDragRange = 500;  // screen pixels of vertical drag for the whole range

  // The last one created, while it lives.
  static inline platform::Ref<ScreenShotScale> instance;
  static ScreenShotScale* Instance() { return instance.get(); }

  platform::Ref<platform::Transform> item;  // optional
  platform::Ref<platform::Transform> itemPos1, itemPos2;
  std::vector<platform::Ref<platform::RectTransform>> peopleTrans;
  std::vector<ScreenShotItemPos> ItemArray;
  std::vector<platform::Ref<platform::RectTransform>> bgTrans;
  float scaleMin = 0.55f, scaleMax = 0.6f;
  float peopleScaleMin = 0.7f, peopleScaleMax = 1;
  float changeValue = 0.001f;                   // kept for content, not read
  float scaleValue = 0.5f;                      // the zoom
  platform::Ref<TouchAreaBase> touchArea;       // optional
  platform::Ref<platform::Slider> scaleSlider;  // optional

  // A drag step: the zoom moves by value.y / 500, kept in [0, 1].
  void ScaleChange(platform::Vector3 value);
  // The zoom set to `value`: the item, the scales and the records follow.
  void ScaleValueChange(float value);
  // At the end of this frame, the screen as PNG to "Photo.png" in the data folder.
  void CaptureScreenshot();
  void ToMap() {}
  void ToNext() {}
  void Restart() {}
  void Step1End() {}

 protected:
  void Awake() override { instance = this; }
  void Start() override;
};

// What reads see now (the active render target, else the screen) as a texture.
platform::Texture2D ReadBackTexture();
// `picture` as PNG to `file` in the data folder, through a temporary file; a failure is logged.
void WriteToDataFolder(const platform::Texture2D& picture, const char* file);
// Waits for the end of the frame, then writes the screen to `file` in the data folder. Start it
// on a behaviour.
platform::Routine WriteScreenAtEndOfFrame(const char* file);

}  // namespace game
