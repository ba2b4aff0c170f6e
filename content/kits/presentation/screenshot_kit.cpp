/*
 * Builds the photo mode's interface as two branches under one root canvas: the panel with its
 * frame and buttons, and the preview on a canvas of its own above it. The builder makes both, then
 * hands the preview to the panel, which is the link a taken photo follows. Buttons are wired in
 * different ways: the close button calls the panel by method name, the camera button carries its
 * own component, and the preview's buttons are handed to the preview component as fields.
 */
#include "content/kits/presentation/screenshot_kit.h"

#include <string>

#include "content/kits/presentation/demo_kit.h"
#include "platform/render/capture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/screenshot/screenshot_mode.h"
#include "presentation/screenshot/screenshot_preview.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

constexpr Color kFrameColor{0.98f, 0.8f, 0.25f, 1};
constexpr Color kLabelColor{0.1f, 0.1f, 0.15f, 1};

// A labelled button in the game's button face.
Button* LabelledButton(const std::string& name, Component* parent, const std::string& label,
                       Vector2 pos, Vector2 size, Color color) {
  Button* button = kit::Button(name, parent, pos, size, color);
  demo::ButtonFace(button->GetComponent<Image>(), color);
  kit::Text("Label", button, label, {0, 0}, size, 34, kLabelColor);
  return button;
}

// A piece of the mode: shown while the mode is open, hidden otherwise.
void BelongsToTheMode(GameObject* go) {
  go->AddComponent<game::ViewItemDisplay>()->displayAnimType = game::DisplayAnimType::Fade;
  auto* display = go->AddComponent<game::DisplayWithSS>();
  display->IsActive = true;
  display->IsSameDisplay = true;
}

// Four bars round the screen.
void PhotoFrame(Component* parent) {
  RectTransform* frame = kit::Stretch("PhotoFrame", parent);
  const float t = 36;
  struct Bar {
    const char* name;
    // A size of 0 marks the axis along which the bar stretches with the screen; the other axis
    // holds the thickness.
    Vector2 min, max, size;
  };
  // The bars overlap in 36 by 36 corners, which does not show at full opacity because they share
  // one opaque colour.
  for (const Bar& b : {Bar{"Top", {0, 1}, {1, 1}, {0, t}}, Bar{"Bottom", {0, 0}, {1, 0}, {0, t}},
                       Bar{"Left", {0, 0}, {0, 1}, {t, 0}}, Bar{"Right", {1, 0}, {1, 1}, {t, 0}}}) {
    platform::Image* bar = kit::Image(b.name, frame, {0, 0}, b.size, kFrameColor);
    RectTransform* rt = bar->GetComponent<RectTransform>();
    rt->SetAnchorMin(b.min);
    rt->SetAnchorMax(b.max);
    // On the axis where both anchors meet, the pivot takes the anchor's value, so the bar grows
    // inward from the screen edge. The top bar gets (0.5, 1) and hangs 36 units down; a pivot of
    // 0.5 there would push half its thickness off the screen.
    rt->SetPivot({b.min.x == b.max.x ? b.min.x : 0.5f, b.min.y == b.max.y ? b.min.y : 0.5f});
    rt->SetAnchoredPosition({0, 0});
    // With stretched anchors the size is relative to the parent, so it is set again once the
    // anchors are in place: 0 means the parent's full length.
    rt->SetSizeDelta(b.size);
  }
  // Marked on the frame, not on each bar, so the four bars fade as one.
  BelongsToTheMode(frame->gameObject());
}

game::ScreenShotManager* Panel(Component* root) {
  RectTransform* view = kit::Stretch("View", root);
  // This name, "View" and the root canvas's name together spell `kScreenshotPanelPath`. Renaming
  // any of them breaks the lookup by path unless the constant changes too.
  RectTransform* package = kit::Stretch("ScreenShotPackage横屏", view);
  GameObject* go = package->gameObject();
  go->AddComponent<CanvasGroup>();
  go->AddComponent<game::ViewDisplay>();
  auto* panel = go->AddComponent<game::ScreenShotManager>();
  panel->screenshotTaker = go->AddComponent<ScreenshotTaker>();

  RectTransform* hint = kit::Rect("group_fade", package, {0, 380}, {800, 90});
  kit::Text("Hint", hint, "Take a photo!", {0, 0}, {800, 90}, 52, {1, 1, 1, 1});
  PhotoFrame(package);
  Button* camera =
      LabelledButton("CameraButton", package, "Photo", {820, 0}, {200, 200}, {0.55f, 0.85f, 1, 1});
  camera->gameObject()->AddComponent<game::ScreenShotBtn>();
  BelongsToTheMode(camera->gameObject());
  Button* close = LabelledButton("CloseButton", package, "Close", {820, -400}, {200, 90},
                                 {0.95f, 0.95f, 0.9f, 1});
  // The method is bound by its name as text, so the compiler will not notice if `Hide` is renamed.
  close->onClick.AddSceneListener(panel, "Hide");
  return panel;
}

game::MyValidationCanvas* Preview(Component* root) {
  Canvas* canvas = kit::SubCanvas("PreviewCanvas", root, 90);
  // The canvas is switched off rather than its object, so the preview component beneath it stays
  // active and can turn the canvas on through `m_Canvas`.
  canvas->SetEnabled(false);
  RectTransform* panel = kit::Rect("Preview", canvas, {0, 0}, {1120, 820});
  panel->gameObject()->AddComponent<platform::Image>()->SetColor({0.95f, 0.93f, 0.85f, 1});
  auto* preview = panel->gameObject()->AddComponent<game::MyValidationCanvas>();
  preview->isInstance = true;
  preview->m_Canvas = canvas;
  preview->m_ImageContainer = panel;
  // The photo area is 16:9. Centred 70 up, it ends at -200, which leaves 70 units above the
  // buttons, whose tops are at -270.
  preview->m_Texture =
      kit::Rect("Photo", panel, {0, 70}, {960, 540})->gameObject()->AddComponent<RawImage>();
  const Color buttonColor{0.55f, 0.85f, 1, 1};
  preview->saveBtn = LabelledButton("Save", panel, "Save", {-330, -320}, {240, 100}, buttonColor);
  preview->cancelBtn =
      LabelledButton("Discard", panel, "Discard", {0, -320}, {240, 100}, buttonColor);
  preview->shareBtn = LabelledButton("Share", panel, "Share", {330, -320}, {240, 100}, buttonColor);
  return preview;
}

}  // namespace

ScreenshotParts BuildScreenshotMode() {
  // Added only when the list is empty, so resolutions set up elsewhere are kept and a second call
  // adds none.
  if (ScreenCapture::resolutions().empty()) ScreenCapture::AddResolution("screen", 0, 0);
  Canvas* root = kit::ScreenCanvas("Canvas_public_相机");
  // Must stay below the preview canvas's 90, or the panel would cover the photo.
  root->SetSortingOrder(80);
  ScreenshotParts parts;
  parts.panel = Panel(root);
  parts.preview = Preview(root);
  parts.panel->validationCanvas = parts.preview;
  return parts;
}

}  // namespace content
