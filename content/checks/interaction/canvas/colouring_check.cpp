/*
 * Builds a colouring surface, a brush to drag and the buttons that drive it. The builder generates
 * every texture in code and fills in the ImageChange3 component; the buttons then call that
 * component directly by method name. ColouringCheckFlow plays it in Start, after the builder has
 * set all its fields.
 */
#include "content/checks/interaction/canvas/colouring_check.h"

#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/trigger_activation.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(ColouringCheckFlow)

void ColouringCheckFlow::Start() {
  if (canvas) canvas->Play();
}

namespace {

// Calls `pixel` once for each of the 480 x 270 pixels. The picture and both brushes go through
// here, so they have the same size and a point on one matches the same point on the others.
std::shared_ptr<Sprite> Whole(Color32 (*pixel)(int, int)) {
  auto t = Texture2D::Create(kColouringW, kColouringH);
  for (int y = 0; y < kColouringH; ++y)
    for (int x = 0; x < kColouringW; ++x) t->SetPixel32(x, y, pixel(x, y));
  return Sprite::Create(t);
}

// Ignores the position, which makes a flat brush; the two parameters are there to fit what Whole
// expects.
Color32 Red(int, int) { return kColouringRed; }

}  // namespace

void BuildColouringCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Colour the picture, choose the other brush, then save", {0, 490},
            {1850, 70}, 40);
  const Vector2 size{float(kColouringW), float(kColouringH)};
  RectTransform* face = kit::Rect("Face", canvas, kColouringAt, size);
  face->gameObject()->AddComponent<BoxCollider2D>()->SetSize(size);
  face->gameObject()->AddComponent<game::TriggerActivation>();
  auto* colouring = face->gameObject()->AddComponent<game::ImageChange3>();
  colouring->width = kColouringW;
  colouring->height = kColouringH;
  colouring->imageCanvas = kit::Image("Picture", face, {0, 0}, size);
  colouring->imageCanvas->SetSprite(Whole(ColouringPicture));
  colouring->imageCanvas->raycastTarget = false;
  // The two arrays run in parallel: the name at an index belongs to the sprite at the same index.
  // Add a brush to both, in the same place.
  colouring->brushNameArray = {"red", "stripes"};
  colouring->brushSpriteArray = {Whole(Red), Whole(ColouringStripe)};
  // Both small views are 160 x 90, a third of the canvas each way, so they keep its shape.
  colouring->brushImg = demo::Backdrop("BrushView", canvas, {-780, 380}, {160, 90}, {1, 1, 1, 1});
  colouring->imageCanvasMask =
      demo::Backdrop("MaskView", canvas, {-560, 380}, {160, 90}, {1, 1, 1, 1});
  colouring->SetSaveKey(kColouringSaveKey);

  colouring->dragItem = BuildColouringBrush(canvas, kColouringBrushHome, 60, "crafts/paintbrush");

  // The names here are what the buttons send to ChangeBrush, so they must match brushNameArray
  // letter for letter.
  const struct {
    const char* name;
    Vector2 at;
    Color colour;
  } buttons[] = {{"red", kColouringRedButton, {0.85f, 0.15f, 0.15f, 1}},
                 {"stripes", kColouringStripesButton, {0.2f, 0.3f, 0.85f, 1}}};
  for (const auto& b : buttons)
    demo::LabelledButton(std::string("Button") + b.name, canvas, b.name, b.at, {220, 100}, b.colour)
        ->onClick.AddSceneListener(colouring, "ChangeBrush", Value(std::string(b.name)));
  demo::LabelledButton("ButtonSave", canvas, "Save", kColouringSaveButton, {220, 100},
                       {0.2f, 0.6f, 0.3f, 1})
      ->onClick.AddSceneListener(colouring, "Save");

  canvas->gameObject()->AddComponent<ColouringCheckFlow>()->canvas = colouring;
}

}  // namespace content

CONTENT_SCENE("ColouringCheck", content::order::kDemo, content::BuildColouringCheck);
