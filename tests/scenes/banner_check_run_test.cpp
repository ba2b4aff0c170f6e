// The banner check (content/checks/host/adverts/banner_check.cpp) with its committed input script
// (tests/data/scripts/banner.input): fed frame by frame as the runner feeds it against the desktop
// host (150 px banner on the 1080 px screen), for the height, the strip, the panel and the host
// calls; and played by the runner against the reference pictures banner.png, banner_top.png and
// banner_end.png in tests/data/reference/ (UPDATE_REFERENCE=1 rewrites them).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/input_script.h"
#include "content/scenes.h"
#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/banner.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/screens/screen_layout.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

// Checks the banner layout by value and by picture. BannerCheckScript steps the scene against a
// desktop host, reads positions at frames 30 and 70, and marks the host traffic at frame 100 so
// that calls around the change to the end scene can be counted apart. BannerCheckRun has the
// runner draw the same moments, and frame 460 in the end scene, for comparison with stored
// pictures. Retiming the script means moving the frame numbers in both tests.
class BannerCheckScript : public test_support::SceneRunTest {
 protected:
  void SetUp() override { Host::UseBackend(std::make_shared<DesktopHost>()); }
  void TearDown() override {
    // The backend is set through a static call and outlives the fixture, so it is cleared here or
    // the next test would inherit this host.
    Host::UseBackend(nullptr);
    SceneRunTest::TearDown();
  }
  // Counts calls sent to the host under this name, leaving out replies, from entry `from` onwards.
  // With 12 entries already logged, passing 12 starts at the thirteenth; a `from` at or past the
  // end gives 0.
  static int Sent(const std::string& name, std::size_t from = 0) {
    int n = 0;
    const auto& entries = game::HostTraffic::Get().entries();
    for (std::size_t i = from; i < entries.size(); ++i)
      n += !entries[i].reply && entries[i].name == name;
    return n;
  }
};

TEST_F(BannerCheckScript, TheStripFollowsTheBannerAndTheEndSceneAsksForNone) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/banner.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("BannerCheck");
  std::size_t beforeEnd = 0;
  for (int frame = 1; frame <= 460; ++frame) {
    script->Feed(frame);
    StepFrames(1, 1.0 / 60.0);
    // Looked up again each frame, because the scene changes during the loop and a pointer kept
    // from the first scene could dangle.
    auto* line = FindObjectOfType<game::MyADSlitLine>();
    RectTransform* strip = line ? RectOf(line) : nullptr;
    if (frame == 30) {
      ASSERT_NE(strip, nullptr);
      EXPECT_EQ(game::MyADBannerManager::Instance()->BannerHeight, 150);
      EXPECT_FLOAT_EQ(strip->anchoredPosition().y, 157);
      EXPECT_FLOAT_EQ(line->BGImg->anchoredPosition().y, -82.5f);
      EXPECT_FLOAT_EQ(line->BGImg->rect().height, 150);
      auto* panel = FindObjectOfType<game::ViewDisplayWithADBanner>();
      ASSERT_NE(panel, nullptr);
      // The panel gives up 165 px, 15 more than the banner's 150, which leaves 915; the -82.5
      // above is half of that 165.
      EXPECT_FLOAT_EQ(RectOf(panel)->rect().height, 1080 - 165);
    }
    if (frame == 70) {
      EXPECT_EQ(strip->anchorMin(), (Vector2{0, 1}));
      // Anchored to the top edge, the offset runs downwards, so the 157 of the bottom banner turns
      // negative.
      EXPECT_FLOAT_EQ(strip->anchoredPosition().y, -157);
    }
    // Calls made for the bottom and top banners lie before this mark and stay out of the counts
    // below.
    if (frame == 100) beforeEnd = game::HostTraffic::Get().entries().size();
  }
  EXPECT_EQ(world().scenes().activeScene()->name(), "BannerCheckEnd");
  EXPECT_EQ(Sent("HideBanner", beforeEnd), 1) << "at the load start";
  EXPECT_EQ(Sent("ShowBanner", beforeEnd), 0);
  auto* line = FindObjectOfType<game::MyADSlitLine>();
  // The end scene still has a strip object; it is hidden by its group's alpha, not removed.
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->gameObject()->GetComponent<CanvasGroup>()->alpha(), 0) << "hidden";
}

class BannerCheckRun : public test_support::RunnerTest {
 protected:
  BannerCheckRun() : RunnerTest("banner") { shotsOnly = true; }
};

TEST_F(BannerCheckRun, BottomTopAndTheEndSceneLookLikeTheirReferences) {
  // The run goes ten frames past the last shot, so frame 460 falls inside it.
  Play("BannerCheck", "banner.input", 470, {30, 70, 460});
  test_support::ExpectLooksLikeReference(Shot(30), "banner.png");
  test_support::ExpectLooksLikeReference(Shot(70), "banner_top.png");
  test_support::ExpectLooksLikeReference(Shot(460), "banner_end.png");
}

}  // namespace
