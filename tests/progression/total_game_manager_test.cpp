// The central game state: first start and reopen, the one-batch save, the player level, gold
// and its counters, the refusal feedback, unlock keys, prices, test keys and the instance.
#include "progression/state/total_game_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "content/resources.h"
#include "content/scenes.h"
#include "foundation/data/picture_files.h"
#include "foundation/services/scene_loader.h"
#include "foundation/services/singleton.h"
#include "platform/audio/recorder.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/input/input.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::GoldCoinDisplay;
using game::GoldCoinDisplay2;
using game::RenWuInfo;
using game::TotalGameManager;
namespace ui = test_support::ui;

// A memory store that counts its writes: one Apply per setter or committed batch.
class CountingStore : public MemoryStore {
 public:
  // Counted before the change is passed on, so a write that the base store refuses would count
  // too.
  int applies = 0;
  bool Apply(std::span<const StoreChange> changes) override {
    ++applies;
    return MemoryStore::Apply(changes);
  }
};

// Tests that need the keep-alive use Create; the others use CreatePlain, which allows a second
// state beside a living one, for example to check what a fresh load reads.
class TotalGameManagerTest : public test_support::WorldTest {
 protected:
  // The game state on its kept "Start" object, as the first scene makes it.
  TotalGameManager* Create() {
    return Build([] { return game::CreateTotalGameManager(); });
  }
  // A plain copy, on an object of its own (no keep-alive).
  TotalGameManager* CreatePlain(const std::string& name = "State") {
    return Build([&] { return Make(name)->AddComponent<TotalGameManager>(); });
  }
  // Call it before the game state is created, or the first-start writes go to another store. Prefs
  // owns the store, so the returned pointer is valid only until Prefs::Use replaces it.
  CountingStore* UseCountingStore() {
    auto store = std::make_unique<CountingStore>();
    CountingStore* raw = store.get();
    Prefs::Use(std::move(store));
    return raw;
  }
  // Puts a GoldCoinDisplay on the text's own object, with that text as its output, so tests can
  // read the shown amount directly.
  Text* Counter1() {
    return Build([] {
      Text* text = ui::Text("Gold", ui::ScreenCanvas(), "0");
      text->gameObject()->AddComponent<GoldCoinDisplay>()->valueTxt = text;
      return text;
    });
  }
};

// The other fields have defaults in memory but get no stored key until something saves them. The
// exact key list would catch an extra write at start.
TEST_F(TotalGameManagerTest, FirstStartStoresOnlyTheTwoCoinKeys) {
  TotalGameManager* tgm = Create();
  EXPECT_EQ(Prefs::Keys(), (std::vector<std::string>{"goldCoin", "goldCoin2"}));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000);
  EXPECT_EQ(Prefs::GetInt("goldCoin2"), 30);
  EXPECT_EQ(tgm->goldCoin, 2000);
  EXPECT_EQ(tgm->goldCoin2, 30);
  EXPECT_EQ(tgm->passLevelIndexMax, -1);
  EXPECT_EQ(tgm->passChapterIndexMax, 0);
  EXPECT_EQ(tgm->GamePassTime, 0);
  EXPECT_TRUE(tgm->GetDressUpKeyList().empty());
  EXPECT_TRUE(tgm->currentRenWuInfos.empty());
  EXPECT_EQ(tgm->scoreArray, std::vector<float>(30, 0.0f));
  EXPECT_EQ(tgm->carIndex, 3);
  EXPECT_EQ(tgm->carIndex_need, 3);
  EXPECT_EQ(tgm->dressUpSaveKey, "dressUpSaveKey");
  EXPECT_EQ(TotalGameManager::Instance(), tgm);
}

// Uses values that a careless format would lose: negative gold, a negative zero, non-ASCII text
// and a task with empty texts.
TEST_F(TotalGameManagerTest, ASaveOnTheFileStoreComesBackAfterAReopen) {
  const auto file = TempDir() / "settings.db";
  Prefs::Use(OpenStoreFile(file));
  TotalGameManager* tgm = Create();
  tgm->chapterIndex = 2;
  tgm->levelIndex = 4;
  tgm->passChapterIndexMax = 1;
  tgm->passLevelIndexMax = 3;
  tgm->GamePassTime = 7;
  tgm->goldCoin = -40;
  tgm->goldCoin2 = 12;
  tgm->scoreArray[0] = 2.5f;
  tgm->scoreArray[29] = -0.0f;
  tgm->currentRenWuInfos = {{3, "赚金币", "Earn golds", 60, 100}, {5, "", "", 0, 6}};
  tgm->dressUpKeyList = {"Hat_1", "沙发buy"};
  tgm->carIndex = 1;  // in memory only
  tgm->Save();
  Destroy(tgm->gameObject());

  // Lets go of the first store before the same file is opened again, so the values below come from
  // the file and not from an object still in memory.
  Prefs::Use(nullptr);
  Prefs::Use(OpenStoreFile(file));
  TotalGameManager* again = CreatePlain();
  EXPECT_EQ(again->chapterIndex, 2);
  EXPECT_EQ(again->levelIndex, 4);
  EXPECT_EQ(again->passChapterIndexMax, 1);
  EXPECT_EQ(again->passLevelIndexMax, 3);
  EXPECT_EQ(again->GamePassTime, 7);
  // Level isn't set anywhere in the test; it follows from the seven passed jobs, capped at 4.
  EXPECT_EQ(again->level(), 4);
  EXPECT_EQ(again->goldCoin, -40);
  EXPECT_EQ(again->goldCoin2, 12);
  EXPECT_EQ(again->scoreArray[0], 2.5f);
  // -0.0f equals 0.0f in a comparison, so only the sign bit shows that the stored score kept its
  // sign.
  EXPECT_TRUE(std::signbit(again->scoreArray[29]));
  // tgm is already destroyed, but no frame has run since, so its memory can still be read here.
  EXPECT_EQ(again->currentRenWuInfos, tgm->currentRenWuInfos);
  EXPECT_EQ(again->GetDressUpKeyList(), (std::vector<std::string>{"Hat_1", "沙发buy"}));
  // carIndex was set to 1 before the save and is back at its default of 3, since Save leaves it
  // out.
  EXPECT_EQ(again->carIndex, 3);
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Hat_1,沙发buy,");
}

TEST_F(TotalGameManagerTest, SaveIsOneBatch) {
  CountingStore* store = UseCountingStore();
  TotalGameManager* tgm = Create();
  // Each coin key is written by its own setter. The count goes from 2 to 3 below because Save puts
  // its 39 keys into a single batch.
  EXPECT_EQ(store->applies, 2);  // the two first-start coin keys
  tgm->currentRenWuInfos = {{0, "a", "a", 0, 1}};
  tgm->Save();
  EXPECT_EQ(store->applies, 3);
  // The 30 are the entries of scoreArray, and the last two are the key list and the one task. The
  // 7 match the single numbers that come back in the reopen test.
  EXPECT_EQ(Prefs::Keys().size(), 7u + 30u + 1u + 1u);
}

// Tasks are stored under numbered keys. After three tasks and then two, key 2 must be deleted, or
// the next load would bring the dropped task back.
TEST_F(TotalGameManagerTest, FewerTasksSavedDropTheStaleStoredOnes) {
  TotalGameManager* tgm = Create();
  tgm->currentRenWuInfos = {{0, "a", "A", 1, 3}, {3, "b", "B", 2, 50}, {5, "c", "C", 3, 6}};
  tgm->Save();
  tgm->currentRenWuInfos.pop_back();
  tgm->Save();
  EXPECT_FALSE(Prefs::HasKey("RenWuInfoSaveKey2"));

  TotalGameManager* next = CreatePlain();
  EXPECT_EQ(next->currentRenWuInfos, tgm->currentRenWuInfos);
}

// An empty text is skipped without ending the read: key 2 is still loaded. Its broken text becomes
// a task with default values and an error in the log, so two tasks result from three keys.
TEST_F(TotalGameManagerTest, StoredTaskTextsLoadMalformedOnesWithDefaults) {
  Prefs::SetString("RenWuInfoSaveKey0", "3|a|b|4|5");
  Prefs::SetString("RenWuInfoSaveKey1", "");  // no task
  Prefs::SetString("RenWuInfoSaveKey2", "broken");
  TotalGameManager* tgm = CreatePlain();
  EXPECT_EQ(tgm->currentRenWuInfos, (std::vector<RenWuInfo>{{3, "a", "b", 4, 5}, {}}));
  EXPECT_TRUE(log.Contains("存储数据错误"));
}

struct LevelRow {
  int passTime, level, maxCar;
};

// The level is the number of passed jobs held within 0 to 4, and the highest car index is the
// level capped at 3. So 4 jobs give level 4 but car 3, and a negative count gives 0 for both.
TEST_F(TotalGameManagerTest, TheLevelFollowsThePassedJobs) {
  TotalGameManager* tgm = CreatePlain();
  for (LevelRow row : {LevelRow{-3, 0, 0},
                       {0, 0, 0},
                       {1, 1, 1},
                       {2, 2, 2},
                       {3, 3, 3},
                       {4, 4, 3},
                       {57, 4, 3},
                       {INT_MAX, 4, 3}}) {
    tgm->GamePassTime = row.passTime;
    EXPECT_EQ(tgm->level(), row.level) << row.passTime;
    EXPECT_EQ(tgm->GetMaxCarIndex(), row.maxCar) << row.passTime;
    EXPECT_EQ(tgm->levelJinDu(), 0.0f);
  }
}

TEST_F(TotalGameManagerTest, TestLevelButtonsMoveOneLevelWithinZeroToFour) {
  CountingStore* store = UseCountingStore();
  TotalGameManager* tgm = CreatePlain();
  // Taken after creation, because the first start itself writes two keys.
  const int writes = store->applies;
  struct Row {
    int passTime;
    bool up;
    int expected;
  };
  // The buttons step from the clamped level, not from the raw count: 9 jobs are level 4, so down
  // gives 3, and -5 jobs are level 0, so up gives 1.
  for (Row row : {Row{4, true, 4}, {0, false, 0}, {9, false, 3}, {2, true, 3}, {-5, true, 1}}) {
    tgm->GamePassTime = row.passTime;
    row.up ? tgm->LevelUp() : tgm->LevelReduce();
    EXPECT_EQ(tgm->GamePassTime, row.expected) << row.passTime << (row.up ? " up" : " down");
  }
  EXPECT_EQ(store->applies, writes);  // they do not save
}

TEST_F(TotalGameManagerTest, AJobReportsToEveryTaskThenCountsWhenPassed) {
  TotalGameManager* tgm = CreatePlain();
  tgm->currentRenWuInfos = {{0, "", "", 0, 3}, {3, "", "", 0, 100}, {6, "", "", 0, 6}};
  // The job is not passed, so GamePassTime stays 0, yet its 20 and 2 still reach the tasks. With
  // the 6 from AddGuKeNum, the last task ends at 2 + 6 = 8.
  tgm->GameOver(false, true, 20, 2);
  EXPECT_EQ(tgm->GamePassTime, 0);
  tgm->GameOver(true, true, 0, 0);
  tgm->AddGuKeNum(6);
  tgm->Pass1Time();
  EXPECT_EQ(tgm->GamePassTime, 2);
  EXPECT_EQ(tgm->currentRenWuInfos[0].score, 2);
  EXPECT_EQ(tgm->currentRenWuInfos[1].score, 20);
  EXPECT_EQ(tgm->currentRenWuInfos[2].score, 8);
}

// GoldReduce doesn't check the balance: 200 - 500 gives -300. A caller that wants to refuse a
// purchase must ask IsGoldCoinsEnough first, which also accepts an amount equal to the balance.
TEST_F(TotalGameManagerTest, GoldReduceHasNoFloorAndRefreshesTheCounter) {
  TotalGameManager* tgm = CreatePlain();
  Text* counter = Counter1();
  tgm->goldCoin = 200;
  EXPECT_FALSE(tgm->IsGoldCoinsEnough(500));
  tgm->GoldReduce(500);
  EXPECT_EQ(tgm->GetGoldCoins(), -300);
  // No frame is stepped in between, so the counter text is changed within the call itself.
  EXPECT_EQ(counter->text(), "-300");
  EXPECT_TRUE(tgm->IsGoldCoinsEnough(-300));
  tgm->GoldReduce(INT_MAX);  // saturates instead of overflowing
  EXPECT_EQ(tgm->goldCoin, INT_MIN);
  // Negating INT_MIN doesn't fit in an int, so the subtraction needs a wider type; INT_MIN -
  // INT_MIN must come out as exactly 0.
  tgm->GoldReduce(INT_MIN);
  EXPECT_EQ(tgm->goldCoin, 0);
}

TEST_F(TotalGameManagerTest, GoldGainsReportToEveryTaskTheSecondCurrencyToNone) {
  TotalGameManager* tgm = CreatePlain();
  Text* counter = Counter1();
  // The first number selects what a task counts: gold raises the tasks with 3 and 7 but not the
  // one with 0. The fourth is the score, so the second task goes from 5 to 55.
  tgm->currentRenWuInfos = {{3, "", "", 0, 100}, {7, "", "", 5, 100}, {0, "", "", 0, 1}};
  tgm->GoldAdd(50);
  EXPECT_EQ(counter->text(), "2050");
  EXPECT_EQ(tgm->currentRenWuInfos[0].score, 50);
  EXPECT_EQ(tgm->currentRenWuInfos[1].score, 55);
  EXPECT_EQ(tgm->currentRenWuInfos[2].score, 0);
  tgm->GoldAddWithWord(10);
  EXPECT_EQ(counter->text(), "2060");
  EXPECT_EQ(tgm->currentRenWuInfos[0].score, 60);

  // The amount rises to 2065 while the text keeps 2060 until GoldUpdateValue is called, so whoever
  // uses this call must refresh the counter afterwards.
  tgm->GoldAddAndNoUpdate(5);
  EXPECT_EQ(counter->text(), "2060");  // no refresh
  tgm->GoldUpdateValue();
  EXPECT_EQ(counter->text(), "2065");

  // Copied after the last gold gain, so any difference found later could only come from the
  // second-currency calls. Those give 30 + 7 - 2 + 1 = 36.
  const std::vector<RenWuInfo> before = tgm->currentRenWuInfos;
  tgm->GoldAdd2(7);
  tgm->GoldReduce2(2);
  tgm->GoldAddAndNoUpdate2(1);
  EXPECT_EQ(tgm->GetGoldCoins2(), 36);
  EXPECT_TRUE(tgm->IsGoldCoinsEnough2(36));
  EXPECT_FALSE(tgm->IsGoldCoinsEnough2(37));
  EXPECT_EQ(tgm->currentRenWuInfos, before);
  EXPECT_EQ(tgm->goldCoin, 2065);
}

TEST_F(TotalGameManagerTest, TheSecondCounterFollowsTheSecondCurrency) {
  TotalGameManager* tgm = CreatePlain();
  Text* text = Build([] {
    Text* t = ui::Text("Gems", ui::ScreenCanvas(), "0");
    t->gameObject()->AddComponent<GoldCoinDisplay2>()->valueTxt = t;
    return t;
  });
  StepFrames(1);  // before its first frame it shows the amount
  EXPECT_EQ(text->text(), "30");
  // The second currency has no floor either: 30 - 40 shows as -10, again without a stepped frame.
  tgm->GoldReduce2(40);
  EXPECT_EQ(text->text(), "-10");
}

// A missing counter must neither stop the change of the amount nor cause a counter to be created.
// The gold calls add up to 2000 + 1 + 1 - 1 = 2001, and the second currency doesn't enter into it.
TEST_F(TotalGameManagerTest, WithNoCounterInTheSceneNoneIsMade) {
  TotalGameManager* tgm = CreatePlain();
  tgm->GoldAdd(1);
  tgm->GoldAddWithWord(1);
  tgm->GoldReduce(1);
  tgm->GoldAdd2(1);
  tgm->UpdateValue(false);
  tgm->UpdateValue2(true);
  EXPECT_EQ(FindObjectOfType<GoldCoinDisplay>(true), nullptr);
  EXPECT_EQ(FindObjectOfType<GoldCoinDisplay2>(true), nullptr);
  EXPECT_EQ(tgm->goldCoin, 2001);
}

TEST_F(TotalGameManagerTest, ARefusedPurchasePlaysTwoSoundsThenAlertsPerLanguage) {
  test_support::MediaFakes fakes;
  struct Row {
    int language;
    const char* text;
  };
  for (Row row : {Row{1, "金币不足"}, {0, "Insufficient golds"}}) {
    // The language is stored before the alert and the game state are built, so both rows run from
    // a fresh start in their own language.
    Prefs::SetInt("MyAppLanguage", row.language);
    Text* alertText = Build([] {
      RectTransform* panel = ui::Rect("Panel", ui::ScreenCanvas("Alert"), {0, 0}, {600, 300});
      auto* alert = panel->gameObject()->AddComponent<game::WordAlertView>();
      alert->contentTxt = ui::Text("Text", panel, "");
      alert->content = panel->gameObject()->AddComponent<game::ViewItemDisplay>();
      return alert->contentTxt.get();
    });
    TotalGameManager* tgm = CreatePlain();
    // Drops the sounds recorded while the scene was built, so index 0 is the first sound of the
    // refusal.
    fakes.audio->Clear();
    tgm->GoldCoinsIsNotEnough();
    // The two sounds come first, without delay; the alert's own show sound follows.
    const std::vector<AudioRecord> asked = fakes.audio->Of(AudioRecord::Kind::Request);
    // Stops the test here if fewer sounds were asked for, since the next lines index the first
    // two.
    ASSERT_GE(asked.size(), 2u);
    EXPECT_EQ(asked[0].name, "星星不足");
    EXPECT_EQ(asked[1].name, "错误");
    EXPECT_EQ(asked[0].delay + asked[1].delay, 0.0f);
    EXPECT_EQ(alertText->text(), row.text);
    EXPECT_EQ(tgm->goldCoin, 2000);  // feedback only
    // Removes this row's alert and game state, so that the next row can't find the old ones.
    Destroy(alertText->canvas()->gameObject());
    Destroy(tgm->gameObject());
  }
}

// Adding a key saves at once, but a key that is already listed causes no second write. The lookup
// compares whole keys and their case, and the trailing comma of the stored text must not make the
// empty key count as unlocked.
TEST_F(TotalGameManagerTest, AKeyIsAddedOnceAndSavedOnce) {
  CountingStore* store = UseCountingStore();
  TotalGameManager* tgm = CreatePlain();
  const int writes = store->applies;
  tgm->AddDressUpKey("Hat_1");
  tgm->AddDressUpKey("Hat_1");
  EXPECT_EQ(store->applies, writes + 1);
  EXPECT_EQ(tgm->GetDressUpKeyList(), (std::vector<std::string>{"Hat_1"}));
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Hat_1,");
  EXPECT_TRUE(tgm->IsDressUpItemUnLock("Hat_1"));
  EXPECT_FALSE(tgm->IsDressUpItemUnLock("hat_1"));
  EXPECT_FALSE(tgm->IsDressUpItemUnLock("Hat_"));
  EXPECT_FALSE(tgm->IsDressUpItemUnLock(""));
}

TEST_F(TotalGameManagerTest, TheStoredKeyTextDropsEmptyPiecesAndSavesBackOneCommaEach) {
  // Split at the commas this gives four pieces, two of them empty. Saving writes one comma after
  // each key that is left, so the text becomes "a,b,".
  Prefs::SetString("dressUpSaveKey", "a,,b,");
  TotalGameManager* tgm = CreatePlain();
  EXPECT_EQ(tgm->GetDressUpKeyList(), (std::vector<std::string>{"a", "b"}));
  tgm->SaveDressUpKeyList();
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "a,b,");
}

TEST_F(TotalGameManagerTest, ClearingDeletesTheStoredListOrEverything) {
  TotalGameManager* tgm = CreatePlain();
  tgm->AddDressUpKey("a");
  // Deletes the stored text only. The keys in memory stay unlocked, and a later save of the list
  // would store them again.
  tgm->ClearDressUpSaveData();
  EXPECT_FALSE(Prefs::HasKey("dressUpSaveKey"));
  EXPECT_TRUE(tgm->IsDressUpItemUnLock("a"));  // the list in memory stays
  EXPECT_TRUE(Prefs::HasKey("goldCoin"));
  tgm->ClearSaveData();
  EXPECT_TRUE(Prefs::Keys().empty());
}

TEST_F(TotalGameManagerTest, NamedPicturesLoadAtCreationMissingOnesStayEmpty) {
  // The picture file must exist before the game state is created, since the names are resolved
  // then.
  auto picture = Texture2D::Create(6, 4);
  picture->Fill(Color32{200, 10, 10, 255});
  ASSERT_TRUE(game::Texture2DSL::SaveTextureToFile(*picture, "Photo1"));
  TotalGameManager* tgm = Build([&] {
    auto* t = Make("State")->AddComponent<TotalGameManager>();
    // The names are filled in inside Build, ahead of the load. The results keep their places: the
    // missing first name leaves a null entry instead of moving Photo1 to index 0.
    t->spriteNameArray = {"Missing", "Photo1"};
    return t;
  });
  ASSERT_EQ(tgm->spriteArray.size(), 2u);
  EXPECT_EQ(tgm->spriteArray[0], nullptr);
  ASSERT_NE(tgm->spriteArray[1], nullptr);
  EXPECT_EQ(tgm->spriteArray[1]->pixelSize(), Vector2(6, 4));
  EXPECT_EQ(tgm->spriteArray[1]->pivot(), Vector2(0, 0));
}

TEST_F(TotalGameManagerTest, TheLabelsAreFixed) {
  TotalGameManager* tgm = CreatePlain();
  EXPECT_EQ(tgm->GetShouCangTxt(), "完成任务开箱获得");
  EXPECT_EQ(tgm->GetItemLockTxt(), "提升等级解锁");
  EXPECT_EQ(tgm->GetChengJiuStatus(3), 0);
}

// --- prices

class PriceTableTest : public TotalGameManagerTest {
 protected:
  // May be called before or after the game state is created, because the table is read at a
  // lookup.
  void UseTable(std::string text) {
    world().resources().AddText("ConstData/fuzhuangprice", std::move(text));
  }
};

TEST_F(PriceTableTest, LookupsByTypeAndItemOrByItem) {
  UseTable(
      "typeName,itemName,描述,价格\r\nHat,Hat_1,红帽,100\r\nCoat,Hat_1,同名,70\r\n,x,y,5\r\n"
      "Shoe,Shoe_1,鞋,abc\r\n");
  TotalGameManager* tgm = CreatePlain();
  // With a type given, both fields must match, so this finds Coat's 70 although Hat has an item of
  // the same name. Without a type the earlier row wins, which gives Hat's 100.
  EXPECT_EQ(tgm->GetDressUpInfo("Coat", "Hat_1").price, 70);
  EXPECT_EQ(tgm->GetDressUpInfo("Hat", "Hat_1").description, "红帽");
  EXPECT_EQ(tgm->GetDressUpInfo("Hat_1").price, 100);  // the first by item name
  EXPECT_EQ(tgm->GetDressUpInfo("Shoe_1").price, 0);   // not a number
  // Types are compared with their case. No match gives a record with price 0 and empty texts, and
  // the lookup adds no row for it.
  EXPECT_EQ(tgm->GetDressUpInfo("hat", "Hat_1").price, 0);
  EXPECT_EQ(tgm->GetDressUpInfo("itemName").typeName, "typeName");  // the header is a row
  ASSERT_EQ(tgm->dressUpInfos.size(), 4u);  // the empty-first-field row is skipped

  const TotalGameManager::DressUpInfo unknown = tgm->GetDressUpInfo("Nothing");
  EXPECT_EQ(unknown.price, 0);
  EXPECT_TRUE(unknown.itemName.empty());
  EXPECT_EQ(tgm->dressUpInfos.size(), 4u);
}

TEST_F(PriceTableTest, AShortRowStopsTheReadingAndKeepsTheRowsBefore) {
  // The Hat_2 row has two fields instead of four. Reading ends there, so the header and Hat_1
  // remain, and Hat_3 is never reached although its row is well formed.
  UseTable(
      "typeName,itemName,描述,价格\r\nHat,Hat_1,红帽,100\r\nHat,Hat_2\r\nHat,Hat_3,蓝帽,9\r\n");
  TotalGameManager* tgm = CreatePlain();
  EXPECT_EQ(tgm->GetDressUpInfo("Hat_1").price, 100);
  EXPECT_EQ(tgm->dressUpInfos.size(), 2u);
  EXPECT_EQ(tgm->GetDressUpInfo("Hat_3").price, 0);
  // Two lookups but one message: the part that was read is kept, and the second lookup doesn't
  // parse the text again.
  EXPECT_EQ(log.Count("csv解析:"), 1);
}

TEST_F(PriceTableTest, ABadQuoteIsLoggedTheSameWay) {
  // Text follows the closing quote of Hat_2. Unlike a short row, a quoting error also costs the
  // good rows before it, so Hat_1 has no price.
  UseTable("Hat,Hat_1,红帽,100\r\nHat,\"Hat_2\"x,蓝帽,9\r\n");
  TotalGameManager* tgm = CreatePlain();
  EXPECT_EQ(tgm->GetDressUpInfo("Hat_1").price, 0);  // a bad quote fails the whole read
  EXPECT_TRUE(log.Contains("csv解析:格式错误，错误的双引号转义"));
}

TEST_F(PriceTableTest, AMissingTableIsReadAgainAtEveryLookup) {
  TotalGameManager* tgm = CreatePlain();
  // A missing table gives price 0 without a parse error. The empty result must not be taken as
  // loaded, or the table added below would go unnoticed.
  EXPECT_EQ(tgm->GetDressUpInfo("Hat", "Hat_1").price, 0);
  EXPECT_FALSE(log.Contains("csv解析:"));
  UseTable("Hat,Hat_1,红帽,100\r\n");  // arrives later: the next lookup reads it
  EXPECT_EQ(tgm->GetDressUpInfo("Hat", "Hat_1").price, 100);
}

TEST_F(PriceTableTest, TheShippedTableHasAFreeItem) {
  // Uses the game's own resources in place of a text made up by the test, so a changed table or
  // path shows up here.
  content::RegisterResources(world());
  TotalGameManager* tgm = CreatePlain();
  EXPECT_EQ(tgm->GetDressUpInfo("Hat", "Hat_1").price, 100);
  EXPECT_EQ(tgm->GetDressUpInfo("Shirt_2").price, 0);
  EXPECT_EQ(tgm->dressUpInfos.front().itemName, "itemName");
}

// --- test keys, instance and copies

TEST_F(TotalGameManagerTest, TestKeysActOnePerFrameWFirst) {
  content::RegisterScenes(world());
  AddScene("KeysCheck", [] { game::CreateTotalGameManager(); });
  world().scenes().LoadScene("KeysCheck");
  StepFrames(2);
  // The keys go down together for one frame and are then released for one frame, so each call
  // counts as a new press.
  auto press = [&](std::initializer_list<KeyCode> keys) {
    for (KeyCode k : keys) InputFeed::Key(k, true);
    StepFrames(1);
    for (KeyCode k : keys) InputFeed::Key(k, false);
    StepFrames(1);
  };
  // The loader instance may not exist before the first load, and a missing one counts as not
  // loading.
  auto loading = [] {
    game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
    return loader && loader->Loading;
  };
  // The three steps show the order W, S, R. With W held the time scale becomes 10, and neither S
  // nor R acts; S then sets it back to 1 and holds off R; R alone starts a scene load.
  press({KeyCode::R, KeyCode::S, KeyCode::W});
  EXPECT_EQ(Time::timeScale(), 10.0f);
  EXPECT_FALSE(loading());
  press({KeyCode::R, KeyCode::S});
  EXPECT_EQ(Time::timeScale(), 1.0f);
  EXPECT_FALSE(loading());
  press({KeyCode::R});
  EXPECT_TRUE(loading());
}

// The instance is cleared as soon as its object is destroyed, with no frame stepped, and a later
// copy can take its place. Callers must therefore expect null.
TEST_F(TotalGameManagerTest, InstanceFollowsTheLivingCopies) {
  EXPECT_EQ(TotalGameManager::Instance(), nullptr);
  TotalGameManager* first = CreatePlain("First");
  EXPECT_EQ(TotalGameManager::Instance(), first);
  Destroy(first->gameObject());
  EXPECT_EQ(TotalGameManager::Instance(), nullptr);
  TotalGameManager* second = CreatePlain("Second");
  EXPECT_EQ(TotalGameManager::Instance(), second);
}

TEST_F(TotalGameManagerTest, ASecondCopyLoadsThenTheKeepAliveRemovesIt) {
  TotalGameManager* first = Create();
  first->goldCoin = 5;
  // Changes the stored amount behind the first state, so 777 in the copy proves that it loaded
  // from the store while the first keeps its 5.
  Prefs::SetInt("goldCoin", 777);
  TotalGameManager* copy = Create();
  const Ref<TotalGameManager> copyRef = copy;
  // The Ref is empty once the object is destroyed, while the raw pointer can still be read until
  // the frame ends.
  EXPECT_FALSE(copyRef);
  EXPECT_EQ(copy->goldCoin, 777);  // it loaded before it went (memory lasts the frame)
  EXPECT_TRUE(log.Contains("重复的DontDestoryGOStart"));
  EXPECT_EQ(TotalGameManager::Instance(), first);
  EXPECT_EQ(first->goldCoin, 5);
  // The copy's removal is completed in this frame and must not clear the instance that belongs to
  // the first state.
  StepFrames(1);
  EXPECT_EQ(TotalGameManager::Instance(), first);
}

TEST_F(TotalGameManagerTest, TheKeptStateOutlivesASceneChange) {
  AddScene("A", [] { game::CreateTotalGameManager(); });
  AddScene("B", [] {});
  world().scenes().LoadScene("A");
  StepFrames(2);
  TotalGameManager* tgm = TotalGameManager::Instance();
  ASSERT_NE(tgm, nullptr);
  // Moves the amount off its start value of 2000, so the final check can tell the kept state from
  // a newly started one.
  tgm->GoldAdd(1);
  world().scenes().LoadScene("B");
  StepFrames(2);
  EXPECT_EQ(TotalGameManager::Instance(), tgm);
  world().scenes().LoadScene("A");  // the start scene again: its copy goes
  StepFrames(2);
  EXPECT_EQ(TotalGameManager::Instance(), tgm);
  EXPECT_EQ(tgm->goldCoin, 2001);
  EXPECT_EQ(FindObjectsOfType<TotalGameManager>().size(), 1u);
}

}  // namespace
