// The reward check's committed input script (tests/data/scripts/reward.input), fed frame by
// frame as the runner feeds it, against the desktop host: a tap with no video loaded shows the
// notice, the host loads one, and a tap after closing the notice plays it to the end.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/input_script.h"
#include "content/checks/host/rewards/reward_check.h"
#include "content/scenes.h"
#include "host/adverts/ad_manager.h"
#include "host/rewards/reward_video.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class RewardCheckScript : public test_support::WorldTest {
 protected:
  // The host backend is set through a static call, not held by this fixture, so it has to be in
  // place before the test body loads the scene that uses it.
  void SetUp() override { Host::UseBackend(std::make_shared<DesktopHost>()); }
  void TearDown() override {
    // Taking the backend away again keeps this desktop host from reaching the next test in the
    // same process.
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }
};

// False covers three cases: no such view, a view without a display, and a hidden one. An
// EXPECT_FALSE on it therefore doesn't prove that the view exists.
template <class View>
bool Showing() {
  auto* view = FindObjectOfType<View>();
  auto* display =
      view ? view->gameObject()->template GetComponent<game::ViewItemDisplay>() : nullptr;
  return display && display->isShowing();
}

TEST_F(RewardCheckScript, TheNoticeFirstThenTheVideoPlaysToTheEnd) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/reward.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("RewardCheck");
  content::RewardOffer* offer = nullptr;
  // Frames count from 1, and input is fed before the step, so each check below sees the world
  // after that frame's input was handled.
  for (int frame = 1; frame <= 240; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame == 1) {
      offer = FindObjectOfType<content::RewardOffer>();
      // A failed ASSERT leaves the test here, which protects the later reads through this pointer.
      ASSERT_NE(offer, nullptr);
      EXPECT_EQ(game::MyADManager::Instance()->interRequests.size(), 1u)
          << "the opening interstitial";
    }
    if (frame == 60) {
      EXPECT_TRUE(Showing<game::MissRewardView>());
      EXPECT_TRUE(game::MyADManager::Instance()->isRewardStandBY) << "the host loaded one";
      // Loading a video alone must not count as watching one.
      EXPECT_EQ(offer->shown, 0);
    }
    if (frame == 120) {
      EXPECT_FALSE(Showing<game::MissRewardView>()) << "closed";
    }
    if (frame == 150) {
      EXPECT_TRUE(Showing<game::WaitView>()) << "the video plays";
    }
  }
  EXPECT_EQ(offer->shown, 1);
  EXPECT_EQ(offer->countText->text(), "Videos watched: 1");
  EXPECT_FALSE(Showing<game::WaitView>());
  EXPECT_EQ(log.Count("RewardCheck: the video closed"), 1);
}

}  // namespace
