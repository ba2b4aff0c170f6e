// Screenshot capture: pictures of the finished frame at configured resolutions.
//
//   auto phone = ScreenCapture::AddResolution("phone", 1280, 720);
//   ScreenCapture::onCaptureEnded().Add([] { ShowPreview(ScreenCapture::latest()); }, owner);
//   ScreenCapture::Capture();                  // active resolutions
//   ...
//   ScreenCapture::ExportAllToFiles(folder);   // one PNG per captured resolution
//
// Timing: a capture asked for in frame N runs in frame N+1: each chosen resolution's start
// event at that frame's input step (so listeners can hide or show things before it renders),
// then, at its capture step (after rendering, the very end of the frame), the screen is read
// back once, scaled into every chosen resolution's picture (nearest pixel), each resolution's end
// event is raised in list order, and finally the capture-ended actions. While a capture is under
// way a new request is ignored with a log line. A capture with no resolution to take still ends
// (with a log line), so code waiting for the end goes on.
//
// Resolutions: a name, a size (0 means the screen's size on that axis), an active flag and the
// picture; content may put its own picture object in, which the capture then overwrites (so
// whoever holds it sees the new pixels). Pictures are RGBA8, top row first.
//
// The pixels come from a screen read-back hook and files are encoded by a PNG encoder hook, both
// settable; by default the screen reads back as the renderer's finished frame (an opaque black
// picture of the screen's size when nothing was drawn) and files are encoded by the image codec.
// All notifications run on the main thread, inside the guard, over snapshots: a callback may
// remove itself or others.
// State lives in the current world.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/event/listener_list.h"

namespace platform {

class Texture2D;

struct CaptureImage {
  int width = 0, height = 0;
  std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first

  CaptureImage() = default;
  // A picture of one colour.
  CaptureImage(int w, int h, std::uint8_t r = 0, std::uint8_t g = 0, std::uint8_t b = 0,
               std::uint8_t a = 255);
  bool valid() const {
    return width > 0 && height > 0 &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }
  // The pixel's bytes (r, g, b, a); no range check.
  const std::uint8_t* at(int x, int y) const {
    return rgba.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                          static_cast<std::size_t>(x)) *
                             4;
  }
};

// A new texture with the picture's pixels (texture rows run bottom first, so the rows are
// flipped); none for a picture that is not valid.
std::shared_ptr<Texture2D> ToTexture(const CaptureImage& image);

struct CaptureResolution {
  std::string name;
  int width = 0, height = 0;  // 0: the screen's size
  bool active = true;
  std::shared_ptr<CaptureImage> image;  // the latest picture; none before the first capture
};

namespace ScreenCapture {
using Resolutions = std::vector<std::shared_ptr<CaptureResolution>>;
// The configuration; edit freely between captures.
Resolutions& resolutions();
std::shared_ptr<CaptureResolution> AddResolution(std::string name, int width, int height,
                                                 bool active = true);

// False (with a log line) when a capture is already under way.
bool Capture();
bool CaptureAll();
bool isCapturing();

// The first picture of the last finished capture; none before the first one.
std::shared_ptr<CaptureImage> latest();

// Writes every resolution's picture taken so far to `folder` (made if missing) as
// "<name>_<width>x<height>.png", each through a temporary file renamed into place. Names are
// made safe for files. Returns the files written; failures are logged and skipped.
std::vector<std::filesystem::path> ExportAllToFiles(const std::filesystem::path& folder);

using ReadBack = std::function<CaptureImage()>;
// A read-back that fills the picture it is given: the capture keeps the screen's buffer from one
// capture to the next (one screen's worth of memory), so a screen of the same size is read with
// no allocation. The default read-back works this way.
using ReadBackInto = std::function<void(CaptureImage& screen)>;
using PngEncoder = std::function<bool(const CaptureImage&, std::vector<std::uint8_t>& png)>;
// Each replaces the other; none restores the default.
void SetScreenReadBack(ReadBack readBack);
void SetScreenReadBackInto(ReadBackInto readBack);
void SetPngEncoder(PngEncoder encoder);

ListenerList<>& onCaptureEnded();
ListenerList<const CaptureResolution&>& onResolutionStarted();
ListenerList<const CaptureResolution&>& onResolutionEnded();
}  // namespace ScreenCapture

// A scene's screenshot button: takes a capture and keeps the picture it gave.
class ScreenshotTaker : public Behaviour {
  COMPONENT(ScreenshotTaker, Behaviour)
 public:
  ScreenshotTaker() = default;
  ScreenshotTaker(const ScreenshotTaker& other) : Behaviour(other) {}

  // Asks for a capture of the active resolutions; false if one is under way already (this
  // taker then keeps the picture that one gives).
  bool Take();
  // The picture of the last capture this taker asked for; none before it ends.
  std::shared_ptr<CaptureImage> latest() const { return latest_; }
  bool waiting() const { return waiting_; }

 protected:
  void OnDestroy() override;

 private:
  std::shared_ptr<CaptureImage> latest_;
  bool waiting_ = false;
  ListenerToken listener_;
};

}  // namespace platform
