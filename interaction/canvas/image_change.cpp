/*
 * Lets a rub reveal or erase a picture by changing pixels in a map texture, and measures how much
 * is done. In ImageChange a rub copies a disc of the source picture into the map and marks it
 * changed; LateUpdate uploads and redraws, and a delayed FinishCheck counts the finished pixels
 * among the check points gathered from the source. Hide2Display picks the direction: alpha rises
 * on a reveal surface and falls on an erase surface. ImageChange2 needs no source: it paints plain
 * pixels, counts them as it goes and drives the progress bar itself. ImageChangeCompletion passes
 * the measured share of an ImageChange to the bar.
 */
#include "interaction/canvas/image_change.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/progress_bars.h"

namespace game {

using platform::Color;
using platform::Color32;
using platform::GameObject;
using platform::Texture2D;
using platform::Vector3;

REGISTER_COMPONENT(ImageChange, METHOD(Connect), METHOD(Disconnect), METHOD(Init), METHOD(Finish),
                   METHOD(Draw), METHOD(FinishCheck), METHOD_NOARG(DisplayOriginColor))
REGISTER_COMPONENT(ImageChange2)
REGISTER_COMPONENT(ImageChangeCompletion)

Point CanvasPixelOf(const platform::Transform& surface, Vector3 world, int width, int height) {
  // The point slides along the world z axis until it lies on the surface's plane. For an untilted
  // surface at z 5, a point at z 0 gets 5 / 1 added and lands on z 5. When the plane runs along z
  // there is no such crossing, and the division is skipped.
  const Vector3 normal = surface.forward();
  if (std::abs(normal.z) > 1e-6f)
    world.z += Vector3::Dot(surface.position() - world, normal) / normal.z;
  const Vector3 local = surface.InverseTransformPoint(world);
  // The surface's origin is the middle of the map: with width 200, local x -100 is column 0.
  return Point(static_cast<double>(local.x) + width / 2, static_cast<double>(local.y) + height / 2);
}

// For a threshold of zero or more, gives the smallest alpha byte whose value over 255 exceeds it,
// or 256 when no byte does. For 0.5 the start is floor(127.5) = 127; 127 / 255 is not above 0.5,
// so the second loop steps to 128. The loops test the same float quotient a pixel comparison would
// use, so rounding in the product cannot shift the limit.
int AlphaByteAbove(float threshold) {
  if (std::isnan(threshold)) return 256;
  int b = static_cast<int>(std::clamp(std::floor(threshold * 255.0f), -1.0f, 255.0f));
  while (b >= 0 && b / 255.0f > threshold) --b;
  while (b < 256 && !(b / 255.0f > threshold)) ++b;
  return b;
}

namespace {

// The largest h with h * h <= n (n >= 0).
int FloorSqrt(int n) {
  // The loops correct a rounded root, so the disc rows from Halves agree exactly with the integer
  // test in AffectOther. 24 gives 4, 25 gives 5.
  int h = static_cast<int>(std::sqrt(static_cast<double>(n)));
  while (h * h > n) --h;
  while ((h + 1) * (h + 1) <= n) ++h;
  return h;
}

// Pixels as 32-bit words (alpha in the top byte), so row passes compile to vector code.
std::uint32_t Word(Color32 c) { return std::bit_cast<std::uint32_t>(c); }
Color32 Pixel(std::uint32_t w) { return std::bit_cast<Color32>(w); }
// Relies on a little-endian machine and on alpha being a pixel's fourth byte.
std::uint32_t AlphaOf(std::uint32_t w) { return w >> 24; }

// `f(words, n)` over `pixels` in chunks copied through a small word buffer (written back when
// `write`): the compiler vectorises plain word loops, not loops over byte structs.
constexpr int kChunk = 256;
template <bool write, class P, class F>
void ForWords(P* pixels, std::size_t count, F f) {
  std::uint32_t words[kChunk];
  for (std::size_t at = 0; at < count; at += kChunk) {
    // 600 pixels pass as chunks of 256, 256 and 88.
    const std::size_t n = std::min<std::size_t>(kChunk, count - at);
    std::memcpy(words, pixels + at, n * sizeof(std::uint32_t));
    f(words, n);
    // Decided at compile time, so that read-only callers can pass const pixels.
    if constexpr (write)
      std::memcpy(static_cast<void*>(pixels + at), words, n * sizeof(std::uint32_t));
  }
}

// Row y of `source` read at x = 0 .. width - 1 with the texture's edge clamping: the texture's own
// row when it has that width and row, else copied into `buffer`.
const Color32* SourceRow(const Texture2D& source, int y, int width, std::vector<Color32>& buffer) {
  // The result points into the texture or into `buffer`, so it holds only until the next call with
  // the same buffer.
  if (source.width() == width && y >= 0 && y < source.height())
    return source.pixels().data() + static_cast<std::size_t>(y) * width;
  buffer.resize(width);
  for (int x = 0; x < width; ++x) buffer[x] = source.GetPixel32(x, y);
  return buffer.data();
}

bool Inside(const Texture2D& map, int x, int y) {
  return x >= 0 && y >= 0 && x < map.width() && y < map.height();
}

}  // namespace

// ---------------------------------------------------------------------------- ImageChange

void ImageChange::Start() {
  if (AutoConnect) Connect();
  if (!displayImg) displayImg = GetComponent<platform::Image>();
  Init();
}

// However many rubs arrive in a frame, the upload and the new sprite are made once.
void ImageChange::LateUpdate() {
  if (!isImageChanged) return;
  if (map) map->Apply();
  Draw();
  isImageChanged = false;
}

void ImageChange::Connect() {
  if (!triggerActivation) triggerActivation = GetComponent<TriggerActivation>();
  if (!triggerActivation) {
    if (const platform::Transform* parent = transform()->parent())
      triggerActivation = parent->gameObject()->GetComponentInChildren<TriggerActivation>();
  }
  // Calling Connect again with the same trigger adds no second listener; a different trigger first
  // releases the old one.
  if (!triggerActivation || connected_ == triggerActivation) return;
  Disconnect();
  triggerActivation->OnTrigger.AddListener(this, &ImageChange::OnReport);
  connected_ = triggerActivation;
}

// Works on connected_, the trigger actually listened to, because triggerActivation may have been
// set to another one since.
void ImageChange::Disconnect() {
  if (TriggerActivation* target = connected_.get())
    target->OnTrigger.RemoveListener(this, &ImageChange::OnReport);
  connected_ = nullptr;
}

const Texture2D* ImageChange::Source(const char* what) const {
  if (originTexture) return originTexture.get();
  platform::Log::Error("ImageChange." + std::string(what) + " on '" + gameObject()->name() +
                       "': no originTexture");
  return nullptr;
}

// A change of width or height makes a new map, and what was rubbed into the old one is lost.
Texture2D& ImageChange::EnsureMap() {
  if (!map || map->width() != width || map->height() != height)
    map = Texture2D::Create(std::max(width, 0), std::max(height, 0));
  return *map;
}

// Draws at once instead of waiting for LateUpdate. The map must exist, so callers run EnsureMap
// first.
void ImageChange::Show() {
  map->Apply();
  Draw();
}

void ImageChange::Init() {
  checkPoints.clear();
  spans_.clear();
  emptyLogged_ = false;
  if (const Texture2D* source = Source("Init")) {
    EnsureMap();
    BuildCheckPoints(*source, true);
    Show();
  }
  checkPointsCount = static_cast<int>(checkPoints.size());
  completion = 0;
  isFinish = false;
}

// One row-order pass over the source writes the map and finds the runs of check points; a
// second pass over those runs lays the points out column by column (a counting sort by x).
void ImageChange::BuildCheckPoints(const Texture2D& source, bool writeMap) {
  const int above = AlphaByteAbove(zeroValue);
  // Half the threshold keeps a hidden pixel faintly there but clearly not done: with zeroValue 0.5
  // it gets about a quarter of full alpha, while done starts at byte 128.
  const std::uint8_t hidden = Color32::ToByte(zeroValue * 0.5f);
  const int w = std::max(width, 0);
  std::vector<int> column(w + 1, 0);
  std::vector<Color32> buffer;
  spans_.clear();
  // With writeMap the map must already be width by height, as the loop writes every pixel of that
  // area by index.
  Color32* out = writeMap ? map->pixels().data() : nullptr;
  for (int y = 0; y < height; ++y) {
    const Color32* row = SourceRow(source, y, w, buffer);
    const std::uint32_t base = static_cast<std::uint32_t>(y) * w;
    for (int x = 0; x < w; ++x) {
      Color32 p = row[x];
      if (p.a >= above) {
        ++column[x + 1];
        // Runs are kept as row-order indices and may cross a row end: at width 4, indices 3 and 4
        // join into one run, which covers (3, 0) and (0, 1).
        const std::uint32_t at = base + x;
        if (!spans_.empty() && spans_.back().end == at)
          ++spans_.back().end;
        else
          spans_.push_back({at, at + 1});
        if (Hide2Display) p.a = hidden;
      }
      if (out) out[base + x] = p;
    }
  }
  // Counts were stored one slot to the right, so the running sum leaves in column[x] the first
  // index of column x. Counts 2, 0, 3 become 0, 2, 2, 5, the last being the total.
  for (int x = 0; x < w; ++x) column[x + 1] += column[x];
  checkPoints.resize(column[w]);
  // The runs come in row order, so the points within a column end up with rising y.
  for (const Span& s : spans_)
    for (std::uint32_t at = s.begin; at < s.end; ++at) {
      const int x = static_cast<int>(at % w), y = static_cast<int>(at / w);
      checkPoints[column[x]++] = Point(x, y);
    }
}

// Changes the picture that rubs copy from and are measured against, but leaves the map and the
// display as they are. No image or no sprite leaves no source and no check points.
void ImageChange::ChangeImage(platform::Image* imageNew) {
  const platform::Sprite* sprite = imageNew ? imageNew->sprite().get() : nullptr;
  originTexture = sprite ? sprite->sharedTexture() : nullptr;
  completion = 0;
  isFinish = false;
  checkPoints.clear();
  spans_.clear();
  emptyLogged_ = false;
  if (const Texture2D* source = Source("ChangeImage")) BuildCheckPoints(*source, false);
  checkPointsCount = static_cast<int>(checkPoints.size());
}

void ImageChange::Draw() {
  platform::Image* image = displayImg.get();
  // A map smaller than the sprite's rectangle is not drawn, since the rectangle would reach past
  // its pixels.
  if (!image || !map || map->width() < width || map->height() < height) return;
  image->SetSprite(platform::Sprite::Create(map, platform::Rect(0, 0, width, height), {0, 0}));
}

Point ImageChange::CentrePixel(Vector3 pos) const {
  return CanvasPixelOf(*transform(), pos, width, height);
}

void ImageChange::DisplayOriginColor(Vector3 pos, GameObject* go, bool checkFinish) {
  if (!gameObject()->activeInHierarchy()) return;
  const Texture2D* source = Source("DisplayOriginColor");
  if (!source) return;
  const Point c = CentrePixel(pos);
  const int r = drawRange;
  int counted = 0;
  if (isAffectSelf) {
    Texture2D& m = EnsureMap();
    // Shifted into the alpha byte, so it can be or-ed onto a colour whose alpha was masked out.
    const std::uint32_t wiped = std::uint32_t{Color32::ToByte(kWipedAlpha)} << 24;
    const bool sameSize = source->width() == width && source->height() == height;
    const std::vector<int>& halves = Halves(r);
    // With r = 5 the row j = 0 has half-width 5, cut to 4, so 9 pixels; the row j = 4 has
    // floor(sqrt(9)) = 3, so 7.
    for (int j = 1 - r; j < r; ++j) {
      // |i| < r and i^2 + j^2 <= r^2; pixels off the map count all the same.
      const int half = std::min(r - 1, halves[j + r]);
      counted += 2 * half + 1;
      const int y = c.y + j;
      const int x0 = std::max(c.x - half, 0), x1 = std::min(c.x + half, width - 1);
      if (y < 0 || y >= height || x0 > x1) continue;
      Color32* dst = m.pixels().data() + static_cast<std::size_t>(y) * width;
      // When the sizes differ, pixels are read one by one through GetPixel32, since rows of the
      // two textures do not line up in memory.
      if (!sameSize) {
        for (int x = x0; x <= x1; ++x) {
          Color32 p = source->GetPixel32(x, y);
          if (!Hide2Display) p = Pixel((Word(p) & 0xFFFFFFu) | wiped);
          dst[x] = p;
        }
        continue;
      }
      const Color32* src = source->pixels().data() + static_cast<std::size_t>(y) * width;
      if (Hide2Display) {
        std::memcpy(static_cast<void*>(dst + x0), src + x0, (x1 - x0 + 1) * sizeof(Color32));
      } else {
        for (int x = x0; x <= x1; ++x) dst[x] = Pixel((Word(src[x]) & 0xFFFFFFu) | wiped);
      }
    }
  }
  if (affectImg) AffectOther(*source, c, go);
  if (checkFinish) {
    // Only the surface's own disc counts here; with isAffectSelf off, counted stays 0 and no check
    // is scheduled.
    if (counted > kQuickPixels)
      Invoke(kFinishCheck, kQuickCheck);
    else if (counted > 0)
      Invoke(kFinishCheck, kSlowCheck);
  }
  isImageChanged = true;
}

// The same pixel coordinates are used on both surfaces, so their maps have to share a layout.
// Pixels outside the other map are dropped in DisplayColor.
void ImageChange::AffectOther(const Texture2D& source, Point c, GameObject* go) {
  ImageChange& other = *affectImg;
  const int r = drawRange;
  const std::uint8_t wiped = Color32::ToByte(kWipedAlpha);
  for (int i = 1 - r; i < r; ++i)
    for (int j = 1 - r; j < r; ++j) {
      if (i * i + j * j > r * r) continue;
      Color32 p = source.GetPixel32(c.x + i, c.y + j);
      if (isAffectSelf && !Hide2Display) p.a = wiped;
      other.DisplayColor(Point(c.x + i, c.y + j), go, false, p.ToColor());
    }
}

// Marks the map for redrawing but schedules no FinishCheck.
void ImageChange::DisplayColor(Point point, GameObject*, bool, Color color) {
  if (!gameObject()->activeInHierarchy()) return;
  Texture2D& m = EnsureMap();
  if (!Inside(m, point.x, point.y)) return;
  m.SetPixel32(point.x, point.y, Color32::From(color));
  isImageChanged = true;
}

int ImageChange::CountDone() const {
  if (!map) return 0;
  // Done: alpha above zeroValue on a reveal surface, below it on an erase surface.
  const std::uint32_t above = AlphaByteAbove(zeroValue);
  // A threshold one float step lower turns "above" into "at or above", giving the first byte that
  // is not below zeroValue. For 0.2, which is byte 51, `above` is 52 and `below` is 51, so a pixel
  // of exactly 51 is done on neither kind of surface.
  const std::uint32_t below =
      static_cast<std::uint32_t>(AlphaByteAbove(std::nextafter(zeroValue, -1.0f)));
  const Color32* px = map->pixels().data();
  const auto size = static_cast<std::uint32_t>(map->pixels().size());
  int count = 0;
  for (const Span& s : spans_) {
    // The runs were built for the size at that time, and the map may have become smaller since.
    // They are in rising order, so the first one past the end stops the loop.
    if (s.begin >= size) break;
    const std::uint32_t end = std::min(s.end, size);
    ForWords<false>(px + s.begin, end - s.begin, [&](const std::uint32_t* w, std::size_t n) {
      int done = 0;
      if (Hide2Display)
        for (std::size_t k = 0; k < n; ++k) done += AlphaOf(w[k]) >= above;
      else
        for (std::size_t k = 0; k < n; ++k) done += AlphaOf(w[k]) < below;
      count += done;
    });
  }
  return count;
}

// Entry j + r holds the half-width of disc row j. The table is kept until another radius is asked
// for, which also overwrites what an earlier reference shows.
const std::vector<int>& ImageChange::Halves(int r) {
  if (halvesRadius_ != r) {
    halves_.assign(2 * std::max(r, 0) + 1, 0);
    for (int j = -r; j <= r; ++j) halves_[j + r] = FloorSqrt(r * r - j * j);
    halvesRadius_ = r;
  }
  return halves_;
}

void ImageChange::FinishCheck() {
  // Drops other checks still waiting, so one measurement serves all the rubs before it.
  CancelInvoke(kFinishCheck);
  // Without check points the share cannot be computed and the surface does not finish from here.
  // The warning comes once, until Init or ChangeImage resets it.
  if (checkPoints.empty()) {
    if (!emptyLogged_)
      platform::Log::Warning("ImageChange on '" + gameObject()->name() +
                             "': the picture has no opaque pixel, nothing to measure");
    emptyLogged_ = true;
    completion = 0;
    return;
  }
  const float now = platform::Time::time();
  if (!(now > lastCheckTime + kCheckGate)) {
    // Measured when the gate opens, so the last rub before a pause still counts.
    Invoke(kFinishCheck, lastCheckTime + kCheckGate - now);
    return;
  }
  lastCheckTime = now;
  float value = static_cast<float>(CountDone()) / static_cast<float>(checkPoints.size());
  completion = value;
  // Passing the standard counts as complete: with a standard of 0.9, a share of 0.95 is reported
  // to listeners as 1.
  if (value > completionStandard) completion = value = 1;
  ValueChangeEvent.Invoke(value);
  if (completion >= completionStandard) {
    DisplayOriginColor();
    Finish();
  }
}

void ImageChange::DisplayOriginColor() {
  // Writes the whole picture, not a disc, and shows it at once. Without a source the map stays as
  // it is, yet completion is still set to 1.
  if (const Texture2D* source = Source("DisplayOriginColor")) {
    Texture2D& m = EnsureMap();
    const std::uint8_t wiped = Color32::ToByte(kWipedAlpha);
    std::vector<Color32> buffer;
    for (int y = 0; y < height; ++y) {
      const Color32* row = SourceRow(*source, y, width, buffer);
      Color32* dst = m.pixels().data() + static_cast<std::size_t>(y) * width;
      std::copy(row, row + width, dst);
      if (!Hide2Display)
        for (int x = 0; x < width; ++x) dst[x].a = wiped;
    }
    Show();
  }
  completion = 1;
}

void ImageChange::Finish() {
  // Later rubs can pass the standard again, so the sound and the message are held to one round,
  // until Init or ChangeImage clears isFinish.
  if (isFinish) return;
  isFinish = true;
  MyPlaySound::SmallSuccess();
  finishMessage.SendMessage();
}

// Neither uploads nor marks the map changed; the pixel shows after the next Apply.
void ImageChange::SetPixel(int x, int y, Color color) {
  if (map && Inside(*map, x, y)) map->SetPixel(x, y, color);
}

// Off the map the result is fully transparent, so IsEmpty is true there for a zeroValue of 0 or
// more.
Color ImageChange::GetPixel(int x, int y) const {
  return map && Inside(*map, x, y) ? map->GetPixel(x, y) : Color(0, 0, 0, 0);
}

bool ImageChange::IsEmpty(int x, int y) const { return GetPixel(x, y).a <= zeroValue; }

bool ImageChange::IsEmpty(int x, int y, int blockWidth, int blockHeight) const {
  // The block runs from minus half up to, but not including, plus half, in integer division: sizes
  // 4 and 5 both test offsets -2 to 1, and a size of 0 or 1 tests nothing and returns true.
  for (int i = -blockWidth / 2; i < blockWidth / 2; ++i)
    for (int j = -blockHeight / 2; j < blockHeight / 2; ++j)
      if (!IsEmpty(x + i, y + j)) return false;
  return true;
}

bool ImageChange::IsEmpty(int x, int y, float worldWidth, float worldHeight) const {
  return IsEmpty(x, y, ToPixel(worldWidth), ToPixel(worldHeight));
}

// Goes through Point so that lengths are turned into whole pixels by the same conversion as
// positions.
int ImageChange::ToPixel(float length) const {
  return Point(static_cast<double>(pixelScale) * length, 0.0).x;
}

Point ImageChange::WorldToMapPoint(Vector3 worldPos) const {
  // Measures from the transform's position, without its rotation or scale and without the
  // half-size offset of CanvasPixelOf, so (0, 0) is the position itself.
  const Vector3 d = (worldPos - transform()->position()) * pixelScale;
  return Point(static_cast<double>(d.x), static_cast<double>(d.y));
}

Vector3 ImageChange::MapToWorldPos(Point point) const {
  return Vector3(point.x / pixelScale, point.y / pixelScale, 0) + transform()->position();
}

// ---------------------------------------------------------------------------- ImageChange2

void ImageChange2::Awake() { progressBar = ProgressBar::Instance(); }

void ImageChange2::Init() {
  Texture2D& m = EnsureMap();
  // A rub counts only pixels still on the unpainted side of byte 128, so on an erase surface
  // zeroValue must give at least 128 for painting to register.
  m.Fill(Color32{0, 0, 0, Hide2Display ? std::uint8_t{0} : Color32::ToByte(zeroValue)});
  rightCount = 0;
  pointCount = width * height;
  Show();
  completion = 0;
}

bool ImageChange2::ColorIsRight(Color color) const {
  return Hide2Display ? color.a > 0.5f : color.a < 0.5f;
}

void ImageChange2::DisplayOriginColor(Vector3 pos, GameObject*, bool) {
  if (!gameObject()->activeInHierarchy()) return;
  Texture2D& m = EnsureMap();
  const Point c = CentrePixel(pos);
  const int r = drawRange;
  // Painted already: alpha above 0.5 (bytes 128 and up), below it on an erase surface.
  const std::uint32_t flip = Hide2Display ? 0 : 1;
  const std::uint32_t paint =
      Word(Color32{0, 0, 0, Hide2Display ? std::uint8_t{255} : Color32::ToByte(kWipedAlpha)});
  const std::vector<int>& halves = Halves(r);
  // A fresh run is copied from a row of paint: memcpy, where a fill of byte structs would go
  // pixel by pixel.
  if (paintRow_.size() < static_cast<std::size_t>(2 * r + 1) || Word(paintRow_[0]) != paint)
    paintRow_.assign(2 * std::max(r, 0) + 1, Pixel(paint));
  int painted = 0;
  for (int j = -r; j < r; ++j) {
    // -r <= i < r and i^2 + j^2 <= r^2; pixels off the map are skipped.
    const int y = c.y + j;
    if (y < 0 || y >= height) continue;
    const int half = halves[j + r];
    const int x0 = std::max({c.x - half, c.x - r, 0});
    // The right side stops at r - 1, so with r = 5 the middle row covers offsets -5 to 4, 10
    // pixels, which always fits in paintRow_.
    const int x1 = std::min({c.x + half, c.x + r - 1, width - 1});
    if (x0 > x1) continue;
    Color32* row = m.pixels().data() + static_cast<std::size_t>(y) * width;
    // Counted on the alpha bytes first: a run of fresh pixels (the common case) is one fill.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(row);
    const int n = x1 - x0 + 1;
    int fresh = 0;
    for (int x = x0; x <= x1; ++x) fresh += static_cast<int>(((bytes[4 * x + 3] >> 7) ^ flip) ^ 1);
    if (fresh == n) {
      std::memcpy(static_cast<void*>(row + x0), paintRow_.data(), n * sizeof(Color32));
    } else if (fresh > 0) {
      for (int x = x0; x <= x1; ++x)
        if ((((bytes[4 * x + 3] >> 7) ^ flip) ^ 1) != 0) row[x] = Pixel(paint);
    }
    painted += fresh;
  }
  // A pixel is added only when it turns from fresh to painted, so rubbing the same place twice
  // adds nothing and the map needs no full recount.
  rightCount += painted;
  Show();
  DriveBar();
}

void ImageChange2::DriveBar() {
  ProgressBar* bar = progressBar.get();
  // completion still holds the value from before this rub, so the bar is opened while nothing had
  // been counted; the test has to come before the next line.
  if (showProgressBar && bar && completion == 0) bar->ShowWithZero();
  completion = pointCount > 0 ? static_cast<float>(rightCount) / pointCount : 0;
  // Scaled so that the bar is full at the standard: 0.4 painted with a standard of 0.8 shows as
  // 0.5.
  if (showProgressBar && bar) bar->UpdateValue(completion / completionStandard, kBarTime);
  if (completion < completionStandard) return;
  if (bar) {
    bar->UpdateValue(1, kBarTime);
    const platform::Ref<ProgressBar> later = bar;
    MySuperInvoke::Run(kBarHideDelay, Action(bar, [later] { later->Hide(false); }));
  }
  Finish();
}

void ImageChange2::DisplayOriginColor() {
  Texture2D& m = EnsureMap();
  // Only alpha changes, so colours written into the map are kept.
  const std::uint8_t alpha = Hide2Display ? 255 : 0;
  for (Color32& p : m.pixels()) p.a = alpha;
  Show();
  completion = 1;
}

void ImageChange2::Finish() {
  // The picture is completed first, so listeners of finishEvent find the final map.
  DisplayOriginColor();
  finishEvent.Invoke();
}

// ------------------------------------------------------------------------ ImageChangeCompletion

void ImageChangeCompletion::Start() {
  if (!imageChange) imageChange = GetComponent<ImageChange>();
  if (imageChange) imageChange->ValueChangeEvent.AddListener(this, &ImageChangeCompletion::OnValue);
}

void ImageChangeCompletion::OnValue(float value) {
  ProgressBar* bar = ProgressBar::Instance();
  if (!bar || !imageChange) return;
  if (!isShowing) {
    isShowing = true;
    bar->ShowWithZero();
  }
  // FinishCheck sets completion before it raises the event, so the field is already up to date
  // here.
  bar->UpdateValue(imageChange->completion / imageChange->completionStandard, 0.2f);
  // Further checks may report 1 again; the flag lets the bar be hidden only once.
  if (value >= 1 && !isFinish) {
    isFinish = true;
    bar->Hide(false);
  }
}

}  // namespace game
