// The task panel and its reward cards as scene content, for the hub and the
// "TaskCheck" scene:
//
//   game::RenWuCtrl* panel =
//       content::tasks::BuildTaskPanel(canvas, controls, {820, 170}, pool, target);
//
// - the open button "RenWuBtn" at `openPos` under `openParent` (none: `canvas`) with its red
//   dot "HongDian";
// - the panel "RenWuPanel" (scaled in and out, hidden at start) over the screen centre: three
//   rows "Row0".."Row2" (text, bar, tick "Finish"), the chest "BaoXiang" (closed "BaoXiangGuan",
//   open "BaoXiangKai", its pulse) over its glow "Guang", and "RenWuCloseBtn";
// - the card view "KaPaiView" (a dark cover, faded): three cards "Card0".."Card2", each under
//   its own parent view, with a back "BeiMian", a face "ZhengMian" holding one element per
//   showroom key (`kCardItemKeys`) and the coins "JinBi", the take button "CloseBtn", the video
//   offer "JinBiBtn" and the sparkle "LiZi".
// Won items fly to `shouCangPos` (the hub's collection button). Build it after what it covers.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "progression/state/ren_wu_info.h"

namespace platform {
class Component;
class Transform;
}  // namespace platform

namespace game {
class RenWuCtrl;
}

namespace content::tasks {

// The rewards a card can show besides coins: the showroom's keys, in showcase order.
inline constexpr std::array<std::string_view, 6> kCardItemKeys = {
    "shoucang_1", "shoucang_2", "shoucang_3", "shoucang_4", "shoucang_5", "shoucang_6"};
// Their cars' pictures, in the same order: the four cars of the road and two showroom cars.
inline constexpr std::array<const char*, kCardItemKeys.size()> kCardItemPictures = {
    "cars/car0_icon", "cars/car1_icon",  "cars/car2_icon",
    "cars/car3_icon", "cars/show4_icon", "cars/show5_icon"};

// Panel layout (canvas units from the screen centre).
inline constexpr platform::Vector2 kChest{0, -230};
inline constexpr platform::Vector2 kPanelClose{430, 310};
inline constexpr float kCardX[3] = {-480, 0, 480};
inline constexpr float kCardY = 40;
inline constexpr platform::Vector2 kTakeOffset{0, -290};  // the take button, from its card

// Six tasks over the kinds (jobs, coins, customers), none complete at the start.
std::vector<game::RenWuInfo> HubPool();

game::RenWuCtrl* BuildTaskPanel(platform::Component* canvas, platform::Component* openParent,
                                platform::Vector2 openPos, std::vector<game::RenWuInfo> pool,
                                platform::Transform* shouCangPos);

}  // namespace content::tasks
