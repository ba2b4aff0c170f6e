/*
 * Plays the appearance of an item as tweens followed by one delayed end step. The base keeps the
 * two things the shows share: a record of the canvas as it was before the item was lifted, and the
 * token of the pending end step. A show lifts the canvas if it needs to, starts its tweens and
 * calls `EndAfter` last; the end step then runs the show's closing effects and restores the
 * canvas. Tween handles are kept so that a new show can kill the motion of the one it interrupts.
 */
#include "presentation/tweens/item_display_anim.h"

#include <utility>

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/ui_move_path.h"

namespace game {

using platform::Canvas;
using platform::Ease;
using platform::Transform;
using platform::Vector3;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(ItemDisplayAnimBase, METHOD(Show), METHOD(ShowGuide), METHOD(HideGuide),
                   METHOD(AnimPlay), METHOD(PlayAnim), METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(ItemDisplayAnim)
REGISTER_COMPONENT(ItemDisplayAnimWithGuide)
REGISTER_COMPONENT(ItemDisplayAnim2)
REGISTER_COMPONENT(ItemDisplayAnim3, METHOD(Play), METHOD(Finish))

// ---------------------------------------------------------------------------------- the guide

namespace {
// Initialised at compile time, so a hook set during static initialisation elsewhere is not
// overwritten later.
constinit GuideArrowHook::Fn guideArrow = nullptr;
}  // namespace

GuideArrowHook::Fn GuideArrowHook::Set(Fn hook) { return std::exchange(guideArrow, hook); }

GuideArrowHook::Fn GuideArrowHook::Get() { return guideArrow; }

bool GuideArrowHook::CreateArrowAt(Transform* item) {
  if (!guideArrow) return false;
  guideArrow(item);
  return true;
}

// ---------------------------------------------------------------------------------- base

void ItemDisplayAnimBase::Awake() {
  // A copy made by cloning starts with no run of its own.
  canvas_ = {};
  // Only forgotten, not cancelled: a token copied from the source would name the source's own end
  // step.
  end_ = 0;
}

void ItemDisplayAnimBase::ShowGuide() {
  platform::Log::Info("ShowGuide");
  GuideArrowHook::CreateArrowAt(transform());
}

void ItemDisplayAnimBase::AnimPlay() {
  Show();
  platform::Log::Info("AnimPlay 11");
}

void ItemDisplayAnimBase::PlayAnim() {
  Show();
  platform::Log::Info("PlayAnim 11");
}

void ItemDisplayAnimBase::Finish() { finEvent.Invoke(); }

void ItemDisplayAnimBase::LiftCanvas() {
  Canvas* canvas = GetComponent<Canvas>();
  // Recorded by the first lift of a run only. With a canvas at order 5, a second show during the
  // run would otherwise record 88 and leave the item on top for good. The record must also come
  // before the canvas is added, or `added` would be false.
  if (!canvas_.lifted)
    canvas_ = {true, canvas == nullptr, canvas && canvas->overrideSorting(),
               canvas ? canvas->sortingOrder() : 0};
  if (!canvas) canvas = MethodExtensionForObjects::GetOrAddComponent<Canvas>(this, false);
  if (!canvas) return;
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(MyUGUI::kTopOrder);
}

void ItemDisplayAnimBase::RestoreCanvas() {
  if (!canvas_.lifted) return;
  // The record is emptied as it is taken, so the next lift records the canvas afresh.
  const CanvasRecord found = std::exchange(canvas_, {});
  if (found.added) {
    MethodExtensionForObjects::RemoveComponentTry<Canvas>(gameObject());
  } else if (Canvas* canvas = GetComponent<Canvas>()) {
    canvas->SetOverrideSorting(found.overrideSorting);
    canvas->SetSortingOrder(found.sortingOrder);
  }
}

void ItemDisplayAnimBase::EndAfter(float delay, std::function<void()> step) {
  if (end_) MySuperInvoke::Cancel(end_);
  end_ = MySuperInvoke::Run(delay, Action(this, [this, step = std::move(step)] {
                              // Cleared before the step runs, so a later show does not cancel a
                              // spent token, and a token set by the step itself is kept.
                              end_ = 0;
                              if (step) step();
                              RestoreCanvas();
                            }));
}

void ItemDisplayAnimBase::Sparkle(bool on) {
  if (on) ParticleManager::SmallSuccess(transform());
}

// ----------------------------------------------------------------------------------
// ItemDisplayAnim

void ItemDisplayAnim::Awake() {
  ItemDisplayAnimBase::Awake();
  // Handles are dropped without a kill, since in a clone they could still refer to the source's
  // tweens.
  move_ = turn_ = scale_ = {};
  if (platform::RectTransform* rect = platform::RectOf(this))
    restPosition_ = rect->anchoredPosition();
  restRotation_ = transform()->localRotation();
  MyUGUI::FadeWithRay(this, defAlpha, 0);
}

// Killed tweens leave the item mid-motion, so a show has to set its own starting rotation, scale
// or position afterwards.
void ItemDisplayAnim::StopMotion() {
  move_.Kill();
  turn_.Kill();
  scale_.Kill();
}

void ItemDisplayAnim::Show() {
  showEvent.Invoke();
  if (topLayerWhenAnim) LiftCanvas();
  MyUGUI::FadeWithRay(this, 1, IsFade ? 1.0f : 0.0f);
  StopMotion();
  Transform* t = transform();
  if (IsRotate) {
    // A quarter turn four times over: one whole turn that ends on the resting angle.
    t->SetLocalRotation(restRotation_);
    // Each loop adds 90° to where the last one ended, and linear easing keeps the speed even
    // across the joins. With `time` 1 the four legs take 0.25 s each.
    turn_ = Tweens::Rotate(t, t->eulerAngles() + Vector3{0, 0, 90}, time * 0.25f)
                .SetEase(Ease::Linear)
                .SetLoops(4, platform::LoopType::Incremental);
  }
  if (IsScale) {
    t->SetLocalScale(Vector3::one() * scaleStart);
    // The second leg replaces the first in `scale_`, so `StopMotion` reaches whichever is running.
    // With the defaults the scale goes from 0.01 to 1.1 by 0.5 s and to 1 by 1 s, when the end
    // step is due.
    scale_ = Tweens::Scale(t, scaleEnd, time * 0.5f)
                 .OnComplete([this] { scale_ = Tweens::Scale(transform(), 1, time * 0.5f); }, this);
  }
  Sparkle(AutoParticle);
  MyPlaySound::Play(soundName);
  EndAfter(time, [] { MyPlaySound::SmallSuccess(); });
}

// ---------------------------------------------------------------------------------- with the guide

void ItemDisplayAnimWithGuide::Show() {
  showEvent.Invoke();
  if (topLayerWhenAnim) LiftCanvas();
  StopMotion();
  // A show that cuts into a running drop would otherwise start from the point where that drop was
  // killed.
  if (platform::RectTransform* rect = platform::RectOf(this))
    rect->SetAnchoredPosition(restPosition_);
  move_ = MyUGUI::AnchorMoveToWithDisplay(transform(), {0, -100}, kDropTime, true);
  Sparkle(AutoParticle);
  MyPlaySound::Play(soundName);
  // The empty step leaves only the canvas to restore.
  EndAfter(kDropTime, {});
}

// Replaces the base's guide arrow with the outline; the hook is not called here.
void ItemDisplayAnimWithGuide::ShowGuide() {
  platform::Log::Info("ShowGuide");
  if (xuXian) MyUGUI::Fade(xuXian.get(), 1.0f, kOutlineFade);
}

void ItemDisplayAnimWithGuide::HideGuide() {
  platform::Log::Info("HideGuide");
  if (xuXian) MyUGUI::Fade(xuXian.get(), 0.0f, kOutlineFade);
}

// ---------------------------------------------------------------------------------- along a path

void ItemDisplayAnim2::Awake() {
  ItemDisplayAnimBase::Awake();
  MyUGUI::FadeWithRay(this, 0, 0);
  // The first waypoint itself may be null, so it is tested as well as the list, before its
  // position is asked for.
  if (!movePath || movePath->posArray.empty() || !movePath->posArray.front()) {
    platform::Log::Error("ItemDisplayAnim2 on '" + objectName() +
                         "': no move path with a first waypoint; the item stays where it is");
    return;
  }
  transform()->SetPosition(movePath->GetFirstPos());
}

void ItemDisplayAnim2::Show() {
  MyUGUI::FadeWithRay(this, 1, 0);
  if (movePath) movePath->Move();
  // Counted from the start of the move, whatever the length of the path. This show lifts no
  // canvas, so the restore that follows finds nothing to do.
  EndAfter(kSparkleDelay, [this] {
    Sparkle(AutoParticle);
    MyPlaySound::Play(soundName);
  });
}

// ---------------------------------------------------------------------------------- scale up

void ItemDisplayAnim3::Awake() {
  ItemDisplayAnimBase::Awake();
  scale_ = {};
  MyUGUI::FadeWithRay(this, 0, 0);
}

void ItemDisplayAnim3::Show() {
  LiftCanvas();
  MyUGUI::FadeWithRay(this, 1, 0);
  // Two live tweens would both drive the scale. The new one starts from the scale reached so far,
  // so a repeat after a finished show has no growth left to display.
  scale_.Kill();
  scale_ = Tweens::Scale(transform(), scaleEndValue, time);
  EndAfter(time, [this] {
    Sparkle(AutoParticle);
    MyPlaySound::Play("huanyifu");
  });
}

// Not virtual: a call through an `ItemDisplayAnimBase` pointer raises the base's event, not this
// one.
void ItemDisplayAnim3::Finish() { finEvent.Invoke(); }

}  // namespace game
