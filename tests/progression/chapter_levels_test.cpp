// The chapter-and-level model of the central game state: ratings, open levels, the frontier a
// pass moves, the kept best score, titles per language (and the table's missing cells), and the
// saved-picture slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/io/store.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::TotalGameManager;

// Runs the game state's chapter and level rules over a small generated title table. Scores live in
// one flat array, five levels to a chapter, so tests speak in chapter and level or in the flat
// index. Frontier puts the furthest pass where a test wants it, Pass finishes a level through
// PassLevel, and FrontierNow reads where the frontier went. Scores and the frontier also go to
// Prefs, which some tests read directly.
class ChapterLevelsTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // Rows by level; row 2 has only 12 columns (no title in other languages).
    std::string table;
    // The twelve filler cells put the Chinese title in column 12 and the English one in column 13,
    // counted from 0; row 2 ends after column 12.
    for (int row = 0; row < 9; ++row) {
      for (int column = 0; column < 12; ++column) table += "c" + std::to_string(column) + ",";
      table += "标题" + std::to_string(row);
      if (row != 2) table += ",Title" + std::to_string(row);
      table += "\r\n";
    }
    world().resources().AddText("ConstData/dangao", table);
    tgm = Build([&] { return Make("State")->AddComponent<TotalGameManager>(); });
  }
  // The chapter part counts from 1 and the level part is the last level passed, from 0: (1, 3)
  // means four levels of chapterIndex 0 are done, and -1 means none yet.
  void Frontier(int chapter, int level) {
    tgm->passChapterIndexMax = chapter;
    tgm->passLevelIndexMax = level;
  }
  void Pass(int chapter, int level, float score = 80) {
    tgm->chapterIndex = chapter;
    tgm->levelIndex = level;
    tgm->PassLevel(score);
  }
  std::pair<int, int> FrontierNow() const {
    return {tgm->passChapterIndexMax, tgm->passLevelIndexMax};
  }

  TotalGameManager* tgm = nullptr;
};

// The scores sit on both sides of each boundary: 95 is the lowest that gives 4, 86 gives 3, 71
// gives 2 and 50 gives 1.
TEST_F(ChapterLevelsTest, RatingsAtTheirEdges) {
  const std::vector<std::pair<int, const char*>> want = {{4, "完美"}, {3, "超赞"}, {3, "超赞"},
                                                         {2, "可口"}, {2, "可口"}, {1, "一般"},
                                                         {1, "一般"}, {0, "失败"}};
  const std::vector<int> scores = {95, 94, 86, 85, 71, 70, 50, 49};
  for (std::size_t i = 0; i < scores.size(); ++i) {
    SCOPED_TRACE(scores[i]);
    EXPECT_EQ(TotalGameManager::GetPingJiaLevel(scores[i]), want[i].first);
    EXPECT_EQ(TotalGameManager::GetPingJiaStr(scores[i]), want[i].second);
  }
}

TEST_F(ChapterLevelsTest, IndicesStarsAndOpenLevels) {
  EXPECT_EQ(TotalGameManager::GetArrayIndex(2, 3), 13);
  tgm->chapterIndex = 1;
  tgm->levelIndex = 4;
  EXPECT_EQ(tgm->GetArrayIndex(), 9);
  EXPECT_EQ(tgm->GetBestItemIndex(), 9);
  EXPECT_EQ(tgm->GetPassLevelCountIndex(), 0);
  tgm->scoreArray[0] = tgm->scoreArray[1] = tgm->scoreArray[2] = 60;
  // Level 3 stays without a score, so GetPassLevelCountIndex must stop at 3 although four levels
  // have one. The chapter's sum still takes in level 4: 3 * 60 + 90 = 270.
  tgm->scoreArray[4] = 90;
  EXPECT_EQ(tgm->GetPassLevelCountIndex(), 3);
  EXPECT_FLOAT_EQ(tgm->GetStarCount(0), 270);
  EXPECT_FLOAT_EQ(tgm->GetStarCount(0, 4), 90);
  EXPECT_TRUE(tgm->IsLevelOpen(0));
  EXPECT_TRUE(tgm->IsLevelOpen(5));  // the level before has a score
  EXPECT_FALSE(tgm->IsLevelOpen(7));
  tgm->scoreArray.assign(30, 1);
  EXPECT_EQ(tgm->GetPassLevelCountIndex(), 30);
  tgm->openAllLevel = true;
  // Five scores of 1 would add up to 5; openAllLevel makes the chapter answer 20 instead.
  EXPECT_FLOAT_EQ(tgm->GetStarCount(3), 20);
  EXPECT_TRUE(tgm->IsLevelOpen(29));
}

TEST_F(ChapterLevelsTest, ChaptersAndLevelsOutsideTheModelAnswerNothing) {
  // Switched on to show that the range check wins over it.
  tgm->openAllLevel = true;
  EXPECT_EQ(tgm->GetStarCount(6), 0);
  EXPECT_EQ(tgm->GetStarCount(-1), 0);
  EXPECT_EQ(tgm->GetStarCount(6, 0), 0);
  EXPECT_FALSE(tgm->IsLevelOpen(30));
  EXPECT_FALSE(tgm->IsLevelOpen(-1));
  EXPECT_EQ(tgm->OpenLevelIndex(9), 0);
  tgm->chapterIndex = 7;
  tgm->PassLevel(90);
  EXPECT_EQ(FrontierNow(), std::make_pair(0, -1));
  EXPECT_TRUE(log.Contains("does not exist"));
}

TEST_F(ChapterLevelsTest, APassMovesTheFrontierOnlyWhenItReachesIt) {
  EXPECT_EQ(FrontierNow(), std::make_pair(0, -1));  // a new game
  EXPECT_EQ(tgm->OpenLevelIndex(0), 0);
  Pass(0, 0);
  EXPECT_EQ(FrontierNow(), std::make_pair(1, 0));
  EXPECT_EQ(tgm->OpenLevelIndex(0), 1);
  // Level 4 is the last of its chapter, so passing it from (1, 3) gives (2, -1) and not (1, 4).
  // Chapter 0 then answers 99, past any real level, and chapter 1 answers -1 + 1 = 0.
  Frontier(1, 3);
  Pass(0, 4);
  EXPECT_EQ(FrontierNow(), std::make_pair(2, -1));  // the next chapter opens
  EXPECT_EQ(tgm->OpenLevelIndex(0), 99);
  EXPECT_EQ(tgm->OpenLevelIndex(1), 0);
  Pass(0, 2);
  EXPECT_EQ(FrontierNow(), std::make_pair(2, -1));  // a replay behind it
  Frontier(6, 3);
  Pass(5, 4);
  EXPECT_EQ(FrontierNow(), std::make_pair(6, 4));  // the last chapter has none after it
  EXPECT_EQ(Prefs::GetInt("passChapterIndexMax"), 6);
  EXPECT_EQ(Prefs::GetInt("passLevelIndexMax"), 4);
}

TEST_F(ChapterLevelsTest, APassKeepsTheBestScoreAndStillChecksAndSaves) {
  Pass(1, 2, 90);
  EXPECT_TRUE(tgm->isPassLevel);  // a first result
  EXPECT_FLOAT_EQ(Prefs::GetFloat("starCount_7"), 90);
  // Without this delete, the 90 read below could be left over from the first pass; it must be
  // written again by the weaker one.
  Prefs::DeleteKey("starCount_7");
  Pass(1, 2, 70);
  EXPECT_FLOAT_EQ(tgm->scoreArray[7], 90);
  EXPECT_FALSE(tgm->isPassLevel);                       // not a new best
  EXPECT_FLOAT_EQ(Prefs::GetFloat("starCount_7"), 90);  // saved all the same
  EXPECT_TRUE(Prefs::HasKey("LevelFinish_7"));
}

TEST_F(ChapterLevelsTest, TitlesPerLanguageAtTheCurrentLevelAndNumbered) {
  Prefs::SetInt("MyAppLanguage", 1);
  EXPECT_EQ(tgm->GetTitle(3), "标题3");
  tgm->levelIndex = 7;
  EXPECT_EQ(tgm->GetTitle(-1), "标题7");
  // The argument 0 does not pick row 0: the answer is still for levelIndex 7.
  EXPECT_EQ(tgm->GetTitle2(0), "2-2 标题7");
  Prefs::SetInt("MyAppLanguage", 0);
  EXPECT_EQ(tgm->GetTitle(3), "Title3");
  EXPECT_EQ(tgm->GetTitle2(-1), "2-2 Title7");
}

TEST_F(ChapterLevelsTest, ATitleTheTableLacksIsEmptyAndLogged) {
  Prefs::SetInt("MyAppLanguage", 0);
  EXPECT_EQ(tgm->GetTitle(99), "");
  EXPECT_EQ(tgm->GetTitle(2), "");  // a row of 12 columns
  EXPECT_EQ(log.Count("the title table has no row"), 2);
  Prefs::SetInt("MyAppLanguage", 1);
  EXPECT_EQ(tgm->GetTitle(2), "标题2");
}

TEST_F(ChapterLevelsTest, SavedPicturesTakeTheChaptersSlotsInTurn) {
  std::vector<std::string> names;
  // Chapter 0 has two slots, so the third save comes back to image0_0; chapter 1 has one and
  // repeats it.
  for (int i = 0; i < 3; ++i) names.push_back(tgm->GetSaveImageName());
  EXPECT_EQ(names, (std::vector<std::string>{"image0_0", "image0_1", "image0_0"}));
  tgm->chapterIndex = 1;
  for (int i = 0; i < 2; ++i) EXPECT_EQ(tgm->GetSaveImageName(), "image1_0");
  tgm->chapterIndex = 2;
  Prefs::SetInt("LastSaveImageName_ChapterIndex_2", -4);  // counts as absent
  EXPECT_EQ(tgm->GetSaveImageName(), "image2_0");
  EXPECT_EQ(Prefs::GetInt("LastSaveImageName_ChapterIndex_2"), 0);
}

}  // namespace
