/*
 * Runs the kitchen's cutting games as chains of delayed calls and events, so no step waits inside
 * a loop. The sweep games raise `index` before a cut starts and hand the old value to the later
 * callbacks, which keeps each callback tied to its own cut. The traced line is the one part that
 * polls: its `Update` watches the pointer while scissors sit in the slot, and either cancels or
 * leaves the end trigger to complete the cut. The two line controllers hook into that line's
 * `animEvent`, which is raised before the line reads `animTime`, so they can still change how long
 * the hand-back takes. Listeners between lines, fruits and controllers are added in `Start`, while
 * `Play` only arms or starts things.
 */
#include "levels/kitchen/cutting.h"

#include <algorithm>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_list.h"
#include "interaction/canvas/scissors_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/guide.h"
#include "levels/level_kit.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(Lv2QieShuiGuoItemCtrl, METHOD(Play), METHOD(ShowOne), METHOD(Finish))
REGISTER_COMPONENT(Lv2QieShuiGuoCtrl, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(JianDaoWithArrowBtn, METHOD(Play), METHOD(ShowNext), METHOD(Finish))
REGISTER_COMPONENT(HuaXianCaiJianAnim, METHOD(AnimPlay), METHOD(AnimCancel), METHOD(AnimFinish),
                   METHOD(Play))
REGISTER_COMPONENT(HuaXianCaiJianCtrl, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(HuaXianCaiJianCtrl2, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Lv3QieShuCaiAnim, METHOD(Play), METHOD(Anim1Time), METHOD(Finish))
REGISTER_COMPONENT(KnifeAnim, METHOD(Init), METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Lv3_1JiandaoAnim, METHOD(AnimPlay), METHOD(Play))

namespace {

void EndGuide() {
  if (Guide* guide = Guide::Instance()) guide->End();
}

// Adds a canvas group if the object has none. With `on` false, pointer rays pass through the
// object and its children to whatever lies beneath. `go` is used unchecked, so callers test it
// first.
void SetBlocking(GameObject* go, bool on) {
  go->GetOrAddComponent<platform::CanvasGroup>()->blocksRaycasts = on;
}

using level_kit::Error;
using level_kit::Fade;
using level_kit::FadeNow;

// Entry `i` of a list the content must size, or none with an error line.
template <class T>
T* Entry(const std::vector<Ref<T>>& list, int i, const platform::Component* owner,
         const char* what) {
  // An index outside the list and an entry that is present but unset are treated alike: one error
  // line and null, so callers need a single test.
  if (i >= 0 && i < static_cast<int>(list.size()) && list[static_cast<std::size_t>(i)])
    return list[static_cast<std::size_t>(i)].get();
  Error(owner, std::string("no ") + what + " " + std::to_string(i));
  return nullptr;
}

// The first waypoint of a path, or false with an error line: the cut cannot start.
bool FirstWaypoint(UIMovePath* path, const platform::Component* owner, Vector3& at) {
  // Only the first waypoint is checked, before `GetFirstPos()` is asked for it. `at` is left
  // unwritten on failure, so a caller must not use it after false.
  if (path->posArray.empty() || !path->posArray.front()) {
    Error(owner, "path '" + path->objectName() + "' has no waypoints");
    return false;
  }
  at = path->GetFirstPos();
  return true;
}

// Plays the sweep and calls `swept` (bound to `owner`) once it is done; the sweep drops the
// listener when it finishes.
template <class F>
void PlaySweep(ArrowOrbitBtn* sweep, platform::Component* owner, F swept) {
  // The listener goes on before the sweep starts, so even a sweep that ended at once would be
  // heard. Because the sweep drops it on finishing, one listener per cut does not pile up.
  sweep->finishEvent.AddListener(owner, std::move(swept));
  sweep->Play();
}

// The scissors aimed at every live line, their finish replaced by `finish`, and started.
template <class Owner>
void ArmScissors(Owner* owner, const std::vector<Ref<HuaXianCaiJianAnim>>& lines,
                 void (Owner::*finish)()) {
  // Unset lines are left out of the targets. The finish listener is replaced, not added, so
  // playing the game again does not raise its finish twice. Targets and listener are both in place
  // before the scissors start.
  DragItem* scissors = owner->dragItem.get();
  if (!scissors) {
    Error(owner, "no scissors");
    return;
  }
  std::vector<Transform*> targets;
  for (const auto& line : lines)
    if (line) targets.push_back(line->transform());
  scissors->ChangeTarget(targets);
  MethodExtensionForEvents::ChangeListener(scissors->finEvent, owner, finish);
  scissors->Play();
}

// Pointer state of the traced cut: the mouse button 0 or the first touch.
bool PointerReleased() {
  namespace Input = platform::Input;
  // This is true only in the frame of the release. A cancelled touch does not count here, though
  // `PointerPressed` does not count it as held either, so it leaves the last release time as it
  // was.
  if (Input::GetMouseButtonUp(0)) return true;
  return Input::touchCount() > 0 && Input::GetTouch(0).phase == platform::TouchPhase::Ended;
}

bool PointerPressed() {
  namespace Input = platform::Input;
  if (Input::GetMouseButton(0)) return true;
  if (Input::touchCount() == 0) return false;
  // A touch in its last frame is still counted by `touchCount()`, so the phase must be checked as
  // well or the finger would seem to be down while it lifts.
  const platform::TouchPhase phase = Input::GetTouch(0).phase;
  return phase != platform::TouchPhase::Ended && phase != platform::TouchPhase::Canceled;
}

}  // namespace

// ------------------------------------------------------------------------ Lv2QieShuiGuoItemCtrl

void Lv2QieShuiGuoItemCtrl::Start() {
  for (std::size_t i = 0; i < DisplayArray.size(); ++i) FadeNow(DisplayArray[i], i == 0 ? 1 : 0);
}

void Lv2QieShuiGuoItemCtrl::Play() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show();
  MySuperInvoke::Run(kShowDelay, {this, &Lv2QieShuiGuoItemCtrl::ShowOne});
}

// `index` grows before anything else happens, so the call to itself for a missing sweep must end.
// With three entries and the last one unset, cut 2 is logged, `index` is 3 and the next call
// finishes.
void Lv2QieShuiGuoItemCtrl::ShowOne() {
  if (index >= static_cast<int>(BtnArray.size())) {
    Finish();
    return;
  }
  const int cut = index++;
  if (ArrowOrbitBtn* sweep = Entry(BtnArray, cut, this, "arrow sweep"))
    PlaySweep(sweep, this, [this, cut] { Swept(cut); });
  else
    ShowOne();  // nothing to sweep: the next cut
}

// Timed from the end of the sweep: the knife reaches the first waypoint at 0.2 s and the path
// starts; with `animTime` 2 the cut is done at 2.2 s. `animTime` is not taken from the path's
// `TotalTime()`, so content has to match the two. Without a path the same wait still leads to
// `CutDone`, and the game goes on.
void Lv2QieShuiGuoItemCtrl::Swept(int cut) {
  if (UIMovePath* path = Entry(movePathArray, cut, this, "knife path")) {
    Vector3 first;
    if (!FirstWaypoint(path, this, first)) return;
    if (dao) platform::Tweens::Move(dao.get(), first, kKnifeToPath);
    const Ref<UIMovePath> moving = path;
    MySuperInvoke::Run(kKnifeToPath, {this, [moving] {
                                        if (moving) moving->Move();
                                      }});
  }
  MySuperInvoke::Run(kKnifeToPath + animTime, {this, [this, cut] { CutDone(cut); }});
}

// Cut 0 swaps picture 0 for picture 1, so three cuts need four pictures. If either of the two is
// missing only the swap and its particles are skipped; the sound, the knife's return and the next
// cut still follow.
void Lv2QieShuiGuoItemCtrl::CutDone(int cut) {
  const std::size_t next = static_cast<std::size_t>(cut) + 1;
  if (next < DisplayArray.size() && DisplayArray[next] && DisplayArray[next - 1]) {
    Fade(DisplayArray[next - 1], 0, kPictureFade);
    Fade(DisplayArray[next], 1, kPictureFade);
    ParticleManager::SmallSuccess(DisplayArray[next].get());
  } else {
    Error(this, "no pictures for cut " + std::to_string(cut));
  }
  MyPlaySound::SmallSuccess();
  if (dao) platform::Tweens::LocalMove(dao.get(), defPos, kKnifeHome);
  // The next cut waits for the knife's 0.25 s return, not for the 0.5 s picture fade, which is
  // still running when the next sweep appears. After the last cut this same call reaches `Finish`.
  MySuperInvoke::Run(kKnifeHome, {this, &Lv2QieShuiGuoItemCtrl::ShowOne});
}

void Lv2QieShuiGuoItemCtrl::Finish() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
  finEvent.Invoke();
}

// ---------------------------------------------------------------------------- Lv2QieShuiGuoCtrl

void Lv2QieShuiGuoCtrl::Start() {
  // Each fruit's finish starts the fruit after it, and the last one's finish ends the game. The
  // list must have no gaps: an unset entry has no finish to pass on, so the chain would end before
  // it.
  for (std::size_t i = 0; i < itemCtrls.size(); ++i) {
    if (!itemCtrls[i]) continue;
    if (i + 1 == itemCtrls.size()) {
      itemCtrls[i]->finEvent.AddListener(this, &Lv2QieShuiGuoCtrl::Finish);
      continue;
    }
    const Ref<Lv2QieShuiGuoItemCtrl> next = itemCtrls[i + 1];
    itemCtrls[i]->finEvent.AddListener(this, [next] {
      if (next) next->Play();
    });
  }
}

// Only the first fruit is started here; the listeners from `Start` carry on from there. With an
// empty list an error is logged and no finish follows.
void Lv2QieShuiGuoCtrl::Play() {
  if (Lv2QieShuiGuoItemCtrl* first = Entry(itemCtrls, 0, this, "fruit")) first->Play();
}

// -------------------------------------------------------------------------- JianDaoWithArrowBtn

void JianDaoWithArrowBtn::Start() {
  // The search includes inactive children, since the scissors may still be hidden at this point.
  // All paths are then pointed at the same scissors, replacing any mover set on them in the
  // content.
  if (!jianDaoCtrl && jianDaoTran)
    jianDaoCtrl = jianDaoTran->gameObject()->GetComponentInChildren<JianDaoCtrl>(true);
  for (const auto& path : movePaths)
    if (path) path->moveTran = jianDaoTran;
}

void JianDaoWithArrowBtn::Play() {
  if (jianDaoTran)
    if (auto* view = jianDaoTran->gameObject()->GetComponent<ViewItemDisplay>()) view->Show();
  MySuperInvoke::Run(kShowDelay, {this, &JianDaoWithArrowBtn::ShowNext});
}

void JianDaoWithArrowBtn::ShowNext() {
  if (index >= static_cast<int>(btns.size())) {
    Finish();
    return;
  }
  // The scissors glide for 0.5 s and the sweep appears at 1 s, so they have rested at the path's
  // start for half a second by then. A missing path still lets the sweep show; a missing sweep
  // moves on to the next cut, with `index` already raised.
  const int cut = index++;
  if (UIMovePath* path = Entry(movePaths, cut, this, "scissors path")) {
    Vector3 first;
    if (!FirstWaypoint(path, this, first)) return;
    if (jianDaoTran) platform::Tweens::Move(jianDaoTran.get(), first, kToPathTime);
  }
  MySuperInvoke::Run(kSweepDelay,
                     {this, [this, cut] {
                        if (ArrowOrbitBtn* sweep = Entry(btns, cut, this, "arrow sweep"))
                          PlaySweep(sweep, this, [this, cut] { Swept(cut); });
                        else
                          ShowNext();
                      }});
}

void JianDaoWithArrowBtn::Swept(int cut) {
  // The paths may be fewer than the sweeps: a cut without one was logged when it began.
  const auto at = static_cast<std::size_t>(cut);
  UIMovePath* path = at < movePaths.size() ? movePaths[at].get() : nullptr;
  if (!path) {
    ShowNext();
    return;
  }
  path->Move();
  if (jianDaoCtrl) jianDaoCtrl->AnimLoopPlay();
  // The path's own total time decides when the cut is over. The snipping loop stops before
  // `ShowNext`, so the scissors do not snip while gliding to the next path or hiding.
  MySuperInvoke::Run(path->TotalTime(), {this, [this] {
                                           if (jianDaoCtrl) jianDaoCtrl->AnimLoopStop();
                                           ShowNext();
                                         }});
}

void JianDaoWithArrowBtn::Finish() {
  if (jianDaoTran)
    if (auto* view = jianDaoTran->gameObject()->GetComponent<ViewItemDisplay>()) view->Hide();
  finEvent.Invoke();
}

// --------------------------------------------------------------------------- HuaXianCaiJianAnim

void HuaXianCaiJianAnim::Start() {
  // The end trigger sits on the cutter, not on the scissors, and is the only thing wired here to
  // complete the cut. The dotted line and the result both start invisible.
  auto* trigger = dragItem2 ? dragItem2->GetComponent<DragItemTrigger1Time>() : nullptr;
  if (trigger)
    trigger->triggerEvent.AddListener(this, &HuaXianCaiJianAnim::AnimFinish);
  else
    Error(this, "no cutter with a one-time trigger");
  FadeNow(line, 0);
  FadeNow(displayImg, 0);
}

void HuaXianCaiJianAnim::AnimPlay(GameObject* targetGO) {
  if (!Live(targetGO)) {
    Error(this, "no scissors");
    return;
  }
  FadeNow(line, 1);
  EndGuide();
  target = targetGO;
  // The scissors let pointer rays through while they ride in the slot, so they do not cover the
  // cutter. Both `AnimCancel` and the hand-back after `AnimFinish` turn this on again.
  SetBlocking(targetGO, false);
  DragItemActionStart(targetGO);
  if (auto* canvas = targetGO->GetComponent<platform::Canvas>()) canvas->SetOverrideSorting(true);
  Transform* tool = targetGO->transform();
  if (slot) {
    // The world position is kept on re-parenting, so the scissors slide from the drop point to the
    // slot's origin instead of jumping.
    tool->SetParent(slot.get(), true);
    platform::Tweens::LocalMove(tool, Vector3{}, kToSlotTime);
    platform::Tweens::LocalRotate(tool, Vector3{}, kToSlotTime);
  }
  MySuperInvoke::Run(kToSlotTime, {this, [this] {
                                     // Set only once the scissors are in the slot; until then
                                     // `Update` ignores the pointer and cannot cancel.
                                     isPlaying = true;
                                     if (!dragItem2) return;
                                     dragItem2->Play();
                                     dragItem2->DragStart();  // under the finger still pressing
                                   }});
}

// In the release frame the time is stamped first, so the difference is 0 and nothing is cancelled.
// Released at 10.0 s and pressed again at 10.2 s, the trace goes on; still up at 10.26 s, it is
// cancelled.
void HuaXianCaiJianAnim::Update() {
  if (!isPlaying || isFinish) return;
  const float now = platform::Time::time();
  if (PointerReleased()) mouseButtonUpTime = now;
  if (PointerPressed()) return;
  if (now - mouseButtonUpTime > kReleaseGrace) AnimCancel();
}

// Does nothing unless a trace is running, so a call before the slot is reached or after the cut is
// complete leaves the scissors alone.
void HuaXianCaiJianAnim::AnimCancel() {
  if (!isPlaying) return;
  FadeNow(line, 0);
  if (target) {
    SetBlocking(target.get(), true);
    if (auto* tool = target->GetComponent<DragItem>()) {
      // This line first again: the next drop on it is found before any other.
      DragItem::TargetList targets = tool->targetTrans();
      // Erased before it is inserted, so the line appears in the list only once: A, B, this
      // becomes this, A, B. The list is set before `BackHome()`.
      std::erase(targets, Ref<Transform>(transform()));
      targets.insert(targets.begin(), Ref<Transform>(transform()));
      tool->SetTargetTrans(std::move(targets));
      tool->BackHome();
    }
  }
  if (dragItem2) {
    dragItem2->BackHomeImmediate();
    SetBlocking(dragItem2->gameObject(), false);
  }
  isPlaying = false;
}

// `isPlaying` drops first, so a finger lifted during the hand-back wait cannot cancel a completed
// cut.
void HuaXianCaiJianAnim::AnimFinish() {
  isPlaying = false;
  FadeNow(displayImg, 1);
  FadeNow(line, 0);
  FadeNow(slot, 0);  // the held scissors vanish with it
  animEvent.Invoke();
  // Read after the event: a listener may change it.
  MySuperInvoke::Run(animTime, {this, [this] {
                                  // The scissors take rays and continue before `finEvent`, so its
                                  // listeners find them already handed back. If the scissors are
                                  // gone, `finEvent` is raised all the same.
                                  if (target) {
                                    SetBlocking(target.get(), true);
                                    if (auto* tool = target->GetComponent<DragItem>())
                                      tool->ContinueCtrl();
                                  }
                                  finEvent.Invoke();
                                }});
}

// --------------------------------------------------------------------------- HuaXianCaiJianCtrl

void HuaXianCaiJianCtrl::Start() {
  if (anim) anim->Stop();
  for (std::size_t i = 0; i < huaXianCaiJianAnims.size(); ++i)
    if (huaXianCaiJianAnims[i])
      huaXianCaiJianAnims[i]->animEvent.AddListener(this,
                                                    [this, i] { LineCut(static_cast<int>(i)); });
}

void HuaXianCaiJianCtrl::LineCut(int line) {
  if (line >= static_cast<int>(animNameArray.size())) {
    Error(this, "no animation name for line " + std::to_string(line));
    return;
  }
  const std::string& name = animNameArray[static_cast<std::size_t>(line)];
  if (name.empty()) {
    huaXianCaiJianAnims[static_cast<std::size_t>(line)]->animTime = 0;  // back at once
    return;
  }
  if (!anim) return;
  anim->gameObject()->SetActive(true);
  anim->Play(name, false);
}

void HuaXianCaiJianCtrl::Play() {
  ArmScissors(this, huaXianCaiJianAnims, &HuaXianCaiJianCtrl::Finish);
  MyUGUI::DisplayTran(transform(), true);
}

void HuaXianCaiJianCtrl::Finish() {
  MyUGUI::DisplayTran(transform(), false);
  finEvent.Invoke();
}

// -------------------------------------------------------------------------- HuaXianCaiJianCtrl2

void HuaXianCaiJianCtrl2::Awake() { MyUGUI::DisplayTran(transform(), false); }

// The pieces stay inactive until their line is cut. Any `animTime` set in the content is
// overwritten with the 1 s flight, so the line hands the scissors back when the piece has had its
// time.
void HuaXianCaiJianCtrl2::Start() {
  for (const auto& path : uIMovePaths)
    if (path) path->gameObject()->SetActive(false);
  for (std::size_t i = 0; i < huaXianCaiJianAnims.size(); ++i) {
    if (!huaXianCaiJianAnims[i]) continue;
    huaXianCaiJianAnims[i]->animTime = kPieceTime;
    huaXianCaiJianAnims[i]->animEvent.AddListener(this,
                                                  [this, i] { LineCut(static_cast<int>(i)); });
  }
}

void HuaXianCaiJianCtrl2::LineCut(int line) {
  const Ref<UIMovePath> path = Entry(uIMovePaths, line, this, "piece path");
  if (path) {
    path->gameObject()->SetActive(true);
    path->Move();
  }
  // The delayed call keeps its own references, so it restores the very scissors hidden here even
  // if `dragItem` is changed meanwhile. A missing path skips the flight, but the scissors still
  // hide for the full second.
  const Ref<DragItem> scissors = dragItem;
  if (scissors) {
    MyUGUI::FadeImmediate(scissors->transform(), 0);
    scissors->gameObject()->SetActive(false);
  }
  MySuperInvoke::Run(kPieceTime, {this, [scissors, path] {
                                    if (scissors) {
                                      scissors->gameObject()->SetActive(true);
                                      MyUGUI::FadeImmediate(scissors->transform(), 1);
                                    }
                                    if (path) path->gameObject()->SetActive(false);
                                  }});
}

void HuaXianCaiJianCtrl2::Play() {
  MyUGUI::DisplayTran(transform(), true);
  ArmScissors(this, huaXianCaiJianAnims, &HuaXianCaiJianCtrl2::Finish);
}

// ----------------------------------------------------------------------------- Lv3QieShuCaiAnim

void Lv3QieShuCaiAnim::Start() {
  FadeNow(dao, 0);
  FadeNow(displayItem, 0);
  FadeNow(hideItem, 1);
}

// Counted from here: the knife is in its slot at 0.2 s, strokes start at 0.2, 0.7 and 1.2 s, the
// reveal comes at 1.7 s and the end at 2.2 s. A stroke lasts 0.4 s, so it is over before the next
// one moves `moveSlot`, and the last ends at 1.6 s, ahead of the reveal. Changing one of these
// constants means checking the others.
void Lv3QieShuCaiAnim::Play() {
  FadeNow(dao, 1);
  if (dao && slot) {
    dao->SetParent(slot.get(), true);
    platform::Tweens::LocalMove(dao.get(), Vector3{}, kToSlotTime);
  }
  MySuperInvoke::Run(kToSlotTime,
                     {this, [this] {
                        // All strokes are scheduled together, each with its own delay from now, so
                        // a stroke with a missing point does not hold up the later ones or the
                        // reveal.
                        for (int i = 0; i < kStrokes; ++i)
                          MySuperInvoke::Run(kStrokeInterval * static_cast<float>(i),
                                             {this, [this, i] { Stroke(i); }});
                        MySuperInvoke::Run(kRevealDelay, {this, &Lv3QieShuCaiAnim::Reveal});
                      }});
}

void Lv3QieShuCaiAnim::Stroke(int stroke) {
  Transform* point = Entry(hPosArray, stroke, this, "stroke point");
  if (!point || !moveSlot) return;
  moveSlot->SetPosition(point->position());
  Anim1Time();
}

void Lv3QieShuCaiAnim::Anim1Time() {
  if (!moveSlot || !startPos || !endPos) {
    Error(this, "a stroke needs moveSlot, startPos and endPos");
    return;
  }
  // Only the x set by `Stroke` survives: a point at (3, 5) with `startPos` at height 2 starts the
  // stroke at (3, 2, 0). The height is reset each time because the previous stroke left `moveSlot`
  // at the bottom.
  moveSlot->SetPosition({moveSlot->position().x, startPos->position().y, 0});
  platform::Tweens::MoveY(moveSlot.get(), endPos->position().y, kStrokeTime);
  MyPlaySound::Play("切");
}

void Lv3QieShuCaiAnim::Reveal() {
  Fade(displayItem, 1, kRevealTime);
  Fade(hideItem, 0, kRevealTime);
  if (displayItem) ParticleManager::SmallSuccess(displayItem.get(), true, true);
  MySuperInvoke::Run(kRevealTime, {this, &Lv3QieShuCaiAnim::End});
}

// Here the event comes before the view hides, unlike in the fruit and arrow games, so listeners
// run while the vegetable is still shown.
void Lv3QieShuCaiAnim::End() {
  FadeNow(dao, 0);
  finEvent.Invoke();
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
}

// ------------------------------------------------------------------------------------ KnifeAnim

void KnifeAnim::Init() {
  if (liZi) liZi->gameObject()->SetActive(false);
}

// The limit covers sound and particles together, and a call that comes too soon does nothing. The
// particle object is switched on before it plays because `Init` left it inactive.
void KnifeAnim::Play() {
  if (!LimitExec::Instance()->IsUsable("Play", kInterval, this)) return;
  MyPlaySound::Play("shua");
  if (!liZi) return;
  liZi->gameObject()->SetActive(true);
  liZi->Play();
}

// ----------------------------------------------------------------------------- Lv3_1JiandaoAnim

void Lv3_1JiandaoAnim::AnimPlay(GameObject* targetGO) {
  // All of this happens within one call. Listeners of `finEvent` see the piece already inactive
  // and the scissors not yet taking rays; the scissors continue only after every listener has run.
  // They are used again after the event, so a listener must leave them alive.
  if (!Live(targetGO)) {
    Error(this, "no scissors");
    return;
  }
  EndGuide();
  DragItemActionStart(targetGO);
  SetBlocking(targetGO, false);
  gameObject()->SetActive(false);  // the piece is cut off
  finEvent.Invoke();
  SetBlocking(targetGO, true);
  if (auto* tool = targetGO->GetComponent<DragItem>()) tool->ContinueCtrl();
}

}  // namespace game
