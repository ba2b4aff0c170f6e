// The arrow-sweep gesture played with a real finger: sweeps in order, skips, lifts, presses on
// and off the arrows, the blink, replays and the finish guard, and creation from a template.
#include "interaction/controls/arrow_orbit_btn.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/controls/simple_drags.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::ScreenPointOf;

constexpr const char* kSound = "play sound:箭头音效";

class ArrowOrbitTest : public test_support::WorldTest {
 protected:
  using Setup = std::function<void(ArrowOrbitBtn&)>;

  // A row of `arrows` 100 x 100 arrows 200 apart, its finish counted by event and message.
  ArrowOrbitBtn* Gesture(int arrows, const Setup& setup = {}) {
    ArrowOrbitBtn* g = Build([&] {
      if (!canvas) canvas = ui::ScreenCanvas();
      RectTransform* root = ui::Rect("Gesture", canvas, {0, 0}, {1200, 300});
      auto* gesture = root->gameObject()->AddComponent<ArrowOrbitBtn>();
      RectTransform* parent = ui::Rect("Btns", root, {0, 0}, {1200, 300});
      for (int i = 0; i < arrows; ++i)
        ui::Image("Arrow" + std::to_string(i), parent, {-300.0f + 200 * i, 0}, {100, 100});
      gesture->btnParent = parent;
      auto* receiver = Make("Receiver")->AddComponent<test_support::Probe>();
      receiver->trace = &messages;
      receiver->logUpdates = false;
      gesture->finishMessage = MyMessage(receiver->gameObject(), "Ping", "", {});
      if (setup) setup(*gesture);
      return gesture;
    });
    g->finishEvent.AddListener([this] { ++finished; });
    StepFrames(1);  // set up before its first frame
    return g;
  }
  // Where the finger reaches arrow `i`; -1: off every arrow.
  Vector2 At(const ArrowOrbitBtn* g, int i) const {
    return i < 0 ? Vector2{960, 140} : ScreenPointOf(RectOf(g->btns.at(i).get()));
  }
  static CanvasGroup* Group(const ArrowOrbitBtn* g, int i) {
    return g->btns.at(i)->GetComponent<CanvasGroup>();
  }
  static bool Lit(const ArrowOrbitBtn* g, int i) {
    const CanvasGroup* group = Group(g, i);
    return group->alpha() == 1 && !group->blocksRaycasts;
  }
  int Finishes() const {
    return static_cast<int>(std::count(messages.begin(), messages.end(), "Receiver.Ping"));
  }

  Canvas* canvas = nullptr;
  test_support::Pointer finger;
  test_support::Trace messages;
  int finished = 0;
};

TEST_F(ArrowOrbitTest, InitHidesTheGestureAndPlayShowsItOverItsNeighbours) {
  ArrowOrbitBtn* g = Gesture(4, [](ArrowOrbitBtn& a) {
    // A relay that came with the content, a code listener already on it: replaced.
    Transform* second = a.btnParent->GetChild(1);
    second->gameObject()->AddComponent<PointerEnter>()->trigger.AddListener([] {});
  });
  ASSERT_EQ(g->btns.size(), 4u);
  auto* group = g->GetComponent<CanvasGroup>();
  EXPECT_FLOAT_EQ(group->alpha(), 0);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_EQ(g->currentIndex, -1);
  EXPECT_TRUE(g->isFlicker);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(g->btns[i]->GetComponent<PointerEnter>()->enabled());
    EXPECT_EQ(g->btns[i]->GetComponent<PointerEnter>()->trigger.listenerCount(), 1);
    EXPECT_TRUE(Group(g, i)->blocksRaycasts);
    EXPECT_EQ(g->btns[i]->GetComponent<PointerDown>() != nullptr, i == 0);
  }
  EXPECT_EQ(g->btns[0]->GetComponent<PointerDown>()->trigger.listenerCount(), 1);

  g->Play();
  Advance(0.6);
  auto* own = g->GetComponent<Canvas>();
  ASSERT_NE(own, nullptr);
  EXPECT_TRUE(own->overrideSorting());
  EXPECT_EQ(own->sortingOrder(), 85);
  EXPECT_NE(g->GetComponent<GraphicRaycaster>(), nullptr);
  EXPECT_FLOAT_EQ(group->alpha(), 1);
  EXPECT_TRUE(group->blocksRaycasts);
}

struct Scenario {
  const char* name;
  int arrows;
  bool pressOnFirst;      // else the press is off every arrow
  std::vector<int> path;  // arrows reached in turn, one frame each
  bool lift;              // the finger is lifted at the end
  int sounds, finishes, index;
  std::vector<int> lit;
};

class ArrowSweepScenario : public ArrowOrbitTest, public testing::WithParamInterface<Scenario> {};

TEST_P(ArrowSweepScenario, EndsAsExpected) {
  const Scenario& s = GetParam();
  ArrowOrbitBtn* g = Gesture(s.arrows);
  g->Play();
  Advance(0.6);
  finger.Press(At(g, s.pressOnFirst ? 0 : -1));
  for (int i : s.path) finger.MoveTo(At(g, i), 1);
  if (s.lift) finger.Release();
  Advance(0.2);  // the arrows' fades end; a finished gesture is still fading out

  EXPECT_EQ(log.Count(kSound), s.sounds);
  EXPECT_EQ(Finishes(), s.finishes);
  EXPECT_EQ(finished, s.finishes);
  EXPECT_EQ(g->currentIndex, s.index);
  for (int i = 0; i < s.arrows; ++i) {
    SCOPED_TRACE(testing::Message() << "arrow " << i);
    const bool lit = std::find(s.lit.begin(), s.lit.end(), i) != s.lit.end();
    EXPECT_EQ(Lit(g, i), lit);
    if (lit) continue;
    EXPECT_TRUE(Group(g, i)->blocksRaycasts);
    // Not reached yet: faint, so the row still shows the way.
    if (i > 0 || !g->isFlicker) {
      EXPECT_FLOAT_EQ(Group(g, i)->alpha(), ArrowOrbitBtn::kWaitAlpha);
    }
  }
  EXPECT_EQ(g->isFlicker, s.lift || s.sounds == 0);
}

INSTANTIATE_TEST_SUITE_P(
    ArrowOrbit, ArrowSweepScenario,
    testing::Values(Scenario{"SweptInOrder", 4, false, {0, 1, 2, 3}, false, 4, 1, 4, {0, 1, 2, 3}},
                    Scenario{
                        "StartedOnTheFirstArrow", 4, true, {1, 2, 3}, false, 4, 1, 4, {0, 1, 2, 3}},
                    Scenario{"AnArrowSkipped", 4, false, {0, 1, 3}, false, 2, 0, 2, {0, 1}},
                    Scenario{"ALaterUnarmedArrowPassed", 4, false, {2}, false, 0, 0, 0, {}},
                    Scenario{"LiftedOnTheThird", 4, false, {0, 1, 2}, true, 3, 0, -1, {}},
                    Scenario{"OneArrowArmedByAPressOff", 1, false, {}, false, 0, 0, 0, {}},
                    Scenario{"OneArrowReached", 1, false, {0}, false, 1, 1, 1, {0}},
                    Scenario{"OneArrowPressedOn", 1, true, {}, false, 1, 1, 1, {}}),
    [](const testing::TestParamInfo<Scenario>& info) { return std::string(info.param.name); });

TEST_F(ArrowOrbitTest, APressOnTheFirstArrowRunsItsRelayBeforeTheFramesPressTest) {
  ArrowOrbitBtn* g = Gesture(4);
  g->Play();
  Advance(0.6);
  finger.Press(At(g, 0));
  // The relay (pointer step) found the gesture reset: it armed the first arrow without lighting
  // anything; the press test (update step) then armed the second.
  EXPECT_EQ(g->currentIndex, 1);
  EXPECT_EQ(log.Count(kSound), 1);
  EXPECT_FALSE(g->isFlicker);
  EXPECT_TRUE(Group(g, 0)->blocksRaycasts);
}

TEST_F(ArrowOrbitTest, ALiftStopsTheArrowsTweensWhereTheyAre) {
  ArrowOrbitBtn* g = Gesture(4);
  g->Play();
  Advance(0.6);
  finger.Press(At(g, -1));
  finger.MoveTo(At(g, 0), 1);
  Tweens::Scale(g->btns[2].get(), 2.0f, 1).SetEase(Ease::Linear);  // a decoration of the arrow
  StepFrames(6);
  finger.Release();
  const float scale = g->btns[2]->localScale().x;
  EXPECT_GT(scale, 1.05f);
  Advance(1);
  EXPECT_FLOAT_EQ(g->btns[2]->localScale().x, scale);  // killed, not completed
}

TEST_F(ArrowOrbitTest, TheFinishReportsFadesOutAndDestroysHalfASecondLater) {
  ArrowOrbitBtn* g = Gesture(4);
  Ref<GameObject> object = g->gameObject();
  g->Play();
  Advance(0.6);
  finger.Press(At(g, -1));
  for (int i = 0; i < 4; ++i) finger.MoveTo(At(g, i), 1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Finishes(), 1);
  EXPECT_EQ(g->finishEvent.listenerCount(), 0);  // code listeners go with the finish
  Advance(0.45);
  ASSERT_TRUE(object);
  EXPECT_LT(g->GetComponent<CanvasGroup>()->alpha(), 0.1f);
  Advance(0.1);
  EXPECT_FALSE(object);
  finger.Release();
}

TEST_F(ArrowOrbitTest, ACopyOfAGestureAlreadySetUpSetsItselfUpAndSweeps) {
  ArrowOrbitBtn* pattern = Gesture(3);  // a template standing in the scene, set up
  auto* copy = Build([&] {
    return GameObjectTools::CreateEntity(pattern->gameObject(), canvas->transform())
        ->GetComponent<ArrowOrbitBtn>();
  });
  int copyFinished = 0;
  copy->finishEvent.AddListener([&] { ++copyFinished; });
  StepFrames(1);
  copy->Play();
  Advance(0.6);
  finger.Press(At(copy, -1));
  for (int i = 0; i < 3; ++i) finger.MoveTo(At(copy, i), 1);
  EXPECT_EQ(copyFinished, 1);
  EXPECT_EQ(finished, 0);  // the template's own gesture is untouched
  finger.Release();
}

TEST_F(ArrowOrbitTest, TheFirstArrowBlinksTwiceASecondOnGameTime) {
  ArrowOrbitBtn* g = Gesture(4);  // one frame of 1/60 s
  struct Sample {
    double time;
    float alpha;
  };
  // Between faint and full: never gone, so a frame in its dark half still shows it.
  constexpr float kFaint = ArrowOrbitBtn::kWaitAlpha;
  for (const Sample& s :
       {Sample{0.2, kFaint}, Sample{0.3, 1}, Sample{0.7, kFaint}, Sample{0.8, 1}}) {
    SCOPED_TRACE(s.time);
    StepFrames(1, s.time - world().clock().time());
    ASSERT_NEAR(Time::time(), s.time, 1e-6);
    EXPECT_FLOAT_EQ(Group(g, 0)->alpha(), s.alpha);
  }
  g->FlickerEnd();
  const float held = Group(g, 0)->alpha();
  StepFrames(1, 0.25);
  EXPECT_FLOAT_EQ(Group(g, 0)->alpha(), held);
}

TEST_F(ArrowOrbitTest, KeptAfterTheFinishItHidesAndReplaysLikeNew) {
  ArrowOrbitBtn* g = Gesture(4, [](ArrowOrbitBtn& a) { a.destoryWhenFinish = false; });
  auto* sceneCounter = Make("SceneListener")->AddComponent<test_support::Probe>();
  sceneCounter->trace = &messages;
  sceneCounter->logUpdates = false;
  g->finishEvent.AddSceneListener(sceneCounter, "Ping");

  auto sweep = [&] {
    g->Play();
    Advance(0.6);
    finger.Press(At(g, -1));
    for (int i = 0; i < 4; ++i) finger.MoveTo(At(g, i), 1);
    finger.Release();
    Advance(0.6);  // faded out, set up again
  };
  sweep();
  EXPECT_EQ(finished, 1);
  ASSERT_TRUE(g);
  EXPECT_FLOAT_EQ(g->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_FALSE(g->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(g->currentIndex, -1);
  EXPECT_TRUE(g->isFlicker);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(Lit(g, i));

  Advance(0.5);  // past the finish guard
  sweep();
  EXPECT_EQ(log.Count(kSound), 8);
  EXPECT_EQ(finished, 1);  // the code listener went with the first finish
  EXPECT_EQ(std::count(messages.begin(), messages.end(), "SceneListener.Ping"), 2);
  EXPECT_EQ(Finishes(), 2);
  EXPECT_EQ(g->btns[1]->GetComponent<PointerEnter>()->trigger.listenerCount(), 1);
}

TEST_F(ArrowOrbitTest, ASecondFinishWithinASecondIsIgnoredAndLeavesTheGestureAtItsEnd) {
  ArrowOrbitBtn* g = Gesture(2, [](ArrowOrbitBtn& a) { a.destoryWhenFinish = false; });
  auto sweep = [&] {
    finger.Press(At(g, -1));
    finger.MoveTo(At(g, 0), 1);
    finger.MoveTo(At(g, 1), 1);
    finger.Release();
  };
  g->Play();
  Advance(0.1);
  sweep();
  EXPECT_EQ(Finishes(), 1);
  Advance(0.55);  // set up again at 0.5 s
  g->Play();
  sweep();
  EXPECT_EQ(Finishes(), 1);
  EXPECT_EQ(g->currentIndex, 2);
  finger.Tap(At(g, -1));
  EXPECT_EQ(g->currentIndex, 2);  // presses and releases no longer count
}

// --- creation from the templates

class ArrowOrbitCreateTest : public ArrowOrbitTest {};

TEST_F(ArrowOrbitCreateTest, CreatePlacesACopyUnderTheParentAtTheWorldPosition) {
  world().resources().RegisterTemplate(ArrowOrbitBtn::kRowTemplate, [] {
    GameObject* root = GameObject::Create("ArrowOrbitBtn");
    root->SetTransformType(TypeOf<RectTransform>());
    root->transform()->SetPosition({5, 5, 0});  // replaced by the position asked for
    auto* g = root->AddComponent<ArrowOrbitBtn>();
    g->btnParent = ui::Rect("Btns", root->transform(), {0, 0}, {400, 100});
    ui::Image("Arrow0", g->btnParent.get(), {-100, 0}, {100, 100});
    ui::Image("Arrow1", g->btnParent.get(), {100, 0}, {100, 100});
    return root;
  });
  canvas = Build([] { return ui::ScreenCanvas(); });
  RectTransform* panel = ui::Rect("Panel", canvas, {300, 100}, {800, 600});
  StepFrames(1);  // the canvas sized to the screen

  ArrowOrbitBtn* g = ArrowOrbitBtn::Create({1, 2, 0}, panel);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->transform()->parent(), panel);
  ExpectNear(g->transform()->position(), {1, 2, 0});
  ExpectNear(g->transform()->localScale(), {1, 1, 1});  // the template's own scale
  EXPECT_EQ(g->gameObject()->name(), "ArrowOrbitBtn(Clone)");
  EXPECT_TRUE(g->btnParent->IsChildOf(g->transform()));  // the copy's own arrows
  g->Play();                                             // before its first frame
  StepFrames(1);
  EXPECT_EQ(g->btns.size(), 2u);
  Advance(0.6);
  EXPECT_FLOAT_EQ(g->GetComponent<CanvasGroup>()->alpha(), 1);  // still shown

  EXPECT_EQ(ArrowOrbitBtn::CreateRound({0, 0, 0}, panel), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no template \"ArrowOrbitRoundBtn\""));
}

}  // namespace
}  // namespace game
