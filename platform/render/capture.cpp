#include "platform/render/capture.h"

#include <bit>
#include <cstring>
#include <set>
#include <system_error>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/image/image_codec.h"
#include "platform/image/render_texture.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"

namespace platform {

CaptureImage::CaptureImage(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                           std::uint8_t a)
    : width(w), height(h) {
  if (w <= 0 || h <= 0) {
    width = height = 0;
    return;
  }
  rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (std::size_t i = 0; i < rgba.size(); i += 4) {
    rgba[i] = r;
    rgba[i + 1] = g;
    rgba[i + 2] = b;
    rgba[i + 3] = a;
  }
}

namespace {

constexpr int kMaxSide = 16384;

// Nearest-pixel scaling of `src` into `dst` at w x h (dst is resized in place).
// At the screen's size the pixels are copied, or taken when `src` is not needed afterwards.
void ScaleInto(CaptureImage& src, bool lastUse, int w, int h, CaptureImage& dst) {
  dst.width = w;
  dst.height = h;
  if (w == src.width && h == src.height) {
    if (lastUse)
      dst.rgba.swap(src.rgba);
    else
      dst.rgba = src.rgba;
    return;
  }
  dst.rgba.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  std::vector<int> columns(static_cast<std::size_t>(w));
  for (int x = 0; x < w; ++x)
    columns[static_cast<std::size_t>(x)] =
        static_cast<int>((static_cast<std::int64_t>(x) * src.width) / w);
  std::uint8_t* out = dst.rgba.data();
  const int* column = columns.data();
  for (int y = 0; y < h; ++y) {
    const int sy = static_cast<int>((static_cast<std::int64_t>(y) * src.height) / h);
    const std::uint8_t* row = src.at(0, sy);
    // A pixel as one word: byte by byte, each store could alias the next pixel's source.
    for (int x = 0; x < w; ++x, out += 4) std::memcpy(out, row + std::size_t(column[x]) * 4, 4);
  }
}

// A file name from a resolution name: path separators, control and reserved characters become
// '_', and it never starts with a dot, so no name can leave the folder or hide.
std::string SafeFileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    const bool bad = u < 0x20 || u == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' ||
                     c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
    out.push_back(bad ? '_' : c);
  }
  if (out.empty()) out = "capture";
  if (out.front() == '.') out.front() = '_';
  return out;
}

// The screen as the renderer left it, top row first, into `out` (a picture of the same size is
// overwritten in place: no clearing, no allocation). The renderer's copier writes it straight
// from the frame; a plain screen reader's picture is flipped and made opaque here. False when
// the copier failed part way: `out` then holds no usable picture.
bool ScreenPixelsInto(CaptureImage& out) {
  const RenderTargets& targets = World::Current().Service<RenderTargets>();
  if (targets.canCopyScreen()) {
    if (!targets.CopyScreen(out.width, out.height, out.rgba)) return false;
    if (!out.valid()) out = CaptureImage(Screen::width(), Screen::height());
    return true;
  }
  PixelImage screen = ReadScreen();
  if (screen.empty()) {
    out = CaptureImage(Screen::width(), Screen::height());
    return true;
  }
  out.width = screen.width;
  out.height = screen.height;
  const std::size_t rowBytes = std::size_t(out.width) * 4;
  out.rgba.resize(rowBytes * std::size_t(out.height));
  // Locals: the bytes written could otherwise alias the sizes, which would be read again for
  // every pixel.
  const int width = out.width, height = out.height;
  for (int y = 0; y < height; ++y) {
    std::uint8_t* row = out.rgba.data() + std::size_t(y) * rowBytes;
    const Color32* from = screen.pixels.data() + std::size_t(height - 1 - y) * width;
    // A screen has no transparency: what shows through a cleared pixel is black. Copied and made
    // opaque in one pass, a pixel as one word (alpha is its top byte in memory order r, g, b, a
    // on a little-endian machine).
    if constexpr (std::endian::native == std::endian::little) {
      for (int x = 0; x < width; ++x) {
        std::uint32_t word;
        std::memcpy(&word, from + x, 4);
        word |= 0xFF000000u;
        std::memcpy(row + std::size_t(x) * 4, &word, 4);
      }
    } else {
      std::memcpy(row, from, rowBytes);
      for (std::size_t i = 3; i < rowBytes; i += 4) row[i] = 255;
    }
  }
  return true;
}

bool EncodeWithCodec(const CaptureImage& image, std::vector<std::uint8_t>& png) {
  const std::shared_ptr<Texture2D> texture = ToTexture(image);
  return texture && static_cast<bool>(ImageCodec::EncodePng(*texture, png));
}

// The capture state of one world.
class CaptureSystem {
 public:
  CaptureSystem() {
    World& w = World::Current();
    w.AddFrameHook(FrameStep::Input, [this] { Begin(); });
    w.AddFrameHook(FrameStep::Capture, [this] { Finish(); });
  }

  ScreenCapture::Resolutions resolutions;
  ScreenCapture::ReadBack readBack;
  ScreenCapture::ReadBackInto readBackInto;
  CaptureImage screen;  // the last read-back's buffer, refilled by the next one
  ScreenCapture::PngEncoder encoder;
  ListenerList<> ended{"capture ended"};
  ListenerList<const CaptureResolution&> started{"capture start"}, resolutionEnded{"capture end"};
  std::shared_ptr<CaptureImage> latest;

  enum class Phase { Idle, Requested, Running } phase = Phase::Idle;
  bool all = false;
  std::int64_t requestFrame = 0;
  ScreenCapture::Resolutions chosen;

  bool Request(bool everything) {
    if (phase != Phase::Idle) {
      Log::Info("ScreenCapture: a capture is under way; this request is ignored");
      return false;
    }
    phase = Phase::Requested;
    all = everything;
    requestFrame = World::Current().clock().frameCount();
    return true;
  }

  void Begin() {
    if (phase != Phase::Requested || World::Current().clock().frameCount() <= requestFrame) return;
    phase = Phase::Running;
    chosen.clear();
    for (const auto& r : resolutions)
      if (r && (all || r->active)) chosen.push_back(r);
    if (chosen.empty()) Log::Info("ScreenCapture: no resolution to capture");
    for (const auto& r : chosen) started.Raise(*r);
  }

  // The default read-back gives a picture of the screen, so where it cannot fail once it has
  // begun writing (a headless frame: everything that could fail is checked before) it writes
  // straight into the first chosen picture at the screen's size: the same buffer every capture,
  // nothing to copy, and a capture touches the memory of one picture instead of two. Where it
  // can (a window's pixels read through SDL) it reads into the kept buffer, which then trades
  // places with the picture, so a failed read leaves the last pictures whole. None when no
  // picture fits (or it is shared with another chosen resolution, which is scaled from it).
  CaptureResolution* DirectTarget() const {
    if (readBack || readBackInto || Screen::width() > kMaxSide || Screen::height() > kMaxSide ||
        World::Current().Service<RenderTargets>().screenCopyMayFail())
      return nullptr;
    for (const auto& r : chosen) {
      if (r->width != 0 || r->height != 0) continue;
      for (const auto& other : chosen)
        if (other != r && r->image && other->image == r->image) return nullptr;
      return r.get();
    }
    return nullptr;
  }

  void Finish() {
    if (phase != Phase::Running) return;
    CaptureResolution* direct = DirectTarget();
    if (direct && !direct->image) direct->image = std::make_shared<CaptureImage>();
    CaptureImage& source = direct ? *direct->image : screen;
    bool read = true;
    if (readBackInto)
      readBackInto(screen);
    else if (readBack)
      screen = readBack();
    else
      read = ScreenPixelsInto(source);
    const bool ok = read && source.valid();
    if (!read && !chosen.empty())
      Log::Error(
          "ScreenCapture: the screen read-back failed; nothing captured, the last "
          "pictures are kept");
    else if (!ok && !chosen.empty())
      Log::Error("ScreenCapture: the screen read-back gave no usable picture (" +
                 std::to_string(source.width) + " x " + std::to_string(source.height) +
                 "); nothing captured");
    std::shared_ptr<CaptureImage> first;
    for (std::size_t i = 0; i < chosen.size(); ++i) {
      const std::shared_ptr<CaptureResolution> r = chosen[i];
      if (ok) {
        const bool lastUse = !direct && i + 1 == chosen.size();
        auto image = r.get() == direct ? r->image : Take(*r, source, lastUse);
        if (image && !first) first = image;
      }
      resolutionEnded.Raise(*r);
    }
    if (first) latest = first;
    // A read-back that makes its own picture gains nothing from a kept buffer.
    if (readBack) screen = CaptureImage();
    chosen.clear();
    phase = Phase::Idle;
    ended.Raise();
  }

  std::shared_ptr<CaptureImage> Take(CaptureResolution& r, CaptureImage& screen, bool lastUse) {
    const int w = r.width == 0 ? screen.width : r.width;
    const int h = r.height == 0 ? screen.height : r.height;
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
      Log::Warning("ScreenCapture: resolution '" + r.name + "' has an unusable size " +
                   std::to_string(w) + " x " + std::to_string(h) + "; skipped");
      return nullptr;
    }
    if (!r.image) r.image = std::make_shared<CaptureImage>();
    ScaleInto(screen, lastUse, w, h, *r.image);
    return r.image;
  }
};

CaptureSystem& System() { return World::Current().Service<CaptureSystem>(); }

}  // namespace

std::shared_ptr<Texture2D> ToTexture(const CaptureImage& image) {
  if (!image.valid()) return nullptr;
  std::vector<Color32> pixels(std::size_t(image.width) * std::size_t(image.height));
  for (int y = 0; y < image.height; ++y)
    std::memcpy(pixels.data() + std::size_t(image.height - 1 - y) * image.width,
                image.rgba.data() + std::size_t(y) * image.width * 4, std::size_t(image.width) * 4);
  auto texture = Texture2D::Create();
  if (!texture->Assign(image.width, image.height, std::move(pixels))) return nullptr;
  return texture;
}

namespace ScreenCapture {

Resolutions& resolutions() { return System().resolutions; }

std::shared_ptr<CaptureResolution> AddResolution(std::string name, int width, int height,
                                                 bool active) {
  auto r = std::make_shared<CaptureResolution>();
  r->name = std::move(name);
  r->width = width;
  r->height = height;
  r->active = active;
  System().resolutions.push_back(r);
  return r;
}

bool Capture() { return System().Request(false); }
bool CaptureAll() { return System().Request(true); }
bool isCapturing() { return System().phase != CaptureSystem::Phase::Idle; }
std::shared_ptr<CaptureImage> latest() { return System().latest; }

std::vector<std::filesystem::path> ExportAllToFiles(const std::filesystem::path& folder) {
  auto& sys = System();
  std::vector<std::filesystem::path> written;
  const PngEncoder& encoder = sys.encoder ? sys.encoder : PngEncoder(EncodeWithCodec);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    Log::Warning("ScreenCapture: cannot make the folder '" + folder.string() + "' (" +
                 ec.message() + ")");
    return written;
  }
  std::set<std::string> used;
  for (const auto& r : sys.resolutions) {
    if (!r || !r->image || !r->image->valid()) continue;
    std::string base = SafeFileName(r->name) + "_" + std::to_string(r->image->width) + "x" +
                       std::to_string(r->image->height);
    std::string name = base;
    for (int n = 2; used.count(name); ++n) name = base + "_" + std::to_string(n);
    used.insert(name);
    const std::filesystem::path path = folder / (name + ".png");
    std::vector<std::uint8_t> png;
    bool encoded = false;
    Guarded("PNG encoder", nullptr, [&] { encoded = encoder(*r->image, png); });
    if (!encoded || png.empty()) {
      Log::Warning("ScreenCapture: could not encode '" + r->name + "'");
      continue;
    }
    if (!Files::WriteBytes(path, png)) {
      Log::Warning("ScreenCapture: could not write '" + path.string() + "'");
      continue;
    }
    written.push_back(path);
  }
  return written;
}

void SetScreenReadBack(ReadBack readBack) {
  System().readBackInto = nullptr;
  System().readBack = std::move(readBack);
}
void SetScreenReadBackInto(ReadBackInto readBack) {
  System().readBack = nullptr;
  System().readBackInto = std::move(readBack);
}
void SetPngEncoder(PngEncoder encoder) { System().encoder = std::move(encoder); }

ListenerList<>& onCaptureEnded() { return System().ended; }
ListenerList<const CaptureResolution&>& onResolutionStarted() { return System().started; }
ListenerList<const CaptureResolution&>& onResolutionEnded() { return System().resolutionEnded; }

}  // namespace ScreenCapture

// ------------------------------------------------------------------------------ taker

bool ScreenshotTaker::Take() {
  const bool asked = ScreenCapture::Capture();
  if (!ScreenCapture::isCapturing() || waiting_) return asked;
  waiting_ = true;
  listener_ = ScreenCapture::onCaptureEnded().Add(
      [this] {
        latest_ = ScreenCapture::latest();
        waiting_ = false;
        ScreenCapture::onCaptureEnded().Remove(listener_);
        listener_ = {};
      },
      this);
  return asked;
}

void ScreenshotTaker::OnDestroy() {
  if (listener_) ScreenCapture::onCaptureEnded().Remove(listener_);
}

REGISTER_PLATFORM_COMPONENT(ScreenshotTaker, METHOD(Take))

}  // namespace platform
