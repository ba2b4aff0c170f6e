// The pointer-following tool step: destinations, trigger rubbing (messages, the hit count,
// effects, the looping sound), releases in both start modes, the held sorting order, the start
// and its hint, the waiting shake, the pass-on in and out of a sequence, and the shadow. The
// finger goes through the real pointer input.
#include "interaction/steps/follow_mouse.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "interaction/guide.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/trigger_activation.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/interaction/step_probes.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;

using test_support::kFrame128;

class ToolTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
  }

  // Lets go; a finger counts as touching in the frame it is lifted, so the tool sees the
  // release a frame later.
  void Release() {
    finger.Release();
    StepFrames(1, kFrame128);
  }
  // The screen pixel of a canvas position (1920 x 1080, centred).
  static Vector2 Screen(Vector2 canvasPos) { return canvasPos + Vector2{960, 540}; }
  // A sequence "Seq" holding the tool "Tool" (a 100 x 100 image at `at`, its own canvas) and a
  // probe step after it; `set` configures the tool inside the build.
  FollowMouse* Tool(const std::function<void(FollowMouse*)>& set, Vector2 at = {-600, -300},
                    bool inSequence = true) {
    return Build([&] {
      Component* parent = canvas;
      if (inSequence) {
        RectTransform* seq = ui::Rect("Seq", canvas, {0, 0}, {1920, 1080});
        manager = seq->gameObject()->AddComponent<UIInteractiveManager>();
        manager->ShakeWhenDisable2 = false;
        parent = seq;
      }
      Image* image = ui::Image("Tool", parent, at, {100, 100});
      image->gameObject()->AddComponent<Canvas>();
      image->gameObject()->AddComponent<GraphicRaycaster>();
      auto* tool = image->gameObject()->AddComponent<FollowMouse>();
      tool->InteractiveItem = image->gameObject();
      set(tool);
      if (inSequence) {
        next = ui::Rect("Next", parent)->gameObject()->AddComponent<ProbeStep>();
        next->events = &events;
      }
      if (!inSequence) tool->Play();
      return tool;
    });
  }
  // A 160 x 160 destination or trigger target at a canvas position.
  GameObject* Spot(const std::string& name, Vector2 at, bool trigger = false) {
    return Build([&] {
      Image* image = ui::Image(name, canvas, at, {160, 160});
      image->raycastTarget = false;
      if (trigger) {
        image->gameObject()->AddComponent<BoxCollider2D>();
        auto* t = image->gameObject()->AddComponent<TriggerActivation>();
        t->OnTrigger.AddListener([this, name](Vector3, GameObject*) { hits.push_back(name); });
      }
      return image->gameObject();
    });
  }
  Guide* MakeGuide() {
    return Build([&] {
      RectTransform* root = ui::Rect("Guide", canvas, {0, 0}, {0, 0});
      auto* g = root->gameObject()->AddComponent<Guide>();
      Image* hand = ui::Image("Hand", root, {0, 0}, {80, 80});
      hand->raycastTarget = false;
      g->hand = hand->transform();
      g->circle = ui::Rect("Circle", root);
      g->ClickPosition = ui::Rect("ClickPosition", root, {0, 0}, {10, 10});
      return g;
    });
  }
  bool Passed() const { return manager && next && manager->current() == next; }
  // World position of the tool.
  static Vector3 At(const FollowMouse* tool) { return tool->transform()->position(); }
  static Vector3 World(Vector2 canvasPos) { return {canvasPos.x / 100, canvasPos.y / 100, 0}; }

  Canvas* canvas = nullptr;
  UIInteractiveManager* manager = nullptr;
  ProbeStep* next = nullptr;
  std::vector<std::string> events;
  std::vector<std::string> hits;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame128};
};

// --- destinations

TEST_F(ToolTest, TheReachIsTheDestinationsWidthAndWigglesUnderTheCheckDistanceCheckNothing) {
  GameObject* slot = Spot("Slot", {0, 0});  // at the world origin, where `lastPos` starts
  MessageCounter* receiver =
      Build([&] { return Make("Receiver")->AddComponent<MessageCounter>(); });
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->targetPosGO = slot;
    t->actionMessage.TargetGO = receiver->gameObject();
    t->actionWaitTime = 0.25f;
  });
  finger.Press(Screen({0, 0}));  // the tool follows from the press on (AutoStart)
  StepFrames(1, kFrame128);
  EXPECT_FLOAT_EQ(tool->targetDistance, 1.6f);
  for (Vector2 wiggle : {Vector2{15, 0}, Vector2{-15, 5}, Vector2{0, -18}, Vector2{10, 10}})
    finger.MoveTo(Screen(wiggle), 2);
  EXPECT_EQ(receiver->plays, 0);  // right over it, but never 20 units from the last check
  EXPECT_FALSE(tool->inAction);

  finger.MoveTo(Screen({60, 0}), 2);  // 60 units from the last check: checked, in reach
  EXPECT_TRUE(tool->inAction);
  EXPECT_EQ(receiver->plays, 1);
  finger.MoveTo(Screen({300, 300}), 4);  // following has stopped
  Advance(0.45, kFrame128);
  ExpectNear(At(tool), slot->transform()->position(), 0.05f);
  EXPECT_FALSE(Passed());
  Advance(0.35, kFrame128);  // the snap (0.5 s), then 0.25 s
  EXPECT_TRUE(Passed());
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(ToolTest, OfTwoDestinationsInReachTheEarlierOneWinsAndBecomesTheDestination) {
  GameObject* a = Spot("A", {330, 0});
  GameObject* b = Spot("B", {270, 0});
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->targetPosGOArray = {b->transform(), a->transform()};
  });
  finger.Press(Screen({-300, 0}));
  finger.MoveTo(Screen({300, 0}), 6);  // both within 1.6 of the tool
  EXPECT_TRUE(tool->inAction);
  EXPECT_EQ(tool->targetPosGO.get(), b);
  Advance(0.6, kFrame128);
  ExpectNear(At(tool), b->transform()->position());
}

TEST_F(ToolTest, VanishingOnReachPassesOnAtOnce) {
  GameObject* slot = Spot("Slot", {300, 0});
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->targetPosGO = slot;
    t->actionOneTimeDestory = true;
  });
  finger.Press(Screen({-300, 0}));
  finger.MoveTo(Screen({300, 0}), 6);
  EXPECT_TRUE(Passed());
  EXPECT_FLOAT_EQ(tool->GetComponent<CanvasGroup>()->alpha(), 0);
}

TEST_F(ToolTest, WithoutDestinationOrTriggersItOnlyFollows) {
  FollowMouse* tool = Tool([](FollowMouse*) {});
  finger.Press(Screen({-300, 0}));
  finger.MoveTo(Screen({400, 200}), 8);
  ExpectNear(At(tool), World({400, 200}));
  EXPECT_FALSE(tool->inAction);
  EXPECT_FALSE(Passed());
}

// --- trigger mode

class TriggerToolTest : public ToolTest {
 protected:
  void SetUp() override {
    ToolTest::SetUp();
    spot = Spot("Dirt", {0, 0}, true);
  }
  // Rubs to and fro over the spot (-40 to 40), 40 units a frame, for `frames` frames, after a
  // press at (-80, 0): every frame a check, none of them a miss.
  void Rub(int frames) {
    for (int i = 0; i < frames; ++i) {
      if (rubX + rubStep > 40 || rubX + rubStep < -40) rubStep = -rubStep;
      rubX += rubStep;
      finger.MoveTo(Screen({rubX, 0}), 1);
    }
  }
  float rubX = -40, rubStep = 40;
  GameObject* spot = nullptr;
  MessageCounter* receiver = nullptr;
};

TEST_F(TriggerToolTest, TenCountedMessagesAtLeastATenthApartPassTheStepOn) {
  receiver = Build([&] { return Make("Receiver")->AddComponent<MessageCounter>(); });
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->isTriggerCheck = true;
    t->useTriggerValue = true;
    t->NotCancel = true;
    t->InTriggerMessage.TargetGO = receiver->gameObject();
  });
  Advance(0.2, kFrame128);  // past the first send interval
  finger.Press(Screen({-80, 0}));
  double passedAt = -1;
  for (int i = 0; i < 200 && passedAt < 0; ++i) {
    Rub(1);
    if (Passed()) passedAt = Time::timeAsDouble();
  }
  EXPECT_EQ(receiver->plays, 10);
  EXPECT_GE(tool->triggerValue, 1.0f);           // 0.1f ten times: 1.0000001
  EXPECT_GT(static_cast<int>(hits.size()), 10);  // every probe over the spot activates it
  EXPECT_GT(passedAt, 0);
  EXPECT_EQ(events.size(), 1u);
}

TEST_F(TriggerToolTest, HitsFasterThanTheIntervalSendOnce) {
  receiver = Build([&] { return Make("Receiver")->AddComponent<MessageCounter>(); });
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->isTriggerCheck = true;
    t->NotCancel = true;
    t->InTriggerMessage.TargetGO = receiver->gameObject();
  });
  Advance(0.2, kFrame128);
  finger.Press(Screen({-80, 0}));
  Rub(8);  // eight probes within 1/16 s
  EXPECT_GE(hits.size(), 6u);
  EXPECT_EQ(receiver->plays, 1);
  tool->TriggerCheck(World({0, 0}));  // a direct probe, still within the interval
  EXPECT_EQ(receiver->plays, 1);
  EXPECT_GT(log.Count("TriggerCheck 1 Time"), 6);
}

TEST_F(TriggerToolTest, EffectsComeEveryHalfSecondAtTheExportPointAndTheSoundCarriesOn) {
  Build([&] {
    world().resources().RegisterTemplate("test/bubbles", [this] { return Make("Bubbles"); });
    return 0;
  });
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->isTriggerCheck = true;
    t->NotCancel = true;
    t->triggerEffectPrefab = world().resources().LoadTemplate("test/bubbles");
    t->triggerEffectLife = 1;
    t->triggerSound = "泡泡";
    t->AddPoint();
    t->Point->SetLocalPosition({30, 0, 0});
  });
  Advance(0.6, kFrame128);  // effects need more than 0.5 s since the last, the first included
  finger.Press(Screen({-80, 0}));
  Rub(32);  // 0.25 s of rubbing: one effect
  auto effects = [] { return static_cast<int>(FindObjectsOfType<ParticleSystem>().size()); };
  EXPECT_EQ(effects(), 1);
  EXPECT_EQ(log.Count("Create Effect"), 1);
  Rub(48);  // past 0.5 s since the first: a second
  EXPECT_EQ(effects(), 2);
  EXPECT_EQ(log.Count("play sound:泡泡"), 2);
  EXPECT_FALSE(tool->IsInvoking("StopTriggerSoundInvoke"));    // each effect cancelled the stop
  EXPECT_NE(GameObject::Find("Seq/Bubbles(Clone)"), nullptr);  // under the tool's parent

  // Off the spot: one miss, the sound stops 0.5 s later; the effects go after their life.
  finger.MoveTo(Screen({600, 300}), 1);
  Advance(0.45, kFrame128);
  EXPECT_TRUE(tool->IsInvoking("StopTriggerSoundInvoke"));
  Advance(0.1, kFrame128);
  EXPECT_FALSE(tool->IsInvoking("StopTriggerSoundInvoke"));
  Advance(1, kFrame128);
  EXPECT_EQ(effects(), 0);
}

TEST_F(TriggerToolTest, AnEffectIsMadeAtTheExportPointUnderTheParentOrTheRoot) {
  world().resources().RegisterTemplate("test/bubbles", [this] { return Make("Bubbles"); });
  for (bool top : {false, true}) {
    FollowMouse* tool = Tool(
        [&](FollowMouse* t) {
          t->isTriggerCheck = true;
          t->followStartType = FollowStartType::ClickStart;
          t->triggerEffectPrefab = world().resources().LoadTemplate("test/bubbles");
          t->isEffectTop = top;
          t->AddPoint();
          t->Point->SetLocalPosition({30, 0, 0});
        },
        {0, 0});
    Advance(0.6, kFrame128);
    tool->TriggerCheck();  // at the point, over the spot
    GameObject* effect = GameObject::Find(top ? "Canvas/Bubbles(Clone)" : "Seq/Bubbles(Clone)");
    ASSERT_NE(effect, nullptr) << top;
    ExpectNear(effect->transform()->position(), World({30, 0}));
    EXPECT_NE(effect->GetComponent<ParticleSystem>(), nullptr);
    Destroy(effect);
    Destroy(manager->gameObject());
    StepFrames(1);
  }
}

TEST_F(TriggerToolTest, OneTriggerOneTimeStopsAtTheFirstOfTwoOverlappingTargets) {
  Spot("Over", {20, 0}, true);
  for (bool once : {false, true}) {
    hits.clear();
    FollowMouse* tool = Tool(
        [&](FollowMouse* t) {
          t->isTriggerCheck = true;
          t->oneTriggerOneTime = once;
        },
        {0, 0}, false);
    tool->TriggerCheck(World({10, 0}));
    EXPECT_EQ(hits.size(), once ? 1u : 2u) << once;
    Destroy(tool->gameObject());
    StepFrames(1);
  }
}

TEST_F(TriggerToolTest, AHitPausesTheFollowingUntilActionEnd) {
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->isTriggerCheck = true;
    t->NotCancel = true;
    t->InTriggerWaitTime = 0.5f;
  });
  finger.Press(Screen({-300, 0}));
  finger.MoveTo(Screen({0, 0}), 1);
  EXPECT_TRUE(tool->inAction);
  finger.MoveTo(Screen({400, 0}), 4);
  ExpectNear(At(tool), World({0, 0}), 0.05f);  // paused where it hit
  Advance(0.5, kFrame128);
  EXPECT_FALSE(tool->inAction);
  finger.MoveTo(Screen({420, 0}), 1);
  ExpectNear(At(tool), World({420, 0}), 0.05f);
}

TEST_F(TriggerToolTest, ListedTargetsOnlyOrAnyTargetOnTheMask) {
  GameObject* other = Spot("Other", {400, 0}, true);
  other->layer = 3;
  struct Case {
    const char* name;
    std::function<void(FollowMouse*)> set;
    std::vector<std::string> hit;
  };
  const Case cases[] = {
      {"any", [](FollowMouse*) {}, {"Dirt", "Other"}},
      {"mask", [](FollowMouse* t) { t->castLayerMask = 1 << 3; }, {"Other"}},
      {"listed", [this](FollowMouse* t) { t->targetTriggers = {spot->transform()}; }, {"Dirt"}},
      {"listed, mask ignored",
       [this](FollowMouse* t) {
         t->targetTriggers = {spot->transform()};
         t->castLayerMask = 1 << 3;
       },
       {"Dirt"}},
  };
  for (const Case& c : cases) {
    hits.clear();
    FollowMouse* tool = Tool(
        [&](FollowMouse* t) {
          t->isTriggerCheck = true;
          c.set(t);
        },
        {0, 0}, false);
    tool->TriggerCheck(World({0, 0}));
    tool->TriggerCheck(World({400, 0}));
    EXPECT_EQ(hits, c.hit) << c.name;
    Destroy(tool->gameObject());
    StepFrames(1);
  }
}

TEST_F(TriggerToolTest, AListedTargetWithoutATriggerActivationEndsTheProbeInTheGuard) {
  GameObject* bare = Build([&] {
    Image* image = ui::Image("Bare", canvas, {0, 0}, {160, 160});
    image->gameObject()->AddComponent<BoxCollider2D>();
    return image->gameObject();
  });
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->isTriggerCheck = true;
    t->NotCancel = true;
    t->targetTriggers = {bare->transform()};
  });
  finger.Press(Screen({-300, 0}));
  finger.MoveTo(Screen({0, 0}), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Bare' has no TriggerActivation"));
  EXPECT_TRUE(tool->isDraging);
}

// --- releases

TEST_F(ToolTest, ReleasesInBothStartModesWithAndWithoutNotCancel) {
  struct Case {
    FollowStartType start;
    bool notCancel;
    bool staysOn;
    int dragEnds;  // at the release
  };
  const Case cases[] = {
      {FollowStartType::AutoStart, false, false, 1},
      {FollowStartType::ClickStart, false, false, 2},
      {FollowStartType::AutoStart, true, true, 0},
      {FollowStartType::ClickStart, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.start == FollowStartType::AutoStart ? "AutoStart" : "ClickStart") +
                 (c.notCancel ? " NotCancel" : ""));
    MessageCounter* receiver =
        Build([&] { return Make("Receiver")->AddComponent<MessageCounter>(); });
    int ends = 0;
    FollowMouse* tool = Tool([&](FollowMouse* t) {
      t->followStartType = c.start;
      t->NotCancel = c.notCancel;
      t->cancelMessage.TargetGO = receiver->gameObject();
    });
    tool->dragEndEvent.AddListener([&] { ++ends; });
    if (c.start == FollowStartType::ClickStart)
      StepFrames(1, kFrame128);          // listening from Start on
    finger.Press(Screen({-600, -300}));  // on the tool
    finger.MoveTo(Screen({0, 0}), 4);
    ASSERT_TRUE(tool->isDraging);
    ends = 0;
    Release();
    EXPECT_EQ(ends, c.dragEnds);
    EXPECT_EQ(receiver->plays, c.notCancel ? 0 : 1);
    EXPECT_EQ(tool->enabled(), c.staysOn);
    EXPECT_EQ(manager->current(), tool);  // the step stays current either way
    ExpectNear(At(tool), World({0, 0}), 0.05f);

    if (c.staysOn) {
      // AutoStart stays lifted and jumps to the next press anywhere; ClickStart is put down and
      // lifted only by a press on it.
      finger.Press(Screen({400, 200}));
      finger.MoveTo(Screen({420, 200}), 1);
      const bool jumped = c.start == FollowStartType::AutoStart;
      ExpectNear(At(tool), jumped ? World({420, 200}) : World({0, 0}), 0.05f);
      Release();
      if (!jumped) {
        finger.Press(Screen({0, 0}));
        finger.MoveTo(Screen({100, 0}), 2);
        ExpectNear(At(tool), World({100, 0}), 0.05f);
        Release();
      }
    }
    Destroy(manager->gameObject());
    Destroy(receiver->gameObject());
    StepFrames(1);
  }
}

TEST_F(ToolTest, PositionResetWhenUntouchPutsTheToolBackHome) {
  FollowMouse* tool = Tool([](FollowMouse* t) {
    t->NotCancel = true;
    t->positionResetWhenUntouch = true;
  });
  finger.Press(Screen({200, 0}));
  finger.MoveTo(Screen({300, 0}), 2);
  ExpectNear(At(tool), World({300, 0}), 0.05f);
  Release();
  ExpectNear(tool->transform()->localPosition(), Vector3{0, 0, 0});
}

// --- sorting

TEST_F(ToolTest, HeldToolsSortAtEightyAndTheRestoreIsSharedByEveryTool) {
  FollowMouse* tool = Tool([](FollowMouse* t) { t->NotCancel = true; });
  Canvas* own = tool->GetComponent<Canvas>();
  finger.Press(Screen({0, 0}));
  finger.MoveTo(Screen({50, 0}), 1);
  EXPECT_TRUE(own->overrideSorting());
  EXPECT_EQ(own->sortingOrder(), FollowMouse::kHeldSortingOrder);
  Release();
  Advance(0.1, kFrame128);
  EXPECT_TRUE(own->overrideSorting());
  finger.Press(Screen({50, 0}));  // within 0.2 s: the restore is cancelled
  Release();
  Advance(0.1, kFrame128);
  EXPECT_TRUE(own->overrideSorting());
  Advance(0.15, kFrame128);
  EXPECT_FALSE(own->overrideSorting());  // 0.2 s after the last release

  // A second tool's press cancels the first one's pending restore: they share the tag.
  FollowMouse* other = Tool(
      [](FollowMouse* t) {
        t->followStartType = FollowStartType::ClickStart;
        t->NotCancel = true;
      },
      {600, 300}, false);
  tool->SetEnable(false);
  tool->SetEnable(true);
  finger.Press(Screen({0, 0}));
  finger.MoveTo(Screen({40, 0}), 1);
  tool->SetEnable(false);  // switched off while held: no restore of its own is scheduled
  EXPECT_TRUE(own->overrideSorting());
  tool->SetEnable(true);
  Release();                         // the restore is pending...
  finger.Press(Screen({600, 300}));  // ...and the other tool's press kills it
  finger.MoveTo(Screen({640, 300}), 1);
  EXPECT_TRUE(other->isDraging);
  Advance(0.3, kFrame128);
  EXPECT_TRUE(own->overrideSorting());
}

// --- the start and the hint

TEST_F(ToolTest, AutoStartFollowsAtOnceAndHintsATenthLater) {
  Guide* guide = MakeGuide();
  GameObject* slot = Spot("Slot", {500, 0});
  FollowMouse* tool = Tool([&](FollowMouse* t) { t->targetPosGO = slot; });
  finger.Press(Screen({-200, 100}));  // held as the step starts (in this frame)
  ExpectNear(At(tool), World({-200, 100}), 0.05f);
  EXPECT_EQ(log.Count("play sound:doudou"), 1);
  EXPECT_TRUE(tool->isDraging);
  EXPECT_FALSE(guide->isPointGuide);
  Advance(0.11, kFrame128);
  EXPECT_TRUE(guide->isPointGuide);
  ExpectNear(guide->hand->position(), slot->transform()->position());
}

TEST_F(ToolTest, ClickStartWaitsForAPressOnTheTarget) {
  Guide* guide = MakeGuide();
  GameObject* slot = Spot("Slot", {500, 0});
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->followStartType = FollowStartType::ClickStart;
    t->targetPosGO = slot;
  });
  Advance(0.3, kFrame128);
  EXPECT_FALSE(tool->isDraging);
  EXPECT_FALSE(guide->isPointGuide);
  finger.Press(Screen({200, 200}));  // elsewhere: nothing
  EXPECT_FALSE(tool->isDraging);
  Release();
  finger.Press(Screen({-600, -300}));
  EXPECT_TRUE(tool->isDraging);
  EXPECT_EQ(log.Count("play sound:doudou"), 1);
  Advance(0.11, kFrame128);
  EXPECT_TRUE(guide->isPointGuide);
}

TEST_F(ToolTest, TheTriggerHintPointsAtTheNearestListedTargetAndNeedsAGuide) {
  GameObject* far = Spot("Far", {600, 0}, true);
  GameObject* near = Spot("Near", {-300, 0}, true);
  FollowMouse* tool = Tool(
      [&](FollowMouse* t) {
        t->isTriggerCheck = true;
        t->targetTriggers = {far->transform(), near->transform()};
        t->NotCancel = true;
      },
      {-600, 0});
  StepFrames(1);
  tool->transform()->SetPosition(World({-600, 0}));
  tool->ShowGuide();  // no guide in the scene: nothing, no error
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  Guide* guide = MakeGuide();
  tool->ShowGuide();
  EXPECT_TRUE(guide->isPointGuide);
  ExpectNear(guide->hand->position(), near->transform()->position());
  guide->End();
  tool->isShowGuide = false;
  tool->ShowGuide();
  EXPECT_FALSE(guide->isPointGuide);
}

// --- waiting, the pass-on, the shadow

TEST_F(ToolTest, AWaitingToolShakesEveryFiveSeconds) {
  FollowMouse* tool = Tool([](FollowMouse* t) {
    t->followStartType = FollowStartType::ClickStart;
    t->ShakeWhenWait = true;
  });
  auto shaking = [&] { return Tweens::IsTweening(tool->transform()); };
  Advance(4.9, kFrame128);
  EXPECT_FALSE(shaking());
  Advance(0.2, kFrame128);
  EXPECT_TRUE(shaking());
  Advance(1.6, kFrame128);
  EXPECT_FALSE(shaking());
  Advance(3.3, kFrame128);
  EXPECT_TRUE(shaking());  // again at 10 s
}

TEST_F(ToolTest, AloneItsPassOnDoesNothing) {
  GameObject* slot = Spot("Slot", {300, 0});
  FollowMouse* tool = Tool([&](FollowMouse* t) { t->targetPosGO = slot; }, {0, 0}, false);
  finger.Press(Screen({-300, 0}));
  finger.MoveTo(Screen({300, 0}), 6);
  Advance(0.7, kFrame128);
  ExpectNear(At(tool), slot->transform()->position());
  EXPECT_TRUE(tool->enabled());
  EXPECT_EQ(tool->Manager(), nullptr);
}

TEST_F(ToolTest, ARestartDuringTheWaitAfterTheSnapCancelsThePassOn) {
  GameObject* slot = Spot("Slot", {300, 0});
  FollowMouse* tool = Tool([&](FollowMouse* t) {
    t->targetPosGO = slot;
    t->NotCancel = true;
    t->actionWaitTime = 0.5f;
  });
  finger.Press(Screen({-300, 0}));
  finger.MoveTo(Screen({300, 0}), 6);
  ASSERT_TRUE(tool->inAction);
  Release();
  Advance(0.6, kFrame128);  // snapped; the pass-on is due 0.5 s later
  ASSERT_TRUE(tool->IsInvoking("NextStep"));
  manager->Play();  // a new turn: the pending call is cancelled
  EXPECT_FALSE(tool->IsInvoking("NextStep"));
  Advance(0.5, kFrame128);
  EXPECT_EQ(manager->current(), tool);
  EXPECT_TRUE(events.empty());
}

TEST_F(ToolTest, TheShadowHidesWhileTheToolIsLifted) {
  GameObject* shadow = nullptr;
  FollowMouse* tool = Build([&] {
    RectTransform* holder = ui::Rect("Holder", canvas, {-600, -300}, {100, 100});
    shadow = ui::Image("Shadow", holder, {10, -10}, {100, 100})->gameObject();
    shadow->AddComponent<UIInteractiveItemShadow>();
    auto* t =
        ui::Image("Tool", holder, {0, 0}, {100, 100})->gameObject()->AddComponent<FollowMouse>();
    t->followStartType = FollowStartType::ClickStart;
    t->NotCancel = true;
    return t;
  });
  StepFrames(1);
  tool->Play();
  finger.Press(Screen({-600, -300}));
  EXPECT_FLOAT_EQ(GroupAlphaOf(shadow), 0);
  Release();
  EXPECT_FLOAT_EQ(GroupAlphaOf(shadow), 1);
  EXPECT_EQ(shadow->GetComponent<UIInteractiveItemShadow>()->followMouse.get(), tool);
}

TEST_F(ToolTest, TheShadowOfAToolLiftedByItsSequencesStartIsHiddenToo) {
  GameObject* shadow = nullptr;
  Tool([&](FollowMouse* t) {
    t->NotCancel = true;
    // Below the tool: it moves with it, and its first frame comes after the sequence's.
    shadow = ui::Image("Shadow", t, {10, -10}, {100, 100})->gameObject();
    shadow->AddComponent<UIInteractiveItemShadow>();
  });
  StepFrames(1);
  auto* group = shadow->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);  // none: never faded
  EXPECT_FLOAT_EQ(group->alpha(), 0);
}

TEST_F(ToolTest, AuthoringAddsThePointAndATriggerTarget) {
  FollowMouse* tool = Tool([](FollowMouse*) {}, {0, 0}, false);
  tool->AddPoint();
  ASSERT_TRUE(tool->Point);
  EXPECT_EQ(tool->Point->gameObject()->name(), "Point");
  EXPECT_EQ(tool->Point.get(), tool->triggerExportPoint.get());
  GameObject* target = tool->AddTriggerActivation();
  EXPECT_EQ(target->name(), "TriggerActivation");
  EXPECT_EQ(tool->targetPosGO.get(), target);
  ASSERT_EQ(tool->targetTriggers.size(), 1u);
  EXPECT_EQ(tool->targetTriggers[0].get(), target->transform());
  ASSERT_NE(target->GetComponent<TriggerActivation>(), nullptr);
  ExpectNear(target->GetComponent<BoxCollider2D>()->size(), Vector2{100, 100});
}

}  // namespace
}  // namespace game
