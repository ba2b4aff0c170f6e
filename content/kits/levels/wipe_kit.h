// Cleaning and repair pieces, drawn (content/resources/art: tools/wipe_*, effects/wipe_*): the rag
// game (`MaBuGame` over rubbing spots), the web, the pump on a tyre (`DaQiTongAnim` with its
// circling control), tray tools and the grating game (`RubbingGame` on a grater). The check scene
// "WipeCheck" (content/checks/levels/cleaning/wipe_check.h) shows them all.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class DaQiTongAnim;
class DragItem;
class MaBuGame;
class RubbingGame;
class ZhiZhuWangAnim;
}  // namespace game

namespace platform {
class Image;
}  // namespace platform

namespace content {

inline constexpr float kWipePadSize = 180;
inline constexpr platform::Color32 kWipeDirt{110, 80, 50, 255};
inline constexpr platform::Color32 kWipeFullTyre{64, 64, 74, 255};  // its rubber (tools/tyre_full)
inline constexpr float kPumpHintSize = 300;  // the ring arrow round the pumped tyre

// A tool `name` in a tray at `home` (a dark square under `parent`): a drag item of one colour
// (or drawn as `picture`, content/art.h) and `size` with a canvas of its own and a detector (no
// targets yet), armed before its first frame when `autoPlay`.
game::DragItem* BuildTrayTool(const std::string& name, platform::Component* parent,
                              platform::Vector2 home, platform::Color32 colour,
                              platform::Vector2 size, bool autoPlay = true,
                              std::string_view picture = {});

// The rag game under `parent`: a rag in a tray at `home` and one rubbing spot (dirt, a touch pad
// over it on its own canvas) at each of `spots`.
game::MaBuGame* BuildRagGame(platform::Component* parent, platform::Vector2 home,
                             const std::vector<platform::Vector2>& spots);
// A web at `at` with a spider on it, knocked off by a tool dropped on it (`ZhiZhuWangAnim`).
game::ZhiZhuWangAnim* BuildWeb(platform::Component* parent, platform::Vector2 at);
// A flat tyre at `pos` with the pump's reaction, its picture, handle and circling control (10
// counts) and its gesture hint: the ring arrow round the tyre, shown while the pump is on it. The
// pump tool itself is the caller's.
game::DaQiTongAnim* BuildPumpTyre(platform::Component* parent, platform::Vector2 pos);
// The circling hint "Hint" (ui/circle_hint) centred in `parent`, `size` across: a round arrow
// that turns slowly clockwise and takes no touches.
platform::Image* BuildCircleHint(platform::Component* parent, float size);
// A vegetable and the grating game: a grater at `home` and three arrow rows at `rows`.
game::RubbingGame* BuildRubbingGame(platform::Component* parent, platform::Vector2 home,
                                    platform::Vector2 rows);

}  // namespace content
