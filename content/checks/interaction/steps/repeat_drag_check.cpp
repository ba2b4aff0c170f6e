/*
 * Builds a car with a sponge part on it and starts that part through a component placed on the
 * part's own object. The component first listens for the finish and then queues the play call with
 * a zero delay, so the part's tools are set up before it runs.
 */
#include "content/checks/interaction/steps/repeat_drag_check.h"

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/repeated_drags.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::repeat_drag_check {

using namespace platform;

REGISTER_COMPONENT(RepeatDragStart)

void RepeatDragStart::Start() {
  auto* part = GetComponent<game::UniversalGame>();
  // Without a part on the same object there is nothing to play or to log.
  if (!part) return;
  // Subscribed before the play call is queued, so the finish cannot be missed.
  part->GetFinEvent().AddListener([] { Log::Info("RepeatDragCheck: done"); });
  // After every set-up of this frame, the tools' own sequences' included.
  game::MySuperInvoke::Run(0, {part, [part] { part->Play(); }});
}

namespace {

constexpr Color kCar{0.85f, 0.3f, 0.3f, 1};

void BuildRepeatDragCheck() {
  for (const char* clip : {"doudou", "小成功"}) Audio::AddClip(AudioClip(clip, false, 0.5));
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Rub each stain with the sponge that sparkles", {0, 470}, {1600, 70},
            42)
      ->raycastTarget = false;
  // The car's side, the stains on its body.
  for (float x : {-380.0f, 380.0f})
    art::Show(demo::Backdrop("Wheel", canvas, {x, 40}, {220, 220}, kCar), "cars/car0_wheel");
  // Built after the wheels so that it covers their tops: the body spans y 20 to 340 and the wheels
  // y -70 to 150, an overlap of 130 units.
  Image* car =
      art::Show(demo::Backdrop("Car", canvas, {0, 180}, {1400, 320}, kCar), "cars/car0_body");
  // The starter has to go on the object BuildSpongePart returns, because it finds the part with
  // GetComponent on itself.
  BuildSpongePart(canvas, car->rectTransform())->gameObject()->AddComponent<RepeatDragStart>();
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content::repeat_drag_check

CONTENT_SCENE("RepeatDragCheck", content::order::kDemo,
              content::repeat_drag_check::BuildRepeatDragCheck);
