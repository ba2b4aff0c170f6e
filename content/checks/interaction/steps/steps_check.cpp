#include "content/checks/interaction/steps/steps_check.h"

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "platform/audio/audio.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::steps_check {

using namespace platform;

namespace {

constexpr Color kLabel{0.1f, 0.1f, 0.15f, 1};
constexpr Color kButtonColour{0.95f, 0.8f, 0.3f, 1};

// A step of kind T on the child `name` of the sequence, aimed at `target`.
template <class T>
T* StepOn(Component* sequence, const char* name, Component* target) {
  auto* step = kit::Rect(name, sequence, {0, 0}, {10, 10})->gameObject()->AddComponent<T>();
  step->InteractiveItem = target->gameObject();
  return step;
}

void BuildStepsCheck() {
  for (const char* clip : {"xiaochenggong", "错误音", "小成功", "daojuchuxian", "变身音效"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Press the button, then drag the piece onto its slot", {0, 460},
            {1500, 70}, 44);

  // The sequence spans the stage; its own rect takes no presses, so only its parts shake it.
  RectTransform* steps = kit::Rect("Steps", canvas, {0, 0}, {1920, 1080});
  auto* sequence = steps->gameObject()->AddComponent<game::UIInteractiveManager>();
  sequence->effectWhenFinish = true;
  sequence->MarkWhenFinish = true;

  Button* button = kit::Button("Button", steps, kButton, {260, 120}, kButtonColour);
  demo::ButtonFace(button->GetComponent<Image>(), kButtonColour);
  kit::Text("Label", button, "Press", {0, 0}, {260, 120}, 44, kLabel);
  // The piece is a spare part for the gap it fits.
  Image* slot = art::Show(
      kit::Image("Slot", steps, kSlot, {kSlotSize, kSlotSize}, {0.3f, 0.34f, 0.42f, 1}), "ui/slot");
  Image* piece = art::Show(
      kit::Image("Piece", steps, kPiece, {kPieceSize, kPieceSize}, {0.45f, 0.85f, 0.5f, 1}),
      "tools/check_gear");

  auto* press = StepOn<game::ClickOneTime>(steps, "PressStep", button);
  press->guideInfo.guideType = game::GuideType::Click;
  press->guideInfo.clickTran = button->transform();
  StepOn<game::DelayOneTime>(steps, "WaitStep", steps)->delayTime = 1;
  StepOn<game::DragOneTime>(steps, "DragStep", piece)->targetPosGO = slot->gameObject();
  StepOn<game::UIItemSound>(steps, "SoundStep", steps)->soundName = "小成功";

  // The stars fly to the mark's holder; the mark sits on it, hidden until 2 s after the finish.
  RectTransform* holder = kit::Rect("MarkHolder", canvas, kMark, {120, 120});
  kit::Image("Ring", holder, {0, 0}, {120, 120}, {0.1f, 0.12f, 0.18f, 0.8f})
      ->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 32));
  Image* mark = kit::Image("Mark", holder, {0, 0}, {96, 96}, {0.35f, 0.9f, 0.4f, 1});
  mark->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 32));
  art::Show(mark, "ui/mark_right");
  sequence->mark = mark->transform();

  rewards::BuildMarkDisplayEffect(canvas);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content::steps_check

CONTENT_SCENE("StepsCheck", content::order::kDemo, content::steps_check::BuildStepsCheck);
