#include <gtest/gtest.h>

#include "platform/scene2d/skeleton.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::kFrame;

class SkeletonTest : public test_support::WorldTest {
 protected:
  SkeletonTest() {
    go = Build([&] {
      auto* g = Make("Dog");
      auto* s = Make("Rig", g)->AddComponent<SkeletonAnimation>();
      s->animations = {{"idle", 1.0f}, {"jump", 0.5f}, {"blink", 0}};
      s->defaultAnimation = "idle";
      s->loop = true;
      return g;
    });
    sk = SkeletonUnder(*go, false);
    sk->onComplete.AddListener([this](const std::string& name) {
      completions.push_back({name, world().clock().time(), world().clock().unscaledTime()});
    });
  }
  struct Completion {
    std::string name;
    double time, realTime;
  };
  GameObject* go;
  SkeletonAnimation* sk;
  std::vector<Completion> completions;
};

// Completion follows game time: a 1 s animation ends after 0.5 s of real time at 2x and after
// 2 s at 0.5x, in the first frame at or after its end.
TEST_F(SkeletonTest, CompletionTimingFollowsTheTimeScale) {
  for (double scale : {1.0, 2.0, 0.5}) {
    SCOPED_TRACE(scale);
    completions.clear();
    SetTimeScale(scale);
    const double realStart = world().clock().unscaledTime();
    ASSERT_TRUE(sk->Play("idle", false));
    while (completions.empty()) StepFrames(1);
    const double real = completions[0].realTime - realStart;
    EXPECT_GE(real, 1.0 / scale - 1e-9);
    EXPECT_LT(real, 1.0 / scale + kFrame);
    EXPECT_FALSE(sk->isPlaying());
    EXPECT_EQ(sk->current(), "idle");
  }
}

TEST_F(SkeletonTest, LoopingRaisesEveryCycleAndOnceStops) {
  sk->Play();  // default, looping
  EXPECT_TRUE(sk->currentLoops());
  Advance(3.01);
  ASSERT_EQ(completions.size(), 3u);
  EXPECT_TRUE(sk->isPlaying());
  sk->PlayOnce();
  Advance(3);
  EXPECT_EQ(completions.size(), 4u);
  EXPECT_FALSE(sk->isPlaying());
}

TEST_F(SkeletonTest, ZeroDurationOnceCompletesNextFrameAndLoopingNever) {
  sk->Play("blink", false);
  EXPECT_TRUE(completions.empty());
  StepFrames(1);
  ASSERT_EQ(completions.size(), 1u);
  sk->Play("blink", true);
  StepFrames(10);
  EXPECT_EQ(completions.size(), 1u);
  EXPECT_TRUE(sk->isPlaying());
}

TEST_F(SkeletonTest, UnknownNamesAndStopsRaiseNothing) {
  EXPECT_TRUE(sk->HasAnimation("jump"));
  EXPECT_FALSE(sk->HasAnimation("fly"));
  EXPECT_FALSE(sk->Play("fly", true));
  EXPECT_TRUE(log.Contains("no animation 'fly'"));
  EXPECT_FALSE(sk->isPlaying());
  sk->Play("jump", false);
  StepFrames(10);
  sk->Play("idle", false);  // replaces jump: no completion of jump
  sk->Stop();
  Advance(2);
  EXPECT_TRUE(completions.empty());
}

TEST_F(SkeletonTest, TimeStandsStillWhileInactiveAndCallbacksMayChainPlays) {
  sk->Play("jump", false);
  go->SetActive(false);
  Advance(1);
  EXPECT_TRUE(sk->isPlaying());
  go->SetActive(true);
  sk->onComplete.AddListener([this](const std::string& name) {
    if (name == "jump") sk->Play("idle", true);
  });
  Advance(0.51);
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(sk->current(), "idle");
  EXPECT_TRUE(sk->isPlaying());
}

TEST_F(SkeletonTest, FoundAmongDescendantsActiveOnlyUnlessAsked) {
  sk->gameObject()->SetActive(false);
  EXPECT_EQ(SkeletonUnder(*go, false), nullptr);
  EXPECT_EQ(SkeletonUnder(*go, true), sk);
  EXPECT_EQ(SkeletonsUnder(*go, true).size(), 1u);
}

}  // namespace
