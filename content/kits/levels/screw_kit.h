// Screw pieces: builders for every wrench and screwdriver reaction
// (levels/repair/screw_reactions.h) drawn from the tools/ and repair/ pictures, and a wrench
// builder; the check scene "ScrewCheck" (content/checks/levels/repair/screw_check.h) shows three
// of them.
//
// Every screw is a rect under `parent` at `pos`: a round mount ("Plate", kScrewPanel where a taken
// out screw leaves it bare), the screw ("Head", with a slot picture of its own that shows its turn)
// and what its reaction needs. Touch pads are 320 x 320, over the screw,
// on a canvas of their own (order 90) so they take the pointer above a held tool.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class BanShouAnimCtrl;
class BanShouAnimCtrl2;
class BanShouAnimType2Ctrl1;
class BanShouAnimType2Ctrl2;
class BanShouLuoSiAnim;
class BanShouLuoSiAnim2;
class DragItem;
class Lv2ShuGuiLuoSiAnim;
class Lv2ShuGuiLuoSiAnim2;
class LuoSiDaoTotalCtrl;
}  // namespace game

namespace content {

inline constexpr float kScrewPadSize = 320;
inline constexpr int kScrewPadOrder = 90;
inline constexpr platform::Color32 kScrewPanel{70, 90, 120, 255};
inline constexpr platform::Color32 kScrewHeadColour{211, 218, 225,
                                                    255};  // its face (tools/screw_head)

// Taken out (`BanShouAnimCtrl`) or tightened (`BanShouAnimCtrl2`) by two sweeps of the arrow
// rows made at `row1` and `row2` (canvas units under `parent`'s canvas).
game::BanShouAnimCtrl* BuildArrowScrew(const std::string& name, platform::Component* parent,
                                       platform::Vector2 pos, platform::Vector2 row1,
                                       platform::Vector2 row2);
game::BanShouAnimCtrl2* BuildArrowTightScrew(const std::string& name, platform::Component* parent,
                                             platform::Vector2 pos, platform::Vector2 row1,
                                             platform::Vector2 row2);
// Taken out (`BanShouAnimType2Ctrl1`) or dropped in (`BanShouAnimType2Ctrl2`) by circling over
// a touch pad (inactive until the tool arrives; 10 counts).
game::BanShouAnimType2Ctrl1* BuildGestureScrew(const std::string& name, platform::Component* parent,
                                               platform::Vector2 pos);
game::BanShouAnimType2Ctrl2* BuildGestureFitScrew(const std::string& name,
                                                  platform::Component* parent,
                                                  platform::Vector2 pos);
// Loosened (`BanShouLuoSiAnim`) or tightened (`BanShouLuoSiAnim2`) with the tool held on it;
// the screw's own view fades out at the end.
game::BanShouLuoSiAnim* BuildHeldScrew(const std::string& name, platform::Component* parent,
                                       platform::Vector2 pos);
game::BanShouLuoSiAnim2* BuildHeldTightScrew(const std::string& name, platform::Component* parent,
                                             platform::Vector2 pos);
// The screwdriver kinds: a screwdriver picture with a two-frame animation does the work.
game::Lv2ShuGuiLuoSiAnim* BuildDriverScrew(const std::string& name, platform::Component* parent,
                                           platform::Vector2 pos);
game::Lv2ShuGuiLuoSiAnim2* BuildDriverTightScrew(const std::string& name,
                                                 platform::Component* parent,
                                                 platform::Vector2 pos);
// A chain over four screwdriver screws in a row (200 apart) starting at `pos`.
game::LuoSiDaoTotalCtrl* BuildScrewChain(const std::string& name, platform::Component* parent,
                                         platform::Vector2 pos);
// A wrench `name` in a tray at `home`: a drag item with a canvas of its own and a detector (no
// targets yet), armed before its first frame.
game::DragItem* BuildWrench(const std::string& name, platform::Component* parent,
                            platform::Vector2 home);

}  // namespace content
