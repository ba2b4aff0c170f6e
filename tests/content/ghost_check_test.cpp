// The ghost game in its check scene (content/checks/levels/small_games/ghost_check.h): spawning,
// the teaching slow-down, the swatter's hit timeline, four hits winning, attacks, replays, the
// hammer's taps and the mends (the clock put back when the scene is left while teaching; no
// teaching without a ghost).
#include "content/checks/levels/small_games/ghost_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "levels/small_games/ghost_game.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/controls/slider.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::GhostChuiZiAnim;
using game::GhostGame;
using game::GhostItemCtrl;

class GhostCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("GhostCheck");
    StepFrames(1);  // built
  }
  // Starts the scene (the game plays); `teach` false skips the teaching.
  void Start(bool teach = true) {
    game = GhostGame::Instance();
    game->isTeaching = teach;
    swatter = game->dragItem.get();
    game->finEvent.AddListener([this] { ++won; });
    StepFrames(2);  // started, then the first game frame
  }
  std::vector<GhostItemCtrl*> Ghosts() const {
    std::vector<GhostItemCtrl*> out;
    for (GameObject* ghost : game->LiveGhosts())
      out.push_back(ghost->GetComponent<GhostItemCtrl>());
    return out;
  }
  static GhostChuiZiAnim* Target(GhostItemCtrl* ghost) {
    return ghost->gameObject()->GetComponentInChildren<GhostChuiZiAnim>(true);
  }
  // The swatter's drop detector fires on `ghost`: the target leaves its list, the reaction runs.
  void Hit(GhostItemCtrl* ghost) {
    swatter->RemoveTarget(Target(ghost)->transform());
    Target(ghost)->AnimPlay(swatter->gameObject());
  }
  bool InTargets(GhostItemCtrl* ghost) const {
    for (const auto& t : swatter->targetTrans())
      if (t.get() == Target(ghost)->transform()) return true;
    return false;
  }
  float Bar() const { return game::ProgressBar::Instance()->slider->value(); }
  bool Showing(Component* c) const { return c->GetComponent<game::ViewItemDisplay>()->isShowing(); }
  Transform* Hand() const { return game::Guide::Instance()->hand.get(); }

  GhostGame* game = nullptr;
  game::DragItem* swatter = nullptr;
  int won = 0;
};

TEST_F(GhostCheckTest, GhostsComeEveryTwoSecondsAtMostFourFacingTheirWay) {
  Start(false);
  ASSERT_EQ(Ghosts().size(), 1u);  // the first frame
  std::size_t most = 0;
  int made = 1;
  std::vector<Ref<GameObject>> seen{Ghosts().front()->gameObject()};
  for (int frame = 0; frame < 60 * 30; ++frame) {
    StepFrames();
    const auto ghosts = Ghosts();
    most = std::max(most, ghosts.size());
    for (GhostItemCtrl* ghost : ghosts) {
      if (std::find(seen.begin(), seen.end(), ghost->gameObject()) != seen.end()) {
        // One look once it has had its first frame.
        int looks = 0;
        for (Transform* look : game::MethodExtensionForTransform::GetAllChild(ghost->before.get()))
          looks += look->gameObject()->activeSelf();
        EXPECT_EQ(looks, 1);
        continue;
      }
      seen.emplace_back(ghost->gameObject());
      ++made;
      // A new ghost: drawn facing its drift, with exactly one look.
      const bool rightwards = ghost->endPos->position().x > ghost->startPos->position().x;
      const Vector3 facing = rightwards ? Vector3{} : Vector3{0, 180, 0};
      EXPECT_EQ(ghost->display->localEulerAngles(), facing);
      EXPECT_TRUE(InTargets(ghost));
    }
  }
  EXPECT_EQ(most, 4u);
  // One every 2 s at best: 30 s hold at most 16.
  EXPECT_LE(made, 16);
  EXPECT_GE(made, 8);
}

TEST_F(GhostCheckTest, TeachingSlowsTheGameAndTheHitEndsIt) {
  Start();
  Advance(4.9);
  EXPECT_EQ(Time::timeScale(), 1);
  Advance(0.2);
  ASSERT_NEAR(Time::timeScale(), GhostGame::kTeachingTimeScale, 1e-9);
  GhostItemCtrl* first = Ghosts().front();
  const Vector3 from = first->moveItem->position();
  // Two seconds of real time: the hand shows the drag, the ghost barely moves.
  bool handShown = false;
  for (int i = 0; i < 120; ++i) {
    StepFrames();
    handShown = handShown || Hand()->gameObject()->activeInHierarchy();
  }
  EXPECT_TRUE(handShown);
  EXPECT_LT(Vector3::Distance(first->moveItem->position(), from), 0.01f);
  EXPECT_EQ(Ghosts().size(), 3u);  // at 0, 2 and 4 s

  Hit(first);
  EXPECT_EQ(Time::timeScale(), 1);  // at once
  EXPECT_FALSE(game->isTeaching);
  Advance(1.3);
  EXPECT_EQ(game->score, 0);
  Advance(0.2);
  EXPECT_EQ(game->score, 1);
  Advance(0.6);  // the last hint's move ends
  // The guide is cancelled with the score: the hand no longer comes back.
  bool handAgain = false;
  for (int i = 0; i < 300; ++i) {
    StepFrames();
    handAgain = handAgain || Hand()->gameObject()->activeInHierarchy();
  }
  EXPECT_FALSE(handAgain);
}

TEST_F(GhostCheckTest, AHitBeforeTheTeachingMeansNoSlowDownEver) {
  Start();
  Advance(1);
  Hit(Ghosts().front());
  Advance(10);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(game->isTeaching);
}

TEST_F(GhostCheckTest, TheHitHoldsSwingsScoresAndHandsTheSwatterBack) {
  Start(false);
  Advance(1.1);  // armed
  GhostItemCtrl* ghost = Ghosts().front();
  Ref<GameObject> hitGhost(ghost->gameObject());
  Transform* slot = Target(ghost)->slot.get();
  const Vector3 frozen = ghost->moveItem->position();
  Hit(ghost);
  struct Step {
    double at;  // seconds after the hit
    bool held, swung, sounded, back, gone;
  };
  const Step steps[] = {
      {0.09, true, false, false, false, false}, {0.3, true, true, false, false, false},
      {0.45, true, false, true, false, false},  {0.65, false, false, true, true, false},
      {1.45, false, false, true, true, true},
  };
  double now = 0;
  for (const Step& step : steps) {
    Advance(step.at - now);
    now = step.at;
    SCOPED_TRACE(step.at);
    if (!hitGhost) {
      EXPECT_TRUE(step.gone);
      continue;
    }
    EXPECT_FALSE(step.gone);
    EXPECT_EQ(swatter->transform()->parent() == slot, step.held);
    if (step.held && step.at > 0.1) {
      EXPECT_LT(swatter->transform()->localPosition().Magnitude(), 0.01f);
    }
    EXPECT_EQ(std::abs(slot->localEulerAngles().z) > 5, step.swung);
    EXPECT_EQ(log.Count("play sound:苍蝇拍") == 1 && log.Count("play sound:打鬼") == 1,
              step.sounded);
    EXPECT_LT(Vector3::Distance(ghost->moveItem->position(), frozen), 1e-4f);
  }
  EXPECT_FALSE(hitGhost);
  EXPECT_EQ(game->score, 1);
  Advance(2.5 + 0.25);
  EXPECT_NEAR(Bar(), 0.25f, 1e-4f);
}

TEST_F(GhostCheckTest, FourHitsWinOnceAndCloseTheGame) {
  Start(false);
  Advance(1.1);
  for (int hit = 0; hit < 4; ++hit) {
    while (Ghosts().empty() || Ghosts().front()->isDead) StepFrames();
    Hit(Ghosts().front());
    Advance(0.5);
  }
  // No fifth ghost: the rest are hit as they come until the game ends.
  std::size_t most = Ghosts().size();
  for (int frame = 0; frame < 600 && won == 0; ++frame) {
    StepFrames();
    EXPECT_LE(Ghosts().size(), most);
    most = std::min(most, Ghosts().size());
    for (GhostItemCtrl* ghost : Ghosts())
      if (!ghost->isDead) Hit(ghost);
  }
  ASSERT_EQ(won, 1);
  EXPECT_EQ(game->score, 4);
  EXPECT_TRUE(Ghosts().empty());
  EXPECT_FALSE(game->isPlaying);
  EXPECT_FALSE(Showing(swatter));
  EXPECT_TRUE(Showing(game));
  Advance(1.05);
  EXPECT_FALSE(Showing(game));
  EXPECT_TRUE(game::ProgressBar::Instance()->isShowing);
  Advance(0.5);
  EXPECT_FALSE(game::ProgressBar::Instance()->isShowing);
  Advance(10);
  EXPECT_EQ(won, 1);  // the finishing test runs every frame, the effects once
}

TEST_F(GhostCheckTest, AnAttackWithdrawsTheTargetAndScoresNothing) {
  Start(false);
  Advance(1.1);
  GhostItemCtrl* ghost = Ghosts().front();
  Ref<GameObject> attacker(ghost->gameObject());
  const Vector3 at = ghost->moveItem->position();
  ghost->Attack();
  EXPECT_FALSE(InTargets(ghost));
  EXPECT_EQ(log.Count("play sound:5鬼魂"), 1);
  EXPECT_FALSE(ghost->isActive);
  Advance(0.5);
  EXPECT_GT(Vector3::Distance(ghost->moveItem->position(), at), 0.1f);  // on its path
  Advance(2.0);
  EXPECT_TRUE(attacker);
  Advance(0.15);
  EXPECT_FALSE(attacker);
  EXPECT_EQ(game->score, 0);
}

// Every call attacks: a ghost attacking already sets off again (the first attack's end still
// takes it) and a hit ghost attacks on its way out, still scoring; the swatter held by the hit
// comes back whole.
TEST_F(GhostCheckTest, EveryAttackCallAttacksAHitGhostAndAnAttackingOneToo) {
  Start(false);
  Advance(2.1);  // ghosts made at 0 and 2 s
  const std::vector<GhostItemCtrl*> ghosts = Ghosts();
  ASSERT_GE(ghosts.size(), 2u);
  GhostItemCtrl* attacking = ghosts[0];
  GhostItemCtrl* hit = ghosts[1];
  Ref<GameObject> attacker(attacking->gameObject()), struck(hit->gameObject());
  Ref<game::DragItem> held(swatter);
  attacking->Attack();
  Advance(0.5);
  attacking->Attack();
  EXPECT_EQ(log.Count("play sound:5鬼魂"), 2);

  Hit(hit);
  Advance(0.45);  // struck at 0.4 s, the swatter still held in its slot
  ASSERT_TRUE(hit->isDead);
  hit->Attack();
  EXPECT_EQ(log.Count("play sound:5鬼魂"), 3);
  EXPECT_FALSE(hit->isActive);
  EXPECT_FALSE(InTargets(hit));
  Advance(1.15);  // 1.6 s after the hit
  EXPECT_FALSE(struck);
  EXPECT_EQ(game->score, 1);
  ASSERT_TRUE(held);
  EXPECT_FALSE(swatter->transform()->IsChildOf(game->ghostParent.get()));
  EXPECT_FALSE(swatter->isInAction);

  EXPECT_TRUE(attacker);  // 2.1 s after its first attack
  Advance(0.55);
  EXPECT_FALSE(attacker);
  EXPECT_EQ(game->score, 1);
}

// A score brings the game back to full speed whoever slowed it.
TEST_F(GhostCheckTest, AScorePutsTheClockBackWhateverSlowedIt) {
  Start(false);
  Time::SetTimeScale(0.5f);
  game->AddScore();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(game->score, 1);
}

TEST_F(GhostCheckTest, AReplayStartsEmptyDoesNotTeachAndARepeatedFinishIsQuiet) {
  Start();
  Advance(1);
  Hit(Ghosts().front());
  Advance(1.5);
  game->score = game->scoreMax;  // won early
  while (game->isPlaying) StepFrames();
  EXPECT_EQ(won, 1);
  Advance(1.1);

  game->Play();
  EXPECT_TRUE(Ghosts().empty());
  EXPECT_EQ(game->score, 0);
  Advance(6);
  EXPECT_EQ(Time::timeScale(), 1);
  game->score = game->scoreMax;
  for (GhostItemCtrl* ghost : Ghosts()) Hit(ghost);
  Advance(1.5);
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(won, 1);  // within 10 s of the first finish
}

TEST_F(GhostCheckTest, AReplayDuringAHitKeepsTheSwatter) {
  Start(false);
  Advance(1.1);
  Hit(Ghosts().front());
  Advance(0.2);  // held in the ghost's slot
  Ref<game::DragItem> held(swatter);
  game->Play();
  StepFrames();
  ASSERT_TRUE(held);
  EXPECT_EQ(swatter->transform()->parent()->gameObject()->name(), "SwatterHome");
  EXPECT_FALSE(swatter->isInAction);
  Advance(1.1);
  EXPECT_TRUE(swatter->isActive);  // armed again by the replay
}

TEST_F(GhostCheckTest, TheHammerTapsThreeTimes) {
  Start(false);
  auto* hammer = GameObject::Find("Canvas/Hammer")->GetComponent<game::ChuiZiAnim>();
  hammer->AnimPlay();
  std::vector<double> sounds;
  int heard = 0;
  const double start = Time::timeAsDouble();
  for (int frame = 0; frame < 90; ++frame) {
    StepFrames();
    for (; heard < log.Count("play sound:碰娃娃"); ++heard)
      sounds.push_back(Time::timeAsDouble() - start);
  }
  ASSERT_EQ(sounds.size(), 3u);
  const double expected[] = {0.3, 0.8, 1.3};
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(sounds[i], expected[i], 0.02);
  EXPECT_LT(hammer->rotateSlot->localEulerAngles().Magnitude(), 1e-3f);
}

TEST_F(GhostCheckTest, LeavingDuringTheTeachingPutsTheClockBack) {
  Start();
  Advance(5.1);
  ASSERT_NEAR(Time::timeScale(), GhostGame::kTeachingTimeScale, 1e-9);
  world().scenes().LoadScene("Map");
  StepFrames(2);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(GhostCheckTest, NoGhostToTeachWithMeansNoSlowDown) {
  game::MethodExtensionForTransform::DestoryAllChild(GhostGame::Instance()->ghostPrefabsTran.get());
  Start();
  Advance(5.1);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(game->isTeaching);
  EXPECT_FALSE(Hand()->gameObject()->activeInHierarchy());
  EXPECT_TRUE(Ghosts().empty());
}

// The real drag: the swatter picked up and brought onto a ghost fires its reaction.
TEST_F(GhostCheckTest, DraggingTheSwatterOntoAGhostHitsIt) {
  Start(false);
  Advance(1.1);
  GhostItemCtrl* ghost = Ghosts().front();
  ghost->AnimStop();  // a still target
  test_support::Pointer finger;
  const Vector2 from = test_support::ScreenPointOf(swatter->GetComponent<RectTransform>());
  const Vector2 to = test_support::ScreenPointOf(ghost->moveItem->GetComponent<RectTransform>());
  finger.Press(from);
  finger.MoveTo(to, 10);
  Advance(0.5);
  EXPECT_TRUE(ghost->isDead);
  finger.Release();
  Advance(1.2);
  EXPECT_EQ(game->score, 1);
}

}  // namespace
}  // namespace content
