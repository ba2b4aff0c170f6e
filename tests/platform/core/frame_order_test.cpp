// The fixed order of one frame, as docs/architecture.md states it.
#include <gtest/gtest.h>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Runs a single frame in which each step appends its name to one list, then compares the whole
// list with the expected order. Stepper's hooks, named call and routine write through this global
// pointer, while the frame hooks and lambdas capture the list itself. The pointer must be set
// before the frame runs and is valid only while the test's local list exists.
std::vector<std::string>* g_order = nullptr;

class Stepper : public Behaviour {
  COMPONENT(Stepper, Behaviour)
 public:
  void Named() { g_order->push_back("named call"); }
  Routine Steps() {
    co_await NextFrame();
    g_order->push_back("routine");
    co_await WaitForEndOfFrame();
    g_order->push_back("end-of-frame routine");
  }

 protected:
  void Start() override { g_order->push_back("Start"); }
  void Update() override { g_order->push_back("Update"); }
  void LateUpdate() override { g_order->push_back("LateUpdate"); }
};
REGISTER_COMPONENT(Stepper, METHOD(Named))

class FrameOrder : public test_support::WorldTest {};

TEST_F(FrameOrder, EveryStepRunsInItsPlace) {
  std::vector<std::string> order;
  g_order = &order;
  auto add = [&](FrameStep step, const char* name) {
    world().AddFrameHook(step, [&order, name] { order.push_back(name); });
  };
  // Added in exactly the reverse of the order expected below, so registration order cannot produce
  // the right result by chance.
  add(FrameStep::Capture, "capture");
  add(FrameStep::Render, "render");
  add(FrameStep::Tweens, "tweens");
  add(FrameStep::Contacts, "contacts");
  add(FrameStep::Pointer, "pointer");
  add(FrameStep::Input, "input");
  auto* s = Make("S")->AddComponent<Stepper>();
  s->StartRoutine(s->Steps());
  s->Invoke("Named", 0);
  world().delayedCalls().NextFrame([&] { order.push_back("delayed call"); });
  AddScene("Next", [&] { order.push_back("scene switch"); });
  // Requested before the frame starts, yet expected as its last entry: the switch waits until
  // capture is done.
  world().scenes().LoadScene("Next");
  StepFrames(1);
  g_order = nullptr;
  EXPECT_EQ(order, (std::vector<std::string>{"input", "pointer", "contacts", "Start", "Update",
                                             "routine", "named call", "delayed call", "tweens",
                                             "LateUpdate", "render", "end-of-frame routine",
                                             "capture", "scene switch"}));
}

}  // namespace
