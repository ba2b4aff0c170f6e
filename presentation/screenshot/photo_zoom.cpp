/*
 * Turns one zoom number into scales and positions, and writes the screen to a PNG. Slider changes
 * go straight to ScaleValueChange(), while drag steps are first added to the stored zoom and
 * clamped, then take the same path. The capture half is a routine that waits for the frame's end,
 * reads the pixels back and saves them; its free functions keep no state, so other components can
 * use them too.
 */
#include "presentation/screenshot/photo_zoom.h"

#include <string>

#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/image/image_codec.h"
#include "platform/image/render_texture.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "presentation/screenshot/touch_area.h"

namespace game {

REGISTER_COMPONENT(ScreenShotScale, METHOD(ScaleChange), METHOD(ScaleValueChange),
                   METHOD(CaptureScreenshot), METHOD(ToMap), METHOD(ToNext), METHOD(Restart),
                   METHOD(Step1End))

namespace {

constexpr const char* kMissing = "item is null";

// Local x and y of each rect to the scale at `t` between `from` and `to`; z kept.
void ScaleAll(const std::vector<platform::Ref<platform::RectTransform>>& rects, float from,
              float to, float t) {
  // At zoom 0.5 the default people range 0.7 to 1 gives 0.85, and the background range 0.55 to 0.6
  // gives 0.575.
  const float s = platform::mathf::Lerp(from, to, t);
  for (const auto& rect : rects) {
    if (!rect) {
      platform::Log::Error(kMissing);
      continue;
    }
    const platform::Vector3 scale = rect->localScale();
    rect->SetLocalScale({s, s, scale.z});
  }
}

}  // namespace

void ScreenShotScale::Start() {
  if (touchArea) touchArea->OnTouch.AddListener(this, &ScreenShotScale::ScaleChange);
  if (scaleSlider)
    scaleSlider->onValueChanged.AddListener(this, &ScreenShotScale::ScaleValueChange);
}

void ScreenShotScale::ScaleChange(platform::Vector3 value) {
  MyPlaySound::Play(kSound);
  // From 0.5, a step of y = 100 gives 0.7, and a step of y = -400 would give -0.3 and stops at 0.
  scaleValue = platform::mathf::Clamp01(scaleValue + value.y / kDragRange);
  ScaleValueChange(scaleValue);
}

void ScreenShotScale::ScaleValueChange(float value) {
  if (item) {
    if (itemPos1 && itemPos2)
      item->SetPosition(
          platform::Vector3::LerpUnclamped(itemPos1->position(), itemPos2->position(), value));
    else
      platform::Log::Error(kMissing);
  }
  MyPlaySound::Play(kSound);
  // The value is stored as given, so a direct call may leave it outside [0, 1] until the next drag
  // step clamps it.
  scaleValue = value;
  ScaleAll(peopleTrans, peopleScaleMin, peopleScaleMax, scaleValue);
  ScaleAll(bgTrans, scaleMin, scaleMax, scaleValue);
  for (const ScreenShotItemPos& record : ItemArray) {
    // A record needs all three references; an incomplete one is logged and skipped, and the rest
    // still move.
    if (!record.Item || !record.PosA || !record.PosB) {
      platform::Log::Error(kMissing);
      continue;
    }
    record.Item->SetPosition(
        platform::Vector3::Lerp(record.PosA->position(), record.PosB->position(), scaleValue));
  }
}

void ScreenShotScale::CaptureScreenshot() {
  StartRoutine("CaptureScreenshot", WriteScreenAtEndOfFrame(kPhotoFile));
}

platform::Texture2D ReadBackTexture() {
  // This first read supplies the size of whatever target is active, so the texture matches it
  // pixel for pixel.
  const platform::PixelImage screen = platform::ReadActiveTarget();
  platform::Texture2D picture(screen.width, screen.height);
  picture.ReadPixels(
      platform::Rect(0, 0, static_cast<float>(screen.width), static_cast<float>(screen.height)));
  picture.Apply();
  return picture;
}

void WriteToDataFolder(const platform::Texture2D& picture, const char* file) {
  const platform::Status written =
      platform::ImageCodec::WritePng(picture, platform::Folders::Data() / file);
  if (!written.ok())
    platform::Log::Error(std::string("could not write ") + file + ": " + written.error());
}

platform::Routine WriteScreenAtEndOfFrame(const char* file) {
  // The read has to wait until the frame is drawn. `file` is a bare pointer kept across this wait,
  // so it must point to text that outlives it, such as a literal.
  co_await platform::WaitForEndOfFrame();
  WriteToDataFolder(ReadBackTexture(), file);
}

}  // namespace game
