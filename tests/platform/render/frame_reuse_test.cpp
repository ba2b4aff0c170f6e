// A frame that draws what the last one drew is not rasterised again (RendererStats::reused);
// any change to what is drawn, or to a picture's pixels, draws it, and what is on the screen is
// then exactly what a renderer drawing every frame shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/image/render_texture.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;

class FrameReuseTest : public test_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    Build([&] {
      camera = Make("Main Camera")->AddComponent<Camera>();
      camera->backgroundColor = Color(0, 0, 0.5f, 1);
      texture = Texture2D::Create(8, 8);
      Paint({200, 40, 40, 255});
      picture = ui::Image("Picture", canvas, {-40, 0}, {30, 30});
      picture->SetSprite(Sprite::Create(texture));
      dimmer = ui::Image("Dimmer", canvas, {20, 0}, {60, 60}, Color(0, 0, 0, 0.5f));
      text = ui::Text("Label", canvas, "Hi", {40, 10}, {60, 30});
      return picture;
    });
  }
  void Paint(Color32 c) {
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) texture->SetPixel32(x, y, c);
    texture->Apply();
  }
  bool Reused() const { return Renderer::Get().stats().reused; }
  // The screen as a renderer opened afresh draws it (one that has drawn no frame before).
  PixelImage DrawnAfresh() {
    EXPECT_TRUE(Renderer::Get().OpenHeadless());
    Frame();
    EXPECT_FALSE(Reused());
    return ReadScreen();
  }

  Camera* camera = nullptr;
  std::shared_ptr<Texture2D> texture;
  Image* picture = nullptr;
  Image* dimmer = nullptr;
  Text* text = nullptr;
};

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
      {"a picture's pixels",
       [&] {
         Paint({40, 200, 40, 255});
       }},
      {"another picture",
       [&] {
         picture->SetSprite(ui::SolidSprite({10, 10, 250, 255}));
       }},
      {"the background", [&] { camera->backgroundColor = Color(0.3f, 0.3f, 0, 1); }},
      {"something hidden", [&] { dimmer->gameObject()->SetActive(false); }},
  };
  Frame();
  EXPECT_FALSE(Reused());  // the first
  Frame();
  EXPECT_TRUE(Reused());
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    change.make();
    Frame();
    EXPECT_FALSE(Reused());
    const PixelImage drawn = ReadScreen();
    Frame();
    EXPECT_TRUE(Reused());
    EXPECT_EQ(ReadScreen().pixels, drawn.pixels);
    EXPECT_EQ(DrawnAfresh().pixels, drawn.pixels);
  }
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
