#include "platform/image/svg_image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/log.h"

namespace platform::SvgImage {

namespace {

int ClampSide(int side) { return std::clamp(side, 1, kMaxSide); }

// The loader divides by the picture's own size: a file without a viewBox (or with an empty one)
// would be scaled by infinity, so it is refused before the loader sees it.
Status CheckHeader(std::string_view svg) {
  if (svg.empty()) return Status::Fail("the file is empty");
  const auto open = svg.find("<svg");
  if (open == std::string_view::npos) return Status::Fail("no <svg> element");
  const auto close = svg.find('>', open);
  const std::string_view tag =
      svg.substr(open, close == std::string_view::npos ? svg.npos : close - open);
  if (tag.find("viewBox") == std::string_view::npos)
    return Status::Fail("the <svg> element has no viewBox");
  return {};
}

// The surface's pixels centred in a width x height picture (the loader keeps the picture's
// shape, so one side may come out shorter); top row first in the surface, bottom row first in
// the texture.
std::vector<Color32> ToPixels(SDL_Surface* rgba, int width, int height) {
  std::vector<Color32> pixels(std::size_t(width) * height);
  const int w = std::min(rgba->w, width), h = std::min(rgba->h, height);
  const int left = (width - w) / 2, bottom = (height - h) / 2;
  const auto* bytes = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = bytes + std::size_t(h - 1 - y) * rgba->pitch;
    Color32* out = pixels.data() + std::size_t(bottom + y) * width + left;
    for (int x = 0; x < w; ++x, row += 4) out[x] = Color32{row[0], row[1], row[2], row[3]};
  }
  return pixels;
}

}  // namespace

// SDL's surfaces and SDL_image's SVG reader keep no state between calls (SDL's errors are per
// thread), so this runs on any thread.
Result<PixelImage> RasterisePixels(std::string_view svg, int width, int height) {
  if (Status header = CheckHeader(svg); !header) return header;
  width = ClampSide(width), height = ClampSide(height);
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  if (!rw) return Status::Fail(std::string("cannot read the bytes: ") + SDL_GetError());
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, width, height);
  SDL_RWclose(rw);
  if (!surface) return Status::Fail(std::string("the loader refused it: ") + IMG_GetError());
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(surface);
  if (!rgba) return Status::Fail(std::string("cannot convert the pixels: ") + SDL_GetError());
  PixelImage image{width, height, ToPixels(rgba, width, height)};
  SDL_FreeSurface(rgba);
  return image;
}

Result<std::shared_ptr<Texture2D>> Rasterise(std::string_view svg, int width, int height) {
  Result<PixelImage> image = RasterisePixels(svg, width, height);
  if (!image) return image.status();
  auto texture = Texture2D::Create();
  if (!texture->Assign(image->width, image->height, std::move(image->pixels)))
    return Status::Fail("the picture does not fit a texture");
  texture->Apply();
  return texture;
}

std::shared_ptr<Texture2D> Fallback(int width, int height) {
  width = ClampSide(width), height = ClampSide(height);
  auto texture = Texture2D::Create(width, height);
  // Eight squares across the shorter side: a checker at any size.
  const int cell = std::max(1, std::min(width, height) / 8);
  const Color32 magenta{255, 0, 255, 255}, white{255, 255, 255, 255};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      texture->pixels()[std::size_t(y) * width + x] = ((x / cell + y / cell) % 2) ? white : magenta;
  texture->Apply();
  return texture;
}

std::shared_ptr<Sprite> SpriteFromSvg(std::string_view svg, int width, int height,
                                      std::string_view name) {
  Result<std::shared_ptr<Texture2D>> texture = Rasterise(svg, width, height);
  if (!texture) {
    Log::Error("SvgImage: the picture \"" + std::string(name) +
               "\" does not rasterise: " + texture.error());
    return Sprite::Create(Fallback(width, height));
  }
  return Sprite::Create(*texture);
}

}  // namespace platform::SvgImage
