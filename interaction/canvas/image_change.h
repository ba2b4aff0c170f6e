// Rubbing and painting canvases. `ImageChange` is a rubbing surface: it shows a pixel map made
// from a source picture, and every position its trigger target reports uncovers a disc of the
// picture (`Hide2Display`, a reveal surface) or wipes one away (an erase surface). It measures
// the share of the picture's opaque pixels done, reports it on `ValueChangeEvent` and finishes at
// `completionStandard` with the small-success sound and `finishMessage`. `ImageChange2` is the
// painting surface: it starts empty, each report paints an opaque black disc, its share counts
// over the whole map, it drives the shared progress bar (`showProgressBar`) and raises
// `finishEvent`. `ImageChangeCompletion` shows a rubbing surface's share on the shared bar.
//
//   auto* surface = window->AddComponent<ImageChange>();  // beside an image and a trigger box
//   surface->width = 400; surface->height = 300;          // the rect's size in canvas units
//   surface->originTexture = dirtPicture;                 // 400 x 300
//   window->AddComponent<TriggerActivation>();            // a rubbing tool reports positions
//   surface->finishMessage = MyMessage(level, "WindowClean");
//
// Positions map to pixels in the surface rect's own units (one unit, one pixel), its pivot at
// the map's centre (`CanvasPixelOf`). Rubbing and measuring work on 8-bit pixels: an alpha is
// "above 0.05" when its byte over 255 is. A surface's rubbing of one frame is uploaded and shown
// once, after the frame's updates; a painting stroke at once.
//
// Measurements are scheduled by name ("FinishCheck") after a rub: 0.1 s after one that touched
// more than 50 pixels, 3 s after a smaller one; one measurement runs per 0.2 s at most, and one
// refused by that gate runs again when the gate opens, so the last rub is always measured.
// A surface without a source picture logs an error at each operation that needs it and changes
// nothing there; one whose source has no opaque pixel never measures (logged once per build).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/picture_files.h"
#include "foundation/services/messages.h"
#include "foundation/utilities/vector_tools.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/image/texture.h"

namespace platform {
class Image;
class Transform;
}  // namespace platform

namespace game {

class ProgressBar;
class TriggerActivation;

// The pixel of a `width` x `height` map laid over `surface`'s rect that a world position falls
// on: projected along the depth axis onto the rect's plane, in its local units from the pivot,
// plus the integer halves of the size, rounded to the nearest integer (halves to even).
Point CanvasPixelOf(const platform::Transform& surface, platform::Vector3 world, int width,
                    int height);

// The smallest byte whose alpha (byte / 255) is above `threshold`: "alpha > threshold" on 8-bit
// pixels is "byte >= AlphaByteAbove(threshold)".
int AlphaByteAbove(float threshold);

class ImageChange : public PictureSizeSource {
  COMPONENT(ImageChange, PictureSizeSource)
 public:
  static constexpr float kCheckGate = 0.2f;   // at most one measurement per this long
  static constexpr float kQuickCheck = 0.1f;  // after a rub of more than kQuickPixels
  static constexpr float kSlowCheck = 3;      // after a smaller one
  static constexpr int kQuickPixels = 50;
  static constexpr float kWipedAlpha = 0.01f;  // an erased pixel
  static constexpr const char* kFinishCheck = "FinishCheck";

  int width = 1920, height = 1080;
  std::shared_ptr<platform::Texture2D> m_map;  // not read
  // The pixel map shown on `displayImg`, `width` x `height`.
  std::shared_ptr<platform::Texture2D> map;
  float pixelScale = 1;  // pixels per world unit for WorldToMapPoint, MapToWorldPos, ToPixel
  std::shared_ptr<platform::Texture2D> originTexture;  // the source picture
  platform::Ref<platform::Image> displayImg;           // none before the first frame: own image
  bool isAffectSelf = true;                            // rubbing changes this map
  platform::Ref<ImageChange> affectImg;                // receives every rubbed pixel
  float completion = 0;
  float completionStandard = 0.95f;
  platform::Ref<TriggerActivation> triggerActivation;
  // True: the picture starts hidden and rubbing uncovers it; false: rubbing wipes it away.
  bool Hide2Display = true;
  // The source's pixels with alpha above `zeroValue`, column by column (rebuilt by Init and
  // ChangeImage; the measurement walks the row-order copy made then).
  std::vector<Point> checkPoints;
  int checkPointsCount = 0;
  FloatChangeEvent ValueChangeEvent;  // the value of every measurement
  bool isFinish = false;
  bool AutoConnect = true;
  MyMessage finishMessage;
  int drawRange = 30;  // the disc's radius in pixels
  float lastCheckTime = 0;
  bool isImageChanged = false;
  float zeroValue = 0.05f;  // alpha at or below which a pixel is empty
  float oneValue = 1;       // not read

  platform::Vector2 PictureSize() const override {
    return {static_cast<float>(width), static_cast<float>(height)};
  }

  // Subscribes to the trigger target: `triggerActivation`, else the one on this object, else the
  // first at or under the parent. Without one the surface is only changed by calls.
  void Connect();
  void Disconnect();

  // The map rebuilt from the source (hidden at alpha zeroValue x 0.5 on a reveal surface), the
  // check points with it; shown; completion 0, not finished.
  virtual void Init();
  // Once per build: the small-success sound and `finishMessage`.
  virtual void Finish();
  // The map as a new sprite (0, 0, width, height, pivot lower-left) on `displayImg`, if any.
  virtual void Draw();
  // A rub at a world position reported by `go`; with `checkFinish`, schedules a measurement.
  // Nothing while the object is inactive.
  virtual void DisplayOriginColor(platform::Vector3 pos, platform::GameObject* go,
                                  bool checkFinish);
  // One map pixel set (inside the map, while the object is active); shown after the frame.
  virtual void DisplayColor(Point point, platform::GameObject* go, bool checkFinish,
                            platform::Color color);
  // The measurement: cancels the pending ones, reports the share, finishes at the standard.
  virtual void FinishCheck();
  // The finished picture: the source in full (wiped to alpha 0.01 on an erase surface); shown;
  // completion 1.
  virtual void DisplayOriginColor();
  // `DisplayOriginColor(pos, go, true)`: what a trigger report does.
  void DisplayOriginColor(platform::Vector3 pos, platform::GameObject* go) {
    DisplayOriginColor(pos, go, true);
  }

  // A new source picture (the texture of the image's sprite) and its check points; the map is
  // kept, so later rubbing uncovers the new picture. Completion 0, not finished.
  void ChangeImage(platform::Image* imageNew);

  // Map pixels: writes outside are ignored, reads outside are transparent black.
  void SetPixel(int x, int y, platform::Color color);
  platform::Color GetPixel(int x, int y) const;
  bool IsEmpty(int x, int y) const;
  // Every pixel (x + i, y + j), i from -blockWidth / 2 up to (not including) blockWidth / 2,
  // j likewise, is empty.
  bool IsEmpty(int x, int y, int blockWidth, int blockHeight) const;
  bool IsEmpty(int x, int y, float worldWidth, float worldHeight) const;
  int ToPixel(float length) const;
  Point WorldToMapPoint(platform::Vector3 worldPos) const;
  platform::Vector3 MapToWorldPos(Point point) const;

 protected:
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override { Disconnect(); }

  // The map pixel a world position falls on.
  Point CentrePixel(platform::Vector3 pos) const;
  // The source picture, or none with an error line naming `what`.
  const platform::Texture2D* Source(const char* what) const;
  // floor(sqrt(r² - j²)) at [j + r] for j = -r .. r, kept for the last radius asked.
  const std::vector<int>& Halves(int r);
  // A `width` x `height` map when there is none (or it has another size).
  platform::Texture2D& EnsureMap();
  void Show();

 private:
  // A row-order run of check points: map pixels [begin, end).
  struct Span {
    std::uint32_t begin, end;
  };
  void BuildCheckPoints(const platform::Texture2D& source, bool writeMap);
  int CountDone() const;
  void OnReport(platform::Vector3 pos, platform::GameObject* go) { DisplayOriginColor(pos, go); }
  // Each disc pixel handed to `affectImg` with its colour.
  void AffectOther(const platform::Texture2D& source, Point centre, platform::GameObject* go);

  std::vector<Span> spans_;
  bool emptyLogged_ = false;
  std::vector<int> halves_;  // floor(sqrt(r² - j²)) for j = -r .. r
  int halvesRadius_ = -1;

  platform::Ref<TriggerActivation> connected_;
};

// The painting surface: empty at the start, each report paints a black disc (alpha 1), the share
// counts over the whole map, and every stroke that reaches the standard finishes it again.
class ImageChange2 : public ImageChange {
  COMPONENT(ImageChange2, ImageChange)
 public:
  static constexpr float kBarTime = 0.2f, kBarHideDelay = 0.2f;

  platform::Event<> startNewEvent;  // never raised here
  platform::Event<> finishEvent;    // raised at every finish
  int rightCount = 0;               // pixels painted
  int pointCount = 0;               // width x height
  bool showProgressBar = false;
  platform::Ref<ProgressBar> progressBar;  // the shared bar at creation

  // A transparent map (alpha zeroValue on an erase surface), counts reset; shown; completion 0.
  void Init() override;
  // `DisplayOriginColor()`, then `finishEvent`.
  void Finish() override;
  // The painting stroke (`checkFinish` is not read).
  void DisplayOriginColor(platform::Vector3 pos, platform::GameObject* go,
                          bool checkFinish) override;
  // Every pixel opaque (alpha 0 on an erase surface), colours kept; shown; completion 1.
  void DisplayOriginColor() override;
  using ImageChange::DisplayOriginColor;

  // The pixel counts as painted: alpha above 0.5 (below 0.5 on an erase surface).
  bool ColorIsRight(platform::Color color) const;

 protected:
  void Awake() override;

 private:
  void DriveBar();
  std::vector<platform::Color32> paintRow_;  // a disc's widest row of paint
};

// Shows the rubbing surface on its object on the shared bar: from zero at the first value, then
// its completion over its standard, and hides the bar at the first value of 1.
class ImageChangeCompletion : public platform::Behaviour {
  COMPONENT(ImageChangeCompletion, platform::Behaviour)
 public:
  platform::Ref<ImageChange> imageChange;
  bool isShowing = false;
  bool isFinish = false;

 protected:
  void Start() override;

 private:
  void OnValue(float value);
};

}  // namespace game
