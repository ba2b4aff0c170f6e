// The reward templates (content/kits/presentation/rewards.h) and the rewards demo scene
// (content/checks/presentation/effects/rewards.h) played through its buttons with real taps, as a
// player would.
#include "content/checks/presentation/effects/rewards.h"

#include <gtest/gtest.h>

#include <string>

#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/utilities/object_tools.h"
#include "platform/core/world.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/coin_animation.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/effects/star_effects.h"
#include "presentation/effects/text_change_anim.h"
#include "presentation/effects/word_effects.h"
#include "presentation/tweens/tween_anims.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::TapOn;

// Plays the real "Rewards" scene, so a test covers the button, its handler and the effect
// together. Results are read from the objects below `demo` and from the log.
class RewardsDemoTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("Rewards");
    StepFrames(2);
    demo = FindObjectOfType<RewardsDemo>();
    // A fatal failure in SetUp() makes gtest skip the test body, so the tests can use `demo`
    // without checking it.
    ASSERT_NE(demo, nullptr);
  }
  // The label is the end of the button's object name: "Stars" taps "Canvas/ButtonStars".
  void Tap(const std::string& label) { TapOn("Canvas/Button" + label, finger); }
  // Objects named `name`, copies ("(Clone)") included.
  int Count(const std::string& name) {
    int n = 0;
    // Only the demo's own object and what lies below it are searched. Names must match in full, so
    // a longer name that merely begins with `name` doesn't count.
    game::MethodExtensionForObjects::walk(demo->gameObject(), [&](GameObject* go) {
      n += go->name() == name || go->name() == name + "(Clone)";
    });
    return n;
  }

  RewardsDemo* demo = nullptr;
  test_support::Pointer finger;
};

TEST_F(RewardsDemoTest, TheTemplatesAreWhatTheEffectsNeed) {
  GameObject* star = world().resources().LoadTemplate(rewards::kStar);
  ASSERT_NE(star, nullptr);
  // `true` takes in inactive children, so the spin is found even if its object is switched off in
  // the template.
  auto* spin = star->GetComponentInChildren<game::UIRotate>(true);
  ASSERT_NE(spin, nullptr);
  EXPECT_FALSE(spin->AutoStart);
  GameObject* coin = world().resources().LoadTemplate(rewards::kCoin);
  ASSERT_NE(coin, nullptr);
  EXPECT_FALSE(coin->activeSelf());
  for (std::string_view path : {rewards::kWordGood, rewards::kWordGreat, rewards::kWordOops,
                                rewards::kWordPlain, rewards::kWordUp2Down}) {
    GameObject* word = world().resources().LoadTemplate(path);
    ASSERT_NE(word, nullptr) << path;
    auto* effect = word->GetComponent<game::WordFlowEffect>();
    ASSERT_NE(effect, nullptr) << path;
    EXPECT_TRUE(effect->MoveItem && effect->startPos && effect->endPos) << path;
    EXPECT_EQ(word->GetComponentsInChildren<Text>(true).size(), 1u) << path;
  }
  // The curve must end higher than it starts, so coins are faster at the end of their way than at
  // the beginning.
  EXPECT_GT(rewards::CoinSpeedCurve().Evaluate(1), rewards::CoinSpeedCurve().Evaluate(0));
}

TEST_F(RewardsDemoTest, StarsFlyFromTheCardIntoTheSlot) {
  Tap("Stars");
  EXPECT_EQ(Count("Star"), 3);
  EXPECT_TRUE(log.Contains("play sound:daojuchuxian"));
  Advance(1.2);
  for (Transform* t : demo->starSlot->children())
    ExpectNear(t->position(), demo->starSlot->position());
  // The loop above passes on an empty slot too, so this count is what proves that the three stars
  // arrived.
  EXPECT_EQ(demo->starSlot->childCount(), 3);
  Advance(1.1);
  EXPECT_EQ(Count("Star"), 0);
  EXPECT_TRUE(log.Contains("play sound:小成功"));
}

TEST_F(RewardsDemoTest, CoinsRainIntoTheCounterWhichRollsUp) {
  Tap("Coins");
  Advance(0.3);
  // Two of the children belong to the counter, so more than three means that at least two coins
  // are in flight.
  EXPECT_GT(demo->coins->transform()->childCount(), 3);  // the count, its picture and coins
  EXPECT_EQ(Count("Up2Down"), 1);
  Advance(2.5);
  // 2.8 s after the tap the nine coins are counted. The second tap adds to that, 9 + 9 = 18, and
  // doesn't start over.
  EXPECT_EQ(demo->coinCount->valueTxt->text(), "9");
  EXPECT_EQ(Count("Coin"), 1);  // only the counter's own picture
  Tap("Coins");
  Advance(4.2);
  EXPECT_EQ(demo->coinCount->valueTxt->text(), "18");
  EXPECT_EQ(Count("Up2Down"), 0);
}

TEST_F(RewardsDemoTest, WordsRiseOverTheCard) {
  Tap("Praise");
  Tap("Oops");
  // Praise may bring either word, so only the sum of the two is fixed.
  EXPECT_EQ(Count("Good") + Count("Great"), 1);
  EXPECT_EQ(Count("Oops"), 1);
  Advance(4.1);
  EXPECT_EQ(Count("Good") + Count("Great") + Count("Oops"), 0);
}

// Two bars run side by side: the shared one behind ProgressBar::Instance() and the demo's own
// `fillBar`, whose head picture travels along with the fill.
TEST_F(RewardsDemoTest, TheBarsFillAndHide) {
  auto* shared = game::ProgressBar::Instance();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(shared->gameObject()->name(), "ProgressBar");
  Tap("Wash");
  Tap("Load");
  EXPECT_TRUE(shared->isShowing);
  EXPECT_TRUE(demo->fillBar->isShowing);
  Advance(1);
  // Half full after 1 s, so a fill takes 2 s. The tolerance leaves room for the frames spent on
  // the two taps.
  EXPECT_NEAR(shared->slider->value(), 0.5f, 0.05f);
  Advance(1.1);
  // At 2.1 s the shared bar is hidden but keeps its full value. The demo's bar is given another
  // 0.5 s before it must be hidden too.
  EXPECT_FALSE(shared->isShowing);
  EXPECT_EQ(shared->slider->value(), 1);
  ExpectNear(demo->fillBar->headImg->position(), demo->fillBar->headImgEndPos->position());
  EXPECT_EQ(demo->fillBar->display->fill->fillAmount(), 1);
  Advance(0.5);
  EXPECT_FALSE(demo->fillBar->isShowing);
}

}  // namespace
}  // namespace content
