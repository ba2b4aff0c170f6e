/*
 * Follows one component through its life in a test world: the probe appends each hook it receives
 * to a vector owned by the test, which is checked after building, stepping and destroying.
 */
#include <gtest/gtest.h>

#include "tests/support/test_world.h"

namespace {
using namespace platform;

class Probe : public Behaviour {
  COMPONENT(Probe, Behaviour)
  std::vector<std::string>* trace = nullptr;
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& s) {
    if (trace) trace->push_back(objectName() + "." + s);
  }
};
REGISTER_COMPONENT(Probe)

class Smoke : public test_support::WorldTest {};

TEST_F(Smoke, HooksRun) {
  std::vector<std::string> trace;
  auto* go = Build([&] {
    auto* g = Make("A");
    // The pointer is set only after AddComponent returns, yet Awake is expected in the trace:
    // inside Build the hooks wait until the object is set up.
    g->AddComponent<Probe>()->trace = &trace;
    return g;
  });
  EXPECT_EQ(trace, (std::vector<std::string>{"A.Awake", "A.OnEnable"}));
  StepFrames(2);
  // Two entries from building, then Start once and Update twice: 2 + 1 + 2 = 5.
  EXPECT_EQ(trace.size(), 5u);
  Destroy(go);
  // Read before another frame is stepped, so OnDestroy has to run within Destroy itself.
  EXPECT_EQ(trace.back(), "A.OnDestroy");
  StepFrames(1);
}
}  // namespace
