/*
 * Builds a scene for composing a photo and cropping it to a frame. BuildPhotoCheck lays out the
 * picture from back to front and hands the layers, people, balloon, slider and drag area to one
 * ScreenShotScale, which moves them with the zoom. A MyScreenshotCutter gets the frame as its
 * selection. The screenshot mode is built last, and PhotoCheck opens it from Start, when the whole
 * scene is in place. The starting scales, the balloon's height and the slider all stand for zoom
 * 0.5 and have to be changed together.
 */
#include "content/checks/presentation/screens/photo_check.h"

#include <string>

#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/screenshot_kit.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screenshot/photo_zoom.h"
#include "presentation/screenshot/screenshot_cutter.h"
#include "presentation/screenshot/screenshot_mode.h"
#include "presentation/screenshot/touch_area.h"

namespace content::photo {

REGISTER_COMPONENT(PhotoCheck)

void PhotoCheck::Start() {
  if (mode) mode->Show();
}

namespace {

using namespace platform;

// A picture scaled to the zoom 0.5 already, as the zoom would put it.
RectTransform* Layer(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
                     Color color, float scale) {
  Image* image = kit::Image(name, parent, pos, size, color);
  // The layers are only scenery; as raycast targets they could take the pointer from the controls.
  image->raycastTarget = false;
  image->transform()->SetLocalScale({scale, scale, 1});
  return image->gameObject()->GetComponent<RectTransform>();
}

RectTransform* Person(const std::string& name, Component* parent, Vector2 pos, Color color) {
  RectTransform* body = Layer(name, parent, pos, {240, 440}, color, 0.85f);
  // A child of the body, so it shares the body's scale of 0.85. Its lower edge is at 290 - 80 =
  // 210, 10 units below the body's top at 220, which leaves no gap at the neck.
  Image* head = kit::Image("Head", body, {0, 290}, {160, 160}, {0.98f, 0.85f, 0.7f, 1});
  head->SetSprite(kit::DiscSprite({250, 218, 180, 255}));
  head->raycastTarget = false;
  return body;
}

Slider* ZoomSlider(Component* parent) {
  Image* back = kit::Image("ZoomSlider", parent, kSliderPos, kSliderSize, {0.2f, 0.2f, 0.25f, 1});
  auto* slider = back->gameObject()->AddComponent<Slider>();
  RectTransform* fill = kit::Stretch("Fill", back, 6);
  fill->gameObject()->AddComponent<Image>()->SetColor({0.95f, 0.8f, 0.25f, 1});
  fill->gameObject()->GetComponent<Image>()->raycastTarget = false;
  slider->fillRect = fill;
  // Matches the scales the layers are built with, and is set without notifying so that no listener
  // runs while the scene is half built.
  slider->SetValueWithoutNotify(0.5f);
  return slider;
}

// The photo frame: four bars round an empty middle.
RectTransform* Frame(Component* parent) {
  RectTransform* frame = kit::Rect("Frame", parent, kFramePos, kFrameSize);
  constexpr float t = 8;
  // Each bar is centred on an edge of the frame, so half of its 8 units lies inside the selection
  // and half outside.
  const Vector2 half = kFrameSize * 0.5f;
  struct Bar {
    const char* name;
    Vector2 pos, size;
  };
  for (const Bar& b :
       {Bar{"Top", {0, half.y}, {kFrameSize.x, t}}, Bar{"Bottom", {0, -half.y}, {kFrameSize.x, t}},
        Bar{"Left", {-half.x, 0}, {t, kFrameSize.y}}, Bar{"Right", {half.x, 0}, {t, kFrameSize.y}}})
    kit::Image(b.name, frame, b.pos, b.size, {1, 1, 1, 1})->raycastTarget = false;
  return frame;
}

void BuildPhotoCheck() {
  Canvas* canvas = demo::Stage();
  auto* zoom = canvas->gameObject()->AddComponent<game::ScreenShotScale>();
  // At 0.575 the 3400 wide layers cover 1955 units, just more than the 1920 of the canvas, so the
  // sides stay filled at the starting zoom.
  zoom->bgTrans = {
      Layer("BgFar", canvas, {0, 120}, {3400, 1500}, {0.55f, 0.75f, 0.95f, 1}, 0.575f),
      Layer("BgNear", canvas, {0, -330}, {3400, 700}, {0.35f, 0.65f, 0.3f, 1}, 0.575f)};
  zoom->peopleTrans = {Person("Girl", canvas, kGirlPos, kGirlColor),
                       Person("Boy", canvas, kBoyPos, {0.3f, 0.5f, 0.9f, 1})};
  zoom->itemPos1 = kit::Rect("BalloonLow", canvas, {-600, 60}, {10, 10})->transform();
  zoom->itemPos2 = kit::Rect("BalloonHigh", canvas, {-600, 300}, {10, 10})->transform();
  // Starts at 180, halfway between the marks at 60 and 300, as fits zoom 0.5.
  Image* balloon = kit::Image("Balloon", canvas, {-600, 180}, {120, 150}, {0.95f, 0.3f, 0.3f, 1});
  balloon->SetSprite(kit::DiscSprite({240, 80, 80, 255}));
  balloon->raycastTarget = false;
  zoom->item = balloon->transform();

  // Almost invisible, but it keeps its raycast target, unlike the scenery, because it has to catch
  // the drag.
  Image* area = kit::Image("TouchArea", canvas, {-800, 0}, {300, 700}, {1, 1, 1, 0.08f});
  zoom->touchArea = area->gameObject()->AddComponent<game::TouchAreaBase>();
  zoom->scaleSlider = ZoomSlider(canvas);

  // The cutter sits beside the frame, not on it: the frame goes off while the capture renders.
  RectTransform* frame = Frame(canvas);
  auto* cutter = canvas->gameObject()->AddComponent<game::MyScreenshotCutter>();
  cutter->m_SelectionArea = frame;
  cutter->m_HideSelectionAreaDuringCapture = true;

  const ScreenshotParts parts = BuildScreenshotMode();
  canvas->gameObject()->AddComponent<PhotoCheck>()->mode = parts.panel;
}

}  // namespace

}  // namespace content::photo

CONTENT_SCENE("PhotoCheck", content::order::kDemo, content::photo::BuildPhotoCheck);
