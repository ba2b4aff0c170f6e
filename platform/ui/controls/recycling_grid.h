// A recycling scroll grid: a scroll view over many items that keeps only the cells it shows.
//
//   class NamesGrid : public RecyclingGrid {           // an adapter: binds items to cells
//     COMPONENT(NamesGrid, RecyclingGrid)
//    public:
//     GridData<std::string> names{this};              // tells the grid of its changes
//    protected:
//     void UpdateViewsHolder(ViewsHolder& h) override {
//       h.root->GetComponentInChildren<Text>()->SetText(names[h.itemIndex]);
//     }
//   };
//   auto* grid = scrollView->AddComponent<NamesGrid>();   // beside its ScrollRect
//   grid->cellTemplate = cell;                            // an inactive object or a template
//   grid->names.ResetItems({"a", "b", "c"});
//   grid->SmoothScrollTo(2, 0.5f);
//
// - It sits beside a `ScrollRect` and lays out that scroll view's `content`: the grid scrolls
//   vertically when the scroll view does, else horizontally. The content is anchored to the
//   view's start edge (top, or left) and sized to hold every item; the scroll view's dragging
//   moves it as usual.
// - Cells are copies of `cellTemplate`, all of one size: its `LayoutElement`'s preferred width
//   and height where set (>= 0), else its rect's size; each keeps its pivot. `spacing` separates
//   cells on both axes.
//   As many cells as fit across the view share a line (at least one).
// - Only the lines covering the view, plus one, have cells; as the content moves, cells that
//   leave are re-bound to the items that come in (`UpdateViewsHolder`). A cell not needed is
//   deactivated and kept for later. A cell keeps its item while it stays in view: it is bound
//   again only when its item changes, at `Refresh()` and after a change of the data.
// - `ScrollTo(i)` puts item i's line at the view's start at once (clamped to the scroll range:
//   the last items rest at the view's end) and stops a smooth scroll. `SmoothScrollTo` moves there
//   over `duration` seconds of game time (eased in and out, so halfway at half the time); while
//   one runs, another is refused (false) unless `interrupt`. A finger dragging the view stops it.
// - Tell the grid of every change to the item count: `ResetItems(n)`, `InsertItems`,
//   `RemoveItems` (or keep the items in a `GridData`, which does). Each re-binds the visible
//   cells and keeps the scroll position where the range still allows.
// - Indices passed in that lie outside the items are refused with a warning.
// A copy of a grid (`Instantiate`) starts without cells of its own: clone grids before they
// first show items.
#pragma once

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/ui/canvas/rect_transform.h"

namespace platform {

class ScrollRect;

class RecyclingGrid : public Behaviour {
  COMPONENT(RecyclingGrid, Behaviour)
 public:
  // One cell: its root object and the item it shows (-1 while unbound). Adapters derive to keep
  // the cell's views found once at creation.
  struct ViewsHolder {
    virtual ~ViewsHolder() = default;
    Ref<RectTransform> root;
    int itemIndex = -1;
  };

  Ref<RectTransform> cellTemplate;
  float spacing = 0;

  RecyclingGrid() = default;
  RecyclingGrid(const RecyclingGrid& other);
  RecyclingGrid& operator=(const RecyclingGrid&) = delete;
  ~RecyclingGrid() override;

  int GetItemsCount() const { return count_; }
  // The item count becomes `count` (0 and more); every visible cell is bound again.
  void ResetItems(int count);
  // `count` items were inserted before `index` (0 to the count) or removed from it.
  void InsertItems(int index, int count);
  void RemoveItems(int index, int count);
  // Binds every visible cell again (the items' contents changed).
  void Refresh();

  void ScrollTo(int index);
  // False, and nothing changes, while another smooth scroll runs and `interrupt` is not set.
  // A duration of 0 or less jumps.
  bool SmoothScrollTo(int index, float duration, bool interrupt = false);
  bool IsSmoothScrolling() const { return smooth_.active; }

  // The holder of the cell showing item `itemIndex`; none when that item has no cell now.
  ViewsHolder* GetItemViewsHolderIfVisible(int itemIndex) const;
  // The first item that has a cell; -1 when none has.
  int FirstVisibleIndex() const;
  // The holders of the cells in use, by item index.
  std::vector<ViewsHolder*> VisibleHolders() const;
  // Cells made so far (in use and kept).
  int CellCount() const { return static_cast<int>(holders_.size()); }

  // How far the content is scrolled from its start, in the view's units.
  float ScrollOffset() const;

 protected:
  // A holder for a new cell copy; the grid fills in `root`. Override to collect the views.
  virtual std::unique_ptr<ViewsHolder> CreateViewsHolder(GameObject* cell);
  // Binds the cell of `holder` to its `itemIndex`.
  virtual void UpdateViewsHolder(ViewsHolder& holder);

  void Update() override;
  void LateUpdate() override;

 private:
  struct Geometry {
    bool vertical = true;
    float view = 0, cross = 0;  // the view's size along and across the scroll axis
    float cellMain = 0, cellCross = 0;
    int perLine = 1;
  };
  struct Smooth {
    bool active = false;
    float from = 0, to = 0, duration = 0, elapsed = 0;
  };

  ScrollRect* Scroll() const;
  RectTransform* Content() const;
  bool Measure(Geometry& g) const;
  float Pitch(const Geometry& g) const { return g.cellMain + spacing; }
  int Lines(const Geometry& g) const;
  float MaxOffset(const Geometry& g) const;
  float OffsetOf(const Geometry& g, int index) const;
  void WriteOffset(const Geometry& g, float offset);
  // WriteOffset, then the cells follow.
  void SetOffset(const Geometry& g, float offset);
  // Sizes the content and gives each visible item a cell; with `rebind` every cell is bound
  // again, else only those whose item changed.
  void Layout(bool rebind);
  ViewsHolder* TakeCell(std::vector<ViewsHolder*>& spare);
  void Place(const Geometry& g, ViewsHolder& holder) const;
  bool ValidIndex(int index, int last, const char* what) const;

  int count_ = 0;
  std::vector<std::unique_ptr<ViewsHolder>> holders_;
  Smooth smooth_;
  // What the cells were last laid out for, so an idle frame does nothing.
  float laidOffset_ = -1, laidView_ = -1, laidCross_ = -1;
  int laidCount_ = -1;
  bool laying_ = false;
};

// The items of a grid as a list that tells the grid of each change.
template <class T>
class GridData {
 public:
  explicit GridData(RecyclingGrid* grid = nullptr) : grid_(grid) {}

  int Count() const { return static_cast<int>(items_.size()); }
  bool empty() const { return items_.empty(); }
  const std::vector<T>& List() const { return items_; }
  // Checked: an index outside the list throws std::out_of_range.
  const T& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }
  T& operator[](int index) { return items_.at(static_cast<std::size_t>(index)); }

  void ResetItems(std::vector<T> items) {
    items_ = std::move(items);
    if (grid_) grid_->ResetItems(Count());
  }
  // Before `index` (0 to the count; else out_of_range).
  void InsertItems(int index, std::vector<T> items) {
    if (index < 0 || index > Count()) throw std::out_of_range("GridData: insert index");
    const int n = static_cast<int>(items.size());
    items_.insert(items_.begin() + index, std::make_move_iterator(items.begin()),
                  std::make_move_iterator(items.end()));
    if (grid_) grid_->InsertItems(index, n);
  }
  // Up to `count` items from `index` (0 to the count; else out_of_range).
  void RemoveItems(int index, int count) {
    if (index < 0 || index > Count()) throw std::out_of_range("GridData: remove index");
    const int n = std::max(0, std::min(count, Count() - index));
    items_.erase(items_.begin() + index, items_.begin() + index + n);
    if (grid_) grid_->RemoveItems(index, n);
  }

 private:
  Ref<RecyclingGrid> grid_;
  std::vector<T> items_;
};

}  // namespace platform
