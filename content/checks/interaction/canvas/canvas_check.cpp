/*
 * Builds two rubbing surfaces side by side and joins them to one flow component on the canvas
 * object. On the left the sponge's sequence plays by itself and its surface reports "Rubbed". On
 * the right control passes through a chain: CanvasCheckFlow::Start plays the BrushChangeImage
 * step, the step runs the start sequence, its button leads to a "Play" message for the brush's
 * sequence, and the finished painting reports "Painted". The links are object references and
 * method names in strings, so both ends must change together.
 */
#include "content/checks/interaction/canvas/canvas_check.h"

#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/canvas/canvas_drivers.h"
#include "interaction/canvas/image_change.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/image/texture.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

// Rubbed and Painted are listed here because the finish messages below call them by name; renaming
// one means changing its string in BuildCanvasCheck too.
REGISTER_COMPONENT(CanvasCheckFlow, METHOD(Rubbed), METHOD(Painted))

// No view on the step's object: its start sequence starts at once.
void CanvasCheckFlow::Start() {
  // The builder sets paintStep as one of its last acts; without it the Start button's sequence
  // would not be played.
  if (paintStep) paintStep->Play();
}

void CanvasCheckFlow::Rubbed() { Log::Info(kCanvasRubbed); }

void CanvasCheckFlow::Painted() {
  // The constant is the bare word because the label shows it as well, so the log adds the prefix
  // here; kCanvasRubbed already contains its own.
  Log::Info(std::string("CanvasCheck: ") + kCanvasPainted);
  if (paintedLabel) paintedLabel->SetText(kCanvasPainted);
}

namespace {

// The textures take the surface's size, 400 x 300, so one pixel covers one canvas unit.
constexpr int kW = static_cast<int>(kCanvasSurfaceSize.x),
              kH = static_cast<int>(kCanvasSurfaceSize.y);

std::shared_ptr<Texture2D> Stripes() {
  auto picture = Texture2D::Create(kW, kH);
  // Whole-number division picks the band: rows 0 to 29 give 0 and colour A, rows 30 to 59 give 1
  // and colour B. The 300 rows make ten bands, and the last row, 299, gives 9 and so colour B.
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      picture->SetPixel32(x, y, (y / kCanvasStripe) % 2 ? kCanvasStripeB : kCanvasStripeA);
  return picture;
}

// A surface object at `at` with its trigger box; the caller adds the surface.
Image* SurfaceObject(const std::string& name, Component* parent, Vector2 at) {
  Image* image = kit::Image(name, parent, at, kCanvasSurfaceSize);
  // The image takes no pointer hits, so it cannot catch a press meant for something else; the tool
  // meets the surface through the box collider, which has the same size.
  image->raycastTarget = false;
  image->gameObject()->AddComponent<BoxCollider2D>()->SetSize(kCanvasSurfaceSize);
  image->gameObject()->AddComponent<game::TriggerActivation>();
  return image;
}

// A tool in its tray at `home`, lifted by a press and rubbed over `surface`, as the only step of
// a sequence; returns the sequence.
game::UIInteractiveManager* ToolSequence(const std::string& name, Component* parent, Vector2 home,
                                         const char* picture, Transform* surface, bool autoPlay) {
  RectTransform* steps = kit::Rect(name + "Steps", parent, {0, 0}, {10, 10});
  auto* sequence = steps->gameObject()->AddComponent<game::UIInteractiveManager>();
  // The sponge passes true and is ready at once. The brush passes false and waits for the "Play"
  // message that the start sequence sends.
  sequence->AutoPlayFirst = autoPlay;
  RectTransform* tray = kit::Rect(name + "Tray", steps, home, {160, 160});
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, {150, 150}, {0.3f, 0.3f, 0.3f, 1}),
            "crafts/tray");
  Image* tool = art::Show(kit::Image(name, tray, {0, 0}, {90, 90}), picture);
  auto* follow = tool->gameObject()->AddComponent<game::FollowMouse>();
  follow->followStartType = game::FollowStartType::ClickStart;
  follow->isTriggerCheck = true;
  // The trigger check is bound to this one surface, so the sponge is not matched with the
  // painting, nor the brush with the stripes.
  follow->targetTriggers = {surface};
  follow->NotCancel = true;
  follow->positionResetWhenUntouch = true;
  follow->isShowGuide = false;
  return sequence;
}

}  // namespace

void BuildCanvasCheck() {
  Canvas* canvas = demo::Stage();
  rewards::BuildSharedBar(canvas, kCanvasBarAt);  // before the painting surface reads it
  kit::Text("Title", canvas, "Rub the stripes free, then press Start and paint the white", {0, 490},
            {1850, 70}, 40);
  auto* flow = canvas->gameObject()->AddComponent<CanvasCheckFlow>();

  // The grey lies behind the surface at the same place and size, not in front of it: rubbing
  // brings out the stripes on Reveal, above the grey.
  demo::Backdrop("Cover", canvas, kCanvasRevealAt, kCanvasSurfaceSize,
                 Color(kCanvasCover.ToColor()));
  Image* reveal = SurfaceObject("Reveal", canvas, kCanvasRevealAt);
  auto* rub = reveal->gameObject()->AddComponent<game::ImageChange>();
  rub->width = kW;
  rub->height = kH;
  rub->originTexture = Stripes();
  // The message goes to the canvas object, which is why the flow component is added to it before
  // this point.
  rub->finishMessage = game::MyMessage(canvas->gameObject(), "Rubbed", flow);
  reveal->gameObject()->AddComponent<game::ImageChangeCompletion>();
  ToolSequence("Sponge", canvas, kCanvasSpongeHome, "tools/sponge", reveal->transform(), true);

  demo::Backdrop("Paper", canvas, kCanvasPaintAt, kCanvasSurfaceSize, {1, 1, 1, 1});
  Image* paint = SurfaceObject("Paint", canvas, kCanvasPaintAt);
  auto* surface = paint->gameObject()->AddComponent<game::ImageChange2>();
  surface->width = kW;
  surface->height = kH;
  surface->showProgressBar = true;
  game::UIInteractiveManager* brush = ToolSequence("Brush", canvas, kCanvasBrushHome,
                                                   "crafts/paintbrush", paint->transform(), false);

  // The start sequence: the button, then the brush's sequence started; it waits there for the
  // painting's finish to advance it.
  RectTransform* start = kit::Rect("StartSteps", canvas, {0, 0}, {10, 10});
  auto* startSequence = start->gameObject()->AddComponent<game::UIInteractiveManager>();
  // This sequence must not start by itself: the BrushChangeImage step below gets it as StartBtn
  // and starts it when played. Its children are its steps, in the order they are created: Start,
  // StartBrush, WaitForPaint.
  startSequence->AutoPlayFirst = false;
  Button* button = demo::LabelledButton("Start", start, "Start", kCanvasStartButton, {220, 100},
                                        {0.2f, 0.6f, 0.3f, 1});
  button->gameObject()->AddComponent<game::ClickOneTime>()->InteractiveItem = button->gameObject();
  auto* go = kit::Rect("StartBrush", start, {0, 0}, {10, 10})
                 ->gameObject()
                 ->AddComponent<game::SendMessageOneTime>();
  go->myMessage = game::MyMessage(brush->gameObject(), "Play", brush);
  kit::Rect("WaitForPaint", start, {0, 0}, {10, 10})
      ->gameObject()
      ->AddComponent<game::UIInteractiveTriggerItem>();

  auto* step = canvas->gameObject()->AddComponent<game::BrushChangeImage>();
  step->StartBtn = start;
  step->BrushDragItem = brush->transform();
  step->ImageTrigger = paint->transform();
  step->finMsg = game::MyMessage(canvas->gameObject(), "Painted", flow);
  // The label starts empty and is filled by Painted, so any text in it shows that the whole
  // right-hand chain has run.
  flow->paintedLabel =
      kit::Text("PaintedLabel", canvas, "", kCanvasPaintedLabel, {400, 80}, 56, {1, 1, 1, 1});
  flow->paintStep = step;
  MakeGuide(canvas);
}

}  // namespace content

CONTENT_SCENE("CanvasCheck", content::order::kDemo, content::BuildCanvasCheck);
