#include <gtest/gtest.h>

#include "platform/core/transform.h"
#include "platform/scene2d/skeleton.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/graphics/image.h"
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

// ------------------------------------------------------------------------------ tracks

// A rig with an arm (a sprite renderer) placed away from the origin, and the wave that moves it:
// from rest to (100, 40), 90 degrees, twice the size and half faded over 1 s, with `ease`.
class SkeletonTrackTest : public test_support::WorldTest {
 protected:
  void MakeRig(Ease ease) {
    Build([&] {
      auto* rig = Make("Rig");
      arm = Make("Arm", Make("Body", rig))->transform();
      arm->SetLocalPosition({10, 20, 0});
      arm->SetLocalScale({2, 3, 1});
      sprite = arm->gameObject()->AddComponent<SpriteRenderer>();
      sprite->color.a = 0.8f;
      sk = rig->AddComponent<SkeletonAnimation>();
      SkeletonKey from;
      from.ease = ease;
      SkeletonKey to{1, {100, 40}, 90, {2, 2}, 0.5f};
      sk->animations = {{"wave", 1, {{"Body/Arm", {from, to}}}}, {"still", 1}};
      return rig;
    });
    sk->onComplete.AddListener([this](const std::string& name) { completions.push_back(name); });
  }
  // The arm's offsets from its rest pose, as fractions of the wave's (0 at rest, 1 at the end).
  void ExpectAlong(float f) {
    const Vector3 p = arm->localPosition();
    EXPECT_NEAR(p.x, 10 + 100 * f, 0.05f);
    EXPECT_NEAR(p.y, 20 + 40 * f, 0.05f);
    EXPECT_NEAR(arm->localEulerAngles().z, 90 * f, 0.05f);
    EXPECT_NEAR(arm->localScale().x, 2 * (1 + f), 1e-3f);
    EXPECT_NEAR(arm->localScale().y, 3 * (1 + f), 1e-3f);
    EXPECT_NEAR(sprite->color.a, 0.8f * (1 - 0.5f * f), 1e-3f);
  }
  void ExpectAtRest() {
    EXPECT_EQ(arm->localPosition(), (Vector3{10, 20, 0}));
    EXPECT_EQ(arm->localScale(), (Vector3{2, 3, 1}));
    EXPECT_NEAR(arm->localEulerAngles().z, 0, 1e-4f);
    EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
  }
  Transform* arm = nullptr;
  SpriteRenderer* sprite = nullptr;
  SkeletonAnimation* sk = nullptr;
  std::vector<std::string> completions;
};

// Start, middle and end of a once play with each ease: the middle is where the ease puts it,
// the end is held, and the completion comes once.
TEST_F(SkeletonTrackTest, AOncePlayEasesFromKeyToKeyAndCompletesOnce) {
  struct Case {
    Ease ease;
    float mid;  // the ease's value at half time
  };
  for (const Case c : {Case{Ease::Linear, 0.5f}, Case{Ease::OutQuad, 0.75f},
                       Case{Ease::InQuad, 0.25f}, Case{Ease::InOutSine, 0.5f}}) {
    SCOPED_TRACE(EaseName(c.ease));
    completions.clear();
    MakeRig(c.ease);
    ASSERT_TRUE(sk->Play("wave", false));
    ExpectAlong(0);  // posed by Play itself
    Advance(0.5);
    ExpectAlong(c.mid);
    Advance(0.6);
    ExpectAlong(1);
    Advance(1);
    ExpectAlong(1);
    EXPECT_EQ(completions, std::vector<std::string>{"wave"});
    EXPECT_FALSE(sk->isPlaying());
  }
}

TEST_F(SkeletonTrackTest, OvershootingEasesGoPastTheLastKey) {
  MakeRig(Ease::OutBack);
  sk->Play("wave", false);
  float furthest = 0;
  for (int i = 0; i < 60; ++i) {
    StepFrames(1);
    furthest = std::max(furthest, arm->localPosition().x);
  }
  EXPECT_GT(furthest, 110 + 5);
  EXPECT_NEAR(arm->localPosition().x, 110, 0.05f);
}

TEST_F(SkeletonTrackTest, ALoopCompletesEveryCycleAndStartsOver) {
  MakeRig(Ease::Linear);
  sk->Play("wave", true);
  Advance(2.25);
  EXPECT_EQ(completions.size(), 2u);
  ExpectAlong(0.25f);
  EXPECT_TRUE(sk->isPlaying());
}

// Stop puts the rest pose back; so does the next play before posing, so plays never pile up;
// the rest pose is where content left the part when the animation started.
TEST_F(SkeletonTrackTest, StopAndTheNextPlayRestoreTheRestPose) {
  MakeRig(Ease::Linear);
  sk->Play("wave", false);
  Advance(0.5);
  sk->Stop();
  ExpectAtRest();
  sk->Play("wave", true);
  Advance(0.5);
  sk->Play("wave", true);
  ExpectAlong(0);
  sk->Play("still", true);
  ExpectAtRest();
  arm->SetLocalPosition({-50, 0, 0});
  sk->Play("wave", false);
  Advance(2);
  EXPECT_NEAR(arm->localPosition().x, 50, 0.05f);
  sk->Stop();
  EXPECT_EQ(arm->localPosition(), (Vector3{-50, 0, 0}));
  EXPECT_TRUE(completions.size() == 1u);
}

// A track over a part that is not there is said once and skipped; the others still move.
TEST_F(SkeletonTrackTest, AMissingPartIsLoggedOnceAndSkipped) {
  MakeRig(Ease::Linear);
  sk->animations[0].tracks.insert(sk->animations[0].tracks.begin(),
                                  SkeletonTrack{"Tail", {{0}, {1, {5, 5}}}});
  for (int i = 0; i < 3; ++i) {
    sk->Play("wave", false);
    Advance(1.1);
  }
  EXPECT_EQ(log.Count("no part 'Tail'"), 1);
  ExpectAlong(1);
  EXPECT_EQ(completions.size(), 3u);
}

// A bare name is found further down; a track that only turns leaves the position to others.
TEST_F(SkeletonTrackTest, ATrackWritesOnlyTheChannelsItMoves) {
  MakeRig(Ease::Linear);
  sk->animations[0].tracks = {{"Arm", {{0}, {1, {}, -180}}}};
  sk->Play("wave", true);
  Advance(0.5);
  arm->SetLocalPosition({7, 7, 0});  // a tween's, say
  Advance(0.25);
  EXPECT_EQ(arm->localPosition(), (Vector3{7, 7, 0}));
  EXPECT_NEAR(arm->localEulerAngles().z, 360 - 135, 0.05f);
  EXPECT_FLOAT_EQ(sprite->color.a, 0.8f);
}

// Canvas parts fade through their canvas group when they have one, else their graphic.
TEST_F(SkeletonTrackTest, CanvasPartsFadeThroughTheirGroupOrGraphic) {
  Image* image = nullptr;
  CanvasGroup* group = nullptr;
  Build([&] {
    auto* rig = Make("Rig");
    image = Make("Face", rig)->AddComponent<Image>();
    image->SetAlpha(0.6f);
    group = Make("Hat", rig)->AddComponent<CanvasGroup>();
    Make("Brim", group->gameObject())->AddComponent<Image>();
    sk = rig->AddComponent<SkeletonAnimation>();
    const std::vector<SkeletonKey> fade = {{0}, {1, {}, 0, {1, 1}, 0}};
    sk->animations = {{"fade", 1, {{"Face", fade}, {"Hat", fade}}}};
    return rig;
  });
  sk->Play("fade", false);
  Advance(0.5);
  EXPECT_NEAR(image->color().a, 0.3f, 1e-3f);
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-3f);
  sk->Stop();
  EXPECT_FLOAT_EQ(image->color().a, 0.6f);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
}

}  // namespace
