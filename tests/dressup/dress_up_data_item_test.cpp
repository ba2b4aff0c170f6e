// The dress-up record: its key, text form and reading back (malformed texts keep the names), the
// clear item, the price read from the game state at each read, and the exclusion rule's groups.
#include "dressup/dress_up_data_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"

namespace {
using game::DressUpDataItem;
using game::MutuallyExclusiveDressUpItem;

class DressUpDataItemTest : public test_support::WorldTest {};

TEST_F(DressUpDataItemTest, KeyAndTextFormReadBackToTheSameNames) {
  auto item = DressUpDataItem::Detached("Hair", "h1");
  EXPECT_EQ(item->FullKey(), "Hair|h1");
  EXPECT_EQ(item->ToJsonData(), "{Hair|h1}");
  auto copy = DressUpDataItem::Detached("x", "y");
  // Starts from other names, so a match can only come from the text read.
  copy->FromJsonData(item->ToJsonData());
  EXPECT_EQ(copy->typeName, "Hair");
  EXPECT_EQ(copy->itemName, "h1");
  // Reached through the lower layers' base, as locks and price tags read it.
  const game::DressUpItemMarker& marker = *item;
  EXPECT_EQ(marker.FullKey(), "Hair|h1");
}

TEST_F(DressUpDataItemTest, FromJsonDataReadsBetweenTheFirstMarksAndRefusesTheRest) {
  // The names expected after reading, and whether the text is refused with an error.
  struct Case {
    std::string text, type, item;
    bool error;
  };
  // The marks must stand in the order brace, bar, brace. The type lies between the first two and
  // the item between the last two, so x{Shoe|s2}y gives Shoe and s2 and the letters outside are
  // ignored. An empty item is accepted.
  const std::vector<Case> cases = {
      {"{Hair|h1}", "Hair", "h1", false},
      {"{Hair|}", "Hair", "", false},
      {"x{Shoe|s2}y", "Shoe", "s2", false},
      {"Hair|h1", "Old", "o", true},  // no braces
      {"{Hair|h1", "Old", "o", true},
      {"}|{", "Old", "o", true},  // every mark out of order
      {"|{x}", "Old", "o", true},
      {"{a}|", "Old", "o", true},
      {"", "Old", "o", true},
  };
  for (const Case& c : cases) {
    // The log is shared by the cases, so an error from an earlier one must not count for this one.
    log.Clear();
    auto item = DressUpDataItem::Detached("Old", "o");
    // A refused text changes neither name: the record stays at Old and o, never half read.
    item->FromJsonData(c.text);
    EXPECT_EQ(item->typeName, c.type) << c.text;
    EXPECT_EQ(item->itemName, c.item) << c.text;
    EXPECT_EQ(log.Contains("Data Error:" + c.text), c.error) << c.text;
  }
}

TEST_F(DressUpDataItemTest, OnlyTheWholeWordClearInAnyCaseIsTheClearItem) {
  // A longer word, a cut one and an accented letter all fail; only the case of the letters is
  // ignored.
  for (const auto& [name, clear] : std::vector<std::pair<std::string, bool>>{{"clear", true},
                                                                             {"CLEAR", true},
                                                                             {"Clear", true},
                                                                             {"clearer", false},
                                                                             {"clea", false},
                                                                             {"", false},
                                                                             {"cléar", false}}) {
    EXPECT_EQ(DressUpDataItem::Detached("Hair", name)->isClearItem(), clear) << name;
  }
}

TEST_F(DressUpDataItemTest, PriceIsReadFromTheGameStateAtEveryRead) {
  auto item = DressUpDataItem::Detached("Hat", "Hat_1");
  EXPECT_EQ(item->Price(), 0);  // no game state
  world().resources().AddText("ConstData/fuzhuangprice",
                              "typeName,itemName,描述,价格\r\nHat,Hat_1,红帽,100\r\n");
  // The price table is registered before the state is built, so it is there whenever the state
  // reads it.
  Build([&] { return Make("State")->AddComponent<game::TotalGameManager>(); });
  EXPECT_EQ(item->Price(), 100);
  // The same record now gives another price, because it keeps none itself and looks it up by its
  // current names. Rows match on type and item together.
  item->itemName = "Hat_2";  // no row
  EXPECT_EQ(item->Price(), 0);
  item->typeName = "Coat";
  item->itemName = "Hat_1";  // the item's name under another type: no row either
  EXPECT_EQ(item->Price(), 0);
}

TEST_F(DressUpDataItemTest, TheGameStateMakesDetachedRecordsThroughItsHook) {
  ASSERT_NE(game::TotalGameManager::dressUpItemMaker, nullptr);
  // The caller owns the record, which belongs to no game object and is seen through the base type.
  std::unique_ptr<game::DressUpItemMarker> made =
      game::TotalGameManager::dressUpItemMaker("Hair", "h2");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->gameObject(), nullptr);
  EXPECT_EQ(made->FullKey(), "Hair|h2");
}

TEST_F(DressUpDataItemTest, ACloneCarriesTheNames) {
  auto* go = Build([&] { return Make("Item"); });
  auto* item = go->AddComponent<DressUpDataItem>();
  item->typeName = "Shoe";
  item->itemName = "s1";
  // Names set on the component at run time travel with the copied object.
  auto* copy = platform::Instantiate(*go)->GetComponent<DressUpDataItem>();
  EXPECT_EQ(copy->FullKey(), "Shoe|s1");
}

TEST_F(DressUpDataItemTest, GetListPutsTheTypesOwnGroupFirst) {
  // Both stands in each group on purpose, to show which one wins.
  const MutuallyExclusiveDressUpItem rule{{"Dress", "Both"}, {"Top", "Skirt", "Both"}};
  struct Case {
    std::string type;
    std::vector<std::string> same, dif;
    bool contained;
  };
  const std::vector<Case> cases = {
      {"Dress", {"Dress", "Both"}, {"Top", "Skirt", "Both"}, true},
      {"Skirt", {"Top", "Skirt", "Both"}, {"Dress", "Both"}, true},
      {"Both", {"Dress", "Both"}, {"Top", "Skirt", "Both"}, true},   // in both: the first list
      {"Hair", {"Top", "Skirt", "Both"}, {"Dress", "Both"}, false},  // in neither
  };
  for (const Case& c : cases) {
    // The old entries show that GetList replaces what the caller's lists held.
    std::vector<std::string> same = {"stale"}, dif = {"stale"};
    rule.GetList(c.type, same, dif);
    EXPECT_EQ(same, c.same) << c.type;
    EXPECT_EQ(dif, c.dif) << c.type;
    // A type in neither group gets the same lists as one in the second: Hair is answered like
    // Skirt. Only Contain tells them apart, so ask it before using the lists.
    EXPECT_EQ(rule.Contain(c.type), c.contained) << c.type;
  }
}

}  // namespace
