/*
 * Runs the cutting of a path, from the first point reached to the finish event. In the
 * segment-by-segment form a point's `AnimPlay` calls `AddScore` on the manager above it, whose
 * `index` counts the reports and so decides which segment is cut; a delayed `ScissorsBack` ends
 * that cut, and the scissors' own finish event leads to `End`. `Play` comes first, because it
 * resets the count and hands the scissors their targets. The managers differ through `timing()`
 * and `Snip()`. `DrawLineAndScissorsGame` keeps no count: it listens to the last point's reaction
 * and schedules the whole run from there.
 */
#include "interaction/canvas/scissors_cut.h"

#include <cmath>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/core/missing_piece.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Quaternion;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(JianDaoCtrl, METHOD(AnimPlay), METHOD(Anim1Time), METHOD(AnimLoopPlay),
                   METHOD(AnimLoopStop), METHOD(TestAnim1), METHOD(TestAnim2))
REGISTER_COMPONENT(DrawLineManager, METHOD(Show), METHOD(Hide), METHOD(Finish))
REGISTER_COMPONENT(DragDrawLineItemAnim)
REGISTER_COMPONENT(CutPathManager, METHOD(Play), METHOD(AddScore), METHOD(End), METHOD(Finish))
REGISTER_COMPONENT(DragDrawLineManager2)
REGISTER_COMPONENT(DragDrawLineManager3)
REGISTER_COMPONENT(DrawLineAndScissorsGame, METHOD_NOARG(Play), METHOD(DragEnd), METHOD(Finish))

// ------------------------------------------------------------------------------------ JianDaoCtrl

void JianDaoCtrl::Anim1Time() {
  // The sound and the copy come before the blades are checked in `Turn`, so they happen even when
  // a blade is missing.
  MyPlaySound::Play(kSnipSound);
  if (prefab) GameObjectTools::CreateEntity(prefab.get(), export_.get());
  Turn(angle1, 0.25f, &JianDaoCtrl::Cross);
}

void JianDaoCtrl::Cross() { Turn(angle2, 0.5f, &JianDaoCtrl::Close); }

void JianDaoCtrl::Close() { Turn(Vector3{}, 0.25f, nullptr); }

// Blade 1 to `angle`, blade 2 to its negation, over `share` of the snip; `next` when blade 2
// arrives.
void JianDaoCtrl::Turn(Vector3 angle, float share, void (JianDaoCtrl::*next)()) {
  // Returning here also drops `next`, so a snip with a missing blade logs one error and goes no
  // further.
  if (!item1 || !item2) {
    platform::Log::Error("JianDaoCtrl on '" + gameObject()->name() + "': a blade is missing");
    return;
  }
  // With `time` 0.5 a whole snip lasts 0.25 s: legs of 0.0625, 0.125 and 0.0625 s.
  const float duration = share * time * time;
  platform::Tweens::LocalRotate(item1.get(), angle, duration);
  platform::Tween second = platform::Tweens::LocalRotate(item2.get(), angle * -1.0f, duration);
  // Only blade 2 carries the callback; both blades turn for the same duration, and a callback on
  // each would start the next leg twice.
  if (next) second.OnComplete([this, next] { (this->*next)(); }, this);
}

void JianDaoCtrl::AnimLoopPlay() {
  // The interval is `time` but a snip lasts `time` squared, so a snip ends before the next begins
  // only while `time` is below 1: at 0.5 it takes 0.25 s of each 0.5 s.
  LoopExec::Instance()->Add({this, &JianDaoCtrl::Anim1Time}, time, kLoopKey);
}

// Removal goes by the shared key alone, so this also stops a loop that other scissors started.
void JianDaoCtrl::AnimLoopStop() { LoopExec::Instance()->Remove(kLoopKey); }

// Sets the open pose at once, without a tween; unlike `Turn`, it moves whichever blade is present.
void JianDaoCtrl::TestAnim1() {
  if (item1) item1->SetLocalRotation(Quaternion::Euler(angle1));
  if (item2) item2->SetLocalRotation(Quaternion::Euler(angle1 * -1.0f));
}

void JianDaoCtrl::TestAnim2() {
  if (item1) item1->SetLocalRotation(Quaternion::Euler(angle2));
  if (item2) item2->SetLocalRotation(Quaternion::Euler(angle2 * -1.0f));
}

// -------------------------------------------------------------------------------- DrawLineManager

void DrawLineManager::Start() {
  // `Show` may have been called before set-up; the picture is then left on.
  if (!isShowing && image) image->gameObject()->SetActive(false);
  canvas = gameObject()->GetComponentInParent<platform::Canvas>(true);
}

void DrawLineManager::Show() {
  isShowing = true;
  if (image) image->gameObject()->SetActive(true);
}

void DrawLineManager::Hide() {
  isShowing = false;
  if (image) image->gameObject()->SetActive(false);
}

void DrawLineManager::Update() {
  // The cutting managers here set only `startPos`; until `endPos` is assigned as well, the line
  // stays where it is.
  if (!isShowing || !image || !startPos || !endPos) return;
  const Vector3 from = startPos->position(), to = endPos->position();
  Transform* line = image->transform();
  // The midpoint goes with the full length set below: for ends 100 units apart, a picture with a
  // centred pivot reaches 50 to each side.
  line->SetPosition((from + to) * 0.5f);
  MyUGUI::LookAt(line, to, Direction::Up);
  // The difference converted as a position: its length is the distance in canvas units on a
  // canvas centred on the world origin.
  const float length = CoordinateConversion::World2UI(from - to, canvas.get()).Magnitude();
  // Only a rect has a size to stretch; on a plain transform the line is still moved and turned.
  if (auto* rect = dynamic_cast<platform::RectTransform*>(line))
    rect->SetSizeDelta({rect->sizeDelta().x, length});
}

// --------------------------------------------------------------------------- DragDrawLineItemAnim

void DragDrawLineItemAnim::Start() {
  if (imgNew) imgNew->SetActive(false);
}

void DragDrawLineItemAnim::AnimPlay(GameObject* targetGO) {
  if (Guide* g = Guide::Instance()) g->End();
  // Held as a `Ref` so that the delayed step can tell whether the scissors still exist when the
  // freeze ends.
  Ref<Transform> scissors = targetGO ? targetGO->transform() : nullptr;
  MyUGUI::Ray(scissors.get(), false);
  DragItemActionStart(targetGO);
  // The delay belongs to this point, not to the scissors, which the manager may switch off during
  // the cut that `AddScore` starts below.
  MySuperInvoke::Run(animTime, {this, [scissors] {
                                  if (!scissors) return;
                                  MyUGUI::Ray(scissors.get(), true);
                                  if (auto* item = scissors->gameObject()->GetComponent<DragItem>())
                                    item->ContinueCtrl();
                                }});
  // The two manager kinds are separate classes, so each is looked up by itself; a point with both
  // above it reports to both.
  if (auto* manager = gameObject()->GetComponentInParent<DragDrawLineManager2>(true))
    manager->AddScore();
  if (auto* manager = gameObject()->GetComponentInParent<DragDrawLineManager3>(true))
    manager->AddScore();
  if (imgNew) imgNew->SetActive(true);
}

// --------------------------------------------------------------------------------- CutPathManager

void CutPathManager::Start() {
  const Timing t = timing();
  std::vector<DragDrawLineItemAnim*> points =
      gameObject()->GetComponentsInChildren<DragDrawLineItemAnim>(true);
  // The first point gets the short time because no segment ends there and no cut has to be waited
  // for. "First" here means child order, whereas cuts follow `pointArray`, so both must begin with
  // the same point. This overwrites any `animTime` set on the points beforehand.
  for (DragDrawLineItemAnim* point : points) point->animTime = t.reaction;
  if (!points.empty()) points.front()->animTime = kFirstPointTime;
  if (jianDaoMoveSlot) jianDaoMoveSlot->gameObject()->SetActive(false);
  for (const Ref<Transform>& piece : displayArray) MyUGUI::FadeImmediate(piece.get(), 0);
  FadeLine(0);
}

// Changes only the alpha, so the line object stays active and its `Update` keeps laying it out
// while it is invisible.
void CutPathManager::FadeLine(float alpha) {
  if (drawLineManager) MyUGUI::FadeImmediate(drawLineManager->transform(), alpha);
}

// Covers both an index outside `pointArray` and an empty entry: either logs a line naming `what`
// and returns null, which callers must check.
Transform* CutPathManager::Point(int k, const char* what) const {
  if (k >= 0 && k < static_cast<int>(pointArray.size()))
    if (Transform* point = pointArray[static_cast<std::size_t>(k)].get()) return point;
  platform::Log::Error(type().name + " on '" + gameObject()->name() + "': no point " +
                       std::to_string(k) + " for " + what);
  return nullptr;
}

void CutPathManager::Play() {
  if (!platform::Given(*this, dragItem, "dragItem")) return;  // no scissors, no cut
  index = 0;
  std::vector<Transform*> targets;
  // Empty entries are left out because the scissors take plain pointers as targets; `pointArray`
  // itself keeps them.
  for (const Ref<Transform>& point : pointArray)
    if (point) targets.push_back(point.get());
  dragItem->ChangeTarget(targets);
  dragItem->Play();
  if (drawLineManager) drawLineManager->startPos = Point(0, "the line's start");
  FadeLine(0);
}

void CutPathManager::AddScore() {
  // With points p0 to p3, the first report has k = 0 and cuts nothing; the second has k = 1 and
  // cuts p0 to p1; the fourth has k = 3 and cuts p2 to p3. The number comes from counting reports,
  // not from the point that reported, so points have to be reached in path order.
  const int k = index;
  if (k > 0) Cut(k);
  // Advanced before the point is looked up, so a missing entry doesn't shift the numbers of later
  // segments.
  index = k + 1;
  if (Transform* point = Point(k, "the new start")) {
    if (drawLineManager) drawLineManager->startPos = point;
    if (dragItem) dragItem->ChangeParent(point);
  }
  // The line first appears at point 0. After a cut its object is still switched off, so this alpha
  // shows only once `ScissorsBack` switches it on.
  FadeLine(1);
}

void CutPathManager::Cut(int k) {
  const Timing t = timing();
  if (dragItem) {
    // The fade below applies in both cases; switching off is added only for kinds whose timing
    // asks for it.
    if (t.deactivate) dragItem->gameObject()->SetActive(false);
    MyUGUI::FadeImmediate(dragItem->transform(), 0);
  }
  if (drawLineManager) drawLineManager->gameObject()->SetActive(false);
  Transform* from = Point(k - 1, "a cut's start");
  Transform* to = Point(k, "a cut's end");
  // A missing prop or end skips only the travel; the snips and the scissors' return are still
  // scheduled.
  if (jianDaoMoveSlot && from && to) {
    jianDaoMoveSlot->gameObject()->SetActive(true);
    jianDaoMoveSlot->SetPosition(from->position());
    platform::Tweens::Move(jianDaoMoveSlot.get(), to->position(), t.move)
        .SetEase(platform::Ease::Linear);
  }
  Snip();
  // `k` is captured by value because `AddScore` moves `index` on as soon as `Cut` returns.
  MySuperInvoke::Run(t.back, {this, [this, k] { ScissorsBack(k); }});
}

void CutPathManager::ScissorsBack(int k) {
  if (dragItem) {
    if (timing().deactivate) dragItem->gameObject()->SetActive(true);
    MyUGUI::FadeImmediate(dragItem->transform(), 1);
  }
  if (jianDaoMoveSlot) jianDaoMoveSlot->gameObject()->SetActive(false);
  if (drawLineManager) drawLineManager->gameObject()->SetActive(true);
  // `Cut` runs only for k of 1 or more, so k - 1 can't be negative and only the upper end needs
  // checking. Point 1 reveals piece 0.
  if (k - 1 < static_cast<int>(displayArray.size()) &&
      displayArray[static_cast<std::size_t>(k - 1)])
    ParticleManager::SmallSuccess(displayArray[static_cast<std::size_t>(k - 1)].get(), true, true);
  else
    platform::Log::Error(type().name + " on '" + gameObject()->name() + "': no cut piece " +
                         std::to_string(k - 1));
}

void CutPathManager::End() {
  FadeLine(0);
  if (dragItem && dragItemSlot) {
    // Reparenting comes first, so that the local zero the scissors slide to is the slot's own
    // origin.
    dragItem->ChangeParent(dragItemSlot.get());
    platform::Tweens::LocalMove(dragItem->transform(), Vector3{}, kParkTime);
  }
  if (gongJuView) gongJuView->Hide();
  // Raised in the same call that starts the 0.5 s slide, so listeners run while the scissors are
  // still on their way to the slot.
  finEvent.Invoke();
}

// ----------------------------------------------------------------------------- the two managers

void DragDrawLineManager2::Play() {
  // The base checks this too, but the scissors' event is used here before the base runs.
  if (!platform::Given(*this, dragItem, "dragItem")) return;
  // Replacing the listener instead of adding one keeps `End` from running twice after a second
  // `Play`.
  MethodExtensionForEvents::ChangeListener(dragItem->finEvent, this, &CutPathManager::End);
  CutPathManager::Play();
}

void DragDrawLineManager2::Snip() {
  if (!jianDaoCtrl) return;
  jianDaoCtrl->AnimPlay();
  // With the prop's default `time` the second snip runs from 0.5 to 0.75 s: it outlasts the 0.7 s
  // travel but ends before the prop is hidden at 0.8 s.
  MySuperInvoke::Run(kSecondSnip, {this, [this] {
                                     if (jianDaoCtrl) jianDaoCtrl->AnimPlay();
                                   }});
}

void DragDrawLineManager3::Start() {
  CutPathManager::Start();
  // Added at set-up, so the scissors must be assigned by then; a `dragItem` set later isn't
  // listened to.
  if (dragItem) dragItem->finEvent.AddListener(this, &CutPathManager::End);
}

void DragDrawLineManager3::Snip() {
  // Sent at 0, 0.5, 1 and 1.5 s; the last falls at the end of the 1.5 s travel.
  for (int i = 0; i < kSnips; ++i)
    MySuperInvoke::Run(
        kSnipStep * static_cast<float>(i),
        {this, [this] { MyMessage::SendMessageOneTime(dragItemAnimCtrl.get(), kSnipMessage); }});
}

// ------------------------------------------------------------------------ DrawLineAndScissorsGame

void DrawLineAndScissorsGame::Awake() {
  if (jianDaoMoveSlot) MyUGUI::FadeImmediate(jianDaoMoveSlot.get(), 0);
  if (!platform::Given(*this, pointParent, "pointParent")) return;
  // With fewer than two children, any `startPos` and `endPos` already assigned are kept; otherwise
  // the first and last child replace them.
  if (pointParent->childCount() < 2) {
    platform::Log::Info(kTooFewPoints);
  } else {
    startPos = pointParent->GetChild(0);
    endPos = pointParent->GetChild(pointParent->childCount() - 1);
  }
  if (!platform::Given(*this, endPos, "endPos")) return;
  auto* reaction = endPos->gameObject()->GetComponent<DragItemAnimLauncher>();
  if (!platform::Given(*this, reaction, "DragItemAnimLauncher on endPos")) return;
  // This connection is what starts the run, so a missing `endPos` or launcher above means
  // `DragEnd` happens only if called directly.
  MethodExtensionForEvents::ChangeListener(reaction->finEvent, this,
                                           &DrawLineAndScissorsGame::DragEnd);
}

void DrawLineAndScissorsGame::Play() {
  if (!jianDaoDragItem) {
    platform::Log::Error("jianDao is null");
    return;
  }
  Play(jianDaoDragItem.get());
}

void DrawLineAndScissorsGame::ShowView() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show(true);
}

void DrawLineAndScissorsGame::Play(DragItem* item) {
  if (!platform::Given(*this, item, "scissors to play") ||
      !platform::Given(*this, pointParent, "pointParent"))
    return;
  // Remembered because `DragEnd` takes the scissors to hide and bring back from this field.
  jianDaoDragItem = item;
  std::vector<Transform*> points;
  for (int i = 0; i < pointParent->childCount(); ++i) points.push_back(pointParent->GetChild(i));
  item->ChangeTarget(points);
  item->Play();
  // The tool view is shown at once for scissors already active, otherwise when their start event
  // comes.
  if (item->isActive)
    ShowView();
  else
    item->ChildActionStartEvent.AddListener(this, &DrawLineAndScissorsGame::ShowView);
  if (startPos)
    if (auto* pulse = startPos->gameObject()->GetComponentInChildren<UIScaleAnim>(true))
      pulse->Play();
}

void DrawLineAndScissorsGame::DragEnd() {
  // A copy, so the scissors hidden now are the ones brought back, even if `Play` is given others
  // during the run.
  Ref<DragItem> scissors = jianDaoDragItem;
  // Without a run, the effect, the sound and `finEvent` all happen within this call.
  if (animTime <= 0) {
    ParticleManager::SmallSuccess(transform());
    MyPlaySound::Play(JianDaoCtrl::kSnipSound);
    if (scissors) {
      scissors->gameObject()->SetActive(false);
      scissors->gameObject()->SetActive(true);
    }
    finEvent.Invoke();
    return;
  }
  if (scissors) scissors->gameObject()->SetActive(false);
  // Without the prop or its ends the run is not shown; the scissors still come back after it.
  if (platform::Given(*this, jianDaoMoveSlot, "jianDaoMoveSlot") &&
      platform::Given(*this, startPos, "startPos") && platform::Given(*this, endPos, "endPos")) {
    Transform* prop = jianDaoMoveSlot.get();
    MyUGUI::FadeImmediate(prop, 1);
    prop->SetPosition(startPos->position());
    // The callback holds the prop as a `Ref`, not a plain pointer, since the prop may be gone by
    // the time it would arrive.
    platform::Tweens::Move(prop, endPos->position(), animTime)
        .SetEase(platform::Ease::Linear)
        .OnComplete([prop = Ref<Transform>(prop)] { MyUGUI::FadeImmediate(prop.get(), 0); }, this);
  }
  // Half-way counts round to even (1.25 s: 2 snips, 1.75 s: 4).
  const int snips = static_cast<int>(std::nearbyint(animTime * 2));
  // For 2 s this gives 4 snips, at 0, 0.5, 1 and 1.5 s, and none on arrival. An `animTime` of 0.25
  // s or less rounds to no snips.
  for (int i = 0; i < snips; ++i)
    MySuperInvoke::Run(kSnipStep * static_cast<float>(i), {this, [this] {
                                                             if (jianDaoCtrl)
                                                               jianDaoCtrl->AnimPlay();
                                                           }});
  // Scheduled apart from the prop's tween, so `finEvent` is raised even when the travel was
  // skipped or the scissors no longer exist.
  MySuperInvoke::Run(animTime, {this, [this, scissors] {
                                  if (scissors) scissors->gameObject()->SetActive(true);
                                  finEvent.Invoke();
                                }});
}

}  // namespace game
