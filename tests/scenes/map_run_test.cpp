// The runner plays the player's way into the hub with its committed input script
// (tests/data/scripts/map.input), headless on a 1920 x 1080 screen with a fresh data folder:
// "Start", its start button, the hub after its greeting, then "Lv+" (a test button, shown with the
// runner's --test-buttons) and the key R reload the hub, which draws the wanted cars 1 and then 0.
// Without the option the hub shows no test button and the same tap changes nothing. Reached
// on six screen shapes, its walking customer stays on the screen and her speech bubble holds its
// words (tests/data/scripts/map_customer.input).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/screen_space.h"
#include "tests/support/scenes/drawn_texts.h"
#include "tests/support/scenes/runner_fixture.h"
#include "tests/support/scenes/screen_shape.h"

namespace {
using namespace platform;

class MapRun : public test_support::RunnerTest {
 protected:
  MapRun() : RunnerTest("map-hub") { shotsOnly = true; }
  // The index of the first log line holding `part`, or -1.
  int LineOf(const std::string& part) const {
    const auto records = log.Records();
    for (std::size_t i = 0; i < records.size(); ++i)
      if (records[i].text.find(part) != std::string::npos) return static_cast<int>(i);
    return -1;
  }
};

bool Near(Color32 c, Color32 want) {
  return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 && std::abs(c.b - want.b) < 20;
}

// Pixels from the bottom left: the demand box's car picture, the job button (off its label).
constexpr int kCarX = 440, kCarY = 940, kJobX = 1540, kJobY = 110;

TEST_F(MapRun, FromStartTheHubGreetsThenLevelUpAndKeyRDrawCarsOneAndZero) {
  testButtons = true;
  Play("Start", "map.input", 2580, {1080, 2530});
  EXPECT_EQ(log.Count("StartSceneTemplate: to scene \"Map\""), 1);
  EXPECT_EQ(log.Count("lastCarIndex:"), 2);  // the first visit, before any job, draws none
  const int first = LineOf("lastCarIndex:0,addIndex:1,carIndex_need:1");
  const int second = LineOf("lastCarIndex:1,addIndex:1,carIndex_need:0");
  EXPECT_GE(first, 0);
  EXPECT_GT(second, first);
  EXPECT_TRUE(log.Contains("ran 2580 frames of scene 'Map'"));

  const Texture2D hub = Picture(1080);
  ASSERT_EQ(hub.width(), 1920);
  ASSERT_EQ(hub.height(), 1080);
  // The first visit draws no car: the first scene's game state wants car 0.
  EXPECT_TRUE(Near(hub.GetPixel32(kCarX, kCarY), {217, 64, 51, 255})) << "car 0 wanted";
  EXPECT_TRUE(Near(hub.GetPixel32(kJobX, kJobY), {102, 217, 102, 255})) << "the job button";
  const Texture2D reloaded = Picture(2530);
  ASSERT_EQ(reloaded.width(), 1920);
  ASSERT_EQ(reloaded.height(), 1080);
  EXPECT_TRUE(Near(reloaded.GetPixel32(kCarX, kCarY), {217, 64, 51, 255})) << "car 0 wanted";
}

// A player's hub: "Lv+" and "Lv-" are not drawn, and a tap where "Lv+" would be levels nothing
// up: the hub reloads only at the key R, and before any job it draws no car.
TEST_F(MapRun, APlayersHubHasNoLevelButtons) {
  std::set<std::string> texts;
  afterFrame = [&](long long frame) {
    if (frame == 1080) texts = test_support::DrawnTexts();
  };
  Play("Start", "map.input", 1900, {});
  EXPECT_TRUE(texts.contains("Go to work"));  // the hub, greeted
  EXPECT_FALSE(texts.contains("Lv+"));
  EXPECT_FALSE(texts.contains("Lv-"));
  EXPECT_EQ(log.Count("lastCarIndex:"), 0);
  EXPECT_EQ(log.Count("ran 1900 frames of scene 'Map'"), 1);
}

// With the developer option both are drawn.
TEST_F(MapRun, TheDeveloperOptionShowsTheLevelButtons) {
  testButtons = true;
  std::set<std::string> texts;
  afterFrame = [&](long long frame) {
    if (frame == 1080) texts = test_support::DrawnTexts();
  };
  Play("Start", "map.input", 1080, {});
  EXPECT_TRUE(texts.contains("Lv+"));
  EXPECT_TRUE(texts.contains("Lv-"));
}

// --- the walking customer on every screen shape

using Shape = test_support::ScreenShape;

// A rect's box on the screen, in pixels (the draw list's world frame of it).
Rect ScreenBox(const WorldFrame& world, const Rect& local) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vector2 corner :
       {Vector2{local.xMin(), local.yMin()}, Vector2{local.xMax(), local.yMin()},
        Vector2{local.xMin(), local.yMax()}, Vector2{local.xMax(), local.yMax()}}) {
    const Vector2 p = WorldToScreen(world.Point(corner));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool Under(const GameObject* go, const GameObject* root) {
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (t->gameObject() == root) return true;
  return false;
}

bool Within(const Rect& inner, const Rect& outer, float slack) {
  return inner.xMin() >= outer.xMin() - slack && inner.yMin() >= outer.yMin() - slack &&
         inner.xMax() <= outer.xMax() + slack && inner.yMax() <= outer.yMax() + slack;
}

class HubCustomerRun : public MapRun, public ::testing::WithParamInterface<Shape> {};

// The customer tapped twice (tests/data/scripts/map_customer.input): at every frame whatever of
// her is seen (her looks, raised arms, button and speech bubble) lies on the screen, and the
// words of her bubble, as they measure, lie within it.
TEST_P(HubCustomerRun, TheCustomerStaysOnTheScreenAndHerBubbleHoldsItsWords) {
  screenWidth = GetParam().width;
  screenHeight = GetParam().height;
  int framesSeen = 0, bubbleFrames = 0, buttonFrames = 0;
  afterFrame = [&](long long frame) {
    if (HasFailure()) return;  // the first frame that fails tells it
    const GameObject* customer = GameObject::Find("GuKe");
    if (!customer) return;  // not in the hub yet
    const Rect screen(0, 0, float(Screen::width()), float(Screen::height()));
    bool seen = false;
    for (const DrawItem& item : CollectDrawList().items) {
      const GameObject* go = item.graphic->gameObject();
      if (item.alpha < 0.05f || !Under(go, customer)) continue;
      seen = true;
      const Rect box = ScreenBox(item.world, item.rect);
      EXPECT_TRUE(Within(box, screen, 1.5f))
          << "frame " << frame << ": " << go->name() << " at (" << box.xMin() << ", " << box.yMin()
          << ") - (" << box.xMax() << ", " << box.yMax() << ")";
      buttonFrames += go->name() == "PayBtn";
      const auto* words = dynamic_cast<const Text*>(item.graphic);
      if (!words || go->transform()->parent()->gameObject()->name() != "Bubble") continue;
      ++bubbleFrames;
      const Rect rect = RectOf(go)->rect();
      EXPECT_LE(words->preferredWidth(), rect.width) << "frame " << frame;
      EXPECT_LE(words->preferredHeight(), rect.height) << "frame " << frame;
      const Rect bubble = RectOf(go->transform()->parent()->gameObject())->worldBox();
      EXPECT_TRUE(Within(RectOf(go)->worldBox(), bubble, 0.01f)) << "frame " << frame;
    }
    framesSeen += seen;
  };
  Play("Start", "map_customer.input", 1800, {});
  EXPECT_GT(framesSeen, 400) << "she walked in twice";
  EXPECT_GT(buttonFrames, 100);
  EXPECT_GT(bubbleFrames, 60) << "she thanked twice";
}

INSTANTIATE_TEST_SUITE_P(
    ScreenShapes, HubCustomerRun,
    ::testing::Values(Shape{"s1920x1080", 1920, 1080}, Shape{"s2400x1080", 2400, 1080},
                      Shape{"s3440x1440", 3440, 1440}, Shape{"s1024x768", 1024, 768},
                      Shape{"portrait", 1080, 1920}, Shape{"s1728x972", 1728, 972}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
