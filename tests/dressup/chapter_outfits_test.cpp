// The best and worst outfits of a level, made by the salon's record maker: one table cell into
// items, the ten outfit columns with the accessories read three times, and the table's faults.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "platform/core/world.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"

namespace {
using game::DressUpDataItem;
using game::TotalGameManager;

// Turns items into their type|item keys, so one vector comparison checks count, order and names
// together.
std::vector<std::string> Keys(const TotalGameManager::DressUpItems& items) {
  std::vector<std::string> out;
  for (const auto& item : items) out.push_back(item->FullKey());
  return out;
}

class ChapterOutfitsTest : public test_support::WorldTest {
 protected:
  // Puts the rows under a header whose outfit columns c3 to c12 sit at cell indexes 3 to 12. The
  // rows bring their own line endings.
  void UseTable(const std::string& rows) {
    world().resources().AddText("ConstData/fuzhuang",
                                "id,a,b,c3,c4,c5,c6,c7,c8,c9,c10,c11,c12\r\n" + rows);
  }
  TotalGameManager::DressUpItems best, worst;
};

TEST_F(ChapterOutfitsTest, ACellGivesItsNumberedItemsInOrder) {
  // Both separators split the cell, the empty piece and x give no item, and table numbers count
  // from one: 1, 3, 2 become 0, 2, 1.
  const auto items = TotalGameManager::GetDressUpDataItems("yifu", "1、3,,x,2");
  EXPECT_EQ(Keys(items), (std::vector<std::string>{"yifu|yifu_0", "yifu|yifu_2", "yifu|yifu_1"}));
  ASSERT_NE(dynamic_cast<DressUpDataItem*>(items[0].get()), nullptr);
  EXPECT_EQ(dynamic_cast<DressUpDataItem*>(items[0].get())->itemName, "yifu_0");
  // Only 0 and -1 are taken here, and they too go down by one, to -1 and -2. The signed +2, the
  // fraction, the number after a space and the one too large for 32 bits are dropped.
  EXPECT_EQ(Keys(TotalGameManager::GetDressUpDataItems("xie", "+2,0,-1,2.5, 3,99999999999")),
            (std::vector<std::string>{"xie|xie_-1", "xie|xie_-2"}));
}

TEST_F(ChapterOutfitsTest, TheTenColumnsFillBestAndWorstWithTheAccessoriesThrice) {
  // Best and worst alternate from index 3: value 1 is the best lianyiqun, 2 the worst, 3 the best
  // yifu. Value 7 serves xianglian, erhuan and toushi alike, hence three keys ending in 6.
  UseTable("r1,,,1,2,3,4,5,6,7,8,9,10\r\nr2,,,1、2,,,,,,,,,\r\n");
  TotalGameManager::GetBestArray(0, 0, best, worst);
  EXPECT_EQ(Keys(best),
            (std::vector<std::string>{"lianyiqun|lianyiqun_0", "yifu|yifu_2", "toufa|toufa_4",
                                      "xianglian|xianglian_6", "erhuan|erhuan_6", "toushi|toushi_6",
                                      "xie|xie_8"}));
  EXPECT_EQ(Keys(worst),
            (std::vector<std::string>{"lianyiqun|lianyiqun_1", "yifu|yifu_3", "toufa|toufa_5",
                                      "xianglian|xianglian_7", "erhuan|erhuan_7", "toushi|toushi_7",
                                      "xie|xie_9"}));
  TotalGameManager::GetBestArray(0, 1, best, worst);  // emptied first
  EXPECT_EQ(Keys(best),
            (std::vector<std::string>{"lianyiqun|lianyiqun_0", "lianyiqun|lianyiqun_1"}));
  EXPECT_TRUE(worst.empty());
  EXPECT_FALSE(log.Contains("csv解析"));
}

TEST_F(ChapterOutfitsTest, AMissingRowLeavesBothEmptyAndAShortRowKeepsWhatCameBefore) {
  // The row ends at index 7, so toufa has a best cell but no worst one: reading stops there with
  // one message.
  UseTable("r1,,,1,2,3,4,5\r\n");
  TotalGameManager::GetBestArray(1, 0, best, worst);
  EXPECT_TRUE(best.empty());
  EXPECT_TRUE(worst.empty());
  EXPECT_EQ(log.Count("csv解析:"), 1);
  TotalGameManager::GetBestArray(0, 0, best, worst);
  EXPECT_EQ(Keys(best),
            (std::vector<std::string>{"lianyiqun|lianyiqun_0", "yifu|yifu_2", "toufa|toufa_4"}));
  EXPECT_EQ(Keys(worst), (std::vector<std::string>{"lianyiqun|lianyiqun_1", "yifu|yifu_3"}));
  EXPECT_EQ(log.Count("csv解析:"), 2);
}

TEST_F(ChapterOutfitsTest, WithoutTheMakerBothLogAndGiveNothing) {
  UseTable("r1,,,1,2,3,4,5,6,7,8,9,10\r\n");
  // The maker is static and outlives the test, so it is put back before the checks on the outfits.
  const auto maker = TotalGameManager::dressUpItemMaker;
  TotalGameManager::dressUpItemMaker = nullptr;
  EXPECT_TRUE(TotalGameManager::GetDressUpDataItems("yifu", "1").empty());
  TotalGameManager::GetBestArray(0, 0, best, worst);
  TotalGameManager::dressUpItemMaker = maker;
  EXPECT_TRUE(best.empty());
  EXPECT_TRUE(worst.empty());
  // One message for each call: GetBestArray reports once, not once for each column.
  EXPECT_EQ(log.Count("no dress-up item maker"), 2);
}

}  // namespace
