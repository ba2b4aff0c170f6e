/*
 * Works out how much room UI objects ask for and places the children of layout groups accordingly.
 * Requests travel up: a LayoutElement's value wins over an object's content, and a group combines
 * its children's answers into minimum, preferred and flexible totals with SetTotals. Placement
 * travels down: Place refreshes those totals, divides the rect's real size among the children and
 * writes the result through SetChildAlongAxis. Axis 0 is horizontal and axis 1 vertical
 * throughout, and positions count from the top left corner, downwards on axis 1, until
 * SetChildAlongAxis turns them into anchored positions.
 */
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/ui/canvas/content_size_fitter.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(LayoutElement)
REGISTER_PLATFORM_COMPONENT(LayoutGroup)
REGISTER_PLATFORM_COMPONENT(HorizontalOrVerticalLayoutGroup)
REGISTER_PLATFORM_COMPONENT(HorizontalLayoutGroup)
REGISTER_PLATFORM_COMPONENT(VerticalLayoutGroup)
REGISTER_PLATFORM_COMPONENT(GridLayoutGroup)
REGISTER_PLATFORM_COMPONENT(ContentSizeFitter)

namespace {
// Settings as bit patterns for the refresh's change check (system.h).
void Bits(std::vector<std::uint32_t>& out, float v) {
  // Keeping the bits rather than the value lets an unchanged NaN compare equal to itself.
  out.push_back(std::bit_cast<std::uint32_t>(v));
}
template <class T>
void Bits(std::vector<std::uint32_t>& out, T v) {
  // Serves bools, ints and enums. A float picks the overload above, so fractions are not cut off
  // here.
  out.push_back(static_cast<std::uint32_t>(v));
}
void Bits(std::vector<std::uint32_t>& out, Vector2 v) {
  Bits(out, v.x);
  Bits(out, v.y);
}

float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

enum class Kind { Min, Preferred, Flexible };

// The value set by an enabled LayoutElement, or below 0.
float FromElement(const GameObject* go, Kind kind, int axis) {
  // A negative value means "not set". With several enabled elements the largest value wins.
  float v = -1;
  go->ForEachComponent<LayoutElement>([&](const LayoutElement* e) {
    if (!e->enabled()) return;
    float x = kind == Kind::Min         ? (axis == 0 ? e->minWidth : e->minHeight)
              : kind == Kind::Preferred ? (axis == 0 ? e->preferredWidth : e->preferredHeight)
                                        : (axis == 0 ? e->flexibleWidth : e->flexibleHeight);
    v = std::max(v, x);
  });
  return v;
}

// What the element's own components say.
float FromContent(const GameObject* go, Kind kind, int axis) {
  float v = 0;
  go->ForEachComponent<LayoutGroup>([&](const LayoutGroup* g) {
    if (!g->enabled()) return;
    v = std::max(v, kind == Kind::Min         ? g->minSize(axis)
                    : kind == Kind::Preferred ? g->preferredSize(axis)
                                              : g->flexibleSize(axis));
  });
  // Text and images have only a preferred size here; their minimum and flexible sizes stay 0
  // unless a LayoutElement sets them.
  if (kind != Kind::Preferred) return v;
  go->ForEachComponent<Text>([&](const Text* t) {
    if (t->enabled()) v = std::max(v, axis == 0 ? t->preferredWidth() : t->preferredHeight());
  });
  go->ForEachComponent<Image>([&](const Image* i) {
    if (i->enabled()) v = std::max(v, At(i->spritePixelSize(), axis));
  });
  return v;
}

float Size(const RectTransform* rect, Kind kind, int axis) {
  if (!rect || !rect->gameObject()) return 0;
  float set = FromElement(rect->gameObject(), kind, axis);
  // Zero counts as set: a preferredWidth of 0 on a text gives 0, not the width of its words.
  return set >= 0 ? set : FromContent(rect->gameObject(), kind, axis);
}
}  // namespace

namespace LayoutUtility {
float GetMinSize(const RectTransform* r, int axis) { return Size(r, Kind::Min, axis); }
float GetPreferredSize(const RectTransform* r, int axis) {
  // A minimum of 120 with a preferred size of 80 gives 120, so callers can rely on preferred being
  // at least the minimum.
  return std::max(GetMinSize(r, axis), Size(r, Kind::Preferred, axis));
}
float GetFlexibleSize(const RectTransform* r, int axis) { return Size(r, Kind::Flexible, axis); }
bool IgnoresLayout(const RectTransform* r) {
  if (!r || !r->gameObject()) return true;
  bool ignores = false;
  // One enabled element with ignoreLayout is enough, whatever the others on the object say.
  r->gameObject()->ForEachComponent<LayoutElement>(
      [&](const LayoutElement* e) { ignores = ignores || (e->enabled() && e->ignoreLayout); });
  return ignores;
}
void RebuildNow() { UiSystem::Get().Refresh(); }
}  // namespace LayoutUtility

// ---------------------------------------------------------------------------------- group

void LayoutElement::OnEnable() { UiSystem::Get().AddElement(this); }
void LayoutElement::OnDisable() { UiSystem::Get().RemoveElement(this); }

void LayoutElement::AppendLayoutSettings(std::vector<std::uint32_t>& out) const {
  // A new field that affects layout has to be appended as well, or the change check cannot notice
  // it.
  Bits(out, ignoreLayout);
  for (float v :
       {minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight})
    Bits(out, v);
}

void LayoutGroup::OnEnable() { UiSystem::Get().AddLayout(this); }
void LayoutGroup::OnDisable() { UiSystem::Get().RemoveLayout(this); }

void LayoutGroup::AppendLayoutSettings(std::vector<std::uint32_t>& out) const {
  for (float v : {padding.left, padding.right, padding.top, padding.bottom}) Bits(out, v);
  Bits(out, childAlignment);
}

void HorizontalOrVerticalLayoutGroup::AppendLayoutSettings(std::vector<std::uint32_t>& out) const {
  LayoutGroup::AppendLayoutSettings(out);
  Bits(out, spacing);
  for (bool b :
       {childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight})
    Bits(out, b);
}

void GridLayoutGroup::AppendLayoutSettings(std::vector<std::uint32_t>& out) const {
  LayoutGroup::AppendLayoutSettings(out);
  Bits(out, cellSize);
  Bits(out, spacing);
  Bits(out, startCorner);
  Bits(out, startAxis);
  Bits(out, constraint);
  Bits(out, constraintCount);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
  std::vector<RectTransform*> out;
  // The order of the children in the hierarchy is the order in which they are laid out. Inactive
  // children take no room and leave no gap.
  for (Transform* t : transform()->children()) {
    auto* r = AsRect(t);
    if (r && r->gameObject()->activeInHierarchy() && !LayoutUtility::IgnoresLayout(r))
      out.push_back(r);
  }
  return out;
}

float LayoutGroup::AlignmentOn(int axis) const {
  // The alignment value counts along rows of three: 5 gives 5 % 3 = 2, so 1 (far right), and 5 / 3
  // = 1, so 0.5 (vertical middle).
  const int a = static_cast<int>(childAlignment);
  return axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float requiredWithoutPadding) const {
  const float required =
      requiredWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
  const RectTransform* rt = RectOf(this);
  const float available = rt ? At(rt->rect().size(), axis) : 0;
  // With 300 available, padding 10 on both sides and content of 200, the leftover is 300 - 220 =
  // 80; centred, the content starts at 10 + 40 = 50. Content that is too large makes the leftover
  // negative, so any alignment but the first shifts it back past the padding.
  return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOn(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
  // With both anchors on the parent's top left corner, the size delta is the child's size and its
  // position counts from that corner. The arithmetic below depends on both.
  if (!(child->anchorMin() == Vector2(0, 1)) || !(child->anchorMax() == Vector2(0, 1)))
    child->SetAnchors({0, 1}, {0, 1});
  Vector2 sd = child->sizeDelta();
  // A negative size leaves the child's own size alone and only moves it.
  if (size >= 0 && At(sd, axis) != size) {
    At(sd, axis) = size;
    child->SetSizeDelta(sd);
  }
  // Read again after the possible resize, because the pivot offset needs the final size.
  const float s = At(child->sizeDelta(), axis);
  Vector2 p = child->anchoredPosition();
  // The position is that of the pivot, not of the edge, and y points up. On axis 1, pos 20 with
  // height 40 and pivot 0.5 gives -20 - 20 = -40.
  if (axis == 0)
    p.x = pos + s * child->pivot().x;
  else
    p.y = -pos - s * (1 - child->pivot().y);
  if (!(p == child->anchoredPosition())) child->SetAnchoredPosition(p);
}

void LayoutGroup::SetTotals(Vector2 min, Vector2 preferred, Vector2 flexible) {
  min_ = min;
  // Raised to the minimum so that the blend in Place never runs from a larger size to a smaller
  // one.
  preferred_ = {std::max(min.x, preferred.x), std::max(min.y, preferred.y)};
  flexible_ = flexible;
}

// --------------------------------------------------------------- horizontal or vertical

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
  const bool control = axis == 0 ? childControlWidth : childControlHeight;
  const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  if (!control) {
    // A child whose size is not controlled asks for exactly the size it has, so it neither shrinks
    // nor grows.
    min = preferred = At(child->sizeDelta(), axis);
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // Applies to uncontrolled children too: they get a share of the spare room around them, though
  // their own size stays.
  if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateSizes() {
  const std::vector<RectTransform*> children = LayoutChildren();
  Vector2 tMin, tPref, tFlex;
  for (int axis = 0; axis < 2; ++axis) {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool along = isVertical() == (axis == 1);  // the axis the children line up on
    float mn = pad, pr = pad, fl = 0;
    for (std::size_t i = 0; i < children.size(); ++i) {
      float cMin, cPref, cFlex;
      ChildSizes(children[i], axis, cMin, cPref, cFlex);
      if (along) {
        // Gaps lie between children only. Three children of 50 with spacing 10 and padding 20 in
        // total come to 20 + 150 + 20 = 190.
        const float gap = i > 0 ? spacing : 0;
        mn += cMin + gap;
        pr += std::max(cMin, cPref) + gap;
        fl += cFlex;
      } else {
        // Across the line the children share the same room, so the largest one decides instead of
        // the sum.
        mn = std::max(mn, cMin + pad);
        pr = std::max(pr, std::max(cMin, cPref) + pad);
        fl = std::max(fl, cFlex);
      }
    }
    At(tMin, axis) = mn;
    At(tPref, axis) = pr;
    At(tFlex, axis) = fl;
  }
  SetTotals(tMin, tPref, tFlex);
}

void HorizontalOrVerticalLayoutGroup::Place() {
  // Refreshes the totals that minSize, preferredSize and flexibleSize return below.
  CalculateSizes();
  RectTransform* rt = RectOf(this);
  if (!rt) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  for (int axis = 0; axis < 2; ++axis) {
    const float size = At(rt->rect().size(), axis);
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float alignment = AlignmentOn(axis);
    const bool along = isVertical() == (axis == 1);
    if (!along) {
      const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
      for (RectTransform* child : children) {
        float mn, pr, fl;
        ChildSizes(child, axis, mn, pr, fl);
        // A child takes the inner room but no more than its preferred size, unless it is flexible.
        // With size 200, padding 20, minimum 50 and preferred 100 it gets 100, or 180 when
        // flexible. A minimum above the inner room wins and the child sticks out.
        const float space = mathf::Clamp(inner, mn, fl > 0 ? size : pr);
        const float start = StartOffset(axis, space);
        if (control) {
          SetChildAlongAxis(child, axis, start, space);
        } else {
          // The child keeps its size and is aligned within the space it was given.
          const float offset = (space - At(child->sizeDelta(), axis)) * alignment;
          SetChildAlongAxis(child, axis, start + offset);
        }
      }
      continue;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexUnit = 0;
    const float totalPref = preferredSize(axis), totalMin = minSize(axis);
    const float totalFlex = flexibleSize(axis);
    const float surplus = size - totalPref;
    if (surplus > 0) {
      // Without flexible children the whole row or column is aligned as a block; the padding is
      // taken off the total because StartOffset adds it again. Otherwise the surplus is shared by
      // weight: 100 spare with weights 1 and 3 makes a unit of 25, so 25 and 75.
      if (totalFlex == 0)
        pos =
            StartOffset(axis, totalPref - (axis == 0 ? padding.horizontal() : padding.vertical()));
      else
        flexUnit = surplus / totalFlex;
    }
    // Says how far between minimum and preferred the children are sized. With totals 100 and 300
    // and a size of 200 it is 0.5, so each child gets halfway. Equal totals would divide by zero;
    // 0 serves there because each child's minimum and preferred sizes are then equal as well.
    const float minMaxLerp =
        totalMin != totalPref ? mathf::Clamp01((size - totalMin) / (totalPref - totalMin)) : 0;
    for (RectTransform* child : children) {
      float mn, pr, fl;
      ChildSizes(child, axis, mn, pr, fl);
      // Below the total minimum the blend stays at 0, so children keep their minimum and run past
      // the edge.
      const float childSize = mathf::LerpUnclamped(mn, pr, minMaxLerp) + fl * flexUnit;
      if (control) {
        SetChildAlongAxis(child, axis, pos, childSize);
      } else {
        const float offset = (childSize - At(child->sizeDelta(), axis)) * alignment;
        SetChildAlongAxis(child, axis, pos + offset);
      }
      // Advances by the share given, not by the child's actual size, so uncontrolled children stay
      // within their own slots.
      pos += childSize + spacing;
    }
  }
}

// ---------------------------------------------------------------------------------- grid

int GridLayoutGroup::CountAlong(float available, float pad, float cell, float gap) const {
  // A step of zero or less would never fill the line, so a very large count puts all cells on one
  // line and avoids the division.
  if (cell + gap <= 0) return 1 << 20;
  // One gap is added because n cells have only n - 1 gaps: 290 wide with cells of 90 and gaps of
  // 10 gives 300 / 100 = 3. The small extra keeps rounding from losing a cell that fits exactly.
  return std::max(1, int(std::floor((available - pad + gap + 0.001f) / (cell + gap))));
}

void GridLayoutGroup::CalculateSizes() {
  const int n = int(LayoutChildren().size());
  const int count = std::max(1, constraintCount);
  int columns = 1, rows = 1;
  // Rounds up, so 7 children in lines of 3 need (7 + 2) / 3 = 3 lines.
  auto ceilDiv = [](int a, int b) { return b > 0 ? (a + b - 1) / b : 0; };
  if (constraint == Constraint::FixedColumnCount) {
    columns = count;
    rows = ceilDiv(n, count);
  } else if (constraint == Constraint::FixedRowCount) {
    rows = count;
    columns = ceilDiv(n, count);
  } else {
    // The preferred width aims at a square block, 3 columns for 7 children, while the rows come
    // from what fits in the current width. The requested height therefore changes when the width
    // does.
    columns = std::max(1, int(std::ceil(std::sqrt(double(n)))));
    RectTransform* rt = RectOf(this);
    const float width = rt ? rt->rect().width : 0;
    rows = ceilDiv(n, CountAlong(width, padding.horizontal(), cellSize.x, spacing.x));
  }
  // One spacing is taken off for the gap after the last cell: 3 columns of 100 with gaps of 10
  // take 330 - 10 = 320 plus padding.
  const Vector2 pref{padding.horizontal() + (cellSize.x + spacing.x) * columns - spacing.x,
                     padding.vertical() + (cellSize.y + spacing.y) * rows - spacing.y};
  const Vector2 min{padding.horizontal() + cellSize.x, pref.y};
  // A flexible grid can shrink to one column, so its minimum width is a single cell. The flexible
  // totals are zero: a grid asks for no share of spare room.
  SetTotals(constraint == Constraint::Flexible ? min : pref, pref, {});
}

void GridLayoutGroup::Place() {
  CalculateSizes();
  RectTransform* rt = RectOf(this);
  if (!rt) return;
  const std::vector<RectTransform*> children = LayoutChildren();
  const int n = int(children.size());
  // The clamps below need an upper bound of at least 1, so an empty grid must leave here.
  if (n == 0) return;
  const Rect r = rt->rect();
  const int count = std::max(1, constraintCount);
  int cellsX = 1, cellsY = 1;
  if (constraint == Constraint::FixedColumnCount) {
    cellsX = count;
    // 7 children in 3 columns take 7 / 3 = 2 full rows and one more for the remainder.
    if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellsY = count;
    if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
  } else {
    cellsX = CountAlong(r.width, padding.horizontal(), cellSize.x, spacing.x);
    cellsY = CountAlong(r.height, padding.vertical(), cellSize.y, spacing.y);
  }
  // Odd corner values start from the right, and values from 2 up start from the bottom.
  const int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
  int perLine, actualX, actualY;
  if (startAxis == Axis::Horizontal) {
    perLine = cellsX;
    // Counts only the cells in use, so that alignment works on the filled block: 3 children in a
    // line with room for 5 make a block 3 wide.
    actualX = std::clamp(cellsX, 1, n);
    actualY = std::clamp(cellsY, 1, (n + perLine - 1) / perLine);
  } else {
    perLine = cellsY;
    actualY = std::clamp(cellsY, 1, n);
    actualX = std::clamp(cellsX, 1, (n + perLine - 1) / perLine);
  }
  const Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x,
                         actualY * cellSize.y + (actualY - 1) * spacing.y};
  const Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
  for (int i = 0; i < n; ++i) {
    // Along the start axis the index wraps at perLine: with 3 per line, child 4 lands at x 1, y 1
    // when filling rows.
    int x = startAxis == Axis::Horizontal ? i % perLine : i / perLine;
    int y = startAxis == Axis::Horizontal ? i / perLine : i % perLine;
    // Mirrored within the used block: in a block 3 wide, x 0 becomes 2.
    if (cornerX == 1) x = actualX - 1 - x;
    if (cornerY == 1) y = actualY - 1 - y;
    // Every child is given the cell size, whatever its own layout sizes ask for.
    SetChildAlongAxis(children[i], 0, start.x + (cellSize.x + spacing.x) * x, cellSize.x);
    SetChildAlongAxis(children[i], 1, start.y + (cellSize.y + spacing.y) * y, cellSize.y);
  }
}

// ---------------------------------------------------------------------------------- fitter

void ContentSizeFitter::OnEnable() { UiSystem::Get().AddLayout(this); }
void ContentSizeFitter::OnDisable() { UiSystem::Get().RemoveLayout(this); }

void ContentSizeFitter::AppendLayoutSettings(std::vector<std::uint32_t>& out) const {
  Bits(out, horizontalFit);
  Bits(out, verticalFit);
}

void ContentSizeFitter::LayoutSizes() {
  RectTransform* rt = RectOf(this);
  if (!rt) return;
  // Width is settled before height is asked for, so content whose height depends on its width is
  // measured at the new width.
  for (int axis = 0; axis < 2; ++axis) {
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    if (mode == FitMode::Unconstrained) continue;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis)
                                                : LayoutUtility::GetPreferredSize(rt, axis);
    // The tolerance keeps rounding noise from writing the rect again on each pass.
    if (std::fabs(At(rt->rect().size(), axis) - size) > 1e-4f)
      rt->SetSizeWithCurrentAnchors(
          axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
  }
}

}  // namespace platform
