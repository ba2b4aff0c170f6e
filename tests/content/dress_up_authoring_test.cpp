// The scene "DressUpAuthoring" (content/checks/dressup/dress_up_authoring.h): its hierarchy
// scanned, the data made and the dress-up wired onto it through its buttons, a category picture and
// an item cell tapped through the real hit test at the points of its input script (author.input),
// and the price table written to the assets folder.
#include "content/checks/dressup/dress_up_authoring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "dressup/table/dress_up_authoring.h"
#include "dressup/table/table_dress_up.h"
#include "dressup/table/table_dress_up_cells.h"
#include "foundation/data/read_csv.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::DressType;

// Drives the scene by taps in a fixed order: the scan leaves the package lists and dressData
// filled, the build leaves the first child showing in the sets checked, and a cell tap then
// changes that choice. Results are read back from which children of a set are active, from the
// panel's own state and from the written file. SetUp hands each test a loaded scene and its
// creator.
class DressUpAuthoringTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("DressUpAuthoring");
    StepFrames(1);  // built
    creator = FindObjectOfType<game::DressUpSystemCreate>();
    ASSERT_NE(creator, nullptr);
  }
  // Canvas points count from the middle of a 1920 by 1080 screen, y upwards: (-760, 200) becomes
  // (200, 740).
  static Vector2 Screen(Vector2 canvas) { return {960 + canvas.x, 540 + canvas.y}; }
  void Tap(Vector2 at) {
    test_support::Pointer finger;
    finger.Tap(at);
  }
  // Lists the indexes of a set's children whose own active flag is on. A set that isn't found
  // gives an empty list, so comparing with {0} also proves that the set exists.
  std::vector<int> Shown(const std::string& set) const {
    std::vector<int> out;
    Transform* t = creator->transform()->Find(set);
    for (int i = 0; t && i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->activeSelf()) out.push_back(i);
    return out;
  }

  game::DressUpSystemCreate* creator = nullptr;
};

TEST_F(DressUpAuthoringTest, ScanBuildAndPricesRunTheToolsOnTheSceneAndTheDressUpWorks) {
  // SetUp has already run one frame; after this second one the count must still be 1, so a line
  // logged every frame would fail.
  StepFrames(1);
  EXPECT_EQ(log.Count("DressUpSystemCreate on Authoring"), 1);
  Tap(Screen(kAuthoringScanAt));
  ASSERT_EQ(creator->PackageList.size(), 2u);
  EXPECT_EQ(creator->typePackageList.size(), 2u);
  ASSERT_NE(creator->dressData, nullptr);
  EXPECT_EQ(creator->dressData->GetItem(0).dressItems.size(), 3u);
  auto* label = FindObjectOfType<AuthoringPanel>()->label.get();
  EXPECT_NE(label->text().find("Hair: Class2_头发 Entity1_头发 Entity2_头发"), std::string::npos);
  EXPECT_NE(label->text().find("Shoe: Class2_鞋 Entity1_鞋"), std::string::npos);

  Tap(Screen(kAuthoringBuildAt));
  EXPECT_EQ(Shown("Entity1_头发"), std::vector<int>{0});
  EXPECT_EQ(Shown("Entity1_鞋"), std::vector<int>{0});
  Transform* grid = creator->transform()->Find("Class2Grid");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(RectOf(grid->gameObject())->anchoredPosition(), kAuthoringGridAt);

  // The script's points (author.input): the hair picture, then the item grid's third cell.
  EXPECT_LT(Vector2::Distance(Screen(kAuthoringHairPictureAt), {200, 740}), 1);
  Tap({200, 740});
  auto* panel = grid->GetComponent<game::DressClass2Manager>();
  EXPECT_EQ(panel->dressType, DressType::Hair);
  Advance(1);
  // The holder is null when the third cell (index 2) isn't in view. Its centre is then compared
  // with the script's point before the tap, so a shifted layout fails here and not as a wrong item
  // chosen below.
  auto* third = panel->gridAdapter->GetItemViewsHolderIfVisible(2);
  ASSERT_NE(third, nullptr);
  EXPECT_LT(Vector2::Distance(test_support::ScreenPointOf(third->root.get()), {1630, 538}), 2);
  Tap({1630, 538});
  // One tap moves both hair sets from child 0 to child 2, and the grid's selected index follows.
  EXPECT_EQ(Shown("Entity1_头发"), std::vector<int>{2});
  EXPECT_EQ(Shown("Entity2_头发"), std::vector<int>{2});
  EXPECT_EQ(panel->gridAdapter->selectedIndex, 2);

  Tap(Screen(kAuthoringPricesAt));
  auto text = Files::ReadText(Folders::Assets() / "ConstData/fuzhuangprice.csv");
  ASSERT_TRUE(text) << text.error();
  // Searching backwards from position 0 can only match at the very start, so this is a prefix
  // test: the header and the first row's names are fixed, while the price after them is left open.
  EXPECT_EQ(text->rfind("typeName,itemName,描述,价格\r\nHair,h1,h1,", 0), 0u);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(DressUpAuthoringTest, TheBaseCorrespondenceIsARegisteredResourceWithTheDefaults) {
  auto base = world().resources().Load<game::DressTypeCorrespondence>(
      game::DressUpSystemCreate::kCorrespondenceBase);
  ASSERT_NE(base, nullptr);
  EXPECT_EQ(base->dataList.size(), 10u);
  EXPECT_EQ(base->GetDress("头发"), DressType::Hair);
}

}  // namespace
}  // namespace content
