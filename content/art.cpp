#include "content/art.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "content/resources.h"
#include "platform/base/log.h"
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

// The world's rasterised pictures and the missing names it has logged.
struct Cache {
  std::map<std::tuple<std::string, int, int>, std::shared_ptr<Sprite>, std::less<>> sprites;
  std::set<std::string, std::less<>> missing;
};
constexpr const char* kCachePath = "art/cache";

Cache& WorldCache() {
  Resources& resources = World::Current().resources();
  if (auto cache = resources.Load<Cache>(kCachePath)) return *cache;
  auto cache = std::make_shared<Cache>();
  resources.Add<Cache>(kCachePath, cache);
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
  const Vector2 pixels = PixelSize(canvasSize);
  auto key = std::make_tuple(std::string(name), int(pixels.x), int(pixels.y));
  auto& sprite = cache.sprites[std::move(key)];
  if (!sprite) sprite = SvgImage::SpriteFromSvg(svg, int(pixels.x), int(pixels.y), name);
  return sprite;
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
