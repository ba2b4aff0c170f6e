/*
 * Runs a timing game around one flag, isPlaying. Play shows the view and schedules Begin, which
 * places the notch and sets the flag; from then on Update tests for an overshoot, turns the marker
 * and hands a press to Click. A good tap goes to AddScore, which reverses the marker and moves the
 * notch, or ends in Finish; Fail leads back to Play. Fail and Finish clear the flag at once, so
 * Update stays idle while their delayed calls wait.
 */
#include "levels/small_games/unlock_game.h"

#include <cmath>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/missing_piece.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(UnlockGame, METHOD(Play), METHOD(Click), METHOD(CheckFail), METHOD(AddScore),
                   METHOD(Fail), METHOD(Finish))

namespace {

// A press anywhere this frame: mouse button 0 or the first touch beginning.
bool PressedThisFrame() {
  namespace Input = platform::Input;
  if (Input::GetMouseButtonDown(0)) return true;
  // The count is tested first, as touch 0 exists only when there is at least one touch.
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == platform::TouchPhase::Began;
}

}  // namespace

float UnlockGame::MarkerAngle() const { return moveItem ? moveItem->localEulerAngles().z : 0; }
float UnlockGame::TargetAngle() const { return target ? target->localEulerAngles().z : 0; }
// Plain subtraction: marker 355 and notch 5 give 350, not -10, so Click counts a miss there.
float UnlockGame::GetValue() const { return MarkerAngle() - TargetAngle(); }
float UnlockGame::GetValueABS() const { return std::abs(GetValue()); }

void UnlockGame::BarTo(float value) {
  if (ProgressBar* bar = ProgressBar::Instance()) bar->UpdateValue(value, kBarTime);
}

void UnlockGame::Play() {
  auto* view = GetComponent<ViewItemDisplay>();
  if (view && !view->isShowing()) view->Show();
  MySuperInvoke::Run(kStartDelay, {this, &UnlockGame::Begin});
}

void UnlockGame::Begin() {
  if (!moveItem || !target) {
    platform::Log::Error("UnlockGame on '" + objectName() + "': no marker or notch");
    return;
  }
  // Must come before NewTarget, which measures the new notch from this angle.
  lastAngleZ = MarkerAngle();
  NewTarget();
  score = 0;
  isPlaying = true;
  if (ProgressBar* bar = ProgressBar::Instance()) bar->ShowWithZero();
  BarTo(static_cast<float>(score) / static_cast<float>(scoreMax));
}

void UnlockGame::NewTarget() {
  // Signed against the running angle, unwrapped: a random angle less than a quarter turn ahead
  // of it (or anywhere behind it) is replaced by the angle half a turn on.
  const float r = platform::Random::Range(0.0f, 360.0f);
  // With lastAngleZ at 100, a draw of 150 is only 50 ahead and becomes 280; a draw of 250 is 150
  // ahead and stays.
  const float angle = r - lastAngleZ < kHalfTurnBelow ? lastAngleZ + 180 : r;
  if (platform::Given(*this, target, "target")) target->SetLocalEulerAngles({0, 0, angle});
}

void UnlockGame::Update() {
  if (!isPlaying) return;
  CheckFail();
  if (!isPlaying) return;  // failed: this frame's tap is not a second failure
  const float step = moveSpeed * platform::Time::deltaTime();
  lastAngleZ += isClockwise ? -step : step;
  platform::Tweens::Rotate(moveItem.get(), platform::Vector3{0, 0, lastAngleZ},
                           platform::Time::deltaTime());
  if (PressedThisFrame()) Click();
}

void UnlockGame::CheckFail() {
  // Notch at 90, turning clockwise: the point is 80, and marker angles between 75 and 85 fail.
  // Update runs this before Click, so the 10 degree tap window shrinks to about 5 on the far side.
  const float overshoot = TargetAngle() + (isClockwise ? -kOvershoot : kOvershoot);
  if (std::abs(MarkerAngle() - overshoot) < kOvershootReach) Fail();
}

void UnlockGame::Click() {
  if (GetValueABS() < kWindow) {
    AddScore();
    return;
  }
  platform::Log::Info("Fail");
  Fail();
}

void UnlockGame::AddScore() {
  ++score;
  BarTo(static_cast<float>(score) / static_cast<float>(scoreMax));
  if (score >= scoreMax) {
    Finish();
    return;
  }
  // The overshoot point changes sides with the direction, so the notch has to move too: left in
  // place, it would fail the marker on its way back out.
  isClockwise = !isClockwise;
  NewTarget();
}

void UnlockGame::Fail() {
  isPlaying = false;
  isClockwise = !isClockwise;
  MyPlaySound::Play("错误音");
  // Play adds its own kStartDelay, so the marker moves again 2.5 s after the failure.
  MySuperInvoke::Run(kRestartDelay, {this, &UnlockGame::Play});
}

void UnlockGame::Finish() {
  isPlaying = false;
  ParticleManager::BigSuccess();
  MyPlaySound::SmallSuccess();
  MySuperInvoke::Run(kFinishDelay, {this, [this] {
                                      if (auto* view = GetComponent<ViewItemDisplay>())
                                        view->Hide();
                                      // Outside the view check, so listeners are told even when
                                      // there is no view to hide.
                                      finEvent.Invoke();
                                    }});
}

}  // namespace game
