// Scene registry, loads at once and in the background, kept objects.
#include <gtest/gtest.h>

#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using test_support::Probe;
using test_support::Trace;

// Loads scenes in a test world and checks what lives, dies and wakes, and in which frame. Scenes
// are registered as builder functions that run when the scene is loaded; the fixture's two
// builders attach a Probe that writes its lifecycle calls into the shared trace. Tests ask the
// scene registry for a load, step frames and compare the trace or the load operation's state. The
// Unloading tests cover objects that are created while others are being destroyed.
class Scenes : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // Registration order gives the build index: "Start" is 0 and "Map" is 1. The trace pointer is
    // set after AddComponent, yet Awake is traced, so waking must come after the builder has set
    // it.
    AddScene("Start", [this] { Make("StartRoot")->AddComponent<Probe>()->trace = &trace; });
    AddScene("Map", [this] {
      auto* root = Make("MapRoot");
      Make("Child", root);
      root->AddComponent<Probe>()->trace = &trace;
    });
  }
  Trace trace;
};

TEST_F(Scenes, LoadTakesEffectAtTheEndOfTheFrameWithStartsNextFrame) {
  world().scenes().LoadScene("Start");
  EXPECT_TRUE(trace.empty());
  StepFrames(1);
  EXPECT_EQ(trace, (Trace{"StartRoot.Awake", "StartRoot.OnEnable"}));
  EXPECT_EQ(world().scenes().activeScene()->name(), "Start");
  EXPECT_EQ(world().scenes().activeScene()->buildIndex(), 0);
  trace.clear();
  world().scenes().LoadScene(1);
  StepFrames(1);
  // The old scene still gets its Start and Update in this frame; the swap comes after them, at the
  // frame's end.
  EXPECT_EQ(trace, (Trace{"StartRoot.Start", "StartRoot.Update", "StartRoot.OnDisable",
                          "StartRoot.OnDestroy", "MapRoot.Awake", "MapRoot.OnEnable"}));
  EXPECT_EQ(GameObject::Find("StartRoot"), nullptr);
  world().scenes().LoadScene("Nowhere");
  EXPECT_TRUE(log.Contains("Scene 'Nowhere' couldn't be loaded"));
}

TEST_F(Scenes, BackgroundLoadReportsProgressAndKeptObjectsSurvive) {
  world().scenes().LoadScene("Start");
  StepFrames(1);
  auto* keeper = Make("Keeper");
  auto* keptChild = Make("KeptChild", keeper);
  DontDestroyOnLoad(keptChild);  // keeps the whole root tree
  keeper->AddComponent<Probe>();
  // Due far beyond this test, so it is still pending after the load unless the load clears delayed
  // calls.
  world().delayedCalls().Run(100, [] {});
  SetTimeScale(0.5);

  world().scenes().SetBackgroundLoadFrames(4);
  auto op = world().scenes().LoadSceneAsync("Map");
  std::vector<float> progress;
  while (!op->isDone()) {
    StepFrames(1);
    progress.push_back(op->progress());
  }
  // Loading fills the first 0.9 in equal parts, 0.9 / 4 = 0.225 a frame; the fourth frame also
  // activates the scene and so reports 1 instead of 0.9.
  const std::vector<float> expected{0.225f, 0.45f, 0.675f, 1.0f};
  ASSERT_EQ(progress.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(progress[i], expected[i], 1e-6);
  EXPECT_EQ(world().scenes().activeScene()->name(), "Map");
  EXPECT_TRUE(keeper->alive());
  EXPECT_EQ(keeper->scene(), world().scenes().keptScene());
  EXPECT_NE(FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(world().delayedCalls().pendingCount(), 1u);
  EXPECT_DOUBLE_EQ(world().clock().timeScale(), 0.5);
  // MapRoot alone: Child hangs below it, and Keeper belongs to the kept scene.
  EXPECT_EQ(world().scenes().activeScene()->GetRootGameObjects().size(), 1u);
}

TEST_F(Scenes, HeldActivationWaitsAndUnknownAsyncLoadIsDoneAtOnce) {
  world().scenes().SetBackgroundLoadFrames(2);
  auto op = world().scenes().LoadSceneAsync("Map");
  op->allowSceneActivation = false;
  StepFrames(5);
  EXPECT_FALSE(op->isDone());
  // With activation held, progress stops at 0.9 however many frames pass.
  EXPECT_FLOAT_EQ(op->progress(), 0.9f);
  op->allowSceneActivation = true;
  StepFrames(1);
  EXPECT_TRUE(op->isDone());
  auto none = world().scenes().LoadSceneAsync("Nowhere");
  // An unknown name still yields an operation, already done, so a loop waiting on isDone ends.
  EXPECT_TRUE(none->isDone());
}

}  // namespace

namespace {
// Makes a new object in its OnDestroy, as a lazily created manager would during a teardown.
class Respawner : public platform::Behaviour {
  COMPONENT(Respawner, platform::Behaviour)
 public:
  // Static, so it can be read after the component is gone. It also carries over between tests, so
  // a test that checks it must reset it first.
  static inline int made = 0;

 protected:
  void OnDestroy() override {
    ++made;
    // The new object has no Respawner, so destroying it does not create another.
    platform::GameObject::Create("MadeDuringUnload");
  }
};
REGISTER_COMPONENT(Respawner)

class Unloading : public test_support::WorldTest {};

TEST_F(Unloading, ObjectsMadeWhileASceneUnloadsGoWithIt) {
  AddScene("A", [] { platform::GameObject::Create("A")->AddComponent<Respawner>(); });
  AddScene("B", [] {});
  world().scenes().LoadScene("A");
  StepFrames(1);
  world().scenes().LoadScene("B");
  StepFrames(1);
  EXPECT_EQ(platform::GameObject::Find("MadeDuringUnload"), nullptr);
  // Scene B is empty, so a root left here could only come from A or its teardown.
  EXPECT_TRUE(world().roots().empty());
}

TEST_F(Unloading, TheWorldsEndFreesWhatHooksMadeDuringIt) {
  Respawner::made = 0;
  Make("A")->AddComponent<Respawner>();
  // Called by hand so the count can be checked after the world has ended. GoogleTest calls
  // TearDown again after the body, so it must bear a second call.
  TearDown();  // LeakSanitizer reports what the end of the world left behind
  EXPECT_EQ(Respawner::made, 1);
}
}  // namespace
