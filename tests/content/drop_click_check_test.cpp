// The drop-click game in its check scene (content/checks/levels/small_games/drop_click_check.h):
// the teaching slow-down, taps, misses and their bubbles, the end of a game either way, the bounds,
// and the mends (the clock put back when the scene is left while teaching; a replay after a loss
// starts with no misses).
#include "content/checks/levels/small_games/drop_click_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "interaction/guide.h"
#include "levels/small_games/drop_click_game.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::DropClickGame;
using game::DropClickItem;
using test_support::SoundCount;

class DropClickCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("DropClickCheck");
    StepFrames(2);  // built, then started
    game = DropClickGame::Instance();
    items = GameObject::Find("Canvas/Items")->transform();
    effects = GameObject::Find("Canvas/Effects")->transform();
    game->finEvent.AddListener([this] { ++won; });
    game->failEvent.AddListener([this] { ++lost; });
  }
  // The falling (or landed) items still in the scene, oldest first.
  std::vector<DropClickItem*> Items() const {
    return items->gameObject()->GetComponentsInChildren<DropClickItem>();
  }
  // Runs to the teaching and taps the first item.
  void EndTeaching() {
    Advance(2.1);
    ASSERT_TRUE(game->isTeaching);
    Items().front()->Click();
  }
  float Bar() const { return game->progressBar->slider->value(); }
  bool Showing(const char* bubble) const {
    return GameObject::Find(std::string("Canvas/") + bubble)
        ->GetComponent<game::ViewItemDisplay>()
        ->isShowing();
  }
  int Landings() const { return SoundCount(log, "碰娃娃"); }

  DropClickGame* game = nullptr;
  Transform* items = nullptr;
  Transform* effects = nullptr;
  int won = 0, lost = 0;
};

TEST_F(DropClickCheckTest, TeachingSlowsTheGameUntilTheFirstTap) {
  EXPECT_FALSE(game->guideWithTimeScale->gameObject()->activeSelf());
  EXPECT_TRUE(game->isPlaying);
  EXPECT_FALSE(items->GetComponent<CanvasGroup>()->blocksRaycasts);
  Advance(1.05);
  EXPECT_EQ(game->itemNum, 2);  // at 0 s and 1 s
  Advance(1.05);
  EXPECT_NEAR(Time::timeScale(), DropClickGame::kTeachingTimeScale, 1e-9);
  EXPECT_TRUE(items->GetComponent<CanvasGroup>()->blocksRaycasts);
  Transform* guide = game->guideWithTimeScale->transform();
  EXPECT_TRUE(guide->gameObject()->activeSelf());
  DropClickItem* first = Items().front();
  EXPECT_LT(Vector3::Distance(guide->position(), first->transform()->position()), 0.1f);
  const int made = game->itemNum;
  EXPECT_LE(made, 3);

  Advance(60);  // a minute of real time without a tap
  EXPECT_EQ(game->itemNum, made);
  EXPECT_EQ(Landings(), 0);
  EXPECT_NEAR(Time::timeScale(), DropClickGame::kTeachingTimeScale, 1e-9);
  // The hand plays at normal speed: within a second of real time it jumps.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < 60; ++i) {
    StepFrames();
    const float y = guide->GetChild(0)->localPosition().y;
    low = std::min(low, y);
    high = std::max(high, y);
  }
  EXPECT_GT(high - low, 5);

  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(first));
  EXPECT_FALSE(game->isTeaching);
  EXPECT_FALSE(guide->gameObject()->activeSelf());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(game->score, 1);
}

TEST_F(DropClickCheckTest, TapsShowTheEffectAndFillTheBarTwoSecondsLater) {
  EndTeaching();
  ASSERT_EQ(effects->childCount(), 1);
  Transform* effect = effects->GetChild(0);
  auto* view = effect->GetComponent<game::ViewItemDisplay>();
  const Vector3 at = effect->position();
  EXPECT_TRUE(view->isShowing());
  Advance(0.45);
  EXPECT_EQ(effect->position(), at);
  Advance(0.3);
  EXPECT_NE(effect->position(), at);  // on its way to the target
  Advance(0.35);
  EXPECT_FALSE(view->isShowing());
  Advance(1.15);
  EXPECT_EQ(effects->childCount(), 1);   // the copy stays
  EXPECT_NEAR(Bar(), 1.0f / 12, 1e-4f);  // 2 s after the tap, in 0.2 s

  DropClickItem* second = Items().front();
  Ref<GameObject> tapped(second->gameObject());
  const double tappedAt = Time::timeAsDouble();
  second->Click();
  Advance(0.6);
  EXPECT_FALSE(tapped);  // gone 0.5 s after the tap, without a landing of its own
  const int landings = Landings();
  Advance(0.9);
  EXPECT_NEAR(Bar(), 1.0f / 12, 1e-4f);
  Advance(0.75);
  EXPECT_NEAR(Bar(), 2.0f / 12, 1e-4f);
  EXPECT_GT(Time::timeAsDouble() - tappedAt, 2.2);
  EXPECT_LE(Landings() - landings,
            2);  // only items made later than the tapped one land
}

TEST_F(DropClickCheckTest, TheTwelfthTapWinsFillsTheBarAtOnceAndCancelsTheRest) {
  EndTeaching();
  while (game->score < 11) {
    Advance(0.2);
    const std::vector<DropClickItem*> falling = Items();
    for (DropClickItem* item : falling) {
      if (item->GetComponent<CanvasGroup>()->blocksRaycasts && game->score < 11) item->Click();
    }
  }
  Advance(0.5);
  ASSERT_EQ(won, 0);
  DropClickItem* last = nullptr;
  while (!last) {
    Advance(0.2);
    for (DropClickItem* item : Items())
      if (item->GetComponent<CanvasGroup>()->blocksRaycasts) last = item;
  }
  last->Click();
  EXPECT_EQ(won, 1);
  EXPECT_FALSE(game->isPlaying);
  Advance(0.3);
  EXPECT_NEAR(Bar(), 1, 1e-4f);
  for (DropClickItem* item : Items())
    EXPECT_FALSE(item->GetComponent<CanvasGroup>()->blocksRaycasts);
  Advance(1.8);  // the lagging steps of earlier taps do not pull the bar back
  EXPECT_NEAR(Bar(), 1, 1e-4f);
  EXPECT_TRUE(game->progressBar->isShowing);
  Advance(0.3);
  EXPECT_FALSE(game->progressBar->isShowing);
  const int made = game->itemNum;
  Advance(3);
  EXPECT_EQ(game->itemNum, made);
  EXPECT_EQ(Landings(), 0);
  EXPECT_EQ(GameObject::Find("Canvas/Result")->GetComponent<Text>()->text(), "won");
}

TEST_F(DropClickCheckTest, MissesShowTheBubblesInTurnAndTheEighthLoses) {
  EndTeaching();
  Advance(0.5);
  while (Landings() < 1) StepFrames();
  EXPECT_TRUE(Showing("Bubble2"));
  EXPECT_FALSE(Showing("Bubble"));
  while (Landings() < 2) StepFrames();
  EXPECT_TRUE(Showing("Bubble"));
  Advance(1.1);
  while (Landings() < 3) StepFrames();
  EXPECT_TRUE(Showing("Bubble2"));
  EXPECT_EQ(log.Count("play sound:ouch"), 3);

  while (Landings() < 7) StepFrames();
  EXPECT_EQ(lost, 0);
  while (Landings() < 8) StepFrames();
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(log.Contains("Fail"));
  EXPECT_FALSE(game->isPlaying);
  for (DropClickItem* item : Items())
    EXPECT_FALSE(item->GetComponent<CanvasGroup>()->blocksRaycasts);
  Advance(4);
  EXPECT_EQ(Landings(), 8);  // the cancelled ones never land
  EXPECT_EQ(GameObject::Find("Canvas/Result")->GetComponent<Text>()->text(), "lost");
}

TEST_F(DropClickCheckTest, ABubbleStillShowingIsNotShownAgain) {
  EndTeaching();
  Advance(0.5);
  game->AddFailScore();  // 1: the second bubble
  Advance(0.5);
  game->AddFailScore();  // 2: the first
  game->AddFailScore();  // 3: the second again, still showing: not shown, its hide kept
  Advance(0.6);          // 1.1 s after the first: hidden
  EXPECT_FALSE(Showing("Bubble2"));
  EXPECT_TRUE(Showing("Bubble"));
}

TEST_F(DropClickCheckTest, ALandedItemTappedWhileFadingCountsAsATap) {
  EndTeaching();
  while (Landings() < 1) StepFrames();
  StepFrames(5);  // fading at the line
  DropClickItem* landed = nullptr;
  const float line = game->endPosY->position().y;
  for (DropClickItem* item : Items()) {
    auto* group = item->GetComponent<CanvasGroup>();
    if (group->blocksRaycasts && std::abs(item->transform()->position().y - line) < 1e-3f)
      landed = item;
  }
  ASSERT_NE(landed, nullptr);
  const int before = game->score;
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(landed));
  EXPECT_EQ(game->score, before + 1);
}

TEST_F(DropClickCheckTest, AGameMakesAtMostTwentyOneItemsAndEnds) {
  for (int i = 0; i < 30; ++i) game->AddItem();
  EXPECT_EQ(game->itemNum, 21);
  EXPECT_EQ(Items().size(), 21u);
  EndTeaching();
  Advance(30);  // untouched after the teaching tap: the misses end it
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(won + lost, 1);
  EXPECT_EQ(game->itemNum, 21);
}

TEST_F(DropClickCheckTest, AReplayAfterALossStartsWithNoMisses) {
  EndTeaching();
  while (lost == 0) StepFrames();
  game->Play();
  EXPECT_EQ(game->failSocre, 0);
  Advance(2.1);
  Items().back()->Click();  // the new game's teaching tap
  log.Clear();
  while (Landings() < 1) StepFrames();
  EXPECT_TRUE(game->isPlaying);
  EXPECT_EQ(lost, 1);
  EXPECT_TRUE(Showing("Bubble2"));
}

TEST_F(DropClickCheckTest, LeavingDuringTheTeachingPutsTheClockBack) {
  Advance(2.1);
  ASSERT_TRUE(game->isTeaching);
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(GameObject::Find("Canvas/ButtonMap")->transform()));
  for (int i = 0; i < 600 && world().scenes().activeScene()->name() != "Map"; ++i) StepFrames();
  ASSERT_EQ(world().scenes().activeScene()->name(), "Map");
  EXPECT_EQ(Time::timeScale(), 1);
  bool ran = false;
  game::MySuperInvoke::Run(0.5f, [&ran] { ran = true; });
  Advance(0.6);
  EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace content
