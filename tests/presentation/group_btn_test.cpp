// Radio groups: the shared records, the swapping group button and the scaling one, driven by
// their buttons and by the records on the bus.
#include "presentation/lists/group_btn.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {
using test_support::GroupAlphaOf;

using namespace platform;
namespace ui = test_support::ui;

// Builds buttons that carry group members and compares a whole row at a time as a string such as
// "010". A press goes through the real button, which sends a shared record naming the group and
// the clicked object; members of that group then update their state and look. Defaults are applied
// in the first frame, so the tests build their members, step one frame and only then press or
// compare. The canvas is made once per test and holds all of its members.
class GroupBtnTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  GroupBtn* Tile(const std::string& name, const std::string& group = "Group1",
                 bool defSelected = false) {
    // The fields are set inside the build callback, so group, default flag and both looks are in
    // place before the first frame applies the default.
    return Build([&] {
      Button* button = ui::Button(name, canvas, {0, 0}, {100, 100});
      auto* tile = button->gameObject()->AddComponent<GroupBtn>();
      tile->groupId = group;
      tile->defSelected = defSelected;
      tile->selectedDisplay = ui::Image("On", button)->transform();
      tile->unselectedDisplay = ui::Image("Off", button)->transform();
      return tile;
    });
  }
  std::vector<GroupBtn*> Row(const std::string& group, int selected = -1) {
    std::vector<GroupBtn*> row;
    // Names are the group text plus an index: `Row("G", 1)` makes G0, G1 and G2 with G1 as
    // default. With -1 no index matches, so the row has no default.
    for (int i = 0; i < 3; ++i)
      row.push_back(Tile(group + std::to_string(i), group, i == selected));
    return row;
  }
  // Per member: '1' chosen (state and look agree), '0' not chosen, '?' state and look apart.
  static std::string Chosen(const std::vector<GroupBtn*>& row) {
    std::string out;
    for (const GroupBtn* b : row) {
      // Both looks must sit exactly at their end values; a half-faded pair matches neither test
      // and comes out as '?'.
      const bool on = GroupAlphaOf(b->selectedDisplay.get()) == 1 &&
                      GroupAlphaOf(b->unselectedDisplay.get()) == 0;
      const bool off = GroupAlphaOf(b->selectedDisplay.get()) == 0 &&
                       GroupAlphaOf(b->unselectedDisplay.get()) == 1;
      out += b->isSelected && on ? '1' : !b->isSelected && off ? '0' : '?';
    }
    return out;
  }
  static void Press(Component* member) { member->GetComponent<Button>()->Press(); }

  Canvas* canvas = nullptr;
};

TEST_F(GroupBtnTest, TheDefaultMemberIsTheOnlyOneChosenAfterTheFirstFrameWhateverTheOrder) {
  // Rows from earlier passes stay alive and keep listening, so each pass needs a group text of its
  // own.
  for (int chosen = 0; chosen < 3; ++chosen) {
    const std::string group = "Start" + std::to_string(chosen);
    std::vector<GroupBtn*> row = Row(group, chosen);
    StepFrames(1);
    std::string want = "000";
    want[chosen] = '1';
    EXPECT_EQ(Chosen(row), want) << "default member " << chosen;
  }
}

TEST_F(GroupBtnTest, AClickChoosesOnlyTheClickedMemberAndASecondClickKeepsOrClearsIt) {
  struct Case {
    bool clickCancel;
    const char* afterSecondClick;
  } cases[] = {{false, "100"}, {true, "000"}};
  for (const Case& c : cases) {
    const std::string group = c.clickCancel ? "Cancel" : "Keep";
    // The default is member 1, so the first click on member 0 has to clear another member as well
    // as choose its own.
    std::vector<GroupBtn*> row = Row(group, 1);
    for (GroupBtn* b : row) b->isClickCancel = c.clickCancel;
    StepFrames(1);
    Press(row[0]);
    EXPECT_EQ(Chosen(row), "100") << group;
    Press(row[0]);
    EXPECT_EQ(Chosen(row), c.afterSecondClick) << group;
  }
}

TEST_F(GroupBtnTest, GroupsMixedInOnePanelAndTheMarkRecordsKeepApart) {
  std::vector<GroupBtn*> a, b;
  for (int i = 0; i < 3; ++i) {  // interleaved in creation order
    a.push_back(Tile("A" + std::to_string(i), "A", i == 0));
    b.push_back(Tile("B" + std::to_string(i), "B", i == 2));
  }
  StepFrames(1);
  Press(a[1]);
  EXPECT_EQ(Chosen(a), "010");
  EXPECT_EQ(Chosen(b), "001");
  // Mark records are a separate event type, so a matching group text does not make these members
  // answer.
  GroupMarkEvent::Click("B", b[0]->gameObject());  // the same group text, the other channel
  EXPECT_EQ(Chosen(b), "001");
  // The group text is compared before the object: b[0] is named here, but the group is "C", so
  // b[0] is not chosen and b[2] is not cleared.
  GroupBtnEvent::Click("C", b[0]->gameObject());  // another group naming a member
  EXPECT_EQ(Chosen(b), "001");
}

TEST_F(GroupBtnTest, ADisabledMemberKeepsItsLookAndIsNeverToldLater) {
  std::vector<GroupBtn*> row = Row("G", 1);
  StepFrames(1);
  // A disabled member misses the record that would clear it, so two members show as chosen.
  // Enabling it replays nothing; the next press in the group puts it right.
  row[1]->SetEnabled(false);
  Press(row[0]);
  EXPECT_EQ(Chosen(row), "110");
  row[1]->SetEnabled(true);
  EXPECT_EQ(Chosen(row), "110");
  Press(row[2]);
  EXPECT_EQ(Chosen(row), "001");
}

TEST_F(GroupBtnTest, AGroupSetAtRunTimeCountsFromTheNextRecord) {
  std::vector<GroupBtn*> row = Row("Old", 0);
  GroupBtn* other = Tile("Other", "New", true);
  StepFrames(1);
  // The group is read when a record arrives, and changing it alters no state by itself. From here
  // row[0] and `other` are both chosen in "New" until a press in that group clears one of them.
  row[0]->groupId = "New";  // as the decoration shop sets it before the first click
  EXPECT_EQ(Chosen(row), "100");
  Press(row[1]);  // the old group no longer reaches it
  EXPECT_EQ(Chosen(row), "110");
  Press(other);
  EXPECT_EQ(Chosen(row), "010");
  Press(row[0]);
  EXPECT_EQ(Chosen({other}), "0");
}

TEST_F(GroupBtnTest, SetSelectedShowsALookAndLeavesTheState) {
  GroupBtn* tile = Tile("Tile");
  StepFrames(1);
  // Only the two alphas change. The state follows records and the default, so a caller that uses
  // this directly can leave look and state apart.
  tile->SetSelected(true);
  EXPECT_FALSE(tile->isSelected);
  EXPECT_EQ(GroupAlphaOf(tile->selectedDisplay.get()), 1);
  EXPECT_EQ(GroupAlphaOf(tile->unselectedDisplay.get()), 0);
  // Only one look set: the other is left alone.
  tile->unselectedDisplay = nullptr;
  tile->SetSelected(false);
  EXPECT_EQ(GroupAlphaOf(tile->selectedDisplay.get()), 0);
}

TEST_F(GroupBtnTest, TheSharedRecordKeepsTheLastGroupAndObjectAndHoldsItWeakly) {
  std::vector<GroupBtn*> row = Row("G", 0);
  StepFrames(1);
  std::vector<GroupBtnEvent> heard;
  // Records are copied as they arrive, because the bus hands out one shared record that the next
  // trigger overwrites.
  EventBus::Subscribe<GroupBtnEvent>(nullptr, [&](const GroupBtnEvent& r) { heard.push_back(r); });
  Press(row[1]);
  // `Trigger` replaces just the event name, so group "G" and the object from the last click travel
  // along with "X".
  GroupBtnEvent::Trigger("X");
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[1].EventName, "X");
  EXPECT_EQ(heard[1].groupId, "G");
  EXPECT_EQ(heard[1].clickGO.get(), row[1]->gameObject());
  EXPECT_EQ(Chosen(row), "010");  // a record of another name changes nothing
  // The shared record does not keep the clicked object alive. After this the repeated click names
  // no object, so neither remaining member matches it and both read '0'.
  Destroy(row[1]->gameObject());
  GroupBtnEvent::Trigger("ClickItem");
  ASSERT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard[2].clickGO.get(), nullptr);
  EXPECT_EQ(Chosen({row[0], row[2]}), "00");
  EXPECT_EQ(GroupBtnEvent::e().EventName, "ClickItem");
  // A record built on its own starts with an empty group instead of taking "G" from the shared
  // one.
  EXPECT_EQ(GroupBtnEvent("Named").groupId, "");
}

// ------------------------------------------------------------------------------ GroupBtn2

TEST_F(GroupBtnTest, TheScalingMemberGrowsWhenChosenAndSoundsItsDefaultBeforeTheFirstFrame) {
  // No group is set, so the three share the default one. Member 2 is the default, and member 0
  // scales a child image instead of itself.
  std::vector<GroupBtn2*> row = Build([&] {
    std::vector<GroupBtn2*> made;
    for (int i = 0; i < 3; ++i) {
      Button* button = ui::Button("Big" + std::to_string(i), canvas, {0, 0}, {100, 100});
      auto* member = button->gameObject()->AddComponent<GroupBtn2>();
      member->defSelected = i == 2;
      made.push_back(member);
    }
    // A separate look for one of them.
    made[0]->display = ui::Image("Look", made[0])->transform();
    return made;
  });
  auto scales = [&] {
    std::vector<float> out;
    for (const GroupBtn2* m : row) out.push_back(m->display->localScale().x);
    return out;
  };
  EXPECT_EQ(row[1]->display.get(), row[1]->transform());  // its own transform when unset
  StepFrames(1);
  // One sound for three members: the default sounds when it is chosen, the others stay silent. The
  // press below adds one more, so being cleared makes no sound either.
  EXPECT_EQ(log.Count("play sound:click_btn"), 1);
  EXPECT_EQ(scales(), (std::vector<float>{1, 1, 1.3f}));
  Press(row[0]);
  EXPECT_EQ(scales(), (std::vector<float>{1.3f, 1, 1}));
  EXPECT_EQ(row[0]->transform()->localScale().x, 1);  // only its look grows
  EXPECT_EQ(log.Count("play sound:click_btn"), 2);
}

// Both member types listen to the same record and compare the same group text, so a press on
// either kind clears the other.
TEST_F(GroupBtnTest, SwappingAndScalingMembersOfOneGroupTextAnswerEachOther) {
  GroupBtn* tile = Tile("Tile", "Shared", true);
  GroupBtn2* big = Build([&] {
    auto* m = ui::Button("Big", canvas)->gameObject()->AddComponent<GroupBtn2>();
    m->groupId = "Shared";
    return m;
  });
  StepFrames(1);
  Press(big);
  EXPECT_EQ(Chosen({tile}), "0");
  EXPECT_FLOAT_EQ(big->display->localScale().x, 1.3f);
  Press(tile);
  EXPECT_FLOAT_EQ(big->display->localScale().x, 1);
}

}  // namespace
}  // namespace game
