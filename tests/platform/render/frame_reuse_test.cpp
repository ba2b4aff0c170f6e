// A frame that draws what the last one drew is not rasterised again (RendererStats::reused), and
// when nothing it reads changed it is not even walked or recorded (RendererStats::recorded);
// any change to what is drawn, or to a picture's pixels, draws it, and what is on the screen is
// then exactly what a renderer drawing every frame shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/image/material.h"
#include "platform/image/render_texture.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/renderer.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;

// A small scene of every kind the renderer draws: canvas images (a picture, a translucent
// dimmer, a filled bar with a material of its own, a raw image showing half its texture), a
// text, a cut-out layer with a hole, and through the camera a sprite on a road (over a lane of
// the canvas), a line, a particle system and a skeleton's part, with the camera's screen fade.
class FrameReuseTest : public test_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Build([&] {
      camera = Make("Main Camera")->AddComponent<Camera>();
      camera->backgroundColor = Color(0, 0, 0.5f, 1);
      fade = camera->gameObject()->AddComponent<ScreenFade>();
      texture = Texture2D::Create(8, 8);
      Paint({200, 40, 40, 255});
      picture = ui::Image("Picture", canvas, {-40, 0}, {30, 30});
      picture->SetSprite(Sprite::Create(texture));
      dimmer = ui::Image("Dimmer", canvas, {20, 0}, {60, 60}, Color(0, 0, 0, 0.5f));
      text = ui::Text("Label", canvas, "Hi", {40, 10}, {60, 30});
      bar = ui::Image("Bar", canvas, {-60, -30}, {30, 10}, Color::green());
      bar->imageType = Image::Type::Filled;
      bar->SetFillAmount(0.5f);
      tint = std::make_shared<Material>(Material::kDefaultName);
      bar->material = tint;
      raw = ui::Rect("Raw", canvas, {-20, -30}, {16, 16})->gameObject()->AddComponent<RawImage>();
      raw->texture = test_support::PaintedSprite(2, 1, [](int x, int) {
                       return x == 0 ? test_support::kRed : test_support::kBlue;
                     })->sharedTexture();
      raw->uvRect = {0, 0, 0.5f, 1};
      Image* dark = ui::Image("Dark", canvas, {60, -30}, {30, 20}, Color::black());
      mask = dark->gameObject()->AddComponent<CutoutMask>();
      mask->color = Color(0, 0, 0, 1);
      hole = ui::Image("Hole", dark, {0, 0}, {10, 10})->rectTransform();
      mask->holes = {hole};
      ui::Image("Lane", canvas, {0, 30}, {40, 10}, Color(0.5f, 0.5f, 0.5f, 1));
      road = Make("Road")->transform();
      road->SetLocalPosition({0, 0.3f, 0});  // a world unit is 100 pixels
      car = Make("Car", road->gameObject())->AddComponent<SpriteRenderer>();
      car->sprite = test_support::PaintedSprite(
          8, 4, [](int x, int) { return x < 4 ? test_support::kRed : test_support::kGreen; });
      car->transform()->SetLocalScale({2, 2, 1});  // 16 x 8 pixels, over the lane
      line = Make("Line")->AddComponent<LineRenderer>();
      line->SetPositions({{-0.7f, 0.35f, 0}, {-0.4f, 0.35f, 0}});
      line->startWidth = line->endWidth = 0.04f;
      particles = Make("Sparks")->AddComponent<ParticleSystem>();
      particles->playOnAwake = false;
      particles->transform()->SetLocalPosition({0.5f, 0.3f, 0});
      particles->startSpeed = 2;
      particles->startSize = 0.05f;
      particles->emission.rateOverTime = 30;
      particles->emission.bursts = {{0, 5}};
      GameObject* rig = Make("Rig");
      rig->transform()->SetLocalPosition({0.5f, -0.1f, 0});
      Make("Arm", Make("Body", rig))->AddComponent<SpriteRenderer>()->sprite =
          ui::SolidSprite({250, 250, 0, 255}, 6, 6);
      skeleton = rig->AddComponent<SkeletonAnimation>();
      skeleton->animations = {{"wave", 1, {{"Body/Arm", {SkeletonKey{}, {1, {1.2f, 0}}}}}}};
      return picture;
    });
  }
  void Paint(Color32 c) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) texture->SetPixel32(x, y, c);
    texture->Apply();
  }
  bool Reused() const { return Renderer::Get().stats().reused; }
  bool Recorded() const { return Renderer::Get().stats().recorded; }
  // The screen as a renderer opened afresh draws it (one that has drawn no frame before).
  PixelImage DrawnAfresh() {
    EXPECT_TRUE(Renderer::Get().OpenHeadless());
    Frame();
    EXPECT_FALSE(Reused());
    return ReadScreen();
  }

  Camera* camera = nullptr;
  ScreenFade* fade = nullptr;
  std::shared_ptr<Texture2D> texture;
  std::shared_ptr<Material> tint;
  Image* picture = nullptr;
  Image* dimmer = nullptr;
  Image* bar = nullptr;
  RawImage* raw = nullptr;
  Text* text = nullptr;
  CutoutMask* mask = nullptr;
  RectTransform* hole = nullptr;
  Transform* road = nullptr;
  SpriteRenderer* car = nullptr;
  LineRenderer* line = nullptr;
  ParticleSystem* particles = nullptr;
  SkeletonAnimation* skeleton = nullptr;
};

// Each change shows in the very next frame, exactly as a renderer drawing afresh shows it, and
// the frame after it, in which nothing changed, is kept without being walked or recorded.
TEST_F(FrameReuseTest, AnIdleFrameIsKeptAndAnyChangeIsDrawnAsAFreshRendererDrawsIt) {
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"a move",
       [&] {
         picture->rectTransform()->SetAnchoredPosition({-30, 5});
       }},
      {"a colour, alpha kept", [&] { dimmer->SetColor(Color(0.5f, 0, 0, 0.5f)); }},
      {"a text", [&] { text->SetText("Ho"); }},
      {"a text's size", [&] { text->SetFontSize(24); }},
      {"a text's alignment", [&] { text->alignment = TextAnchor::LowerRight; }},
      {"a picture's pixels",
       [&] {
         Paint({40, 200, 40, 255});
       }},
      {"another picture",
       [&] {
         picture->SetSprite(ui::SolidSprite({10, 10, 250, 255}));
       }},
      {"a grey material", [&] { picture->material = Material::Grey(); }},
      {"a material's colour", [&] { tint->color = Color(1, 0, 1, 1); }},
      {"a fill amount", [&] { bar->SetFillAmount(0.8f); }},
      {"a fill method", [&] { bar->fillMethod = Image::FillMethod::Vertical; }},
      {"a raw image's part",
       [&] {
         raw->uvRect = {0.5f, 0, 0.5f, 1};
       }},
      {"the background", [&] { camera->backgroundColor = Color(0.3f, 0.3f, 0, 1); }},
      {"a cut-out's hole moved",
       [&] {
         hole->SetAnchoredPosition({6, 2});
       }},
      {"a cut-out's colour", [&] { mask->color = Color(0.4f, 0, 0, 1); }},
      {"a sprite moved",
       [&] {
         car->transform()->SetLocalPosition({0.05f, 0, 0});
       }},
      {"a sprite's parent moved",
       [&] {
         road->SetLocalPosition({-0.05f, 0.32f, 0});
       }},
      {"a sprite recoloured", [&] { car->color = Color(1, 1, 1, 0.5f); }},
      {"a sprite flipped", [&] { car->flipX = true; }},
      {"a sprite sorted under the canvas", [&] { car->sortingOrder = -1; }},
      {"a line's point",
       [&] {
         line->SetPosition(1, {-0.4f, 0.1f, 0});
       }},
      {"a line's colour", [&] { line->startColor = Color::red(); }},
      {"the screen fade", [&] { fade->SetAlpha(0.3f); }},
      {"the camera moved",
       [&] {
         camera->transform()->SetLocalPosition({0.1f, 0, 0});
       }},
      {"a graphic switched off", [&] { text->SetEnabled(false); }},
      {"a graphic reparented",
       [&] { picture->transform()->SetParent(dimmer->transform(), false); }},
      {"something hidden", [&] { dimmer->gameObject()->SetActive(false); }},
  };
  Frame();
  EXPECT_FALSE(Reused());  // the first
  Frame();
  EXPECT_TRUE(Reused());
  EXPECT_FALSE(Recorded());
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    const PixelImage before = ReadScreen();
    change.make();
    Frame();
    EXPECT_FALSE(Reused());
    const PixelImage drawn = ReadScreen();
    EXPECT_NE(drawn.pixels, before.pixels);  // else the case shows nothing
    Frame();
    EXPECT_TRUE(Reused());
    EXPECT_FALSE(Recorded());
    EXPECT_EQ(ReadScreen().pixels, drawn.pixels);
    EXPECT_EQ(DrawnAfresh().pixels, drawn.pixels);
  }
}

// What moves by itself is drawn at every frame while it moves, and once it stops the frames are
// kept again.
TEST_F(FrameReuseTest, WhatMovesByItselfIsDrawnAtEveryFrameUntilItStops) {
  struct Motion {
    const char* what;
    std::function<void()> start, stop;
  };
  const Motion motions[] = {
      {"particles flying", [&] { particles->Play(); },
       [&] { particles->Stop(true, ParticleStopBehavior::StopEmittingAndClear); }},
      {"a skeleton playing", [&] { ASSERT_TRUE(skeleton->Play("wave", true)); },
       [&] { skeleton->Stop(); }},
  };
  for (const Motion& motion : motions) {
    SCOPED_TRACE(motion.what);
    Frame();
    motion.start();
    for (int i = 0; i < 4; ++i) {
      const PixelImage before = ReadScreen();
      Frame();
      EXPECT_FALSE(Reused());
      EXPECT_NE(ReadScreen().pixels, before.pixels);
    }
    motion.stop();
    Frame();
    Frame();
    EXPECT_TRUE(Reused());
    EXPECT_FALSE(Recorded());
    EXPECT_EQ(DrawnAfresh().pixels, ReadScreen().pixels);
  }
}

// A paused tween writes the same placement at every frame: the draw list is built again and
// comes out the same, so the frame is still known unchanged before it is walked.
TEST_F(FrameReuseTest, APlacementWrittenAgainUnchangedKeepsTheFrameUnwalked) {
  Frame();
  for (int i = 0; i < 3; ++i) {
    picture->transform()->SetLocalScale(picture->transform()->localScale());
    car->transform()->SetLocalPosition(car->transform()->localPosition());
    Frame();
    EXPECT_TRUE(Reused());
    EXPECT_FALSE(Recorded());
  }
}

// Live particles are not read before the frame is recorded, but held still (a paused game) they
// draw the same frame, which the record finds unchanged.
TEST_F(FrameReuseTest, ParticlesHeldStillAreRecordedAndFoundUnchanged) {
  particles->Play();
  StepFrames(3);
  ASSERT_GT(particles->particleCount(), 0);
  SetTimeScale(0);
  Frame();
  Frame();
  EXPECT_TRUE(Recorded());
  EXPECT_TRUE(Reused());
}

// More texts in one frame than the text cache keeps: the pictures trimmed while the frame is
// recorded are freed only once it is drawn, and every text shows.
TEST_F(FrameReuseTest, TextsTrimmedFromTheCacheWithinAFrameStillDraw) {
  RendererSettings settings;
  settings.textCacheEntries = 2;
  ASSERT_TRUE(Renderer::Get().OpenHeadless(settings));
  Build([&] {
    for (int i = 0; i < 5; ++i) {
      Text* t = ui::Text("Line" + std::to_string(i), canvas, std::string(3, char('A' + i)),
                         {-60.0f + 30 * i, -30}, {30, 20});
      t->SetColor(Color::white());
    }
    return canvas;
  });
  Frame();
  const PixelImage screen = ReadScreen();
  for (int i = 0; i < 5; ++i) {
    int lit = 0;
    for (int y = 5; y < 25; ++y)
      for (int x = 5 + 30 * i; x < 35 + 30 * i; ++x)
        lit += screen.pixels[std::size_t(y) * screen.width + x].r > 200;
    EXPECT_GT(lit, 5) << "text " << i;
  }
}

}  // namespace
