// The customer demand box as scene content, for every scene that shows it: the compact view at
// the top of the screen, a speech bubble (the wanted car's icon "cars/car<N>_icon", one slot per
// demanded item, the star score, the details button) and the detail view in the middle (larger
// slots, two close buttons),
// slot packs for cars 0-3 (food slots "0" first; 6, 7, 8 and 9 slots; their holders are car
// packs too, so only the wanted car's slots show), the eleven icons (kept in
// an inactive store until the box places them; child 0 their picture, child 1 named by the truck
// slot's key and holding
// three variants "<key>_2", "<key>_3", "<key>_4"), a right-or-wrong mark in every slot.
//
//   game::XuQiuKuangCtrl* box = content::BuildXuQiuKuang(canvas, false);   // the hub: Init
//
// The check scene "XuQiuKuangCheck" (content/checks/progression/xu_qiu_kuang_check.h) shows it.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/customer/xu_qiu_kuang_old.h"

namespace content {

// Slot keys of the eleven icons, in the box's fixed order: the names of the food truck's slots
// and of its category menus ("Lv3").
inline constexpr std::string_view kXuQiuKeys[11] = {
    "yinliaoji", "bingqilinji", "kaotai", "tiebingjianguo", "jiangliao", "颜色",
    "轮胎",      "招牌",        "挡板",   "卷帘",           "布帘"};
// Object names of the eleven icons, in the same order.
inline constexpr std::string_view kXuQiuIconNames[11] = {
    "YinLiao", "BingQiLin", "KaoTai",  "JianGuo",        "JiangLiao", "YanSe",
    "LunTai",  "ZhaoPai",   "DangBan", "JinShuJuanLian", "FanBuLian"};

// The picture the box shows for the slot `key` (one of kXuQiuKeys: "food/drink",
// "ui/want_tyre"...), so what asks for a slot and what offers it look alike; nullptr for another
// key.
const char* XuQiuPicture(std::string_view key);

// The box under `parent` (a canvas or rect), anchored at the canvas centre.
game::XuQiuKuangCtrl* BuildXuQiuKuang(platform::Component* parent, bool isAutoLoad);
// The earlier box on the same content; its car 1 and 2 packs hold part slots only (5 and 6).
game::XuQiuKuangCtrl_old* BuildXuQiuKuangOld(platform::Component* parent);

}  // namespace content
