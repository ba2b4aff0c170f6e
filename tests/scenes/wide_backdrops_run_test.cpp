// The backdrops on wide screens (2400 x 1080 and 3440 x 1440, where the canvas is 2400 and 2580
// units wide): every column of the screen shows the scene's backdrop. Each scene of the road is
// shot once its backdrop is up: the start street, the hub, the loader's common page (its hills),
// "Lv1", "Lv2" (car 0's service bay and its wash bay), "Lv3", the delivery and the till (its paved
// ground, the wall above). Where a scene's backdrop is a picture (a street, a floor, hills, a
// road), no column of the rows it lies in may be one flat colour, as a picture 1920 units wide
// leaves beside it; where it is one colour, every column shows that colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "content/game/backdrops.h"
#include "foundation/services/scene_loader.h"
#include "levels/car_service/car_service.h"
#include "platform/core/game_object.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/scenes/runner_fixture.h"
#include "tests/support/scenes/screen_shape.h"

namespace {

using namespace platform;

using Shape = test_support::ScreenShape;
constexpr Shape kShapes[] = {{"2400x1080", 2400, 1080}, {"3440x1440", 3440, 1440}};

// What one shot must show: in the rows `bottom` to `top` (canvas units from the screen's bottom
// edge, 1080 to the screen's height), either no flat column (`flat` unset) or that colour in
// every column.
struct Look {
  const char* what;
  long long frame;
  float bottom, top;
  std::optional<Color32> flat = {};
};

// The columns of `picture` whose rows [y0, y1) are all one colour (within 12 a channel).
std::vector<int> FlatColumns(const Texture2D& picture, int y0, int y1) {
  std::vector<int> flat;
  for (int x = 0; x < picture.width(); ++x) {
    const Color32 first = picture.GetPixel32(x, y0);
    bool same = true;
    for (int y = y0 + 1; y < y1 && same; ++y) {
      const Color32 c = picture.GetPixel32(x, y);
      same = std::abs(c.r - first.r) <= 12 && std::abs(c.g - first.g) <= 12 &&
             std::abs(c.b - first.b) <= 12;
    }
    if (same) flat.push_back(x);
  }
  return flat;
}

// The columns of `picture` where no pixel of rows [y0, y1) is `colour`.
std::vector<int> ColumnsWithout(const Texture2D& picture, int y0, int y1, Color32 colour) {
  std::vector<int> missing;
  for (int x = 0; x < picture.width(); ++x) {
    bool seen = false;
    for (int y = y0; y < y1 && !seen; ++y)
      seen = test_support::Near(picture.GetPixel32(x, y), colour);
    if (!seen) missing.push_back(x);
  }
  return missing;
}

std::string Describe(const std::vector<int>& columns) {
  if (columns.empty()) return "none";
  return std::to_string(columns.size()) + " columns, from x " + std::to_string(columns.front()) +
         " to " + std::to_string(columns.back());
}

class WideBackdrops : public test_support::RunnerTest, public ::testing::WithParamInterface<Shape> {
 protected:
  WideBackdrops() : RunnerTest("wide-backdrops") {
    shotsOnly = true;
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
    // The hub opened without the first scene has no game state; its lines say so.
    allowedErrors = {"no TotalGameManager in the scene", "no game state to"};
  }
  void SetUp() override {
    RunnerTest::SetUp();
    Prefs::SetInt("Privacy consent", 1);  // agreed in an earlier run: no consent page
  }

  // Runs `scene` for `frames` frames, shooting each look's frame; at the frames of `steps` the
  // step runs (a press on a button by name, a scene change), after that frame.
  void Run(const std::string& scene, long long frames, const std::vector<Look>& looks,
           const std::map<long long, std::function<void()>>& steps = {}) {
    app::Options options = RunOptions(scene, frames);
    for (const Look& look : looks)
      options.screenshots.push_back({look.frame, Shot(int(look.frame)).string()});
    options.afterFrame = [&](long long frame) {
      if (pressed_) InputFeed::MouseButton(0, false), pressed_ = false;
      if (auto it = steps.find(frame); it != steps.end()) it->second();
    };
    ASSERT_EQ(app::Run(options), 0);
    for (const Look& look : looks) Check(look);
  }

  // A press on the active button of that name (released after the next frame).
  std::function<void()> Press(std::string name) {
    return [this, name] {
      Button* button = nullptr;
      for (Button* b : FindObjectsOfType<Button>())
        if (b->gameObject()->name() == name) button = b;
      ASSERT_NE(button, nullptr) << "no button " << name;
      InputFeed::MouseMove(test_support::ScreenPointOf(button->GetComponent<RectTransform>()));
      InputFeed::MouseButton(0, true);
      pressed_ = true;
    };
  }
  static std::function<void()> Change(std::string scene) {
    return [scene] { game::MySceneLoader::LoadScene(scene); };
  }

 private:
  void Check(const Look& look) const {
    SCOPED_TRACE(look.what);
    const Texture2D picture = Picture(int(look.frame));
    ASSERT_EQ(picture.width(), GetParam().width);
    const float scale = picture.height() / 1080.0f;  // canvas units to pixels: 1080 units high
    const int y0 = int(look.bottom * scale) + 1, y1 = int(look.top * scale) - 1;
    if (look.flat)
      EXPECT_EQ(Describe(ColumnsWithout(picture, y0, y1, *look.flat)), "none")
          << "columns without the backdrop's colour";
    else
      EXPECT_EQ(Describe(FlatColumns(picture, y0, y1)), "none")
          << "columns of one flat colour where the backdrop's picture lies";
  }

  bool pressed_ = false;
};

TEST_P(WideBackdrops, TheStartStreetIsDrawnOutToBothSides) {
  // The loading overlay has faded, the car drives in: the grass, the kerb and the road.
  Run("Start", 470, {{"the start street", 470, 0, 300}});
}

TEST_P(WideBackdrops, TheHubsFloorTheLoadingHillsAndTheCarChoiceFillTheScreen) {
  Run("Map", 400,
      {{"the hub's floor and skirting", 20, 0, 280},
       {"the loading page's hills", 160, 0, 420},
       {"the car choice", 400, 0, 1080, content::backdrop::kLv1}},
      {{30, Change("Lv1")}});
}

// Car 0 (the scene opened directly serves it): its service bay's floor under the garage's wall
// while the car drives in, then outside (its script sent on to the outside at once) the wash
// bay's floor under the sky.
TEST_P(WideBackdrops, CarZerosServiceAndWashBaysFillTheScreen) {
  const auto outside = [] {
    auto* car = FindObjectOfType<game::Lv2Che1GameManager>();
    ASSERT_NE(car, nullptr);
    car->Part2();
  };
  Run("Lv2", 200,
      {{"the car service's garage", 30, 400, 1080, content::backdrop::kLv2},
       {"car 0's service bay floor", 30, 10, 270},
       {"car 0's wash bay floor", 200, 0, 350}},
      {{60, outside}});
}

TEST_P(WideBackdrops, TheFoodTruckYardTheDeliveryRoadAndTheTillFillTheScreen) {
  Run("Lv3", 1150,
      {{"the food truck's yard", 30, 0, 1080, content::backdrop::kLv3},
       {"the delivery road", 680, 0, 320},
       {"the till's ground", 1150, 0, 380},
       {"the till's wall", 1150, 420, 1080, content::backdrop::kTill}},
      {{100, Press("Finish")}, {720, Press("Collect")}, {1020, Press("ToTill")}});
}

INSTANTIATE_TEST_SUITE_P(Shapes, WideBackdrops, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string("s") + info.param.name;
                         });

}  // namespace
