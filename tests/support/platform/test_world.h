// The harness every suite uses: a fresh world per test, fixed-step frames, captured log,
// seeded random, and a small scene-building helper.
//
//   class MyTest : public test_support::WorldTest {};
//   TEST_F(MyTest, Something) {
//     auto* go = Build([&] { return Make("Root"); });  // Awake/OnEnable run when the build ends
//     StepFrames(3);
//     EXPECT_TRUE(log.Contains("..."));
//   }
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace test_support {

inline constexpr double kFrame = 1.0 / 60.0;

// The path from `go`'s root to it, as GameObject::Find takes it ("Canvas/Panel/Button").
std::string PathOf(const platform::GameObject* go);

class WorldTest : public ::testing::Test {
 public:
  WorldTest();
  ~WorldTest() override;
  // Ends the world (its objects' OnDisable/OnDestroy run) while the fixture's own members still
  // live. A fixture overriding TearDown calls this one last.
  void TearDown() override { world_.reset(); }

  platform::World& world() { return *world_; }

  // Runs n frames of `dt` real seconds each.
  void StepFrames(int n = 1, double dt = kFrame) { world_->Step(dt, n); }
  // Runs frames of `dt` until at least `seconds` of real time have passed.
  void Advance(double seconds, double dt = kFrame);
  void SetTimeScale(double s) { world_->clock().SetTimeScale(s); }

  // Creates objects inside a build scope, so hooks run once the whole tree exists.
  template <class F>
  auto Build(F&& f) {
    platform::World::BuildScope scope(*world_);
    return f();
  }
  // A new object under `parent`.
  platform::GameObject* Make(const std::string& name, platform::GameObject* parent = nullptr) {
    return platform::GameObject::Create(name, parent ? parent->transform() : nullptr);
  }
  // Registers a scene built by `builder`.
  void AddScene(const std::string& name, std::function<void()> builder) {
    world_->scenes().Register(name, std::move(builder));
  }
  // A fresh temporary folder for this test, removed afterwards.
  const std::filesystem::path& TempDir();

  platform::LogCapture log;

 private:
  std::unique_ptr<platform::World> world_;
  std::filesystem::path temp_;
};

}  // namespace test_support
