// The list drag check scene "ListDragCheck": a vertical list of eight cells on the left, a
// basket on the right. Six cells give out copies that activate the basket (its count on the
// text above it); cells 2 and 5 (blue) give out copies that only report their drag, logged by
// a listener. A drag along the list scrolls it; a sideways pull takes a copy out, the selection
// highlight behind the cell; a copy let go over nothing glides back and fades.
//
//   bash scripts/run.sh --scene ListDragCheck --headless --frames 300
//     --input tests/data/scripts/list_drag_check.input
//     --screenshot 95:pull.png --screenshot 290:end.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/graphics/text.h"

namespace content {

// Canvas units (1920 x 1080, centre 0).
inline constexpr platform::Vector2 kListDragList{-500, 0};  // the list, 300 x 800
inline constexpr platform::Vector2 kListDragListSize{300, 800};
inline constexpr platform::Vector2 kListDragCell{180, 140};  // a cell; slots are 200 apart
inline constexpr float kListDragStep = 200;
inline constexpr platform::Vector2 kListDragCopy{120, 100};  // a copy's picture
inline constexpr platform::Vector2 kListDragBasket{400, 0};  // 300 x 300
inline constexpr int kListDragCells = 8;
inline constexpr int kListDragReporting[] = {2, 5};

inline constexpr platform::Color32 kListDragCellColor{230, 120, 40, 255};
inline constexpr platform::Color32 kListDragReportColor{60, 140, 230, 255};
inline constexpr platform::Color32 kListDragBasketColor{120, 80, 40, 255};
inline constexpr platform::Color32 kListDragListColor{50, 50, 60, 255};

// Counts the copies that reach the basket on its text and in the log ("ListDragCheck: basket
// N"); logs the reported drags ("ListDragCheck: drag start <copy>", "... drag end <copy>").
class ListDragCheckStatus : public platform::Behaviour {
  COMPONENT(ListDragCheckStatus, platform::Behaviour)
 public:
  platform::Ref<platform::Text> count;
  int reached = 0;

  void Reached(platform::Vector3 where, platform::GameObject* by);
  void DragStarted(platform::GameObject* copy);
  void DragEnded(platform::GameObject* copy);
};

}  // namespace content
