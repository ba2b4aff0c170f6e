/*
 * Keeps the lists of canvases, layout controllers and layout elements, and refreshes them at two
 * steps of the frame. A refresh syncs the screen canvases, compares counters and settings with
 * those of the last settled refresh, and only on a difference runs the layout and settles the
 * rects under the root canvases. Lists hold weak references, so entries whose object is gone are
 * skipped when read and swept out on the next add or remove.
 */
#include "platform/ui/canvas/system.h"

#include <algorithm>

#include "platform/base/guard.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/input/event_system.h"

namespace platform {

UiSystem::UiSystem() : events_(std::make_unique<EventSystem>()) {
  World& w = World::Current();
  w.AddFrameHook(FrameStep::Pointer, [this] {
    Refresh();
    events_->Process();
  });
  w.AddFrameHook(FrameStep::Render, [this] { Refresh(); });
}

UiSystem::~UiSystem() = default;

UiSystem& UiSystem::Get() { return World::Current().Service<UiSystem>(); }

namespace {
// Keeps the order of first registration; adding an item already listed does not move it to the
// end.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
  if (std::find(list.begin(), list.end(), Ref<T>(item)) == list.end()) list.emplace_back(item);
}
template <class T>
void Remove(std::vector<Ref<T>>& list, T* item) {
  std::erase_if(list, [item](const Ref<T>& r) { return !r || r == item; });
}
// Returns a separate list, so a component that registers or leaves while the caller loops does not
// disturb the loop.
template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& list) {
  std::vector<T*> out;
  out.reserve(list.size());
  for (const Ref<T>& r : list)
    if (T* t = r.get(); t && t->isActiveAndEnabled()) out.push_back(t);
  return out;
}
}  // namespace

void UiSystem::AddCanvas(Canvas* c) { AddOnce(canvases_, c); }
void UiSystem::RemoveCanvas(Canvas* c) { Remove(canvases_, c); }
std::vector<Canvas*> UiSystem::canvases() const { return Live(canvases_); }

Canvas* UiSystem::screenCanvas() const {
  for (const Ref<Canvas>& r : canvases_)
    if (Canvas* c = r.get();
        c && c->isActiveAndEnabled() && c->screenCanvas() && !c->transform()->parent())
      return c;
  return nullptr;
}

// Components without the layout interface are ignored. The raw controller pointer is the same
// object as the component, so it may be used only after checking that the reference is still
// alive.
void UiSystem::AddLayout(Component* c) {
  auto* ctl = dynamic_cast<ILayoutController*>(c);
  if (!ctl) return;
  std::erase_if(layouts_, [](const Layout& l) { return !l.component; });
  for (const Layout& l : layouts_)
    if (l.component == c) return;
  layouts_.push_back({c, ctl});
}
void UiSystem::RemoveLayout(Component* c) {
  std::erase_if(layouts_, [c](const Layout& l) { return !l.component || l.component == c; });
}
void UiSystem::AddElement(LayoutElement* e) { AddOnce(elements_, e); }
void UiSystem::RemoveElement(LayoutElement* e) { Remove(elements_, e); }

// Compared only for equality. The shape counter is shared by all rects, so a change to one outside
// every canvas also makes the next refresh run.
std::array<std::uint64_t, 5> UiSystem::Changes() {
  return {RectTransform::shapeChanges(), Transform::hierarchyChanges(), Transform::positionWrites(),
          GameObject::structureChanges(), layoutInputChanges_};
}

// Settings are joined without separators in list order, so a changed order can also read as a
// change, which costs one more layout run at most.
void UiSystem::ReadInputs(Inputs& out) const {
  out.changes = Changes();
  out.settings.clear();
  for (const Layout& l : layouts_)
    if (l.component) l.controller->AppendLayoutSettings(out.settings);
  for (const Ref<LayoutElement>& r : elements_)
    if (LayoutElement* e = r.get()) e->AppendLayoutSettings(out.settings);
}

void UiSystem::Refresh() {
  // A controller that asks for a refresh from inside the layout returns here at once instead of
  // recursing.
  if (refreshing_) return;
  refreshing_ = true;
  // Must come before the inputs are read, so that a new screen size shows up in the shape counter
  // and starts a layout.
  for (Canvas* c : canvases()) c->SyncScreen();
  // Everything below is a function of these inputs: when none changed since a refresh that left
  // the layout settled, it would write nothing.
  ReadInputs(inputs_);
  if (!settled_ || !(inputs_ == settledInputs_)) {
    const RectTransform::KeepRects keep;
    const bool layoutSettled = RunLayout();
    for (Canvas* c : canvases())
      if (c->isRootCanvas())
        if (RectTransform* rt = RectOf(c)) rt->SyncTree();
    // The inputs now include what this refresh wrote itself.
    settled_ = layoutSettled;
    // If the layout did not settle, the old inputs stay, but settled_ is false and makes the next
    // refresh run regardless.
    if (settled_) ReadInputs(settledInputs_);
  }
  refreshing_ = false;
}

bool UiSystem::RunLayout() {
  struct Item {
    Component* c;
    ILayoutController* ctl;
    int depth;
    int order;
  };
  std::vector<Item> items;
  for (const Layout& l : layouts_) {
    Component* c = l.component.get();
    if (!c || !c->isActiveAndEnabled()) continue;
    ILayoutController* ctl = l.controller;
    int depth = 0;
    for (Transform* t = c->transform()->parent(); t; t = t->parent()) ++depth;
    items.push_back({c, ctl, depth, ctl->layoutOrder()});
  }
  if (items.empty()) return true;
  // For a group at depth 1 holding another at depth 2, sizing runs 2 then 1, so the outer group
  // can use the inner totals; placement runs 1 then 2.
  auto sizesFirst = [](const Item& a, const Item& b) {
    return a.depth != b.depth ? a.depth > b.depth : a.order < b.order;
  };
  auto placeFirst = [](const Item& a, const Item& b) { return a.depth < b.depth; };
  for (int round = 0; round < 2; ++round) {
    const auto before = Changes();
    // Sizes from the leaves up, then placement from the top down; ties in enable order.
    std::stable_sort(items.begin(), items.end(), sizesFirst);
    // Checked again because an earlier controller in this round may have switched this one off.
    for (const Item& i : items)
      if (i.c->isActiveAndEnabled()) Guarded("layout", i.c, [&] { i.ctl->LayoutSizes(); });
    // Only depth is compared here, so the stable sort leaves ties as the sizing sort had them, by
    // layoutOrder and then by registration.
    std::stable_sort(items.begin(), items.end(), placeFirst);
    for (const Item& i : items)
      if (i.c->isActiveAndEnabled()) Guarded("layout", i.c, [&] { i.ctl->LayoutPlacement(); });
    // A round that changed nothing would change nothing when run again.
    if (Changes() == before) return true;
  }
  return false;
}

}  // namespace platform
