/*
 * Chains two jobs: scrubbing a dirt patch with a sponge, then bringing in a wrench. A director
 * plays the first, and the finish event of each job calls back into it, so the end of the rub is
 * what starts the wrench. The sponge reports its hits to the rub job by a named message, while the
 * other links are object references set by the builders. Both jobs must be built and handed to the
 * director before its Start runs.
 */
#include "content/checks/interaction/steps/tool_job_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/item_fly_in_out.h"
#include "interaction/steps/value_drag_steps.h"
#include "interaction/trigger_activation.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/physics/collider2d.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::tool_job_check {

using namespace platform;

REGISTER_COMPONENT(ToolJobDirector, METHOD(Rubbed), METHOD(WrenchDone))
REGISTER_COMPONENT(WrenchTurn, METHOD(Play))

void ToolJobDirector::Start() {
  // Both jobs are required up front: with either one unset nothing is subscribed, logged or
  // played, rather than a chain that stops halfway.
  if (!job || !wrench) return;
  // Both listeners are attached before Play, so even a job that finished at once would be heard.
  job->finEvent.AddListener(this, &ToolJobDirector::Rubbed);
  wrench->finEvent.AddListener(this, &ToolJobDirector::WrenchDone);
  Log::Info("ToolJob: rub started");
  job->Play();
}

void ToolJobDirector::Rubbed() {
  Log::Info("ToolJob: rubbed");
  // Checked again because this runs only when the rub ends, long after Start, and the wrench may
  // be gone by then.
  if (wrench) wrench->Play();
}

void ToolJobDirector::WrenchDone() { Log::Info("ToolJob: wrench done"); }

void WrenchTurn::Play() {
  if (!picture) return;
  // The full mode is needed because 360 degrees is the same pose as 0, so a shortest-path rotation
  // would not move at all. Two loops give two whole turns, 2 * kTurnTime in all.
  Tweens::LocalRotate(picture.get(), {0, 0, 360}, kTurnTime, RotateMode::Full).SetLoops(2);
}

namespace {

// The game's picture `drawing` that takes no pointer hits (a rect of `c` while it has none).
Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color c,
               const char* drawing) {
  Image* image = kit::Image(name, parent, at, size, c);
  image->raycastTarget = false;
  return art::Show(image, drawing);
}

// The rubbing job: the sponge is the only step of its own sequence; each counted hit on the dirt
// sends "FloatValueAdd" to the job.
game::DragWithFloatValue2* BuildRub(Canvas* canvas) {
  Picture("Hood", canvas, kDirt, {520, 320}, {0.75f, 0.2f, 0.2f, 1}, "cars/car0_door_new");
  Image* shine =
      Picture("Shine", canvas, kDirt, {260, 260}, {1, 1, 0.85f, 1}, "effects/check_sparkle");
  // Built after the shine at the same centre and slightly larger, 280 against 260, so it reaches
  // 10 units past it on every side.
  Image* dirt =
      Picture("Dirt", canvas, kDirt, {280, 280}, {0.4f, 0.27f, 0.12f, 1}, "effects/check_dirt");
  // The collider and the TriggerActivation let the sponge hit the dirt as a target. This is
  // separate from pointer hits, which Picture turned off.
  dirt->gameObject()->AddComponent<BoxCollider2D>();
  dirt->gameObject()->AddComponent<game::TriggerActivation>();

  // Created before the sponge because the sponge's trigger message needs this object as its
  // receiver.
  auto* job = kit::Rect("Job", canvas)->gameObject()->AddComponent<game::DragWithFloatValue2>();
  RectTransform* tools = kit::Rect("SpongeSteps", canvas, {0, 0}, {1920, 1080});
  auto* sequence = tools->gameObject()->AddComponent<game::UIInteractiveManager>();
  // The director starts the rub through the job, so the sponge's sequence must not begin on its
  // own.
  sequence->AutoPlayFirst = false;
  // The holder marks the resting place. The sponge is at local zero inside it, the position it
  // returns to when nothing touches.
  RectTransform* holder = kit::Rect("SpongeHolder", tools, kSpongeHome, {180, 120});
  RectTransform* sponge = kit::Rect("Sponge", holder, {0, 0}, {180, 120});
  sponge->gameObject()->AddComponent<Canvas>();
  // A nested canvas needs a raycaster of its own for its picture to receive pointer hits.
  sponge->gameObject()->AddComponent<GraphicRaycaster>();
  art::Show(kit::Image("Picture", sponge, {0, 0}, {180, 120}, {0.98f, 0.85f, 0.3f, 1}),
            "tools/sponge");
  auto* scrub = sponge->gameObject()->AddComponent<game::FollowMouse>();
  scrub->isTriggerCheck = true;
  scrub->targetTriggers = {dirt->transform()};
  scrub->NotCancel = true;
  scrub->positionResetWhenUntouch = true;
  // The receiver's method is found by this string, so renaming it in the job means changing the
  // text here as well.
  scrub->InTriggerMessage = game::MyMessage(job->gameObject(), "FloatValueAdd", "", {});

  job->UI = tools;
  job->DragItem = sponge;
  job->hideItems = {dirt->transform()};
  job->displayItems = {shine->transform()};
  job->targetPos = dirt->transform();
  // The shine starts fully transparent; it is in the job's displayItems, the counterpart of the
  // dirt in hideItems.
  shine->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  return job;
}

// The wrench: flies in to the left, is dragged onto its tray, moves onto the engine and turns.
game::ItemFlyInOut* BuildWrench(Canvas* canvas) {
  auto* engine = Picture("Engine", canvas, kEngine, {300, 300}, {0.35f, 0.38f, 0.45f, 1},
                         "tools/check_engine");
  Image* tray =
      Picture("Tray", canvas, kTray, {240, 160}, {0.55f, 0.45f, 0.3f, 1}, "tools/check_tray");
  // These rects draw nothing and serve only as position markers for the flight.
  RectTransform* start = kit::Rect("FlyStart", canvas, kFlyStart);
  RectTransform* in = kit::Rect("FlyIn", canvas, kFlyIn);
  RectTransform* out = kit::Rect("FlyOut", canvas, kExit);

  RectTransform* panel = kit::Rect("WrenchPanel", canvas, {0, 0}, {1920, 1080});
  auto* fly = panel->gameObject()->AddComponent<game::ItemFlyInOut>();
  // The slot begins at the same point as FlyStart, with the wrench at its local zero, so the
  // wrench is already at the start of its flight.
  RectTransform* slot = kit::Rect("WrenchSlot", panel, kFlyStart, {10, 10});
  Image* wrench = art::Show(kit::Image("Wrench", slot, {0, 0}, {200, 80}, {0.2f, 0.7f, 0.95f, 1}),
                            "tools/check_spanner");
  auto* item = wrench->gameObject()->AddComponent<game::DragItem>();
  item->AddActionTrigger()->isShowGuide = false;
  // The wrench turns itself: the picture is its own transform, so the spin is about its own pivot.
  wrench->gameObject()->AddComponent<WrenchTurn>()->picture = wrench->transform();

  fly->mainItem = wrench->gameObject();
  fly->mainItemSlot = slot->gameObject();
  fly->startPos = start->gameObject();
  fly->inPos = in->gameObject();
  // The tray and the engine are passed as objects, so moving either picture also moves the place
  // the wrench goes to. The tray is where it waits and the engine where it is used.
  fly->standByPos = tray->gameObject();
  fly->usePos = engine->gameObject();
  fly->outPos = out->gameObject();
  fly->isUseDragItem = true;
  fly->PlayingTime = 2;
  return fly;
}

void BuildToolJobCheck() {
  for (const char* clip : {"doudou", "拿物品", "小成功", "物品入场", "物品离场", "错误音"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Scrub the dirt off, then bring the wrench to its tray", {0, 480},
            {1600, 70}, 44);
  game::DragWithFloatValue2* job = BuildRub(canvas);
  game::ItemFlyInOut* fly = BuildWrench(canvas);
  auto* director = kit::Rect("Director", canvas)->gameObject()->AddComponent<ToolJobDirector>();
  // Set right after the component is added, since the director's Start gives up if either
  // reference is empty.
  director->job = job;
  director->wrench = fly;
  rewards::BuildSharedBar(canvas, kBar);
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content::tool_job_check

CONTENT_SCENE("ToolJobCheck", content::order::kDemo, content::tool_job_check::BuildToolJobCheck);
