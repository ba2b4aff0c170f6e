// The scene "Map", the hub (progression/map/map_hub.h), drawn with the pictures of
// content/resources/art/{map,people,ui}/, 1920 x 1080:
// - the garage: five decoration groups ("diban", "haibao", "gongjuxiang", "gongzuojia",
//   "gongzuotai": floor, poster, tool chest, rack, bench), each child a choice named
//   "<group>_<n>" showing "map/<floor|poster|tools|rack|bench>_<n>", the first shown by the scene;
// - the shop owner's view: four owner figures and a walking customer, each in parts (body, "Head",
//   "ArmL", "ArmR"), the customer started by a `MyGameStart` ("Move") 3 s after the scene starts;
// - the demand box (content/kits/progression/xu_qiu_kuang_kit.h) at the top, laid out by the hub;
// - the normal controls: the job button (shown with the greeting), the collection, level and
//   decoration buttons, the level panel with five badges, and the two test buttons (inactive
//   unless the runner's --test-buttons: content/kits/platform/test_buttons.h);
// - the decoration panel: one row of shop entries per group (`ZhuangShiBuyItem`: a free choice,
//   one for coins and one for a rewarded video, keyed by the garage's children), the "Look"
//   button opening the garage view (`ZhuangShiCtrl`) and the close button;
// - the gold counter, the word alert and the purchase dialog `BuyAlertView`;
// - the task panel with its chest and reward cards (content/kits/progression/ren_wu_kit.h), opened
// by the task
//   button among the normal controls, over a pool of six tasks.
// Positions below are canvas units from the screen centre (pixels on a 1920 x 1080 screen).
#pragma once

#include <array>
#include <string_view>

#include "platform/base/math.h"

namespace content::map {

inline constexpr platform::Vector2 kJobButton{700, -380};
inline constexpr platform::Vector2 kCollectionButton{-820, 300};
inline constexpr platform::Vector2 kLevelButton{820, 300};
inline constexpr platform::Vector2 kDecorateButton{-820, 170};
inline constexpr platform::Vector2 kTaskButton{820, 170};
inline constexpr platform::Vector2 kLevelUpButton{-880, -490};
inline constexpr platform::Vector2 kLevelDownButton{-770, -490};
inline constexpr platform::Vector2 kDecorationClose{820, -430};
inline constexpr platform::Vector2 kGarageViewButton{600, -430};
inline constexpr platform::Vector2 kGoldCounter{-780, 470};

// The groups, how many choices each has and which one is free (the one the hub stores on the
// first visit). Of the others the first sells for coins, the second for a rewarded video (free
// to take while no video can be offered).
struct DecorationGroup {
  std::string_view name;
  int choices;
  int freeChoice;
};
inline constexpr std::array<DecorationGroup, 5> kDecorationGroups = {{{"diban", 3, 0},
                                                                      {"haibao", 3, 0},
                                                                      {"gongjuxiang", 3, 0},
                                                                      {"gongzuojia", 3, 1},
                                                                      {"gongzuotai", 3, 1}}};
inline constexpr int kDecorationPrice = 300, kDecorationRewardPrice = 500;
inline constexpr int kOwnerFigures = 4;

// A screen pixel (bottom-left origin) of a canvas position on a 1920 x 1080 screen.
constexpr platform::Vector2 Pixel(platform::Vector2 canvas) {
  return {canvas.x + 960, canvas.y + 540};
}

}  // namespace content::map
