// Suits bought piece by piece and the item locks: the entries' fit and price, the refusal, the
// dialog and its confirm (paid before stored), the completion offer and its bonus (saved before
// its flag), the coloured result at the next set-up, and the four ways item buttons are locked.
#include "dressup/suits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/kits/progression/coin_kit.h"
#include "content/scenes.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/image/material.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_shop.h"
#include "progression/coins/purchase_dialogs.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::DressUpDataItem;
using game::SuitItem;
using game::SuitPackCtrl;
using game::TotalGameManager;
using test_support::SoundCount;
namespace ui = test_support::ui;

// SetUp registers the entry template under this path and MakeSuit loads it from there, so both
// have to use the same constant.
constexpr const char* kEntry = "Test/SuitEntry";

class SuitTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());  // the word and alert templates
    // The first row is the header. The prices are unequal so that a mixed-up piece shows, and they
    // add up to 300 + 500 + 200 = 1000, the sum the whole-suit test counts on.
    world().resources().AddText("ConstData/fuzhuangprice",
                                "typeName,itemName,描述,价格\r\nSuit,summer_1,a,300\r\n"
                                "Suit,summer_2,b,500\r\nSuit,summer_3,c,200\r\n");
    // The builder sets the three references on the entry that the tests read back: the price text,
    // the mark and the slot that takes the picture.
    world().resources().RegisterTemplate(kEntry, [] {
      Image* card = ui::Image("Entry", nullptr, {0, 0}, {120, 140});
      card->gameObject()->AddComponent<Button>();
      auto* item = card->gameObject()->AddComponent<SuitItem>();
      item->goldsText = ui::Text("Price", card, "");
      item->mark = ui::Rect("Mark", card)->gameObject();
      item->imageSlot = ui::Rect("Slot", card)->transform();
      return card->gameObject();
    });
  }
  // The game state, the dialog and a suit "summer" of three pieces.
  SuitPackCtrl* MakeSuit() {
    // Builds a whole scene and returns its suit. SetUp must have registered the template and the
    // prices first, and a test steps one frame before it reads the entries.
    return Build([&] {
      // A state that already exists is kept with its coins and keys. This lets a test give the
      // player pieces before the suit is built, and lets a second suit in the same test meet the
      // same state.
      if (!TotalGameManager::Instance()) tgm = Make("State")->AddComponent<TotalGameManager>();
      canvas = ui::ScreenCanvas();
      RectTransform* panel = ui::Rect("Suit", canvas, {0, 0}, {1920, 1080});
      auto* suit = panel->gameObject()->AddComponent<SuitPackCtrl>();
      suit->key = "summer";
      suit->prefab = world().resources().LoadTemplate(kEntry);
      suit->imageParent = ui::Rect("Pictures", panel)->transform();
      // Item names count from 1 while the suit's piece indices count from 0: piece 1 is "summer_2"
      // and costs 500.
      for (int i = 1; i <= 3; ++i) {
        Image* picture = ui::Image("Piece" + std::to_string(i), suit->imageParent.get());
        picture->SetSprite(ui::SolidSprite({200, 100, 50, 255}, 40, 80));
        auto* record = picture->gameObject()->AddComponent<DressUpDataItem>();
        record->typeName = "Suit";
        record->itemName = "summer_" + std::to_string(i);
      }
      suit->itemParent = ui::Rect("Entries", panel, {0, -300}, {900, 200})->transform();
      suit->jieGuoImage = ui::Image("Result", panel, {0, 200}, {200, 200});
      // The tests read this material as the state of the result picture: while it is set the
      // result is not yet in colour, and null means coloured.
      suit->jieGuoImage->material = std::make_shared<Material>();
      suit->jieGuoSlot = ui::Rect("ResultSlot", panel, {300, 200})->transform();
      suit->goldsBtn = ui::Button("Bonus", panel, {600, 0});
      dialog = content::coins::BuildBuyAlertView(canvas);
      return suit;
    });
  }
  // Buys one piece the way a player does: click, wait for the dialog, commit. The ASSERT leaves
  // only this helper when it fails, so the calling test would still run on to its own checks.
  void Confirm(SuitPackCtrl* suit, int piece) {
    suit->OnClick(piece);
    Advance(1.2);  // the dialog shown, and the check of an earlier purchase run
    ASSERT_TRUE(dialog->isArmed());
    dialog->Commit();
  }
  // An entry without a CanvasGroup counts as taking input, so one that was never blocked needs no
  // group. Only the entry's own group is looked at, not those of its parents.
  static bool TakesInput(const SuitItem* entry) {
    const auto* group = entry->GetComponent<CanvasGroup>();
    return !group || group->blocksRaycasts;
  }

  test_support::MediaFakes fakes;
  TotalGameManager* tgm = nullptr;
  Canvas* canvas = nullptr;
  game::BuyAlertView* dialog = nullptr;
};

TEST_F(SuitTest, EntriesShowThePricesAndFitThePictures) {
  SuitPackCtrl* suit = MakeSuit();
  StepFrames(1);
  ASSERT_EQ(suit->suitItemArray.size(), 3u);
  const SuitItem* first = suit->suitItemArray[0].get();
  EXPECT_EQ(first->golds, 300);
  EXPECT_EQ(first->goldsText->text(), "300");
  EXPECT_FALSE(first->mark->activeSelf());
  // The picture has been moved out of "Pictures" into the slot of its entry, and imageArray keeps
  // the same index as suitItemArray.
  EXPECT_EQ(suit->imageArray[0]->parent(), first->imageSlot.get());
  // The key is the type name, a bar and the item name. The index counts from 0, so 2 gives the
  // third piece.
  EXPECT_EQ(suit->GetKey(2), "Suit|summer_3");
  EXPECT_EQ(suit->jieGuoImage->transform()->parent(), suit->jieGuoSlot.get());

  struct Fit {
    int w, h;
    Vector2 want;
  };
  // Both shapes come out at half size with their proportions kept: 100 x 100 becomes 50 x 50, and
  // 40 x 140 becomes 20 x 70.
  for (const Fit& fit : {Fit{100, 100, {50, 50}}, Fit{40, 140, {20, 70}}}) {
    Image* picture = Build([&] {
      return ui::Image("Fit", canvas, {0, 0},
                       {static_cast<float>(fit.w), static_cast<float>(fit.h)});
    });
    picture->SetSprite(ui::SolidSprite({1, 2, 3, 255}, fit.w, fit.h));
    SuitItem* entry = suit->suitItemArray[1].get();
    // Init is called again on an entry that was already set up. The price 150 is in no table row,
    // so the text below can only come from this argument.
    entry->Init(1, 150, picture->transform(), false);
    EXPECT_EQ(picture->GetComponent<RectTransform>()->sizeDelta(), fit.want);
    EXPECT_EQ(entry->goldsText->text(), "150");
  }
}

TEST_F(SuitTest, ShortCoinsRefuseWithoutADialog) {
  SuitPackCtrl* suit = MakeSuit();
  StepFrames(1);
  // 100 coins are too few for piece 1, which costs 500.
  tgm->goldCoin = 100;
  suit->OnClick(1);
  EXPECT_FALSE(dialog->isArmed());
  // One refusal plays two sounds, the one for the shortage and the one for the error, each exactly
  // once, and takes no coins.
  EXPECT_EQ(SoundCount(*fakes.audio, "星星不足"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "错误"), 1);
  EXPECT_EQ(tgm->goldCoin, 100);
}

TEST_F(SuitTest, AConfirmedPieceIsPaidStoredAndOwnedAndACancelDoesNothing) {
  const auto file = TempDir() / "settings.db";
  // The file store goes in before the suit and its state are made, so everything the purchase
  // saves lands in this file.
  Prefs::Use(SqliteStore::Open(file));
  SuitPackCtrl* suit = MakeSuit();
  StepFrames(1);
  suit->OnClick(1);
  Advance(1);
  EXPECT_EQ(dialog->priceTxt->text(), "500");
  // The cancelled round comes first: the 2000 coins the state starts with are untouched, and the
  // piece can still be bought by the same click afterwards.
  dialog->Cancel();
  EXPECT_EQ(tgm->goldCoin, 2000);
  EXPECT_FALSE(suit->suitItemArray[1]->isUnlock);
  // The same piece again, this time committed: 2000 - 500 = 1500.
  Confirm(suit, 1);
  EXPECT_EQ(tgm->goldCoin, 1500);
  const SuitItem* entry = suit->suitItemArray[1].get();
  EXPECT_TRUE(entry->isUnlock);
  EXPECT_TRUE(entry->mark->activeSelf());
  EXPECT_FALSE(entry->goldsText->gameObject()->activeSelf());
  // The bought entry is blocked through its own CanvasGroup, while its neighbour still takes
  // clicks.
  EXPECT_FALSE(TakesInput(entry));
  EXPECT_TRUE(TakesInput(suit->suitItemArray[0].get()));
  Prefs::Use(nullptr);  // the run ends; a new one reads the file
  Prefs::Use(SqliteStore::Open(file));
  // Each check reads the reopened file, so the key and the balance must both have been written
  // during the purchase. The list has a comma after its key even when there is only one.
  EXPECT_EQ(Prefs::GetString("dressUpSaveKey"), "Suit|summer_2,");
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1500);
  Prefs::Use(std::make_unique<MemoryStore>());
}

TEST_F(SuitTest, TheLastPieceOffersTheBonusOnceAndTheNextSetUpShowsTheResultInColour) {
  const auto file = TempDir() / "settings.db";
  Prefs::Use(SqliteStore::Open(file));
  SuitPackCtrl* suit = MakeSuit();
  StepFrames(1);
  EXPECT_FALSE(suit->goldsBtn->gameObject()->activeSelf());
  // The three prices take 1000 of the 2000 coins. Confirm waits before it commits, not after, so
  // the clock for the last purchase starts when this loop ends.
  for (int piece : {0, 1, 2}) Confirm(suit, piece);
  EXPECT_EQ(tgm->goldCoin, 1000);
  Advance(0.5);
  EXPECT_FALSE(suit->goldsBtn->gameObject()->activeSelf());
  Advance(0.6);  // 1 s after the last purchase
  EXPECT_TRUE(suit->goldsBtn->gameObject()->activeSelf());
  // The offer alone does not colour the result; the material is still there.
  EXPECT_NE(suit->jieGuoImage->material, nullptr);
  // The bonus brings the balance from 1000 back to 2000 and hides its button, so it cannot be
  // pressed twice.
  suit->CollectBonus();
  EXPECT_FALSE(suit->goldsBtn->gameObject()->activeSelf());
  EXPECT_EQ(tgm->goldCoin, 2000);
  EXPECT_NE(suit->jieGuoImage->material, nullptr);  // until the next set-up
  Prefs::Use(nullptr);
  Prefs::Use(SqliteStore::Open(file));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000);
  // The flag's key is "suitGolds" followed by the suit's own key, so each suit has its own bonus
  // flag.
  EXPECT_EQ(Prefs::GetInt("suitGolds" + std::string("summer")), 1);

  // Removing the root takes the whole canvas with it, dialog included. The game state is an object
  // of its own outside that canvas, and MakeSuit then points canvas and dialog at new ones.
  Destroy(suit->transform()->root()->gameObject());
  SuitPackCtrl* again = MakeSuit();
  StepFrames(1);
  // With all pieces owned and the flag set, the set-up drops the material and offers no second
  // bonus.
  EXPECT_EQ(again->jieGuoImage->material, nullptr);
  EXPECT_FALSE(again->goldsBtn->gameObject()->activeSelf());
  EXPECT_EQ(SoundCount(*fakes.audio, "小成功"), 3);  // the three purchases; none at the set-up
  Prefs::Use(std::make_unique<MemoryStore>());
}

TEST_F(SuitTest, PiecesOwnedBeforeTheFlagOfferTheBonusAtSetUp) {
  // The state has to exist before MakeSuit so that the keys are already in its list when the suit
  // sets itself up.
  Build([&] { return tgm = Make("State")->AddComponent<TotalGameManager>(); });
  // The keys go straight into the list, with no purchase and no bonus flag. The offer must then
  // come from the set-up itself, after one frame and without the wait that follows a purchase.
  for (int i = 1; i <= 3; ++i)
    tgm->GetDressUpKeyList().push_back("Suit|summer_" + std::to_string(i));
  SuitPackCtrl* suit = MakeSuit();
  StepFrames(1);
  EXPECT_TRUE(suit->goldsBtn->gameObject()->activeSelf());
  for (const auto& entry : suit->suitItemArray) EXPECT_FALSE(TakesInput(entry.get()));
}

// --- the locks

class ItemLockTest : public test_support::WorldTest {
 protected:
  // A controller (never woken) listing `buttons` item buttons of each type, under `content`.
  void MakeSystem(const std::vector<std::string>& types, int buttons) {
    Build([&] {
      canvas = ui::ScreenCanvas();
      content = ui::Rect("Content", canvas)->transform();
      lockTran = ui::Rect("Locked", canvas)->transform();
      GameObject* host = Make("Model");
      // The host is switched off before the component is added; in the other order the controller
      // could wake and work on the list filled below.
      host->SetActive(false);
      system = host->AddComponent<game::DressUpSystemCreate3>();
      for (const std::string& type : types)
        for (int i = 0; i < buttons; ++i) {
          // The object's name equals the itemName, so a test can tell items apart by the names of
          // the children alone. Items are listed type after type: t0_0 to t0_5, then t1_0 and so
          // on.
          auto* item = ui::Rect(type + "_" + std::to_string(i), content)
                           ->gameObject()
                           ->AddComponent<DressUpDataItem>();
          item->typeName = type;
          item->itemName = type + "_" + std::to_string(i);
          system->class2DataList.emplace_back(item);
        }
      return 0;
    });
  }
  // Counts the items of a type still under `content`; locked ones have been moved to `lockTran`.
  // Every child must carry a DressUpDataItem, as the result is used without a check.
  int OpenOf(const std::string& type) const {
    int n = 0;
    for (Transform* child : content->children())
      n += child->GetComponent<DressUpDataItem>()->typeName == type;
    return n;
  }
  Canvas* canvas = nullptr;
  Transform* content = nullptr;
  Transform* lockTran = nullptr;
  game::DressUpSystemCreate3* system = nullptr;
};

TEST_F(ItemLockTest, TheLevelLockShowsMoreItemsPerTypeAsTheLevelRises) {
  const std::vector<std::string> types = {"t0", "t1", "t2", "t3", "t4"};
  struct Row {
    int chapter, level;
    std::vector<int> open;
  };
  // With six items of each of five types, the rows leave 15, 22, 24 and 25 of 30 open. Where types
  // differ, those earlier in typeNameList have the extra item, as in 5, 5, 4, 4, 4.
  for (const Row& row : {Row{0, 0, {3, 3, 3, 3, 3}}, Row{0, 4, {5, 5, 4, 4, 4}},
                         Row{1, 0, {5, 5, 5, 5, 4}}, Row{1, 1, {5, 5, 5, 5, 5}}}) {
    // The trace number counts five levels to a chapter, so chapter 1, level 1 shows as 6.
    SCOPED_TRACE(row.chapter * 5 + row.level);
    auto* tgm = Build([&] { return Make("State")->AddComponent<TotalGameManager>(); });
    tgm->chapterIndex = row.chapter;
    tgm->levelIndex = row.level;
    MakeSystem(types, 6);
    Build([&] {
      auto* lock = Make("Lock")->AddComponent<game::DressUpItemLockCtrl>();
      lock->dressUpSystem = system;
      lock->lockTran = lockTran;
      lock->typeNameList = types;
      return lock;
    });
    StepFrames(1);
    std::vector<int> open;
    for (const std::string& type : types) open.push_back(OpenOf(type));
    EXPECT_EQ(open, row.open);
    // Each row needs a fresh scene: the canvas goes with its items, the instance is cleared by
    // hand so that the next state can take its place, and one frame passes before the next set-up.
    Destroy(canvas->gameObject());
    Destroy(tgm->gameObject());
    TotalGameManager::instance = nullptr;
    StepFrames(1);
  }
}

TEST_F(ItemLockTest, LevelItemsOpenWithTheirPassCounts) {
  MakeSystem({"m"}, 5);
  auto* lock = Build([&] {
    auto* made = Make("Lock")->AddComponent<game::DressUpItemLockCtrl2>();
    made->lockTran = lockTran;
    for (const auto& item : system->class2DataList) made->class2Items.push_back(item);
    return made;
  });
  struct Row {
    int passes;
    std::vector<std::string> open;
  };
  // Items 0 and 1 belong to level 0 and open at one and two passes, items 2 and 3 belong to level
  // 1, and item 4 belongs to no level.
  for (const Row& row : {Row{0, {"m_4"}}, Row{1, {"m_0", "m_4"}}, Row{2, {"m_0", "m_1", "m_4"}}}) {
    SCOPED_TRACE(row.passes);
    // All five items go back under `content` first, so every row shows what this one UpdateDisplay
    // locks and not what an earlier row left behind.
    for (const auto& item : system->class2DataList) item->transform()->SetParent(content, false);
    Prefs::SetInt("levelPassTime0", row.passes);
    lock->UpdateDisplay();
    std::vector<std::string> open;
    for (Transform* child : content->children()) open.push_back(child->gameObject()->name());
    std::sort(open.begin(), open.end());
    EXPECT_EQ(open, row.open);  // level 1 never passed: both locked; item 4 never moved
  }
  // Each level takes two icons in order: level 0 uses indices 0 and 1, level 1 uses 2 and 3. With
  // three sprites index 3 has none, which gives the null icon and the log line below.
  lock->mapItemSpritesOrder = {ui::SolidSprite({1, 1, 1, 255}), ui::SolidSprite({2, 2, 2, 255}),
                               ui::SolidSprite({3, 3, 3, 255})};
  SpriteRef icon1, icon2;
  // Both start as true so that the false results of the first call prove that GetIcon wrote them.
  bool lock1 = true, lock2 = true;
  lock->GetIcon(0, icon1, icon2, lock1, lock2);  // two passes
  EXPECT_EQ(icon2, lock->mapItemSpritesOrder[1]);
  EXPECT_FALSE(lock1);
  EXPECT_FALSE(lock2);
  lock->GetIcon(1, icon1, icon2, lock1, lock2);
  EXPECT_EQ(icon1, lock->mapItemSpritesOrder[2]);
  EXPECT_EQ(icon2, nullptr);
  EXPECT_TRUE(lock1 && lock2);
  EXPECT_TRUE(log.Contains("no icon 3 for level 1"));

  lock->alertView = Build([&] {
    auto* view = ui::Rect("Hint", canvas)->gameObject()->AddComponent<game::ViewItemDisplay>();
    return view;
  });
  StepFrames(1);
  // The hint works in two steps: the standby stores a mark in the preferences, and ShowTiShi uses
  // it up, shows the view and returns true.
  lock->TiShiStandby();
  EXPECT_EQ(Prefs::GetInt("NewTiShi"), 1);
  EXPECT_TRUE(lock->ShowTiShi());
  EXPECT_FALSE(Prefs::HasKey("NewTiShi"));
  EXPECT_TRUE(lock->alertView->isShowing());
}

TEST_F(ItemLockTest, UnlockLocksTestTheBareItemNameAndSortAgainAtEveryShopClose) {
  auto* tgm = Build([&] { return Make("State")->AddComponent<TotalGameManager>(); });
  // This key has the type in front, as the suits store it. The lock compares the item name alone,
  // so it must not open Hat_1.
  tgm->GetDressUpKeyList().push_back("Hat|Hat_1");
  MakeSystem({"Hat"}, 3);
  game::ShopCtrl* shop = nullptr;
  auto* lock = Build([&] {
    shop = Make("Shop")->AddComponent<game::ShopCtrl>();
    auto* made = Make("Lock")->AddComponent<game::DressUpItemLockCtrl4>();
    made->dressUpSystem = system;
    made->class2Content = content;
    made->lockTran = lockTran;
    made->typeNameList = {"Hat"};
    made->shopCtrl = shop;
    return made;
  });
  StepFrames(1);
  ASSERT_EQ(content->childCount(), 1);
  EXPECT_EQ(content->GetChild(0)->gameObject()->name(), "Hat_0");  // never moved
  EXPECT_EQ(lockTran->childCount(), 2);  // "Hat|Hat_1" is not the key "Hat_1"
  tgm->AddDressUpKey("Hat_1");
  // Adding the key comes first, since the close sorts by the keys owned at that moment.
  // UpdateDisplay is not called here, so the move proves that the lock listens to the shop.
  shop->Hide();  // a close re-sorts
  ASSERT_EQ(content->childCount(), 2);
  EXPECT_EQ(content->GetChild(1)->gameObject()->name(), "Hat_1");  // moved back at the end
  // Hat_0 goes to the end, which makes the order Hat_1, Hat_0. If the next update moved the
  // already open Hat_1 again, it would land last and Hat_0 would come first.
  content->GetChild(0)->SetAsLastSibling();
  lock->UpdateDisplay();
  EXPECT_EQ(content->GetChild(0)->gameObject()->name(), "Hat_1");  // nothing moved again
}

}  // namespace
