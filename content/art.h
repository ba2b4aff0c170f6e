// The game's pictures by name: the SVG files of content/resources/art/<area>/<name>.svg
// (docs/art.md is their style), rasterised for the screen they are shown on.
//
//   image->SetSprite(art::Picture("cars/car0", {380, 190}));   // nullptr: keep the coloured box
//   art::Show(kit::Image("Body", car, {0, 0}, {380, 190}), "cars/car0_body");
//
// A picture is asked for at the canvas size it is shown at (units of the 1920 x 1080 canvas); it
// is rasterised at that size times the screen's scale (screen height / 1080, rounded up to a
// sixteenth so one screen shares few sizes), so it stays crisp from 1280x720 to 2560x1440 and
// keeps its shape to the pixel. Those of 32 x 32 pixels and more are kept in the cache folder
// between runs and read back, their pixels checked (art_kept.h). Pictures are cached per name
// and pixel size in the current world, held for the scene they were asked for (or made for
// ahead of it: art_preload.h): once another scene is up, the cache lets go of the earlier
// scenes' pictures, so one that nothing holds any more (no image, template or kept object shows
// it) is freed, and the renderer's copy with it; one still held stays and is handed out again.
// A name with no picture logs "art: no picture \"NAME\"" once per world and gives nullptr, so the
// caller keeps its placeholder; a broken file gives the platform's fallback checker
// (platform/image/svg_image.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/base/math.h"

namespace platform {
class Image;
class Sprite;
}  // namespace platform

namespace content::art {

// The screen's scale is rounded up to a multiple of 1 / kScaleSteps.
inline constexpr int kScaleSteps = 16;

// The scale from canvas units to pixels on the current screen.
float Scale();

// Every embedded picture's name ("cars/car0"), in name order.
const std::vector<std::string_view>& Names();
// The picture's SVG bytes; empty if there is none of that name.
std::string_view Svg(std::string_view name);

// The pixel size a picture shown at `canvasSize` takes on the current screen.
platform::Vector2 PixelSize(platform::Vector2 canvasSize);

// While set, every picture is left out (nullptr, nothing logged), so scenes draw the placeholders
// they keep for a missing one: the baseline a frame with pictures is measured against.
void UsePlaceholders(bool placeholders);

// The picture shown at `canvasSize` canvas units, or nullptr (logged once) if there is none.
std::shared_ptr<platform::Sprite> Picture(std::string_view name, platform::Vector2 canvasSize);

// The pixel bytes of the pictures the current world's cache can hand out (those it holds and
// those still held elsewhere).
std::size_t CachedBytes();

// Puts the picture on `image` at the image's own size: white tint (the picture keeps its colours)
// and its shape kept. With no picture of that name the image keeps its colour as it was.
// Returns `image`.
platform::Image* Show(platform::Image* image, std::string_view name);

}  // namespace content::art
