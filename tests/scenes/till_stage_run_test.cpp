// The till's stage on the food truck level ("Lv3", content/game/food_truck_scene.h) as the runner
// draws it on a 4:3, a 16:9 and a 21:9 screen, once the till button shows for the first customer
// (the truck delivered, then "ToTill"): every word of the stage stands out from what lies behind
// it (4.5:1 or more, the colour behind a word read from the screenshot), the title stands on its
// board rather than on the backdrop, and the paved ground under the truck, the stall and the queue
// reaches both sides of the screen and its bottom (no column of its rows is one flat colour, as
// the bare backdrop is). The truck's roof board, fitted, shows the shop's sign in the yard, on the
// delivery road and at the till.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "content/game/backdrops.h"
#include "content/game/food_truck_scene.h"
#include "levels/food_truck/food_truck.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/input/input.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"
#include "tests/support/scenes/screen_look.h"
#include "tests/support/scenes/screen_shape.h"

namespace {

using namespace platform;
using test_support::ContrastRatio;
using Shape = test_support::ScreenShape;

constexpr Shape kShapes[] = {{"4to3", 1024, 768}, {"16to9", 1920, 1080}, {"21to9", 3440, 1440}};
// The till button shows for the first customer about 300 frames after "ToTill" (1020).
constexpr long long kShot = 1340;
constexpr float kGroundTop = -140;  // canvas units from the screen's centre
// The yard, the delivery road once the payout has closed, the till.
constexpr long long kYard = 60, kRoad = 1010;
// The top grade's roof board, fitted before the delivery as a fitting leaves it.
const std::string kBoard = std::string(content::lv3::kSlots[2].key) + "_4";
// Colours only the shop's sign shows on a board (trucks/shop_sign): the burger's bun, its
// lettuce and patty, the ice cream's scoop.
constexpr Color32 kSignColours[] = {
    {245, 167, 66, 255}, {92, 196, 74, 255}, {156, 90, 51, 255}, {247, 127, 168, 255}};

// A word of the till's stage as the shot frame drew it.
struct Word {
  std::string text, path;
  Color32 colour;
  Rect box;  // screen pixels, the words themselves (a text's rect is often wider)
};

bool Under(const Transform* t, const std::string& name) {
  for (; t; t = t->parent())
    if (t->gameObject()->name() == name) return true;
  return false;
}

std::vector<Word> StageWords() {
  std::vector<Word> words;
  for (Text* text : FindObjectsOfType<Text>()) {
    if (!text->gameObject()->activeInHierarchy() || text->text().empty() ||
        !Under(text->transform(), "TillStage"))
      continue;
    const Rect rect = text->rectTransform()->rect();
    const Rect screen = test_support::ScreenBoxOf(text->rectTransform());
    const float w = screen.width * std::min(1.0f, text->preferredWidth() / rect.width);
    const float h = screen.height * std::min(1.0f, text->preferredHeight() / rect.height);
    const Vector2 c = screen.center();
    words.push_back({text->text(), test_support::PathOf(text->gameObject()),
                     Color32::From(text->color()), Rect(c.x - w / 2, c.y - h / 2, w, h)});
  }
  return words;
}

// The colour most of the word's box shows that is not the word's own (its glyphs and their soft
// edges); the word's own where nothing else shows (a word drawn on its own colour).
Color32 Behind(const Texture2D& picture, const Word& word) {
  std::map<std::uint32_t, int> seen;
  const auto far = [&](Color32 c) {
    return std::abs(c.r - word.colour.r) + std::abs(c.g - word.colour.g) +
               std::abs(c.b - word.colour.b) >
           120;
  };
  for (int y = int(word.box.yMin()); y < int(word.box.yMax()); ++y)
    for (int x = int(word.box.xMin()); x < int(word.box.xMax()); ++x) {
      if (x < 0 || y < 0 || x >= picture.width() || y >= picture.height()) continue;
      const Color32 c = picture.GetPixel32(x, y);
      if (far(c)) ++seen[std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b];
    }
  if (seen.empty()) return word.colour;
  std::uint32_t most = 0;
  int count = 0;
  for (const auto& [colour, n] : seen)
    if (n > count) most = colour, count = n;
  return {std::uint8_t(most >> 16), std::uint8_t(most >> 8), std::uint8_t(most), 255};
}

std::string Describe(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

class TillStageRun : public test_support::RunnerTest, public ::testing::WithParamInterface<Shape> {
 protected:
  TillStageRun() : RunnerTest("till-stage") {
    shotsOnly = true;
    screenWidth = GetParam().width;
    screenHeight = GetParam().height;
  }

  // "Lv3" delivered and opened at its till (buttons pressed by name: the menu keeps to the
  // screen's right edge), shot at `shots`; with `sign` the kept truck wears the top roof board
  // from the start. The stage's words as kShot shows them; `boards`, the board's screen box at
  // each shot.
  std::vector<Word> Run(const std::vector<long long>& shots, bool sign = false,
                        std::map<long long, Rect>* boards = nullptr) {
    std::vector<Word> words;
    const std::map<long long, std::string> presses = {
        {100, "Finish"}, {720, "Collect"}, {1020, "ToTill"}};
    app::Options options = RunOptions("Lv3", kShot);
    for (long long frame : shots) options.screenshots.push_back({frame, Shot(int(frame)).string()});
    options.afterFrame = [&](long long frame) {
      if (pressed_) InputFeed::MouseButton(0, false), pressed_ = false;
      if (auto it = presses.find(frame); it != presses.end()) Press(it->second);
      if (frame == kShot) words = StageWords();
      Transform* board = Board();
      if (frame == 1 && sign) {
        ASSERT_NE(board, nullptr);
        board->gameObject()->SetActive(true);
      }
      if (boards && board && std::find(shots.begin(), shots.end(), frame) != shots.end())
        (*boards)[frame] = test_support::ScreenBoxOf(RectOf(board));
    };
    EXPECT_EQ(app::Run(options), 0);
    return words;
  }

 private:
  void Press(const std::string& name) {
    Button* button = nullptr;
    for (Button* b : FindObjectsOfType<Button>())
      if (b->gameObject()->name() == name && b->gameObject()->activeInHierarchy()) button = b;
    ASSERT_NE(button, nullptr) << "no button " << name;
    InputFeed::MouseMove(test_support::ScreenPointOf(button->GetComponent<RectTransform>()));
    InputFeed::MouseButton(0, true);
    pressed_ = true;
  }

  // The kept truck's top roof board.
  static Transform* Board() {
    auto* menus = game::Lv5Class2Manager::Instance();
    if (!menus || !menus->cheCtrl) return nullptr;
    return menus->cheCtrl->transform()->Find(std::string(content::lv3::kSlots[2].key) + "/" +
                                             kBoard);
  }

  bool pressed_ = false;
};

TEST_P(TillStageRun, EveryWordStandsOutTheTitleHasItsBoardAndTheGroundFillsTheScreen) {
  const std::vector<Word> words = Run({kShot});
  const Texture2D picture = Picture(int(kShot));
  ASSERT_EQ(picture.width(), GetParam().width);

  std::map<std::string, Color32> behind;
  for (const Word& word : words) {
    const Color32 back = Behind(picture, word);
    behind[word.text] = back;
    EXPECT_GE(ContrastRatio(word.colour, back), 4.5f)
        << word.path << " \"" << word.text << "\": " << Describe(word.colour) << " on "
        << Describe(back);
  }
  for (const char* text : {"Till", "Pay", "0/6"}) EXPECT_TRUE(behind.contains(text)) << text;
  ASSERT_TRUE(behind.contains("Till"));
  EXPECT_FALSE(test_support::Near(behind["Till"], content::backdrop::kTill))
      << "the title lies on the bare backdrop " << Describe(behind["Till"]);

  // The ground's rows, from the screen's bottom edge to a little under the ground's top: the
  // canvas is 1080 units high, or higher on a screen narrower than 16:9.
  const float canvasHeight = std::max(1080.0f, 1920.0f * picture.height() / picture.width());
  const float scale = picture.height() / canvasHeight;
  const int top = int((canvasHeight / 2 + kGroundTop - 20) * scale);
  std::vector<int> flat;
  for (int x = 0; x < picture.width(); ++x) {
    const Color32 first = picture.GetPixel32(x, 0);
    bool same = true;
    for (int y = 1; y < top && same; ++y) {
      const Color32 c = picture.GetPixel32(x, y);
      same = std::abs(c.r - first.r) <= 12 && std::abs(c.g - first.g) <= 12 &&
             std::abs(c.b - first.b) <= 12;
    }
    if (same) flat.push_back(x);
  }
  EXPECT_TRUE(flat.empty()) << flat.size()
                            << " columns of one colour below the ground's top, from x "
                            << flat.front() << " to " << flat.back();
}

TEST_P(TillStageRun, TheRoofBoardShowsTheShopsSignInTheYardOnTheRoadAndAtTheTill) {
  std::map<long long, Rect> boards;
  Run({kYard, kRoad, kShot}, true, &boards);
  for (const auto& [frame, what] : std::map<long long, const char*>{
           {kYard, "the yard"}, {kRoad, "the delivery road"}, {kShot, "the till"}}) {
    ASSERT_TRUE(boards.contains(frame)) << what;
    const Rect& box = boards[frame];
    const int signs = Count(Picture(int(frame)), int(box.xMin()), int(box.yMin()), int(box.xMax()),
                            int(box.yMax()), [](Color32 c) {
                              for (const Color32 colour : kSignColours)
                                if (test_support::Near(c, colour)) return true;
                              return false;
                            });
    // The sign's foods cover about an eighth of its 260 x 38 in a board of 420 x 70.
    EXPECT_GT(signs, int(0.02f * box.width * box.height)) << what << ": a blank board";
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, TillStageRun, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
