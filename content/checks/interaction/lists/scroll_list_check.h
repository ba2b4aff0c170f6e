// The scroll list check scene "ScrollListCheck", three lists side by side:
// - left, a `SampleScrollView` of eight coloured items (from the template "SampleScrollViewEmpty"
//   with the items as its data), invisible on its first frame, then shown at its bottom;
// - middle, a `SampleScrollView2` of ten padded cells with its move-to-top button (above it) and
//   move-to-bottom button (below it);
// - right, a list built by `SampleScrollViewCreater` from four pictures, each pulled out
//   sideways as a `DragBtn` copy, beside a drop basket counting what reaches it.
//
//   bash scripts/run.sh --headless --scene ScrollListCheck --frames 240
//     --input tests/data/scripts/lists.input --screenshot 1:hidden.png
//     --screenshot 30:bottom.png --screenshot 120:top.png --screenshot 180:pull.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/graphics/text.h"

namespace content {

// Canvas units (1920 x 1080, centre 0).
inline constexpr platform::Vector2 kScrollListOne{-650, -40};  // 300 x 700 each
inline constexpr platform::Vector2 kScrollListTwo{-150, -40};
inline constexpr platform::Vector2 kScrollListSize{300, 700};
inline constexpr platform::Vector2 kScrollListTop{-150, 380};  // the move buttons, 200 x 50
inline constexpr platform::Vector2 kScrollListBottom{-150, -440};
inline constexpr platform::Vector2 kScrollListBuilt{350, -40};   // its background, 300 x 800
inline constexpr platform::Vector2 kScrollListBasket{750, -40};  // 260 x 260

inline constexpr platform::Color32 kScrollListItemColors[] = {
    {230, 80, 70, 255},  {240, 150, 50, 255}, {240, 220, 60, 255}, {110, 200, 80, 255},
    {60, 180, 170, 255}, {70, 120, 230, 255}, {150, 90, 220, 255}, {230, 110, 180, 255}};
inline constexpr platform::Color32 kScrollListCellColor{90, 160, 220, 255};
inline constexpr platform::Color32 kScrollListPictureColor{240, 170, 60, 255};
inline constexpr platform::Color32 kScrollListBasketColor{120, 80, 40, 255};

// Counts the copies that reach the basket ("ScrollListCheck: basket N").
class ScrollListCheckBasket : public platform::Behaviour {
  COMPONENT(ScrollListCheckBasket, platform::Behaviour)
 public:
  platform::Ref<platform::Text> count;
  int reached = 0;
  void Reached(platform::Vector3 where, platform::GameObject* by);
};

}  // namespace content
