/*
 * Runs what happens when a dragged tool is dropped on a target, together with two small games and
 * a creature that wanders between bounds. A reaction typically takes the tool in AnimPlay, moves
 * it into a slot or hides it, runs its effects from delayed calls bound to the reaction, and then
 * hands the tool back. Where the player has to work the target, a touch pad or rotating control
 * sends the progress, and the hand-back waits for the end of that progress instead of a timer. The
 * games listen to the finish events of their parts and raise their own when the last part is done.
 */
#include "levels/cleaning/wipe_reactions.h"

#include <cmath>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/touch_pads.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "levels/kitchen/pour_reactions.h"
#include "levels/repair/tool_hand_over.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Quaternion;
using platform::Ref;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
namespace Tweens = platform::Tweens;
namespace Hand = ToolHandOver;

REGISTER_COMPONENT(MaBuCaAnim, METHOD(Finish))
REGISTER_COMPONENT(MaBuCaAnim2, METHOD(Play), METHOD(ValueAdd), METHOD(Finish))
REGISTER_COMPONENT(MaBuGame, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(SaoBaAnim, METHOD(RotateOneTime))
REGISTER_COMPONENT(ZhiZhuWangAnim)
REGISTER_COMPONENT(XiangZiDisplayAnim)
REGISTER_COMPONENT(DaQiTongAnim, METHOD(ValueChangeEvent), METHOD(GameEnd))
REGISTER_COMPONENT(ZhenCtrl, METHOD(AnimPlay), METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(RubbingGame, METHOD(Play), METHOD(AnimPlay), METHOD(Finish))
REGISTER_COMPONENT(ChongMove, METHOD(Play), METHOD(StartMove), METHOD(FlowTop), METHOD(FlowDown),
                   METHOD(FlowLeft), METHOD(FlowRight), METHOD(Stop), METHOD(PickUp),
                   METHOD(PickDown), METHOD(BeKilled))

namespace {

// Used both as the length of the move into the slot and as the delay before the effects, so an
// effect starts when the tool has arrived. Changing one use without the other makes the wipe start
// early or late.
constexpr float kHoldTime = 0.2f;
constexpr const char* kWipeSound = "shua";

GameObject* ToolOf(const Ref<Transform>& tool) { return tool ? tool->gameObject() : nullptr; }

// The object is activated before Play because EndBurst leaves it switched off after an earlier
// run.
void Burst(const Ref<platform::ParticleSystem>& particles) {
  if (!particles) return;
  particles->gameObject()->SetActive(true);
  particles->Play();
}

// Stops the particles now and switches them off `after` seconds later.
void EndBurst(const platform::Component& owner, const Ref<platform::ParticleSystem>& particles,
              float after) {
  if (!particles) return;
  particles->Stop();
  // The reference is tested again because the particles may be gone when the delay ends. The call
  // isn't cancelled by a new Burst, so a burst started within `after` seconds is switched off as
  // well.
  MySuperInvoke::Run(after, Action(&owner, [particles] {
                       if (particles) particles->gameObject()->SetActive(false);
                     }));
}

void MovePath(const Ref<UIMovePath>& path) {
  if (path) path->Move();
}

// The opening of the held-tool reactions: the guide ends, the tool stops blocking, is frozen and
// held in `slot`. False (logged by the hold) for a tool without a canvas of its own.
bool TakeAndHold(DragItemAnimLauncher& reaction, GameObject* tool, const Ref<Transform>& slot) {
  // A tool that is gone returns false before anything has changed. Callers must return on false,
  // since their timed steps assume a tool lying in the slot.
  if (!Live(tool)) return false;
  Hand::EndGuide();
  Hand::SetBlocking(tool, false);
  reaction.DragItemActionStart(tool);
  return Hand::HoldIn(tool, slot.get(), kHoldTime, reaction);
}

// The tool blocks again and is handed back.
void GiveBack(GameObject* tool) {
  // Undoes the SetBlocking(false) made when the tool was taken, so a reaction that turned blocking
  // off ends here and not with ContinueCtrl alone.
  Hand::SetBlocking(tool, true);
  Hand::ContinueCtrl(tool);
}

}  // namespace

// ----------------------------------------------------------------------------------- MaBuCaAnim

void MaBuCaAnim::AnimPlay(GameObject* targetGO) {
  // Two nested delays follow: the wipe starts after kHoldTime, and the hand-back comes kWipeTime
  // after that. Both are bound to this reaction, while the rag is held by a reference of its own.
  if (!TakeAndHold(*this, targetGO, slot)) return;
  const Ref<GameObject> rag = targetGO;
  MySuperInvoke::Run(kHoldTime, Action(this, [this, rag] {
                       Burst(liZi);
                       MovePath(movePath);
                       MyUGUI::Fade(display.get(), 0.0f, kWipeTime);
                       // The second argument delays the sound, so the three strokes are queued at
                       // once and heard 0, 1 and 2 seconds into the wipe.
                       for (const float at : {0.0f, 1.0f, 2.0f}) MyPlaySound::Play(kWipeSound, at);
                       MySuperInvoke::Run(kWipeTime, Action(this, [this, rag] {
                                            EndBurst(*this, liZi, kParticleOff);
                                            GiveBack(rag.get());
                                          }));
                     }));
}

// ---------------------------------------------------------------------------------- MaBuCaAnim2

void MaBuCaAnim2::Start() { Hand::SetBlocking(gameObject(), false); }

// Only starts the rubbing. The tool stays in the slot until ValueAdd finds the spot full, which is
// why it is remembered in `target` and not just in the delayed call.
void MaBuCaAnim2::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) return;
  target = targetGO->transform();
  if (!TakeAndHold(*this, targetGO, slot)) return;
  // The spot itself starts to block only after the hold, when the pad is already playing. Until
  // then, and again after Finish, its blocking is off.
  MySuperInvoke::Run(kHoldTime, Action(this, [this] {
                       Play();
                       Hand::SetBlocking(gameObject(), true);
                     }));
}

// Resets the progress and can also be called directly, without a dropped tool. In that case
// `target` keeps whatever it held before.
void MaBuCaAnim2::Play() {
  value = 0;
  if (touchPad) {
    touchPad->Play();
    // Once: a listener added at every play made a spot rubbed again fill twice as fast.
    MethodExtensionForEvents::ChangeListener(touchPad->touchEvent, this, &MaBuCaAnim2::ValueAdd);
  }
  if (guideView) guideView->Show();
}

// One touch event adds 0.1 / durationTime, so events arriving every 0.1 s fill the spot in about
// durationTime seconds. With durationTime 2 an event adds 0.05, and about 20 events are needed.
void MaBuCaAnim2::ValueAdd() {
  value += 0.1f / durationTime;
  LimitExec* limit = LimitExec::Instance();
  // The fade runs exactly as long as its throttle interval, so each fade ends about when the next
  // may begin. At value 0.3 the dirt is heading for alpha 0.7.
  if (display && limit->IsUsable("Fade", kFadeInterval, this))
    MyUGUI::Fade(display.get(), 1 - value, kFadeInterval);
  if (limit->IsUsable("Effect", kEffectInterval, this)) {
    Burst(liZi);
    MovePath(movePath);
    if (!soundName.empty()) MyPlaySound::Play(soundName);
  }
  // The value is tested first, so the "Value1" throttle isn't touched before the spot is full.
  // After that it keeps further touch events within kDoneInterval from finishing the spot a second
  // time.
  if (value < 1 || !limit->IsUsable("Value1", kDoneInterval, this)) return;
  if (touchPad) touchPad->Stop();
  if (guideView) guideView->Hide();
  EndBurst(*this, liZi, kParticleOff);
  // The tool is handed back before Finish raises finEvent, so listeners find it already released.
  GiveBack(ToolOf(target));
  Finish();
}

void MaBuCaAnim2::Finish() {
  Hand::SetBlocking(gameObject(), false);
  finEvent.Invoke();
}

// ------------------------------------------------------------------------------------- MaBuGame

void MaBuGame::Start() {
  // A list that is already filled is kept. Otherwise the spots are collected from the children,
  // inactive ones included.
  if (!maBuCaAnim2s.empty()) return;
  for (MaBuCaAnim2* spot : gameObject()->GetComponentsInChildren<MaBuCaAnim2>(true))
    maBuCaAnim2s.emplace_back(spot);
}

void MaBuGame::Play() {
  if (!maBu) {
    platform::Log::Error("MaBuGame on '" + objectName() + "': no rag");
    return;
  }
  if (auto* view = maBu->GetComponent<ViewItemDisplay>()) view->Show();
  maBu->Play();
  // Added beside the rag's other listeners (a script waiting for the rag keeps its own), once
  // however often the game is played.
  MethodExtensionForEvents::AddListener1Time(maBu->finEvent, this, &MaBuGame::Finish);
  // lastValue goes back to zero together with the bar; a value left from an earlier game would
  // make Update compare against a position the bar no longer shows.
  if (ProgressBar* bar = ProgressBar::Instance()) bar->ShowWithZero();
  lastValue = 0;
  isPlaying = true;
}

// Moves the bar to the mean progress of all spots. With four spots at 1, 0.5, 0 and 0 the mean is
// 0.375.
void MaBuGame::Update() {
  if (!isPlaying || maBuCaAnim2s.empty()) return;
  float sum = 0;
  for (const auto& spot : maBuCaAnim2s)
    if (spot) sum += spot->value;
  // The divisor is the full list size, so a spot that no longer exists counts as zero progress.
  const float mean = sum / static_cast<float>(maBuCaAnim2s.size());
  // lastValue changes only when the bar is moved, so small steps add up until together they exceed
  // kBarStep and none is lost.
  if (std::abs(mean - lastValue) <= kBarStep) return;
  if (ProgressBar* bar = ProgressBar::Instance()) bar->UpdateValue(mean, kBarTime);
  lastValue = mean;
}

void MaBuGame::Finish() {
  // Cleared first, so that Update can't pull the bar back from the full value set below.
  isPlaying = false;
  if (maBu)
    if (auto* view = maBu->GetComponent<ViewItemDisplay>()) view->Hide();
  if (ProgressBar* bar = ProgressBar::Instance()) {
    bar->UpdateValue(1, kBarTime);
    // The bar gets kBarTime to fill before it is hidden. The instance is looked up again then,
    // because the shared bar may have gone in the meantime.
    MySuperInvoke::Run(kBarTime, Action(this, [] {
                         if (ProgressBar* shared = ProgressBar::Instance()) shared->Hide(false);
                       }));
  }
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  finEvent.Invoke();
}

// ------------------------------------------------------------------------------------ SaoBaAnim

void SaoBaAnim::AnimPlay(GameObject* targetGO) {
  // The sweep is timed from the end of the hold: strokes start every kStrokeGap, the garbage
  // begins to fade after 1 s, and the broom goes back after kSweepTime. IsHideUIView keeps the
  // view hidden from the drop until that hand-back.
  if (!Live(targetGO)) return;
  if (IsHideUIView) UIView::Hide();
  DragItemActionStart(targetGO);
  Transform* broom = targetGO->transform();
  // The parent is set before the move, so that local zero means the pivot's position. From then on
  // the broom follows the pivot's sweep and its strokes.
  if (saoBaRotateSlot) broom->SetParent(saoBaRotateSlot.get());
  Tweens::LocalMove(broom, Vector3{}, kHoldTime);
  const Ref<GameObject> tool = targetGO;
  MySuperInvoke::Run(
      kHoldTime, Action(this, [this, tool] {
        if (boQi && boQiPos) Tweens::Move(boQi.get(), boQiPos->position(), 0.5f);
        if (saoBaRotateSlot && saoBaPos)
          Tweens::Move(saoBaRotateSlot.get(), saoBaPos->position(), kSweepTime)
              .SetEase(platform::Ease::Linear);
        for (int i = 0; i < 4; ++i)
          MySuperInvoke::Run(kStrokeGap * static_cast<float>(i), {this, &SaoBaAnim::RotateOneTime});
        MySuperInvoke::Run(1, Action(this, [this] { HideGarbage(lajiArray); }));
        MySuperInvoke::Run(kSweepTime, Action(this, [this, tool] {
                             Hand::ContinueCtrl(tool.get());
                             if (IsHideUIView) UIView::Show();
                           }));
      }));
}

// One stroke swings out for half of kStrokeGap and back for the other half, so it ends as the next
// one is due. Sound and particles come at the turning point.
void SaoBaAnim::RotateOneTime() {
  if (!saoBaRotateSlot) return;
  const Ref<Transform> pivot = saoBaRotateSlot;
  Tweens::LocalRotate(pivot.get(), Vector3{0, 0, kStrokeAngle}, kStrokeGap / 2)
      .OnComplete(
          [this, pivot] {
            MyPlaySound::Play(kWipeSound);
            if (pivot) Tweens::LocalRotate(pivot.get(), Vector3{}, kStrokeGap / 2);
            Burst(saoBaLiZi);
          },
          this);
}

void SaoBaAnim::HideGarbage(const std::vector<Ref<Transform>>& trans) {
  for (const auto& t : trans) MyUGUI::Fade(t.get(), 0.0f, 1);
}

// ------------------------------------------------------------------------------- ZhiZhuWangAnim

void ZhiZhuWangAnim::AnimPlay(GameObject* targetGO) {
  // Counted from the drop, the effects start at 0.2 s and the tool goes back at 0.4 s. The web's
  // 0.5 s fade runs on until 0.7 s, so the tool is free before the web has vanished.
  if (!Live(targetGO)) return;
  Hand::EndGuide();
  Hand::SetBlocking(targetGO, false);
  DragItemActionStart(targetGO);
  Transform* tool = targetGO->transform();
  if (dragSlot) tool->SetParent(dragSlot.get());
  Tweens::LocalMove(tool, Vector3{}, kHoldTime);
  Tweens::LocalRotate(tool, Vector3{}, kHoldTime);
  const Ref<GameObject> held = targetGO;
  MySuperInvoke::Run(kHoldTime, Action(this, [this, held] {
                       if (jumpAnim) jumpAnim->PlayOneTime();
                       MyUGUI::Fade(zhiZhuWang.get(), 0.0f, 0.5f);
                       MyPlaySound::Play("蜘蛛网");
                       MySuperInvoke::Run(kHoldTime, Action(this, [this, held] {
                                            if (jumpAnim) jumpAnim->Stop();
                                            GiveBack(held.get());
                                          }));
                     }));
}

// --------------------------------------------------------------------------- XiangZiDisplayAnim

void XiangZiDisplayAnim::Start() { MyUGUI::FadeImmediate(transform(), 0); }

// The delay is bound to the box and not to the tool, which has been switched off by then. The tool
// is still handed back so that its drag can carry on.
void XiangZiDisplayAnim::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) return;
  Hand::EndGuide();
  Hand::SetBlocking(targetGO, false);
  DragItemActionStart(targetGO);
  targetGO->SetActive(false);  // the box takes its place for good
  MyUGUI::FadeImmediate(transform(), 1);
  MyUGUI::AnchorMoveToWithDisplay(transform(), Vector2{0, -kDropHeight}, kDropTime, true);
  MyPlaySound::Play("碰撞");
  const Ref<GameObject> item = targetGO;
  MySuperInvoke::Run(kToHandBack, Action(this, [item] { GiveBack(item.get()); }));
}

// --------------------------------------------------------------------------------- DaQiTongAnim

void DaQiTongAnim::Start() {
  if (huaDongTiShi) huaDongTiShi->SetActive(false);
  MyUGUI::FadeImmediate(display.get(), 0);
  if (!rotatingTouchControl) return;
  rotatingTouchControl->ValueChangeEvent.AddListener(this, &DaQiTongAnim::ValueChangeEvent);
  rotatingTouchControl->finEvent.AddListener(this, &DaQiTongAnim::GameEnd);
}

// Sets no timer: the dropped pump is replaced by `display`, and it stays switched off until the
// rotating control reports its end to GameEnd.
void DaQiTongAnim::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) return;
  Hand::EndGuide();
  // The pump is on the tyre: a hand still showing the way here would only get in the way.
  if (auto* pump = targetGO->GetComponent<DragItem>()) pump->HideGuideLoop();
  target = targetGO->transform();
  Hand::SetBlocking(targetGO, false);
  DragItemActionStart(targetGO);
  targetGO->SetActive(false);
  MyUGUI::FadeImmediate(display.get(), 1);
  if (huaDongTiShi) huaDongTiShi->SetActive(true);
  if (rotatingTouchControl) rotatingTouchControl->Play();
}

// Cross-fades two pictures by the control's value: at 0.25 showItem heads for alpha 0.25 and
// hideItem for 0.75. The fades follow every change, while the stroke and its sound are limited to
// one per kJumpInterval.
void DaQiTongAnim::ValueChangeEvent(float v) {
  if (LimitExec::Instance()->IsUsable("Jump1Time", kJumpInterval, this)) {
    if (jumpAnim) jumpAnim->PlayOneTime();
    MyPlaySound::Play("打气");
  }
  MyUGUI::Fade(showItem.get(), v, kTyreTime);
  MyUGUI::Fade(hideItem.get(), 1 - v, kTyreTime);
}

void DaQiTongAnim::GameEnd() {
  platform::Log::Info("daqi end");
  MyUGUI::FadeImmediate(display.get(), 0);
  if (rotatingTouchControl) rotatingTouchControl->gameObject()->SetActive(false);
  if (huaDongTiShi) huaDongTiShi->SetActive(false);
  GameObject* pump = ToolOf(target);
  // Without a remembered pump only the control, the hint and the picture are put away. Otherwise
  // the pump is activated again before it is handed back.
  if (!pump) return;
  pump->SetActive(true);
  GiveBack(pump);
}

// ------------------------------------------------------------------------------------- ZhenCtrl

void ZhenCtrl::Start() {
  if (display && startPos) display->SetPosition(startPos->position());
}

// One stitch goes to endPos and back, taking twice kStitchTime. The tweens use the markers' local
// positions, so the needle and both markers need the same parent space for the path to meet them.
void ZhenCtrl::AnimPlay() {
  if (!display || !startPos || !endPos) return;
  display->SetPosition(startPos->position());
  const Ref<Transform> needle = display;
  // Copied now, so the way back doesn't depend on startPos still existing or on where it has
  // moved.
  const Vector3 back = startPos->localPosition();
  Tweens::LocalMove(needle.get(), endPos->localPosition(), kStitchTime)
      .OnComplete(
          [needle, back] {
            if (needle) Tweens::LocalMove(needle.get(), back, kStitchTime);
          },
          needle.get());
  MyPlaySound::Play("针缝");
}

// ---------------------------------------------------------------------------------- RubbingGame

void RubbingGame::Play() {
  if (caiView) caiView->Show();
  if (dragItem)
    if (auto* view = dragItem->GetComponent<ViewItemDisplay>()) view->Show();
  // The grater gets its first sweep only after kStartDelay. Each listener carries its own index,
  // which tells Swept which of the three sweeps has ended.
  MySuperInvoke::Run(kStartDelay, Action(this, [this] {
                       if (dragItem) {
                         dragItem->ChangeArrowBtn(arrowBtn1.get());
                         dragItem->Play();
                       }
                       const Ref<ArrowOrbitBtn> btns[] = {arrowBtn1, arrowBtn2, arrowBtn3};
                       for (int run = 0; run < 3; ++run)
                         if (btns[run])
                           btns[run]->finishEvent.AddListener(this, [this, run] { Swept(run); });
                     }));
}

void RubbingGame::AnimPlay() {
  if (dragItem) dragItem->gameObject()->SetActive(false);
  if (paoSiAnim) paoSiAnim->Play();
}

// Run `run` (0 to 2) was swept: the grating runs, then the grater comes back with the next sweep,
// or after the last the vegetable goes and the game finishes.
void RubbingGame::Swept(int run) {
  AnimPlay();
  if (!paoSiAnim) return;
  // ChangeListener replaces the step set by the previous sweep; otherwise the steps for runs 0 and
  // 1 would run again when a later grating ends.
  MethodExtensionForEvents::ChangeListener(paoSiAnim->finEvent, this, [this, run] {
    if (run == 2) {
      if (caiView) caiView->Hide();
      MySuperInvoke::Run(kToFinish, {this, &RubbingGame::Finish});
      return;
    }
    if (!dragItem) return;
    dragItem->gameObject()->SetActive(true);
    // Run 0 leads to arrowBtn2 and run 1 to arrowBtn3; run 2 has already returned above. The
    // grater is active again before it gets its new sweep.
    dragItem->ChangeArrowBtn((run == 0 ? arrowBtn2 : arrowBtn3).get());
  });
}

// ------------------------------------------------------------------------------------ ChongMove

void ChongMove::Play() {
  // The bounds are centred on the position at this call. With y 100 and OffsetY 30 they are 130
  // and 70, so the first leg covers 30 units and later ones 60. An axis with offset 0 doesn't
  // move.
  const Vector3 at = transform()->localPosition();
  const Quaternion facing = transform()->localRotation();
  if (OffsetY != 0) {
    startY = at.y + OffsetY;
    endY = at.y - OffsetY;
    // The current rotation is kept for the leg opposite to the starting one, and the starting leg
    // gets it turned by 180 degrees. The x axis below follows the same rule.
    const Quaternion turned = facing * Quaternion::Euler({180, 0, 0});
    rotateTop = StartTop ? turned : facing;
    rotateDown = StartTop ? facing : turned;
  }
  if (OffsetX != 0) {
    // FlowLeft runs to this value, which is the larger x when OffsetX is positive: from x 10 with
    // offset 40, "left" is 50 and "right" is -30.
    startX = at.x + OffsetX;
    endX = at.x - OffsetX;
    const Quaternion turned = facing * Quaternion::Euler({0, 180, 0});
    rotateLeft = StartLeft ? turned : facing;
    rotateRight = StartLeft ? facing : turned;
  }
  StartMove();
}

// Uses the bounds stored by Play and doesn't compute new ones. With both offsets set, the two axes
// run as separate tweens side by side.
void ChongMove::StartMove() {
  if (OffsetY != 0) StartTop ? FlowTop() : FlowDown();
  if (OffsetX != 0) StartLeft ? FlowLeft() : FlowRight();
}

// Moves along one axis and, on completion, calls `next`, which starts the opposite leg, so the
// movement repeats until it is stopped. Each leg draws its own duration, so two moving axes drift
// out of step and the path varies.
platform::Tween ChongMove::Leg(bool vertical, float to, const Quaternion& facing, bool turn,
                               void (ChongMove::*next)()) {
  const float duration = platform::Random::Range(timeMin, timeMax);
  Transform* t = transform();
  platform::Tween leg =
      vertical ? Tweens::LocalMoveY(t, to, duration) : Tweens::LocalMoveX(t, to, duration);
  leg.SetEase(platform::Ease::Linear).OnComplete([this, next] { (this->*next)(); }, this);
  // The turn is a tween of its own and isn't returned, so tweener1 and tweener2 refer to the
  // movement only.
  if (turn) Tweens::LocalRotate(t, facing, kTurnTime);
  return leg;
}

void ChongMove::FlowTop() {
  tweener1 = Leg(true, startY, rotateTop, ChangeLookAtTop, &ChongMove::FlowDown);
}
void ChongMove::FlowDown() {
  tweener1 = Leg(true, endY, rotateDown, ChangeLookAtTop, &ChongMove::FlowTop);
}
void ChongMove::FlowLeft() {
  tweener2 = Leg(false, startX, rotateLeft, true, &ChongMove::FlowRight);
}
void ChongMove::FlowRight() {
  tweener2 = Leg(false, endX, rotateRight, true, &ChongMove::FlowLeft);
}

void ChongMove::Stop() {
  tweener1.Kill();
  tweener2.Kill();
}

// The legs are stopped first, so that they don't pull the creature away from the hand.
void ChongMove::PickUp() {
  Stop();
  MyPlaySound::Play("虫子惨叫");
  if (shadow) MyUGUI::FadeImmediate(shadow.get(), 0);
}

// Goes back to the bounds set by Play, wherever the creature was put down. The first leg starts
// from the drop point with the usual range of durations, so its speed depends on the distance.
void ChongMove::PickDown() {
  StartMove();
  if (shadow) MyUGUI::FadeImmediate(shadow.get(), 1);
}

void ChongMove::BeKilled() {
  isDead = true;
  MyUGUI::FadeImmediate(transform(), 0);
  MyPlaySound::Play("蚊子啊");
}

}  // namespace game
