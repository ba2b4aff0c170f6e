#include "content/game/backdrops.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "content/art.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content::backdrop {

using namespace platform;

REGISTER_COMPONENT(BackdropEdges)

namespace {

// A strip along one side of `picture` (`side` 0: left, 1: right), as high as it, growing away
// from it, tiled with `tile` at `tileWidth` canvas units a tile.
RectTransform* Strip(const char* name, RectTransform* picture, float side,
                     const std::shared_ptr<Sprite>& tile, float tileWidth) {
  RectTransform* strip = kit::Rect(name, picture);
  strip->SetAnchors({side, 0}, {side, 1});
  strip->SetPivot({1 - side, 0.5f});
  strip->SetAnchoredPosition({0, 0});
  strip->SetSizeDelta({0, 0});
  auto* image = strip->gameObject()->AddComponent<Image>();
  image->SetSprite(tile);
  image->imageType = Image::Type::Tiled;
  image->pixelsPerUnitMultiplier = image->spritePixelSize().x / tileWidth;
  image->raycastTarget = false;
  return strip;
}

void SetWidth(RectTransform* strip, float width) {
  if (strip && std::fabs(strip->sizeDelta().x - width) > 0.01f)
    strip->SetSizeDelta({width, strip->sizeDelta().y});
}

}  // namespace

BackdropEdges* DrawOut(Image* picture, std::string_view tile, float tileWidth) {
  if (!picture || !picture->sprite()) return nullptr;
  RectTransform* rect = picture->rectTransform();
  std::shared_ptr<Sprite> sprite = picture->sprite();
  if (!tile.empty()) {
    sprite = art::Picture(tile, {tileWidth, rect->rect().height});
    if (!sprite) return nullptr;
  } else {
    tileWidth = rect->rect().width;
  }
  if (tileWidth <= 0) return nullptr;
  // Over the whole rect: kept to its shape, a picture rasterised a fraction of a pixel off
  // that shape would leave a sliver between it and the strips.
  picture->preserveAspect = false;
  auto* edges = picture->gameObject()->AddComponent<BackdropEdges>();
  edges->tileWidth = tileWidth;
  edges->left = Strip("EdgeL", rect, 0, sprite, tileWidth);
  edges->right = Strip("EdgeR", rect, 1, sprite, tileWidth);
  edges->Fit();
  return edges;
}

void BackdropEdges::Fit() {
  auto* picture = dynamic_cast<RectTransform*>(transform());
  if (!picture || tileWidth <= 0) return;
  const Rect outer = picture->parentRect();
  // The picture's edges in its parent's units, from its anchors and offsets.
  const float leftEdge =
      outer.xMin() + outer.width * picture->anchorMin().x + picture->offsetMin().x;
  const float rightEdge =
      outer.xMin() + outer.width * picture->anchorMax().x + picture->offsetMax().x;
  const float leftRoom = std::max(0.0f, leftEdge - outer.xMin());
  const float rightRoom = std::max(0.0f, outer.xMax() - rightEdge);
  // A hair over a whole tile (float error) takes no further tile.
  SetWidth(left.get(), std::ceil(leftRoom / tileWidth - 1e-3f) * tileWidth);
  SetWidth(right.get(), rightRoom);
}

}  // namespace content::backdrop
