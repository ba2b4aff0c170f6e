/*
 * Runs connect-the-dots drawings in which a dragged pen reaches points and a line image fills up
 * step by step. A reached point's `AnimPlay` calls `DrawPoint` on the drawing above it, which
 * advances `count`, tweens the fill and moves the guide to the next point. After the last point
 * the drawing fires `finEvent`, on which `DragDrawLineManager` plays the next drawing and, after a
 * short delay, aims the shared pen at it. When no drawing is left, the manager parks the pen and
 * fires its own event. `AnimTest` stands apart: it moves an item to a place, turns it back and
 * sends it home.
 */
#include "interaction/canvas/connect_dots.h"

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "platform/base/log.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(DragDrawLine, METHOD(Play), METHOD(DrawPoint), METHOD(ShowGuide),
                   METHOD(HideGuide), METHOD(Finish))
REGISTER_COMPONENT(DragDrawCurve)
REGISTER_COMPONENT(DrawPointAnim, METHOD(HideGuide), METHOD(SetNum), METHOD(Show), METHOD(Hide),
                   METHOD(Play))
REGISTER_COMPONENT(DragDrawLineManager, METHOD(Play), METHOD(PlayNext), METHOD(Finish))
REGISTER_COMPONENT(AnimTest)

namespace {

std::vector<Transform*> Children(const Transform* parent) {
  std::vector<Transform*> children;
  children.reserve(static_cast<std::size_t>(parent->childCount()));
  for (int i = 0; i < parent->childCount(); ++i) children.push_back(parent->GetChild(i));
  return children;
}

// The pen's own canvas (added when missing) overriding the draw order.
void OverrideOrder(DragItem* pen) {
  pen->gameObject()->GetOrAddComponent<platform::Canvas>()->SetOverrideSorting(true);
}

// The pen aimed at `targets` only, its canvas overriding when asked, armed.
void ArmPen(DragItem* pen, const std::vector<Transform*>& targets, bool overrideOrder) {
  pen->ChangeTarget(targets);
  if (overrideOrder) OverrideOrder(pen);
  pen->Play();
}

}  // namespace

// -------------------------------------------------------------------------------- DragDrawLine

void DragDrawLine::Start() {
  drawPointAnims.clear();
  // Inactive points too: a display hidden at creation may have switched them off.
  for (DrawPointAnim* point : gameObject()->GetComponentsInChildren<DrawPointAnim>(true))
    drawPointAnims.emplace_back(point);
  pointCount = static_cast<int>(drawPointAnims.size());
  for (int i = 0; i < pointCount; ++i)
    if (DrawPointAnim* point = PointAt(i)) point->SetNum(i + 1);
  if (lineImg) lineImg->SetFillAmount(0);
}

DrawPointAnim* DragDrawLine::PointAt(int index) const {
  // After the last point `count` equals the size; the null returned then makes the guide calls do
  // nothing.
  if (index < 0 || index >= static_cast<int>(drawPointAnims.size())) return nullptr;
  return drawPointAnims[static_cast<std::size_t>(index)].get();
}

void DragDrawLine::Play() { PlayWith(true); }

void DragDrawLine::PlayWith(bool overridePenOrder) {
  // The line's fill is not reset here: on a replay, the first point's share of 0 tweens it back.
  count = 0;
  if (drawPointAnims.empty()) {
    Finish();
    return;
  }
  for (const Ref<DrawPointAnim>& point : drawPointAnims)
    if (point) point->Show();
  ShowGuide();
  if (dragItem) ArmPen(dragItem.get(), GetPosArray(), overridePenOrder);
}

void DragDrawLine::ParticlesAt(DrawPointAnim* point) {
  if (!liZiPrefab || !point) return;
  // The copy goes beside the drawing, not under it, because `GetPosArray` hands all the drawing's
  // children to the pen as targets.
  GameObject* copy = GameObjectTools::CreateEntity(liZiPrefab.get(), transform()->parent());
  if (!copy) return;
  copy->SetActive(true);
  copy->transform()->SetPosition(point->transform()->position());
  if (auto* particles = copy->GetComponentInChildren<platform::ParticleSystem>(true))
    particles->Play();
}

void DragDrawLine::DrawPoint() {
  // The guide, the particles and the share all refer to the point at `count`, so they come before
  // the increment.
  HideGuide();
  ParticlesAt(PointAt(count));
  // The share drawn up to this point: the first gives 0, the last 1 (a single point fills all).
  const float share =
      pointCount > 1 ? static_cast<float>(count) / static_cast<float>(pointCount - 1) : 1.0f;
  if (lineImg) {
    // The tween can outlive the image, so its callbacks hold a reference they can test, not a raw
    // pointer.
    Ref<platform::Image> line = lineImg;
    platform::Tweens::To(
        lineImg.get(), [line] { return line ? line->fillAmount() : 0.0f; },
        [line](float v) {
          if (line) line->SetFillAmount(v);
        },
        share, kFillTime);
  }
  ++count;
  if (IsFinish())
    Finish();
  else
    ShowGuide();
}

void DragDrawLine::ShowGuide() {
  if (DrawPointAnim* point = PointAt(count)) point->ShowGuide();
}

void DragDrawLine::HideGuide() {
  if (DrawPointAnim* point = PointAt(count)) point->HideGuide();
}

bool DragDrawLine::IsFinish() const { return count >= static_cast<int>(drawPointAnims.size()); }

void DragDrawLine::Finish() {
  if (lineImg) ParticleManager::SmallSuccess(lineImg->transform());
  MyPlaySound::SmallSuccess();
  for (const Ref<DrawPointAnim>& point : drawPointAnims)
    if (point) point->Hide();
  // Fired last, since a listener may start the next drawing inside this call, and this one's
  // points are hidden by then.
  finEvent.Invoke();
}

// Only direct children become targets, while `Start` collects points at any depth, so points
// belong directly under the drawing.
std::vector<Transform*> DragDrawLine::GetPosArray() const { return Children(transform()); }

// The pen keeps its own draw order until it reaches a point, where `AnimPlay` overrides it.
void DragDrawCurve::Play() { PlayWith(false); }

// ------------------------------------------------------------------------------- DrawPointAnim

void DrawPointAnim::Start() {
  if (frameGO) frameGO->SetActive(false);
}

void DrawPointAnim::AnimPlay(GameObject* targetGO) {
  DragItemActionStart(targetGO);
  if (auto* drawing = gameObject()->GetComponentInParent<DragDrawLine>(true))
    drawing->DrawPoint();
  else
    platform::Log::Error("DrawPointAnim on '" + gameObject()->name() + "': no DragDrawLine above");
  // The pen is released after `DrawPoint`, so the count and the guide are already on the next
  // point when dragging resumes.
  if (auto* pen = targetGO ? targetGO->GetComponent<DragItem>() : nullptr) {
    pen->ContinueCtrl();
    OverrideOrder(pen);
  }
}

void DrawPointAnim::ShowGuide() {
  if (frameGO) frameGO->SetActive(true);
}

void DrawPointAnim::HideGuide() {
  if (frameGO) frameGO->SetActive(false);
}

void DrawPointAnim::SetNum(int value) {
  if (numTxt) numTxt->SetText(std::to_string(value));
}

void DrawPointAnim::Show() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show(true);
}

void DrawPointAnim::Hide() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide(true);
}

// ------------------------------------------------------------------------- DragDrawLineManager

void DragDrawLineManager::Start() {
  dragDrawLines.clear();
  for (DragDrawLine* drawing : gameObject()->GetComponentsInChildren<DragDrawLine>(true))
    dragDrawLines.emplace_back(drawing);
  // Remembered before any drag moves the pen to another parent; `Park` puts it back here.
  if (dragItem) dragItemSlot = dragItem->transform()->parent();
}

void DragDrawLineManager::Play() {
  index = -1;
  PlayNext();
}

void DragDrawLineManager::PlayNext() {
  ++index;
  const int n = static_cast<int>(dragDrawLines.size());
  if (index >= n) {
    Finish();
    return;
  }
  // A local copy, because `line->Play()` may finish at once and come back into `PlayNext`, which
  // moves `index` on.
  const int drawing = index;
  DragDrawLine* line = dragDrawLines[static_cast<std::size_t>(drawing)].get();
  if (!line) {
    platform::Log::Error("DragDrawLineManager on '" + gameObject()->name() + "': drawing " +
                         std::to_string(drawing) + " is gone");
    PlayNext();
    return;
  }
  finListeners_.resize(static_cast<std::size_t>(n));
  platform::ListenerToken& slot = finListeners_[static_cast<std::size_t>(drawing)];
  // Without this, each replay would add another listener to the same drawing.
  if (slot) line->finEvent.RemoveListener(slot);
  // Before the drawing plays: one without points finishes inside its `Play`.
  slot = line->finEvent.AddListener(this, [this, drawing] { DrawingFinished(drawing); });
  line->Play();
  // If drawing 0 has no points, its `Play` has already started drawing 1 by now. The call for 0
  // then finds `index` at 1 and does nothing, so the pen stays with drawing 1.
  MySuperInvoke::Run(kArmDelay, {this, [this, drawing] { ArmFor(drawing); }});
}

void DragDrawLineManager::DrawingFinished(int drawing) {
  // Ignores a drawing that finishes when it is not the current one.
  if (drawing == index) PlayNext();
}

void DragDrawLineManager::ArmFor(int drawing) {
  if (drawing != index || !dragItem) return;
  if (DragDrawLine* line = dragDrawLines[static_cast<std::size_t>(drawing)].get())
    ArmPen(dragItem.get(), line->GetPosArray(), true);
}

void DragDrawLineManager::Finish() {
  // The last drawing reports from inside its point's reaction, whose hand-back afterwards
  // resumes the pen under the hierarchy root; the pen is frozen and parked once that is over.
  MySuperInvoke::Run(0, {this, &DragDrawLineManager::Park});
}

void DragDrawLineManager::Park() {
  if (dragItem) {
    dragItem->ActionStart();
    dragItem->transform()->SetParent(dragItemSlot.get(), true);
    platform::Tweens::LocalMove(dragItem->transform(), Vector3{}, kParkTime);
  }
  // Sent without waiting for the parking move to end, and also when there is no pen.
  finEvent.Invoke();
}

// ------------------------------------------------------------------------------------ AnimTest

void AnimTest::AnimPlay(GameObject* targetGO) {
  if (!targetGO || !pos1) return;
  Transform* target = targetGO->transform();
  platform::Tweens::Move(target, pos1->position(), kMoveTime);
  platform::Tweens::Rotate(target, pos1->rotation(), kMoveTime);
  // The item may be destroyed during the delay or the turn, so each later step tests this
  // reference first.
  Ref<Transform> moved = target;
  MySuperInvoke::Run(
      kTurnBackAt,
      {this, [moved] {
         if (!moved) return;
         platform::Tweens::Rotate(moved.get(), Vector3{}, kMoveTime).OnComplete([moved] {
           if (!moved) return;
           if (auto* item = moved->gameObject()->GetComponent<DragItem>()) {
             item->BackHome();
             item->PlayNext();
           }
         });
       }});
}

}  // namespace game
