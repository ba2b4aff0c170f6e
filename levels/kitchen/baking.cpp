/*
 * Runs the baking steps of the kitchen: an oven with a door and a work switch, a knob to be turned
 * into a marked range, a flour sieving sequence, a rolling game of alternating strokes, and a tool
 * whose two parts rotate. The oven waits for a standby call to offer a button, and the press then
 * changes its state and raises an event. The knob is polled each frame, while sieving and rolling
 * are chains in which a finished drag or stroke starts the next delayed step. Missing scene
 * references are mostly checked at the moment of use, so a chain can go on without a picture but
 * stops without the control it waits for.
 */
#include "levels/kitchen/baking.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/primary_pointer.h"
#include "interaction/steps/guide_hints.h"
#include "platform/base/log.h"
#include "platform/core/missing_piece.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(KaoXiangCtrl, METHOD(Init), METHOD(DoorOpen), METHOD(StandByOpen),
                   METHOD(StandByOpenWithEffect), METHOD(StandByClose), METHOD(StandbyStartWork),
                   METHOD(StartWork), METHOD(StandbyStopWork), METHOD(StopWork), METHOD(Finish),
                   METHOD(Play))
REGISTER_COMPONENT(OvenKnobCtrl, METHOD(Play), METHOD(KeyUp), METHOD(Finish), METHOD(Back0),
                   METHOD(Back0Test))
REGISTER_COMPONENT(FlourSieveGame, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(GanMianCtrl, METHOD(Play), METHOD(ShowNext), METHOD(Finish))
REGISTER_COMPONENT(NieZiCtrl, METHOD(AnimPlay), METHOD(AnimStop), METHOD(ShowAngle1),
                   METHOD(ShowAngle2))

namespace {
void SetActive(const Ref<platform::Button>& button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}
}  // namespace

// -------------------------------------------------------------------------------- KaoXiangCtrl

void KaoXiangCtrl::Start() {
  Init();
  if (platform::Given(*this, openBtn, "openBtn"))
    openBtn->onClick.AddListener(this, [this] { DoorOpen(true); });
  if (platform::Given(*this, closeBtn, "closeBtn"))
    closeBtn->onClick.AddListener(this, [this] { DoorOpen(false); });
  // All three buttons stay hidden until a standby method offers one, so the oven can't be worked
  // out of turn by a press.
  SetActive(startBtn, false);
  SetActive(openBtn, false);
  SetActive(closeBtn, false);
  if (guang) guang->SetActive(false);
}

// Puts both door pictures at their end state without a fade, exactly one of them opaque, as
// defClose says.
void KaoXiangCtrl::Init() {
  MyUGUI::FadeImmediate(menClose.get(), defClose ? 1.0f : 0.0f);
  MyUGUI::FadeImmediate(menOpen.get(), defClose ? 0.0f : 1.0f);
}

void KaoXiangCtrl::DoorOpen(bool value) {
  // A missing door is named and not drawn; the rest of the change goes on.
  platform::Given(*this, menOpen, "menOpen");
  platform::Given(*this, menClose, "menClose");
  // The two pictures cross-fade over the same time, so one door seems to swing rather than two
  // pictures changing in turn.
  MyUGUI::Fade(menOpen.get(), value ? 1.0f : 0.0f, kDoorTime);
  MyUGUI::Fade(menClose.get(), value ? 0.0f : 1.0f, kDoorTime);
  // The flag comes from the latest standby-open call and isn't cleared here, so a direct
  // DoorOpen(true) follows that earlier choice. Closing never plays the effect.
  if (value && isOpenWithEffect) ParticleManager::Play(effectWhenOpen.get());
  MyPlaySound::Play(kDoorSound);
  // Raised for opening and closing alike, and when the fades start, not when they end. A listener
  // that needs the door fully drawn has to wait kDoorTime itself.
  doorChangeEvent.Invoke();
  SetActive(openBtn, false);
  SetActive(closeBtn, false);
}

void KaoXiangCtrl::StandByOpen() {
  isOpenWithEffect = false;
  SetActive(openBtn, true);
}

void KaoXiangCtrl::StandByOpenWithEffect() {
  isOpenWithEffect = true;
  SetActive(openBtn, true);
}

void KaoXiangCtrl::StandByClose() { SetActive(closeBtn, true); }

// One button serves for starting and stopping the work, so each standby call must also set which
// of the two the next press runs. Without a button nothing is offered, and StartWork or StopWork
// has to be called directly.
void KaoXiangCtrl::ShowStartButton(void (KaoXiangCtrl::*action)()) {
  if (!startBtn) return;
  SetActive(startBtn, true);
  MethodExtensionForEvents::ChangeListener(startBtn->onClick, this, action);
}

void KaoXiangCtrl::StandbyStartWork() { ShowStartButton(&KaoXiangCtrl::StartWork); }

void KaoXiangCtrl::StandbyStopWork() { ShowStartButton(&KaoXiangCtrl::StopWork); }

void KaoXiangCtrl::StartWork() {
  SetActive(startBtn, false);
  MyPlaySound::Play(kSwitchSound);
  // Starts kLoopDelay after the switch sound. StopWork ends it by the same name, so both must keep
  // using kLoopSound.
  MyPlaySound::Play(kLoopSound, kLoopDelay);
  if (liZi) ParticleManager::Play(liZi.get());
  if (guang) guang->SetActive(true);
  startWorkEvent.Invoke();
}

void KaoXiangCtrl::StopWork() {
  SetActive(startBtn, false);
  MyPlaySound::Play(kSwitchSound);
  if (guang) guang->SetActive(false);
  MyPlaySound::Stop(kLoopSound);
  if (liZi) liZi->Stop();
  stopWorkEvent.Invoke();
}

// -------------------------------------------------------------------------------- OvenKnobCtrl

void OvenKnobCtrl::Start() { MyUGUI::FadeImmediate(biaoShiPack.get(), 0); }

void OvenKnobCtrl::Play() {
  isPlaying = true;
  MyUGUI::Fade(biaoShiPack.get(), 1.0f, kPackFade);
}

void OvenKnobCtrl::Update() {
  namespace Input = platform::Input;
  if (!isPlaying || !platform::Given(*this, rotateSlot, "rotateSlot")) return;
  if (Input::GetMouseButtonDown(0)) lastDirection = rotateSlot->up();
  // The release is handled before the turning, and KeyUp may finish the game. That is why
  // isPlaying is read again below: a finished knob must not turn any further.
  if (Input::GetMouseButtonUp(0)) KeyUp();
  if (!isPlaying || !Input::GetMouseButton(0)) return;
  LookAt(rotateSlot.get(), lastDirection, PrimaryPointer::World());
  Turned();
}

void OvenKnobCtrl::Turned() {
  const float angle = rotateSlot->localEulerAngles().z;
  // The last angle is stored only when the step is exceeded, so a slow turn adds up over several
  // frames until it counts. Below the step neither the sound nor the mark is touched.
  if (!(std::fabs(angle - lastAngleZ) > kAngleStep)) return;
  lastAngleZ = angle;
  if (LimitExec::Instance()->IsUsable("", kSoundInterval, this)) MyPlaySound::Play(kSound);
  if (!platform::Given(*this, biaoShi, "biaoShi")) return;
  auto* blink = biaoShi->GetComponent<UIFadeAnim>();
  if (!blink) return;
  // The mark blinks while the knob is in range, telling the player to let go; out of range it is
  // put back to steadily visible.
  if (Check()) {
    blink->Play();
  } else {
    blink->Stop();
    blink->ShowImmediately();
  }
}

void OvenKnobCtrl::LookAt(Transform* tran, Vector3, Vector3 targetPos) {
  const Vector3 from = tran->position();
  const float dx = targetPos.x - from.x, dy = targetPos.y - from.y;
  // A pointer exactly on the pivot gives no direction, so the knob keeps its present turn.
  if (dx == 0 && dy == 0) return;
  // The turn taking up (0, 1) onto (dx, dy): the direction's angle less a quarter turn.
  const float degrees = std::atan2(dy, dx) * 180.0f / 3.14159265358979f - 90.0f;
  // A pointer straight above gives 90 - 90 = 0 degrees, one to the right 0 - 90 = -90, and one to
  // the left 180 - 90 = 90. The z turn is absolute, so it doesn't depend on where the drag began.
  tran->SetRotation(platform::Quaternion::Euler(0, 0, degrees));
}

namespace {
float ScreenAngle(const Transform& t) { return t.eulerAngles().z; }

void LogAngle(const char* what, float angle) {
  char text[64];
  std::snprintf(text, sizeof text, "%s%g", what, angle);
  platform::Log::Info(text);
}
}  // namespace

// True when the knob's angle lies between the two marks, both ends included. The comparison is on
// plain angles, so endPos must have the smaller one: with startPos at 300 and endPos at 200, a
// knob at 250 passes and one at 310 fails.
bool OvenKnobCtrl::Check() {
  if (!platform::Given(*this, rotateSlot, "rotateSlot") ||
      !platform::Given(*this, startPos, "startPos") || !platform::Given(*this, endPos, "endPos"))
    return false;  // never in range
  const float knob = ScreenAngle(*rotateSlot), start = ScreenAngle(*startPos),
              end = ScreenAngle(*endPos);
  LogAngle("rotateSlot:", knob);
  LogAngle("startPos:", start);
  LogAngle("endPos:", end);
  return end <= knob && knob <= start;
}

// Only a release inside the range ends the game. After any other release isPlaying stays true, so
// the player can take the knob again.
void OvenKnobCtrl::KeyUp() {
  if (Check()) {
    Finish();
    platform::Log::Info("Finish");
  } else {
    platform::Log::Info("UnFinish");
  }
}

void OvenKnobCtrl::Finish() {
  isPlaying = false;
  MyUGUI::Fade(biaoShiPack.get(), 0.0f, kPackFade);
  finEvent.Invoke();
}

// Turns on by what is missing to a full circle instead of taking the shortest way: from 270 it
// adds 90, from 90 it adds 270, and both end at 360, which is upright.
void OvenKnobCtrl::Back0(float time) {
  if (!platform::Given(*this, rotateSlot, "rotateSlot")) return;
  MyUGUI::RotateAdd(rotateSlot.get(), {0, 0, 360 - ScreenAngle(*rotateSlot)}, time);
}

// ------------------------------------------------------------------------------ FlourSieveGame

void FlourSieveGame::Play() {
  if (platform::Given(*this, mianFenShaiView, "mianFenShaiView")) mianFenShaiView->Show();
  MySuperInvoke::Run(kStepDelay,
                     {this, [this] {
                        if (!platform::Given(*this, mianFenPanDragItem, "mianFenPanDragItem"))
                          return;
                        auto* view = mianFenPanDragItem->GetComponent<ViewItemDisplay>();
                        if (platform::Given(*this, view, "ViewItemDisplay on the flour bowl"))
                          view->Show();
                      }});
  // Both delays count from Play, so the bowl becomes draggable one kStepDelay after its view is
  // shown, not two.
  MySuperInvoke::Run(2 * kStepDelay,
                     {this, [this] {
                        if (!platform::Given(*this, mianFenPanDragItem, "mianFenPanDragItem"))
                          return;
                        DragItem& bowl = *mianFenPanDragItem;
                        bowl.Play();
                        // Once, however often the game is played.
                        bowl.finEvent.RemoveListener(this, &FlourSieveGame::BowlDone);
                        bowl.finEvent.AddListener(this, &FlourSieveGame::BowlDone);
                      }});
}

// Runs when the bowl's drag has finished: the sieve glides to its second place, and its own drag
// begins one kStepDelay after this call.
void FlourSieveGame::BowlDone() {
  if (platform::Given(*this, mianFenHuaDongTiShi, "mianFenHuaDongTiShi"))
    mianFenHuaDongTiShi->Hide();
  if (platform::Given(*this, mianFenShai, "mianFenShai") &&
      platform::Given(*this, mianFenShaiPos2, "mianFenShaiPos2"))
    platform::Tweens::Move(mianFenShai.get(), mianFenShaiPos2->position(), kSieveMove);
  MySuperInvoke::Run(kStepDelay, {this, &FlourSieveGame::SieveStart});
}

void FlourSieveGame::SieveStart() {
  if (!platform::Given(*this, mianFenShaiDragItem, "mianFenShaiDragItem")) return;
  DragItem& sieve = *mianFenShaiDragItem;
  sieve.Play();
  if (platform::Given(*this, mianFenHuaDongTiShi, "mianFenHuaDongTiShi"))
    mianFenHuaDongTiShi->Play();
  // Removing before adding keeps a single listener on replay; a second one would run Finish twice
  // for one drag and raise finEvent twice.
  sieve.finEvent.RemoveListener(this, &FlourSieveGame::Finish);
  sieve.finEvent.AddListener(this, &FlourSieveGame::Finish);
}

void FlourSieveGame::Finish() {
  if (platform::Given(*this, mianFenHuaDongTiShi, "mianFenHuaDongTiShi"))
    mianFenHuaDongTiShi->Hide();
  if (platform::Given(*this, mianFenShaiView, "mianFenShaiView")) mianFenShaiView->Hide();
  MySuperInvoke::Run(kFinishDelay, {this, [this] { finEvent.Invoke(); }});
}

// --------------------------------------------------------------------------------- GanMianCtrl

void GanMianCtrl::Start() {
  // Only the first picture is visible at the start, matching an index of 0; a stroke later
  // replaces displayArray[index] by the one after it.
  for (std::size_t i = 0; i < displayArray.size(); ++i)
    MyUGUI::FadeImmediate(displayArray[i].get(), i == 0 ? 1.0f : 0.0f);
  if (platform::Given(*this, ganMianZhang, "ganMianZhang") &&
      platform::Given(*this, UpPos, "UpPos"))
    ganMianZhang->SetPosition(UpPos->position());
  if (liZi) liZi->gameObject()->SetActive(false);
}

void GanMianCtrl::ShowNext() {
  // Each stroke leads from one picture to the next, so n pictures need n - 1 strokes. With three,
  // index 0 rolls down, index 1 rolls up and index 2 finishes. The cast to int matters for an
  // empty array: the limit becomes -1 and the game finishes at once, where an unsigned size would
  // wrap to a huge number.
  if (index >= static_cast<int>(displayArray.size()) - 1) {
    Finish();
    return;
  }
  const bool down = index % 2 == 0;
  const Ref<GameObject>& pattern = down ? ToBottomBtnPrefab : ToUpBtnPrefab;
  if (!platform::Given(*this, pattern, down ? "ToBottomBtnPrefab" : "ToUpBtnPrefab")) return;
  // The pin starts at UpPos, so even strokes go down and odd ones up; the arrows and the
  // destination must be chosen by the same test.
  Ref<Transform> destination = down ? BottomPos : UpPos;
  GameObject* copy = GameObjectTools::CreateEntity(pattern.get(), transform());
  if (!copy) return;
  copy->transform()->SetPosition(pattern->transform()->position());
  // Both pictures are taken before the index moves on, and the delayed calls carry these copies
  // instead of reading an index that has already changed.
  Ref<Transform> oldPicture = displayArray[index], newPicture = displayArray[index + 1];
  ++index;
  Ref<ArrowOrbitBtn> arrows = copy->GetComponent<ArrowOrbitBtn>();
  MySuperInvoke::Run(kArrowDelay,
                     {this, [this, arrows, oldPicture, newPicture, destination] {
                        if (!platform::Given(*this, arrows, "ArrowOrbitBtn on the stroke's arrows"))
                          return;
                        arrows->Play();
                        arrows->finishEvent.AddListener(
                            this, [=, this] { Stroked(oldPicture, newPicture, destination); });
                      }});
}

// The pin rolls first, the new picture gets its success effect when the pin has arrived, and
// kFadeDelay later the old picture starts to fade. ShowNext is called in that same moment, which
// closes the loop, so the next arrows don't wait for the fade to end.
void GanMianCtrl::Stroked(Ref<Transform> oldPicture, Ref<Transform> newPicture,
                          Ref<Transform> destination) {
  if (platform::Given(*this, ganMianZhang, "ganMianZhang") &&
      platform::Given(*this, destination, "the stroke's end (UpPos or BottomPos)"))
    platform::Tweens::Move(ganMianZhang.get(), destination->position(), kPinMove);
  if (liZi) ParticleManager::Play(liZi.get());
  MySuperInvoke::Run(kPinMove, {this, [this, oldPicture, newPicture] {
                                  ParticleManager::SmallSuccess(newPicture.get(), true, true);
                                  MySuperInvoke::Run(kFadeDelay, {this, [this, oldPicture] {
                                                                    MyUGUI::Fade(oldPicture.get(),
                                                                                 0.0f, kFadeTime);
                                                                    ShowNext();
                                                                  }});
                                }});
}

// With the hide flag set, finEvent comes kHideDelay later to leave time for the pin to go. A
// missing pin or view skips only the hiding, not the event.
void GanMianCtrl::Finish() {
  if (!IsGanMianZhangHideWhenFinish) {
    finEvent.Invoke();
    return;
  }
  if (platform::Given(*this, ganMianZhang, "ganMianZhang")) {
    auto* view = ganMianZhang->GetComponent<ViewItemDisplay>();
    if (platform::Given(*this, view, "ViewItemDisplay on the rolling pin")) view->Hide();
  }
  MySuperInvoke::Run(kHideDelay, {this, [this] { finEvent.Invoke(); }});
}

// ----------------------------------------------------------------------------------- NieZiCtrl

void NieZiCtrl::AnimPlay() {
  platform::Log::Info("AnimPlay");
  // Running turns are killed first; otherwise an unfinished AnimStop would pull the same parts
  // back while this one turns them out.
  tweener1.Kill();
  tweener2.Kill();
  tweener1 = platform::Tweens::LocalRotate(n0.get(), n0Angle, time);
  tweener2 = platform::Tweens::LocalRotate(n1.get(), n1Angle, time);
}

// Turns both parts back to zero rotation over `time` instead of freezing them where they are.
void NieZiCtrl::AnimStop() {
  platform::Log::Info("AnimStop");
  tweener1.Kill();
  tweener2.Kill();
  tweener2 = platform::Tweens::LocalRotate(n1.get(), Vector3(), time);
  tweener1 = platform::Tweens::LocalRotate(n0.get(), Vector3(), time);
}

// Sets at once the pose in which AnimPlay ends, while ShowAngle2 sets the one in which AnimStop
// ends. A missing part is skipped and the other still turns.
void NieZiCtrl::ShowAngle1() {
  if (n0) n0->SetLocalEulerAngles(n0Angle);
  if (n1) n1->SetLocalEulerAngles(n1Angle);
}

void NieZiCtrl::ShowAngle2() {
  if (n0) n0->SetLocalEulerAngles(Vector3());
  if (n1) n1->SetLocalEulerAngles(Vector3());
}

}  // namespace game
