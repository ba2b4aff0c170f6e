/*
 * Draws a picture in code, saves it to a file and loads it back into a second frame, beside a knob
 * to drag along a track and a pair of message components. The Save and Load buttons call
 * PictureCheckDemo by method name; it works through two holders that share one picture name and
 * reports the outcome in the status text. Load needs a file written by an earlier Save.
 */
#include "content/checks/presentation/effects/picture_check.h"

#include <string>
#include <tuple>

#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/scene_components/test_components.h"
#include "platform/core/missing_piece.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

void PictureCheckDemo::Save() {
  if (!platform::Given(*this, drawing, "drawing") || !platform::Given(*this, status, "status"))
    return;
  // The path shown is built from the data folder and `picName`, here ending in picture_check.png.
  // A false return from SaveTexture puts the failure on screen instead.
  status->SetText(drawing->SaveTexture()
                      ? "Saved to " + (Folders::Data() / drawing->picName).string() + ".png"
                      : "Could not save the picture");
}

void PictureCheckDemo::Load() {
  if (!platform::Given(*this, copy, "copy") || !platform::Given(*this, status, "status")) return;
  status->SetText(copy->LoadTexture() ? "Loaded" : "No picture saved yet");
}

REGISTER_COMPONENT(PictureCheckDemo, METHOD(Save), METHOD(Load))

namespace {

// Given to both holders, which is how the copy finds the file that the drawing saved.
constexpr const char* kPicture = "picture_check";

// Diagonal stripes with a yellow disc; rows count from the bottom.
Color32 Drawing(int x, int y, int w, int h) {
  // Both offsets are in units of the width, dy being scaled by h / w, so the disc stays round in a
  // 480 by 320 picture: 0.04 is a radius of 0.2 squared, or 96 pixels.
  const float dx = (x + 0.5f) / w - 0.5f, dy = ((y + 0.5f) / h - 0.5f) * h / w;
  if (dx * dx + dy * dy <= 0.04f) return {255, 215, 40, 255};
  // Pixels with equal x + y share a stripe, and the integer division changes it every 40: sums 0
  // to 39 are blue, 40 to 79 red, and 80 starts blue again.
  return ((x + y) / 40) % 2 ? Color32{220, 70, 60, 255} : Color32{60, 110, 220, 255};
}

game::Texture2DSL* PictureHolder(Image* image) {
  auto* holder = image->gameObject()->AddComponent<game::Texture2DSL>();
  holder->picName = kPicture;
  holder->autoLoad = false;  // loaded by the button
  return holder;
}

// The knob on its track: held, `TestTouchBtn` puts it at the pointer's world point, which on
// the screen canvas lands in canvas units, then holds it between the markers at the ends.
void BuildTrack(Canvas* canvas) {
  Image* bar = kit::Image("Track", canvas, {0, -380}, {1200, 12}, {0.47f, 0.51f, 0.59f, 1});
  Image* knob = kit::Image("Knob", bar, {0, 0}, {70, 70});
  knob->SetSprite(kit::DiscSprite({250, 250, 250, 255}, 70));
  auto* touch = knob->gameObject()->AddComponent<game::TestTouchBtn>();
  // The markers span the bar's 1200 units across and 0 to 50 in height, so the knob can be lifted
  // a little but not pulled below the bar.
  touch->topLeft = kit::Rect("TopLeft", bar, {-600, 50}, {0, 0});
  touch->bottomRight = kit::Rect("BottomRight", bar, {600, 0}, {0, 0});
}

}  // namespace

void BuildPictureCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Pictures", {0, 440}, {900, 100}, 64);

  Image* drawing = kit::Image("Drawing", canvas, {-450, 130}, {480, 320});
  drawing->SetSprite(kit::MakeSprite(480, 320, Drawing));
  Image* copy = kit::Image("Copy", canvas, {450, 130}, {480, 320});
  copy->SetSprite(kit::SolidSprite({115, 115, 122, 255}));  // an empty frame until loaded

  auto* check = canvas->gameObject()->AddComponent<PictureCheckDemo>();
  check->drawing = PictureHolder(drawing);
  check->copy = PictureHolder(copy);
  check->status =
      kit::Text("Status", canvas, "Save the drawing, then load it", {0, -320}, {1600, 70}, 36);

  for (const auto& [label, method, x] :
       {std::tuple{"Save", "Save", -150.0f}, std::tuple{"Load", "Load", 150.0f}}) {
    Button* button = kit::Button(std::string("Button") + label, canvas, {x, -170}, {240, 100},
                                 {0.95f, 0.95f, 0.9f, 1});
    demo::ButtonFace(button->GetComponent<Image>(), {0.95f, 0.95f, 0.9f, 1});
    kit::Text("Label", button, label, {0, 0}, {240, 100}, 40, {0.1f, 0.1f, 0.15f, 1});
    button->onClick.AddSceneListener(check, method);
  }

  BuildTrack(canvas);
  // The receiver is created first, so it exists by the time the sender is added.
  GameObject::Create("Receiver")->AddComponent<game::ReceiveTest>();
  GameObject::Create("Sender")->AddComponent<game::SendTest>();
}

}  // namespace content

CONTENT_SCENE("PictureCheck", content::order::kDemo, content::BuildPictureCheck);
