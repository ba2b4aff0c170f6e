/*
 * Shows a long list in a scroll view with a small set of cells that are moved and bound again as
 * the content scrolls. Changes to the items, jumps, smooth scrolling and the per-frame check in
 * LateUpdate all lead to Layout, which measures the view, sizes the content, works out which lines
 * need cells and hands them out. The scroll position is not stored apart: it is read from the
 * content's anchored position, which the ScrollRect moves too. Layout remembers what it last laid
 * out for, so a frame without change ends early.
 */
#include "platform/ui/controls/recycling_grid.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/tween/ease.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/controls/scroll_rect.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(RecyclingGrid)

// Settings only: the copy makes cells of its own when it first shows items.
RecyclingGrid::RecyclingGrid(const RecyclingGrid& other)
    : Behaviour(other), cellTemplate(other.cellTemplate), spacing(other.spacing) {}

RecyclingGrid::~RecyclingGrid() = default;

std::unique_ptr<RecyclingGrid::ViewsHolder> RecyclingGrid::CreateViewsHolder(GameObject*) {
  return std::make_unique<ViewsHolder>();
}

void RecyclingGrid::UpdateViewsHolder(ViewsHolder&) {}

// --- items

void RecyclingGrid::ResetItems(int count) {
  if (count < 0) {
    Log::Warning("RecyclingGrid: a negative item count " + std::to_string(count) + " on '" +
                 gameObject()->name() + "'");
    count = 0;
  }
  count_ = count;
  Layout(true);
}

// Only the count is kept here, and the visible cells are bound before this returns unless a layout
// is already running. The adapter's own data must therefore hold the new items before the call, as
// GridData arranges.
void RecyclingGrid::InsertItems(int index, int count) {
  if (!ValidIndex(index, count_, "InsertItems") || count <= 0) return;
  count_ += count;
  Layout(true);
}

void RecyclingGrid::RemoveItems(int index, int count) {
  if (!ValidIndex(index, count_, "RemoveItems") || count <= 0) return;
  // Cut to what exists: removing 5 at index 8 of 10 items takes 2 and leaves 8.
  count_ -= std::min(count, count_ - index);
  Layout(true);
}

void RecyclingGrid::Refresh() { Layout(true); }

bool RecyclingGrid::ValidIndex(int index, int last, const char* what) const {
  if (index >= 0 && index <= last) return true;
  Log::Warning(std::string("RecyclingGrid: ") + what + " at " + std::to_string(index) +
               " outside the items (" + std::to_string(count_) + ") on '" + gameObject()->name() +
               "'");
  return false;
}

// --- scrolling

void RecyclingGrid::ScrollTo(int index) {
  if (count_ == 0 || !ValidIndex(index, count_ - 1, "ScrollTo")) return;
  Geometry g;
  if (!Measure(g)) return;
  // Ended first, or the next Update would pull the content back onto the animation's path.
  smooth_.active = false;
  SetOffset(g, OffsetOf(g, index));
}

bool RecyclingGrid::SmoothScrollTo(int index, float duration, bool interrupt) {
  if (smooth_.active && !interrupt) return false;
  if (count_ == 0 || !ValidIndex(index, count_ - 1, "SmoothScrollTo")) return false;
  Geometry g;
  if (!Measure(g)) return false;
  // Update divides by the duration, so zero, negative and NaN must not get past here.
  if (!(duration > 0)) {
    ScrollTo(index);
    return true;
  }
  // Starts from where the content is now, so interrupting a running scroll causes no jump.
  smooth_ = {true, ScrollOffset(), OffsetOf(g, index), duration, 0};
  return true;
}

void RecyclingGrid::Update() {
  if (!smooth_.active) return;
  ScrollRect* scroll = Scroll();
  Geometry g;
  // A finger on the view takes over from the animation.
  if (!scroll || scroll->dragging() || !Measure(g)) {
    smooth_.active = false;
    return;
  }
  smooth_.elapsed += Time::deltaTime();
  const float t = std::min(1.0f, smooth_.elapsed / smooth_.duration);
  SetOffset(g, smooth_.from + (smooth_.to - smooth_.from) * EaseValue(Ease::InOutQuad, t));
  if (t >= 1) smooth_.active = false;
}

// The scroll view moves the content by dragging, gliding and springing without telling the grid,
// so the position is compared every frame.
void RecyclingGrid::LateUpdate() { Layout(false); }

float RecyclingGrid::ScrollOffset() const {
  RectTransform* content = Content();
  if (!content) return 0;
  ScrollRect* scroll = Scroll();
  const bool vertical = !scroll || scroll->vertical || !scroll->horizontal;
  // Scrolling on moves the content up (positive y) or left (negative x); the sign is turned so
  // that the offset grows either way.
  return vertical ? content->anchoredPosition().y : -content->anchoredPosition().x;
}

void RecyclingGrid::WriteOffset(const Geometry& g, float offset) {
  RectTransform* content = Content();
  if (!content) return;
  if (g.vertical)
    content->SetAnchoredPositionY(offset);
  else
    content->SetAnchoredPositionX(-offset);
  if (ScrollRect* scroll = Scroll()) scroll->StopMovement();
}

void RecyclingGrid::SetOffset(const Geometry& g, float offset) {
  WriteOffset(g, offset);
  Layout(false);
}

// --- cells

RecyclingGrid::ViewsHolder* RecyclingGrid::GetItemViewsHolderIfVisible(int itemIndex) const {
  // Cells put away carry index -1, so without this check a search for -1 would find one of them.
  if (itemIndex < 0) return nullptr;
  for (const auto& holder : holders_)
    if (holder->itemIndex == itemIndex) return holder.get();
  return nullptr;
}

int RecyclingGrid::FirstVisibleIndex() const {
  // Holders stand in the order they were made, not by item, so all are looked through. The extra
  // line Layout keeps counts too, so the result may lie just outside the view.
  int first = -1;
  for (const auto& holder : holders_)
    if (holder->itemIndex >= 0 && (first < 0 || holder->itemIndex < first))
      first = holder->itemIndex;
  return first;
}

std::vector<RecyclingGrid::ViewsHolder*> RecyclingGrid::VisibleHolders() const {
  std::vector<ViewsHolder*> out;
  for (const auto& holder : holders_)
    if (holder->itemIndex >= 0) out.push_back(holder.get());
  std::sort(out.begin(), out.end(),
            [](const ViewsHolder* a, const ViewsHolder* b) { return a->itemIndex < b->itemIndex; });
  return out;
}

// --- geometry

ScrollRect* RecyclingGrid::Scroll() const { return GetComponent<ScrollRect>(); }

RectTransform* RecyclingGrid::Content() const {
  ScrollRect* scroll = Scroll();
  return scroll ? scroll->content.get() : nullptr;
}

bool RecyclingGrid::Measure(Geometry& g) const {
  ScrollRect* scroll = Scroll();
  RectTransform* content = Content();
  RectTransform* view =
      scroll ? (scroll->viewport ? scroll->viewport.get() : RectOf(scroll)) : nullptr;
  if (!content || !view) return false;
  g.vertical = scroll->vertical || !scroll->horizontal;
  const Vector2 viewSize = view->rect().size();
  Vector2 cell{0, 0};
  if (RectTransform* t = cellTemplate.get()) {
    cell = t->rect().size();
    if (auto* element = t->GetComponent<LayoutElement>()) {
      if (element->preferredWidth >= 0) cell.x = element->preferredWidth;
      if (element->preferredHeight >= 0) cell.y = element->preferredHeight;
    }
  }
  g.view = g.vertical ? viewSize.y : viewSize.x;
  g.cross = g.vertical ? viewSize.x : viewSize.y;
  g.cellMain = std::max(1.0f, g.vertical ? cell.y : cell.x);
  g.cellCross = std::max(1.0f, g.vertical ? cell.x : cell.y);
  // The last cell in a line needs no gap after it, hence the added spacing: a 260 wide view with
  // 80 wide cells and spacing 10 gives 270 / 90 = 3.
  g.perLine = std::max(1, static_cast<int>((g.cross + spacing) / (g.cellCross + spacing)));
  return true;
}

// Rounds up, so a part-filled last line counts: 10 items at 3 a line make (10 + 2) / 3 = 4 lines.
int RecyclingGrid::Lines(const Geometry& g) const { return (count_ + g.perLine - 1) / g.perLine; }

float RecyclingGrid::MaxOffset(const Geometry& g) const {
  const int lines = Lines(g);
  const float total = lines * g.cellMain + std::max(0, lines - 1) * spacing;
  return std::max(0.0f, total - g.view);
}

float RecyclingGrid::OffsetOf(const Geometry& g, int index) const {
  return std::clamp((index / g.perLine) * Pitch(g), 0.0f, MaxOffset(g));
}

void RecyclingGrid::Place(const Geometry& g, ViewsHolder& holder) const {
  RectTransform* cell = holder.root.get();
  if (!cell) return;
  const int line = holder.itemIndex / g.perLine, column = holder.itemIndex % g.perLine;
  const float along = line * Pitch(g), across = column * (g.cellCross + spacing);
  const Vector2 size =
      g.vertical ? Vector2{g.cellCross, g.cellMain} : Vector2{g.cellMain, g.cellCross};
  // The cell keeps its pivot, so what it holds at its local origin stays where it was drawn.
  const Vector2 corner = g.vertical ? Vector2{across, -along} : Vector2{along, -across};
  const Vector2 pivot = cell->pivot();
  cell->SetAnchors({0, 1}, {0, 1});
  cell->SetSizeDelta(size);
  // The anchored position is where the pivot goes, so it is offset from the top left corner. An 80
  // by 100 cell with its corner at (90, -220) and a centred pivot goes to (130, -270).
  cell->SetAnchoredPosition({corner.x + pivot.x * size.x, corner.y - (1 - pivot.y) * size.y});
}

RecyclingGrid::ViewsHolder* RecyclingGrid::TakeCell(std::vector<ViewsHolder*>& spare) {
  if (!spare.empty()) {
    ViewsHolder* holder = spare.back();
    spare.pop_back();
    return holder;
  }
  RectTransform* content = Content();
  if (!cellTemplate || !content) {
    Log::Warning("RecyclingGrid: no cell template on '" + gameObject()->name() + "'");
    return nullptr;
  }
  GameObject* cell = Instantiate(*cellTemplate->gameObject(), content);
  auto holder = CreateViewsHolder(cell);
  if (!holder) return nullptr;
  // Set only after CreateViewsHolder returns, so an override has to use the cell it is passed and
  // not `root`.
  holder->root = EnsureRect(cell);
  // Each holder is its own heap object, so the raw pointers Layout is holding stay valid when this
  // vector grows.
  holders_.push_back(std::move(holder));
  return holders_.back().get();
}

void RecyclingGrid::Layout(bool rebind) {
  // A bind that scrolls or changes the items lays out again once it returns, not inside.
  if (laying_) return;
  Geometry g;
  if (!Measure(g)) return;
  struct Laying {
    bool& flag;
    explicit Laying(bool& f) : flag(f) { flag = true; }
    // Cleared by the destructor, so a bind that throws, as GridData does for a bad index, does not
    // block later layouts.
    ~Laying() { flag = false; }
  } laying(laying_);
  // Cells destroyed from outside are forgotten.
  std::erase_if(holders_, [](const std::unique_ptr<ViewsHolder>& h) { return !h->root; });
  RectTransform* content = Content();
  const int lines = Lines(g);
  const float total = lines * g.cellMain + std::max(0, lines - 1) * spacing;
  // The content hangs from the view's start edge and holds every line.
  const Vector2 anchorMin = g.vertical ? Vector2{0, 1} : Vector2{0, 0};
  if (content->anchorMin() != anchorMin ||
      content->anchorMax() != Vector2{g.vertical ? 1.0f : 0.0f, 1} ||
      content->pivot() != Vector2{0, 1}) {
    content->SetAnchors(anchorMin, {g.vertical ? 1.0f : 0.0f, 1});
    content->SetPivot({0, 1});
    content->SetAnchoredPosition({0, 0});
  }
  const Vector2 size = g.vertical ? Vector2{0, total} : Vector2{total, 0};
  if (content->sizeDelta() != size) content->SetSizeDelta(size);
  if (rebind) {
    const float offset = ScrollOffset();
    // Needed when items were removed and the content got shorter. Done only on a rebind, so that
    // an ordinary frame leaves an elastic pull past the end alone.
    if (offset > MaxOffset(g)) WriteOffset(g, MaxOffset(g));
  }

  const float offset = ScrollOffset();
  const bool reshaped = g.view != laidView_ || g.cross != laidCross_;
  if (!rebind && !reshaped && offset == laidOffset_ && count_ == laidCount_) return;
  // Recorded before any cell is bound: if a bind scrolls, the next LateUpdate sees a different
  // offset and lays out again.
  laidOffset_ = offset;
  laidView_ = g.view;
  laidCross_ = g.cross;
  laidCount_ = count_;

  int begin = 0, end = 0;  // the items given cells
  if (count_ > 0) {
    const float pitch = Pitch(g);
    const float s = std::clamp(offset, 0.0f, MaxOffset(g));
    // With pitch 110, a view of 300 and s = 250, the view spans 250..550: first is floor(2.27) = 2
    // and last is ceil(5) - 1 = 4. The extra line makes it 2..5, which at 3 a line is items 6 to
    // 17.
    int first = std::clamp(static_cast<int>(std::floor(s / pitch)), 0, lines - 1);
    int last = std::clamp(static_cast<int>(std::ceil((s + g.view) / pitch)) - 1, first, lines - 1);
    // One line more than the view covers, on the side the content can still move to.
    if (last + 1 < lines)
      ++last;
    else if (first > 0)
      --first;
    begin = first * g.perLine;
    end = std::min(count_, (last + 1) * g.perLine);
  }

  std::vector<ViewsHolder*> byItem(static_cast<std::size_t>(end - begin), nullptr);
  std::vector<ViewsHolder*> spare;
  // Cells whose item is still wanted keep it and need no new bind; the others, including those put
  // away at -1, are free to take new items.
  for (auto& holder : holders_) {
    const int i = holder->itemIndex;
    if (i >= begin && i < end)
      byItem[static_cast<std::size_t>(i - begin)] = holder.get();
    else
      spare.push_back(holder.get());
  }
  for (int i = begin; i < end; ++i) {
    ViewsHolder*& holder = byItem[static_cast<std::size_t>(i - begin)];
    const bool fresh = holder == nullptr;
    if (fresh && !(holder = TakeCell(spare))) break;
    holder->itemIndex = i;
    // Places are relative to the content, which carries its cells along, so a kept cell needs
    // placing again only when the shape or the data may have changed.
    if (fresh || rebind || reshaped) Place(g, *holder);
    // After a mere resize a kept cell has been placed but still shows the right item, so it is not
    // bound again.
    if (!fresh && !rebind) continue;
    holder->root->gameObject()->SetActive(true);
    UpdateViewsHolder(*holder);
  }
  for (ViewsHolder* holder : spare) {
    holder->itemIndex = -1;
    holder->root->gameObject()->SetActive(false);
  }
}

}  // namespace platform
