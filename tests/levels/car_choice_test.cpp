// The car choice level in its scene "Lv1" (content/game/car_choice_scene.h), reached as from the
// hub (a game state made first): purchases through both dialogs, the tiles' display by level and
// keys, the choice scored on the demand box frame by frame, the next button, and the purchase
// saved with its coins.
#include "levels/car_service/car_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/car_choice_scene.h"
#include "content/scenes.h"
#include "foundation/language/app_language.h"
#include "foundation/services/scene_loader.h"
#include "platform/audio/recorder.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/sqlite_store.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/lists/group_btn.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/purchase_dialogs.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::BuyAlertView;
using game::BuyAlertView2;
using game::Lv1CarItem;
using game::Lv1GameManager;
using game::Lv1GouMaiBtn;
using game::TotalGameManager;
using test_support::ScreenPointOf;
using test_support::SoundCount;
using test_support::TapOn;

// Every test starts in the built scene, with a game state that was made before it and wants car 0.
// The game state outlives a scene load, while the manager, the demand box, the tiles and the
// dialogs belong to the scene, so pointers to them must be fetched again after each Load.
class CarChoiceTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());
    Build([&] {
      tgm = game::CreateTotalGameManager();
      tgm->carIndex_need = 0;
    });
    Load();
  }
  void Load() {
    world().scenes().LoadScene("Lv1");
    StepFrames(2);  // built, then started
    manager = FindObjectOfType<Lv1GameManager>();
    ASSERT_NE(manager, nullptr);
    box = game::XuQiuKuangCtrl::Instance();
  }
  Lv1CarItem* Tile(int i) const { return manager->lv1CarItems[i].get(); }
  // The tile's hire price over its hire choice, or its free choice: one tap where the choice is.
  void TapChoice(int i) { finger.Tap(content::lv1::ChoicePixel(i)); }
  void TapForever(int i) { finger.Tap(content::lv1::ForeverPixel(i)); }
  // A dialog button, once the dialog has settled.
  void TapButton(const Ref<Button>& button) {
    Advance(0.6);
    TapOn(button, finger);
  }
  // Asks the view's own display state, so the object must carry a ViewItemDisplay. Shown below
  // reads only the object's own active flag and says nothing about its parents.
  static bool Showing(const Component* view) {
    return view->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  static bool Shown(const Component* part) { return part->gameObject()->activeSelf(); }
  int Score() const { return box->xuQiuFenShuCtrls[0]->currentScore; }
  // Both marks are judged by their group's alpha, with half as the limit, so a mark counts as soon
  // as it is more than half opaque.
  bool RightCar() const {
    return box->rightMark_Car->zhengQue->GetComponent<CanvasGroup>()->alpha() > 0.5f;
  }
  bool WrongCar() const {
    return box->rightMark_Car->cuoWu->GetComponent<CanvasGroup>()->alpha() > 0.5f;
  }
  bool NextShown() const { return Shown(manager->nextBtn.get()); }

  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  TotalGameManager* tgm = nullptr;
  Lv1GameManager* manager = nullptr;
  game::XuQiuKuangCtrl* box = nullptr;
};

// --- purchases

TEST_F(CarChoiceTest, PurchaseTable) {
  enum class Answer { Confirm, Video, VideoClosed, Cancel };
  struct Case {
    const char* name;
    int coins;
    bool isVideo;
    Answer answer;
    bool dialog;  // a dialog opened
    int coinsAfter;
    bool stored;
  };
  // The hire costs 300. Confirming with 2000 leaves 1700, and with exactly 300 leaves 0, so only
  // fewer coins than the price are refused. A finished video stores the key without touching the
  // coins, and a closed one stores nothing.
  const Case cases[] = {
      {"confirm", 2000, true, Answer::Confirm, true, 1700, true},
      {"exact coins", 300, true, Answer::Confirm, true, 0, true},
      {"one coin short", 299, true, Answer::Confirm, false, 299, false},
      {"video finished", 2000, true, Answer::Video, true, 2000, true},
      {"video closed", 2000, true, Answer::VideoClosed, true, 2000, false},
      {"cancel", 2000, true, Answer::Cancel, true, 2000, false},
      {"no video offer", 2000, false, Answer::Confirm, true, 1700, true},
  };
  auto* ad = test_support::FakeAdManager::Install();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The keys go before the scene is loaded. A key left by the row before would show the hire as
    // paid, and the tap would then select the car instead of opening a dialog.
    Prefs::DeleteAll();
    Load();
    Lv1GouMaiBtn* hire = Tile(1)->Btn1TimeBuy.get();
    // This flag picks the dialog: BuyAlertView2, which has the video button, when it is set, and
    // BuyAlertView when it is not.
    hire->isVideo = c.isVideo;
    int raised = 0;
    hire->buyEvent.AddListener([&] { ++raised; });
    tgm->goldCoin = c.coins;
    // The recorder keeps its sounds from row to row, so each row compares against the counts taken
    // just before its tap.
    const int refusals = SoundCount(*fakes.audio, "星星不足"),
              tills = SoundCount(*fakes.audio, "收银机");
    TapChoice(1);
    auto* dialog = BuyAlertView::Instance();
    auto* dialog2 = BuyAlertView2::Instance();
    EXPECT_EQ(Showing(dialog2), c.dialog && c.isVideo);
    EXPECT_EQ(Showing(dialog), c.dialog && !c.isVideo);
    // Too few coins are refused before a dialog opens: a sound and a word alert in the current
    // language take its place.
    if (!c.dialog) {
      EXPECT_EQ(SoundCount(*fakes.audio, "星星不足") - refusals, 1);
      auto* alert = game::WordAlertView::Instance();
      EXPECT_TRUE(alert->content->isShowing());
      EXPECT_EQ(alert->contentTxt->text(),
                game::MyAppLanguage::Instance()->IsChinese() ? "金币不足" : "Insufficient golds");
    } else {
      EXPECT_EQ((c.isVideo ? dialog2->priceTxt : dialog->priceTxt)->text(), "300");
      switch (c.answer) {
        case Answer::Confirm:
          TapButton(c.isVideo ? dialog2->commitBtn : dialog->commitBtn);
          break;
        case Answer::Cancel:
          TapButton(dialog2->cancelBtn);
          break;
        case Answer::Video:
        case Answer::VideoClosed:
          TapButton(dialog2->shiPinBtn);
          ASSERT_TRUE(c.answer == Answer::Video ? ad->FinishVideo() : ad->CloseVideo());
          break;
      }
      // Only BuyAlertView plays the till sound. BuyAlertView2 stays without it for every answer,
      // even a confirmed payment.
      EXPECT_EQ(SoundCount(*fakes.audio, "收银机") - tills, c.isVideo ? 0 : 1);
    }
    EXPECT_EQ(tgm->goldCoin, c.coinsAfter);
    EXPECT_EQ(Prefs::HasKey("car11Time"), c.stored);
    // The event goes with the stored key, whether the hire was paid in coins or by video, and is
    // not raised for a refusal, a cancel or a closed video.
    EXPECT_EQ(raised, c.stored ? 1 : 0);
    if (c.stored) {
      EXPECT_EQ(Prefs::GetInt("goldCoin"), c.coinsAfter) << "saved with the key";
    }
  }
}

// Relies on a new game state holding 2000 coins: one hire leaves 1700, a second charge would leave
// 1400.
TEST_F(CarChoiceTest, ADoubleConfirmChargesOnce) {
  TapChoice(1);
  auto* dialog = BuyAlertView2::Instance();
  Advance(0.6);
  // Both calls come in the same frame, with no time for the dialog to hide, so the dialog itself
  // has to ignore the second one.
  dialog->Commit();
  dialog->Commit();
  EXPECT_EQ(tgm->goldCoin, 1700);
}

TEST_F(CarChoiceTest, OncePaidTheHireChoiceTakesThePressesThroughTheBuyButton) {
  Lv1GouMaiBtn* hire = Tile(1)->Btn1TimeBuy.get();
  // The buy button lies over the hire choice at the same pixel, so until the hire is paid a tap
  // there buys and cannot select.
  EXPECT_EQ(test_support::HitAt(content::lv1::ChoicePixel(1)), hire->gameObject());
  EXPECT_TRUE(Shown(hire->jiaGe.get()));
  EXPECT_FALSE(Shown(hire->yiGouMai.get()));
  EXPECT_EQ(hire->priceTxt->text(), "300");
  EXPECT_EQ(Tile(1)->BtnForever->priceTxt->text(), "3000");

  TapChoice(1);
  TapButton(BuyAlertView2::Instance()->commitBtn);
  EXPECT_FALSE(Shown(hire->jiaGe.get()));
  EXPECT_TRUE(Shown(hire->yiGouMai.get()));
  // Until it has hidden, the dialog could still take the hit at this pixel.
  Advance(1);  // the dialog hides
  EXPECT_EQ(test_support::HitAt(content::lv1::ChoicePixel(1)), Tile(1)->Btn1Time->gameObject());
  TapChoice(1);
  EXPECT_TRUE(Tile(1)->isSelected());

  // A hire lasts: the scene opened again shows it paid.
  Load();
  // The tile is looked up again because `hire` points into the scene that was just replaced.
  EXPECT_FALSE(Shown(Tile(1)->Btn1TimeBuy->jiaGe.get()));
}

TEST_F(CarChoiceTest, AForeverPurchaseMakesTheTileFreeAtOnce) {
  // The forever price is 3000, more than a new game state holds, so the coins are raised first:
  // 5000 - 3000 = 2000.
  tgm->goldCoin = 5000;
  TapForever(1);
  TapButton(BuyAlertView2::Instance()->commitBtn);
  Lv1CarItem* tile = Tile(1);
  EXPECT_EQ(tgm->goldCoin, 2000);
  EXPECT_TRUE(Prefs::HasKey("car1Forever"));
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000);
  // The tile changes without a reload: the free choice replaces both the hire and the forever
  // button.
  EXPECT_TRUE(tile->isFree);
  EXPECT_TRUE(Shown(tile->BtnFree.get()));
  EXPECT_FALSE(Shown(tile->Btn1Time.get()));
  EXPECT_FALSE(Shown(tile->BtnForever.get()));
}

TEST_F(CarChoiceTest, APurchaseIsSavedWithItsCoins) {
  const std::filesystem::path file = TempDir() / "settings.db";
  // The scene is loaded again after the store is swapped, so that its tiles read their keys from
  // the new, empty file.
  Prefs::Use(SqliteStore::Open(file));
  Load();
  tgm->goldCoin = 2000;
  TapChoice(1);
  TapButton(BuyAlertView2::Instance()->commitBtn);

  Prefs::Use(SqliteStore::Open(file));  // read back from disk
  // A second game state reads its coins from the reopened file. The first one still has 1700 in
  // memory and would prove nothing.
  auto* fresh = Build([&] { return Make("Fresh")->AddComponent<TotalGameManager>(); });
  EXPECT_EQ(fresh->goldCoin, 1700);
  EXPECT_TRUE(Prefs::HasKey("car11Time"));
  // The store is shared by everything that uses Prefs, so a memory store takes the file's place
  // before the test ends.
  Prefs::Use(std::make_unique<MemoryStore>());
}

TEST_F(CarChoiceTest, WithoutAGameStateAPurchaseAndTheFrameStepLogAndDoNothing) {
  // From here on `tgm` dangles and must not be used. The purchase is called directly, so the
  // missing game state is met without a tap.
  Destroy(tgm->gameObject());
  StepFrames();
  Lv1GouMaiBtn* hire = Tile(1)->Btn1TimeBuy.get();
  hire->Purchase();
  StepFrames(3);
  EXPECT_FALSE(Showing(BuyAlertView2::Instance()));
  EXPECT_EQ(log.Count("Lv1GouMaiBtn on 'Buy': no game state, the purchase skipped"), 1);
  // Several frames pass without a game state, yet the message appears once and not per frame.
  EXPECT_EQ(log.Count("Lv1GameManager on 'Lv1GameManager': no game state, the choice skipped"), 1);
}

// --- tiles

TEST_F(CarChoiceTest, TileTable) {
  struct Case {
    int level;
    bool forever;
    bool isFree;
    bool lock, free, hire, buyForever;
  };
  // The lock wins over everything: at level 0 even a bought and free tile shows only its lock.
  // From level 1 on, either the key or the flag is enough for the free choice, and with neither
  // the two paid buttons show.
  const Case cases[] = {
      {0, false, false, true, false, false, false}, {0, true, false, true, false, false, false},
      {0, true, true, true, false, false, false},   {1, false, false, false, false, true, true},
      {1, false, true, false, true, false, false},  {1, true, false, false, true, false, false},
      {3, false, false, false, false, true, true},  {3, true, true, false, true, false, false},
  };
  Lv1CarItem* tile = Tile(2);  // from level 1
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.forever ? " bought" : "") +
                 (c.isFree ? " free" : ""));
    tgm->GamePassTime = c.level;
    if (c.forever)
      Prefs::SetInt("car2Forever", 1);
    else
      Prefs::DeleteKey("car2Forever");
    // Set again for each row, since UpdateDisplay can turn the flag on itself and would carry it
    // into the next row.
    tile->isFree = c.isFree;
    tile->UpdateDisplay();
    EXPECT_EQ(Shown(tile->lockImg.get()), c.lock);
    EXPECT_EQ(Shown(tile->BtnFree.get()), c.free);
    EXPECT_EQ(Shown(tile->Btn1Time.get()), c.hire);
    EXPECT_EQ(Shown(tile->BtnForever.get()), c.buyForever);
    // The key sets the flag even under the lock: the row with level 0, bought and not free ends
    // with the flag true while only the lock shows.
    EXPECT_EQ(tile->isFree, c.isFree || c.forever);
  }
}

TEST_F(CarChoiceTest, TheSceneLocksTheTilesAboveThePlayerLevel) {
  EXPECT_TRUE(Shown(Tile(0)->BtnFree.get()));
  EXPECT_FALSE(Shown(Tile(0)->Btn1Time.get()));
  EXPECT_TRUE(Shown(Tile(1)->Btn1Time.get()));
  EXPECT_TRUE(Shown(Tile(2)->lockImg.get()));
  EXPECT_TRUE(Shown(Tile(3)->lockImg.get()));
  EXPECT_EQ(Tile(3)->key1Time(), "car31Time");
  EXPECT_EQ(Tile(3)->keyForever(), "car3Forever");
}

// --- the choice

TEST_F(CarChoiceTest, NothingChosenLeavesTheBoxAloneAndTheNextButtonHidden) {
  // Three stars serve as a marker. Scoring the empty choice would overwrite them with 0, but the
  // index starts at -1 and stays there, so no change is seen.
  box->SetStarCount(3, false);
  for (int i = 0; i < 5; ++i) {
    StepFrames();
    EXPECT_FALSE(NextShown());
  }
  EXPECT_EQ(Score(), 3);
  EXPECT_EQ(manager->carIndex, -1);
}

TEST_F(CarChoiceTest, EachNewChoiceScoresTheBoxOnce) {
  // Car 1 hired first, so both its choices can be chosen.
  Prefs::SetInt("car11Time", 1);
  // The key was written behind the button's back, so it has to refresh before it lets presses
  // through to the hire choice.
  Tile(1)->Btn1TimeBuy->UpdateDisplay();

  TapChoice(0);  // the wanted car
  EXPECT_EQ(Score(), 5);
  EXPECT_TRUE(RightCar());
  EXPECT_TRUE(NextShown());

  TapChoice(1);  // a wrong one
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(WrongCar());
  EXPECT_FALSE(NextShown());

  // The same car through its other choice is no change: the box is not told again.
  box->SetStarCount(7, false);
  // Car 1 is hired, not free, so its free choice is switched on by hand to give the tile a second
  // way to be selected.
  Tile(1)->BtnFree->gameObject()->SetActive(true);
  Tile(1)->BtnFree->GetComponent<game::GroupBtn>()->Click();
  StepFrames();
  // Scoring the wrong car again would have turned the 7 into 0.
  EXPECT_EQ(Score(), 7);

  // Two tiles selected at once: the first in the array wins.
  Tile(0)->BtnFree->GetComponent<game::GroupBtn>()->isSelected = true;
  // Setting the flag directly skips the click that would deselect the other tile, so both stay
  // selected. The index goes from 1 to 0, which is a change, and the box is scored 5.
  StepFrames();
  EXPECT_EQ(manager->carIndex, 0);
  EXPECT_EQ(Score(), 5);
  EXPECT_TRUE(NextShown());
}

TEST_F(CarChoiceTest, ASecondTapClearsTheChoice) {
  TapChoice(0);
  EXPECT_TRUE(NextShown());
  TapChoice(0);
  EXPECT_FALSE(Tile(0)->isSelected());
  // Going from 0 back to -1 is a change like any other, so the box is scored as for a wrong car,
  // unlike at the start, when nothing had been chosen yet.
  EXPECT_EQ(manager->carIndex, -1);
  EXPECT_EQ(Score(), 0);
  EXPECT_TRUE(WrongCar());
  EXPECT_FALSE(NextShown());
}

TEST_F(CarChoiceTest, AChoiceWithoutAGroupCountsAsNotSelectedLoggedOnce) {
  Lv1CarItem* tile = Tile(0);
  tile->BtnFree->GetComponent<game::GroupBtn>()->isSelected = true;
  // Removed at once rather than at the end of the frame, so the very next frame already finds the
  // choice without its group button.
  DestroyImmediate(tile->BtnFree->GetComponent<game::GroupBtn>());
  StepFrames(3);
  EXPECT_FALSE(tile->isSelected());
  EXPECT_EQ(manager->carIndex, -1);
  EXPECT_EQ(log.Count("has no GroupBtn and counts as not selected"), 1);
  // A destroyed tile entry is skipped.
  Destroy(Tile(1)->gameObject());
  StepFrames(2);
  EXPECT_EQ(manager->carIndex, -1);
}

// --- next

TEST_F(CarChoiceTest, NextStoresTheCarAndAsksForTheServiceLevel) {
  // An earlier car other than 0, so that storing the chosen car 0 can be seen.
  tgm->carIndex = 3;
  TapChoice(0);
  finger.Tap(content::lv1::Pixel(content::lv1::kNextButton));
  EXPECT_EQ(tgm->carIndex, 0);
  EXPECT_EQ(log.Count("MySceneLoader: no scene named"), 0);
  ASSERT_NE(game::MySceneLoader::SceneLoaderInstance.get(), nullptr);
  EXPECT_TRUE(game::MySceneLoader::SceneLoaderInstance->Loading) << "on the way to \"Lv2\"";
}

TEST_F(CarChoiceTest, LeavingAnotherWayKeepsTheEarlierCar) {
  tgm->carIndex = 3;
  TapChoice(0);
  // Loads the scene directly, past the next button. The choice alone changes only the manager's
  // index, and the game state keeps car 3.
  world().scenes().LoadScene("Map");
  StepFrames(2);
  EXPECT_EQ(tgm->carIndex, 3);
}

}  // namespace
