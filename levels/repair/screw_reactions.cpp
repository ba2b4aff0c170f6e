/*
 * Plays out a screw being turned by a wrench or screwdriver, from taking the dropped tool over to
 * giving it back. In the single-screw kinds `Start` sets the opening views and adds the listeners,
 * `AnimPlay` stores the tool in `target`, the sweeps or the circling control call back into the
 * reaction, and a closing step passes the tool to `Hand::ContinueCtrl`. The chain kind only
 * strings such reactions together through their `finEvent`. Many steps are timed by fixed
 * `MySuperInvoke` delays rather than by the end of a tween, so a changed duration also means
 * checking the delays that count on it.
 */
#include "levels/repair/screw_reactions.h"

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/turning_controls.h"
#include "levels/repair/tool_hand_over.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;
namespace Tweens = platform::Tweens;
namespace Hand = ToolHandOver;
using namespace screw;

REGISTER_COMPONENT(BanShouAnimCtrl, METHOD(Play), METHOD(Part2))
REGISTER_COMPONENT(BanShouAnimCtrl2, METHOD(Play), METHOD(Part2))
REGISTER_COMPONENT(BanShouAnimType2Ctrl1, METHOD(Play), METHOD(Part2), METHOD(HideLuoSi))
REGISTER_COMPONENT(BanShouAnimType2Ctrl2, METHOD(Play), METHOD(Part2), METHOD(Standby))
REGISTER_COMPONENT(BanShouLuoSiAnim, METHOD(Play), METHOD(HandleEventAction),
                   METHOD(ArrowOrbitBtnEnd))
REGISTER_COMPONENT(BanShouLuoSiAnim2, METHOD(Play), METHOD(HandleEventAction),
                   METHOD(ArrowOrbitBtnEnd))
REGISTER_COMPONENT(Lv2ShuGuiLuoSiAnim, METHOD(Play), METHOD(HandleEventAction),
                   METHOD(ArrowOrbitBtnEnd))
REGISTER_COMPONENT(Lv2ShuGuiLuoSiAnim2, METHOD(Play), METHOD(HandleEventAction), METHOD(Finish),
                   METHOD(PlayTest))
REGISTER_COMPONENT(LuoSiDaoTotalCtrl, METHOD(Play), METHOD(Finish))

namespace {

constexpr Vector3 Angle(float z) { return {0, 0, z}; }

// An empty reference gives null, so the delayed steps can ask for the tool without checking first
// whether one was stored.
GameObject* ToolOf(const Ref<Transform>& tool) { return tool ? tool->gameObject() : nullptr; }

// The opening of the kinds that switch the tool off while a picture of it works: the guide
// ends, the tool is stored, stops blocking, is put in action and switched off. False (logged)
// without a tool.
bool HandOver(DragItemAnimLauncher& reaction, GameObject* tool, Ref<Transform>& target) {
  // Checked before anything is touched: on false `target` keeps its former value and the callers
  // return before they show a picture or start a control.
  if (!Live(tool)) {
    platform::Log::Error(reaction.type().name + " on '" + reaction.objectName() + "': no tool");
    return false;
  }
  Hand::EndGuide();
  target = tool->transform();
  Hand::SetBlocking(tool, false);
  // The action starts while the tool is still active; switching it off comes last.
  reaction.DragItemActionStart(tool);
  tool->SetActive(false);
  return true;
}

// Their closing: the picture goes, the tool is back on, blocking, and handed back.
void HandBackTool(const Ref<Transform>& target, const Ref<Transform>& luoSiDao) {
  // The picture goes even when no tool is stored; only the steps after it need one.
  MyUGUI::FadeImmediate(luoSiDao.get(), 0);
  GameObject* tool = ToolOf(target);
  if (!tool) return;
  // Switched on before `ContinueCtrl`, so the tool is active again by the time its own control
  // carries on.
  tool->SetActive(true);
  Hand::SetBlocking(tool, true);
  Hand::ContinueCtrl(tool);
}

// The tool picture slides onto the screw from 50 right and 50 up (linear, like every anchored
// move), fading in over the first quarter.
void SlideIn(const Ref<Transform>& picture) {
  MyUGUI::AnchorMoveToWithDisplay(picture.get(), Vector2{-kSlideOffset, -kSlideOffset}, kSlideTime,
                                  true);
}

// To `angle` the short way (324 to 360 turns +36), ending any turn still running.
void TurnShortWay(const Ref<Transform>& slot, float angle) {
  if (!slot) return;
  // Progress events can come faster than the 0.5 s turn. Each new one drops the running tween and
  // starts from the angle reached so far, and since `angle` is absolute, no rotation is lost or
  // added twice. The short way follows the finger only while progress moves by less than half a
  // turn per event: from 0 to 0.6 would be a target of 216 degrees, reached by turning back 144.
  Tweens::Kill(slot.get());
  Tweens::LocalRotate(slot.get(), Angle(angle), kTurnTime, platform::RotateMode::Shortest);
}

// The control hidden at once: transparent and not blocking.
void HideControl(const Ref<RotatingTouchControl>& control) {
  if (control) MyUGUI::FadeWithRay(control.get(), 0, 0);
}

// The control shown over the screw: it starts counting, draws on top and takes the pointer.
void ShowControlOnTop(const Ref<RotatingTouchControl>& control) {
  if (!control) return;
  control->Play();
  MyUGUI::ToTop(control->transform());
  // Get-or-add keeps a repeated showing from stacking a second raycaster on the control.
  control->gameObject()->GetOrAddComponent<platform::GraphicRaycaster>();
}

// The held tool rocks: to +angle, to -angle, back to 0 over one turn step (a quarter, a half, a
// quarter of it).
void Rock(const Ref<Transform>& slot, float angle) {
  if (!slot) return;
  // With 25 degrees the legs are 25 in 0.125 s, 50 in 0.25 s and 25 in 0.125 s, an even 200
  // degrees per second. The last leg goes to an absolute 0, so repeated rocks don't drift. The
  // lambdas copy `slot` because they run after this function has returned.
  constexpr float kQuarter = kTurnTime / 4;
  MyUGUI::Rotate(slot.get(), Angle(angle), kQuarter)
      .OnComplete(
          [slot, angle] {
            MyUGUI::Rotate(slot.get(), Angle(-angle), 2 * kQuarter)
                .OnComplete([slot] { MyUGUI::Rotate(slot.get(), Angle(0), kQuarter); }, slot.get());
          },
          slot.get());
}

void HideOwnView(DragItemAnimLauncher& reaction) {
  if (auto* view = reaction.GetComponent<ViewItemDisplay>()) {
    view->Hide();
    return;
  }
  platform::Log::Warning(reaction.type().name + " on '" + reaction.objectName() +
                         "': no ViewItemDisplay to hide");
}

void PlayFrames(const Ref<UIFrameAnim>& frames, bool on) {
  if (!frames) return;
  if (on)
    frames->Play();
  else
    frames->Stop();
}

// The 720-degree turn with a turn sound every 0.5 s.
void FullTurn(DragItemAnimLauncher& reaction, const Ref<Transform>& top) {
  // 720 degrees in 2 s makes 180 per sound interval, the same half turn as one gesture step. The
  // sounds fall at 0, 0.5, 1 and 1.5 s; the loop stops at 3 because at 2 s the turn is over.
  // Callers time their closing steps by `kFullTurnTime`, not by a completion callback.
  MyUGUI::Rotate(top.get(), Angle(720), kFullTurnTime);
  MyPlaySound::Play(kTurnSound);
  for (int i = 1; i < 4; ++i)
    MySuperInvoke::Run(kTurnKeyInterval * static_cast<float>(i),
                       Action(&reaction, [] { MyPlaySound::Play(kTurnSound); }));
}

// The control hidden until the tool arrives, and every progress step to `HandleEventAction`.
template <class Reaction>
void ListenToControl(Reaction& r) {
  // A template because the reactions using it share no base class that has the control and
  // `HandleEventAction`. The listener stays after the finish, which is why those handlers guard
  // their closing with `finished_`.
  HideControl(r.rotatingTouchControl);
  if (r.rotatingTouchControl)
    r.rotatingTouchControl->ValueChangeEvent.AddListener(&r,
                                                         [&r](float v) { r.HandleEventAction(v); });
}

// The screwdriver kinds, once the tool sits in the slot: the control shows on top, the tool
// gives way to the screwdriver picture (drawn on top too).
template <class Reaction>
void ShowDriver(Reaction& r) {
  ShowControlOnTop(r.rotatingTouchControl);
  if (r.luoSiDaoAnim) MyUGUI::ToTop(r.luoSiDaoAnim->transform());
  // Transparent instead of switched off, unlike in `HandOver`: the tool stays active in its slot,
  // and the finish only has to set its alpha back to 1.
  Hand::SetAlpha(ToolOf(r.target), 0);
  MyUGUI::FadeImmediate(r.luoSiDao.get(), 1);
}

// A screwdriver turn step (at most one per 0.5 s): the frames play for one turn while the top
// view turns by `angle`.
template <class Reaction>
void DriverTurnStep(Reaction& r, float angle) {
  // The limit equals the turn time, so one added turn has run its 0.5 s before the next is
  // accepted. The progress value plays no part in the angle: how far the screw turns depends on
  // how long the player keeps circling, not on how far.
  if (!LimitExec::Instance()->IsUsable(kTurnKey, kTurnKeyInterval, &r)) return;
  PlayFrames(r.luoSiDaoAnim, true);
  MyUGUI::RotateAdd(r.luoSiFuShi.get(), Angle(angle), kTurnTime);
  MyPlaySound::Play(kTurnSound);
  MySuperInvoke::Run(kTurnTime, Action(&r, [&r] { PlayFrames(r.luoSiDaoAnim, false); }));
}

}  // namespace

// ------------------------------------------------------------------------------ ArrowScrewTurn

template <class Self>
void ArrowScrewTurn<Self>::Start() {
  MyUGUI::FadeImmediate(luoSiDao.get(), 0);
  // The sweeps are joined only by these listeners: `Play` starts the first, its finish runs
  // `Stage1`, which starts the second, whose finish runs `Stage2`.
  if (btn1) btn1->finishEvent.AddListener(this, [this] { Stage1(); });
  if (btn2) btn2->finishEvent.AddListener(this, [this] { Stage2(); });
}

template <class Self>
void ArrowScrewTurn<Self>::AnimPlay(GameObject* targetGO) {
  if (!HandOver(*this, targetGO, target)) return;
  MyUGUI::FadeImmediate(luoSiDao.get(), 1);
  Play();
}

template <class Self>
void ArrowScrewTurn<Self>::Play() {
  Hand::RaiseOwnCanvas(*this, true, kRaisedOrder);
  if (btn1) btn1->Play();
}

template <class Self>
void ArrowScrewTurn<Self>::TurnUpright() {
  // The delay lets the stage's own turn end first: `rotateSlot1` turns from 0 to 0.5 s,
  // `rotateSlot2` goes upright from 0.5 to 1 s.
  MySuperInvoke::Run(kTurnTime, Action(this, [this] {
                       MyUGUI::Rotate(rotateSlot2.get(), Angle(kUprightAngle), kTurnTime);
                     }));
}

template <class Self>
void ArrowScrewTurn<Self>::Stage1() {
  MyUGUI::RotateAdd(rotateSlot1.get(), Angle(Self::kStageTurn), kTurnTime);
  TurnUpright();
  // One second is the stage turn plus the upright turn, so the second sweep is offered once both
  // are done.
  MySuperInvoke::Run(kStageNext, Action(this, [this] {
                       if (btn2) btn2->Play();
                     }));
}

template <class Self>
void ArrowScrewTurn<Self>::Stage2() {
  MyUGUI::RotateAdd(rotateSlot1.get(), Angle(Self::kStageTurn), kTurnTime);
  // `kToPart2` has to cover this choice: `BanShouAnimCtrl` turns upright again and waits 1 s,
  // `BanShouAnimCtrl2` skips that and waits 0.5 s, just the stage turn. Over both stages the screw
  // slot turns by -120 or +120 degrees.
  if constexpr (Self::kTurnsUprightAgain) TurnUpright();
  // `Part2` is not virtual and the base doesn't declare it, so it is reached through the cast to
  // `Self`.
  MySuperInvoke::Run(Self::kToPart2, Action(this, [this] { static_cast<Self*>(this)->Part2(); }));
}

// The template's bodies live in this source file, so each kind built on it needs its own
// instantiation here, after the definitions.
template class ArrowScrewTurn<BanShouAnimCtrl>;
template class ArrowScrewTurn<BanShouAnimCtrl2>;

void BanShouAnimCtrl::Part2() {
  // Comes before the check of the way out, so the tool goes back even when the scene gives the
  // screw no path.
  HandBackTool(target, luoSiDao);
  if (!luoSi || !luoSiPos1 || !luoSiOutScreenPos) return;
  // Read once, before the first leg: moving the off-screen point later doesn't change the flight.
  const Vector3 out = luoSiOutScreenPos->position();
  const Ref<Transform> screw = luoSi;
  // The first leg ends at 0.2 s, the flight at 1.2 s and the fade, which starts only when the
  // flight is complete, at 1.45 s.
  Tweens::Move(screw.get(), luoSiPos1->position(), kToFirstPoint)
      .OnComplete(
          [screw, out] {
            Tweens::Move(screw.get(), out, kOffScreen)
                .OnComplete([screw] { MyUGUI::Fade(screw.get(), 0.0f, kGone); }, screw.get());
          },
          screw.get());
}

void BanShouAnimCtrl2::Part2() {
  if (luoSi) {
    // Settles to scale 1 from whatever larger or smaller size the scene gave the screw.
    Tweens::Scale(luoSi.get(), 1.0f, kSettleTime);
    ParticleManager::SmallSuccess(luoSi.get(), true, true);
  }
  HandBackTool(target, luoSiDao);
  Hand::RaiseOwnCanvas(*this, false, kRaisedOrder);
}

// ------------------------------------------------------------------------ BanShouAnimType2Ctrl1

void BanShouAnimType2Ctrl1::Start() {
  MyUGUI::FadeImmediate(luoSiDao.get(), 0);
  if (!rotatingTouchControl) return;
  // The 0.5 s wait matches `kTurnTime`, so the last turn towards 360 degrees can finish before
  // `Part2` takes the picture away.
  rotatingTouchControl->finEvent.AddListener(this, [this] {
    MySuperInvoke::Run(kToPart2, {this, &BanShouAnimType2Ctrl1::Part2});
  });
  // The slot mirrors the progress itself: 0.25 stands at 90 degrees counter-clockwise, 1 at a full
  // turn.
  rotatingTouchControl->ValueChangeEvent.AddListener(
      this, [this](float v) { TurnShortWay(rotateSlot, 360 * v); });
}

void BanShouAnimType2Ctrl1::AnimPlay(GameObject* targetGO) {
  if (!HandOver(*this, targetGO, target)) return;
  MyUGUI::FadeImmediate(luoSiDao.get(), 1);
  SlideIn(luoSiDao);
  MyPlaySound::Play(kClickSound);
  // The slide takes 0.3 s and the control starts at 0.5 s, so the picture rests on the screw for
  // 0.2 s before the player can turn it.
  MySuperInvoke::Run(kToPlay, {this, &BanShouAnimType2Ctrl1::Play});
}

void BanShouAnimType2Ctrl1::Play() {
  Hand::RaiseOwnCanvas(*this, true, kRaisedOrder);
  if (!rotatingTouchControl) return;
  // The scene leaves the control inactive, so it is switched on before it is played.
  rotatingTouchControl->gameObject()->SetActive(true);
  rotatingTouchControl->Play();
}

void BanShouAnimType2Ctrl1::Part2() {
  HandBackTool(target, luoSiDao);
  // Scheduled ahead of the check below, so the canvas is lowered even for a screw without a way
  // out. With one, this falls at 0.5 s, while the screw is still flying.
  MySuperInvoke::Run(kLowerAt,
                     Action(this, [this] { Hand::RaiseOwnCanvas(*this, false, kRaisedOrder); }));
  if (!luoSi || !luoSiPos1 || !luoSiOutScreenPos) return;
  const Vector3 out = luoSiOutScreenPos->position();
  Tweens::Move(luoSi.get(), luoSiPos1->position(), kToFirstPoint)
      .OnComplete(
          [this, out] {
            MyPlaySound::Play("飞入飞出");
            Tweens::Move(luoSi.get(), out, kOffScreen);
            // The fade runs inside the flight instead of after it: it starts 0.5 s into the second
            // leg and lasts 0.5 s, so screw and flight end together, 1.2 s after `Part2` began.
            MySuperInvoke::Run(kGoneAt,
                               Action(this, [this] { MyUGUI::Fade(luoSi.get(), 0.0f, kGone); }));
          },
          this);
}

void BanShouAnimType2Ctrl1::HideLuoSi() { MyUGUI::FadeImmediate(luoSi.get(), 0); }

// ------------------------------------------------------------------------ BanShouAnimType2Ctrl2

void BanShouAnimType2Ctrl2::Start() {
  // The screw stays unseen until `AnimPlay` drops it in.
  MyUGUI::FadeImmediate(luoSi.get(), 0);
  MyUGUI::FadeImmediate(luoSiDao.get(), 0);
  if (!rotatingTouchControl) return;
  // Negative, so fastening turns clockwise: progress 0.25 stands at -90 degrees.
  rotatingTouchControl->ValueChangeEvent.AddListener(
      this, [this](float v) { TurnShortWay(rotateSlot, -360 * v); });
  rotatingTouchControl->finEvent.AddListener(this, [this] {
    MySuperInvoke::Run(kToPart2, {this, &BanShouAnimType2Ctrl2::Part2});
  });
}

void BanShouAnimType2Ctrl2::AnimPlay(GameObject* targetGO) {
  if (!HandOver(*this, targetGO, target)) return;
  if (luoSi) {
    MyUGUI::FadeImmediate(luoSi.get(), 1);
    // Set before the tween so the screw appears at 1.3 times its size and shrinks to 1, which
    // reads as falling onto the board.
    luoSi->SetLocalScale(Vector3::one() * kDropScale);
    Tweens::Scale(luoSi.get(), 1.0f, kDropTime);
  }
  MyPlaySound::Play("螺丝落下");
  // The drop is over at 0.25 s; the hole and the tool picture follow at 0.3 s, and the control at
  // 0.8 s, since the inner delay counts from the outer one.
  MySuperInvoke::Run(kHoleAt, Action(this, [this] {
                       MyUGUI::FadeImmediate(luoSiKong.get(), 1);
                       MyUGUI::FadeImmediate(luoSiDao.get(), 1);
                       SlideIn(luoSiDao);
                       MyPlaySound::Play(kClickSound);
                       MySuperInvoke::Run(kToPlay, {this, &BanShouAnimType2Ctrl2::Play});
                     }));
}

void BanShouAnimType2Ctrl2::Play() {
  Hand::RaiseOwnCanvas(*this, true, kRaisedOrder);
  if (!rotatingTouchControl) return;
  rotatingTouchControl->gameObject()->SetActive(true);
  rotatingTouchControl->Play();
}

void BanShouAnimType2Ctrl2::Part2() {
  HandBackTool(target, luoSiDao);
  // Lowered at once, as no screw has to fly out above the other elements.
  Hand::RaiseOwnCanvas(*this, false, kRaisedOrder);
}

// ------------------------------------------------------------------------------- HeldScrewTurn

template <class Self>
void HeldScrewTurn<Self>::Start() {
  // Opening views are the reverse of the end views: a screw to loosen starts as the top view, one
  // to tighten starts as the side view.
  MyUGUI::FadeImmediate(luoSiFuShi.get(), Self::kTightens ? 0 : 1);
  MyUGUI::FadeImmediate(luoSiCeShi.get(), Self::kTightens ? 1 : 0);
  ListenToControl(*this);
}

template <class Self>
void HeldScrewTurn<Self>::AnimPlay(GameObject* targetGO) {
  // Without a live tool `target` is cleared, so a tool from an earlier run is not handed back by
  // mistake.
  target = Live(targetGO) ? targetGO->transform() : nullptr;
  // A refused hold ends the reaction here: no action starts and the control stays hidden.
  if (!Hand::HoldIn(targetGO, dragItemSlot.get(), kHoldTime, *this)) return;
  DragItemActionStart(targetGO);
  MySuperInvoke::Run(
      kHoldTime, Action(this, [this] {
        if (rotatingTouchControl) {
          MyUGUI::FadeWithRay(rotatingTouchControl.get(), 1, kFadeTime);
          rotatingTouchControl->gameObject()->GetOrAddComponent<platform::GraphicRaycaster>();
        }
        // Tightening swaps the views as soon as the tool is seated, because the turn steps rotate
        // the top view, which has to be visible by then.
        if constexpr (Self::kTightens) {
          MyUGUI::Fade(luoSiFuShi.get(), 1.0f, kFadeTime);
          MyUGUI::Fade(luoSiCeShi.get(), 0.0f, kFadeTime);
        }
      }));
}

template <class Self>
void HeldScrewTurn<Self>::HandleEventAction(float value) {
  // Progress is only compared with 1. Below it each accepted step adds a fixed half turn, and
  // steps within 0.5 s of the last one are dropped whole, with their rock and sound.
  if (value < 1) {
    if (!LimitExec::Instance()->IsUsable(kTurnKey, kTurnKeyInterval, this)) return;
    Rock(dragItemRotateSlot, kRockAngle);
    MyUGUI::RotateAdd(luoSiFuShi.get(), Angle(Self::kStepTurn), kTurnTime);
    MyPlaySound::Play(kTurnSound);
    return;
  }
  if (finished_) return;  // the control counts on past 1 while the finger stays
  finished_ = true;
  Hand::SetAlpha(ToolOf(target), 1);
  // A tightening screw already shows its top view since the tool arrived, so only loosening swaps
  // here.
  if constexpr (!Self::kTightens) ShowEndViews();
  ParticleManager::SmallSuccess(transform());
  MyPlaySound::SmallSuccess();
  // The tool goes back after 0.1 s, while the 0.5 s cross-fade of a loosened screw is still
  // running.
  MySuperInvoke::Run(kToHandBack, Action(this, [this] { HandBack(); }));
}

template <class Self>
void HeldScrewTurn<Self>::ArrowOrbitBtnEnd() {
  FullTurn(*this, luoSiFuShi);
  MySuperInvoke::Run(kFullTurnTime, Action(this, [this] {
                       Hand::SetAlpha(ToolOf(target), 1);
                       ShowEndViews();
                     }));
  // Both delays count from the sweep's finish: the views change at 2 s, when the full turn ends,
  // and the tool goes back at 2.1 s.
  MySuperInvoke::Run(kFullTurnTime + kToHandBack, Action(this, [this] { HandBack(); }));
}

template <class Self>
void HeldScrewTurn<Self>::ShowEndViews() {
  // Loosened, the screw stands out (side view); tightened, it is flush (top view).
  MyUGUI::Fade(luoSiFuShi.get(), Self::kTightens ? 1.0f : 0.0f, kFadeTime);
  MyUGUI::Fade(luoSiCeShi.get(), Self::kTightens ? 0.0f : 1.0f, kFadeTime);
}

template <class Self>
void HeldScrewTurn<Self>::HandBack() {
  Hand::ContinueCtrl(ToolOf(target));
  MyPlaySound::Play(kToolBackSound);
  // Asked only now, so `HideWhenFinish` can still be changed while the screw is being turned.
  if (self().HidesAtEnd()) HideOwnView(*this);
}

// As with the arrow kinds, a new held kind needs its own instantiation here.
template class HeldScrewTurn<BanShouLuoSiAnim>;
template class HeldScrewTurn<BanShouLuoSiAnim2>;

// --------------------------------------------------------------------------- Lv2ShuGuiLuoSiAnim

void Lv2ShuGuiLuoSiAnim::Start() {
  MyUGUI::FadeImmediate(luoSiFuShi.get(), 1);
  MyUGUI::FadeImmediate(luoSiCeShi.get(), 0);
  MyUGUI::FadeImmediate(luoSiDao.get(), 0);
  ListenToControl(*this);
}

void Lv2ShuGuiLuoSiAnim::AnimPlay(GameObject* targetGO) {
  target = Live(targetGO) ? targetGO->transform() : nullptr;
  // The action starts before the hold is tried, the other way round from `HeldScrewTurn`: if
  // `HoldIn` refuses, the action has begun but the driver picture and the control don't appear.
  DragItemActionStart(targetGO);
  if (!Hand::HoldIn(targetGO, slot.get(), kHoldTime, *this)) return;
  MySuperInvoke::Run(kHoldTime, Action(this, [this] { ShowDriver(*this); }));
}

void Lv2ShuGuiLuoSiAnim::HandleEventAction(float value) {
  if (value < 1) return DriverTurnStep(*this, kStepTurn);
  if (finished_) return;
  finished_ = true;
  // Stops the frames at once instead of waiting for the delayed stop of the last turn step, which
  // may be up to 0.5 s away.
  PlayFrames(luoSiDaoAnim, false);
  Hand::SetAlpha(ToolOf(target), 1);
  MyUGUI::FadeImmediate(luoSiDao.get(), 0);
  MyUGUI::Fade(luoSiFuShi.get(), 0.0f, kFadeTime);
  MyUGUI::Fade(luoSiCeShi.get(), 1.0f, kFadeTime);
  ParticleManager::SmallSuccess(transform());
  MyPlaySound::SmallSuccess();
  // The tool is handed back before `finEvent` is raised, so listeners find it already released.
  // `finished_` was set before this delay, so later progress events cannot schedule a second
  // hand-back.
  MySuperInvoke::Run(kToHandBack, Action(this, [this] {
                       Hand::ContinueCtrl(ToolOf(target));
                       finEvent.Invoke();
                       MyPlaySound::Play(kToolBackSound);
                       HideOwnView(*this);
                     }));
}

void Lv2ShuGuiLuoSiAnim::ArrowOrbitBtnEnd() {
  // The frames run through the whole 2 s turn, where the gesture plays them step by step; the
  // closing below then follows the same two stages, at 2 s and 2.1 s.
  PlayFrames(luoSiDaoAnim, true);
  FullTurn(*this, luoSiFuShi);
  MySuperInvoke::Run(kFullTurnTime, Action(this, [this] {
                       PlayFrames(luoSiDaoAnim, false);
                       Hand::SetAlpha(ToolOf(target), 1);
                       MyUGUI::FadeImmediate(luoSiDao.get(), 0);
                       MyUGUI::Fade(luoSiFuShi.get(), 0.0f, kFadeTime);
                       MyUGUI::Fade(luoSiCeShi.get(), 1.0f, kFadeTime);
                     }));
  MySuperInvoke::Run(kFullTurnTime + kToHandBack, Action(this, [this] {
                       Hand::ContinueCtrl(ToolOf(target));
                       MyPlaySound::Play(kToolBackSound);
                       HideOwnView(*this);
                     }));
}

// -------------------------------------------------------------------------- Lv2ShuGuiLuoSiAnim2

void Lv2ShuGuiLuoSiAnim2::Start() {
  if (luoSiFuShi) {
    MyUGUI::FadeImmediate(luoSiFuShi.get(), 1);
    // A loose screw is drawn at 1.2 times its size; the finish scales it to 1, which stands for it
    // sinking in.
    luoSiFuShi->SetLocalScale(Vector3::one() * kLooseScale);
  }
  MyUGUI::FadeImmediate(luoSiDao.get(), 0);
  ListenToControl(*this);
}

void Lv2ShuGuiLuoSiAnim2::AnimPlay(GameObject* targetGO) {
  target = Live(targetGO) ? targetGO->transform() : nullptr;
  DragItemActionStart(targetGO);
  // Only a tool that is there can be refused. Without one the hold is skipped and the driver still
  // shows after 0.2 s, which is what `PlayTest` relies on.
  if (target && !Hand::HoldIn(targetGO, slot.get(), kHoldTime, *this)) return;
  MySuperInvoke::Run(kHoldTime, Action(this, [this] { ShowDriver(*this); }));
}

void Lv2ShuGuiLuoSiAnim2::HandleEventAction(float value) {
  if (value < 1) return DriverTurnStep(*this, kStepTurn);
  if (finished_) return;
  finished_ = true;
  Hand::SetAlpha(ToolOf(target), 1);
  MyUGUI::FadeImmediate(luoSiDao.get(), 0);
  ParticleManager::SmallSuccess(transform());
  MyPlaySound::SmallSuccess();
  if (luoSiFuShi) Tweens::Scale(luoSiFuShi.get(), 1.0f, kFadeTime);
  MySuperInvoke::Run(kToHandBack, Action(this, [this] {
                       Hand::ContinueCtrl(ToolOf(target));
                       finEvent.Invoke();
                       // Checked after `finEvent`, so a chain moves on even when this screw stays
                       // visible. Staying visible also leaves out the tool-back sound.
                       if (!HideWhenFinish) return;
                       MyPlaySound::Play(kToolBackSound);
                       HideOwnView(*this);
                     }));
}

// ---------------------------------------------------------------------------- LuoSiDaoTotalCtrl

void LuoSiDaoTotalCtrl::AnimPlay(GameObject* targetGO) {
  // Kept for the whole chain, since the later members receive the tool from here and not from a
  // new drop.
  target = Live(targetGO) ? targetGO->transform() : nullptr;
  if (target) targetGO->SetActive(false);
  DragItemActionStart(targetGO);
  if (anim1) anim1->AnimPlay(targetGO);
  // A second drop plays the first member again but must not add the listeners again, or each
  // finish would start the next member twice. They are added after the first member has started,
  // so a member has to raise `finEvent` from a later step, not from inside its `AnimPlay`.
  if (chained_) return;
  chained_ = true;
  // Each member's finish starts the next one with the tool stored at the start.
  const Ref<DragItemAnimLauncher> members[] = {anim1, anim2, anim3, anim4};
  // Three links join four members; the last member has no successor and closes the chain below.
  // Each lambda copies `next`, as the array is gone when the event comes.
  for (int i = 0; i < 3; ++i)
    if (members[i]) {
      const Ref<DragItemAnimLauncher> next = members[i + 1];
      members[i]->finEvent.AddListener(this, [this, next] { Next(next); });
    }
  if (anim4)
    anim4->finEvent.AddListener(this, [this] {
      // The tool is switched on before `Finish`, so listeners of the chain's `finEvent` see it
      // active.
      MySuperInvoke::Run(kGap, Action(this, [this] {
                           if (GameObject* tool = ToolOf(target)) tool->SetActive(true);
                           Finish();
                         }));
    });
}

void LuoSiDaoTotalCtrl::Next(const Ref<DragItemAnimLauncher>& member) {
  MySuperInvoke::Run(kGap, Action(this, [this, member] {
                       // The tool is looked up when the delay ends, not when it is set. An unset
                       // member starts nothing, so the chain goes no further from there.
                       if (member) member->AnimPlay(ToolOf(target));
                     }));
}

}  // namespace game
