/*
 * Builds the banner strip as a thin coloured bar carrying `MyADSlitLine`, then hands that
 * component the background and the label it works with.
 */
#include "content/kits/host/banner_kit.h"

#include "host/adverts/banner.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screens/screen_layout.h"

namespace content {

using namespace platform;

namespace {

constexpr Color kStrip{0.95f, 0.8f, 0.3f, 1};
constexpr Color kBanner{0.2f, 0.2f, 0.24f, 1};

}  // namespace

void BuildBannerStrip(Canvas* canvas) {
  RectTransform* strip = kit::Rect("ADSlitLine", canvas, {0, 0}, {0, 15});
  strip->gameObject()->AddComponent<Image>()->SetColor(kStrip);
  auto* line = strip->gameObject()->AddComponent<game::MyADSlitLine>();
  Image* bg = kit::Image("BGImg", strip, {0, 0}, {0, 0}, kBanner);
  // Spans the strip's full width at its middle height. With a size of zero the background has no
  // height of its own here, only the anchored line.
  RectOf(bg)->SetAnchors({0, 0.5f}, {1, 0.5f});
  line->BGImg = RectOf(bg);
  Text* label = kit::Text("Text", bg, "AD", {0, 0}, {200, 60}, 40);
  line->text = RectOf(label);
}

}  // namespace content
