// The coin shower: batch sizes and spacing, flight times by the speed curve, start offsets,
// arrival and the end of a shower, and a shower without a template.
#include "presentation/effects/coin_animation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "platform/core/world.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
namespace ui = test_support::ui;

using test_support::kFrame64;

// Builds a counter with the coin component in the canvas, then counts the coins that appear among
// its children. `NewCoins` and the start-point test share `seen`, which holds the ids already met,
// so a coin counts once however many frames it lives. `Batches` starts a shower and reads it frame
// by frame. The curve starts as a constant 0, which gives the slowest flight, so coins from early
// batches are still there when later ones are made.
class CoinAnimationTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // The template is inactive, so a coin that shows must have been switched on by the shower; the
    // start-point test checks this with `activeSelf`.
    world().resources().RegisterTemplate("test/coin", [] {
      Image* coin = ui::Image("Coin", nullptr, {0, 0}, {40, 40});
      coin->gameObject()->SetActive(false);
      return coin->gameObject();
    });
    coins = Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      RectTransform* counter = ui::Rect("Counter", canvas, {700, 400}, {10, 10});
      auto* c = counter->gameObject()->AddComponent<CoinAnimation>();
      c->mCoinPrefab = {world().resources().LoadTemplate("test/coin")};
      c->mMoveSpeedCurve = AnimationCurve::Constant(0, 1, 0);
      return c;
    });
  }
  // Coins made since the last call.
  int NewCoins() {
    int made = 0;
    for (Transform* t : coins->transform()->children())
      if (t->gameObject()->alive() && seen.insert(t->gameObject()->instanceId()).second) ++made;
    return made;
  }
  int Flying() {
    int n = 0;
    // Destroyed coins can still be listed as children, so the sum adds 1 for a live object and 0
    // for a dead one.
    for (Transform* t : coins->transform()->children()) n += t->gameObject()->alive();
    return n;
  }
  // Batch sizes and the frame each was made in (0: inside Play), over `frames` frames.
  std::vector<std::pair<int, int>> Batches(int count, int frames = 40) {
    std::vector<std::pair<int, int>> batches;
    coins->Play(count);
    // Counting comes before the step, so frame 0 holds what `Play` made by itself. The longest
    // case has six batches, the last at frame 3 * 5 = 15, well inside the 40 frames.
    for (int f = 0; f <= frames; ++f) {
      if (int n = NewCoins()) batches.emplace_back(n, f);
      StepFrames(1, kFrame64);
    }
    return batches;
  }

  CoinAnimation* coins = nullptr;
  std::set<std::uint64_t> seen;
};

TEST_F(CoinAnimationTest, BatchesGrowThenShrink) {
  struct Case {
    int count;
    std::vector<int> sizes;
  };
  // There are as many batches as the count. They rise by one to count / 2 + 1 and then fall by
  // one: 6 peaks at 4 and stops at 2, 5 peaks at 3 and ends at 1.
  const std::vector<Case> cases = {{0, {}},
                                   {1, {1}},
                                   {2, {1, 2}},
                                   {3, {1, 2, 1}},
                                   {4, {1, 2, 3, 2}},
                                   {5, {1, 2, 3, 2, 1}},
                                   {6, {1, 2, 3, 4, 3, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    const auto batches = Batches(c.count);
    std::vector<int> sizes;
    for (std::size_t i = 0; i < batches.size(); ++i) {
      sizes.push_back(batches[i].first);
      // 0.03 s between batches: two frames counting down, the batch in the third.
      EXPECT_EQ(batches[i].second, static_cast<int>(3 * i));
    }
    EXPECT_EQ(sizes, c.sizes);
    // Longer than the 2 s flight at curve 0, so the next case starts with no coin in the air.
    Advance(2.2, kFrame64);
    EXPECT_EQ(Flying(), 0);
  }
}

TEST_F(CoinAnimationTest, TheCurveSetsTheFlightTime) {
  struct Case {
    float curve;
    double seconds;  // from birth to arrival
  };
  // The times fit 0.2 / curve with a ceiling of 2 s: 0.5 gives 0.4, while 0.05 would give 4 and is
  // held at 2, as is 0.
  for (const Case& c : {Case{0, 2.0}, Case{0.05f, 2.0}, Case{1, 0.2}, Case{0.5f, 0.4}}) {
    SCOPED_TRACE(c.curve);
    coins->mMoveSpeedCurve = AnimationCurve::Constant(0, 1, c.curve);
    coins->Play(1);
    // `Play(1)` makes its coin before it returns, and the newest child is the last. The weak
    // reference turns false once the coin is destroyed, which is how arrival is seen.
    Ref<Transform> coin = coins->transform()->GetChild(coins->transform()->childCount() - 1);
    Advance(c.seconds - 0.05, kFrame64);
    ASSERT_TRUE(coin);
    EXPECT_LT(Vector3::Distance(coin->position(), coins->transform()->position()),
              // at most the part of the way left
              0.1f * Vector3::Distance(coins->transform()->root()->position(),
                                       coins->transform()->position()) +
                  2 * coins->startRangeOffect);
    Advance(0.05 + 2 * kFrame64, kFrame64);
    EXPECT_FALSE(coin);
  }
}

TEST_F(CoinAnimationTest, CoinsStartNearTheRootSpinAndFlyToTheCounter) {
  coins->Play(5);
  const Vector3 root = coins->transform()->root()->position();
  std::vector<Ref<Transform>> all;
  // Five batches start at frames 0, 3, 6, 9 and 12, so 15 frames meet them all: 1 + 2 + 3 + 2 + 1
  // = 9 coins.
  for (int f = 0; f < 15; ++f) {
    for (Transform* t : coins->transform()->children()) {
      if (!seen.insert(t->gameObject()->instanceId()).second) continue;
      // A new coin shows at its own start point, within the range of the root on each axis.
      const Vector3 at = t->position();
      for (float d : {at.x - root.x, at.y - root.y, at.z - root.z})
        EXPECT_LE(std::abs(d), coins->startRangeOffect + 1e-4f);
      EXPECT_TRUE(t->gameObject()->activeSelf());
      ExpectNear(t->localScale(), {1, 1, 1});
      all.emplace_back(t);
    }
    StepFrames(1, kFrame64);
  }
  ASSERT_EQ(all.size(), 9u);
  const Quaternion before = all[0]->rotation();
  StepFrames(1, kFrame64);
  const Quaternion after = all[0]->rotation();
  // A change in one of the three components is enough to prove the spin.
  EXPECT_FALSE(before.x == after.x && before.y == after.y && before.z == after.z);
  Advance(2.5, kFrame64);
  for (const auto& coin : all) EXPECT_FALSE(coin);
  EXPECT_EQ(coins->transform()->childCount(), 0);
}

TEST_F(CoinAnimationTest, ShowersOverlapAndPlayUsesTheCount) {
  coins->count = 2;
  // `Play()` reads `count`, so this shower has batches of 1 and 2. `Play(1)` has a single batch,
  // so the two coins found after 0.1 s belong to this one.
  coins->Play();
  coins->Play(1);
  EXPECT_EQ(NewCoins(), 2);  // the first batch of each
  Advance(0.1, kFrame64);
  EXPECT_EQ(NewCoins(), 2);  // the second shower's second batch
  coins->Play(0, nullptr, nullptr, 5);
  EXPECT_EQ(NewCoins(), 0);
}

TEST_F(CoinAnimationTest, WithoutATemplateAShowerSaysSoAndMakesNothing) {
  // With an empty list the message comes once per `Play`, not once per batch: four batches would
  // have been due, yet the count stays 1.
  coins->mCoinPrefab.clear();
  coins->Play(4);
  Advance(0.5, kFrame64);
  EXPECT_EQ(coins->transform()->childCount(), 0);
  EXPECT_EQ(log.Count("no coin template"), 1);
  // A list whose one entry is a null reference is treated like an empty list.
  coins->mCoinPrefab = {Ref<GameObject>()};
  coins->Play(1);
  EXPECT_EQ(log.Count("no coin template"), 2);
}

}  // namespace
}  // namespace game
