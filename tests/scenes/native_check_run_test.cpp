// The native check (content/checks/host/adverts/native_check.cpp) with its committed input script
// (tests/data/scripts/native.input): fed frame by frame as the runner feeds it against the desktop
// host, for the host calls and the percent texts; and played by the runner against the
// reference pictures native_page.png, native_continue.png and native_end.png in
// tests/data/reference/ (UPDATE_REFERENCE=1 rewrites them).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/input_script.h"
#include "app/options.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/scenes.h"
#include "foundation/services/ad_pages.h"
#include "foundation/services/scene_loader.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class NativeCheckScript : public test_support::SceneRunTest {
 protected:
  void SetUp() override { Host::UseBackend(std::make_shared<DesktopHost>()); }
  void TearDown() override {
    Host::UseBackend(nullptr);
    SceneRunTest::TearDown();
  }
  // The frames of the game's calls of that name.
  static std::vector<long long> CallFrames(const std::string& name) {
    std::vector<long long> frames;
    for (const auto& e : game::HostTraffic::Get().entries())
      if (!e.reply && e.name == name) frames.push_back(e.frame);
    return frames;
  }
};

TEST_F(NativeCheckScript, ThePageCountsWaitsForTheContinuePressAndTheChangeEnds) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/native.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("NativeCheck");
  game::NativeADLoadAnim* page = nullptr;
  for (int frame = 1; frame <= 760; ++frame) {
    script->Feed(frame);
    StepFrames(1, 1.0 / 60.0);
    if (frame == 62) {
      game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
      ASSERT_NE(loader, nullptr);
      page = loader->yuanSheng->GetComponent<game::NativeADLoadAnim>();
      EXPECT_TRUE(page->gameObject()->activeSelf()) << "the native page";
    }
    if (frame == 121) {
      EXPECT_EQ(page->text->text(), "25%");
    }
    if (frame == 181) {
      EXPECT_EQ(page->text->text(), "50%");
    }
    if (frame == 420) {
      EXPECT_EQ(page->text->text(), "100%");
      EXPECT_TRUE(page->jiXuBtn->gameObject()->activeSelf()) << "waits for the press";
      EXPECT_FALSE(page->displayPack->activeSelf());
      EXPECT_TRUE(game::MySceneLoader::SceneLoaderInstance->Loading) << "the change is held";
    }
  }
  EXPECT_EQ(world().scenes().activeScene()->name(), "NativeCheckEnd");
  EXPECT_EQ(CallFrames("showNative"), std::vector<long long>{61}) << "at the press";
  const std::vector<long long> closed = CallFrames("closeNative");
  ASSERT_EQ(closed.size(), 1u);
  EXPECT_GT(closed[0], 441) << "when the load ends";
  EXPECT_FALSE(game::MyADManager::Instance()->isNativeADShowing);
}

// In AmberyHaiWai the loader asks the host whether a native advert is ready before a native
// page and keeps its common page while none is. The desktop host has none to show, so every
// change to the advert scene keeps the common page: no empty advert page waits its 4 s.
TEST_F(NativeCheckScript, WithNoAdvertToShowEveryChangeKeepsTheCommonPage) {
  content::SetEdition(game::AdSeam::ADType::AmberyHaiWai);
  content::RegisterScenes(world());
  world().scenes().LoadScene("NativeCheck");
  StepFrames(30, 1.0 / 60.0);
  bool nativeShown = false;
  for (const char* scene : {"NativeCheckEnd", "NativeCheck", "NativeCheckEnd"}) {
    game::MySceneLoader::LoadScene(scene);
    game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
    ASSERT_NE(loader, nullptr);
    for (int frame = 0; frame < 600 && (frame < 2 || loader->Loading); ++frame) {
      StepFrames(1, 1.0 / 60.0);
      nativeShown = nativeShown || loader->yuanSheng->activeInHierarchy();
    }
    EXPECT_EQ(world().scenes().activeScene()->name(), scene);
  }
  content::SetEdition(app::Options{}.edition);
  EXPECT_FALSE(nativeShown);
  EXPECT_EQ(CallFrames("IsNativeReady").size(), 3u) << "asked at every change, never ready";
  EXPECT_TRUE(CallFrames("showNative").empty());
}

class NativeCheckRun : public test_support::RunnerTest {
 protected:
  NativeCheckRun() : RunnerTest("native") { shotsOnly = true; }
};

TEST_F(NativeCheckRun, ThePageTheContinueButtonAndTheEndSceneLookLikeTheirReferences) {
  Play("NativeCheck", "native.input", 760, {250, 420, 700});
  test_support::ExpectLooksLikeReference(Shot(250), "native_page.png");
  test_support::ExpectLooksLikeReference(Shot(420), "native_continue.png");
  test_support::ExpectLooksLikeReference(Shot(700), "native_end.png");
}

}  // namespace
