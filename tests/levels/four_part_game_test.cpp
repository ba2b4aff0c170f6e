// The four-part game sequence with stand-in parts finished on command: the first frame, every
// hand-over behind the black transition (cover, dark point, play), the victory view and the
// finish after part 4, and parts that report twice or are missing.
#include "levels/kitchen/four_part_game.h"

#include <gtest/gtest.h>

#include <string>

#include "content/kits/progression/payout_kit.h"
#include "platform/audio/recorder.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screens/transitions.h"
#include "tests/support/game/fake_mini_game.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;
using game::UniversalGameManager;
using test_support::FakeMiniGame;
using test_support::kFrame;
using test_support::SoundCount;

class FourPartTest : public test_support::WorldTest {
 protected:
  void BuildRig(bool withVictory = true) {
    Build([&] {
      Canvas* canvas = kit::ScreenCanvas();
      manager = Make("Parts")->AddComponent<UniversalGameManager>();
      game::MiniGameRef* slots[] = {&manager->part1Ctrl, &manager->part2Ctrl, &manager->part3Ctrl,
                                    &manager->part4Ctrl};
      for (int i = 0; i < 4; ++i) {
        parts[i] = kit::Rect("Part" + std::to_string(i + 1), canvas)
                       ->gameObject()
                       ->AddComponent<FakeMiniGame>();
        *slots[i] = parts[i].get();
      }
      if (withVictory) content::payout::BuildVictoryView(canvas);
      // The scene's transition, so that its cover goes under the canvas.
      kit::Rect("BlackView", canvas)->gameObject()->AddComponent<game::BlackViewTransition>();
      manager->finEvent.AddListener([this] {
        ++finishes;
        victoryBeforeFinish = Victories() == 1;
      });
    });
    StepFrames(1);
  }
  bool Active(int i) const { return parts[i]->gameObject()->activeSelf(); }
  int ActiveCount() const {
    int n = 0;
    for (int i = 0; i < 4; ++i) n += Active(i);
    return n;
  }
  int Plays(int i) const { return parts[i]->Count("Play"); }
  // Plays the sequence and finishes parts 1 to `last` - 1 in turn, each after its hand-over:
  // part `last` has just started.
  void PlayUpTo(int last) {
    manager->Play();
    for (int i = 0; i + 1 < last; ++i) {
      parts[i]->Finish();
      Advance(1.1);
    }
  }
  int Victories() const { return SoundCount(*fakes.audio, "通关"); }
  static bool Covered() { return GameObject::Find("blackGO") != nullptr; }

  test_support::MediaFakes fakes;
  Ref<UniversalGameManager> manager;
  Ref<FakeMiniGame> parts[4];
  int finishes = 0;
  bool victoryBeforeFinish = false;
};

TEST_F(FourPartTest, OnlyTheFirstPartShowsBeforeThePlay) {
  BuildRig();
  EXPECT_TRUE(Active(0));
  EXPECT_EQ(ActiveCount(), 1);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Plays(i), 0);
}

TEST_F(FourPartTest, EachPartTakesOverBehindTheBlackCoverAndTheLastEndsInVictory) {
  BuildRig();
  manager->Play();
  EXPECT_EQ(Plays(0), 1);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE("after part " + std::to_string(i + 1));
    Advance(1);
    parts[i]->Finish();
    EXPECT_TRUE(Covered()) << "the cover starts at the finish";
    Advance(0.5 - kFrame / 2);
    EXPECT_TRUE(Active(i)) << "not before the dark point";
    EXPECT_FALSE(Active(i + 1));
    StepFrames(1);
    EXPECT_TRUE(Active(i + 1));
    EXPECT_EQ(ActiveCount(), 1) << "exactly the next part";
    EXPECT_EQ(Plays(i + 1), 0) << "it shows, and plays only when the cover has gone";
    Advance(0.5 - kFrame);
    EXPECT_EQ(Plays(i + 1), 0);
    StepFrames(1);
    EXPECT_EQ(Plays(i + 1), 1);
  }
  EXPECT_EQ(Victories(), 0);
  parts[3]->Finish();
  EXPECT_EQ(Victories(), 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_TRUE(victoryBeforeFinish);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Plays(i), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(FourPartTest, APartFinishingTwiceStartsTheNextOnce) {
  BuildRig();
  manager->Play();
  parts[0]->Finish();
  StepFrames(1, 0.01);
  parts[0]->Finish();
  Advance(2);
  EXPECT_EQ(Plays(1), 1);
  EXPECT_EQ(log.Count("Part2Start ran already, ignored"), 1);
  parts[1]->Finish();
  Advance(1.1);
  parts[2]->Finish();
  Advance(1.1);
  parts[3]->Finish();
  parts[3]->Finish();
  EXPECT_EQ(Victories(), 1);
  EXPECT_EQ(finishes, 1);
}

// A part is heard only from its own start: the parts after the one playing that report their
// finish early move nothing on, and neither do parts heard in the last play.
TEST_F(FourPartTest, APartFinishingBeforeItsTurnMovesNothingOn) {
  BuildRig();
  for (int playing = 1; playing <= 3; ++playing) {
    SCOPED_TRACE("part " + std::to_string(playing) + " playing");
    for (auto& part : parts) part->calls.clear();
    PlayUpTo(playing);
    for (int later = playing; later < 4; ++later) parts[later]->Finish();
    Advance(1.5);
    EXPECT_FALSE(Covered());
    EXPECT_TRUE(Active(playing - 1));
    EXPECT_EQ(ActiveCount(), 1);
    for (int later = playing; later < 4; ++later) EXPECT_EQ(Plays(later), 0);
    EXPECT_EQ(finishes, 0);
  }
  // The part playing still hands over, and the sequence ends as usual.
  parts[2]->Finish();
  Advance(1.1);
  EXPECT_EQ(Plays(3), 1);
  parts[3]->Finish();
  ASSERT_EQ(finishes, 1);

  manager->Play();
  for (int later = 1; later < 4; ++later) parts[later]->Finish();
  Advance(1.5);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, "ran already"));
}

TEST_F(FourPartTest, WithoutAVictoryViewItLogsAndStillFinishes) {
  BuildRig(false);
  PlayUpTo(4);
  parts[3]->Finish();
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(log.Count("UniversalGameManager on 'Parts': no victory view"), 1);
}

TEST_F(FourPartTest, AMissingPartLogsAndTheSequenceWaitsThere) {
  BuildRig();
  Destroy(parts[1]->gameObject());
  manager->Play();
  parts[0]->Finish();
  Advance(1.5);
  EXPECT_EQ(log.Count("no part 2 to play"), 1);
  EXPECT_FALSE(Active(0)) << "part 1 went at the dark point";
  EXPECT_FALSE(Active(2));
  EXPECT_EQ(Plays(2), 0);
  EXPECT_EQ(finishes, 0);
}

}  // namespace
