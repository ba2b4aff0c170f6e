// The garage decoration shop on a small fixture: one garage group "diban" with three choices, the
// purchase dialog and the word alert, and entries built like the hub's. Which buttons show,
// reward offers deciding again, buying and unlocking, selecting, and the garage view sub-panel.
#include "progression/map/zhuang_shi.h"

#include <gtest/gtest.h>

#include <string>

#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/coin_kit.h"
#include "foundation/services/ad_seam.h"
#include "platform/audio/recorder.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/lists/group_btn.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/purchase_dialogs.h"
#include "progression/map/map_hub.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::BuyAlertView;
using game::MapBGDisplayCtrl;
using game::TotalGameManager;
using game::ZhuangShiBuyItem;
using test_support::FakeAdManager;
using test_support::SoundCount;
using test_support::TapOn;
namespace ui = test_support::ui;

// The garage, dialog and alert are built once per test, while entries are added by the test
// itself. That lets it set unlock keys or a stored choice first, which an entry reads when it
// starts.
class ZhuangShiTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      // Made first, so the state is there for whatever is built after it.
      tgm = Make("State")->AddComponent<TotalGameManager>();
      canvas = ui::ScreenCanvas();
      RectTransform* floor = ui::Rect("diban", canvas, {0, -400}, {1920, 200});
      // Child c is the picture for choice "diban_c". Only the first starts active, so a change of
      // choice is visible as another child being active.
      for (int c = 0; c < 3; ++c)
        ui::Image("diban_" + std::to_string(c), floor)->gameObject()->SetActive(c == 0);
      garage = floor->gameObject()->AddComponent<MapBGDisplayCtrl>();
      garage->diBanParent = floor->transform();
      // Supplies the word alert that a refused purchase reaches through WordAlertView::Instance().
      content::views::AlertPanel(canvas);
      dialog = content::coins::BuildBuyAlertView(canvas);
      return 0;
    });
    // Lets the new components start before the test touches them.
    StepFrames(2);
  }
  // An entry of the group "diban" at `x`, laid out like the hub's (its picture's info holds the
  // offer; the buttons cover one another).
  ZhuangShiBuyItem* Entry(const std::string& item, int price, bool isReward, float x = 0) {
    auto* entry = Build([&] {
      RectTransform* slot = ui::Rect(item, canvas, {x, 0}, {120, 90});
      auto* e = slot->gameObject()->AddComponent<ZhuangShiBuyItem>();
      e->displaySlot = ui::Rect("DisplaySlot", slot, {0, 0}, {120, 90})->transform();
      // Created on the canvas, well away from the slot, so a test can tell that the entry itself
      // moved it into displaySlot.
      Image* picture = ui::Image("Display", canvas, {500, 300}, {120, 90});
      // The picture ends up in the same place as the buttons and must not catch the taps meant for
      // them.
      picture->raycastTarget = false;
      auto* info = picture->gameObject()->AddComponent<game::ZhuangShiItemInfo>();
      info->key = item;
      info->groupId = "diban";
      info->price = price;
      info->isRewrad = isReward;
      e->display = picture->transform();
      Button* select = ui::Button("SelectBtn", slot, {0, 0}, {120, 90});
      // The group id is left unset on purpose of the layout: the entry copies it from the
      // picture's info when it starts.
      select->gameObject()->AddComponent<game::GroupBtn>();
      e->selectBtn = select;
      // All three buttons fill the same rectangle, so a tap reaches the intended one only if the
      // entry has hidden the others.
      e->buyBtn = ui::Button("BuyBtn", slot, {0, 0}, {120, 90});
      e->priceTxt = ui::Text("Price", e->buyBtn.get(), "");
      e->rewardBtn = ui::Button("RewardBtn", slot, {0, 0}, {120, 90});
      return e;
    });
    StepFrames(2);
    return entry;
  }
  // Which of reward, buy and select show: "RBS" with '-' for hidden.
  static std::string Buttons(const ZhuangShiBuyItem* e) {
    std::string s;
    s += e->rewardBtn->gameObject()->activeSelf() ? 'R' : '-';
    s += e->buyBtn->gameObject()->activeSelf() ? 'B' : '-';
    s += e->selectBtn->gameObject()->activeSelf() ? 'S' : '-';
    return s;
  }
  // The view must carry a ViewItemDisplay on its own object, as the lookup result is used without
  // a check.
  bool Showing(const Component* view) const {
    return view->GetComponent<game::ViewItemDisplay>()->isShowing();
  }

  // Records the sounds played, which the tests count by clip name.
  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  TotalGameManager* tgm = nullptr;
  Canvas* canvas = nullptr;
  MapBGDisplayCtrl* garage = nullptr;
  BuyAlertView* dialog = nullptr;
};

TEST_F(ZhuangShiTest, SetUpReadsThePictureInfoAndPlacesThePicture) {
  ZhuangShiBuyItem* entry = Entry("diban_1", 300, false);
  EXPECT_EQ(entry->itemName, "diban_1");
  EXPECT_EQ(entry->typeName, "diban");
  EXPECT_EQ(entry->price, 300);
  EXPECT_EQ(entry->priceTxt->text(), "300");
  // The unlock key is the item name with "buy" straight after it; the other tests build the same
  // string by hand, so the two must stay in step.
  EXPECT_EQ(entry->UnlockKey(), "diban_1buy");
  EXPECT_EQ(entry->display->parent(), entry->displaySlot.get());
  EXPECT_EQ(entry->display->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(entry->selectBtn->GetComponent<game::GroupBtn>()->groupId, "diban");
}

TEST_F(ZhuangShiTest, DisplayTable) {
  struct Case {
    const char* name;
    int price;
    bool isReward, unlocked;
    const char* buttons;
  };
  // The order of the checks matters: a price of 0 or an unlock key gives the select button
  // whatever the kind of offer. Only then does isReward choose between the reward and the buy
  // button.
  const Case cases[] = {
      {"free coin choice", 0, false, false, "--S"},
      {"free, key present", 0, false, true, "--S"},
      {"free reward choice", 0, true, false, "--S"},
      {"bought coin choice", 300, false, true, "--S"},
      {"unlocked reward", 500, true, true, "--S"},
      {"locked reward", 500, true, false, "R--"},
      {"locked coin choice", 300, false, false, "-B-"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new name per case keeps an unlock key added for one entry from opening the next.
    const std::string item = "diban_x" + std::to_string(n++);
    // Added before the entry is built, because the buttons are decided when it starts.
    if (c.unlocked) tgm->AddDressUpKey(item + "buy");
    // n has already been raised, so x runs from -650 to 250 in steps of 150, which keeps the
    // 120-wide entries apart.
    EXPECT_EQ(Buttons(Entry(item, c.price, c.isReward, 150.0f * n - 800)), c.buttons);
  }
}

TEST_F(ZhuangShiTest, RefreshTableDecidesTheRewardOfferAgain) {
  struct Case {
    bool hideReward, standBy, unlocked;
    const char* buttons;
  };
  // A locked reward entry becomes free to select only if its ad type is on the hide list and the
  // manager is not standing by. In the other locked cases the offer stays, and an unlock key wins
  // over both settings.
  const Case cases[] = {
      {false, false, false, "R--"}, {true, false, false, "--S"}, {true, true, false, "R--"},
      {false, true, false, "R--"},  {false, false, true, "--S"}, {true, true, true, "--S"},
  };
  // The type installed here must be the one put on the hide list below, otherwise hiding would not
  // apply to this manager.
  FakeAdManager* ad = FakeAdManager::Install(game::AdSeam::ADType::Quillon);
  ZhuangShiBuyItem* reward = Entry("diban_2", 500, true, -200);
  ZhuangShiBuyItem* coin = Entry("diban_1", 300, false, 200);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hideReward ? "hidden" : "shown") +
                 (c.standBy ? ", standing by" : "") + (c.unlocked ? ", unlocked" : ""));
    ad->hideRewardADList = c.hideReward ? std::vector{game::AdSeam::ADType::Quillon}
                                        : std::vector<game::AdSeam::ADType>{};
    ad->isRewardStandBY = c.standBy;
    // The saved keys and the list in memory are both emptied, so an unlock from an earlier case
    // cannot decide this one.
    tgm->ClearDressUpSaveData();
    tgm->GetDressUpKeyList().clear();
    if (c.unlocked) tgm->AddDressUpKey("diban_2buy");
    game::RewardBtnEvent::RefreshAll();
    // Checked without stepping a frame: the event reaches the entries within the call.
    EXPECT_EQ(Buttons(reward), c.buttons);
    EXPECT_EQ(Buttons(coin), "-B-") << "a coin entry is left as it is";
  }
  // Only an enabled entry hears "RefreshAll".
  ad->hideRewardADList = {game::AdSeam::ADType::Quillon};
  ad->isRewardStandBY = false;
  tgm->ClearDressUpSaveData();
  tgm->GetDressUpKeyList().clear();
  reward->SetEnabled(false);
  game::RewardBtnEvent::RefreshAll();
  EXPECT_EQ(Buttons(reward), "--S") << "the last case's look stays";
  // Standing by would bring the offer back on an enabled entry, so the unchanged look below shows
  // that the disabled one did not react.
  ad->isRewardStandBY = true;
  game::RewardBtnEvent::RefreshAll();
  EXPECT_EQ(Buttons(reward), "--S");
  reward->SetEnabled(true);
  // The event is raised again after enabling, and the entry then decides from the current
  // settings: locked and standing by, so the offer returns.
  game::RewardBtnEvent::RefreshAll();
  EXPECT_EQ(Buttons(reward), "R--");
}

TEST_F(ZhuangShiTest, TooFewCoinsRefuseWithoutADialog) {
  ZhuangShiBuyItem* entry = Entry("diban_1", 300, false);
  // One coin short of the price, the closest balance that still has to be refused.
  tgm->goldCoin = 299;
  TapOn(entry->buyBtn, finger);
  EXPECT_FALSE(Showing(dialog));
  EXPECT_EQ(SoundCount(*fakes.audio, "星星不足"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "错误"), 1);
  // The refusal is told through the word alert and the two sounds above, while the balance stays
  // untouched.
  EXPECT_TRUE(game::WordAlertView::Instance()->content->isShowing());
  EXPECT_EQ(tgm->goldCoin, 299);
}

TEST_F(ZhuangShiTest, BuyingChargesOnceSavesTheKeyWithTheCoinsAndShowsSelectLater) {
  ZhuangShiBuyItem* entry = Entry("diban_1", 300, false);
  tgm->goldCoin = 2000;
  TapOn(entry->buyBtn, finger);
  EXPECT_TRUE(Showing(dialog));
  EXPECT_EQ(dialog->priceTxt->text(), "300");
  // Nothing is charged by the tap itself; the dialog gets a second to open before it is confirmed.
  Advance(1);
  dialog->Commit();
  // The second confirm must do nothing: 2000 - 300 = 1700, where a repeated charge would leave
  // 1400.
  dialog->Commit();  // a double confirm
  EXPECT_EQ(tgm->goldCoin, 1700);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1700);
  // Coins and key are both in the store right after the confirm, before any frame passes. The
  // search includes the comma that ends each stored key, so a longer key starting the same way
  // would not match.
  EXPECT_NE(Prefs::GetString(tgm->dressUpSaveKey).find("diban_1buy,"), std::string::npos);
  EXPECT_EQ(Buttons(entry), "-B-") << "the entry waits 0.2 s";
  // Just past the entry's wait, counted from the confirm.
  Advance(0.25);
  EXPECT_EQ(Buttons(entry), "--S");
  EXPECT_EQ(SoundCount(*fakes.audio, "完成"), 1);
  EXPECT_FALSE(entry->selectBtn->GetComponent<game::GroupBtn>()->isSelected)
      << "buying does not select";
}

TEST_F(ZhuangShiTest, AFinishedVideoUnlocksAClosedOneDoesNot) {
  FakeAdManager* ad = FakeAdManager::Install(game::AdSeam::ADType::Quillon);
  ZhuangShiBuyItem* entry = Entry("diban_2", 500, true);
  TapOn(entry->rewardBtn, finger);
  // Asserting the return value makes sure the tap really started a video. Closing it early leaves
  // the item locked and the offer in place for another try.
  ASSERT_TRUE(ad->CloseVideo());
  EXPECT_FALSE(tgm->IsDressUpItemUnLock("diban_2buy"));
  EXPECT_EQ(Buttons(entry), "R--");
  TapOn(entry->rewardBtn, finger);
  ASSERT_TRUE(ad->FinishVideo());
  EXPECT_TRUE(tgm->IsDressUpItemUnLock("diban_2buy"));
  // No time passes before this check, so unlike a purchase the reward path swaps the buttons at
  // once.
  EXPECT_EQ(Buttons(entry), "--S");
  EXPECT_EQ(tgm->goldCoin, 2000);
}

TEST_F(ZhuangShiTest, SelectingChangesTheGarageAndTheGroupIsExclusive) {
  // A price of 0 makes both entries selectable from the start, with no purchase needed.
  ZhuangShiBuyItem* first = Entry("diban_0", 0, false, -200);
  ZhuangShiBuyItem* second = Entry("diban_2", 0, false, 200);
  TapOn(second->selectBtn, finger);
  // One tap both stores the choice and switches the garage picture, so the saved name and the
  // active child have to agree.
  EXPECT_EQ(MapBGDisplayCtrl::Load("diban"), "diban_2");
  EXPECT_TRUE(garage->diBanParent->GetChild(2)->gameObject()->activeSelf());
  EXPECT_FALSE(garage->diBanParent->GetChild(0)->gameObject()->activeSelf());
  // Going back to the first entry proves that the shared group id clears the other button's
  // selection.
  TapOn(first->selectBtn, finger);
  EXPECT_EQ(MapBGDisplayCtrl::Load("diban"), "diban_0");
  EXPECT_TRUE(first->selectBtn->GetComponent<game::GroupBtn>()->isSelected);
  EXPECT_FALSE(second->selectBtn->GetComponent<game::GroupBtn>()->isSelected);
}

TEST_F(ZhuangShiTest, TheStoredChoiceStartsSelected) {
  // Saved before the entries exist, since they compare their own name with the stored choice as
  // they start.
  MapBGDisplayCtrl::Save("diban", "diban_2");
  ZhuangShiBuyItem* other = Entry("diban_0", 0, false, -200);
  ZhuangShiBuyItem* stored = Entry("diban_2", 0, false, 200);
  EXPECT_TRUE(stored->selectBtn->GetComponent<game::GroupBtn>()->isSelected);
  EXPECT_FALSE(other->selectBtn->GetComponent<game::GroupBtn>()->isSelected);
}

TEST_F(ZhuangShiTest, WithoutAGameStateBuyingLogsAndOpensNothing) {
  ZhuangShiBuyItem* entry = Entry("diban_1", 300, false);
  // The state goes away after the entry has started normally, so it is the click that has to
  // notice the loss.
  Destroy(tgm->gameObject());
  StepFrames();
  entry->BuyBtnClick();
  EXPECT_FALSE(Showing(dialog));
  EXPECT_TRUE(log.Contains("no game state, the purchase skipped"));
}

TEST_F(ZhuangShiTest, TheGarageViewTakesThePanelsPlaceAndGivesItBack) {
  Ref<game::ViewItemDisplay> element, view;
  game::ZhuangShiCtrl* panel = nullptr;
  Build([&] {
    auto* hub = Make("Hub")->AddComponent<game::MapCtrl2>();
    element = ui::Group("Element", canvas)->gameObject()->AddComponent<game::ViewItemDisplay>();
    // The elements in this array are what the panel hides on opening and shows again on closing.
    hub->ScaleAnimArray2 = {element};
    auto* sub = ui::Group("Sub", canvas);
    // The display and the controller sit on the same object, so the panel opens and closes its own
    // view.
    view = sub->gameObject()->AddComponent<game::ViewItemDisplay>();
    panel = sub->gameObject()->AddComponent<game::ZhuangShiCtrl>();
    panel->showBtn = ui::Button("Show", canvas, {-400, 0});
    panel->hideBtn = ui::Button("Hide", sub, {400, 0});
    return 0;
  });
  StepFrames(2);
  // Shown and settled first; otherwise the element being hidden after the click would prove
  // nothing.
  element->Show();
  Advance(1);
  panel->showBtn->onClick.Invoke();
  EXPECT_FALSE(element->isShowing());
  // The two checks bracket a delay of about half a second, between 0.45 s and 0.55 s, which leaves
  // the old element time to go before the view appears.
  Advance(0.45);
  EXPECT_FALSE(view->isShowing());
  Advance(0.1);
  EXPECT_TRUE(view->isShowing());
  Advance(1);
  panel->hideBtn->onClick.Invoke();
  EXPECT_EQ(SoundCount(*fakes.audio, "收起"), 1);
  EXPECT_FALSE(view->isShowing());
  // Closing mirrors the opening: the view goes at once, and the element comes back after the same
  // delay.
  Advance(0.45);
  EXPECT_FALSE(element->isShowing());
  Advance(0.1);
  EXPECT_TRUE(element->isShowing());
}

}  // namespace
