#include "app/art_sheet.h"

#include <string>

#include "content/art.h"
#include "platform/core/game_object.h"
#include "platform/image/svg_image.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace app {

using namespace platform;

namespace {

constexpr int kMinColumns = 8;
constexpr int kCard = 220;  // the picture's square, in pixels
constexpr int kCellW = 260, kCellH = 290;
constexpr int kMargin = 20;

int Rows(int columns) {
  const int count = int(content::art::Names().size());
  return count == 0 ? 1 : (count + columns - 1) / columns;
}

// Enough columns for the sheet to be at least as wide as it is tall: the runner shows a screen
// taller than wide as a 16:9 band in its middle, which would shrink the sheet to a strip.
int Columns() {
  int columns = kMinColumns;
  while (columns * kCellW < Rows(columns) * kCellH) ++columns;
  return columns;
}

}  // namespace

ArtSheetSize ArtSheetScreen() {
  const int columns = Columns();
  return {columns * kCellW + 2 * kMargin, Rows(columns) * kCellH + 2 * kMargin};
}

void BuildArtSheet() {
  const ArtSheetSize size = ArtSheetScreen();
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor =
      Color{0.93f, 0.93f, 0.93f, 1};
  // One canvas unit a pixel: the cards are rasterised at their pixel size directly.
  Canvas* canvas = kit::ScreenCanvas("Canvas_ArtSheet", {float(size.width), float(size.height)});
  const auto& names = content::art::Names();
  const int columns = Columns();
  for (int i = 0; i < int(names.size()); ++i) {
    const std::string name(names[i]);
    const float x = kMargin + kCellW * (i % columns + 0.5f) - size.width / 2.0f;
    const float top = size.height / 2.0f - kMargin - kCellH * float(i / columns);
    Image* card = kit::Image("Card", canvas, {x, top - kCard / 2.0f - 5}, {kCard, kCard});
    card->SetSprite(SvgImage::SpriteFromSvg(content::art::Svg(name), kCard, kCard, name));
    card->preserveAspect = true;
    kit::Text("Name", canvas, name, {x, top - kCard - 35}, {kCellW - 6, 44}, 22,
              Color{0.16f, 0.18f, 0.26f, 1});
  }
}

}  // namespace app
