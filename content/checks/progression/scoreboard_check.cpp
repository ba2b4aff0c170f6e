/*
 * Builds a scene with a sample of several scoreboard and counter widgets and a row of six buttons,
 * each wired to one of them. Small builders place a widget from the constants in the header, fill
 * the fields of its game component and mostly return that component, so that BuildScoreboardCheck
 * can connect a button to it. The report component is made before the widgets because the count-in
 * and the timer call it when they finish, and the star label is stored in it. It also owns the
 * star counter: a tap adds a score to game::MyCount, which calls back with a fraction that becomes
 * the label.
 */
#include "content/checks/progression/scoreboard_check.h"

#include <cmath>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/progression/prize_art.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/tweens/picture_cycles.h"
#include "progression/scoreboards/counters.h"
#include "progression/scoreboards/score_reveal.h"
#include "progression/scoreboards/scoreboards.h"

namespace content {

using namespace platform;

// These are the methods that listeners name as strings. Start and ShowStars are called from C++
// and need no entry.
REGISTER_COMPONENT(ScoreboardCheckReport, METHOD(AddStar), METHOD(CountInDone), METHOD(TimerEnded))

void ScoreboardCheckReport::Start() {
  // The counter has to be added under this name before AddStar can score on it. The callback
  // passes the progress on to ShowStars.
  game::MyCount::Instance()->AddFun(
      kScoresStarCounter, kScoresStarSteps, true, {}, [this](float f) { ShowStars(f); }, this);
  // Writes "0 / 3" at once, as the text is built empty and no score has been added yet.
  ShowStars(0);
}

// Changes the counter only; the label follows through the callback set in Start.
void ScoreboardCheckReport::AddStar() { game::MyCount::Instance()->AddScore(kScoresStarCounter); }

void ScoreboardCheckReport::ShowStars(float fraction) {
  // Rounds because a fraction such as 2/3 held as a float can give slightly less than 2 when
  // multiplied by 3, and a plain cast would then show 1.
  const int stars = static_cast<int>(std::lround(fraction * kScoresStarSteps));
  if (starsTxt) starsTxt->SetText(std::to_string(stars) + " / " + std::to_string(kScoresStarSteps));
}

void ScoreboardCheckReport::CountInDone() { Log::Info(kScoresCountInDone); }
void ScoreboardCheckReport::TimerEnded() { Log::Info(kScoresTimerDone); }

namespace {

constexpr Color kInk{0.1f, 0.12f, 0.2f, 1};
constexpr Color kPlate{0.96f, 0.95f, 0.88f, 1};
constexpr Color kGround{0.85f, 0.9f, 1, 1};

// A wheel: a masked plate of `size` with a strip of the digits 0 .. 9 and 0 again, digit k
// `numHeight` x k below the strip's centre.
game::ScoreboardItem* Wheel(Component* parent, const std::string& name, Vector2 at, Vector2 size,
                            int fontSize) {
  // The height picks the picture: the 150 high digits of the main board take the large one, the 64
  // high digits on the bars the small one.
  Image* plate = art::Show(kit::Image(name, parent, at, size, kPlate),
                           size.y > 100 ? "ui/score_digit" : "ui/score_digit_small");
  // The plate is only for show, so it must not catch taps.
  plate->raycastTarget = false;
  // Clips the strip to the plate, so that of the eleven stacked digits only what is in the window
  // shows.
  plate->gameObject()->AddComponent<RectMask2D>();
  RectTransform* strip = kit::Rect("Strip", plate, {0, 0}, size);
  // Digit k comes into the window when the strip is raised by k heights: at 150 a digit, the 3
  // lies at -450 and shows with the strip at +450. The second 0 after the 9 lets a wheel roll on
  // past 9 in the same direction.
  for (int k = 0; k <= 10; ++k)
    kit::Text("Digit" + std::to_string(k), strip, std::to_string(k % 10),
              {0, -size.y * static_cast<float>(k)}, size, fontSize, kInk);
  auto* wheel = plate->gameObject()->AddComponent<game::ScoreboardItem>();
  wheel->contentRect = strip;
  // Has to equal the spacing of the digits above, or the wheel would stop between two of them.
  wheel->numHeight = size.y;
  return wheel;
}

// A tens and a units wheel side by side, centred on `at`.
game::Scoreboard* Board(Component* parent, const std::string& name, Vector2 at, Vector2 digit,
                        int fontSize) {
  RectTransform* root = kit::Rect(name, parent, at, {2 * digit.x + 10, digit.y});
  auto* board = root->gameObject()->AddComponent<game::Scoreboard>();
  // Leaves a gap of 10 between the wheels: digits 110 wide sit at -60 and 60, and fill the root's
  // width of 230.
  const float half = digit.x / 2 + 5;
  // The number in the field name is the power of ten: for 37, item 1 is the 3 and item 0 the 7.
  board->scoreboardItem1 = Wheel(root, "Tens", {-half, 0}, digit, fontSize);
  board->scoreboardItem0 = Wheel(root, "Units", {half, 0}, digit, fontSize);
  return board;
}

// A bar standing at `foot`: ten hidden blocks, the top with its board rising over them, and
// the two ranking marks (kept hidden: no step shows them).
game::ScoreboardHistogram* Bar(Component* parent, const std::string& name, Vector2 foot,
                               Color colour) {
  RectTransform* root = kit::Rect(name, parent);
  auto* bar = root->gameObject()->AddComponent<game::ScoreboardHistogram>();
  for (int i = 0; i < 10; ++i) {
    // Block i is centred at 50 x (i + 0.5) above the foot, so at 25, 75 and up to 475. Each is 6
    // shorter than its slot, which leaves a gap.
    Image* block = demo::Backdrop("Block" + std::to_string(i), root,
                                  foot + Vector2{0, kScoresBlock * (static_cast<float>(i) + 0.5f)},
                                  {120, kScoresBlock - 6}, colour);
    art::Show(block, "ui/score_block")->SetColor(colour);
    block->gameObject()->SetActive(false);
    // Added from the bottom up, so the index counts the tens of the score.
    bar->items.emplace_back(block->gameObject());
  }
  // The same constant spaces the blocks; the two must agree for the top to keep level with them.
  bar->itemHeight = kScoresBlock;
  // Half the height of the 80 high top, so that at the start its lower edge rests on the foot.
  bar->startPos = foot + Vector2{0, 40};
  Image* top =
      art::Show(demo::Backdrop("Header", root, bar->startPos, {170, 80}, {0.2f, 0.24f, 0.34f, 1}),
                "ui/score_header");
  bar->header = top->rectTransform();
  // A child of the top, so the board rides up with it. Two digits of 70 and the gap take 150 of
  // its 170 units.
  bar->scoreboard = Board(top, "Board", {0, 0}, {70, 64}, 52);
  for (int rank = 1; rank <= 2; ++rank) {
    GameObject* mark = kit::Rect("Rank" + std::to_string(rank), root)->gameObject();
    mark->SetActive(false);
    bar->rankingItems.emplace_back(mark);
  }
  return bar;
}

game::ScoreboardHistogramGroup* Bars(Canvas* canvas) {
  RectTransform* root = kit::Rect("Bars", canvas);
  auto* group = root->gameObject()->AddComponent<game::ScoreboardHistogramGroup>();
  group->scoreboardHistogram1 = Bar(root, "Bar1", kScoresBar1, {0.98f, 0.6f, 0.25f, 1});
  group->scoreboardHistogram2 = Bar(root, "Bar2", kScoresBar2, {0.35f, 0.6f, 1, 1});
  // Centred between the feet and 4 below them; at 8 high, its upper edge is exactly where the bars
  // stand.
  demo::Backdrop("Ground", root, {(kScoresBar1.x + kScoresBar2.x) / 2, kScoresBar1.y - 4}, {420, 8},
                 kGround);
  return group;
}

// A reveal digit at `at`: a spin of three grey digits and the ten digits, all hidden.
game::ScoreAnimItem* RevealDigit(Component* parent, const std::string& name, Vector2 at) {
  constexpr Vector2 kSize{110, 150};
  Image* plate = art::Show(demo::Backdrop(name, parent, at, kSize, kPlate), "ui/score_digit");
  auto* item = plate->gameObject()->AddComponent<game::ScoreAnimItem>();
  RectTransform* spin = kit::Rect("Spin", plate, {0, 0}, kSize);
  for (const char* blur : {"8", "3", "6"})
    kit::Text(std::string("Spin") + blur, spin, blur, {0, 0}, kSize, 120, {0.6f, 0.62f, 0.7f, 1});
  auto* frames = spin->gameObject()->AddComponent<game::UIFrameAnim>();
  frames->EditorInit();
  frames->time = 0.06f;
  // Off from the start, so the grey digits stay out of sight until the spin is switched on.
  spin->gameObject()->SetActive(false);
  item->frame = frames;
  for (int d = 0; d < 10; ++d) {
    Text* digit = kit::Text(std::to_string(d), plate, std::to_string(d), {0, 0}, kSize, 120, kInk);
    // Added in the order 0 to 9, so the index is the digit itself.
    item->displayArray.emplace_back(digit->gameObject());
  }
  return item;
}

game::ScoreAnim* Reveal(Canvas* canvas) {
  RectTransform* root = kit::Rect("Reveal", canvas, kScoresReveal, {380, 160});
  auto* reveal = root->gameObject()->AddComponent<game::ScoreAnim>();
  // As on the board, the item number is the power of ten. Plates 110 wide at a step of 125 leave
  // gaps of 15.
  reveal->item2 = RevealDigit(root, "Hundreds", {-125, 0});
  reveal->item1 = RevealDigit(root, "Tens", {0, 0});
  reveal->item0 = RevealDigit(root, "Units", {125, 0});
  return reveal;
}

game::CountDown* CountIn(Canvas* canvas, ScoreboardCheckReport* report) {
  RectTransform* root = kit::Rect("CountIn", canvas, kScoresCountIn, {220, 220});
  auto* countIn = root->gameObject()->AddComponent<game::CountDown>();
  const Color32 colours[] = {{235, 90, 80, 255}, {250, 185, 60, 255}, {90, 200, 110, 255}};
  for (int i = 0; i < 3; ++i) {
    Image* disc = demo::FadingPicture("Number" + std::to_string(3 - i), root, {0, 0}, {220, 220},
                                      colours[i], true, 0);
    art::Show(disc, "ui/count_disc")->SetColor(colours[i].ToColor());
    kit::Text("Label", disc, std::to_string(3 - i), {0, 0}, {220, 220}, 140);
    // The order of this list is the order of the count: i = 0 gives the 3 in red, then the 2 in
    // amber and the 1 in green.
    countIn->itemDisplayInOrder.displayArray.emplace_back(disc->transform());
  }
  countIn->itemDisplayInOrder.displayAnimType = game::DisplayAnimType::Scale;
  countIn->finishEvent.AddSceneListener(report, "CountInDone");
  // A second listener on the same event: it switches off the whole count-in. The report lives on
  // another object, so it stays active.
  countIn->finishEvent.AddSceneListener(root->gameObject(), "SetActive", false);
  return countIn;
}

game::CountDown2* Timer(Canvas* canvas, ScoreboardCheckReport* report) {
  Image* face = demo::Backdrop("Timer", canvas, kScoresTimer, {220, 220},
                               kit::DiscSprite({255, 255, 255, 255}, 256));
  face->SetColor(kPlate);
  art::Show(face, "ui/timer");
  auto* timer = face->gameObject()->AddComponent<game::CountDown2>();
  // The starting text "10" below repeats this value; change both together.
  timer->gameTime = 10;
  timer->timeTxt = kit::Text("Time", face, "10", {0, -8}, {150, 130}, 96, kInk);  // on its face
  timer->finishEvent.AddSceneListener(report, "TimerEnded");
  return timer;
}

void Stars(Canvas* canvas, ScoreboardCheckReport* report) {
  rewards::BuildSharedBar(canvas, kScoresStars);
  // The stars counted so far: a star and the count beside it, over the bar.
  demo::Backdrop("Star", canvas, kScoresStars + Vector2{-70, 80}, {64, 64},
                 art::Picture("ui/payout_star", {64, 64}));
  // Left empty here; the report's Start writes the first count into it.
  report->starsTxt = kit::Text("Stars", canvas, "", kScoresStars + Vector2{40, 80}, {200, 60}, 44);
}

Button* ButtonAt(Canvas* canvas, int i) {
  const std::string label = kScoresButtons[i];
  // Centres the six buttons: i = 0 gives x -650 and i = 5 gives 650, with gaps of 50 between
  // buttons 210 wide.
  const float x = (static_cast<float>(i) - 2.5f) * kScoresButtonStep;
  return prize::Labelled("Button" + label, canvas, label, {x, kScoresButtonY}, {210, 90},
                         {0.55f, 0.75f, 1, 1}, 40);
}

}  // namespace

void BuildScoreboardCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Tap a button to run its counter", {0, 480}, {1000, 70}, 44);
  auto* report = kit::Rect("Report", canvas)->gameObject()->AddComponent<ScoreboardCheckReport>();

  game::Scoreboard* board = Board(canvas, "Board", kScoresBoard, {110, 150}, 120);
  game::ScoreboardHistogramGroup* bars = Bars(canvas);
  game::ScoreAnim* reveal = Reveal(canvas);
  game::CountDown* countIn = CountIn(canvas, report);
  game::CountDown2* timer = Timer(canvas, report);
  Stars(canvas, report);

  // The caption comes from kScoresButtons and the action from these lines, so the index is all
  // that ties them: reordering the array needs the same change here. The bound 37 is the number
  // that the first caption promises.
  ButtonAt(canvas, 0)->onClick.AddSceneListener(board, "ToNum", 37);
  ButtonAt(canvas, 1)->onClick.AddSceneListener(bars, "FunTest");
  ButtonAt(canvas, 2)->onClick.AddSceneListener(reveal, "Test");
  ButtonAt(canvas, 3)->onClick.AddSceneListener(countIn, "Play");
  ButtonAt(canvas, 4)->onClick.AddSceneListener(timer, "Play");
  ButtonAt(canvas, 5)->onClick.AddSceneListener(report, "AddStar");
}

}  // namespace content

CONTENT_SCENE("ScoreboardCheck", content::order::kDemo, content::BuildScoreboardCheck);
