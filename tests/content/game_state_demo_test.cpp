// The game-state demo played through its buttons, and the unlock keys the content defines.
#include "content/checks/progression/game_state.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "foundation/data/read_csv.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::TotalGameManager;
using test_support::TapOn;

// Plays the demo by tapping its buttons, then compares the texts on screen, the manager's fields
// and the stored settings. `SetUp` must run the scene for two frames before the manager is fetched
// and used. The separate key check at the end reads the price table directly and needs no scene
// loaded.
class GameStateDemoTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // Stored before the scene loads, so that whatever reads the language while starting finds it.
    Prefs::SetInt("MyAppLanguage", 1);
    content::RegisterScenes(world());
    world().scenes().LoadScene("GameState");
    StepFrames(2);
    tgm = TotalGameManager::Instance();
    ASSERT_NE(tgm, nullptr);
  }
  void Tap(const std::string& label) {
    TapOn("ControlLayer/Buttons/Button" + label, finger);
    // Two frames let the counters' texts catch up with the changed state before they are read.
    StepFrames(2);
  }
  std::string Shown(const char* path) {
    return GameObject::Find(path)->GetComponent<Text>()->text();
  }

  TotalGameManager* tgm = nullptr;
  test_support::Pointer finger;
};

TEST_F(GameStateDemoTest, ButtonsChangeTheStateAndTheCountersFollow) {
  EXPECT_EQ(Shown("Canvas/Gold"), "2000");
  EXPECT_EQ(Shown("Canvas/Gems"), "30");
  EXPECT_EQ(tgm->currentRenWuInfos.size(), 3u);  // the first visit's tasks
  Tap("Earn");
  Tap("Job");
  Tap("Serve");
  EXPECT_EQ(Shown("Canvas/Gold"), "2050");
  EXPECT_EQ(tgm->level(), 1);
  const std::string status = Shown("Canvas/Status");
  // Each tap adds a known amount: 50 gold, one job and 6 customers. The status is searched for
  // parts, so its layout may change but these wordings may not.
  for (const char* part : {"Level 1 (jobs 1), best car 1", "Finish 3 jobs: 1/3",
                           "Earn 500 golds: 50/500", "Serve 12 customers: 6/12"})
    EXPECT_NE(status.find(part), std::string::npos) << part << " in " << status;
  EXPECT_FALSE(Prefs::HasKey("GamePassTime"));  // nothing saved yet
  Tap("Save");
  EXPECT_EQ(Prefs::GetInt("GamePassTime"), 1);
}

TEST_F(GameStateDemoTest, APurchaseDeductsAndSavesOnceAShortOneAlerts) {
  Tap("BuyHat");
  Tap("BuyHat");  // owned: nothing more
  // One hat costs 100: 2000 becomes 1900, and the second tap must not make it 1800.
  EXPECT_EQ(tgm->goldCoin, 1900);
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Hat_1,");
  // The purchase writes to the store by itself, as the Save button is not tapped here.
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1900);
  Tap("BuyCrown");
  EXPECT_EQ(tgm->goldCoin, 1900);
  EXPECT_FALSE(tgm->IsDressUpItemUnLock("Crown_1"));
  EXPECT_EQ(game::WordAlertView::Instance()->contentTxt->text(), "金币不足");
  StepFrames(60);
  EXPECT_TRUE(game::WordAlertView::Instance()->content->isShowing());
}

TEST_F(GameStateDemoTest, TheStateIsKeptAcrossAReload) {
  Tap("Earn");
  world().scenes().LoadScene("GameState");
  StepFrames(2);
  // The same manager object outlives the scene, which is why the 50 earned is still there without
  // a save.
  EXPECT_EQ(TotalGameManager::Instance(), tgm);
  EXPECT_EQ(Shown("Canvas/Gold"), "2050");
}

// Unlock keys are stored joined by ",": a key holding one would come back as two.
class ContentUnlockKeys : public test_support::WorldTest {};

TEST_F(ContentUnlockKeys, NoKeyTheContentDefinesHoldsAComma) {
  content::RegisterScenes(world());
  const game::CsvTable rows = game::MyReadCSV::Read(TotalGameManager::kPriceTable);
  // An unread or empty table would let the loop pass without checking a single key.
  ASSERT_GT(rows.size(), 1u);
  for (const game::CsvRow& row : rows) {
    // The row length is asserted before column 1, which holds the key, is read. The heading row
    // goes through the same checks.
    ASSERT_GE(row.size(), 4u);
    EXPECT_EQ(row[1].find(','), std::string::npos) << row[1];
  }
}

}  // namespace
