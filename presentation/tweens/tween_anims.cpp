/*
 * Builds looping motions out of single tween legs: a method starts one leg, hands it to the
 * component's `loop_` with a callback, and the callback starts the leg towards the other end.
 * Methods that restart a motion first call End on the loop, with true to put the running leg at
 * its end value or false to leave the property where it is. The private leg methods do not end
 * anything themselves, so two chains can share one loop. Delayed steps remember the loop's
 * generation and do nothing once it has moved on. MyUIMoveAnim and UIRotate work without a loop
 * and start their tweens directly.
 */
#include "presentation/tweens/tween_anims.h"

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/tweens.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::Ease;
using platform::Random::Range;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(UIAnimBase, METHOD(Init), METHOD(Play))
REGISTER_COMPONENT(MyUIMoveAnim, METHOD(Move))
REGISTER_COMPONENT(UIMoveAnim, METHOD(Init), METHOD(Play), METHOD(Stop), METHOD(BackDefPos))
REGISTER_COMPONENT(UIMoveAnim2, METHOD(Play), METHOD(Stop))
REGISTER_COMPONENT(UIScaleAnim, METHOD(Play), METHOD(Stop), METHOD_OVERLOAD(ToMax, bool),
                   METHOD_NOARG(ToMax), METHOD_OVERLOAD(ToMin, bool), METHOD_NOARG(ToMin))
REGISTER_COMPONENT(UIFadeAnim, METHOD(Play), METHOD(Stop), METHOD(Fade), METHOD(Show),
                   METHOD(AnimPlay), METHOD(ShowImmediately), METHOD(HideImmediately))
REGISTER_COMPONENT(UIJumpAnim, METHOD(Play), METHOD(Stop), METHOD(PlayOneTime))
REGISTER_COMPONENT(UIJumpAnim2, METHOD(Play), METHOD(Stop), METHOD(PlayOneTime))
REGISTER_COMPONENT(UIRotate, METHOD(PlayAnim), METHOD(SetSpeedAndRestart), METHOD(Stop))
REGISTER_COMPONENT(UILoopRotateAnim, METHOD(Play), METHOD(PlayOneTime), METHOD(Stop),
                   METHOD(ResetAngle))
REGISTER_COMPONENT(UIPunchRotationAnim, METHOD_OVERLOAD(Punch, float), METHOD_NOARG(Punch),
                   METHOD(Stop))

// ---------------------------------------------------------------------------------- MyUIMoveAnim

void MyUIMoveAnim::Move() {
  // The fallback is stored in the field, so later calls keep using it.
  if (!moveTran) moveTran = transform();
  if (!targetPos) return;
  Tweens::Move(moveTran.get(), targetPos->position(), time);
}

// ---------------------------------------------------------------------------------- UIMoveAnim

void UIMoveAnim::Start() {
  // Must come before Play, which computes its ranges from the recorded position. It also runs
  // without AutoStart, so that a later Play or BackDefPos has a pose to use.
  Init();
  if (AutoStart) Play();
}

// Calling this again makes the current pose the new centre, even in the middle of a bob.
void UIMoveAnim::Init() {
  defLocalPos = transform()->localPosition();
  defAngle = transform()->localEulerAngles();
}

void UIMoveAnim::Play() {
  // One call ends the vertical and the horizontal chain, since both hang on the same loop.
  loop_.End(false);
  // An axis with offset 0 gets no chain. With a recorded y of 100 and OffsetY 25, the bob runs
  // between 125 and 75.
  if (OffsetY != 0) {
    startY = defLocalPos.y + OffsetY;
    endY = defLocalPos.y - OffsetY;
    StartTop ? FlowTop() : FlowDown();
  }
  // With StartLeft, a recorded x of 0 and OffsetX 50, `a` is -1, startX is -50 and endX is -50 +
  // 100 = 50.
  if (OffsetX != 0) {
    const float a = StartLeft ? -1.0f : 1.0f;
    startX = defLocalPos.x + a * OffsetX;
    endX = startX - 2 * a * OffsetX;
    StartLeft ? FlowLeft() : FlowRight();
  }
}

void UIMoveAnim::Stop() { loop_.End(false); }

// Sets the position once and ends no leg; a leg still running goes on moving its axis, so call
// Stop first if the object is to rest here.
void UIMoveAnim::BackDefPos() { transform()->SetLocalPosition(defLocalPos); }

float UIMoveAnim::LegTime() const { return Range(timeMin, timeMax); }

void UIMoveAnim::FlowTop() {
  Tween leg = Tweens::LocalMoveY(transform(), startY, LegTime()).SetEase(Ease::Linear);
  // isLoop is read when the leg lands, so clearing it lets the current leg finish and then the
  // motion rests.
  tweener = loop_.Chain(leg, this, [this] {
    if (isLoop) FlowDown();
  });
}

void UIMoveAnim::FlowDown() {
  Tween leg = Tweens::LocalMoveY(transform(), endY, LegTime()).SetEase(Ease::Linear);
  tweener = loop_.Chain(leg, this, [this] {
    if (isLoop) FlowTop();
  });
}

void UIMoveAnim::FlowLeft() {
  // The angle is set before the leg starts, so the walker faces one way for the whole leg.
  if (turnChangeAngle) transform()->SetLocalEulerAngles(defAngle);
  Tween leg = Tweens::LocalMoveX(transform(), startX, LegTime()).SetEase(Ease::Linear);
  tweener = loop_.Chain(leg, this, [this] {
    if (isLoop) FlowRight();
  });
}

void UIMoveAnim::FlowRight() {
  if (turnChangeAngle) transform()->SetLocalEulerAngles(defAngle + Vector3{0, 180, 0});
  Tween leg = Tweens::LocalMoveX(transform(), endX, LegTime()).SetEase(Ease::Linear);
  tweener = loop_.Chain(leg, this, [this] {
    if (isLoop) FlowLeft();
  });
}

// ---------------------------------------------------------------------------------- UIMoveAnim2

void UIMoveAnim2::Start() {
  if (AutoStart) Play();
}

void UIMoveAnim2::Play() {
  loop_.End(false);
  ToPos(true);
}

void UIMoveAnim2::Stop() { loop_.End(false); }

// The first leg starts from wherever the rect stands; only the later ones span the two positions.
// Each landing passes on the flipped flag.
void UIMoveAnim2::ToPos(bool first) {
  platform::RectTransform* rect = platform::RectOf(this);
  if (!rect) return;
  Tween leg = Tweens::AnchorPos(rect, first ? AnchorPos1 : AnchorPos2, Range(timeMin, timeMax))
                  .SetEase(Ease::Linear);
  tweener = loop_.Chain(leg, this, [this, first] {
    if (isLoop) ToPos(!first);
  });
}

// ---------------------------------------------------------------------------------- UIScaleAnim

void UIScaleAnim::Start() {
  if (autoStart) ToMax(true);
}

void UIScaleAnim::Play() {
  isPlaying = true;
  ToMax(true);
}

void UIScaleAnim::Stop() {
  isPlaying = false;
  // Ending the pulse in place lets the way back start from the scale on screen, without a jump.
  loop_.End(false);
  Tween back = Tweens::Scale(transform(), Vector3::one(), Range(durationMin, durationMax));
  // Nothing follows this tween, but tracking it in the loop lets a later Play or ToMax end it
  // before starting its own leg.
  tweener = loop_.Track(back.SetEase(ease));
}

void UIScaleAnim::ToMax(bool isLoop) {
  loop_.End(false);
  ToScale(true, isLoop);
}

void UIScaleAnim::ToMin(bool isLoop) {
  loop_.End(false);
  ToScale(false, isLoop);
}

// Here isLoop is the argument given at the start and not a field, so a pulse that loops goes on
// until the loop is ended. With false, one leg is all there is.
void UIScaleAnim::ToScale(bool max, bool isLoop) {
  Tween leg =
      Tweens::Scale(transform(), max ? scaleMax : scaleMin, Range(durationMin, durationMax));
  tweener = loop_.Chain(leg.SetEase(ease), this, [this, max, isLoop] {
    if (isLoop) ToScale(!max, true);
  });
}

// ---------------------------------------------------------------------------------- UIFadeAnim

void UIFadeAnim::Start() {
  // A Play called before the first frame has already set isPlaying, and its fade is not restarted
  // here.
  if (AutoStart && !isPlaying) {
    isPlaying = true;
    Fade();
  }
}

void UIFadeAnim::Play() {
  if (isPlaying) return;
  isPlaying = true;
  Fade();
}

// The alpha stays where it is, and clearing the flag lets Play work again.
void UIFadeAnim::Stop() {
  loop_.End(false);
  isPlaying = false;
}

void UIFadeAnim::Fade() {
  // With the default values, a restart at alpha 0.4 on the way up jumps to 1 and then fades to 0
  // over the full duration.
  loop_.End(true);
  Leg(true);
}

void UIFadeAnim::Show() {
  loop_.End(true);
  Leg(false);
}

void UIFadeAnim::Leg(bool toMin) {
  Tween leg = MyUGUI::Fade(gameObject(), toMin ? valueMin : valueMax, duration);
  tweener = loop_.Chain(leg.SetEase(Ease::Linear), this, [this, toMin] {
    if (isLoop) Leg(!toMin);
  });
}

// Unlike Play, this restarts even while isPlaying is set. Only the first leg has the default ease;
// a loop goes on through Leg, which is linear. Without isLoop the flag is cleared at the landing,
// so a later Play can start.
void UIFadeAnim::AnimPlay() {
  isPlaying = true;
  loop_.End(true);
  tweener = loop_.Chain(MyUGUI::Fade(gameObject(), valueMin, duration), this, [this] {
    if (isLoop)
      Leg(false);
    else
      isPlaying = false;
  });
}

void UIFadeAnim::ShowImmediately() { MyUGUI::FadeImmediate(gameObject(), 1); }
void UIFadeAnim::HideImmediately() { MyUGUI::FadeImmediate(gameObject(), 0); }

// ---------------------------------------------------------------------------------- UIJumpAnim

void UIJumpAnim::Start() {
  if (autoStart) Play();
}

void UIJumpAnim::Play() {
  EndJump(true);
  Hop();
}

void UIJumpAnim::PlayOneTime() {
  EndJump(true);
  tweener = Jump(JumpTime(), nullptr);
}

void UIJumpAnim::Stop() { EndJump(false); }

void UIJumpAnim::EndJump(bool complete) {
  // A jump ended with completion has landed; one ended where it is still owes its landing.
  if (complete && loop_.Running()) landingPending_ = false;
  // Comes after the check above, which needs to see the jump still running. With no jump running,
  // a landing owed from an earlier Stop stays owed, even when `complete` is true.
  loop_.End(complete);
}

float UIJumpAnim::Hop() {
  if (!jumpSoundName.empty()) MyPlaySound::Play(jumpSoundName);
  // The duration is drawn once and returned because UIJumpAnim2 times its poses as fractions of
  // this same hop.
  const float duration = JumpTime();
  tweener = Jump(duration, [this] { Land(); });
  return duration;
}

float UIJumpAnim::JumpTime() const { return Range(durationMin, durationMax); }

Tween UIJumpAnim::Jump(float duration, std::function<void()> next) {
  // A hop from y 0 that is stopped at y 10 still owes its landing at 0, so the next jump aims at
  // 0. Recording the position again would make 10 the new ground.
  if (!landingPending_) landing_ = transform()->localPosition();
  landingPending_ = true;
  Tween jump = Tweens::LocalJump(transform(), landing_, jumpPower, 1, duration);
  return loop_.Chain(jump, this, [this, next = std::move(next)] {
    // Must be cleared before `next` runs: Land may start another jump, which records its own
    // landing point and sets the flag again.
    landingPending_ = false;
    if (next) next();
  });
}

void UIJumpAnim::Land() {
  // Play is virtual, so a UIJumpAnim2 loops through its own version, poses included. The puff is
  // made on every landing, also when isLoop is off.
  if (isLoop) Play();
  Puff();
}

void UIJumpAnim::Puff() {
  if (!startLiZiPrefab) return;
  platform::Transform* parent = transform()->parent();
  // The puff hangs under the grandparent, if there is one, so it does not move along with the
  // jumping object or with its direct parent.
  GameObject* puff =
      GameObjectTools::CreateEntity(startLiZiPrefab.get(), parent ? parent->parent() : nullptr);
  if (!puff) return;
  puff->transform()->SetPosition(liZiExportPos ? liZiExportPos->position()
                                               : transform()->position());
  puff->GetOrAddComponent<platform::ParticleSystem>()->Play();
}

// ---------------------------------------------------------------------------------- UIJumpAnim2

void UIJumpAnim2::Start() {
  // The ground pose is set before the base Start, which may call Play at once, and it is set even
  // without autoStart.
  Pose(false);
  UIJumpAnim::Start();
}

void UIJumpAnim2::Play() {
  // The jump ends in the air, but its landing stays owed, so the new hop still comes down on the
  // old ground.
  EndJump(false);
  Pose(false);
  const float duration = Hop();
  // Ties both pose changes to this hop; after a Stop or a restart they find another generation and
  // leave the pose alone. For a hop of 2 s they fall at 0.25 s and 1.25 s.
  const TweenLoop::Generation g = loop_.generation();
  MySuperInvoke::Run(duration * kAirFrom, Action(this, [this, g] {
                       if (loop_.Current(g)) Pose(true);
                     }));
  MySuperInvoke::Run(duration * kAirTo, Action(this, [this, g] {
                       if (loop_.Current(g)) Pose(false);
                     }));
}

// No pose changes are scheduled here, so the single hop is made in the ground pose.
void UIJumpAnim2::PlayOneTime() {
  EndJump(false);
  Pose(false);
  tweener = Jump(JumpTime(), nullptr);
}

void UIJumpAnim2::Pose(bool air) {
  GameObjectTools::SetActive(displayOnAir.get(), air);
  GameObjectTools::SetActive(displayOnGround.get(), !air);
}

// ---------------------------------------------------------------------------------- UIRotate

void UIRotate::Start() {
  if (AutoStart) PlayAnim();
}

void UIRotate::PlayAnim() {
  platform::Transform* t = transform();
  // This also ends tweens that other components run on the same transform, such as a scale pulse.
  Tweens::Kill(t);
  const float z = t->localEulerAngles().z;
  // Each round adds the same turn to where the last one ended: from z 90 with offsetZ 30 it goes
  // to 60, then 30, then 0. A negative offsetZ spins the other way.
  Tweens::LocalRotate(t, {0, 0, z - offsetZ}, m_duration, platform::RotateMode::Full)
      .SetEase(Ease::Linear)
      .SetLoops(-1, platform::LoopType::Incremental);
}

// The offset is only read when the spin is built, so a new one needs the restart.
void UIRotate::SetSpeedAndRestart(float offset) {
  offsetZ = offset;
  PlayAnim();
}

void UIRotate::Stop() { Tweens::Kill(transform()); }

// ----------------------------------------------------------------------------------
// UILoopRotateAnim

void UILoopRotateAnim::Start() {
  // Recorded before any swing starts, so ResetAngle returns to the angles the object had at rest.
  defLocalEulerAngles = transform()->localEulerAngles();
  if (AutoStart) Play();
}

void UILoopRotateAnim::Play() {
  loop_.End(false);
  ToAngle(true, true, false);
}

void UILoopRotateAnim::PlayOneTime() {
  loop_.End(false);
  ToAngle(true, false, true);
}

void UILoopRotateAnim::Stop() { loop_.End(false); }

Tween UILoopRotateAnim::ToAngle1(bool autoToNext) {
  loop_.End(false);
  return ToAngle(true, autoToNext, false);
}

Tween UILoopRotateAnim::ToAngle2(bool autoToNext) {
  loop_.End(false);
  return ToAngle(false, autoToNext, false);
}

void UILoopRotateAnim::ResetAngle() { transform()->SetLocalEulerAngles(defLocalEulerAngles); }

// Any value but 0 in m_duration overrides the range.
float UILoopRotateAnim::LegTime() const {
  return m_duration != 0 ? m_duration : Range(durationMin, durationMax);
}

// `thenOther` comes first and adds exactly one leg to the other angle; `autoToNext` keeps
// swinging; with neither, the leg is only tracked so that a restart can end it. The delay is drawn
// again for every leg, the first included.
Tween UILoopRotateAnim::ToAngle(bool first, bool autoToNext, bool thenOther) {
  Tween leg = Tweens::LocalRotate(transform(), first ? angle1 : angle2, LegTime());
  leg.SetDelay(Range(delayMin, delayMax));
  if (thenOther)
    tweener = loop_.Chain(leg, this, [this, first] { ToAngle(!first, false, false); });
  else if (autoToNext)
    tweener = loop_.Chain(leg, this, [this, first] { ToAngle(!first, true, false); });
  else
    tweener = loop_.Track(leg);
  return tweener;
}

// ----------------------------------------------------------------------------------
// UIPunchRotationAnim

void UIPunchRotationAnim::Start() {
  if (autoStart) Punch(0);
}

void UIPunchRotationAnim::Punch(float delay) {
  // Completing the wobble brings the object back to rest, so the next one does not start from a
  // tilted angle.
  loop_.End(true);
  if (delay <= 0) return Wobble();
  // The generation is taken after the End above, so a Stop or another Punch during the wait
  // cancels this wobble.
  MySuperInvoke::Run(delay, Action(this, [this, g = loop_.generation()] {
                       if (loop_.Current(g)) Wobble();
                     }));
}

void UIPunchRotationAnim::Stop() { loop_.End(true); }

void UIPunchRotationAnim::Wobble() {
  // The pause counts from the end of one wobble to the start of the next, and each landing goes
  // through Punch again, so the cycle runs until Stop.
  tweener = loop_.Chain(MyUGUI::PunchRotation(transform()), this,
                        [this] { Punch(Range(kPauseMin, kPauseMax)); });
}

}  // namespace game
