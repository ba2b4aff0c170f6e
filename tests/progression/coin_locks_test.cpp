// Coin locks over dress-up items and price tags on drag items, tapped like a player taps them:
// what a lock takes at its creation (key, price, lock button, handlers), a purchase and a
// refusal, the label through the price spread, the tag's display per level and flag, its three
// answers to a tap, and what both keep on a store that is opened again.
#include "progression/coins/coin_locks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/dress_up_seam.h"
#include "interaction/drag/drag_item.h"
#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/word_effects.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::DragItemJiaGeCtrl;
using game::GoldCoinLockBtn;
using game::TotalGameManager;
using test_support::SoundCount;
using test_support::TapOn;
namespace ui = test_support::ui;

// The salon's item record as the lock sees it: a key and the price table's price.
class PricedItem : public game::DressUpItemMarker {
  COMPONENT(PricedItem, game::DressUpItemMarker)
 public:
  std::string typeName, itemName;
  std::string FullKey() const override { return typeName + "|" + itemName; }
  int Price() const override {
    TotalGameManager* tgm = TotalGameManager::Instance();
    return tgm ? tgm->GetDressUpInfo(typeName, itemName).price : 0;
  }
};
REGISTER_COMPONENT(PricedItem)

constexpr const char* kTable =
    "typeName,itemName,描述,价格\r\nHat,Hat_1,a,100\r\nHat,Hat_2,b,150\r\nHat,Hat_3,c,80\r\n"
    "Hat,Hat_4,d,3000\r\n";

class CoinLockTest : public test_support::WorldTest {
 protected:
  // The price table and the lock template are registered before Build creates the game state, so
  // whatever is read during creation is already there. When withState is false tgm stays null and
  // a test must not use it.
  void SetUp() override {
    content::RegisterScenes(world());  // the word templates
    world().resources().AddText("ConstData/fuzhuangprice", kTable);
    // The plate is 50 x 50, reads "?" and has no Button. A lock therefore has to resize its copy,
    // write the price and add the button itself. templateBuilds counts how often this function
    // runs, not how many copies are made.
    world().resources().RegisterTemplate(std::string(GoldCoinLockBtn::kLockTemplate), [this] {
      ++templateBuilds;
      Image* plate = ui::Image("LockPlate", nullptr, {0, 0}, {50, 50});
      ui::Text("Price", plate, "?");
      return plate->gameObject();
    });
    Build([&] {
      if (withState) tgm = Make("State")->AddComponent<TotalGameManager>();
      canvas = ui::ScreenCanvas();
      content::rewards::BuildWordManager(canvas);
      return 0;
    });
  }
  // An item button with a press handler at `x`, carrying a record of `item` unless empty, and
  // a lock keyed by `key` unless empty.
  GoldCoinLockBtn* Lock(const std::string& item, const std::string& key = "", float x = 0) {
    // The button and its press handler exist before the lock that switches them off, and the
    // record is filled before the lock is added. An empty key makes the lock take the record's:
    // Hat and Hat_1 give Hat|Hat_1.
    return Build([&] {
      Button* button = ui::Button("Item" + item + key, canvas, {x, 0}, {200, 100});
      button->gameObject()->AddComponent<game::PointerDown>();
      if (!item.empty()) {
        auto* record = button->gameObject()->AddComponent<PricedItem>();
        record->typeName = "Hat";
        record->itemName = item;
      }
      auto* lock = button->gameObject()->AddComponent<GoldCoinLockBtn>();
      lock->key = key;
      return lock;
    });
  }
  // True needs both handlers enabled, so false says that at least one is off, not that both are.
  static bool HandlersOn(const GoldCoinLockBtn* lock) {
    return lock->GetComponent<Button>()->enabled() &&
           lock->GetComponent<game::PointerDown>()->enabled();
  }
  // Without a lock button the label reads as an empty string. A button that exists must have a
  // Text below it, since the result is used unchecked.
  static std::string Label(const GoldCoinLockBtn* lock) {
    return lock->btnEntity ? lock->btnEntity->GetComponentInChildren<Text>()->text() : "";
  }

  // SetUp reads this, so a derived fixture has to change it before it calls the base SetUp.
  bool withState = true;
  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  TotalGameManager* tgm = nullptr;
  Canvas* canvas = nullptr;
  int templateBuilds = 0;
};

// Three items are locked and two are open. Without a record the price is 1, as for Gift; with one,
// the record's price counts even under a key of its own, so Own costs the 80 of Hat_3.
TEST_F(CoinLockTest, ALockTakesKeyAndPriceAndCoversOnlyALockedItem) {
  struct Row {
    const char* item;
    const char* key;
    bool unlocked;
    const char* wantKey;
    int wantPrice;
  };
  const std::vector<Row> rows = {
      {"Hat_1", "", false, "Hat|Hat_1", 100}, {"Hat_2", "", true, "Hat|Hat_2", 150},
      {"", "Gift", false, "Gift", 1},         {"", "Bow", true, "Bow", 1},
      {"Hat_3", "Own", false, "Own", 80},  // a key set keeps it, the record still prices
  };
  // The unlocked keys go into the game state before the locks are built, so that the locks find
  // them when they decide whether to cover their item.
  for (const Row& row : rows)
    if (row.unlocked) tgm->GetDressUpKeyList().push_back(row.wantKey);
  std::vector<GoldCoinLockBtn*> locks;
  for (const Row& row : rows) locks.push_back(Lock(row.item, row.key));
  StepFrames(1);  // the first frame
  // Two steps bracket the switch-off: 0.05 s after the first frame is still before 0.1 s, and
  // another 0.1 s makes 0.15 s. The early readings are stored because that state is gone when the
  // rows are compared.
  Advance(0.05);
  std::vector<bool> early;
  for (const GoldCoinLockBtn* lock : locks) early.push_back(HandlersOn(lock));
  Advance(0.1);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    const GoldCoinLockBtn* lock = locks[i];
    SCOPED_TRACE(row.wantKey);
    EXPECT_EQ(lock->key, row.wantKey);
    EXPECT_EQ(lock->coinSpend(), row.wantPrice);
    EXPECT_EQ(lock->isUnlock, row.unlocked);
    EXPECT_EQ(bool(lock->btnEntity), !row.unlocked);
    EXPECT_TRUE(early[i]);                      // on until 0.1 s after the first frame
    EXPECT_EQ(HandlersOn(lock), row.unlocked);  // then off under a lock
    EXPECT_EQ(Label(lock), row.unlocked ? "" : std::to_string(row.wantPrice));
  }
  // Three locks made a button but the template function ran once, so the built plate is kept and
  // copied for each of them.
  EXPECT_EQ(templateBuilds, 1);
  const auto* made = locks[0]->btnEntity->GetComponent<RectTransform>();
  EXPECT_EQ(made->rect().size(), (Vector2{200, 100}));  // sized like the item
  EXPECT_EQ(made->transform()->localPosition(), Vector3::zero());
  EXPECT_NE(made->GetComponent<Button>(), nullptr);  // added to the template's copy
}

// Hat_2 costs 150, so 2000 becomes 1850. The purchase writes balance and key list to Prefs without
// a Save call from the test, and in the stored list a comma follows the key even when it is the
// last one.
TEST_F(CoinLockTest, APaidLockStoresTheKeyWithTheBalanceAndOpensTheItem) {
  GoldCoinLockBtn* lock = Lock("Hat_2");
  // By 0.3 s the handlers are off, so finding them on after the tap shows that the purchase
  // enabled them again.
  Advance(0.3);
  TapOn(lock->btnEntity, finger);
  EXPECT_EQ(tgm->goldCoin, 1850);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1850);  // saved with the key
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Hat|Hat_2,");
  EXPECT_FALSE(lock->btnEntity);
  EXPECT_TRUE(HandlersOn(lock));
  EXPECT_TRUE(log.Contains("GoldCoinLockBtn: bought Hat|Hat_2 for 150 coins"));
  EXPECT_EQ(SoundCount(*fakes.audio, "click_btn"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "错误"), 0);
}

// Hat_4 is the one item in the table dearer than the starting balance. The tap is still heard as a
// click, but balance, key list, lock button and disabled handlers must stay as they were.
TEST_F(CoinLockTest, AShortLockRefusesAndChangesNothing) {
  GoldCoinLockBtn* lock = Lock("Hat_4");  // 3000 of 2000
  Advance(0.3);
  TapOn(lock->btnEntity, finger);
  EXPECT_EQ(tgm->goldCoin, 2000);
  EXPECT_TRUE(tgm->GetDressUpKeyList().empty());
  EXPECT_TRUE(lock->btnEntity);
  EXPECT_FALSE(HandlersOn(lock));
  EXPECT_EQ(SoundCount(*fakes.audio, "星星不足"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "错误"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "click_btn"), 1);
}

// The purchase comes one frame in, while the switch-off due at 0.1 s is still pending, and the
// wait then passes that moment. If the pending step ignored the purchase, a bought item would stop
// answering taps.
TEST_F(CoinLockTest, APurchaseBeforeTheHandlersGoOffLeavesThemOn) {
  GoldCoinLockBtn* lock = Lock("Hat_1");
  StepFrames(1);
  lock->LockBtnClick();
  Advance(0.3);
  EXPECT_TRUE(HandlersOn(lock));
}

// The spread overrides the table: 100, 150, 80 and 3000 become 120, 150, 180 and 200. Hat_4 was
// out of reach before and is affordable now; the four purchases take 650 of the 2000 coins.
TEST_F(CoinLockTest, TheSpreadRewritesTheLabelsAndEachTapChargesItsLabel) {
  std::vector<GoldCoinLockBtn*> locks;
  for (int i = 1; i <= 4; ++i)
    locks.push_back(Lock("Hat_" + std::to_string(i), "", -600.0f + 300 * i));
  auto* spread = Build([&] {
    return ui::Rect("Spread", canvas, {0, 0}, {1920, 1080})
        ->gameObject()
        ->AddComponent<game::GoldCoinValueSet>();
  });
  // Play is handed no list of locks, so they have to sit under the spread before it runs.
  for (GoldCoinLockBtn* lock : locks) lock->transform()->SetParent(spread->transform(), true);
  spread->Play();
  std::vector<std::string> labels;
  for (const GoldCoinLockBtn* lock : locks) labels.push_back(Label(lock));
  EXPECT_EQ(labels, (std::vector<std::string>{"120", "150", "180", "200"}));
  Advance(0.3);
  int before = tgm->goldCoin;
  for (GoldCoinLockBtn* lock : locks) {
    // The label is read before the tap, because a purchase removes the button; Label would then
    // return an empty string and stoi would throw.
    const int label = std::stoi(Label(lock));
    TapOn(lock->btnEntity, finger);
    EXPECT_EQ(before - tgm->goldCoin, label);
    before = tgm->goldCoin;
  }
}

TEST_F(CoinLockTest, AMissingTemplateLeavesTheItemLockedWithoutAButton) {
  // Registering the same name again replaces the template from SetUp, and has to happen before the
  // lock is built. The item is still blocked afterwards, although it has no button to buy it with.
  world().resources().RegisterTemplate(std::string(GoldCoinLockBtn::kLockTemplate),
                                       [] { return static_cast<GameObject*>(nullptr); });
  GoldCoinLockBtn* lock = Lock("Hat_1");
  Advance(0.3);
  EXPECT_FALSE(lock->btnEntity);
  EXPECT_FALSE(HandlersOn(lock));
  EXPECT_TRUE(log.Contains("no lock template 'GoldCoinLockBtnPrefab'"));
}

TEST_F(CoinLockTest, ALockWithoutKeyOrRecordIsLogged) {
  Lock("");
  EXPECT_TRUE(log.Contains("no key and no dress-up item"));
}

class CoinLockWithoutState : public CoinLockTest {
 protected:
  void SetUp() override {
    withState = false;
    CoinLockTest::SetUp();
  }
};

// The lock has its key, so the game state is the one thing absent. Nothing is covered or switched
// off, and a click ends before its sound, which the zero count shows.
TEST_F(CoinLockWithoutState, ALockStaysAsBuiltAndATapDoesNothing) {
  GoldCoinLockBtn* lock = Lock("", "Gift");
  Advance(0.3);
  EXPECT_FALSE(lock->btnEntity);
  EXPECT_TRUE(HandlersOn(lock));
  lock->LockBtnClick();
  EXPECT_EQ(SoundCount(*fakes.audio, "click_btn"), 0);
  EXPECT_TRUE(log.Contains("no game state"));
}

// --- price tags

class PriceTagTest : public CoinLockTest {
 protected:
  struct Tag {
    game::DragItem* item;
    DragItemJiaGeCtrl* ctrl;
  };
  // A drag item "Wrench" with a tag of `price` from `unlockLevel`; the mark starts hidden.
  Tag MakeTag(int price, int unlockLevel, const std::string& key = "") {
    // The holder sits below the drag item, which lets a tag without a key take the name Wrench.
    // Buy is built at 20 x 20 so that its later 160 x 120 can be told apart as the item's size.
    return Build([&] {
      Image* picture = ui::Image("Wrench", canvas, {300, 0}, {160, 120});
      auto* item = picture->gameObject()->AddComponent<game::DragItem>();
      RectTransform* holder = ui::Rect("Tag", picture, {0, 0}, {10, 10});
      auto* ctrl = holder->gameObject()->AddComponent<DragItemJiaGeCtrl>();
      ctrl->key = key;
      ctrl->price = price;
      ctrl->unlockLevel = unlockLevel;
      ctrl->clickBtn = ui::Button("Buy", holder, {0, 0}, {20, 20});
      ctrl->priceTran = ui::Rect("Price", holder)->transform();
      ctrl->priceTxt = ui::Text("Value", ctrl->priceTran.get(), "");
      // The text is not a child of the button, so it is kept out of hit testing and cannot take a
      // tap meant for the button.
      ctrl->priceTxt->raycastTarget = false;
      ctrl->mark = ui::Rect("Mark", holder)->transform();
      ctrl->mark->gameObject()->SetActive(false);
      ctrl->lockImg = ui::Rect("Lock", holder)->transform();
      return Tag{item, ctrl};
    });
  }
  static bool On(const Ref<Transform>& t) { return t->gameObject()->activeSelf(); }
  static bool On(const Ref<Button>& b) { return b->gameObject()->activeSelf(); }
  // The words floating now, with where each shows.
  std::vector<std::pair<std::string, Vector3>> Words() {
    std::vector<std::pair<std::string, Vector3>> out;
    for (Transform* child : game::WordFlowEffectManager::Instance()->transform()->children())
      if (auto* t = child->gameObject()->GetComponentInChildren<Text>(true))
        out.push_back({t->text(), child->position()});
    return out;
  }
};

// The tag opens at level 2, and reaching that level exactly is enough. Below it the stored flag
// changes nothing; from there on the flag swaps the button for the mark while the price stays.
TEST_F(PriceTagTest, TheDisplayFollowsTheLevelAndTheStoredFlag) {
  struct Row {
    int passTime;  // the player level
    bool bought;
    bool lockImg, priceTran, clickBtn, mark;
  };
  const std::vector<Row> rows = {
      {1, false, true, false, true, false},  // below: the lock; button and mark as built
      {1, true, true, false, true, false},   // below, bought: still the lock
      {2, false, false, true, true, false}, {2, true, false, true, false, true},
      {3, false, false, true, true, false}, {3, true, false, true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.passTime) + (row.bought ? " bought" : ""));
    // The rows share the key Wrench, so a flag left by a bought row would carry over to the next.
    // It is cleared before MakeTag, as the display depends on it.
    Prefs::DeleteAll();
    if (row.bought) Prefs::SetInt("Wrench", 1);
    tgm->GamePassTime = row.passTime;
    Tag tag = MakeTag(300, 2);
    StepFrames(1);
    EXPECT_EQ(On(tag.ctrl->lockImg), row.lockImg);
    EXPECT_EQ(On(tag.ctrl->priceTran), row.priceTran);
    EXPECT_EQ(On(tag.ctrl->clickBtn), row.clickBtn);
    EXPECT_EQ(On(tag.ctrl->mark), row.mark);
    EXPECT_EQ(tag.ctrl->key, "Wrench");  // the drag item's name
    EXPECT_EQ(tag.ctrl->priceTxt->text(), "300");
    EXPECT_TRUE(tag.item->isCanClick);
    EXPECT_EQ(tag.ctrl->clickBtn->GetComponent<RectTransform>()->rect().size(),
              (Vector2{160, 120}));  // sized like the item
    Destroy(tag.item->gameObject());
  }
}

TEST_F(PriceTagTest, BelowTheLevelATapRefusesWithTheLevelTextAtTheRootEvenWhenBought) {
  for (bool bought : {false, true}) {
    SCOPED_TRACE(bought);
    // The first pass deletes the value again on the next line, so it runs with no entry in the
    // store, not with a stored 0.
    Prefs::SetInt("Spare", bought ? 1 : 0);
    if (!bought) Prefs::DeleteKey("Spare");
    Tag tag = MakeTag(100, 3, "Spare");
    StepFrames(1);
    fakes.audio->Clear();
    tag.ctrl->Click();
    EXPECT_EQ(SoundCount(*fakes.audio, "错误"), 1);
    EXPECT_EQ(SoundCount(*fakes.audio, "收银机"), 0);
    EXPECT_EQ(tgm->goldCoin, 2000);
    const auto words = Words();
    // The test has to stop here on failure, since back() needs an element. A word of the first
    // pass may still float during the second, so the last one is compared.
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.back().first, "提升等级解锁");
    EXPECT_EQ(words.back().second, tag.ctrl->transform()->root()->position());
    Destroy(tag.item->gameObject());
  }
}

TEST_F(PriceTagTest, APurchaseStoresTheFlagAndTheBalanceAndShowsTheMark) {
  const auto file = TempDir() / "settings.db";
  Prefs::Use(SqliteStore::Open(file));
  Tag tag = MakeTag(300, 0);
  StepFrames(1);
  TapOn(tag.ctrl->clickBtn, finger);
  EXPECT_EQ(tgm->goldCoin, 1700);
  EXPECT_EQ(SoundCount(*fakes.audio, "收银机"), 1);
  EXPECT_FALSE(On(tag.ctrl->clickBtn));
  EXPECT_TRUE(On(tag.ctrl->mark));
  // The first store is dropped before the file is opened again, so the flag and the 1700 coins
  // (2000 - 300) checked below come from the file and not from an object still in memory.
  Prefs::Use(nullptr);  // the run ends; a new one reads the file
  Prefs::Use(SqliteStore::Open(file));
  EXPECT_EQ(Prefs::GetInt("Wrench"), 1);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1700);
  Prefs::Use(std::make_unique<MemoryStore>());
}

TEST_F(PriceTagTest, AShortTapRefusesAndABoughtItemAnswersItsOwnClick) {
  Tag tag = MakeTag(5000, 0);
  StepFrames(1);
  TapOn(tag.ctrl->clickBtn, finger);
  EXPECT_EQ(tgm->goldCoin, 2000);
  EXPECT_EQ(SoundCount(*fakes.audio, "错误"), 2);  // the tag's and the game state's refusal
  EXPECT_EQ(SoundCount(*fakes.audio, "星星不足"), 1);
  EXPECT_FALSE(Prefs::HasKey("Wrench"));
  EXPECT_TRUE(On(tag.ctrl->clickBtn));

  // The refused tap stored nothing, so the flag is set by hand. UpdateDisplay then hides the
  // button, which is as large as the item and would take the tap meant for it.
  Prefs::SetInt("Wrench", 1);
  tag.ctrl->UpdateDisplay();
  tag.item->Play();  // armed, so a press and release is a click
  StepFrames(1);
  finger.Tap(test_support::ScreenPointOf(tag.item->GetComponent<RectTransform>()));
  EXPECT_TRUE(log.Contains("dragItem click"));
}

}  // namespace
