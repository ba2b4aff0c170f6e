// The shop check played through its buttons: the purchase order (the coin test first, the
// refusal when short, the confirmation that deducts), the video offer and the lock prices.
#include "content/checks/progression/shop_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/word_effects.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_locks.h"
#include "progression/coins/purchase_dialogs.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/error_lines.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::TotalGameManager;
using test_support::TapOn;

// Plays the "ShopCheck" scene through its buttons and reads the results from the screen texts, the
// game manager's coins and the recorded sounds. SetUp loads the scene before each test, and the
// tests start from a balance of 2000. TapControl presses a control button that starts an offer,
// Tap presses a button inside the dialog it opens, and both let a second pass so the result can be
// read straight away.
class ShopCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // Written before the scene loads, so whatever reads the preference during loading finds this
    // value and not one left behind earlier.
    Prefs::SetInt("MyAppLanguage", 0);
    content::RegisterScenes(world());
    world().scenes().LoadScene("ShopCheck");
    StepFrames(2);
    tgm = TotalGameManager::Instance();
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use tgm without
    // checking it.
    ASSERT_NE(tgm, nullptr);
  }
  void Tap(const std::string& path) {
    TapOn(path, finger);
    Advance(1);  // the dialogs and the alert settle
  }
  // The label completes the button's name: "Buy" taps "ControlLayer/Buttons/ButtonBuy".
  void TapControl(const std::string& label) { Tap("ControlLayer/Buttons/Button" + label); }
  std::string Shown(const std::string& path) {
    return GameObject::Find(path)->GetComponent<Text>()->text();
  }
  static bool Showing(const Component* c) {
    return c->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  // Collects the texts of the words floating under the effect manager, in child order. Inactive
  // texts are included, and a child with no text is left out.
  std::vector<std::string> Words() {
    std::vector<std::string> out;
    for (Transform* child : game::WordFlowEffectManager::Instance()->transform()->children())
      if (auto* t = child->gameObject()->GetComponentInChildren<Text>(true))
        out.push_back(t->text());
    return out;
  }
  // The names of the requested sounds, in the order they were recorded.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (const AudioRecord& r : fakes.audio->Of(AudioRecord::Kind::Request)) out.push_back(r.name);
    return out;
  }

  // A member, so it is built before SetUp runs and is already there when the scene loads.
  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  TotalGameManager* tgm = nullptr;
};

TEST_F(ShopCheckTest, TheLocksArePricedAndTheCountersShowTheCoins) {
  EXPECT_EQ(Shown("Canvas/GoldCounter/Count"), "2000");
  EXPECT_EQ(Shown("Canvas/GemCounter/Count"), "30");
  std::vector<std::string> prices;
  for (const char* lock : {"Locks/Lock1", "Locks/Lock2", "Locks/Shelf/Lock3", "Locks/Shelf/Lock4"})
    prices.push_back(Shown(std::string("Canvas/") + lock + "/Price"));
  EXPECT_EQ(prices, (std::vector<std::string>{"120", "150", "180", "200"}));
}

// A bought lock bursts into the scene's small-success effect, with no error on the way.
TEST_F(ShopCheckTest, ABoughtLockPaysAndSparklesWithoutAnError) {
  GameObject* lock = GameObject::Find("Canvas/Locks/Lock1");
  ASSERT_NE(lock, nullptr);
  // The lock's click handler is called directly, without a pointer. Lock1 costs 120, so 2000
  // becomes 1880.
  lock->GetComponent<game::GoldCoinLockBtn>()->LockBtnClick();
  Advance(0.5);
  EXPECT_EQ(tgm->goldCoin, 1880);
  EXPECT_TRUE(log.Contains("GoldCoinLockBtn: bought"));
  test_support::ExpectNoUnexpectedErrors(log);
}

TEST_F(ShopCheckTest, ShortOfCoinsTheBuyerRefusesAndOpensNothing) {
  // Drops the sounds recorded while the scene was loading, so the list starts with this tap.
  fakes.audio->Clear();
  TapControl("Car");
  const std::vector<std::string> sounds = Sounds();
  // Fatal, because the next check builds a range from the first two entries.
  ASSERT_GE(sounds.size(), 2u);
  // Only the first two sounds are fixed, and their order matters: the shortage is announced before
  // the error. Later sounds are left open.
  EXPECT_EQ(std::vector<std::string>(sounds.begin(), sounds.begin() + 2),
            (std::vector<std::string>{"星星不足", "错误"}));
  EXPECT_TRUE(game::WordAlertView::Instance()->content->isShowing());
  EXPECT_FALSE(Showing(game::BuyAlertView::Instance()));
  EXPECT_FALSE(Showing(game::BuyAlertView2::Instance()));
  EXPECT_EQ(tgm->goldCoin, 2000);
}

TEST_F(ShopCheckTest, EnoughCoinsTheDialogOpensAndItsConfirmDeducts) {
  TapControl("Buy");
  game::BuyAlertView* dialog = game::BuyAlertView::Instance();
  EXPECT_TRUE(Showing(dialog));
  EXPECT_EQ(dialog->priceTxt->text(), "500");
  EXPECT_EQ(tgm->goldCoin, 2000);  // nothing taken before the confirm
  Tap("Canvas/BuyAlert/Commit");
  EXPECT_EQ(tgm->goldCoin, 1500);
  EXPECT_EQ(Shown("Canvas/GoldCounter/Count"), "1500");
  // Exactly one word floats up, so the price is taken and announced once.
  EXPECT_EQ(Words(), std::vector<std::string>{"-500"});
  EXPECT_FALSE(Showing(dialog));
  EXPECT_EQ(Shown("Canvas/Status"), "bought the hat, balance 1500");
}

TEST_F(ShopCheckTest, TheOfferSellsForCoinsOrAVideo) {
  tgm->isTest = true;  // no advert manager here: test mode grants the video
  TapControl("Offer");
  game::BuyAlertView2* dialog = game::BuyAlertView2::Instance();
  EXPECT_TRUE(Showing(dialog));
  Tap("Canvas/BuyAlert2/Video");
  // The video path leaves the coins alone, so the balance is still 2000 when the offer is opened
  // again.
  EXPECT_EQ(Shown("Canvas/Status"), "got the cap for a video, balance 2000");
  TapControl("Offer");
  Tap("Canvas/BuyAlert2/Commit");
  // The cap costs 800: 2000 less 800 leaves 1200, which also shows that the earlier video took
  // nothing.
  EXPECT_EQ(Shown("Canvas/Status"), "bought the cap, balance 1200");
}

}  // namespace
