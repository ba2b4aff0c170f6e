/*
 * Gives each test its own seeded world, with folders under a temporary directory and settings in
 * memory. The constructor already asks for that directory, so it exists before a test body runs.
 * On destruction the world goes first, then the folder settings and the files.
 */
#include "tests/support/platform/test_world.h"

#include <unistd.h>

#include <random>

#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/io/app.h"
#include "platform/io/files.h"
#include "platform/io/store.h"

namespace test_support {

WorldTest::WorldTest() : world_(std::make_unique<platform::World>()) {
  world_->random().Seed(20261218);
  // Nothing a test does reaches the user's folders or settings.
  platform::Folders::Set(platform::Root::Data, TempDir() / "data");
  platform::Folders::Set(platform::Root::Assets, TempDir() / "assets");
  platform::Folders::Set(platform::Root::Cache, TempDir() / "cache");
  platform::Prefs::Use(std::make_unique<platform::MemoryStore>());
  platform::App::Reset();
}

WorldTest::~WorldTest() {
  // Does nothing when TearDown has already ended the world.
  world_.reset();
  platform::Folders::Reset();
  if (!temp_.empty()) {
    std::error_code ec;
    // With ec, a failed removal is ignored instead of throwing out of a destructor.
    std::filesystem::remove_all(temp_, ec);
  }
}

std::string PathOf(const platform::GameObject* go) {
  std::string path = go->name();
  for (const platform::Transform* t = go->transform()->parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

void WorldTest::Advance(double seconds, double dt) {
  // The 1e-9 slack below keeps rounding in the summed time from adding an extra frame.
  double start = world_->clock().unscaledTime();
  while (world_->clock().unscaledTime() - start < seconds - 1e-9) world_->Step(dt);
}

const std::filesystem::path& WorldTest::TempDir() {
  if (temp_.empty()) {
    std::random_device rd;
    temp_ = std::filesystem::temp_directory_path() /
            ("game-test-" + std::to_string(::getpid()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(temp_);
  }
  return temp_;
}

}  // namespace test_support
