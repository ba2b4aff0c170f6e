// The colouring canvas on small pictures: the two discs of a stroke, commits with flat and
// patterned brushes, brush changes and their bad indexes, the self-finish and its throttle,
// the default picture, the report to the dress-up controller, saving and loading, and the brush's
// strokes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/data/picture_files.h"
#include "foundation/services/dress_up_seam.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/trigger_activation.h"
#include "platform/core/transform.h"
#include "platform/image/image_codec.h"
#include "platform/io/files.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// A dress-up controller standing in for the salon's.
class RecorderProbe : public DressUpChangeRecorder {
  COMPONENT(RecorderProbe, DressUpChangeRecorder)
 public:
};
REGISTER_COMPONENT(RecorderProbe)

namespace {

using namespace platform;
namespace ui = test_support::ui;

using test_support::kFrame64;
// The sizes are tied to numbers written out below: 240 x 100 is 24,000 pixels, the base of the
// finish share, and (120, 50) is the centre pixel that most strokes use. Changing either means
// reworking those figures.
constexpr int kW = 240, kH = 100;
constexpr Color32 kGrey{128, 128, 128, 255}, kRed{220, 30, 30, 255};
// A painted mask pixel is white with alpha 1 and an unpainted one is opaque black, so alpha alone
// tells them apart.
constexpr Color32 kWhite{255, 255, 255, 1}, kBlack{0, 0, 0, 255};

// Columns repeat every four pixels: 121 % 4 is 1, so blue, and 122 % 4 is 2, so near white.
// Checking these neighbours catches a commit that samples the brush one column off in either
// direction. The row is unused, but `Picture` needs it in the signature.
Color32 StripeAt(int x, int) {
  return x % 4 < 2 ? Color32{30, 60, 230, 255} : Color32{250, 250, 250, 255};
}

std::shared_ptr<Sprite> Picture(Color32 (*pixel)(int, int)) {
  auto t = Texture2D::Create(kW, kH);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) t->SetPixel32(x, y, pixel(x, y));
  return Sprite::Create(t);
}
// Each call makes a texture of its own, so a test that changes pixels cannot affect another
// picture.
std::shared_ptr<Sprite> Solid(Color32 c) {
  auto t = Texture2D::Create(kW, kH);
  t->Fill(c);
  return Sprite::Create(t);
}

// Builds one canvas under a lazily made screen canvas and addresses it by mask pixel, for strokes
// as well as for reading results. The fixtures for files and for the brush extend it. Nothing is
// played here: each test calls `Play` itself, since the mask does not exist before that.
class ColouringCanvasTest : public test_support::WorldTest {
 protected:
  // A canvas "Face" of kW x kH at the centre: the picture grey, brushes "stripes" and "red".
  ImageChange3* MakeCanvas(GameObject* parent = nullptr) {
    return Build([&] {
      // An existing screen canvas is reused, so a test that wants a separate one for its next
      // picture first sets `canvas` to null.
      if (!canvas) canvas = ui::ScreenCanvas();
      // The cast gives both branches the common type `Component*`; a `Transform*` and a `Canvas*`
      // would not convert to each other.
      Component* under = parent ? static_cast<Component*>(parent->transform()) : canvas;
      RectTransform* rect = ui::Rect("Face", under, {0, 0}, {float(kW), float(kH)});
      auto* c = rect->gameObject()->AddComponent<ImageChange3>();
      // The mask size equals the rect's size, so one local unit is one pixel. `At` relies on this.
      c->width = kW;
      c->height = kH;
      c->imageCanvas = ui::Image("Picture", rect, {0, 0}, {float(kW), float(kH)});
      c->imageCanvas->SetSprite(Solid(kGrey));
      c->brushImg = ui::Image("Brush", rect, {0, 0}, {10, 10});
      c->brushNameArray = {"stripes", "red"};
      // The two arrays run in parallel: a brush's place in the names is its index in the pictures,
      // 0 for the stripes and 1 for red.
      c->brushSpriteArray = {Picture(StripeAt), Solid(kRed)};
      return c;
    });
  }
  // Turns a mask pixel into a world position by measuring from the rect's centre: (120, 50) gives
  // local (0, 0) and (60, 50) gives (-60, 0). Pixels outside the picture are accepted, which lets
  // tests aim off the canvas.
  static Vector3 At(const ImageChange3& c, int x, int y) {
    return c.transform()->TransformPoint(Vector3(float(x - kW / 2), float(y - kH / 2), 0));
  }
  // Needs a canvas that has been played; the mask pointer is null until then.
  static Color32 Mask(const ImageChange3& c, int x, int y) {
    return c.canvasMaskTexture2D->GetPixel32(x, y);
  }
  // Goes through the image's present sprite at each call, because a commit leaves the source
  // texture untouched and the result has to be read from what is shown now.
  static Color32 Shown(const ImageChange3& c, int x, int y) {
    return c.imageCanvas->sprite()->texture()->GetPixel32(x, y);
  }
  // Both ends are the same point, so the two discs coincide and a single disc is painted.
  static void Stroke(ImageChange3& c, int x, int y) {
    c.DisplayOriginColor(At(c, x, y), At(c, x, y));
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }

  platform::Canvas* canvas = nullptr;
};

TEST_F(ColouringCanvasTest, AStrokePaintsTheDiscsAroundItsTwoEndsOnly) {
  ImageChange3* c = MakeCanvas();
  c->Play();
  EXPECT_EQ(Mask(*c, 0, 0), kBlack);
  Stroke(*c, 120, 50);
  struct Case {
    int dx, dy;
    bool painted;
  };
  // The offsets pin the radius at 30 with the edge left out: 21² + 21² = 882 is below 900 and
  // painted, while 22² + 21² = 925 and 30² = 900 itself are not.
  for (const Case& k :
       {Case{0, 0, true}, Case{29, 0, true}, Case{21, 21, true}, Case{-29, 0, true},
        Case{0, -29, true}, Case{30, 0, false}, Case{22, 21, false}, Case{0, -30, false}})
    EXPECT_EQ(Mask(*c, 120 + k.dx, 50 + k.dy), k.painted ? kWhite : kBlack) << k.dx << "," << k.dy;

  c->ChangeBrush(0);  // a clean mask
  // The ends are 100 pixels apart and each disc reaches 29, covering x from 31 to 89 and from 131
  // to 189 on this row. Pixel 110 is 50 from both, so only a filled segment could paint it.
  c->DisplayOriginColor(At(*c, 60, 50), At(*c, 160, 50));
  EXPECT_EQ(Mask(*c, 60, 50), kWhite);
  EXPECT_EQ(Mask(*c, 160, 50), kWhite);
  EXPECT_EQ(Mask(*c, 110, 50), kBlack);  // not the segment between

  c->ChangeBrush(0);
  const unsigned version = c->canvasMaskTexture2D->version();
  c->DisplayOriginColor(At(*c, -500, -500), At(*c, 900, 900));
  EXPECT_FLOAT_EQ(c->CheckFinish1Time(), 0);
  EXPECT_EQ(c->canvasMaskTexture2D->version(), version + 1);  // uploaded all the same
  // One log entry per call, even for the stroke that missed the picture. The brush tests count
  // strokes by this entry.
  EXPECT_EQ(log.Count("DisplayOriginColor"), 3);
}

TEST_F(ColouringCanvasTest, ACommitTakesTheBrushPixelAtTheSameCoordinates) {
  for (const bool inverse : {false, true}) {
    canvas = nullptr;
    ImageChange3* c = MakeCanvas();
    c->Hide2Display = inverse;
    // Held from before `Play`, so that the original texture can still be inspected after the image
    // shows something else.
    const std::shared_ptr<Sprite> source = c->imageCanvas->sprite();
    c->Play();
    Stroke(*c, 120, 50);
    // The commit has to use the old brush before the switch: the expected pixels are stripes,
    // although red is current afterwards.
    c->ChangeBrush("red");  // commits the stripes
    const Color32 inside = Shown(*c, 121, 50), outside = Shown(*c, 10, 10);
    // By default the brush shows where the mask was painted and the picture elsewhere;
    // `Hide2Display` swaps the two.
    EXPECT_EQ(inside, inverse ? kGrey : StripeAt(121, 50)) << inverse;
    EXPECT_EQ(Shown(*c, 122, 50), inverse ? kGrey : StripeAt(122, 50)) << inverse;
    EXPECT_EQ(outside, inverse ? StripeAt(10, 10) : kGrey) << inverse;
    EXPECT_EQ(source->texture()->GetPixel32(121, 50), kGrey);  // the source never changes
    EXPECT_EQ(Mask(*c, 120, 50), kBlack);                      // a fresh mask
    EXPECT_EQ(c->brushImg->sprite(), c->brushSpriteArray[1]);
  }
}

TEST_F(ColouringCanvasTest, BrushesByNameAndIndex) {
  ImageChange3* c = MakeCanvas();
  c->Play();
  EXPECT_EQ(c->brushImg->sprite(), c->brushSpriteArray[0]);
  // Set by hand to tell the two outcomes apart: an unknown name leaves the flag, a known one
  // clears it, even when that brush is already current.
  c->isFinish1Pic = true;
  c->ChangeBrush("green");  // unknown: nothing
  EXPECT_TRUE(c->isFinish1Pic);
  EXPECT_EQ(c->colorImgIndex, 0);

  Stroke(*c, 120, 50);
  c->ChangeBrush("stripes");  // the current one: still commits and clears
  EXPECT_EQ(Shown(*c, 121, 50), StripeAt(121, 50));
  EXPECT_EQ(Mask(*c, 120, 50), kBlack);
  EXPECT_EQ(c->currentBrushName, "stripes");
  EXPECT_FALSE(c->isFinish1Pic);

  c->ChangeBrush(1);
  c->ChangeBrushTest();  // past the last: the first
  EXPECT_EQ(c->colorImgIndex, 0);
  c->ChangeBrushTest();
  EXPECT_EQ(c->colorImgIndex, 1);
}

TEST_F(ColouringCanvasTest, ABadBrushIndexLogsAndChangesNothing) {
  struct Case {
    const char* what;
    std::function<void(ImageChange3&)> call;
  };
  const std::vector<Case> cases = {
      {"index past the brushes", [](ImageChange3& c) { c.ChangeBrush(2); }},
      {"negative index", [](ImageChange3& c) { c.ChangeBrush(-1); }},
      {"a name without a brush picture",
       [](ImageChange3& c) {
         // The name is found at index 2, but there are only two pictures, so the lookup succeeds
         // and the index is still bad.
         c.brushNameArray.push_back("gold");
         c.ChangeBrush("gold");
       }},
      {"no brushes: no commit",
       [](ImageChange3& c) {
         c.brushSpriteArray.clear();
         c.ChangeBrushTest();
         c.AddTexture2Canvas();
       }},
  };
  for (const Case& k : cases) {
    canvas = nullptr;
    ImageChange3* c = MakeCanvas();
    c->Play();
    Stroke(*c, 120, 50);
    // Cleared after the set-up, so the error found below must come from the call under test.
    log.Clear();
    k.call(*c);
    EXPECT_EQ(c->colorImgIndex, 0) << k.what;
    EXPECT_EQ(Mask(*c, 120, 50), kWhite) << k.what;  // not cleared
    EXPECT_EQ(Shown(*c, 121, 50), kGrey) << k.what;  // not committed
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no brush")) << k.what;
  }
}

TEST_F(ColouringCanvasTest, BeforePlayNothingChanges) {
  ImageChange3* c = MakeCanvas();
  StepFrames(1, kFrame64);
  EXPECT_EQ(c->canvasMaskTexture2D, nullptr);  // nothing runs before Play
  Stroke(*c, 120, 50);
  c->ChangeBrush("red");
  c->AutoFinish1Pic();
  EXPECT_EQ(c->CheckFinish1Time(), 0);
  EXPECT_EQ(c->currentBrushName, "");
  EXPECT_EQ(Shown(*c, 120, 50), kGrey);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "ImageChange3.DisplayOriginColor on 'Face': not played yet"));
}

TEST_F(ColouringCanvasTest, PlayWithoutAPictureOrBrushesLogs) {
  ImageChange3* c = MakeCanvas();
  c->imageCanvas->SetSprite(nullptr);
  c->brushSpriteArray.clear();
  // One call must report both faults, so a missing picture may not end `Play` before the brushes
  // are looked at, nor the reverse.
  c->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "imageCanvas shows no picture"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "没有设置画刷颜色"));
  EXPECT_EQ(c->displayDef, nullptr);
  c->DisplayDef();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ImageChange3.DisplayDef on 'Face': no displayDef"));
}

// Exactly 0.8 of 24,000 pixels is 19,200.
TEST_F(ColouringCanvasTest, TheCanvasFinishesItselfAboveFourFifthsOncePerSecondAtMost) {
  ImageChange3* c = MakeCanvas();
  c->isCheckFinish = true;
  c->Play();
  // This check starts the one-second throttle, and the runs below are timed from it.
  StepFrames(1, kFrame64);  // the first check
  // Writes the first `n` mask pixels directly in memory, giving an exact count that discs could
  // not, and without raising the texture's version.
  auto paint = [&](int n) {
    auto px = c->canvasMaskTexture2D->pixels();
    for (int i = 0; i < n; ++i) px[i] = kWhite;
  };
  // Exactly 0.8 must not finish the picture: the share has to be above it. The run of 1.2 s is
  // long enough to include another check.
  paint(19200);
  Run(1.2);
  EXPECT_FALSE(c->isFinish1Pic);
  paint(19201);
  c->ChangeBrush("red");  // clears the mask again...
  paint(19201);           // ...painted above 0.8
  const unsigned version = c->canvasMaskTexture2D->version();
  // The last check came about 1 s into the 1.2 s run, some 0.2 s ago. This run ends about 0.7 s
  // after it, too early for another; the next ends about 1.3 s after it, so a check falls inside.
  Run(0.5);
  EXPECT_FALSE(c->isFinish1Pic);  // within the second since the last check
  Run(0.6);
  EXPECT_TRUE(c->isFinish1Pic);
  EXPECT_EQ(c->currentItemName, "red");
  EXPECT_EQ(log.Count("play sound:小成功"), 1);
  EXPECT_EQ(c->CheckFinish1Time(), 1);                    // full at once
  EXPECT_EQ(c->canvasMaskTexture2D->version(), version);  // not uploaded
  Run(2);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);

  // A change by index clears the mask but keeps the finished flag, and with the self-check on that
  // flag blocks painting. The change by name further down clears the flag, so strokes paint again.
  c->ChangeBrush(0);  // by index: still finished, strokes paint nothing
  Stroke(*c, 120, 50);
  EXPECT_EQ(Mask(*c, 120, 50), kBlack);
  EXPECT_EQ(c->canvasMaskTexture2D->version(), version + 2);
  c->ChangeBrush("stripes");
  Stroke(*c, 120, 50);
  EXPECT_EQ(Mask(*c, 120, 50), kWhite);
}

TEST_F(ColouringCanvasTest, WithoutTheSelfCheckStrokesPaintAfterAFinish) {
  ImageChange3* c = MakeCanvas();
  c->Play();
  // `isCheckFinish` is left off here, so the finished flag does not block strokes. The success
  // sound belongs to the self-finish: neither this direct call nor `AutoFinish1Pic` plays it.
  c->Finish1Pic();
  Stroke(*c, 120, 50);
  EXPECT_EQ(Mask(*c, 120, 50), kWhite);
  c->AutoFinish1Pic();
  Run(2);
  EXPECT_EQ(log.Count("play sound:小成功"), 0);
}

TEST_F(ColouringCanvasTest, ASecondPlayStartsFromThePictureShown) {
  ImageChange3* c = MakeCanvas();
  c->Play();
  const std::shared_ptr<Sprite> adopted = c->displayDef;
  Stroke(*c, 120, 50);
  c->ChangeBrush("red");
  c->Play();
  EXPECT_EQ(Shown(*c, 121, 50), StripeAt(121, 50));
  EXPECT_EQ(c->displayDef, adopted);  // adopted once
  EXPECT_EQ(Mask(*c, 120, 50), kBlack);
}

TEST_F(ColouringCanvasTest, TheDefaultPictureIsTheOneFirstShownEveryTime) {
  ImageChange3* c = MakeCanvas();
  c->Play();
  // The second round shows that painting after a return to the default does not alter the stored
  // default; if the commit wrote into that texture, stripes would remain.
  for (int round = 0; round < 2; ++round) {
    Stroke(*c, 120, 50);
    c->ChangeBrush(1);
    EXPECT_EQ(Shown(*c, 121, 50), StripeAt(121, 50));
    c->DisplayDef();
    EXPECT_EQ(Shown(*c, 121, 50), kGrey) << round;
    EXPECT_EQ(c->imageCanvas->sprite()->rect(), Rect(0, 0, kW, kH));
    EXPECT_EQ(Mask(*c, 120, 50), kBlack);
    // Goes back to the stripes for the next round. The mask is clear at this point, so the commit
    // this causes puts no red on the picture.
    c->ChangeBrush(0);
  }
}

TEST_F(ColouringCanvasTest, AFinishedPictureIsReportedToTheControllerAbove) {
  RecorderProbe* recorder = Build([&] {
    canvas = ui::ScreenCanvas();
    return ui::Rect("Model", canvas)->gameObject()->AddComponent<RecorderProbe>();
  });
  // A layer in between makes the canvas a grandchild of the recorder, so looking only at the
  // direct parent would not find it.
  GameObject* middle =
      Build([&] { return ui::Rect("Layer", recorder->transform())->gameObject(); });
  ImageChange3* c = MakeCanvas(middle);
  c->Play();
  c->ChangeBrush("red");
  c->Finish1Pic();
  // Finishing again must not list the name twice. The entry is the canvas object's own name, not
  // the brush's.
  c->Finish1Pic();
  EXPECT_EQ(recorder->changeTypeNameList, std::vector<std::string>{"Face"});
  EXPECT_EQ(c->currentItemName, "red");
  EXPECT_TRUE(c->isFinish1Pic);

  canvas = nullptr;
  ImageChange3* alone = MakeCanvas();
  alone->Play();
  alone->Finish1Pic();  // nothing above: its own fields only
  EXPECT_TRUE(alone->isFinish1Pic);
}

class ColouringFilesTest : public ColouringCanvasTest {
 protected:
  void SetUp() override { Folders::Set(Root::Data, TempDir()); }
  // The data root is set through a static call and would otherwise stay in force for later tests.
  void TearDown() override { Folders::Reset(); }
};

TEST_F(ColouringFilesTest, SaveWritesTheCommittedPictureAndLoadReadsItBack) {
  {  // a picture under the name already, which must not be loaded by itself
    Texture2D other(kW, kH);
    other.Fill({0, 255, 0, 255});
    ASSERT_TRUE(Texture2DSL::SaveTextureToFile(other, "colouring"));
  }
  ImageChange3* c = MakeCanvas();
  c->SetSaveKey("colouring");
  EXPECT_EQ(c->saveKey, "colouring");
  StepFrames(2, kFrame64);
  EXPECT_EQ(Shown(*c, 0, 0), kGrey);  // nothing loaded
  c->Play();
  Stroke(*c, 120, 50);
  c->Save();  // commits the stripes first
  EXPECT_TRUE(log.Contains("保存成功"));
  Texture2D saved;
  ASSERT_TRUE(ImageCodec::ReadFile(TempDir() / "colouring.png", saved));
  // PNG is lossless, so every pixel can be compared exactly. It also proves that the green file
  // written earlier was replaced.
  EXPECT_EQ(saved.GetPixels32(), c->imageCanvas->sprite()->texture()->GetPixels32());

  // Puts the grey picture back first; otherwise the stripes would already be showing and the load
  // would prove nothing.
  c->DisplayDef();
  EXPECT_EQ(Shown(*c, 121, 50), kGrey);
  c->Load();
  EXPECT_TRUE(log.Contains("读取成功"));
  EXPECT_EQ(Shown(*c, 121, 50), StripeAt(121, 50));
}

TEST_F(ColouringFilesTest, FailedSavesAndLoadsSayNoSuccess) {
  ImageChange3* c = MakeCanvas();
  c->SetSaveKey("missing/none");
  c->Play();
  c->Load();
  EXPECT_FALSE(log.Contains("读取成功"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'missing/none' not loaded"));
  // Readable and enterable but not writable, so the folder exists and only the writing fails. Full
  // permissions are restored before the expectations, whatever their outcome.
  std::filesystem::create_directories(TempDir() / "locked");
  std::filesystem::permissions(TempDir() / "locked", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_exec);
  c->SetSaveKey("locked/face");
  c->Save();
  std::filesystem::permissions(TempDir() / "locked", std::filesystem::perms::owner_all);
  if (::geteuid() != 0) {  // root writes anyway
    EXPECT_FALSE(log.Contains("保存成功"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'locked/face' not saved"));
  }
}

TEST_F(ColouringFilesTest, WithoutAPictureFileComponentTheCommitStillHappens) {
  ImageChange3* c = MakeCanvas();
  // `SetSaveKey` is not called, and so the canvas has no `Texture2DSL`. `Save` and `Load` each log
  // its absence, which makes the two entries counted at the end.
  c->Play();
  Stroke(*c, 120, 50);
  c->Save();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "缺少Texture2DSL"));
  EXPECT_EQ(Shown(*c, 121, 50), StripeAt(121, 50));
  c->Load();
  EXPECT_EQ(log.Count("缺少Texture2DSL"), 2);
}

// --- the brush

class BrushTest : public ColouringCanvasTest {
 protected:
  void SetUp() override {
    face = MakeCanvas();
    Build([&] {  // found by the detector's point cast under the tip
      face->gameObject()->AddComponent<BoxCollider2D>()->SetSize({float(kW), float(kH)});
      return face->gameObject()->AddComponent<TriggerActivation>();
    });
    other = Build([&] {
      RectTransform* rect = ui::Rect("Other", canvas, {0, 300}, {float(kW), float(kH)});
      auto* c = rect->gameObject()->AddComponent<ImageChange3>();
      c->width = kW;
      c->height = kH;
      return c;
    });
    item = Build([&] {
      auto* i =
          ui::Image("Brush", canvas, {0, -300}, {40, 40})->gameObject()->AddComponent<DragItem>();
      i->gameObject()->AddComponent<ItemActionTrigger3>();
      brush = i->gameObject()->AddComponent<BrushDragItem>();
      return i;
    });
    // Must be set before `face->Play()`, because it is `Play` that aims the brush and its detector
    // at the canvas.
    face->dragItem = item;
    StepFrames(1, kFrame64);
    face->Play();
    other->Play();
    detector = item->GetComponent<ItemActionTrigger3>();
  }
  // Counts calls per canvas, not brush movements: one line drawn on two listed canvases counts as
  // two.
  int Strokes() { return log.Count("DisplayOriginColor"); }
  void MoveTo(int x, int y) { brush->transform()->SetPosition(At(*face, x, y)); }

  ImageChange3 *face = nullptr, *other = nullptr;
  DragItem* item = nullptr;
  BrushDragItem* brush = nullptr;
  ItemActionTrigger3* detector = nullptr;
};

TEST_F(BrushTest, PlayAimsTheBrushAtTheCanvas) {
  EXPECT_EQ(brush->imageChange.get(), face);
  ASSERT_EQ(detector->targetTrans.size(), 1u);
  EXPECT_EQ(detector->targetTrans[0].get(), face->transform());
  EXPECT_EQ(brush->checkPoint.get(), brush->transform());
}

TEST_F(BrushTest, StrokesComeEveryTenthOfASecondOnceTheTipMoved) {
  MoveTo(60, 50);
  StepFrames(2, kFrame64);
  EXPECT_TRUE(brush->inTrigger);
  log.Clear();
  item->ChildActionStartEvent.Invoke();
  EXPECT_TRUE(brush->isDraging);
  Run(0.5);
  EXPECT_EQ(Strokes(), 0);  // not moved
  // Distance is measured from the last stroke position, 60, not from the previous move: 79 is 19
  // away and too near, while 81 is 21 away and enough, though only 2 from 79.
  MoveTo(79, 50);           // 19 units
  Run(0.3);
  EXPECT_EQ(Strokes(), 0);
  MoveTo(81, 50);
  Run(0.05);
  // A tick may or may not fall within 0.05 s, so zero or one is accepted. After 0.15 s one must
  // have come, and no second follows because the tip has stayed still.
  const int first = Strokes();
  EXPECT_LE(first, 1);
  Run(0.1);
  EXPECT_EQ(Strokes(), 1);
  EXPECT_EQ(Mask(*face, 60, 50), kWhite);  // from the last position to the tip
  EXPECT_EQ(Mask(*face, 81, 50), kWhite);
  for (int x = 110; x <= 200; x += 30) {  // a move every frame: one stroke per 0.1 s at most
    MoveTo(x, 50);
    StepFrames(1, kFrame64);
  }
  EXPECT_LE(Strokes(), 3);
  item->ChildActionStopEvent.Invoke();
  MoveTo(20, 20);
  Run(1);
  // Counted a second after the stop, so the test demands that strokes cease, not that none falls
  // just after the event.
  const int stopped = Strokes();
  Run(1);
  EXPECT_EQ(Strokes(), stopped);
}

TEST_F(BrushTest, LeavingTheCanvasSendsOneStrokeStayingOutsideNone) {
  MoveTo(60, 50);
  StepFrames(2, kFrame64);  // over the canvas
  EXPECT_TRUE(brush->inTrigger);
  log.Clear();
  MoveTo(60, 400);  // off it
  // Leaving sends its stroke at once, with no drag started and no wait for the timer. It also
  // clears `inTrigger`, so the repeated event below sends nothing.
  detector->OutTriggerEvent.Invoke();
  EXPECT_EQ(Strokes(), 1);
  EXPECT_FALSE(brush->inTrigger);
  detector->OutTriggerEvent.Invoke();
  item->ChildActionStartEvent.Invoke();
  MoveTo(400, 400);
  Run(1);
  EXPECT_EQ(Strokes(), 1);
}

TEST_F(BrushTest, EveryListedCanvasGetsTheStroke) {
  brush->imageChanges = {face, other};
  brush->lastPos = At(*face, 50, 50);
  MoveTo(100, 50);
  // Called directly, so neither the timer nor the distance counts. `face` is both the brush's own
  // canvas and in the list, yet it is stroked once: two strokes in all. Afterwards `lastPos` is
  // the tip, where the next line starts.
  brush->DrawLine();
  EXPECT_EQ(Mask(*face, 100, 50), kWhite);
  EXPECT_EQ(other->canvasMaskTexture2D->GetPixel32(100, 350).a, 255);  // its own rect, 300 up
  EXPECT_EQ(Strokes(), 2);
  EXPECT_EQ(brush->lastPos, brush->transform()->position());
}

TEST_F(BrushTest, ChangeImageAimsTheBrushAtAnotherCanvas) {
  brush->ChangeImage(other->gameObject());
  EXPECT_EQ(brush->imageChange.get(), other);
  // The new target replaces the old one; if it were added, the detector would still react to the
  // first canvas.
  ASSERT_EQ(detector->targetTrans.size(), 1u);
  EXPECT_EQ(detector->targetTrans[0].get(), other->transform());
  detector->targetTrans.clear();
  brush->ChangeImageTest();
  EXPECT_EQ(detector->targetTrans.size(), 1u);
}

}  // namespace
}  // namespace game
