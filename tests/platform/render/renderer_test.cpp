// The renderer, headless: what each kind of element puts on the screen, in what order, and the
// read-back, caches and settings around it. Screens are 160 x 90 with a canvas at one unit a
// pixel (tests/support/platform/render_support.h); colours are read back from the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/image/material.h"
#include "platform/image/render_texture.h"
#include "platform/render/capture.h"
#include "platform/render/render_cutout.h"
#include "platform/render/render_geometry.h"
#include "platform/render/renderer.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using test_support::Describe;
using test_support::Near;
using test_support::PaintedSprite;
namespace ui = test_support::ui;

using test_support::kBlack;
using test_support::kBlue;
using test_support::kGreen;
using test_support::kRed;
using test_support::kWhite;

class RendererTest : public test_support::RenderTest {};

// ------------------------------------------------------------------------------ order

TEST_F(RendererTest, BackgroundIsTheMainCamerasColourElseBlack) {
  Frame();
  EXPECT_COLOR(Pixel(0, 0), kBlack);
  Build([&] {
    auto* cam = Make("Main Camera")->AddComponent<Camera>();
    cam->backgroundColor = Color(0, 0, 1, 1);
    return cam;
  });
  Frame();
  EXPECT_COLOR(Pixel(0, 0), kBlue);
  EXPECT_COLOR(Pixel(159, 89), kBlue);
}

// Skipped frames keep the last picture drawn; an explicit Render still draws.
TEST_F(RendererTest, SkippedFramesKeepTheLastPictureUntilDrawingResumes) {
  auto* cam = Build([&] { return Make("Main Camera")->AddComponent<Camera>(); });
  cam->backgroundColor = Color(0, 0, 1, 1);
  Frame();
  Renderer& renderer = Renderer::Get();
  renderer.SkipFrames(true);
  cam->backgroundColor = Color(1, 0, 0, 1);
  const std::uint64_t drawn = renderer.stats().frames;
  Frame();
  EXPECT_COLOR(Pixel(0, 0), kBlue);
  EXPECT_EQ(renderer.stats().frames, drawn);
  renderer.Render();
  EXPECT_COLOR(Pixel(0, 0), kRed);
  cam->backgroundColor = Color(0, 1, 0, 1);
  renderer.SkipFrames(false);
  Frame();
  EXPECT_COLOR(Pixel(0, 0), kGreen);
}

TEST_F(RendererTest, LaterSiblingsDrawOverEarlierOnes) {
  Build([&] {
    ui::Image("Under", canvas, {0, 0}, {40, 40}, Color::red());
    ui::Image("Over", canvas, {10, 0}, {40, 40}, Color::green());
    return 0;
  });
  Frame();
  EXPECT_COLOR(At(-15, 0), kRed);
  EXPECT_COLOR(At(5, 0), kGreen);
  EXPECT_COLOR(At(25, 0), kGreen);
  EXPECT_COLOR(At(40, 0), kBlack);
}

// Which of two overlapping squares is on top: the first lives in the main canvas, the second in
// a canvas set up as the case says.
struct OrderCase {
  const char* name;
  bool nested;     // the second square's canvas sits inside the main canvas (else a root)
  bool override;   // that canvas overrides sorting
  int order;       // its sorting order
  bool madeFirst;  // the second square's branch comes before the first square in hierarchy
  bool secondOnTop;
};

class DrawOrderTest : public RendererTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(DrawOrderTest, SortingOrderThenHierarchy) {
  const OrderCase& c = GetParam();
  Build([&] {
    Canvas* other = nullptr;
    auto makeOther = [&] {
      if (c.nested) {
        other = ui::SubCanvas("Other", canvas, c.order, c.override);
      } else {
        other = ui::ScreenCanvas("Other Root", {160, 90});
        other->SetSortingOrder(c.order);
      }
      ui::Image("Second", other, {10, 0}, {40, 40}, Color::green());
    };
    if (c.madeFirst) makeOther();
    ui::Image("First", canvas, {-10, 0}, {40, 40}, Color::red());
    if (!c.madeFirst) makeOther();
    if (c.nested && c.madeFirst) other->transform()->SetAsFirstSibling();
    return 0;
  });
  Frame();
  EXPECT_COLOR(At(0, 0), c.secondOnTop ? kGreen : kRed) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DrawOrderTest,
    ::testing::Values(
        OrderCase{"later root canvas, same order", false, false, 0, false, true},
        OrderCase{"earlier root canvas, higher order", false, false, 10, true, true},
        OrderCase{"later root canvas, lower order", false, false, -1, false, false},
        OrderCase{"nested override, higher order, earlier sibling", true, true, 5, true, true},
        OrderCase{"nested override, lower order, later sibling", true, true, -5, false, false},
        OrderCase{"nested without override keeps hierarchy (early)", true, false, 50, true, false},
        OrderCase{"nested without override keeps hierarchy (late)", true, false, -50, false, true}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(RendererTest, CanvasGroupsFadeTheirGraphicsTogether) {
  Build([&] {
    CanvasGroup* outer = ui::Group("Outer", canvas, {0, 0}, {160, 90});
    outer->SetAlpha(0.5f);
    CanvasGroup* inner = ui::Group("Inner", outer, {0, 0}, {160, 90});
    inner->SetAlpha(0.5f);
    ui::Image("Half", outer, {-40, 0}, {20, 20}, Color::white());
    ui::Image("Quarter", inner, {0, 0}, {20, 20}, Color::white());
    ui::Image("Eighth", inner, {40, 0}, {20, 20}, Color(1, 1, 1, 0.5f));
    return 0;
  });
  Frame();
  EXPECT_COLOR(At(-40, 0), (Color32{128, 128, 128, 255}));
  EXPECT_COLOR(At(0, 0), (Color32{64, 64, 64, 255}));
  EXPECT_COLOR(At(40, 0), (Color32{32, 32, 32, 255}));
}

TEST_F(RendererTest, DisabledCanvasHidesItsGraphics) {
  Canvas* sub = Build([&] {
    Canvas* c = ui::SubCanvas("Sub", canvas, 1);
    ui::Image("Box", c, {0, 0}, {20, 20}, Color::red());
    return c;
  });
  Frame();
  EXPECT_COLOR(At(0, 0), kRed);
  sub->SetEnabled(false);
  Frame();
  EXPECT_COLOR(At(0, 0), kBlack);
}

// ------------------------------------------------------------------------------ placement

// A 2 x 2 texture: red bottom-left, green bottom-right, blue top-left, white top-right.
std::shared_ptr<Sprite> Corners() {
  return PaintedSprite(2, 2, [](int x, int y) {
    return y == 0 ? (x == 0 ? kRed : kGreen) : (x == 0 ? kBlue : kWhite);
  });
}

TEST_F(RendererTest, TexturesShowUprightWithTheirBottomRowAtTheBottom) {
  Build([&] {
    ui::Image("Picture", canvas, {0, 0}, {40, 40})->SetSprite(Corners());
    return 0;
  });
  Frame();
  EXPECT_COLOR(At(-10, -10), kRed);
  EXPECT_COLOR(At(10, -10), kGreen);
  EXPECT_COLOR(At(-10, 10), kBlue);
  EXPECT_COLOR(At(10, 10), kWhite);
}

TEST_F(RendererTest, RotationScaleAndPivotMoveTheCorners) {
  Image* image = Build([&] {
    Image* i = ui::Image("Picture", canvas, {0, 0}, {20, 20});
    i->SetSprite(Corners());
    return i;
  });
  RectTransform* rt = image->rectTransform();
  rt->SetPivot({0, 0});  // the bottom-left corner stays at the canvas centre
  rt->SetAnchoredPosition({0, 0});
  rt->SetLocalEulerAngles({0, 0, 90});  // counter-clockwise: the bottom edge now points up
  rt->SetLocalScale({2, 1, 1});         // 40 along its own x (now up), 20 along its y (now left)
  Frame();
  // Local (x, y) lands at (-y, x): bottom-left red near the pivot, bottom-right green at the top.
  EXPECT_COLOR(At(-5, 5), kRed);
  EXPECT_COLOR(At(-5, 35), kGreen);
  EXPECT_COLOR(At(-15, 5), kBlue);
  EXPECT_COLOR(At(-15, 35), kWhite);
  EXPECT_COLOR(At(5, 5), kBlack);    // nothing right of the pivot
  EXPECT_COLOR(At(-5, -5), kBlack);  // nor below it
  EXPECT_COLOR(At(-5, 42), kBlack);  // nor past 40 up
}

struct FillCase {
  Image::FillMethod method;
  int origin;
  // Canvas points of a 40 x 40 image filled to 0.25: one inside the fill, one outside.
  Vector2 filled, empty;
};

class FillTest : public RendererTest, public ::testing::WithParamInterface<FillCase> {};

TEST_P(FillTest, ShowsThePartFromItsOrigin) {
  const FillCase& c = GetParam();
  Build([&] {
    Image* i = ui::Image("Fill", canvas, {0, 0}, {40, 40});
    i->SetSprite(Corners());
    i->imageType = Image::Type::Filled;
    i->fillMethod = c.method;
    i->fillOrigin = c.origin;
    i->SetFillAmount(0.25f);
    return i;
  });
  Frame();
  EXPECT_NE(At(c.filled.x, c.filled.y), kBlack);
  EXPECT_COLOR(At(c.empty.x, c.empty.y), kBlack);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FillTest,
    ::testing::Values(FillCase{Image::FillMethod::Horizontal, 0, {-15, 0}, {-5, 0}},
                      FillCase{Image::FillMethod::Horizontal, 1, {15, 0}, {5, 0}},
                      FillCase{Image::FillMethod::Vertical, 0, {0, -15}, {0, -5}},
                      FillCase{Image::FillMethod::Vertical, 1, {0, 15}, {0, 5}}));

TEST_F(RendererTest, FillShowsTheMatchingPartOfThePicture) {
  Build([&] {
    Image* i = ui::Image("Fill", canvas, {0, 0}, {40, 40});
    i->SetSprite(Corners());
    i->imageType = Image::Type::Filled;
    i->fillMethod = Image::FillMethod::Horizontal;
    i->fillOrigin = 1;
    i->SetFillAmount(0.5f);
    return i;
  });
  Frame();
  // The right half, not the whole picture squeezed into it.
  EXPECT_COLOR(At(10, -10), kGreen);
  EXPECT_COLOR(At(10, 10), kWhite);
  EXPECT_COLOR(At(-10, 0), kBlack);
}

// ------------------------------------------------------------------------------ masks

TEST_F(RendererTest, RectMasksClipTheirSubtreeNestedOnesTogether) {
  Build([&] {
    RectTransform* outer = ui::Rect("Outer", canvas, {0, 0}, {60, 40});
    outer->gameObject()->AddComponent<RectMask2D>();
    RectTransform* inner = ui::Rect("Inner", outer, {20, 0}, {40, 80});
    inner->gameObject()->AddComponent<RectMask2D>();
    ui::Image("Big", inner, {0, 0}, {160, 90}, Color::red());
    ui::Image("Outside", canvas, {-60, 0}, {10, 10}, Color::green());
    return 0;
  });
  Frame();
  // Inside both: x in [0, 30], y in [-20, 20].
  EXPECT_COLOR(At(15, 0), kRed);
  EXPECT_COLOR(At(15, 18), kRed);
  EXPECT_COLOR(At(-5, 0), kBlack);   // outside the inner mask
  EXPECT_COLOR(At(35, 0), kBlack);   // outside the outer mask
  EXPECT_COLOR(At(15, 25), kBlack);  // inside the inner mask's height, outside the outer
  EXPECT_COLOR(At(-60, 0), kGreen);  // not under a mask
}

TEST_F(RendererTest, RotatedMaskClipsToItsOwnShape) {
  Build([&] {
    RectTransform* mask = ui::Rect("Diamond", canvas, {0, 0}, {40, 40});
    mask->gameObject()->AddComponent<RectMask2D>();
    mask->SetLocalEulerAngles({0, 0, 45});
    ui::Image("Square", mask, {0, 0}, {200, 200}, Color::red())
        ->transform()
        ->SetLocalEulerAngles({0, 0, -45});  // upright again
    return 0;
  });
  Frame();
  EXPECT_COLOR(At(0, 0), kRed);
  EXPECT_COLOR(At(0, 26), kRed);     // the diamond reaches 28.3 up
  EXPECT_COLOR(At(18, 18), kBlack);  // its bounding box's corner is outside
  EXPECT_COLOR(At(-18, -18), kBlack);
}

// ------------------------------------------------------------------------------ texts

TEST_F(RendererTest, TextsDrawTheirGlyphsInTheirColourInsideTheirRect) {
  Text* text = Build([&] {
    auto* t = ui::Rect("Label", canvas, {0, 0}, {150, 40})->gameObject()->AddComponent<Text>();
    t->SetText("世界 Hi");
    t->SetFontSize(30);
    t->SetColor(Color::green());
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  });
  Frame();
  const PixelImage screen = ReadScreen();
  int inside = 0, outside = 0;
  for (int y = 0; y < screen.height; ++y)
    for (int x = 0; x < screen.width; ++x) {
      const Color32 p = screen.pixels[std::size_t(y) * screen.width + x];
      if (p.g < 128 || p.r > 60 || p.b > 60) continue;
      (std::abs(x - 80) <= 75 && std::abs(y - 45) <= 20 ? inside : outside)++;
    }
  EXPECT_GT(inside, 100);
  EXPECT_EQ(outside, 0);
  EXPECT_GE(Renderer::Get().stats().textsHeld, 1u);
  // Fading it reuses the picture.
  const auto renders = Renderer::Get().stats().textRenders;
  text->SetAlpha(0.5f);
  Frame();
  EXPECT_EQ(Renderer::Get().stats().textRenders, renders);
}

TEST_F(RendererTest, TextCacheStaysWithinItsBound) {
  RendererSettings settings;
  settings.textCacheEntries = 4;
  ASSERT_TRUE(Renderer::Get().OpenHeadless(settings));
  Text* text = Build([&] {
    auto* t = ui::Rect("Counter", canvas, {0, 0}, {150, 40})->gameObject()->AddComponent<Text>();
    t->SetFontSize(20);
    return t;
  });
  for (int i = 0; i < 12; ++i) {
    text->SetText("count " + std::to_string(i));
    Frame();
    EXPECT_LE(Renderer::Get().stats().textsHeld, 4u);
  }
  EXPECT_EQ(Renderer::Get().stats().textRenders, 12u);
  const PixelImage screen = ReadScreen();  // the newest one is drawn
  EXPECT_TRUE(
      std::any_of(screen.pixels.begin(), screen.pixels.end(), [](Color32 p) { return p.r > 128; }));
}

TEST_F(RendererTest, MissingFontSkipsTextsWithOneLogLine) {
  RendererSettings settings;
  settings.fontFile = (TempDir() / "no-such-font.ttf").string();
  ASSERT_TRUE(Renderer::Get().OpenHeadless(settings));
  EXPECT_EQ(log.Count("cannot open the font"), 1);  // said at start, before any text
  Build([&] {
    auto* t = ui::Rect("Label", canvas, {0, 0}, {150, 40})->gameObject()->AddComponent<Text>();
    t->SetText("Hello");
    t->SetFontSize(30);
    ui::Image("Box", canvas, {60, 30}, {10, 10}, Color::red());
    return t;
  });
  Frame();
  Frame();
  EXPECT_EQ(log.Count("cannot open the font"), 1);
  EXPECT_COLOR(At(0, 0), kBlack);
  EXPECT_COLOR(At(60, 30), kRed);  // the rest still draws
}

TEST_F(RendererTest, TextTooLargeToDrawIsRefusedWithALogLine) {
  Build([&] {
    auto* t = ui::Rect("Long", canvas, {0, 0}, {150, 40})->gameObject()->AddComponent<Text>();
    t->SetText(std::string(20000, 'W'));  // wraps into thousands of lines
    t->SetFontSize(30);
    return t;
  });
  Frame();
  Frame();
  EXPECT_EQ(log.Count("too large to draw"), 1);  // remembered, not tried again each frame
  EXPECT_COLOR(At(0, 0), kBlack);
}

// ------------------------------------------------------------------------------ textures

TEST_F(RendererTest, TexturesUploadOncePerVersionAndGoWithTheirObject) {
  auto sprite = PaintedSprite(4, 4, [](int, int) { return kRed; });
  Image* image = Build([&] {
    Image* i = ui::Image("Picture", canvas, {0, 0}, {20, 20});
    i->SetSprite(sprite);
    return i;
  });
  const auto& stats = Renderer::Get().stats();
  const auto before = stats.textureUploads;
  StepFrames(3);
  EXPECT_EQ(stats.textureUploads, before + 1);
  EXPECT_COLOR(At(0, 0), kRed);

  Texture2D* tex = sprite->texture();
  tex->Fill(kBlue);  // not applied: the copy stays as it was
  Frame();
  EXPECT_COLOR(At(0, 0), kRed);
  tex->Apply();
  StepFrames(2);
  EXPECT_EQ(stats.textureUploads, before + 2);
  EXPECT_COLOR(At(0, 0), kBlue);

  EXPECT_EQ(stats.texturesHeld, 1u);
  Destroy(tex);
  Frame();
  EXPECT_EQ(stats.texturesHeld, 0u);
  EXPECT_COLOR(At(0, 0), kWhite);  // an image whose picture went is a plain rect
  (void)image;
}

// A picture's copy is held once (the software renderer's texture is the pixels its own blends
// read), and goes once the picture has gone, in frames that are skipped too: a run that draws
// only some frames must not keep every picture it ever drew.
TEST_F(RendererTest, ACopyIsHeldOnceAndGoesWithItsPictureInSkippedFramesToo) {
  auto sprite = PaintedSprite(4, 4, [](int, int) { return kRed; });
  Image* image = Build([&] {
    Image* i = ui::Image("Picture", canvas, {0, 0}, {20, 20});
    i->SetSprite(sprite);
    return i;
  });
  Frame();
  Renderer& renderer = Renderer::Get();
  EXPECT_EQ(renderer.stats().texturesHeld, 1u);
  EXPECT_EQ(renderer.stats().textureBytes, 5u * 5u * 4u) << "4 x 4, padded by a texel, once";
  // A grey copy counts beside it; a picture that changes size counts at its new size only.
  image->material = Material::Grey();
  Frame();
  EXPECT_EQ(renderer.stats().textureBytes, 2u * 5u * 5u * 4u) << "the plain and the grey copy";
  ASSERT_TRUE(sprite->texture()->Resize(8, 8));
  sprite->texture()->Apply();
  Frame();
  EXPECT_EQ(renderer.stats().textureBytes, 2u * 9u * 9u * 4u) << "both copies at 8 x 8";

  renderer.SkipFrames(true);
  image->SetSprite(nullptr);
  sprite.reset();
  Frame();
  EXPECT_EQ(renderer.stats().texturesHeld, 0u);
  EXPECT_EQ(renderer.stats().textureBytes, 0u);
  renderer.SkipFrames(false);
}

TEST_F(RendererTest, RawImagesShowTheirUvRect) {
  Build([&] {
    auto* raw = ui::Rect("Raw", canvas, {0, 0}, {40, 40})->gameObject()->AddComponent<RawImage>();
    raw->texture = Corners()->sharedTexture();
    raw->uvRect = {0.5f, 0.5f, 0.5f, 0.5f};  // the top-right pixel only
    return raw;
  });
  Frame();
  EXPECT_COLOR(At(-15, -15), kWhite);
  EXPECT_COLOR(At(15, 15), kWhite);
}

// ------------------------------------------------------------------------------ world

TEST_F(RendererTest, WorldSpritesSortAmongCanvasesByLayerAndOrder) {
  SpriteRenderer::SetSortingLayers({"Back", "Default", "Front"});
  struct Case {
    const char* layer;
    int order;
    bool overCanvas;
  };
  for (const Case& c : {Case{"Default", 0, true}, Case{"Default", -1, false},
                        Case{"Back", 100, false}, Case{"Front", -100, true}}) {
    Image* panel = nullptr;
    SpriteRenderer* sprite = Build([&] {
      panel = ui::Image("Panel", canvas, {0, 0}, {60, 60}, Color::red());
      auto* s = Make("Sprite")->AddComponent<SpriteRenderer>();
      s->sprite = PaintedSprite(10, 10, [](int, int) { return kGreen; });  // 0.1 world units
      s->sortingLayerName = c.layer;
      s->sortingOrder = c.order;
      s->transform()->SetLocalScale({2, 2, 1});  // 20 canvas units
      return s;
    });
    Frame();
    EXPECT_COLOR(At(0, 0), c.overCanvas ? kGreen : kRed) << c.layer << " " << c.order;
    EXPECT_COLOR(At(8, 8), c.overCanvas ? kGreen : kRed) << c.layer << " " << c.order;
    EXPECT_COLOR(At(15, 0), kRed);
    Destroy(sprite->gameObject());
    Destroy(panel->gameObject());
    Frame();
  }
}

TEST_F(RendererTest, LinesFollowTheirPointsWidthsAndColours) {
  Build([&] {
    auto* line = Make("Line")->AddComponent<LineRenderer>();
    // World units are 100 canvas units: from (-60, 0) to (60, 0), then up to (60, 30).
    line->SetPositions({{-0.6f, 0, 0}, {0.6f, 0, 0}, {0.6f, 0.3f, 0}});
    line->startWidth = line->endWidth = 0.06f;  // 6 pixels
    line->startColor = line->endColor = Color::blue();
    return line;
  });
  Frame();
  EXPECT_COLOR(At(0, 0), kBlue);
  EXPECT_COLOR(At(0, 2), kBlue);
  EXPECT_COLOR(At(0, 5), kBlack);
  EXPECT_COLOR(At(60, 20), kBlue);
  EXPECT_COLOR(At(-70, 0), kBlack);
}

// ------------------------------------------------------------------------------ cut-out

TEST_F(RendererTest, CutoutMaskDarkensAroundItsHolesShapedByTheirSprites) {
  CanvasGroup* fade = nullptr;
  Build([&] {
    ui::Image("Under", canvas, {0, 0}, {160, 90}, Color::white());
    fade = ui::Group("Fade", canvas, {0, 0}, {160, 90});
    Image* dark = ui::Image("Dark", fade, {0, 0}, {160, 90}, Color::black());
    auto* mask = dark->gameObject()->AddComponent<CutoutMask>();
    mask->color = Color(0, 0, 0, 1);
    Image* round = ui::Image("Round", dark, {-40, 0}, {40, 40}, Color::red());
    round->SetSprite(PaintedSprite(8, 8, [](int x, int y) {
      const float dx = x - 3.5f, dy = y - 3.5f;
      return dx * dx + dy * dy <= 16 ? kWhite : Color32{};
    }));
    Image* square = ui::Image("Square", dark, {40, 0}, {20, 20}, Color::red());
    mask->holes = {round->transform(), square->transform()};
    return mask;
  });
  Frame();
  EXPECT_COLOR(At(-40, 0), kWhite);   // the round hole's centre
  EXPECT_COLOR(At(-58, 18), kBlack);  // its rect's corner, outside the disc
  EXPECT_COLOR(At(40, 0), kWhite);    // the square hole
  EXPECT_COLOR(At(49, 9), kWhite);
  EXPECT_COLOR(At(0, 0), kBlack);  // the layer between the holes
  // Fading the layer fades the darkness, the holes stay clear.
  fade->SetAlpha(0.5f);
  Frame();
  EXPECT_COLOR(At(0, 0), (Color32{128, 128, 128, 255}));
  EXPECT_COLOR(At(-40, 0), kWhite);
  // The layer goes with its mask.
  EXPECT_EQ(Renderer::Get().stats().maskLayersHeld, 1u);
  Destroy(fade->gameObject());
  Frame();
  EXPECT_EQ(Renderer::Get().stats().maskLayersHeld, 0u);
  EXPECT_COLOR(At(0, 0), kWhite);
}

// ------------------------------------------------------------------------------ read-back

TEST_F(RendererTest, ReadBackAndCapturesSeeTheFrameTopRowFirstInCaptures) {
  Build([&] {
    ui::Image("TopLeft", canvas, {-70, 35}, {20, 20}, Color::red());
    return 0;
  });
  Frame();
  const PixelImage screen = ReadScreen();
  ASSERT_EQ(screen.width, 160);
  ASSERT_EQ(screen.height, 90);
  EXPECT_COLOR(screen.pixels[std::size_t(85) * 160 + 5], kRed);  // bottom row first: y 85 is high

  ScreenCapture::AddResolution("full", 0, 0);
  ASSERT_TRUE(ScreenCapture::Capture());
  StepFrames(2);
  auto shot = ScreenCapture::latest();
  ASSERT_TRUE(shot && shot->valid());
  const std::uint8_t* p = shot->at(5, 4);  // top row first
  EXPECT_COLOR((Color32{p[0], p[1], p[2], p[3]}), kRed);
}

// The capture reads the frame straight from the renderer; every pixel is the read-back's, rows
// turned top first, opaque, and a second capture overwrites the first one's picture completely.
TEST_F(RendererTest, CapturesHoldEveryPixelOfTheReadBackOpaque) {
  Image* moving = Build([&] {
    ui::Image("Red", canvas, {-70, 35}, {20, 20}, Color::red());
    ui::Image("Blue", canvas, {60, -30}, {30, 20}, Color::blue());
    ui::Image("Glass", canvas, {0, 0}, {100, 50}, Color(0, 1, 0, 0.5f));
    return ui::Image("Moving", canvas, {-20, 10}, {10, 10}, Color(0.2f, 0.4f, 0.6f, 1));
  });
  ScreenCapture::AddResolution("full", 0, 0);
  for (int round = 0; round < 2; ++round) {
    if (round == 1) RectOf(moving->gameObject())->SetAnchoredPosition({30, -10});
    ASSERT_TRUE(ScreenCapture::Capture());
    StepFrames(2);
    const PixelImage screen = ReadScreen();
    const auto shot = ScreenCapture::latest();
    ASSERT_TRUE(shot && shot->valid());
    ASSERT_EQ(shot->width, screen.width);
    ASSERT_EQ(shot->height, screen.height);
    std::size_t apart = 0;
    for (int y = 0; y < screen.height; ++y)
      for (int x = 0; x < screen.width; ++x) {
        const Color32 c = screen.pixels[std::size_t(screen.height - 1 - y) * screen.width + x];
        const std::uint8_t* p = shot->at(x, y);
        apart += p[0] != c.r || p[1] != c.g || p[2] != c.b || p[3] != 255;
      }
    EXPECT_EQ(apart, 0u) << "round " << round;
    const std::uint8_t* blue = shot->at(80 + 60, 45 + 30);
    EXPECT_COLOR((Color32{blue[0], blue[1], blue[2], blue[3]}), kBlue);
  }
}

TEST_F(RendererTest, FrameBufferFollowsTheScreenSize) {
  Frame();
  Screen::SetSize(64, 48);
  Frame();
  const PixelImage screen = ReadScreen();
  EXPECT_EQ(screen.width, 64);
  EXPECT_EQ(screen.height, 48);
}

TEST_F(RendererTest, ClosingGivesTheScreenBackToTheDefaultReader) {
  Build([&] {
    ui::Image("Box", canvas, {0, 0}, {160, 90}, Color::red());
    return 0;
  });
  Frame();
  EXPECT_COLOR(At(0, 0), kRed);
  Renderer::Get().Close();
  EXPECT_EQ(At(0, 0), Color32{});  // the cleared default
  Frame();                         // and nothing draws
}

TEST_F(RendererTest, ScreenFadeCoversEverything) {
  ScreenFade* fade = Build([&] {
    GameObject* go = Make("Main Camera");
    go->AddComponent<Camera>()->backgroundColor = Color::black();
    ui::Image("Box", canvas, {0, 0}, {160, 90}, Color::white());
    return go->AddComponent<ScreenFade>();
  });
  fade->fadeColor = Color::red();
  fade->SetAlpha(1);
  Frame();
  EXPECT_COLOR(At(0, 0), kRed);
  fade->SetAlpha(0);
  Frame();
  EXPECT_COLOR(At(0, 0), kWhite);
}

// ------------------------------------------------------------------------------ geometry

SDL_Vertex V(float x, float y, float u = 0, float v = 0) {
  return {{x, y}, {255, 255, 255, 255}, {u, v}};
}

TEST(RenderGeometry, ClipKeepsThePartInsideEitherWindingAndInterpolatesTextureCoordinates) {
  const SDL_FPoint clockwise[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  const SDL_FPoint counter[] = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};
  for (const auto* region : {clockwise, counter}) {
    render::Polygon poly{V(-10, 5, 0, 0), V(10, 5, 1, 0), V(10, 15, 1, 1), V(-10, 15, 0, 1)};
    render::Polygon scratch;
    render::ClipToConvex(poly, std::span<const SDL_FPoint>(region, 4), scratch);
    ASSERT_EQ(poly.size(), 4u);
    float minX = 99, maxY = -99;
    for (const SDL_Vertex& v : poly) {
      minX = std::min(minX, v.position.x);
      maxY = std::max(maxY, v.position.y);
      if (v.position.x == 0) {
        EXPECT_FLOAT_EQ(v.tex_coord.x, 0.5f);  // halfway across
      }
      if (v.position.y == 10) {
        EXPECT_FLOAT_EQ(v.tex_coord.y, 0.5f);
      }
    }
    EXPECT_FLOAT_EQ(minX, 0);
    EXPECT_FLOAT_EQ(maxY, 10);
  }
}

TEST(RenderGeometry, DegenerateOrDisjointRegionsLeaveNothing) {
  render::Polygon scratch;
  render::Polygon poly{V(0, 0), V(4, 0), V(4, 4)};
  const SDL_FPoint flat[] = {{0, 0}, {10, 0}, {20, 0}, {5, 0}};
  render::ClipToConvex(poly, flat, scratch);
  EXPECT_TRUE(poly.empty());
  poly = {V(0, 0), V(4, 0), V(4, 4)};
  const SDL_FPoint away[] = {{20, 20}, {30, 20}, {30, 30}, {20, 30}};
  render::ClipToConvex(poly, away, scratch);
  EXPECT_TRUE(poly.empty());
}

TEST(RenderCutout, HolesMultiplyTheLayerAlphaWhereTheyCover) {
  const int w = 8, h = 4;
  std::vector<std::uint32_t> px(w * h);
  const render::Quad mask{{0, 0}, {8, 0}, {0, 4}};
  // Two overlapping rect holes, and one rotated a quarter turn (its x axis pointing down).
  std::vector<render::CutoutHoleShape> holes{{{{0, 0}, {2, 0}, {0, 2}}, nullptr},
                                             {{{1, 0}, {3, 0}, {1, 2}}, nullptr},
                                             {{{6, 0}, {6, 4}, {8, 0}}, nullptr}};
  render::ComposeCutout(px, 0, 0, w, h, mask, {10, 20, 30, 200}, holes);
  auto alpha = [&](int x, int y) { return int(px[std::size_t(y) * w + x] >> 24); };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(2, 1), 0);  // the second hole
  EXPECT_EQ(alpha(4, 1), 200);
  EXPECT_EQ(alpha(7, 3), 0);  // the turned hole covers x 6..8, y 0..4
  EXPECT_EQ(alpha(1, 3), 200);
  EXPECT_EQ(px[std::size_t(3) * w + 4] & 0xFFFFFFu, 0x0A141Eu);  // the mask colour
  // Outside the mask's own quad the layer is clear.
  render::ComposeCutout(px, -2, 0, w, h, mask, {10, 20, 30, 200}, {});
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(2, 0), 200);
}

}  // namespace
