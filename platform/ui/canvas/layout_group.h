// Layout groups: place the active children of their rect while enabled; switched off, the
// children stay where they were last put. Children with a LayoutElement ignoring layout are
// left alone. Placed children are anchored at the group's top-left corner.
//
// Horizontal and vertical groups lay children in a row or a column from the top-left inside
// the padding, `spacing` apart. With childControlWidth/Height the group sets child sizes (their
// preferred size, plus a share of spare room by flexible size); otherwise children keep their
// size. childForceExpand gives every child a flexible size of at least 1, so spare room is
// shared out among them (as gaps when the group does not control sizes). `childAlignment`
// places the whole block when there is room left.
//
// Grid groups lay fixed-size cells (`cellSize`, `spacing`) in rows (startAxis Horizontal) or
// columns, from `startCorner`, as many per line as fit, or a fixed count of columns or rows.
//
// The layout runs at FrameStep::Pointer and FrameStep::Render (system.h), or at once with
// `LayoutUtility::RebuildNow()`.
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/graphics/text.h"

namespace platform {

class RectTransform;

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
  float horizontal() const { return left + right; }
  float vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutController {
  COMPONENT(LayoutGroup, Behaviour)
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // The group's own sizes from its last sizing (axis 0: width, 1: height).
  float minSize(int axis) const { return axis == 0 ? min_.x : min_.y; }
  float preferredSize(int axis) const { return axis == 0 ? preferred_.x : preferred_.y; }
  float flexibleSize(int axis) const { return axis == 0 ? flexible_.x : flexible_.y; }

  void LayoutSizes() override { CalculateSizes(); }
  void LayoutPlacement() override { Place(); }
  void AppendLayoutSettings(std::vector<std::uint32_t>& out) const override;

 protected:
  LayoutGroup() = default;
  LayoutGroup(const LayoutGroup&) = default;
  void OnEnable() override;
  void OnDisable() override;

  virtual void CalculateSizes() = 0;
  virtual void Place() = 0;

  // Active children taking part in the layout.
  std::vector<RectTransform*> LayoutChildren() const;
  float AlignmentOn(int axis) const;
  // Where a block of that size (without padding) starts along the axis, from the padding edge.
  float StartOffset(int axis, float requiredWithoutPadding) const;
  // Puts a child's top-left at `pos` from the group's top-left along the axis; sizes it too
  // when `size` is 0 or more.
  static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size = -1);
  void SetTotals(Vector2 min, Vector2 preferred, Vector2 flexible);

 private:
  Vector2 min_, preferred_, flexible_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)
 public:
  float spacing = 0;
  bool childControlWidth = false, childControlHeight = false;
  bool childForceExpandWidth = true, childForceExpandHeight = true;

 protected:
  HorizontalOrVerticalLayoutGroup() = default;
  HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;
  void CalculateSizes() override;
  void Place() override;
  virtual bool isVertical() const = 0;
  void AppendLayoutSettings(std::vector<std::uint32_t>& out) const override;

 private:
  void ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                  float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  COMPONENT(HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 protected:
  bool isVertical() const override { return false; }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

 protected:
  bool isVertical() const override { return true; }
};

class GridLayoutGroup : public LayoutGroup {
  COMPONENT(GridLayoutGroup, LayoutGroup)
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Corner startCorner = Corner::UpperLeft;
  Axis startAxis = Axis::Horizontal;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

 protected:
  void CalculateSizes() override;
  void Place() override;
  void AppendLayoutSettings(std::vector<std::uint32_t>& out) const override;

 private:
  int CountAlong(float available, float padding, float cell, float gap) const;
};

}  // namespace platform
