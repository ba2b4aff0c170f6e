// Marks on the last chosen drag item of a group: one mark per group, the slot hidden while its
// item is dragged by a real finger, and a mark without a drag item.
#include "interaction/drag/group_mark.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

class GroupMarkTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  // An armed drag item at `at` (canvas units) with its slot "DragItemMark" and mark "Image".
  GroupMark* Item(const std::string& name, Vector2 at, const std::string& group = "GroupMark1") {
    return Build([&] {
      RectTransform* home = ui::Rect(name + "Home", canvas, at, {200, 200});
      Image* icon = ui::Image(name, home, {0, 0}, {120, 120});
      auto* item = icon->gameObject()->AddComponent<DragItem>();
      item->AutoPlay = true;
      item->AddActionTrigger();
      RectTransform* slot = ui::Rect("DragItemMark", icon);
      ui::Image("Image", slot, {40, 40}, {30, 30})->raycastTarget = false;
      auto* mark = icon->gameObject()->AddComponent<GroupMark>();
      mark->groupId = group;
      return mark;
    });
  }
  static std::string Marks(const std::vector<GroupMark*>& marks) {
    std::string out;
    for (const GroupMark* m : marks) out += m->mark->gameObject()->activeSelf() ? '1' : '0';
    return out;
  }

  Canvas* canvas = nullptr;
};

TEST_F(GroupMarkTest, ShowingOneMarkHidesTheOthersOfItsGroupOnly) {
  std::vector<GroupMark*> row = {Item("A", {-400, 0}), Item("B", {0, 0}), Item("C", {400, 0})};
  GroupMark* apart = Item("D", {0, 300}, "Other");
  StepFrames(1);
  ASSERT_TRUE(row[0]->markSlot);  // found by their default names
  ASSERT_TRUE(row[0]->mark);
  EXPECT_EQ(Marks(row), "000");  // hidden at the start
  apart->ShowMark();
  row[1]->ShowMark();
  EXPECT_EQ(Marks(row), "010");
  row[2]->ShowMark();
  EXPECT_EQ(Marks(row), "001");
  EXPECT_EQ(Marks({apart}), "1");
  GroupMarkEvent::Trigger("X");  // the last group and object, another name: nothing
  EXPECT_EQ(GroupMarkEvent::e().groupId, "GroupMark1");
  EXPECT_EQ(GroupMarkEvent::e().clickGO.get(), row[2]->gameObject());
  EXPECT_EQ(Marks(row), "001");
  GroupBtnEvent::Click("GroupMark1", row[0]->gameObject());  // the button channel: apart
  EXPECT_EQ(Marks(row), "001");
  row[2]->HideMark();
  EXPECT_EQ(Marks(row), "000");
}

TEST_F(GroupMarkTest, ADragHidesTheSlotAndTheReleaseShowsItWithTheMarkAsItWas) {
  for (bool shown : {true, false}) {
    SCOPED_TRACE(shown);
    GroupMark* mark = Item(shown ? "Shown" : "Hidden", {0, 0});
    StepFrames(1);
    if (shown) mark->ShowMark();
    GameObject* slot = mark->markSlot->gameObject();
    test_support::Pointer finger;
    finger.Press({960, 540});
    finger.MoveTo({1160, 540}, 6);
    EXPECT_FALSE(slot->activeSelf());
    finger.Release();
    StepFrames(2);
    EXPECT_TRUE(slot->activeSelf());
    EXPECT_EQ(mark->mark->gameObject()->activeSelf(), shown);
    Destroy(mark->transform()->parent()->gameObject());
    StepFrames(1);
  }
}

TEST_F(GroupMarkTest, WithoutADragItemTheMarkWorksAndTheDragListeningIsSkipped) {
  GroupMark* mark = Build([&] {
    Image* icon = ui::Image("Plain", canvas);
    Transform* own = ui::Rect("Own", icon);
    auto* m = icon->gameObject()->AddComponent<GroupMark>();
    m->mark = own;  // set by the scene: no slot needed
    return m;
  });
  StepFrames(1);
  EXPECT_TRUE(log.Contains("no DragItem"));
  EXPECT_FALSE(mark->markSlot);
  EXPECT_FALSE(mark->mark->gameObject()->activeSelf());
  mark->ShowMark();
  EXPECT_TRUE(mark->mark->gameObject()->activeSelf());
}

}  // namespace
}  // namespace game
