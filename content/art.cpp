#include "content/art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "content/art_kept.h"
#include "content/art_preload.h"
#include "content/resources.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/svg_image.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"

namespace content::art {

using namespace platform;

namespace {

constexpr std::string_view kFolder = "art/";
constexpr float kCanvasHeight = 1080;

// A rasterised picture of the world's cache. The cache holds it for the scene it was last asked
// for (`kept`); once another scene is up it only finds it again while something else holds it
// (`sprite`): an image, a template, a kept object, a caller's own reference.
struct Entry {
  std::weak_ptr<Sprite> sprite;
  std::shared_ptr<Sprite> kept;  // none once its scene has gone
  std::string scene;             // the scene it was last asked for
};

// The world's rasterised pictures and the missing names it has logged.
struct Cache {
  std::map<std::tuple<std::string, int, int>, Entry, std::less<>> sprites;
  std::set<std::string, std::less<>> missing;
  const Scene* scene = nullptr;  // the active scene when the cache last looked
};
constexpr const char* kCachePath = "art/cache";

const Scene* ActiveScene() {
  World* world = World::TryCurrent();
  return world ? world->scenes().activeScene() : nullptr;
}

// The scene a picture asked for now is for: the one the loader is making pictures for, else the
// one up.
std::string_view AskingScene() {
  if (const std::string_view preparing = preload::Preparing(); !preparing.empty()) return preparing;
  const Scene* active = ActiveScene();
  return active ? std::string_view(active->name()) : std::string_view();
}

// Once another scene is up, the cache lets go of the pictures asked for by the scenes before it:
// those that nothing else holds are freed (and the renderer's copies with them, at its next
// sweep), those still shown stay until their last holder lets go. What the scene now up asked
// for, while it was built or made ahead of it, stays.
void FollowScene(Cache& cache) {
  const Scene* active = ActiveScene();
  if (active == cache.scene) return;
  cache.scene = active;
  const std::string_view scene = active ? std::string_view(active->name()) : std::string_view();
  for (auto it = cache.sprites.begin(); it != cache.sprites.end();) {
    Entry& entry = it->second;
    if (entry.scene != scene) entry.kept.reset();
    it = entry.sprite.expired() ? cache.sprites.erase(it) : std::next(it);
  }
}

Cache& WorldCache() {
  World& world = World::Current();
  Resources& resources = world.resources();
  if (auto cache = resources.Load<Cache>(kCachePath)) return *cache;
  auto cache = std::make_shared<Cache>();
  cache->scene = world.scenes().activeScene();
  resources.Add<Cache>(kCachePath, cache);
  // Looked at before anything of a frame runs: a scene change takes effect at the end of the
  // frame before, once the new scene is built.
  world.AddFrameHook(FrameStep::Input, [held = std::weak_ptr<Cache>(cache)] {
    if (const std::shared_ptr<Cache> c = held.lock()) FollowScene(*c);
  });
  return *cache;
}

// The embedded SVG files under art/, by picture name.
const std::map<std::string_view, std::string_view, std::less<>>& Files() {
  static const auto files = [] {
    std::map<std::string_view, std::string_view, std::less<>> byName;
    for (const EmbeddedFile& file : EmbeddedFiles())
      if (file.extension == "svg" && file.path.starts_with(kFolder))
        byName.emplace(file.path.substr(kFolder.size()), file.bytes);
    return byName;
  }();
  return files;
}

int Side(float pixels) {
  // A hair above a whole pixel (float error) stays on it.
  return std::clamp(int(std::ceil(pixels - 1e-3f)), 1, SvgImage::kMaxSide);
}

// The picture rasterised at w x h, from the kept file when there is one that matches; or why it
// does not rasterise.
Result<std::shared_ptr<Texture2D>> Rasterised(std::string_view name, std::string_view svg, int w,
                                              int h) {
  if (!kept::Kept(w, h)) return SvgImage::Rasterise(svg, w, h);
  if (auto texture = kept::Read(name, svg, w, h)) return texture;
  Result<std::shared_ptr<Texture2D>> texture = SvgImage::Rasterise(svg, w, h);
  if (texture) kept::Keep(name, svg, **texture);
  return texture;
}

// A picture drawn again at the size the renderer keeps drawing it at. The rasteriser keeps the
// picture's shape, so only a size of the first one's shape (within a pixel each way, as drawn
// sizes are rounded) looks as the first one scaled; any other is left to the renderer's scaling.
class SvgSource final : public PictureSource {
 public:
  SvgSource(std::string_view name, std::string_view svg, int width, int height)
      : name_(name), svg_(svg), width_(width), height_(height) {}

  std::shared_ptr<Texture2D> Draw(int w, int h) const override {
    const std::int64_t off = std::int64_t(h) * width_ - std::int64_t(w) * height_;
    if (std::abs(off) > std::int64_t(width_) + height_) return nullptr;
    if (w > SvgImage::kMaxSide || h > SvgImage::kMaxSide) return nullptr;
    Result<std::shared_ptr<Texture2D>> texture = Rasterised(name_, svg_, w, h);
    return texture ? *texture : nullptr;
  }

 private:
  std::string name_;
  std::string_view svg_;  // embedded: lives as long as the program
  int width_, height_;
};

std::shared_ptr<Sprite> PictureSprite(std::string_view name, std::string_view svg, int w, int h) {
  Result<std::shared_ptr<Texture2D>> texture = Rasterised(name, svg, w, h);
  if (!texture) return SvgImage::SpriteFromSvg(svg, w, h, name);  // the fallback, logged
  (*texture)->SetSource(std::make_shared<SvgSource>(name, svg, w, h));
  return Sprite::Create(*texture);
}

}  // namespace

const std::vector<std::string_view>& Names() {
  static const auto names = [] {
    std::vector<std::string_view> list;
    for (const auto& [name, bytes] : Files()) list.push_back(name);
    return list;
  }();
  return names;
}

std::string_view Svg(std::string_view name) {
  const auto it = Files().find(name);
  return it == Files().end() ? std::string_view() : it->second;
}

float Scale() {
  const float exact = float(Screen::height()) / kCanvasHeight;
  return std::ceil(exact * kScaleSteps - 1e-3f) / kScaleSteps;
}

Vector2 PixelSize(Vector2 canvasSize) {
  const float scale = Scale();
  return {float(Side(canvasSize.x * scale)), float(Side(canvasSize.y * scale))};
}

namespace {
bool placeholdersOnly = false;
}  // namespace

void UsePlaceholders(bool placeholders) { placeholdersOnly = placeholders; }

std::shared_ptr<Sprite> Picture(std::string_view name, Vector2 canvasSize) {
  if (placeholdersOnly) return nullptr;
  Cache& cache = WorldCache();
  const std::string_view svg = Svg(name);
  if (svg.empty()) {
    if (cache.missing.emplace(name).second)
      Log::Warning("art: no picture \"" + std::string(name) + "\"");
    return nullptr;
  }
  preload::Asked(name, canvasSize);
  const Vector2 pixels = PixelSize(canvasSize);
  auto key = std::make_tuple(std::string(name), int(pixels.x), int(pixels.y));
  Entry& entry = cache.sprites[std::move(key)];
  std::shared_ptr<Sprite> sprite = entry.sprite.lock();
  if (!sprite) {
    sprite = PictureSprite(name, svg, int(pixels.x), int(pixels.y));
    entry.sprite = sprite;
  }
  entry.kept = sprite;
  entry.scene = AskingScene();
  return sprite;
}

std::size_t CachedBytes() {
  World* world = World::TryCurrent();
  if (!world) return 0;
  auto cache = world->resources().Load<Cache>(kCachePath);
  if (!cache) return 0;
  std::size_t bytes = 0;
  for (const auto& [key, entry] : cache->sprites)
    if (const std::shared_ptr<Sprite> sprite = entry.sprite.lock(); sprite && sprite->texture())
      bytes += sprite->texture()->pixels().size() * sizeof(Color32);
  return bytes;
}

Image* Show(Image* image, std::string_view name) {
  if (!image) return image;
  if (auto sprite = Picture(name, image->rectTransform()->rect().size())) {
    image->SetSprite(std::move(sprite));
    image->SetColor(Color::white());
    image->preserveAspect = true;
  }
  return image;
}

}  // namespace content::art
