/*
 * Builds a small road scene to photograph and the screenshot mode that does it.
 * BuildScreenshotCheck registers the sound clips, draws the scenery, puts three buttons over it
 * and builds the mode, whose panel the "PhotoMode" button opens. The buttons carry a
 * ViewItemDisplay that fades them and a DisplayWithSS that ties them to the mode, so they leave
 * the picture while it is open without any code here to hide them.
 */
#include "content/checks/presentation/screens/screenshot_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/screenshot_kit.h"
#include "content/scenes.h"
#include "platform/audio/audio.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screenshot/screenshot_mode.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// Something worth a photo: the sun over a road with a car on it.
void Scenery(Canvas* canvas) {
  kit::Image("Sun", canvas, {-620, 300}, {180, 180})->SetSprite(demo::SunPicture({180, 180}));
  kit::Image("Grass", canvas, {0, -230}, {1920, 620}, {0.35f, 0.65f, 0.3f, 1});
  kit::Image("Road", canvas, {0, -120}, {1920, 180}, {0.3f, 0.3f, 0.33f, 1});
  // The stripes run from -800 to 800 in steps of 320, which leaves 320 - 140 = 180 units of road
  // between two of them.
  for (int i = 0; i < 6; ++i)
    kit::Image("Stripe" + std::to_string(i), canvas, {-800.0f + 320 * i, -120}, {140, 16},
               {0.95f, 0.95f, 0.9f, 1});
  // The car of the main road, in its parts: the cabin behind the body, the wheels in front.
  RectTransform* car = kit::Rect("Car", canvas, {120, -40}, {420, 140});
  art::Show(kit::Image("Cabin", car, {-20, 100}, {240, 96}, {0.6f, 0.85f, 1, 1}),
            "cars/car0_cabin");
  art::Show(kit::Image("Window", car, {-20, 100}, {190, 66}, {0.6f, 0.85f, 1, 1}),
            "cars/car0_windows");
  art::Show(kit::Image("Body", car, {0, 0}, {420, 140}, {0.9f, 0.25f, 0.2f, 1}), "cars/car0_body");
  // The wheels are centred on the body's lower edge (-140 / 2 = -70), so half of each shows below
  // it. On the canvas they reach down to -40 - 70 - 50 = -160, still on the road, which ends at
  // -210.
  art::Show(kit::Image("WheelBack", car, {-130, -70}, {100, 100}, {0.1f, 0.1f, 0.1f, 1}),
            "cars/car0_wheel");
  art::Show(kit::Image("WheelFront", car, {130, -70}, {100, 100}, {0.1f, 0.1f, 0.1f, 1}),
            "cars/car0_wheel");
  kit::Text("Title", canvas, "Screenshot check", {0, 470}, {900, 70}, 44);
}

// A bottom-row button that hides while the mode is open.
Button* LevelButton(Canvas* canvas, const std::string& name, float x) {
  Button* button = kit::Button(name, canvas, {x, -440}, {260, 100}, {0.95f, 0.95f, 0.9f, 1});
  demo::ButtonFace(button->GetComponent<Image>(), {0.95f, 0.95f, 0.9f, 1});
  kit::Text("Label", button, name, {0, 0}, {260, 100}, 36, {0.1f, 0.1f, 0.15f, 1});
  GameObject* go = button->gameObject();
  auto* display = go->AddComponent<game::ViewItemDisplay>();
  display->displayAnimType = game::DisplayAnimType::Fade;
  // The two flags go together: the button is on show from the start, and only the mode hides it.
  display->HideAtStart = false;
  display->ShowAtStart = true;
  go->AddComponent<game::DisplayWithSS>()->IsActive = true;  // not of the mode: hides in it
  return button;
}

}  // namespace

void BuildScreenshotCheck() {
  for (const char* clip : {"拍照", "daojuchuxian", "chuxian"})
    Audio::AddClip(AudioClip(clip, false, 0.4));
  Canvas* canvas = demo::Stage();
  Scenery(canvas);
  LevelButton(canvas, "Level1", -560);
  LevelButton(canvas, "Level2", -240);
  Button* open = LevelButton(canvas, "PhotoMode", 560);
  const ScreenshotParts parts = BuildScreenshotMode();
  // The mode has to exist by now, since its panel is the listener's target; "Show" is looked up by
  // name. The level buttons get no listener and are there only to be hidden.
  open->onClick.AddSceneListener(parts.panel, "Show");
}

}  // namespace content

CONTENT_SCENE("ScreenshotCheck", content::order::kDemo, content::BuildScreenshotCheck);
