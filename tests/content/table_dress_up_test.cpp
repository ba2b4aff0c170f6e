// The scene "TableDressUp" (content/checks/dressup/table_dress_up.h): its assets and parts, the
// controller opening the first category by itself, and a child's taps on categories and items
// reaching the model through the real hit test, at the points its input script (table.input) uses.
#include "content/checks/dressup/table_dress_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "dressup/table/table_dress_up.h"
#include "dressup/table/table_dress_up_cells.h"
#include "dressup/table/table_dress_up_data.h"
#include "foundation/data/display_savers.h"
#include "interaction/canvas/image_change.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::DressType;

// Each test gets the "TableDressUp" scene after one frame, with its panel, two lists and model
// already looked up. Taps go in as screen points, and the results are read from the lists' data
// and from which parts of the model are active.
class TableDressUpTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("TableDressUp");
    StepFrames(1);  // built
    panel = FindObjectOfType<game::DressClass2Manager>();
    categories = FindObjectOfType<game::List1GridAdapter>();
    items = FindObjectOfType<game::BasicGridAdapter>();
    model = FindObjectOfType<game::DressModelManager>();
    // If one of these is missing, the fatal failure keeps the test body from running, so the
    // helpers and tests use the four pointers unchecked.
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(categories, nullptr);
    ASSERT_NE(items, nullptr);
    ASSERT_NE(model, nullptr);
  }
  GameObject* Part(const std::string& type, int id) const {
    // Parts sit in a group named after their type, so type "Shoe" with id 1 is looked up as
    // "Shoe/Shoe1". An id the type doesn't have gives null.
    Transform* part = model->transform()->Find(type + "/" + type + std::to_string(id));
    return part ? part->gameObject() : nullptr;
  }
  // The parts of a type now shown, by id.
  std::vector<int> Shown(const std::string& type) const {
    std::vector<int> out;
    // Three is the largest number of parts a type has here (Hair). For Shoe and Necklace id 2
    // finds nothing and is skipped; a type with a fourth part would need a higher bound.
    for (int id = 0; id < 3; ++id)
      if (GameObject* go = Part(type, id); go && go->activeSelf()) out.push_back(id);
    return out;
  }
  // The cell must be on view when this is called, as its holder is used directly.
  Vector2 CategoryAt(int index) const {
    return test_support::ScreenPointOf(categories->GetItemViewsHolderIfVisible(index)->root.get());
  }
  Vector2 ItemAt(int index) const {
    return test_support::ScreenPointOf(items->GetItemViewsHolderIfVisible(index)->root.get());
  }
  // Read from the adapter's data and not from the cells, so it can be checked right after a tap,
  // before the cells have settled.
  std::vector<int> ListedIds() const {
    std::vector<int> out;
    for (const game::DressDataItem& item : items->Data.List()) out.push_back(item.id);
    return out;
  }
  // A new pointer for each tap, so no press state carries over from the one before.
  void Tap(Vector2 at) {
    test_support::Pointer finger;
    finger.Tap(at);
  }

  game::DressClass2Manager* panel = nullptr;
  game::List1GridAdapter* categories = nullptr;
  game::BasicGridAdapter* items = nullptr;
  game::DressModelManager* model = nullptr;
};

TEST_F(TableDressUpTest, TheAssetsAndThePartsAreInPlace) {
  Resources& res = world().resources();
  auto rows = res.Load<game::DressClass1Data>("TableDressUp/Categories");
  ASSERT_NE(rows, nullptr);
  // The order matters beyond this test: the tapping test picks categories by position, 1 for Shoe
  // and 2 for Necklace.
  ASSERT_EQ(rows->GetDataCount(), 3);
  EXPECT_EQ(rows->GetItem(0).type, DressType::Hair);
  EXPECT_EQ(rows->GetItem(1).type, DressType::Shoe);
  EXPECT_EQ(rows->GetItem(2).type, DressType::Necklace);
  for (const auto& row : rows->dataList) EXPECT_TRUE(row.iconPrefab);
  auto data = res.Load<game::DressData>("TableDressUp/Data");
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(data->GetDataCount(), 3);
  EXPECT_EQ(data->GetItem(0).dressItems.size(), 3u);
  EXPECT_EQ(data->GetItem(1).dressItems.size(), 2u);
  EXPECT_EQ(data->GetItem(2).dressItems.size(), 2u);
  // The panel must hold the very asset that Load returns, not an equal copy.
  EXPECT_EQ(panel->dressData, data);
  EXPECT_EQ(panel->dressClass2Data, res.Load<game::DressClass2Data>("TableDressUp/Items"));

  // The model: each part tagged with its id, the third hair a reveal surface, the first hair on.
  for (const auto& [type, count] :
       std::vector<std::pair<std::string, int>>{{"Hair", 3}, {"Shoe", 2}, {"Necklace", 2}})
    for (int id = 0; id < count; ++id) {
      // The tag must equal the number in the part's name, as the other checks find parts by that
      // number.
      GameObject* part = Part(type, id);
      ASSERT_NE(part, nullptr) << type << id;
      EXPECT_EQ(part->GetComponent<game::DataInt>()->TypeId, id);
    }
  EXPECT_NE(Part("Hair", 2)->GetComponent<game::ImageChange>(), nullptr);
  EXPECT_EQ(Shown("Hair"), std::vector<int>{0});
  EXPECT_TRUE(Shown("Shoe").empty());
  EXPECT_EQ(model->entityPaths.size(), 3u);

  auto* controller = FindObjectOfType<game::DressUpGameController>();
  EXPECT_EQ(controller->dressClass2Manager.get(), panel);
  EXPECT_NE(controller->dressClass1Manager.get(), nullptr);
  EXPECT_NE(controller->modelScaleController.get(), nullptr);
  EXPECT_FALSE(panel->isShow);
}

TEST_F(TableDressUpTest, TheFirstCategoryOpensByItselfAndTapsDressTheModel) {
  // Two looks bracket the automatic opening: nothing is chosen at 2.9 s, and Hair is open at 3.2
  // s.
  Advance(2.9);
  EXPECT_EQ(panel->dressType, DressType::Error);
  Advance(0.3);
  EXPECT_EQ(panel->dressType, DressType::Hair);
  EXPECT_TRUE(panel->isShow);
  EXPECT_EQ(ListedIds(), (std::vector<int>{0, 1, 2}));
  Advance(1);  // the panel's show and the sweep done
  EXPECT_TRUE(FindObjectOfType<game::DressUpGameController>()->nextStepBtn->isShowing());

  // The script's points (table.input) are the cells' centres.
  const std::vector<Vector2> categoryPoints{{240, 720}, {240, 520}, {240, 320}};
  // Two units of tolerance allow for rounding in the layout. If the cells move further, these
  // points and the script's must change together.
  for (int i = 0; i < 3; ++i)
    EXPECT_LT(Vector2::Distance(CategoryAt(i), categoryPoints[std::size_t(i)]), 2) << i;

  Tap(categoryPoints[1]);
  EXPECT_EQ(panel->dressType, DressType::Shoe);
  EXPECT_EQ(ListedIds(), (std::vector<int>{0, 1}));
  // Gives the new list time to settle before the positions of its cells are measured.
  Advance(1);
  const std::vector<Vector2> itemPoints{{1610, 750}, {1610, 594}};
  for (int i = 0; i < 2; ++i)
    EXPECT_LT(Vector2::Distance(ItemAt(i), itemPoints[std::size_t(i)]), 2) << i;
  Tap(itemPoints[1]);
  EXPECT_EQ(Shown("Shoe"), std::vector<int>{1});
  EXPECT_EQ(items->selectedIndex, 1);

  Tap(categoryPoints[2]);
  // Long enough for the zoom to end, since the scale is compared exactly.
  Advance(1.1);
  EXPECT_EQ(RectOf(model)->localScale(), Vector3(1.25f, 1.25f, 1));  // zoomed for the necklace
  // The point was measured on the shoe list; it serves here because the necklaces also fill a list
  // of two in the same panel.
  Tap(itemPoints[0]);
  EXPECT_EQ(Shown("Necklace"), std::vector<int>{0});
  // Dressing one type leaves the others as they were: the shoe chosen earlier and the hair worn
  // from the start both stay.
  EXPECT_EQ(Shown("Shoe"), std::vector<int>{1});
  EXPECT_EQ(Shown("Hair"), std::vector<int>{0});
  // One for each item tapped, the shoe and the necklace. The three categories opened along the way
  // add none.
  EXPECT_EQ(log.Count("play sound:换装小件"), 2);

  // The empty space around everything hides the item panel.
  Tap({500, 100});
  EXPECT_FALSE(panel->isShow);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace content
