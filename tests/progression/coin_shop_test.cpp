// The coin shop, in the CoinShop scene (content/game/coin_shop.h) and in small lists of its own:
// tabs and their glide, list sizes, entries from the price table, refusals, purchases in both
// currencies (charged once, stored together with the key) and the one-shop rule.
#include "progression/coins/coin_shop.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/coin_shop.h"
#include "content/scenes.h"
#include "platform/audio/music_manager.h"
#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/star_effects.h"
#include "presentation/effects/word_effects.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/fillable_disk.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::ShopCtrl;
using game::ShoppingItem;
using game::ShoppingItemCreater;
using game::TotalGameManager;
using test_support::SoundCount;
using test_support::TapOn;
namespace ui = test_support::ui;

// Collects the entries in child order, so an index here is the entry's place in the list. Children
// that are destroyed but still attached are skipped, as are children without a ShoppingItem.
std::vector<ShoppingItem*> Entries(const Component* list) {
  std::vector<ShoppingItem*> out;
  for (Transform* child : list->transform()->children())
    if (child->gameObject()->alive())
      if (auto* item = child->gameObject()->GetComponent<ShoppingItem>()) out.push_back(item);
  return out;
}

// Reads the object's own active flag, not that of its parents, so the answer does not depend on
// whether the list or the shop around it is showing.
bool Shown(const Component* part) { return part->gameObject()->activeSelf(); }

// Loads the whole scene anew for every test. Open is kept apart from SetUp so that a derived
// fixture can install another settings store first.
class CoinShopTest : public test_support::WorldTest {
 protected:
  void SetUp() override { Open(); }
  void Open() {
    // Written before the scene loads, because the Chinese descriptions compared below are those of
    // language 0.
    Prefs::SetInt("MyAppLanguage", 0);
    content::RegisterScenes(world());
    world().scenes().LoadScene("CoinShop");
    StepFrames(2);
    tgm = TotalGameManager::Instance();
    shop = ShopCtrl::Current();
    // A fatal failure during SetUp makes gtest skip the test body, which is why the tests use tgm
    // and shop without checking them again.
    ASSERT_NE(tgm, nullptr);
    ASSERT_NE(shop, nullptr);
    // Tab 0 holds the list paid in gold and tab 1 the list paid in gems. The same index selects
    // the tab button and the list.
    gold = shop->shoppingItemCreaterArray[0].get();
    gems = shop->shoppingItemCreaterArray[1].get();
  }
  // Opens the shop on `tab` and lets the views settle.
  void OpenTab(int tab) {
    // Show comes first because it settles lastIndex: on a fresh shop it opens tab 0, so OpenTab(0)
    // needs no click, while OpenTab(1) shows tab 0 and then switches.
    shop->Show();
    if (tab != shop->lastIndex) shop->Click(tab);
    Advance(1);
  }
  // Gives null past the end of the list. Every tab switch rebuilds the list, so an entry fetched
  // before a switch must be fetched again after it.
  ShoppingItem* Entry(ShoppingItemCreater* list, int i) {
    std::vector<ShoppingItem*> items = Entries(list);
    return i < static_cast<int>(items.size()) ? items[i] : nullptr;
  }
  bool ConfirmShowing() const { return shop->confirmView->isShowing(); }
  // The copies of the coin flight under an entry.
  static std::vector<game::MarkDisplayEffect*> Flights(const ShoppingItem* item) {
    std::vector<game::MarkDisplayEffect*> out;
    for (Transform* child : item->transform()->children())
      if (auto* f = child->gameObject()->GetComponent<game::MarkDisplayEffect>()) out.push_back(f);
    return out;
  }

  // Fixture members are constructed before SetUp runs, so the fakes exist by the time the scene
  // loads.
  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  // These four are borrowed from the loaded scene and hold nothing until Open has run.
  TotalGameManager* tgm = nullptr;
  ShopCtrl* shop = nullptr;
  ShoppingItemCreater* gold = nullptr;
  ShoppingItemCreater* gems = nullptr;
};

// The first opening goes through the shop button and the later one through Show. Neither the hide
// nor the second Show may reset lastIndex or build the other tab's list.
TEST_F(CoinShopTest, TheFirstShowOpensTabZeroAndALaterOneKeepsTheTab) {
  // The list is built by showing the shop, not by loading the scene.
  EXPECT_TRUE(Entries(gold).empty());
  TapOn(shop->showBtn.get(), finger);
  Advance(1);
  EXPECT_EQ(shop->lastIndex, 0);
  EXPECT_EQ(Entries(gold).size(), 3u);
  EXPECT_TRUE(shop->GetComponent<game::ViewItemDisplay>()->isShowing());

  TapOn(shop->class1BtnArray[1].get(), finger);
  EXPECT_TRUE(Entries(gold).empty());  // the old list goes first
  EXPECT_EQ(Entries(gems).size(), 2u);
  shop->Hide();
  Advance(1);
  shop->Show();
  Advance(1);
  EXPECT_EQ(shop->lastIndex, 1);
  EXPECT_TRUE(Entries(gold).empty());
  EXPECT_EQ(Entries(gems).size(), 2u);
}

// Follows the scrollbar through one switch: it drops to 0 at once, climbs to the top within half a
// second and is then left alone.
TEST_F(CoinShopTest, ASwitchGlidesTheNewListFromItsBottomToItsTop) {
  OpenTab(0);
  // A value away from both ends, so that the 0 expected after the click can only come from the
  // switch itself.
  shop->scrollbar->SetValue(0.7f);
  shop->Click(1);
  EXPECT_FLOAT_EQ(shop->scrollbar->value(), 0);
  Advance(0.25);
  // Half of the way to 1.01 after half of the 0.5 s: 1.01 * 0.25 / 0.5 = 0.505, which also shows
  // that the glide is linear.
  EXPECT_NEAR(shop->scrollbar->value(), 0.505f, 0.02f);
  Advance(0.25);
  EXPECT_FLOAT_EQ(shop->scrollbar->value(), 1);  // 1.01 clamped by the bar
  Advance(0.5);
  shop->scrollbar->SetValue(0.3f);  // the glide is over: the player's scrolling stays
  StepFrames(2);
  EXPECT_FLOAT_EQ(shop->scrollbar->value(), 0.3f);
}

// Compares every gold entry with its expected row, then looks at the two gem entries for the
// fallback key and the currency index.
TEST_F(CoinShopTest, EntriesTakeKeysPricesAndDescriptionsAndSizeTheirPictures) {
  OpenTab(0);
  struct Want {
    std::string key, description;
    int price;
    Vector2 picture;
  };
  // The picture's longer side becomes 50 and the other follows its proportions, so one twice as
  // wide as tall gets 50 by 25. A square one fills 50 by 50.
  const std::vector<Want> golds{{"Hat_1", "小红帽", 100, {50, 25}},    // wide: by width
                                {"Hat_2", "蓝色礼帽", 150, {25, 50}},  // tall: by height
                                {"Crown_1", "金冠", 3000, {50, 50}}};
  std::vector<ShoppingItem*> items = Entries(gold);
  // Must stop the test on a mismatch, because the loop uses the index of items to read golds.
  ASSERT_EQ(items.size(), golds.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(golds[i].key);
    EXPECT_EQ(items[i]->key, golds[i].key);
    EXPECT_EQ(items[i]->price, golds[i].price);
    EXPECT_EQ(items[i]->descriptionTxt->text(), golds[i].description);
    // The price is written as bare digits without separators, so 3000 reads "3000".
    EXPECT_EQ(items[i]->priceTxt->text(), std::to_string(golds[i].price));
    auto* picture = items[i]->contentImg->GetComponent<RectTransform>();
    EXPECT_EQ(picture->sizeDelta(), golds[i].picture);
    // The scale comes on top of the fitted size: 50 by 25 is drawn as 100 by 50 in the parent's
    // units.
    EXPECT_EQ(picture->localScale(), Vector3(2, 2, 2));
    EXPECT_TRUE(Shown(items[i]->btn.get()));
    EXPECT_TRUE(Shown(items[i]->pricePack.get()));
  }
  // The switch clears the gold list, so the pointers in items are stale until the next line fills
  // it again.
  shop->Click(1);
  items = Entries(gems);
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->key, "Bow_1");
  EXPECT_EQ(items[1]->key, "Wand_1");  // past the keys: the picture's name
  // A key taken from the picture's name finds its row in the price table just as a listed key
  // does.
  EXPECT_EQ(items[1]->price, 50);
  EXPECT_EQ(items[1]->goldTypeIndex, 1);  // the shop's own entry template
}

// An unknown key still produces an entry, with price 0 and an empty description.
TEST_F(CoinShopTest, AKeyWithoutARowSellsForNothing) {
  // Replaced before the tab opens, since an entry takes its key when the list is built.
  gold->keyArray = {"NoSuchItem"};
  OpenTab(0);
  ShoppingItem* item = Entry(gold, 0);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->price, 0);
  EXPECT_EQ(item->descriptionTxt->text(), "");
  EXPECT_EQ(item->priceTxt->text(), "0");
}

// Ownership is read when an entry is built, so it has to survive a rebuild of the list as well as
// the first build.
TEST_F(CoinShopTest, AnUnlockedKeyHidesButtonAndPriceAlsoInARebuiltList) {
  // Granted before the list exists, so this is the path of an item owned earlier and not that of a
  // purchase.
  tgm->AddDressUpKey("Hat_2");
  OpenTab(0);
  ShoppingItem* hat = Entry(gold, 1);
  ASSERT_NE(hat, nullptr);
  EXPECT_FALSE(Shown(hat->btn.get()));
  EXPECT_FALSE(Shown(hat->pricePack.get()));
  // The neighbour that is not owned keeps its button, so hiding goes by entry and not by list.
  EXPECT_TRUE(Shown(Entry(gold, 0)->btn.get()));
  // Leaving the tab and coming back destroys the entries and makes new ones, which is why hat is
  // looked up again below.
  shop->Click(1);
  shop->Click(0);
  hat = Entry(gold, 1);
  EXPECT_FALSE(Shown(hat->btn.get()));
  EXPECT_FALSE(Shown(hat->pricePack.get()));
}

// Follows a refusal from the tap to the vanishing word, then shows that the shop still accepts an
// item the player can pay for.
TEST_F(CoinShopTest, ShortOfCoinsTheEntryRefusesWithItsWordAndOpensNothing) {
  OpenTab(0);
  // The crown costs 3000 and the player starts with 2000 coins.
  ShoppingItem* crown = Entry(gold, 2);
  TapOn(crown->btn.get(), finger);
  EXPECT_EQ(SoundCount(*fakes.audio, "选药错误"), 1);
  EXPECT_FALSE(ConfirmShowing());
  // A refused entry is not left behind as the item waiting for confirmation.
  EXPECT_FALSE(shop->currentItem);
  Transform* root = crown->transform()->root();
  // The word hangs under the root of the hierarchy and not under the entry, yet it is placed at
  // the entry's position.
  Transform* word = root->Find("NoCoins");
  ASSERT_NE(word, nullptr);
  EXPECT_EQ(word->position(), crown->transform()->position());
  EXPECT_TRUE(word->gameObject()->GetComponent<game::WordFlowEffect>()->destoryWhenFinish);
  Advance(1.5);
  EXPECT_EQ(root->Find("NoCoins"), nullptr);  // the word removes itself
  EXPECT_EQ(tgm->goldCoin, 2000);

  // The hat costs 100, so this tap gets through to the confirm view. The refusal sound must still
  // have been played only once.
  TapOn(Entry(gold, 0)->btn.get(), finger);
  Advance(1);
  EXPECT_TRUE(ConfirmShowing());
  EXPECT_EQ(shop->currentItem.get(), Entry(gold, 0));
  EXPECT_EQ(SoundCount(*fakes.audio, "选药错误"), 1);
}

// One purchase for each currency. The balances start at 2000 gold and 30 gems, and each row states
// both afterwards, so that a charge to the wrong currency shows up.
struct PurchaseRow {
  const char* name;
  int tab, entry;
  std::string key;
  int gold, gems;            // balances after it
  const char* counter;       // the counter that shows the change
  const char* shownBalance;  // what it shows
};

class CoinShopPurchase : public CoinShopTest, public ::testing::WithParamInterface<PurchaseRow> {};

// Buys through the real buttons and checks the immediate effects first (balance, key, hidden
// button, sound, flight), then after two seconds the counter's text and the closed confirm view.
TEST_P(CoinShopPurchase, OkBuysDeductsAndFliesFromTheShopsCounter) {
  const PurchaseRow& row = GetParam();
  OpenTab(row.tab);
  ShoppingItem* item = Entry(shop->shoppingItemCreaterArray[row.tab].get(), row.entry);
  TapOn(item->btn.get(), finger);
  // Gives the confirm view time to appear before its OK button is tapped.
  Advance(1);
  // Forgets the sounds of opening and selecting, so that the count below belongs to the purchase
  // alone.
  fakes.audio->Clear();
  TapOn(shop->confirmOKBtn.get(), finger);
  // Read directly after the tap: the balance changes with the purchase and does not wait for the
  // flying coins.
  EXPECT_EQ(tgm->goldCoin, row.gold);
  EXPECT_EQ(tgm->goldCoin2, row.gems);
  EXPECT_TRUE(tgm->IsDressUpItemUnLock(row.key));
  EXPECT_FALSE(Shown(item->btn.get()));
  EXPECT_FALSE(Shown(item->pricePack.get()));
  EXPECT_EQ(SoundCount(*fakes.audio, "3金币"), 1);
  const std::vector<game::MarkDisplayEffect*> flights = Flights(item);
  ASSERT_EQ(flights.size(), 1u);
  // Whatever the entry's currency, the flight starts at the counter the shop names.
  EXPECT_EQ(flights[0]->pos1->position(),
            game::GoldCoinDisplay::Instance()->transform()->position());
  Advance(2);
  // Found by its path under the canvas, so the row's counter name has to match the object's name
  // in the scene.
  EXPECT_EQ(GameObject::Find(std::string("Canvas/") + row.counter + "/Count")
                ->GetComponent<Text>()
                ->text(),
            row.shownBalance);
  EXPECT_FALSE(ConfirmShowing());
}

// Hat_1 takes 2000 to 1900 gold and leaves the gems at 30. Bow_1 takes 30 to 10 gems and leaves
// the gold at 2000. The last argument names the cases, and gtest wants such names unique and made
// of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Currencies, CoinShopPurchase,
    ::testing::Values(PurchaseRow{"Gold", 0, 0, "Hat_1", 1900, 30, "GoldCounter", "1900"},
                      PurchaseRow{"Gems", 1, 0, "Bow_1", 2000, 10, "GemCounter", "10"}),
    [](const ::testing::TestParamInfo<PurchaseRow>& info) { return std::string(info.param.name); });

// Three attempts to buy the same hat: two confirmations 0.1 s apart and one direct call of Buy.
// Only the first may charge.
TEST_F(CoinShopTest, TwoOkTapsChargeOnce) {
  OpenTab(0);
  TapOn(Entry(gold, 0)->btn.get(), finger);
  Advance(1);
  // Called directly and not tapped, so that the second call reaches the handler whether or not the
  // closing view still takes touches.
  shop->ConfirmOK();
  Advance(0.1);
  shop->ConfirmOK();
  EXPECT_EQ(tgm->goldCoin, 1900);
  // Buying a key the player holds already charges nothing either.
  Entry(gold, 0)->Buy();
  EXPECT_EQ(tgm->goldCoin, 1900);
  // The log agrees with the balance: one purchase was carried out over all three attempts.
  EXPECT_EQ(log.Count("ShoppingItem: bought Hat_1 for 100 coins"), 1);
}

// The same scene on a settings file.
class CoinShopStoreTest : public CoinShopTest {
 protected:
  // The store has to be in place before Open, which writes the language to Prefs and loads the
  // scene that reads from it. The base SetUp is not called because Open does its whole work.
  void SetUp() override {
    Prefs::Use(SqliteStore::Open(TempDir() / "settings.db"));
    Open();
  }
};

// No save is requested here, so both the payment and the key must have been written by the
// purchase itself.
TEST_F(CoinShopStoreTest, APurchaseIsStoredWithItsPayment) {
  OpenTab(0);
  TapOn(Entry(gold, 1)->btn.get(), finger);
  Advance(1);
  TapOn(shop->confirmOKBtn.get(), finger);

  // Dropping the store and opening the file again makes the checks read what reached the disk and
  // not values still held in memory.
  Prefs::Use(nullptr);  // the run ends
  Prefs::Use(SqliteStore::Open(TempDir() / "settings.db"));
  // 2000 less the 150 of Hat_2. The key list is stored as text with a comma after the key.
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1850);
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Hat_2,");
}

// The same on a disk that fills: a purchase made while it is full holds for the run, and a
// later save of something else, once space is back, writes it too, so that after a restart the
// coins and the hat agree: paid and owned.
class CoinShopFullDiskTest : public CoinShopStoreTest {
 protected:
  // The base tear-down runs while the store is still in use. The disk is a member and goes only
  // after TearDown, when the fixture itself is destroyed.
  void TearDown() override {
    CoinShopStoreTest::TearDown();
    Prefs::Use(nullptr);  // the file closes while the disk it was opened on still exists
  }
  test_support::FillableDisk disk;  // made before SetUp opens the store on it
};

// Runs through a failed write, the recovery by an unrelated save and a restart, checking coins and
// key at both ends.
TEST_F(CoinShopFullDiskTest, APurchaseOnAFullDiskIsKeptByTheNextSaveThatWorks) {
  OpenTab(0);
  // Filled only after the scene has opened, so the purchase is what meets the full disk.
  disk.full = true;
  TapOn(Entry(gold, 1)->btn.get(), finger);
  Advance(1);
  TapOn(shop->confirmOKBtn.get(), finger);
  EXPECT_EQ(tgm->goldCoin, 1850);  // the run goes on with the purchase
  EXPECT_TRUE(tgm->IsDressUpItemUnLock("Hat_2"));
  // The failed write is reported as an error, but the purchase is not rolled back.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "database or disk is full"));

  disk.full = false;
  MusicManager::Get().SetMusicOn(false);  // a parent turns the music off: a save of its own
  MusicManager::Get().Save();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "works again"));

  Prefs::Use(nullptr);  // the run ends
  Prefs::Use(SqliteStore::Open(TempDir() / "settings.db"));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1850);
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Hat_2,");
  // The default of 1 is what a missing key would give, so 0 proves that the music setting was
  // stored too.
  EXPECT_EQ(Prefs::GetInt("BGMMute", 1), 0);
}

// Switching tabs, choosing an item and cancelling the confirmation must all leave the count at 0.
// Only hiding the shop raises it.
TEST_F(CoinShopTest, EveryHideRaisesTheCloseEventAndNothingElseDoes) {
  int closes = 0;
  shop->closeEvent.AddListener([&] { ++closes; });
  OpenTab(0);
  shop->Click(1);
  TapOn(Entry(gems, 0)->btn.get(), finger);
  Advance(1);
  TapOn(shop->confirmCancelBtn.get(), finger);
  Advance(1);
  EXPECT_EQ(closes, 0);
  TapOn(shop->closeBtn.get(), finger);
  Advance(1);
  EXPECT_EQ(closes, 1);
  // The shop is already hidden here. Hide raises the event again all the same, so a listener must
  // cope with repeated calls.
  shop->Hide();
  EXPECT_EQ(closes, 2);
}

// The shop that came first keeps its place, and a new one can take over only after it is gone.
TEST_F(CoinShopTest, ASecondShopRemovesItself) {
  GameObject* second = Build([&] {
    GameObject* go = Make("SecondShop");
    go->AddComponent<ShopCtrl>();
    return go;
  });
  // The second shop is already dead when Build returns, without a further frame.
  EXPECT_FALSE(second->alive());
  EXPECT_EQ(ShopCtrl::Current(), shop);
  Destroy(shop->gameObject());
  // The frame lets the destruction take effect before Current is expected to be null.
  StepFrames(1);
  EXPECT_EQ(ShopCtrl::Current(), nullptr);
  auto* third = Build([&] { return Make("ThirdShop")->AddComponent<ShopCtrl>(); });
  EXPECT_EQ(ShopCtrl::Current(), third);
}

// Lists built on their own, without the scene.
class ShopListTest : public test_support::WorldTest {
 protected:
  // The builder's type is a parameter so that the same small hierarchy can also carry
  // ShoppingItemCreater2.
  template <class Builder = ShoppingItemCreater>
  Builder* MakeList(int pictures, std::vector<std::string> keys = {}) {
    return Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      // The content's height of 80 and the list's 10 by 10 match none of the expected results, so
      // an omitted resize would be noticed.
      RectTransform* content = ui::Rect("Content", canvas, {0, 0}, {500, 80});
      RectTransform* rect = ui::Rect("List", content, {0, 0}, {10, 10});
      auto* list = rect->gameObject()->AddComponent<Builder>();
      list->scrollViewContent = content;
      list->keyArray = std::move(keys);
      for (int i = 0; i < pictures; ++i) {
        SpriteRef sprite = kit::SolidSprite(Color32{200, 100, 50, 255}, 8, 8);
        // The names Pic0, Pic1 and so on become the keys of entries that have no key of their own.
        sprite->SetName("Pic" + std::to_string(i));
        list->contentArray.push_back(sprite);
      }
      return list;
    });
  }
};

// The height is 210 for each started row of two: 3 pictures make 2 rows and 420, 1 picture still
// takes a full 210, and none gives 0.
TEST_F(ShopListTest, TwoEntriesPerRowOf210) {
  content::RegisterScenes(world());
  struct Case {
    int pictures;
    float height;
  };
  for (const Case c : {Case{3, 420}, Case{2, 210}, Case{1, 210}, Case{0, 0}}) {
    SCOPED_TRACE(c.pictures);
    // One key for up to three pictures, so the second entry has to fall back to the name "Pic1".
    ShoppingItemCreater* list = MakeList(c.pictures, {"Hat_1"});
    list->Create();
    EXPECT_EQ(static_cast<int>(Entries(list).size()), c.pictures);
    // The list's own width is set to 430 whatever it was before, while the content around it
    // changes only in height.
    EXPECT_EQ(list->GetComponent<RectTransform>()->sizeDelta(), Vector2(430, c.height));
    EXPECT_EQ(list->scrollViewContent->GetComponent<RectTransform>()->sizeDelta(),
              Vector2(500, c.height));  // its width kept
    if (c.pictures > 1) {
      EXPECT_EQ(Entries(list)[1]->key, "Pic1");
    }
  }
}

// An empty list must let touches through to what lies beneath it, so blocking is switched on by
// Create and off again by Clear.
TEST_F(ShopListTest, TheListBlocksInputOnlyWhileItHoldsEntries) {
  content::RegisterScenes(world());
  ShoppingItemCreater* list = MakeList(2);
  auto* group = list->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->blocksRaycasts);
  list->Create();
  EXPECT_TRUE(group->blocksRaycasts);
  list->Clear();
  EXPECT_FALSE(group->blocksRaycasts);
  // Checked without stepping a frame: Clear detaches the entries at once.
  EXPECT_EQ(list->transform()->childCount(), 0);
}

// The missing template is logged once for each picture, and Create carries on to the end.
TEST_F(ShopListTest, WithoutATemplateNoEntryIsMade) {
  // No content registered: the resource "ShoppingItem" does not exist.
  auto* list = MakeList<game::ShoppingItemCreater2>(2);
  list->Create();
  EXPECT_EQ(list->transform()->childCount(), 0);
  EXPECT_EQ(log.Count("不存在的prefab"), 2);
  // The size follows the number of pictures and not the number of entries made: 2 pictures give
  // one row of 210.
  EXPECT_EQ(list->GetComponent<RectTransform>()->sizeDelta(), Vector2(430, 210));
}

// No scene is loaded, so no TotalGameManager exists. Building and tapping entries must still work
// without it.
TEST_F(ShopListTest, WithoutAGameStateEntriesShowDefaultsAndBuyingLogsAndStops) {
  content::RegisterScenes(world());
  ShoppingItemCreater* list = MakeList(1, {"Hat_1"});
  list->Create();
  ShoppingItem* item = Entries(list).at(0);
  // Hat_1 costs 100 in the full scene. Without the game state the price stays 0 and the entry
  // counts as not owned.
  EXPECT_EQ(item->price, 0);
  EXPECT_TRUE(Shown(item->btn.get()));
  item->Click();
  item->Buy();
  // One message from Click and one from Buy, so building the list has logged none.
  EXPECT_EQ(log.Count("no game state"), 2);
}

}  // namespace
