/*
 * Builds one still scene that sets sorting, turned and filled pictures, masks, text, transparency
 * and world drawing side by side. The small pixel functions are handed to kit::MakeSprite, so the
 * pictures need no image files. BuildVisualCheck makes the camera first, then two screen canvases
 * with their children, then the world objects. The order of calls is part of the scene: siblings
 * in one canvas draw in the order they are made, unless an index or a sorting order says
 * otherwise.
 */
#include "content/checks/platform/visual_check.h"

#include "content/scenes.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/scene2d/cutout_mask.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"

namespace content {

using namespace platform;

namespace {

// Four quarters; rows count from the bottom.
Color32 Quarters(int x, int y, int w, int h) {
  // In the 16 x 16 picture made below, column 8 already counts as right and row 8 as top, so each
  // quarter is 8 x 8.
  const bool right = x >= w / 2, top = y >= h / 2;
  if (top) return right ? Color32{40, 200, 60, 255} : Color32{220, 40, 40, 255};
  return right ? Color32{255, 255, 255, 255} : Color32{40, 80, 230, 255};
}

// A white disc on transparent, its edge pixels covered in part.
Color32 Disc(int x, int y, int w, int h) {
  const Vector2 centre{0.5f * float(w), 0.5f * float(h)};
  // The added half measures from the pixel's centre; without it the disc would sit off the middle.
  // At 32 x 32 the centre is (16, 16) and the radius 16.
  const float d = kit::DiscDistance({x + 0.5f, y + 0.5f}, centre, 0.5f * float(std::min(w, h)));
  return kit::Covered({255, 255, 255, 255}, kit::EdgeAlpha(d));
}

// A diamond, orange, its edge pixels covered in part.
Color32 Diamond(int x, int y, int w, int h) {
  const float fw = float(w), fh = float(h);
  // The middles of the four sides, listed in order around the outline so that neighbours in the
  // list form its edges.
  const Vector2 corners[] = {{0.5f * fw, 0}, {fw, 0.5f * fh}, {0.5f * fw, fh}, {0, 0.5f * fh}};
  return kit::Covered({255, 140, 0, 255},
                      kit::EdgeAlpha(kit::PolygonDistance({x + 0.5f, y + 0.5f}, corners)));
}

// A vertical gradient from dark (bottom) to light (top) green.
Color32 Gradient(int, int y, int, int h) {
  // At 32 rows this runs from 60 in row 0 to 240 in row 31, which fits a byte. The max keeps a
  // one-row picture from dividing by zero.
  const auto g = static_cast<std::uint8_t>(60 + 180 * y / std::max(h - 1, 1));
  return {30, g, 90, 255};
}

}  // namespace

void BuildVisualCheck() {
  GameObject* cameraObject = GameObject::Create("Main Camera");
  cameraObject->tag = "MainCamera";
  cameraObject->AddComponent<Camera>()->backgroundColor = Color(0.05f, 0.05f, 0.08f, 1);

  // Made first, drawn last: its order is higher.
  Canvas* front = kit::ScreenCanvas("Front Canvas", {640, 360}, 10);
  Canvas* main = kit::ScreenCanvas("Canvas", {640, 360}, 0);
  Transform* root = main->transform();

  RectTransform* background = kit::Rect("Background", root, {0, 0}, {-16, -16});
  // With anchors on the parent's corners the size is added to the parent's: -16 leaves a margin of
  // 8 units on each side, 624 x 344 of 640 x 360.
  background->SetAnchors({0, 0}, {1, 1});
  background->gameObject()->AddComponent<Image>()->SetColor(Color(0.16f, 0.19f, 0.27f, 1));

  // Sorting.
  kit::Image("Red", root, {-270, 110}, {70, 70}, Color(0.85f, 0.15f, 0.15f, 1));
  kit::Image("Yellow", front->transform(), {-240, 85}, {60, 60}, Color(0.95f, 0.85f, 0.1f, 1));
  Canvas* raised = kit::SubCanvas("Raised", root, 5, true, false);
  kit::Image("Green", raised->transform(), {-170, 110}, {60, 60}, Color(0.2f, 0.75f, 0.3f, 1));
  kit::Image("Blue", root, {-145, 85}, {60, 60}, Color(0.2f, 0.35f, 0.9f, 1));
  // The 50 has no effect without the override; magenta covers blue only because it comes later
  // among the siblings.
  Canvas* inherits = kit::SubCanvas("Inherits", root, 50, false, false);
  kit::Image("Magenta", inherits->transform(), {-120, 60}, {40, 40}, Color(0.85f, 0.2f, 0.8f, 1));

  // A rotated, stretched picture about its bottom-left pivot.
  Image* quarters = kit::Image("Quarters", root, {-60, 40}, {80, 80}, Color::white());
  quarters->SetSprite(kit::MakeSprite(16, 16, Quarters));
  RectTransform* qrt = quarters->rectTransform();
  qrt->SetPivot({0, 0});
  // The position places the pivot, so it is set again once the pivot has moved to the corner. That
  // corner then stays at (-60, 40) while the picture turns and its 80 x 80 becomes 120 x 60.
  qrt->SetAnchoredPosition({-60, 40});
  qrt->SetLocalEulerAngles({0, 0, 30});
  qrt->SetLocalScale({1.5f, 0.75f, 1});

  // Fills.
  kit::Image("Bar Back", root, {120, 140}, {200, 24}, Color(0.3f, 0.25f, 0.2f, 1));
  Image* bar = kit::Image("Bar", root, {120, 140}, {200, 24}, Color(1, 0.55f, 0.1f, 1));
  bar->imageType = Image::Type::Filled;
  bar->fillMethod = Image::FillMethod::Horizontal;
  bar->fillOrigin = 0;
  // The bar spans x 20 to 220, so 0.6 fills 120 units, up to x 140.
  bar->SetFillAmount(0.6f);
  kit::Image("Column Back", root, {250, 90}, {30, 120}, Color(0.25f, 0.25f, 0.25f, 1));
  Image* column = kit::Image("Column", root, {250, 90}, {30, 120}, Color::white());
  column->SetSprite(kit::MakeSprite(4, 32, Gradient));
  column->imageType = Image::Type::Filled;
  column->fillMethod = Image::FillMethod::Vertical;
  // For a vertical fill, origin 1 is the top: 0.3 of 120 units fills y 150 down to 114.
  column->fillOrigin = 1;
  column->SetFillAmount(0.3f);

  // A masked list: the viewport shows 100 of the content's 200 units.
  RectTransform* viewport = kit::Rect("Viewport", root, {150, 20}, {140, 100});
  viewport->gameObject()->AddComponent<Image>()->SetColor(Color(0.1f, 0.1f, 0.12f, 1));
  viewport->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = kit::Rect("Content", viewport, {0, 0}, {140, 200});
  for (int i = 0; i < 5; ++i) {
    const float shade = i % 2 ? 0.55f : 0.85f;
    // Row centres run from 80 down to -80 and the viewport shows -50 to 50. Row 2 is whole, rows 1
    // and 3 lose their outer 8 units, and rows 0 and 4 (62 to 98 from the middle) fall outside.
    kit::Image("Row " + std::to_string(i), content, {0, 80.0f - 40.0f * i}, {120, 36},
               Color(shade, shade * 0.9f, 0.3f, 1));
  }

  // Texts.
  auto* hello =
      kit::Rect("Hello", root, {-180, -60}, {260, 50})->gameObject()->AddComponent<Text>();
  hello->SetText("Hello 世界");
  hello->SetFontSize(36);
  hello->alignment = TextAnchor::MiddleLeft;
  auto* han = kit::Rect("Han", root, {-180, -110}, {260, 50})->gameObject()->AddComponent<Text>();
  han->SetText("汉字 ABC");
  han->SetFontSize(36);
  han->alignment = TextAnchor::MiddleCenter;
  han->SetColor(Color(1, 0.9f, 0.2f, 1));

  // A half-transparent panel over the viewport's corner.
  RectTransform* faded = kit::Rect("Faded", root, {80, -40}, {80, 60});
  faded->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
  faded->gameObject()->AddComponent<Image>()->SetColor(Color::white());

  // A dark layer with a round hole.
  Image* dark = kit::Image("Dark", root, {230, -110}, {140, 100}, Color::black());
  auto* mask = dark->gameObject()->AddComponent<CutoutMask>();
  mask->color = Color(0, 0, 0, 0.8f);
  // Placed relative to the dark layer, so its centre is at (210, -105) on the canvas, around the
  // red square made below.
  Image* hole = kit::Image("Hole", dark->transform(), {-20, 5}, {60, 60}, Color::white());
  hole->SetSprite(kit::MakeSprite(32, 32, Disc));
  mask->holes = {hole->transform()};
  // Made last, the square would draw over the dark layer. Taking that layer's sibling index puts
  // it just before, so it shows through the hole.
  kit::Image("Behind Hole", root, {210, -110}, {30, 30}, Color(0.9f, 0.3f, 0.3f, 1))
      ->transform()
      ->SetSiblingIndex(dark->transform()->GetSiblingIndex());

  // In the world, over the canvas: a zigzag and a sprite.
  auto* line = GameObject::Create("Zigzag")->AddComponent<LineRenderer>();
  line->startWidth = 0.04f;
  line->endWidth = 0.12f;
  line->startColor = Color(0.1f, 0.9f, 0.9f, 1);
  line->endColor = Color(0.9f, 0.1f, 0.9f, 1);
  line->SetPositions({{-2.9f, -1.72f, 0},
                      {-2.2f, -1.45f, 0},
                      {-1.5f, -1.72f, 0},
                      {-0.8f, -1.45f, 0},
                      {-0.1f, -1.72f, 0}});
  GameObject* diamond = GameObject::Create("Diamond");
  auto* sprite = diamond->AddComponent<SpriteRenderer>();
  sprite->sprite = kit::MakeSprite(32, 32, Diamond);
  // Ranks the diamond above the main canvas, whose order is 0.
  sprite->sortingOrder = 1;
  diamond->transform()->SetPosition({0.4f, -1.35f, 0});
  diamond->transform()->SetLocalScale({1.2f, 1.2f, 1});
}

}  // namespace content

CONTENT_SCENE("VisualCheck", content::order::kDemo, content::BuildVisualCheck);
