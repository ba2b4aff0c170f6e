// The game's first screens on a 4:3 tablet (1024 x 768) and on a portrait phone (1080 x 1920,
// letterboxed by the runner), against committed reference pictures: the first scene with its
// consent page ("Quit" and "Agree" whole), the hub after its greeting ("Go to work" in its
// corner) and the food-truck level opened directly (its menu and "Finish" at the right edge).
// The taps are given at the buttons' own places on each screen, found while the run plays.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "platform/core/game_object.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/input/input.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/scenes/reference_run.h"
#include "tests/support/scenes/screen_shape.h"

namespace {

using namespace platform;

using Shape = test_support::ScreenShape;
constexpr Shape kShapes[] = {{"4x3", 1024, 768}, {"portrait", 1080, 1920}};

class ScreenShapePictures : public test_support::ReferenceRunTest,
                            public ::testing::WithParamInterface<Shape> {
 protected:
  ScreenShapePictures() : ReferenceRunTest("screen-shape-pictures") {
    shotsOnly = true;
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
  }

  // Runs `scene` until `frames`, shooting `shot`; at each frame of `taps` the object at that
  // path is pressed (released the frame after).
  void Run(const std::string& scene, long long frames, long long shot,
           const std::map<long long, std::string>& taps = {}) {
    app::Options options = RunOptions(scene, frames);
    options.screenshots.push_back({shot, Shot(int(shot)).string()});
    options.afterFrame = [&](long long frame) {
      if (taps.contains(frame - 1)) InputFeed::MouseButton(0, false);
      auto it = taps.find(frame);
      if (it == taps.end()) return;
      GameObject* target = GameObject::Find(it->second);
      ASSERT_NE(target, nullptr) << it->second;
      InputFeed::MouseMove(test_support::ScreenPointOf(target->GetComponent<RectTransform>()));
      InputFeed::MouseButton(0, true);
    };
    ASSERT_EQ(app::Run(options), 0);
  }
  std::string Reference(const std::string& what) const {
    return std::string("shape_") + GetParam().name + "_" + what + ".png";
  }
};

TEST_P(ScreenShapePictures, TheConsentPageOfTheFirstStart) {
  Run("Start", 300, 300);
  ExpectLikeReference(300, Reference("start"));
}

TEST_P(ScreenShapePictures, TheHubAfterItsGreeting) {
  Prefs::SetInt("Privacy consent", 1);  // agreed in an earlier run
  Run("Start", 1080, 1080, {{480, "StartBtn"}});
  EXPECT_TRUE(log.Contains("ran 1080 frames of scene 'Map'"));
  ExpectLikeReference(1080, Reference("map"));
}

TEST_P(ScreenShapePictures, TheFoodTruckLevelWithItsMenu) {
  Run("Lv3", 150, 150);
  ExpectLikeReference(150, Reference("lv3"));
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapePictures, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
