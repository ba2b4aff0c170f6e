/*
 * Adds to the shared drag core what this item does in its own way: arming with or without an
 * entrance, a reminder shake, following the pointer and extending the target list. The core
 * reaches the private `Follow` through friendship, and `Update` makes the shake check before
 * handing the frame to the core. The arrow-button variant runs the base step first and then fades
 * its button.
 */
#include "interaction/drag/drag_item.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/utilities/coordinate_conversion.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/ui/input/input.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::Transform;
using platform::Vector3;
namespace Input = platform::Input;

REGISTER_COMPONENT(DragItem, METHOD(Play), METHOD(PlayWithShow), METHOD(PlayWithAnim), METHOD(Hide),
                   METHOD(PlayNext), METHOD(DragStart), METHOD(DragEnd), METHOD(Shake1Time),
                   METHOD(ClickOneTime), METHOD(BackHome), METHOD(BackHomeImmediate),
                   METHOD(BackHomeSetting), METHOD(BackHomeAnimStart), METHOD(BackHomeAnimEnd),
                   METHOD(ActionStart), METHOD(ActionEnd), METHOD(ContinueCtrl),
                   METHOD(ContinueCtrl2), METHOD_NOARG(ShowMark), METHOD(ShowMarkImmediate),
                   METHOD(ShowGuide), METHOD(ShowGuideLoop), METHOD(HideGuideLoop))
REGISTER_COMPONENT(DragItemWithArrowBtn)

// ------------------------------------------------------------------------------------ DragItem

ViewItemDisplay* DragItem::View() const {
  auto* view = GetComponent<ViewItemDisplay>();
  if (!view)
    platform::Log::Warning("DragItem on '" + gameObject()->name() + "' has no ViewItemDisplay");
  return view;
}

void DragItem::Play() {
  Arm();
  // Starts the no-touch period at arming, so the first reminder does not come at once.
  lastTouchTime = platform::Time::time();
}

void DragItem::PlayWithShow() {
  if (ViewItemDisplay* view = View()) view->Show();
  MySuperInvoke::Run(kPlayDelay, {this, &DragItem::Play});
}

void DragItem::PlayWithAnim() {
  if (ViewItemDisplay* view = View()) {
    view->Show(true);
    platform::Ref<ViewItemDisplay> shown = view;
    // The finish may come long after the entrance, so the listener holds a Ref and tests it before
    // hiding the view.
    finEvent.AddListener(this, [shown] {
      if (shown) shown->Hide();
    });
  }
  MySuperInvoke::Run(kPlayDelay, {this, &DragItem::Play});
}

void DragItem::Hide() {
  if (ViewItemDisplay* view = View()) view->Hide();
}

void DragItem::Update() {
  if (isActive && ShakeWhenNoTouch) {
    const float now = platform::Time::time();
    if (Input::GetMouseButton(0)) lastTouchTime = now;
    // A held press and the shake itself both restart the wait. After a release at 10 s the item
    // shakes in the first frame past 13 s, then again about every 3 s.
    if (now > lastTouchTime + kNoTouchShakeTime) {
      Shake1Time();
      lastTouchTime = now;
    }
  }
  DragItemCore::Update();
}

void DragItem::Follow() {
  const Vector3 pointer = PointerPosition();
  Vector3 p = CoordinateConversion::Screen2World(pointer);
  if (leftTopPos && rightBottomPos) {
    const Vector3 lt = leftTopPos->position(), rb = rightBottomPos->position();
    // std::clamp needs its low bound at or below its high one, so min and max order the corners
    // first; they may be placed either way round.
    p.x = std::clamp(p.x, std::min(lt.x, rb.x), std::max(lt.x, rb.x));
    p.y = std::clamp(p.y, std::min(rb.y, lt.y), std::max(rb.y, lt.y));
    p.z = std::clamp(p.z, std::min(lt.z, rb.z), std::max(lt.z, rb.z));
  }
  const float d = platform::Vector2::Distance(transform()->position().xy(), p.xy());
  // The step is measured from where the item stands to the clamped point. A step of the limit or
  // more is dropped whole: the item stays, and `lastTouchPos` stays too, so the next accepted
  // frame counts the full pointer travel since then.
  if (moveDistanceMax > 0 && d >= moveDistanceMax) return;  // the pointer jumped away
  transform()->SetPosition(p);
  Vector3 local = transform()->localPosition();
  local.z = 0;
  // The pick-up offset is in the parent's local units and is added after the clamp, so the drag
  // area bounds the pointer's point, not the offset item.
  if (!autoCloseMousePos) local = local + touchOffsetPos;
  transform()->SetLocalPosition(local);
  if (isCanClick) moveDistance += Vector3::Distance(pointer, lastTouchPos);
  lastTouchPos = pointer;
}

void DragItem::ContinueCtrl2() {
  if (ItemActionTrigger* detector = ResumeDrag()) detector->ContinueCtrl2();
}

void DragItem::AddTarget(Transform* target) { AddTarget(std::vector<Transform*>{target}); }

void DragItem::AddTarget(const std::vector<Transform*>& targets) {
  // Works on a copy of the list and writes it back whole. Duplicates are not filtered here: adding
  // A to {A, B} passes on {A, B, A}.
  TargetList list = targetTrans();
  list.insert(list.end(), targets.begin(), targets.end());
  SetTargetTrans(std::move(list));
}

// ------------------------------------------------------------------------- DragItemWithArrowBtn

void DragItemWithArrowBtn::Start() {
  DragItem::Start();
  // A duration of 0 hides the button at once, before the first drag.
  if (btn) MyUGUI::FadeWithRay(btn.get(), 0, 0);
}

void DragItemWithArrowBtn::DragStart() {
  DragItem::DragStart();
  if (btn) MyUGUI::FadeWithRay(btn.get(), 1, kBtnFadeTime);
}

void DragItemWithArrowBtn::BackHomeSetting(float duration) {
  DragItem::BackHomeSetting(duration);
  if (btn) MyUGUI::FadeWithRay(btn.get(), 0, kBtnFadeTime);
}

void DragItemWithArrowBtn::ChangeArrowBtn(ArrowOrbitBtn* btnNew) {
  btn = btnNew;
  // Passing null only detaches the current button; its fade state is left as it is.
  if (!btnNew) return;
  // An armed item shows the new button right away instead of waiting for the next `DragStart`;
  // otherwise its look is left unchanged.
  if (isActive) MyUGUI::FadeWithRay(btnNew, 1, kBtnFadeTime);
  btnNew->finishEvent.AddListener(this, [this] { btn = nullptr; });
}

}  // namespace game
