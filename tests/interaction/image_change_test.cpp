// The rubbing and painting surfaces on small maps: the discs a report changes, the measurement's
// schedule and gate, the finish, the pixel queries, the second surface, the shared bar, and the
// completion display.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/picture_files.h"
#include "interaction/canvas/image_change.h"
#include "interaction/trigger_activation.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/image/image_codec.h"
#include "platform/image/sprite.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/progress_bars.h"
#include "tests/interaction/step_probes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// A shared bar that writes down what the surfaces ask of it.
class CanvasBar : public ProgressBar {
  COMPONENT(CanvasBar, ProgressBar)
 public:
  // Calls are kept in the order they arrive, so tests can check sequence as well as content.
  std::vector<std::string> calls;
  void ShowWithZero() override { calls.push_back("ShowWithZero"); }
  // The value is stored as std::to_string text with six decimals, so 1 becomes "1.000000".
  // Expectations must be built with std::to_string too, and the second argument is not recorded.
  void UpdateValue(float value, float) override { calls.push_back(std::to_string(value)); }
  void Hide(bool) override { calls.push_back("Hide"); }
};
REGISTER_COMPONENT(CanvasBar)

namespace {

using namespace platform;
namespace ui = test_support::ui;

using test_support::kFrame64;
constexpr Color32 kPicture{200, 40, 30, 255};
// Alphas are stored as bytes rounded to nearest: 0.025 * 255 = 6.375 gives 6, and 0.01 * 255 =
// 2.55 gives 3 for kWiped.
constexpr std::uint8_t kHidden = 6;  // 0.025
constexpr std::uint8_t kWiped = 3;   // 0.01

// Each call makes a new texture, so a test can edit single pixels of its source without touching
// another surface's.
std::shared_ptr<Texture2D> Solid(int w, int h, Color32 c) {
  auto t = Texture2D::Create(w, h);
  t->Fill(c);
  return t;
}

// Shared fixture: Surface builds the object under test, At turns a map pixel into the world
// position a report would carry, and Record collects the completion values with their times. A
// test has to step at least one frame after Surface before it relies on the map.
class ImageChangeTest : public test_support::WorldTest {
 protected:
  // A surface of w x h under the canvas (an image, a trigger target), its source `source`.
  template <class T = ImageChange>
  T* Surface(int w, int h, std::shared_ptr<Texture2D> source, bool reveal = true,
             const std::string& name = "Surface") {
    return Build([&] {
      // The canvas is made once and reused by later surfaces. Tests that loop over cases set
      // `canvas` back to null to get a new one for each case.
      if (!canvas) canvas = ui::ScreenCanvas();
      Image* image = ui::Image(name, canvas, {0, 0}, {float(w), float(h)});
      image->gameObject()->AddComponent<TriggerActivation>();
      T* s = image->gameObject()->AddComponent<T>();
      s->width = w;
      s->height = h;
      // `source` may be null; the painting tests and the missing-source test depend on that.
      s->originTexture = std::move(source);
      s->Hide2Display = reveal;
      return s;
    });
  }
  void Frames(int n = 1) { StepFrames(n, kFrame64); }
  // Time moves in whole steps of kFrame64, so the time checks leave a margin of a frame or more.
  void Run(double seconds) { Advance(seconds, kFrame64); }
  // The world position of map pixel (x, y) of `s`.
  static Vector3 At(const ImageChange& s, int x, int y) {
    return s.transform()->TransformPoint(
        Vector3(float(x - s.width / 2), float(y - s.height / 2), 0));
  }
  static std::uint8_t Alpha(const ImageChange& s, int x, int y) {
    return s.map->GetPixel32(x, y).a;
  }
  // `values` and `times` grow together, so times[i] is the moment values[i] was reported. Call
  // this before the first measurement that matters, as earlier reports are not seen.
  void Record(ImageChange& s) {
    s.ValueChangeEvent.AddListener([this](float v) {
      values.push_back(v);
      times.push_back(Time::timeAsDouble());
    });
  }

  Canvas* canvas = nullptr;
  std::vector<float> values;
  std::vector<double> times;
};

TEST_F(ImageChangeTest, ThePivotMapsToTheMapCentreAndHalvesRoundToEven) {
  ImageChange* s = Surface(200, 100, Solid(200, 100, kPicture));
  const Transform& t = *s->transform();
  struct Case {
    Vector3 local;
    Point pixel;
  };
  // Each case is round-half-to-even plus half the size. 0.5 and -0.5 both round to 0, 1.5 rounds
  // to 2 and gives 102, and -99.5 rounds to -100 and gives 0. The y of 49.5 gives 100, one past
  // the last row, so the result is not clamped to the map. The z of 5 has no effect.
  for (const Case& c : {Case{{0, 0, 0}, {100, 50}}, Case{{0.5f, 0.5f, 0}, {100, 50}},
                        Case{{1.5f, -0.5f, 0}, {102, 50}}, Case{{-99.5f, 49.5f, 0}, {0, 100}},
                        Case{{10, 20, 5}, {110, 70}}}) {
    EXPECT_EQ(CanvasPixelOf(t, t.TransformPoint(c.local), 200, 100), c.pixel)
        << c.local.x << "," << c.local.y;
  }
  // Odd sizes add their truncated halves.
  EXPECT_EQ(CanvasPixelOf(t, t.position(), 201, 101), Point(100, 50));
}

TEST_F(ImageChangeTest, InitHidesTheOpaquePixelsOfARevealSurfaceAndListsThemByColumn) {
  auto source = Solid(4, 3, kPicture);
  // Check points need an alpha above 0.05: 12/255 is about 0.047 and 13/255 about 0.051. Of the 12
  // pixels only (1, 1) drops out, which leaves 11.
  source->SetPixel32(1, 1, {9, 9, 9, 12});  // 12/255 is not above 0.05
  source->SetPixel32(2, 0, {9, 9, 9, 13});  // 13/255 is
  ImageChange* s = Surface(4, 3, source);
  Frames(1);
  EXPECT_EQ(s->checkPointsCount, 11);
  ASSERT_EQ(s->checkPoints.size(), 11u);
  EXPECT_EQ(s->checkPoints[0], Point(0, 0));
  EXPECT_EQ(s->checkPoints[2], Point(0, 2));
  // Points run up each column before moving right, so with three rows the second column starts at
  // index 3. The gap at (1, 1) puts (1, 2) at index 4.
  EXPECT_EQ(s->checkPoints[3], Point(1, 0));
  EXPECT_EQ(s->checkPoints[4], Point(1, 2));  // (1, 1) left out
  EXPECT_EQ(s->map->GetPixel32(0, 0), (Color32{200, 40, 30, kHidden}));
  EXPECT_EQ(s->map->GetPixel32(1, 1), (Color32{9, 9, 9, 12}));  // not a check point: as it is
  ASSERT_TRUE(s->GetComponent<Image>()->sprite());
  EXPECT_EQ(s->GetComponent<Image>()->sprite()->rect(), Rect(0, 0, 4, 3));
  EXPECT_EQ(s->GetComponent<Image>()->sprite()->pivot(), Vector2(0, 0));

  // An erase surface starts with the picture fully shown, because here the rub is what removes it.
  ImageChange* erase = Surface(4, 3, source, false, "Erase");
  Frames(1);
  EXPECT_EQ(erase->map->GetPixel32(0, 0), kPicture);
}

// A report at the centre with radius 30: the disc leaves out the +-30 offsets of the axes.
TEST_F(ImageChangeTest, ARubChangesADiscWithoutItsOuterAxisPixels) {
  struct Case {
    int dx, dy;
    bool changed;
  };
  // (21, 21) has a squared distance of 882, inside 30 * 30 = 900, while (22, 21) has 925 and is
  // outside. (30, 0) is exactly 900 but is still left out, because offsets of a full radius along
  // an axis are not visited.
  const std::vector<Case> cases = {{0, 0, true},    {29, 0, true},    {-29, 0, true},
                                   {0, 29, true},   {21, 21, true},   {30, 0, false},
                                   {-30, 0, false}, {0, -30, false},  {0, 30, false},
                                   {22, 21, false}, {-21, -21, true}, {-22, 21, false}};
  for (const bool reveal : {true, false}) {
    canvas = nullptr;
    ImageChange* s = Surface(200, 100, Solid(200, 100, kPicture), reveal);
    Frames(1);
    s->DisplayOriginColor(At(*s, 100, 50), nullptr);
    // Revealing restores the source alpha of 255 over the hidden 6; erasing writes the wiped 3
    // over the shown 255.
    const std::uint8_t changed = reveal ? 255 : kWiped, kept = reveal ? kHidden : 255;
    for (const Case& c : cases)
      EXPECT_EQ(Alpha(*s, 100 + c.dx, 50 + c.dy), c.changed ? changed : kept)
          << (reveal ? "reveal " : "erase ") << c.dx << "," << c.dy;
    EXPECT_TRUE(s->isImageChanged);
    // The rub only marks the map as changed. The next frame uploads the whole disc in one go and
    // clears the mark, so the version rises by one and not once per pixel.
    const unsigned version = s->map->version();
    Frames(1);  // uploaded after the frame's updates, once
    EXPECT_EQ(s->map->version(), version + 1);
    EXPECT_FALSE(s->isImageChanged);
  }
}

TEST_F(ImageChangeTest, AnInactiveSurfaceIsNotRubbed) {
  ImageChange* s = Surface(100, 100, Solid(100, 100, kPicture));
  Frames(1);
  // The report is made by a direct call, so it is the surface itself that has to refuse it. It
  // must neither change pixels nor leave a measurement pending.
  s->gameObject()->SetActive(false);
  s->DisplayOriginColor(At(*s, 50, 50), nullptr);
  EXPECT_EQ(Alpha(*s, 50, 50), kHidden);
  EXPECT_FALSE(s->IsInvoking(ImageChange::kFinishCheck));
}

// The measurement follows a rub after 0.1 s when it counted more than 50 pixels, after 3 s
// otherwise; pixels off the map count too.
TEST_F(ImageChangeTest, TheMeasurementIsScheduledByTheSizeOfTheRub) {
  struct Case {
    const char* what;
    int radius;
    Point centre;
    double early, due;  // no value at `early`, a value by `due`
  };
  // Radius 5: 77 pixels; radius 4: 45; radius 1: 1.
  const std::vector<Case> cases = {{"77 pixels", 5, {50, 50}, 0.09, 0.12},
                                   {"77 pixels off the map", 5, {-40, -40}, 0.09, 0.12},
                                   {"45 pixels", 4, {50, 50}, 2.95, 3.05},
                                   {"one pixel", 1, {50, 50}, 2.95, 3.05}};
  for (const Case& c : cases) {
    canvas = nullptr;
    values.clear();
    ImageChange* s = Surface(100, 100, Solid(100, 100, kPicture));
    Record(*s);
    s->drawRange = c.radius;
    Run(0.5);  // past the first gate
    s->DisplayOriginColor(At(*s, c.centre.x, c.centre.y), nullptr);
    // Nothing may be reported just before the delay ends, and exactly one value just after it, so
    // each case bounds the delay from both sides.
    Run(c.early);
    EXPECT_TRUE(values.empty()) << c.what;
    Run(c.due - c.early);
    EXPECT_EQ(values.size(), 1u) << c.what;
  }
}

TEST_F(ImageChangeTest, AnEarlierMeasurementCancelsTheSlowOne) {
  ImageChange* s = Surface(100, 100, Solid(100, 100, kPicture));
  Record(*s);
  Run(0.5);
  s->drawRange = 4;
  s->DisplayOriginColor(At(*s, 50, 50), nullptr);  // due in 3 s
  Run(1);
  s->drawRange = 30;
  s->DisplayOriginColor(At(*s, 20, 20), nullptr);  // due in 0.1 s
  // Long enough to pass the moment the first, slow measurement was due. A second value here would
  // mean that the quick one had left it pending.
  Run(4);
  EXPECT_EQ(values.size(), 1u);
}

TEST_F(ImageChangeTest, NoRubOnTheOwnMapSchedulesNothing) {
  ImageChange* s = Surface(100, 100, Solid(100, 100, kPicture));
  Frames(1);
  // With no second surface set either, the rub has nothing to change, so there is nothing to
  // measure.
  s->isAffectSelf = false;
  s->DisplayOriginColor(At(*s, 50, 50), nullptr);
  EXPECT_FALSE(s->IsInvoking(ImageChange::kFinishCheck));
}

TEST_F(ImageChangeTest, ASecondMeasurementWithinTheGateWaitsForItToOpen) {
  ImageChange* s = Surface(10, 10, Solid(10, 10, kPicture));
  Record(*s);
  Run(1);
  // Called directly rather than through a rub, so the only delay in play is the gate of about 0.2
  // s between two measurements.
  s->FinishCheck();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_FLOAT_EQ(s->lastCheckTime, float(times[0]));
  // Still inside the gate: the next call is put off, not dropped. It must run by itself when the
  // gate opens, and only once, which the last second of stepping confirms.
  Run(0.05);
  s->FinishCheck();
  EXPECT_EQ(values.size(), 1u);  // refused ...
  Run(0.3);
  ASSERT_EQ(values.size(), 2u);  // ... and measured once the gate opened
  EXPECT_NEAR(times[1] - times[0], 0.2, 2 * kFrame64);
  Run(1);
  EXPECT_EQ(values.size(), 2u);
}

// A picture opaque only in a 20 x 20 square at the centre of a 100 x 100 surface: a rub at the
// side uncovers a fifth of it, a rub at the centre the rest.
TEST_F(ImageChangeTest, TheLastRubIsMeasuredEvenWhenItFallsInsideTheGate) {
  auto source = Solid(100, 100, {0, 0, 0, 0});
  for (int x = 40; x < 60; ++x)
    for (int y = 40; y < 60; ++y) source->SetPixel32(x, y, kPicture);
  ImageChange* s = Surface(100, 100, source);
  Record(*s);
  Run(1);
  // The disc reaches left to column 85 - 29 = 56. Column 56 gets 15 of its 20 rows and columns 57
  // to 59 get all of them, so 75 of 400 pixels are uncovered, about 0.19.
  s->DisplayOriginColor(At(*s, 85, 50), nullptr);  // columns 56 to 59 of the square
  Run(0.15);
  ASSERT_EQ(values.size(), 1u);
  EXPECT_GT(values[0], 0.1f);
  EXPECT_LT(values[0], 0.2f);
  Run(0.05);                                       // within 0.1 s of that measurement
  // The farthest corner of the square is about 14 pixels from the centre, well within 30, so this
  // single rub uncovers everything that was left. No later rub follows to trigger another
  // measurement, so this one must not be lost to the gate.
  s->DisplayOriginColor(At(*s, 50, 50), nullptr);  // the rest; lifted
  const double lifted = Time::timeAsDouble();
  Run(0.3);
  ASSERT_EQ(values.size(), 2u);
  EXPECT_EQ(values[1], 1);
  EXPECT_LE(times[1] - lifted, 0.3);
  EXPECT_TRUE(s->isFinish);
}

TEST_F(ImageChangeTest, AboveTheStandardReportsOneShowsThePictureAndFinishesOnce) {
  ImageChange* s = Surface(10, 10, Solid(10, 10, kPicture));
  MessageCounter* receiver = Build([&] { return Make("Level")->AddComponent<MessageCounter>(); });
  s->finishMessage = MyMessage(receiver->gameObject(), "Poke", receiver);
  Record(*s);
  Run(1);
  // Fills rows from the bottom and leaves (6, 9) to (9, 9) hidden. 96 of 100 passes the standard,
  // and the report is then 1 rather than 0.96. Pixel (9, 9) was never set, so finding it shown
  // proves that the finish revealed the rest.
  for (int i = 0; i < 96; ++i) s->SetPixel(i % 10, i / 10, Color(1, 1, 1, 1));  // 0.96
  s->FinishCheck();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0], 1);
  EXPECT_EQ(s->completion, 1);
  EXPECT_EQ(s->map->GetPixel32(9, 9), kPicture);  // the whole picture shown
  EXPECT_EQ(receiver->pokes, 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);
  // Neither a direct Finish nor another measurement may send the message or play the sound again.
  s->Finish();
  Run(1);
  s->FinishCheck();
  EXPECT_EQ(receiver->pokes, 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);
}

TEST_F(ImageChangeTest, BelowTheStandardReportsTheShare) {
  ImageChange* s = Surface(10, 10, Solid(10, 10, kPicture), false);
  Record(*s);
  Run(1);
  // An erase surface counts pixels the other way round: those whose alpha has dropped to the wiped
  // level are done. Rows 0 to 4 are wiped, so 50 of 100 check points give 0.5.
  for (int i = 0; i < 50; ++i) s->SetPixel(i % 10, i / 10, Color(0, 0, 0, 0.01f));  // wiped
  s->FinishCheck();
  ASSERT_EQ(values.size(), 1u);
  EXPECT_FLOAT_EQ(values[0], 0.5f);
  EXPECT_FALSE(s->isFinish);
}

TEST_F(ImageChangeTest, RubbingOnlyTheSecondSurfaceLeavesTheOwnMap) {
  ImageChange* s = Surface(100, 100, Solid(100, 100, kPicture));
  ImageChange* other = Surface(100, 100, Solid(100, 100, {0, 0, 255, 255}), true, "Other");
  Frames(1);
  s->isAffectSelf = false;
  s->affectImg = other;
  s->DisplayOriginColor(At(*s, 50, 50), nullptr);
  EXPECT_EQ(Alpha(*s, 50, 50), kHidden);
  EXPECT_EQ(other->map->GetPixel32(50, 50), kPicture);  // this surface's source colour
  // The same disc applies on the second map: 79 is 29 from the centre and changes, 80 is 30 away
  // and does not.
  EXPECT_EQ(other->map->GetPixel32(79, 50), kPicture);
  EXPECT_EQ(other->map->GetPixel32(80, 50).a, kHidden);
  // Outlasts both the 0.1 s and the 3 s delay, so any measurement the rub had scheduled would have
  // run by now.
  Run(4);
  EXPECT_EQ(s->completion, 0);
}

TEST_F(ImageChangeTest, TheSecondSurfaceGetsTheWipedPixelsOfAnEraseSurface) {
  ImageChange* s = Surface(100, 100, Solid(100, 100, kPicture), false);
  ImageChange* other = Surface(100, 100, Solid(100, 100, kPicture), false, "Other");
  Frames(1);
  // isAffectSelf is left as it was, so one report wipes both maps.
  s->affectImg = other;
  s->DisplayOriginColor(At(*s, 50, 50), nullptr);
  EXPECT_EQ(other->map->GetPixel32(50, 50).a, kWiped);
  EXPECT_EQ(Alpha(*s, 50, 50), kWiped);
}

TEST_F(ImageChangeTest, PixelQueriesOutsideTheMapReadTransparentAndWritesAreIgnored) {
  ImageChange* s = Surface(10, 10, Solid(10, 10, kPicture), false);
  Frames(1);
  // Coordinates just past each edge are tried, since valid columns and rows run from 0 to 9. An
  // outside pixel counts as empty, whereas (9, 5) inside still holds the picture.
  s->SetPixel(-1, 0, Color(0, 0, 0, 0));
  s->SetPixel(10, 0, Color(0, 0, 0, 0));
  s->DisplayColor(Point(0, 10), nullptr, false, Color(0, 0, 0, 0));
  EXPECT_EQ(s->GetPixel(-1, 0), Color(0, 0, 0, 0));
  EXPECT_EQ(s->GetPixel(0, 0).a, 1);
  EXPECT_TRUE(s->IsEmpty(10, 5));
  EXPECT_FALSE(s->IsEmpty(9, 5));
  EXPECT_EQ(s->map->GetPixel32(9, 9), kPicture);
}

// IsEmpty(5, 5, 4, 2) looks at (3, 4) to (6, 5).
TEST_F(ImageChangeTest, TheBlockTestCoversHalfBelowAndHalfAbove) {
  ImageChange* s = Surface(12, 12, Solid(12, 12, {0, 0, 0, 0}), false);
  Frames(1);
  struct Case {
    Point filled;
    bool empty;
  };
  // The block starts at the centre minus half its size and ends before the centre plus half: x
  // from 5 - 2 = 3 to 6, y from 5 - 1 = 4 to 5. The first four cases are its corners, the last
  // four lie one pixel outside each side.
  for (const Case& c :
       {Case{{3, 4}, false}, Case{{6, 5}, false}, Case{{3, 5}, false}, Case{{6, 4}, false},
        Case{{2, 4}, true}, Case{{7, 5}, true}, Case{{5, 3}, true}, Case{{5, 6}, true}}) {
    // Clears the pixel of the previous case, which would otherwise keep the block from being
    // empty.
    s->map->Fill({0, 0, 0, 0});
    s->SetPixel(c.filled.x, c.filled.y, Color(1, 1, 1, 1));
    EXPECT_EQ(s->IsEmpty(5, 5, 4, 2), c.empty) << c.filled.x << "," << c.filled.y;
  }
  // Block sizes are multiplied by pixelScale before use, so 0.04 * 100 and 0.02 * 100 give the 4 x
  // 2 block again.
  s->pixelScale = 100;  // 0.04 x 0.02 world units: the same block
  s->map->Fill({0, 0, 0, 0});
  s->SetPixel(3, 4, Color(1, 1, 1, 1));
  EXPECT_FALSE(s->IsEmpty(5, 5, 0.04f, 0.02f));
  s->pixelScale = 2;
  EXPECT_EQ(s->ToPixel(1.25f), 2);  // 2.5 rounds to even
  // 1.75 * 2 = 3.5 also goes to the even neighbour, which here is the upper one.
  EXPECT_EQ(s->ToPixel(1.75f), 4);
}

TEST_F(ImageChangeTest, MapPointsAndWorldPositionsConvertByThePixelScale) {
  ImageChange* s = Surface(10, 10, Solid(10, 10, kPicture));
  s->pixelScale = 10;
  const Vector3 origin = s->transform()->position();
  // Map points are offsets from the surface's own position, with no half size added, unlike
  // CanvasPixelOf. 0.25 * 10 = 2.5 rounds to 2 and -0.35 * 10 = -3.5 rounds to -4, so negative
  // results are possible.
  EXPECT_EQ(s->WorldToMapPoint(origin + Vector3(0.25f, -0.35f, 0)), Point(2, -4));
  EXPECT_EQ(s->MapToWorldPos(Point(3, 4)), origin + Vector3(0.3f, 0.4f, 0));
}

TEST_F(ImageChangeTest, ChangeImageKeepsTheMapAndMeasuresTheNewPicture) {
  ImageChange* s = Surface(10, 10, Solid(10, 10, kPicture));
  Frames(1);
  // Set by hand so that the checks below can tell a reset from values that were never touched.
  s->completion = 0.5f;
  s->isFinish = true;
  auto half = Solid(10, 10, {0, 0, 0, 0});
  // Only the left five columns are opaque, so the new picture has 5 * 10 = 50 check points instead
  // of the old 100.
  for (int x = 0; x < 5; ++x)
    for (int y = 0; y < 10; ++y) half->SetPixel32(x, y, {0, 255, 0, 255});
  Image* other = Build([&] { return ui::Image("Next", canvas, {0, 0}, {10, 10}); });
  other->SetSprite(Sprite::Create(half));
  s->ChangeImage(other);
  EXPECT_EQ(s->checkPointsCount, 50);
  EXPECT_EQ(s->completion, 0);
  EXPECT_FALSE(s->isFinish);
  EXPECT_EQ(s->map->GetPixel32(7, 7), (Color32{200, 40, 30, kHidden}));  // the old map
  // The rub takes its colours from the new picture, so pixel (2, 5) turns green although the map
  // still held the old one.
  s->DisplayOriginColor(At(*s, 5, 5), nullptr);
  EXPECT_EQ(s->map->GetPixel32(2, 5), (Color32{0, 255, 0, 255}));
}

TEST_F(ImageChangeTest, ReportsOfTheTriggerTargetRubUntilDisconnected) {
  ImageChange* s = Build([&] {
    canvas = ui::ScreenCanvas();
    RectTransform* group = ui::Rect("Group", canvas, {0, 0}, {100, 100});
    // The trigger target sits beside the surface under the same parent, and the surface has none
    // of its own. The surface must still find it and listen to its reports.
    ui::Rect("Target", group, {0, 0}, {100, 100})->gameObject()->AddComponent<TriggerActivation>();
    Image* image = ui::Image("Surface", group, {0, 0}, {100, 100});
    auto* surface = image->gameObject()->AddComponent<ImageChange>();
    surface->width = surface->height = 100;
    surface->originTexture = Solid(100, 100, kPicture);
    return surface;
  });
  Frames(1);
  ASSERT_TRUE(s->triggerActivation);
  EXPECT_EQ(s->triggerActivation->gameObject()->name(), "Target");
  s->triggerActivation->Activation(At(*s, 50, 50), nullptr);
  EXPECT_EQ(Alpha(*s, 50, 50), 255);
  EXPECT_TRUE(s->IsInvoking(ImageChange::kFinishCheck));
  s->Disconnect();
  // (10, 10) is 40 pixels from the first rub on each axis, so that rub left it hidden. It can only
  // change if the surface is still listening.
  s->triggerActivation->Activation(At(*s, 10, 10), nullptr);
  EXPECT_EQ(Alpha(*s, 10, 10), kHidden);
}

TEST_F(ImageChangeTest, WithoutASourceEveryOperationLogsAndNothingBreaks) {
  ImageChange* s = Surface(10, 10, nullptr);
  Record(*s);
  Frames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ImageChange.Init on 'Surface': no originTexture"));
  s->DisplayOriginColor(At(*s, 5, 5), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "ImageChange.DisplayOriginColor on 'Surface': no originTexture"));
  Run(1);
  // Two measurements in a row log the problem once. Neither reports a value, so listeners never
  // hear of a completion that does not exist.
  s->FinishCheck();
  s->FinishCheck();
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(s->completion, 0);
  EXPECT_EQ(log.Count("nothing to measure"), 1);
}

TEST_F(ImageChangeTest, ASourceWithoutOpaquePixelsIsNeverMeasured) {
  // Alpha 12 is just under the check point limit, so the source exists but has no points to count.
  ImageChange* s = Surface(10, 10, Solid(10, 10, {255, 255, 255, 12}));
  Record(*s);
  Run(1);
  // The rub schedules a measurement of its own, which logs the message. The direct call after it
  // must stay silent.
  s->DisplayOriginColor(At(*s, 5, 5), nullptr);
  Run(1);
  s->FinishCheck();
  EXPECT_TRUE(values.empty());
  EXPECT_EQ(s->completion, 0);
  EXPECT_EQ(log.Count("nothing to measure"), 1);
  // Building the map again allows the message once more.
  s->Init();
  s->FinishCheck();
  EXPECT_EQ(log.Count("nothing to measure"), 2);  // once per build
}

TEST_F(ImageChangeTest, APictureSaveOfTheSurfaceTakesItsMapSize) {
  ImageChange* s = Surface(40, 30, Solid(40, 30, kPicture));
  auto* sl = s->gameObject()->AddComponent<Texture2DSL>();
  // Loading is turned off so that the only file work in this test is the save. The data root
  // points at the temporary folder, where the written file is read back.
  sl->autoLoad = false;
  sl->picName = "surface_size";
  Folders::Set(Root::Data, TempDir());
  Frames(1);
  // Without arguments this shows the whole picture instead of rubbing a disc.
  s->DisplayOriginColor();
  ASSERT_TRUE(sl->SaveTexture());
  EXPECT_EQ(sl->width, 40);
  EXPECT_EQ(sl->height, 30);
  Texture2D saved;
  ASSERT_TRUE(ImageCodec::ReadFile(TempDir() / "surface_size.png", saved));
  EXPECT_EQ(saved.width(), 40);
  EXPECT_EQ(saved.height(), 30);
  Folders::Reset();
}

// --- painting

class ImageChange2Test : public ImageChangeTest {
 protected:
  ImageChange2* Paint(int w, int h, bool showBar, bool withBar = true) {
    if (withBar)
      Build([&] {
        canvas = ui::ScreenCanvas();
        bar = ui::Rect("Bar", canvas)->gameObject()->AddComponent<CanvasBar>();
        // Marks this bar as the shared one that surfaces look up. It is built before the surface,
        // so it is already there when the surface starts.
        bar->IsInstance = true;
        return 0;
      });
    // If no bar was asked for, `canvas` is still null here and Surface makes it.
    ImageChange2* s = Surface<ImageChange2>(w, h, nullptr);
    s->showProgressBar = showBar;
    s->finishEvent.AddListener([this] { ++finishes; });
    Frames(1);
    return s;
  }
  CanvasBar* bar = nullptr;
  int finishes = 0;
};

TEST_F(ImageChange2Test, AStrokePaintsADiscWithItsLowerAndLeftEdges) {
  ImageChange2* s = Paint(200, 100, false);
  EXPECT_EQ(s->pointCount, 20000);
  EXPECT_EQ(Alpha(*s, 100, 50), 0);
  s->DisplayOriginColor(At(*s, 100, 50), nullptr);
  struct Case {
    int dx, dy;
    bool painted;
  };
  // Offsets run from -30 up to but not including 30, so the left and lower tips are painted and
  // the right and upper ones are not. The rubbing surface leaves out all four.
  for (const Case& c :
       {Case{-30, 0, true}, Case{0, -30, true}, Case{29, 0, true}, Case{30, 0, false},
        Case{0, 30, false}, Case{21, 21, true}, Case{22, 21, false}, Case{-21, -21, true}})
    EXPECT_EQ(Alpha(*s, 100 + c.dx, 50 + c.dy), c.painted ? 255 : 0) << c.dx << "," << c.dy;
  EXPECT_EQ(s->map->GetPixel32(100, 50), (Color32{0, 0, 0, 255}));
  const int disc = s->rightCount;
  // A full disc of radius 30 covers about 2827 pixels, and this one lies wholly on the map.
  EXPECT_GT(disc, 2700);
  s->DisplayOriginColor(At(*s, 100, 50), nullptr);
  EXPECT_EQ(s->rightCount, disc);  // painted pixels are not counted again
  // Pixels off the map add nothing here, unlike the rub count that sets the measurement delay.
  s->DisplayOriginColor(At(*s, -100, -100), nullptr);
  EXPECT_EQ(s->rightCount, disc);  // off the map: nothing
  EXPECT_FLOAT_EQ(s->completion, disc / 20000.0f);
}

TEST_F(ImageChange2Test, TheBarRunsFromTheFirstStrokeAndHidesAfterEachFinish) {
  ImageChange2* s = Paint(60, 60, true);
  // About 2800 of 3600 pixels, or 0.78: enough to show and update the bar but not to finish.
  s->DisplayOriginColor(At(*s, 30, 30), nullptr);  // most of it
  ASSERT_GE(bar->calls.size(), 2u);
  EXPECT_EQ(bar->calls[0], "ShowWithZero");
  EXPECT_EQ(finishes, 0);
  const std::size_t before = bar->calls.size();
  for (const Point p : {Point(0, 0), Point(59, 0), Point(0, 59), Point(59, 59)}) {
    s->DisplayOriginColor(At(*s, p.x, p.y), nullptr);
    // Stops at the first finish, because every stroke on a finished surface raises the event again
    // and would spoil the count.
    if (finishes) break;
  }
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(bar->calls.back(), std::to_string(1.0f));
  EXPECT_EQ(s->completion, 1);
  EXPECT_EQ(std::count(bar->calls.begin(), bar->calls.end(), "ShowWithZero"), 1);
  EXPECT_GT(bar->calls.size(), before);
  // The bar stays up for a moment at the full value: it is not yet hidden after 0.15 s but is by
  // 0.25 s.
  Run(0.15);
  EXPECT_NE(bar->calls.back(), "Hide");
  Run(0.1);
  EXPECT_EQ(bar->calls.back(), "Hide");
  // This stroke adds no new pixel, yet the finish event fires again. The rubbing surface, by
  // contrast, finishes only once.
  s->DisplayOriginColor(At(*s, 30, 30), nullptr);  // finished again
  EXPECT_EQ(finishes, 2);
}

TEST_F(ImageChange2Test, WithoutTheBarOptionOnlyTheEndTouchesTheBar) {
  ImageChange2* s = Paint(20, 20, false);
  // Every corner is within about 14 pixels of the centre, so one stroke of radius 30 fills the
  // map.
  s->DisplayOriginColor(At(*s, 10, 10), nullptr);  // all of it at once
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(bar->calls, std::vector<std::string>{std::to_string(1.0f)});
  Run(0.3);
  EXPECT_EQ(bar->calls.back(), "Hide");
  EXPECT_EQ(Alpha(*s, 0, 0), 255);  // the finish shows every pixel
}

TEST_F(ImageChange2Test, NoSharedBarIsSkipped) {
  ImageChange2* s = Paint(20, 20, true, false);
  s->DisplayOriginColor(At(*s, 10, 10), nullptr);
  // A missing bar only skips the display; the finish event must still reach its listeners.
  EXPECT_EQ(finishes, 1);
}

TEST_F(ImageChange2Test, AnEraseSurfacePaintsNothing) {
  ImageChange2* s = Paint(20, 20, false);
  s->Hide2Display = false;
  // Paint has already built the map as a reveal surface, so it has to be built again for the
  // changed mode to apply. The new alpha is 0.05 * 255 = 12.75, stored as 13.
  s->Init();
  EXPECT_EQ(Alpha(*s, 5, 5), 13);
  s->DisplayOriginColor(At(*s, 10, 10), nullptr);
  EXPECT_EQ(s->rightCount, 0);
  EXPECT_EQ(finishes, 0);
  // Showing the whole picture still acts on an erase surface, taking the alpha to 0, though
  // strokes do not.
  s->DisplayOriginColor();
  EXPECT_EQ(Alpha(*s, 5, 5), 0);
}

// --- the completion on the bar

TEST_F(ImageChange2Test, TheCompletionDisplayShowsOnceUpdatesAndHidesAtOne) {
  // The bar is set up by hand because Paint would create a painting surface, and this display
  // listens to a rubbing one.
  Build([&] {
    canvas = ui::ScreenCanvas();
    bar = ui::Rect("Bar", canvas)->gameObject()->AddComponent<CanvasBar>();
    bar->IsInstance = true;
    return 0;
  });
  ImageChange* s = Surface(10, 10, Solid(10, 10, kPicture));
  Build([&] { return s->gameObject()->AddComponent<ImageChangeCompletion>(); });
  // The one-second runs keep each measurement clear of the gate, so every FinishCheck reports at
  // once.
  Run(1);
  for (int i = 0; i < 38; ++i) s->SetPixel(i % 10, i / 10, Color(1, 1, 1, 1));
  s->FinishCheck();
  Run(1);
  for (int i = 0; i < 100; ++i) s->SetPixel(i % 10, i / 10, Color(1, 1, 1, 1));
  s->FinishCheck();
  Run(1);
  s->FinishCheck();
  // Values reach the bar divided by the standard of 0.95: 0.38 gives 0.4, and a finished 1 gives
  // about 1.05, which is not clamped. The bar is shown before the first value and hidden after the
  // finishing one. The third measurement still updates it but neither shows nor hides it again.
  EXPECT_EQ(bar->calls, (std::vector<std::string>{"ShowWithZero", std::to_string(0.38f / 0.95f),
                                                  std::to_string(1 / 0.95f), "Hide",
                                                  std::to_string(1 / 0.95f)}));
}

}  // namespace
}  // namespace game
