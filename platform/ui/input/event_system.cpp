/*
 * Drives each pointer through hover, press, drag and release, calling the handlers found on the
 * object under it or on its ancestors. Process picks the pointers, and Step casts one ray per
 * pointer and hands that single hit to Hover, Press and Release. What a press finds is stored in
 * the Pointer until Release clears it, so later events reach the objects chosen at the press.
 * Objects are held as Ref and fetched again before use, since handlers may change the scene.
 */
#include "platform/ui/input/event_system.h"

#include <algorithm>

#include "platform/base/guard.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/input/input.h"

namespace platform {

EventSystem& EventSystem::current() { return UiSystem::Get().events(); }

namespace {

// The enabled handlers of kind I on `go` (an active object), in component order.
template <class I>
std::vector<std::pair<Component*, I*>> HandlersOn(const GameObject* go) {
  std::vector<std::pair<Component*, I*>> out;
  if (!go || !go->activeInHierarchy()) return out;
  for (Component* c : go->GetAllComponents())
    if (c->isActiveAndEnabled())
      if (I* h = dynamic_cast<I*>(c)) out.emplace_back(c, h);
  return out;
}

// The nearest object, `from` or an ancestor, with an enabled handler of kind I.
template <class I>
GameObject* FindHandler(GameObject* from) {
  for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent())
    if (!HandlersOn<I>(t->gameObject()).empty()) return t->gameObject();
  return nullptr;
}

// Runs every enabled handler of kind I on `go`; true if there was one.
template <class I, class F>
bool Execute(GameObject* go, const char* what, F&& call) {
  // The list is taken before any call, so a component added by a handler waits for the next event.
  auto handlers = HandlersOn<I>(go);
  for (auto& [component, handler] : handlers) {
    if (!component->isActiveAndEnabled()) continue;  // an earlier handler switched it off
    // The binding is copied into the capture: some compilers cannot capture bindings yet.
    Guarded(what, component, [&call, h = handler] { call(*h); });
  }
  return !handlers.empty();
}

// Only the nearest object with a handler gets the event; ancestors above it are not called.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* from, const char* what, F&& call) {
  GameObject* target = FindHandler<I>(from);
  if (target) Execute<I>(target, what, call);
  return target;
}

std::vector<Ref<GameObject>> ChainOf(GameObject* go) {
  std::vector<Ref<GameObject>> chain;
  for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    chain.emplace_back(t->gameObject());
  return chain;
}

}  // namespace

// While touches exist the mouse is not stepped at all, so one gesture is not handled twice.
void EventSystem::Process() {
  const std::vector<Touch> touches = Input::touches();
  if (!touches.empty()) {
    for (const Touch& t : touches) {
      Pointer& p = pointers_[t.fingerId];
      p.data.pointerId = t.fingerId;
      const bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
      if (t.phase == TouchPhase::Canceled) p.data.eligibleForClick = false;  // a lost finger
      Step(p, t.position, t.phase == TouchPhase::Began, released, true);
      // Erased after Step has sent the last events, so a finger that reuses this id starts with no
      // old position, hover or press.
      if (released) pointers_.erase(t.fingerId);
    }
    return;
  }
  if (!Input::mousePresent()) return;
  Pointer& p = pointers_[-1];
  p.data.pointerId = -1;
  Step(p, Input::mousePosition().xy(), Input::GetMouseButtonDown(0), Input::GetMouseButtonUp(0),
       false);
}

void EventSystem::Step(Pointer& p, Vector2 position, bool pressed, bool released, bool touch) {
  // A pointer's first step has no earlier position to compare with, so it reports no movement.
  p.data.delta = p.seen ? position - p.data.position : Vector2{};
  p.data.position = position;
  p.seen = true;
  std::optional<UiHit> hit = Raycast(position);
  GameObject* go = hit ? hit->gameObject : nullptr;
  p.data.pointerCurrentRaycast = hit ? *hit : UiHit{};

  // A finger hovers only from its press on, while the mouse hovers at any time.
  if (!touch || p.pressed || pressed) Hover(p, go);
  if (pressed && !p.pressed) {
    Press(p, go);
    return;
  }
  if (!p.pressed) return;
  // Moves, including the last one before a release, can start and continue a drag.
  if (GameObject* drag = p.data.pointerDrag.get()) {
    // Measured from the press, not the last frame, so slow movement adds up. At a threshold of 10,
    // a press at (100, 100) moved to (106, 108) is exactly 10 away and starts the drag. Starting
    // it cancels the click, and OnDrag may follow in the same step.
    if (!p.data.dragging && (position - p.data.pressPosition).Magnitude() >= pixelDragThreshold) {
      p.data.dragging = true;
      p.data.eligibleForClick = false;
      Execute<IBeginDragHandler>(drag, "OnBeginDrag",
                                 [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    if (p.data.dragging && p.data.IsPointerMoving() && p.data.pointerDrag)
      Execute<IDragHandler>(drag, "OnDrag", [&](IDragHandler& h) { h.OnDrag(p.data); });
  }
  if (released) {
    Release(p, go);
    if (touch) Hover(p, nullptr);  // a lifted finger leaves what it touched
  }
}

void EventSystem::Press(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  p.pressed = true;
  d.delta = {};
  d.pressPosition = d.position;
  d.pointerPressRaycast = d.pointerCurrentRaycast;
  d.eligibleForClick = true;
  d.dragging = false;
  d.rawPointerPress = hit;
  GameObject* down = ExecuteHierarchy<IPointerDownHandler>(
      hit, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
  // Found after the down handlers ran, which may switch handlers on or off.
  p.clickHandler = FindHandler<IPointerClickHandler>(hit);
  // With no down handler the click handler stands in, so the up event starts its search there.
  d.pointerPress = down ? down : p.clickHandler.get();
  // Looked up separately from the press target: a child can take the press while an ancestor takes
  // the drag.
  d.pointerDrag = FindHandler<IDragHandler>(hit);
}

void EventSystem::Release(Pointer& p, GameObject* hit) {
  PointerEventData& d = p.data;
  // The up event goes to what was pressed, wherever the pointer is now.
  GameObject* upFrom = d.pointerPress ? d.pointerPress.get() : d.rawPointerPress.get();
  ExecuteHierarchy<IPointerUpHandler>(upFrom, "OnPointerUp",
                                      [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
  // A click needs the same nearest click handler under the pointer at press and at release.
  // Sliding between two children of one button still clicks; sliding off it does not.
  if (GameObject* click = p.clickHandler.get();
      click && d.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == click) {
    const float now = Time::unscaledTime();
    // Clicks at 1.0, 1.2 and 1.6 seconds count 1, 2, 1, because the last gap is over 0.3. Unscaled
    // time keeps this independent of the game's time scale.
    d.clickCount = (d.clickCount > 0 && now - d.clickTime < 0.3f) ? d.clickCount + 1 : 1;
    d.clickTime = now;
    Execute<IPointerClickHandler>(click, "OnPointerClick",
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
  }
  if (d.dragging) {
    // Drop runs before end drag and before the reset below, so drop handlers still see the dragged
    // object in the data.
    ExecuteHierarchy<IDropHandler>(hit, "OnDrop", [&](IDropHandler& h) { h.OnDrop(d); });
    if (GameObject* drag = d.pointerDrag.get())
      Execute<IEndDragHandler>(drag, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(d); });
  }
  // Cleared only after every handler has run. The click count and time stay, as the next click
  // compares against them.
  p.pressed = false;
  d.dragging = false;
  d.eligibleForClick = false;
  d.pointerPress = nullptr;
  d.rawPointerPress = nullptr;
  d.pointerDrag = nullptr;
  p.clickHandler = nullptr;
}

void EventSystem::Hover(Pointer& p, GameObject* target) {
  // A null target with objects still listed must go on, or those objects would never get their
  // exit.
  if (p.data.pointerEnter == target && (target || p.hovered.empty())) return;
  std::vector<Ref<GameObject>> chain = ChainOf(target);
  // The first hovered object (from the old leaf up) that stays hovered.
  std::size_t keep = 0;
  // Going from icon to label inside one button, the old list is icon, button, panel and the new
  // one label, button, panel. keep stops at 1, so icon exits, label enters, and button and panel
  // get nothing.
  while (keep < p.hovered.size() &&
         std::find(chain.begin(), chain.end(), p.hovered[keep]) == chain.end())
    ++keep;
  const Ref<GameObject> common = keep < p.hovered.size() ? p.hovered[keep] : Ref<GameObject>();
  const std::vector<Ref<GameObject>> old = std::move(p.hovered);
  for (std::size_t i = 0; i < keep; ++i)
    if (GameObject* go = old[i].get())
      Execute<IPointerExitHandler>(go, "OnPointerExit",
                                   [&](IPointerExitHandler& h) { h.OnPointerExit(p.data); });
  // Set between the two loops: exit handlers still see the old object, enter handlers the new one.
  p.data.pointerEnter = target;
  for (const Ref<GameObject>& r : chain) {
    if (common && r == common) break;
    if (GameObject* go = r.get())
      Execute<IPointerEnterHandler>(go, "OnPointerEnter",
                                    [&](IPointerEnterHandler& h) { h.OnPointerEnter(p.data); });
  }
  p.hovered = std::move(chain);
}

bool EventSystem::PointerPosition(int pointerId, Vector2& out) const {
  if (pointerId == -1) {
    if (!Input::mousePresent() && Input::touchCount() == 0) return false;
    out = Input::mousePosition().xy();
    return true;
  }
  for (const Touch& t : Input::touches())
    if (t.fingerId == pointerId && t.phase != TouchPhase::Ended &&
        t.phase != TouchPhase::Canceled) {
      out = t.position;
      return true;
    }
  return false;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
  Vector2 pos;
  // Casts a new ray instead of using the hit stored by Process, so it can be asked at any point in
  // the frame.
  return PointerPosition(pointerId, pos) && ObjectAt(pos) != nullptr;
}

bool EventSystem::IsPointerOver(const GameObject* element, int pointerId) const {
  Vector2 pos;
  if (!element || !PointerPosition(pointerId, pos)) return false;
  // Only the topmost hit is looked at, so an element covered by an unrelated graphic gives false.
  GameObject* hit = ObjectAt(pos);
  return hit && hit->transform()->IsChildOf(element->transform());
}

}  // namespace platform
