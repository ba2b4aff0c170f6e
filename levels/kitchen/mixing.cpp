/*
 * Runs the stirring, blending and egg scenes by chaining events, tweens and delayed calls. Picture
 * fades follow a control's progress, a machine follows a drag item's events, and the egg runs
 * through tween completions and then a fixed timetable. In the star game control goes round in a
 * loop: a star's `finEvent` reaches `AddScore`, which raises the bar and either makes the next
 * star or ends the game. The stirring control and the machine hook up their listeners in `Start`,
 * so their events have no effect here before that.
 */
#include "levels/kitchen/mixing.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "levels/level_kit.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;

REGISTER_COMPONENT(BlenderAnim, METHOD(Show), METHOD(Hide))
REGISTER_COMPONENT(JiaoBanCtrl, METHOD(Play), METHOD(ValueChange), METHOD(Finish))
REGISTER_COMPONENT(JiaoBanJiAnimWithDragItem, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(BeatEggsAnim, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(MixGame, METHOD(Play), METHOD(CreateStar), METHOD(AddScore), METHOD(Finish))
REGISTER_COMPONENT(MixStarItem, METHOD(AnimPlay), METHOD(Play))
REGISTER_COMPONENT(MixTurnBottomAnim, METHOD(Play), METHOD(Finish))

namespace {

using level_kit::Error;
using level_kit::Fade;
using level_kit::FadeNow;

void SetParticlesActive(const Ref<platform::ParticleSystem>& particles, bool on) {
  if (particles) particles->gameObject()->SetActive(on);
}

}  // namespace

// ---------------------------------------------------------------------------------- BlenderAnim

void BlenderAnim::LateUpdate() {
  if (UnRotateSlot) UnRotateSlot->SetRotation(platform::Quaternion::identity());
}

void BlenderAnim::Show() {
  if (jiaoBanBangView) jiaoBanBangView->Show();
}

void BlenderAnim::Hide() {
  if (jiaoBanBangView) jiaoBanBangView->Hide();
}

// ---------------------------------------------------------------------------------- JiaoBanCtrl

void JiaoBanCtrl::Start() {
  if (touchControl) {
    touchControl->ValueChangeEvent.AddListener(this, &JiaoBanCtrl::ValueChange);
    touchControl->finEvent.AddListener(this, &JiaoBanCtrl::Finish);
  } else {
    Error(this, "no touch control");
  }
  // The pictures to be revealed start invisible; `hideImgArray` keeps the alpha it has in the
  // scene until the first `ValueChange`.
  for (const auto& picture : displayImgArray) FadeNow(picture, 0);
}

void JiaoBanCtrl::Play() {
  if (jiaoBanBangView) jiaoBanBangView->Show();
  MySuperInvoke::Run(kControlDelay, {this, [this] {
                                       if (touchControl) touchControl->Play();
                                     }});
}

void JiaoBanCtrl::ValueChange(float value) {
  // The two sets cross over: at progress 0.25 the first goes to alpha 0.25 and the second to 0.75.
  // Each fade lasts 0.1 s, which smooths the steps between two reports.
  for (const auto& picture : displayImgArray) Fade(picture, value, kFadeTime);
  for (const auto& picture : hideImgArray) Fade(picture, 1 - value, kFadeTime);
}

void JiaoBanCtrl::Finish() {
  if (jiaoBanBangView) jiaoBanBangView->Hide();
  MySuperInvoke::Run(kFinishDelay, {this, [this] { finEvent.Invoke(); }});
}

// -------------------------------------------------------------------- JiaoBanJiAnimWithDragItem

void JiaoBanJiAnimWithDragItem::Awake() { SetParticlesActive(liZi, false); }

void JiaoBanJiAnimWithDragItem::Start() {
  if (!dragItem) {
    Error(this, "no drag item");
    return;
  }
  dragItem->ChildActionStartEvent.AddListener(this, &JiaoBanJiAnimWithDragItem::StartMachine);
  dragItem->ChildActionStopEvent.AddListener(this, &JiaoBanJiAnimWithDragItem::StopMachine);
}

void JiaoBanJiAnimWithDragItem::StartMachine() {
  if (anim) anim->Play();
  MyPlaySound::Play(kLoopSound);
  // `Awake` switched the particle object off, so it has to come on before the system plays.
  // `StopMachine` stops the system and leaves the object on.
  SetParticlesActive(liZi, true);
  if (liZi) liZi->Play();
}

void JiaoBanJiAnimWithDragItem::StopMachine() {
  if (anim) anim->Stop();
  MyPlaySound::Stop(kLoopSound);
  if (liZi) liZi->Stop();
}

// --------------------------------------------------------------------------------- BeatEggsAnim

void BeatEggsAnim::Start() {
  MyUGUI::FadeImmediate(transform(), 0);
  FadeNow(display2, 0);
  FadeNow(display3, 0);
  SetParticlesActive(liZi, false);
}

// Puts the egg back to its whole, full look first, so it can run again after an earlier egg. The
// bowl's filling is not reset here and keeps the alpha the last `Pour` gave it.
void BeatEggsAnim::Play() {
  FadeNow(display1, 1);
  FadeNow(display2, 0);
  FadeNow(display3, 0);
  FadeNow(jiDanYe, 1);
  MyUGUI::FadeImmediate(transform(), 1);
  if (!jiDanTran || !startPos || !Pos2 || !outScreenPos) {
    Error(this, "the egg or one of its points is missing");
    return;
  }
  jiDanTran->SetPosition(startPos->position());
  MyUGUI::ToTop(transform());
  platform::Tweens::Move(jiDanTran.get(), Pos2->position(), kMoveTime)
      .OnComplete([this] { Knocked(); }, this);
}

void BeatEggsAnim::Knocked() {
  MyPlaySound::Play("敲鸡蛋");
  if (!jiDanTran || !startPos) return;
  platform::Tweens::Move(jiDanTran.get(), startPos->position(), kMoveTime)
      .OnComplete([this] { Returned(); }, this);
}

// The three delays start together here, 1 s after `Play` (two moves of 0.5 s). Counted from
// `Play`, the egg opens at 1.5 s, pours from 2 s to 4 s and leaves at 4 s, just as the pour ends.
void BeatEggsAnim::Returned() {
  MyUGUI::ToNormal(transform(), false);
  MyPlaySound::Play("开鸡蛋");
  Fade(display2, 1, kFadeTime);
  MySuperInvoke::Run(kOpenAt, {this, &BeatEggsAnim::Open});
  MySuperInvoke::Run(kPourAt, {this, &BeatEggsAnim::Pour});
  MySuperInvoke::Run(kOutAt, {this, &BeatEggsAnim::Leave});
}

void BeatEggsAnim::Open() {
  Fade(display1, 0, kFadeTime);
  Fade(display2, 0, kFadeTime);
  Fade(display3, 1, kFadeTime);
  SetParticlesActive(liZi, true);
  if (liZi) liZi->Play();
}

void BeatEggsAnim::Pour() {
  Fade(jiDanYe, 0, kPourTime);
  Fade(jiDanInWan, 1, kPourTime);
}

void BeatEggsAnim::Leave() {
  MyPlaySound::Play("daojuchuxian");
  if (!jiDanTran || !outScreenPos) return;
  // Hidden on arrival and not before, so the shell is seen leaving; the next `Play` makes the
  // object visible again.
  platform::Tweens::Move(jiDanTran.get(), outScreenPos->position(), kMoveTime)
      .OnComplete([this] { MyUGUI::FadeImmediate(transform(), 0); }, this);
}

// -------------------------------------------------------------------------------------- MixGame

ViewItemDisplay* MixGame::StickView() const {
  return jiaoBanBang ? jiaoBanBang->GetComponent<ViewItemDisplay>() : nullptr;
}

void MixGame::Play() {
  if (ProgressBar* bar = ProgressBar::Instance()) bar->ShowWithZero();
  value = 0;
  touchedCount = 0;
  const int places = static_cast<int>(starPosArray.size());
  // Wraps the first place into a short list: with 2 places, 3 % 2 starts at place 1. An empty list
  // gives 0, which avoids a remainder by zero.
  starPosIndex = places > 0 ? kFirstPlace % places : 0;
  if (!jiaoBanBang) {
    Error(this, "no stirring stick");
  } else if (ViewItemDisplay* view = StickView()) {
    view->Show();
    MySuperInvoke::Run(kStickDelay, {this, [this] {
                                       if (jiaoBanBang) jiaoBanBang->Play();
                                     }});
  } else {
    jiaoBanBang->Play();
  }
  CreateStar();
}

void MixGame::CreateStar() {
  // Counts stars made, not touched, so no call can push the number past the maximum.
  if (starCount >= starCountMax) return;
  const int places = static_cast<int>(starPosArray.size());
  if (places == 0) {
    Error(this, "no places for stars");
    return;
  }
  // `starPosIndex` is a public field, so a negative value is folded back too: with 5 places, -1 %
  // 5 is -1, plus 5 is 4.
  const int place = ((starPosIndex % places) + places) % places;
  GameObject* star = GameObjectTools::CreateEntity(starPrefab.get(), transform());
  if (!star) return;  // logged by the copy
  if (Transform* at = starPosArray[static_cast<std::size_t>(place)].get())
    star->transform()->SetPosition(at->position());
  else
    Error(this, "no star place " + std::to_string(place));
  if (auto* reaction = star->GetComponent<DragItemAnimLauncher>())
    reaction->finEvent.AddListener(this, &MixGame::AddScore);
  else
    Error(this, "the star '" + star->name() + "' has no reaction");
  if (starActionTrigger) starActionTrigger->targetTrans.emplace_back(star->transform());
  starPosIndex = (place + 1) % places;
  ++starCount;
}

void MixGame::AddScore() {
  ++touchedCount;
  // With a maximum of 20, the fifth touch gives 0.25. The cap holds the share at 1 if extra
  // touches come in, and a maximum of 0 or less gives 1 without a division.
  value = starCountMax > 0
              ? std::min(1.0f, static_cast<float>(touchedCount) / static_cast<float>(starCountMax))
              : 1.0f;
  if (ProgressBar* bar = ProgressBar::Instance()) bar->UpdateValue(value, kBarTime);
  if (mianHuDisplay)
    mianHuDisplay->SendMessage("Show", value, true);
  else
    Error(this, "no batter display for \"Show\"");
  // Compares whole counts rather than the float share. The equality lets the end run once per
  // game: a touch beyond the maximum matches neither branch.
  if (touchedCount < starCountMax)
    CreateStar();
  else if (touchedCount == starCountMax)
    AllTouched();
}

void MixGame::AllTouched() {
  MySuperInvoke::Run(kBarHideDelay, {this, [] {
                                       if (ProgressBar* bar = ProgressBar::Instance())
                                         bar->Hide(false);
                                     }});
  if (jiaoBanBang) jiaoBanBang->BackHome();
  MySuperInvoke::Run(kEndDelay, {this, [this] {
                                   ViewItemDisplay* view = StickView();
                                   if (!view) {
                                     Finish();
                                     return;
                                   }
                                   view->Hide();
                                   MySuperInvoke::Run(kViewHideTime, {this, &MixGame::Finish});
                                 }});
}

void MixGame::Finish() {
  finEvent.Invoke();
  ParticleManager::BigSuccess();
}

// ---------------------------------------------------------------------------------- MixStarItem

void MixStarItem::AnimPlay(GameObject*) {
  if (touched_) return;  // a star counts once
  touched_ = true;
  if (Guide* guide = Guide::Instance()) guide->End();
  // `AddScore` answers this event, so the next star is made before this one goes to the top and
  // ends up above it.
  finEvent.Invoke();
  MyUGUI::ToTop(transform());
  if (flyPos) {
    platform::Tweens::Move(transform(), flyPos->position(), kFlyTime)
        .OnComplete([this] { MyUGUI::Fade(transform(), kFadeTo, kFadeTime); }, this);
  } else {
    Error(this, "no place to fly to");
  }
  MyPlaySound::Play("shua");
  MyPlaySound::Play("4气球碰撞");
  // With a place to fly to, flight and fade take 1.5 s of the 2 s, so the star stays at its faint
  // end alpha for the last 0.5 s.
  MySuperInvoke::Run(kLifeTime, {this, [this] { GameObjectTools::Destroy(gameObject()); }});
}

// ---------------------------------------------------------------------------- MixTurnBottomAnim

bool MixTurnBottomAnim::Action1Time(DragItem*) {
  // The target is tested first, so a missing one never uses up the throttle's turn.
  if (!target || !LimitExec::Instance()->IsUsable(kThrottleKey, kFlipInterval, this)) return false;
  platform::Vector3 angles = target->localEulerAngles();
  // Half a turn, kept from 0 up to 360: 180 becomes 360 and then 0. `fmod` keeps the sign, so -270
  // becomes -90, and the next line lifts it to 270.
  angles.y = std::fmod(angles.y + 180, 360.0f);
  if (angles.y < 0) angles.y += 360;
  target->SetLocalEulerAngles(angles);
  return false;
}

}  // namespace game
