// What a first-time game of the food truck level meets there, for tests of the games alone: a
// stand-in for an equipment slot, which answers "FirstGameEnd" by name and counts the answers,
// and a bare menu manager whose category menu and item panel show at the start.
//
//   auto* slot = go->AddComponent<test_support::FirstGameSlot>();
//   game->SetFinEvent(slot->gameObject());
//   ...                                       // the game ends
//   EXPECT_EQ(slot->answers, 1);
#pragma once

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {
class Lv5Class2Manager;
}

namespace test_support {

// The manager "Menus" under `canvas` (one truck without slots, a shown `class1View` "Class1View"
// and its own shown item panel); build it inside a scene or build scope.
game::Lv5Class2Manager* BuildTruckMenus(platform::Component* canvas);

// Where a first-time game can run, for timelines checked in each: in another level, in the truck
// level, and switched on for the truck level in a scene without its menus.
struct MenuRow {
  const char* name;
  bool lv5;    // the game's `isLv5`
  bool menus;  // the scene has the truck's menu manager
};
inline constexpr MenuRow kMenuRows[] = {
    {"elsewhere", false, false},
    {"in the truck level", true, true},
    {"on for the truck level, without its menus", true, false},
};

class FirstGameSlot : public platform::Behaviour {
  COMPONENT(FirstGameSlot, platform::Behaviour)
 public:
  int answers = 0;
  void FirstGameEnd() { ++answers; }
};

}  // namespace test_support
