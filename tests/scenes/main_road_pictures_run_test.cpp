// What a young child sees on the main road (tests/data/scripts/main_road.input, as in
// main_road_run_test.cpp), looked at every few frames of the whole run: no caption starts in
// lower case (the game's words are capitalised, as a picture book's), nothing drawn over the play
// area is a plain rectangle of one colour standing in for a thing (a picture says what it is), and
// every tool or piece a mini-game hands the child to drag is one of the game's pictures (no square
// or dot stands for a tool). Backdrops, floor bands and dimming covers, which span the screen
// from edge to edge, are the screen, not the play area on it. The few texts and rectangles the
// road may show are listed below, each with its reason.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "interaction/drag/drag_item.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/screen_space.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/drawn_texts.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using namespace platform;
using test_support::PathOf;

constexpr long long kEnd = 11450;  // the hub again (main_road_run_test.cpp)
constexpr long long kEvery = 5;    // frames between two looks

// Captions the road may show that start in lower case: none.
const std::set<std::string, std::less<>> kLowercaseAllowed = {};

// Objects (by the end of their path) that may draw a plain rectangle over the play area.
constexpr std::string_view kRectanglesAllowed[] = {
    // The drive-in's speed lines behind the start screen's car: streaks of motion, not a stand-in
    // for a thing.
    "CheJinRu/SpeedLine0",
    "CheJinRu/SpeedLine1",
    "CheJinRu/SpeedLine2",
    // The advert page's progress bar, its track and fill: a bar, not a stand-in.
    "YuanSheng/Pack/Di",
    "YuanSheng/Pack/Fill",
};

bool RectangleAllowed(std::string_view path) {
  return std::any_of(
      std::begin(kRectanglesAllowed), std::end(kRectanglesAllowed), [&](std::string_view end) {
        return path.ends_with(end) &&
               (path.size() == end.size() || path[path.size() - end.size() - 1] == '/');
      });
}

Rect ScreenBox(const DrawItem& item) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  const Rect& r = item.rect;
  for (Vector2 corner : {Vector2{r.xMin(), r.yMin()}, Vector2{r.xMax(), r.yMin()},
                         Vector2{r.xMin(), r.yMax()}, Vector2{r.xMax(), r.yMax()}}) {
    const Vector2 p = WorldToScreen(item.world.Point(corner));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// A texture's one colour, when every pixel has it: a plain rectangle's (kept per texture and
// version, so a picture is read once).
class OneColour {
 public:
  std::optional<Color32> Of(const Texture2D& texture) {
    const auto key = std::make_pair(&texture, texture.version());
    if (const auto it = seen_.find(key); it != seen_.end()) return it->second;
    std::optional<Color32> colour;
    const std::span<const Color32> pixels = texture.pixels();
    if (!pixels.empty() && std::all_of(pixels.begin(), pixels.end(), [&](Color32 c) {
          return c.r == pixels[0].r && c.g == pixels[0].g && c.b == pixels[0].b &&
                 c.a == pixels[0].a;
        }))
      colour = pixels[0];
    return seen_[key] = colour;
  }

 private:
  std::map<std::pair<const Texture2D*, unsigned>, std::optional<Color32>> seen_;
};

// What the road showed that it should not: a description per object, with the first frame.
using Findings = std::map<std::string, std::string>;

void Look(long long frame, OneColour& colours, Findings& captions, Findings& rectangles,
          Findings& tools) {
  const float width = float(Screen::width());
  for (const DrawItem& item : CollectDrawList().items) {
    if (item.alpha < 0.05f) continue;
    const GameObject* go = item.graphic->gameObject();
    const std::string at = " (first at frame " + std::to_string(frame) + ")";
    if (const auto* text = dynamic_cast<const Text*>(item.graphic)) {
      const std::string& words = text->text();
      if (!words.empty() && std::islower(static_cast<unsigned char>(words[0])) &&
          !test_support::IsCount(words) && !kLowercaseAllowed.contains(words))
        captions.emplace('"' + words + "\" on " + PathOf(go), at);
      continue;
    }
    const auto* image = dynamic_cast<const Image*>(item.graphic);
    if (!image) continue;
    const Texture2D* texture = image->sprite() ? image->sprite()->texture() : nullptr;
    if (go->GetComponent<game::DragItem>() && !(texture && texture->source()))
      tools.emplace(PathOf(go), at);
    // A sprite of one colour is a plain rectangle too, unless it is see-through.
    float alpha = item.alpha;
    if (texture) {
      const std::optional<Color32> colour = colours.Of(*texture);
      if (!colour) continue;
      alpha *= colour->a / 255.0f;
    }
    const Rect box = ScreenBox(item);
    const bool edgeToEdge = box.xMin() <= 1 && box.xMax() >= width - 1;
    const std::string path = PathOf(go);
    if (alpha < 0.05f || edgeToEdge || RectangleAllowed(path)) continue;
    rectangles.emplace(
        path, " " + std::to_string(int(box.width)) + " x " + std::to_string(int(box.height)) + at);
  }
}

class MainRoadPictures : public test_support::RunnerTest {
 protected:
  MainRoadPictures() : RunnerTest("main-road-pictures") { shotsOnly = true; }
};

TEST_F(MainRoadPictures, NoLowercaseCaptionNoPlainRectangleAndEveryToolAPicture) {
  OneColour colours;
  Findings captions, rectangles, tools;
  std::set<std::string> toolsSeen;
  long long looks = 0;
  afterFrame = [&](long long frame) {
    if (frame % kEvery) return;
    ++looks;
    Look(frame, colours, captions, rectangles, tools);
    for (const DrawItem& item : CollectDrawList().items)
      if (item.alpha >= 0.05f && item.graphic->gameObject()->GetComponent<game::DragItem>())
        toolsSeen.insert(item.graphic->gameObject()->name());
  };
  Play("Start", "main_road.input", kEnd, {});
  ASSERT_EQ(looks, kEnd / kEvery);
  // The look is not blind: the road's tools were drawn, the paint's spray can among them.
  for (const char* tool : {"BanShou", "DaQiTong", "QingJieJi", "Brush"})
    EXPECT_TRUE(toolsSeen.contains(tool)) << tool;
  for (const auto& [what, at] : captions) ADD_FAILURE() << "a lowercase caption " << what << at;
  for (const auto& [what, at] : rectangles)
    ADD_FAILURE() << "a plain rectangle over the play area: " << what << at;
  for (const auto& [what, at] : tools) ADD_FAILURE() << "a tool without a picture: " << what << at;
}

}  // namespace
