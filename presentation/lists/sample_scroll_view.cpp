/*
 * Fills or resizes the cells of scroll lists and drives their position, by jumps and by timed
 * glides. Both lists read and write positions through `AxisValue` and `SetAxisValue`, so the rest
 * of the code need not care whether a scrollbar is linked. A glide is nothing but stored numbers:
 * `Update` works out the value for the current time in each frame, and starting another glide
 * simply replaces the start time.
 */
#include "presentation/lists/sample_scroll_view.h"

#include <algorithm>

#include "foundation/services/dress_up_seam.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/input/input.h"
#include "presentation/views/view_item_display.h"

namespace game {

using MethodExtensionForObjects::GetOrAddComponent;
using platform::RectTransform;
using platform::Scrollbar;
using platform::ScrollRect;
using platform::Transform;

REGISTER_COMPONENT(SampleScrollView, METHOD(Init), METHOD(ToBottom), METHOD(ToTop))
REGISTER_COMPONENT(SampleScrollView2, METHOD(MoveToTop), METHOD(MoveToBottom), METHOD(ToTop),
                   METHOD(ToBottom), METHOD(ToCenter), METHOD(Show), METHOD(Hide),
                   METHOD(UpdateItemHeight))
REGISTER_COMPONENT(SampleScrollViewButton)

namespace {

// The name is also a mark: `InitWithData` takes an item whose parent bears it as already wrapped.
constexpr const char* kCellName = "ButtonPack";

// The content of the list on `owner`: the kept one, else the viewport's first child.
Transform* ContentOf(platform::Behaviour& owner, platform::Ref<Transform>& kept) {
  if (kept) return kept.get();
  const auto* list = owner.GetComponent<ScrollRect>();
  if (!list || !list->viewport || list->viewport->childCount() == 0) return nullptr;
  kept = list->viewport->GetChild(0);
  return kept.get();
}

// A drag-out may have switched the list off; any release of the pointer switches it on again.
void ReenableOnRelease(platform::Behaviour& owner) {
  if (!platform::Input::GetMouseButtonUp(0)) return;
  if (auto* list = owner.GetComponent<ScrollRect>()) list->SetEnabled(true);
}

// Reads and sets a list's value on one axis: the bar when linked, else the normalised position.
float AxisValue(const ScrollRect* list, const Scrollbar* bar, int axis) {
  if (bar) return bar->value();
  if (!list) return 0;
  return axis == 0 ? list->horizontalNormalizedPosition() : list->verticalNormalizedPosition();
}

// The list is moved itself as well as its bar: a bar that has not yet followed a content just
// sized by its layout would take a value it already holds as no change.
void SetAxisValue(ScrollRect* list, Scrollbar* bar, int axis, float v) {
  v = std::clamp(v, 0.0f, 1.0f);  // as a bar would
  if (list) {
    if (axis == 0)
      list->SetHorizontalNormalizedPosition(v);
    else
      list->SetVerticalNormalizedPosition(v);
  }
  if (bar) bar->SetValue(v);
}

// The value of a glide started at `start` at the time `now`; false once it is over.
bool GlideValue(float start, float duration, float from, float to, float& value) {
  const float elapsed = platform::Time::time() - start;
  // A start time of `lowest()` gives an elapsed time far beyond any usual duration, so no glide
  // runs until one is asked for. A duration of 0 fails the test as well, which keeps the division
  // below from dividing by zero.
  if (!(elapsed >= 0 && elapsed < duration)) return false;
  // Linear: from 0 to 1 over 0.5 s, the value 0.125 s after the start is 0.25.
  value = from + (to - from) * (elapsed / duration);
  return true;
}

void Reveal(platform::Behaviour& owner) {
  GetOrAddComponent<platform::CanvasGroup>(owner.gameObject())->SetAlpha(1);
}

void SetHeight(RectTransform* rect, float height) {
  rect->SetSizeDelta({rect->sizeDelta().x, height});
}

}  // namespace

// ---------------------------------------------------------------------------- SampleScrollView

Transform* SampleScrollView::content() { return ContentOf(*this, m_content); }

void SampleScrollView::Awake() {
  GetOrAddComponent<platform::CanvasGroup>(gameObject())->SetAlpha(0);
}

void SampleScrollView::Start() { Init(); }

RectTransform* SampleScrollView::MakeCell(Transform* content, float width, float height) {
  RectTransform* cell = MethodExtensionForTransform::AddChildRect(content, kCellName);
  cell->SetLocalScale({1, 1, 1});
  cell->SetLocalPosition({0, 0, 0});
  cell->SetSizeDelta({width, height});
  return cell;
}

void SampleScrollView::Init() {
  Transform* into = content();
  if (dataParent && into) {
    MethodExtensionForTransform::DestoryAllChild(into);
    // Read the children first: copies made under a shared parent would be read again.
    const std::vector<Transform*> children = dataParent->children();
    for (Transform* child : children) {
      RectTransform* cell = MakeCell(into, btnWidth, btnHeight);
      platform::GameObject* copy = platform::Instantiate(*child->gameObject(), cell);
      copy->transform()->SetLocalPosition({0, 0, 0});
    }
  }
  // Scheduled even when nothing was copied, because `ToBottom` is also what makes the list
  // visible. The method is named by text, so a rename must change this string too.
  Invoke("ToBottom", kToBottomDelay);
}

// Moves the given objects themselves instead of copying them. Cells already in the content stay,
// so a later call adds to the list.
void SampleScrollView::InitWithData(const std::vector<Transform*>& items) {
  Transform* into = content();
  if (!into) {
    platform::Log::Error("SampleScrollView on '" + gameObject()->name() +
                         "': no content to put the items in");
    // Leaves before `ToBottom`, so this call does not reveal a list without content.
    return;
  }
  for (Transform* item : items) {
    if (!item) continue;
    // Makes a repeated call with the same items harmless: an item in a cell is not wrapped in a
    // second one.
    if (const Transform* parent = item->parent();
        parent && parent->gameObject()->name() == kCellName)
      continue;
    RectTransform* cell = MakeCell(into, btnWidth, btnHeight);
    item->SetParent(cell, false);
    item->SetLocalPosition({0, 0, 0});
  }
  ToBottom();
}

float SampleScrollView::VerticalValue() {
  const auto* list = GetComponent<ScrollRect>();
  return AxisValue(list, list ? list->verticalScrollbar.get() : nullptr, 1);
}

void SampleScrollView::SetVerticalValue(float v) {
  auto* list = GetComponent<ScrollRect>();
  SetAxisValue(list, list ? list->verticalScrollbar.get() : nullptr, 1, v);
}

void SampleScrollView::ToBottom() {
  // The normalised position depends on the content's size, so cells just added must be laid out
  // before the value is set. Revealing comes last, once the list stands at its place.
  platform::LayoutUtility::RebuildNow();
  SetVerticalValue(0);
  Reveal(*this);
}

void SampleScrollView::ToTop() {
  // Puts the list at the glide's starting point now; `Update` supplies the values after that.
  SetVerticalValue(0);
  startTime = platform::Time::time();
}

void SampleScrollView::Update() {
  ReenableOnRelease(*this);
  if (float v; GlideValue(startTime, duration, 0, 1, v)) SetVerticalValue(v);
}

// --------------------------------------------------------------------------- SampleScrollView2

Transform* SampleScrollView2::content() { return ContentOf(*this, m_content); }

ScrollRect* SampleScrollView2::scrollRect() {
  if (!m_scrollRect) m_scrollRect = GetComponent<ScrollRect>();
  return m_scrollRect.get();
}

Scrollbar* SampleScrollView2::scrollbar() {
  // A bar once found is kept, so changing the list's axis later does not change the bar. While
  // none is found, each call looks again.
  if (!m_scrollbar)
    if (const ScrollRect* list = scrollRect())
      m_scrollbar = list->horizontal ? list->horizontalScrollbar : list->verticalScrollbar;
  return m_scrollbar.get();
}

float SampleScrollView2::value() {
  const ScrollRect* list = scrollRect();
  return AxisValue(list, scrollbar(), list && list->horizontal ? 0 : 1);
}

void SampleScrollView2::SetValue(float v) {
  ScrollRect* list = scrollRect();
  SetAxisValue(list, scrollbar(), list && list->horizontal ? 0 : 1, v);
}

void SampleScrollView2::Start() {
  if (Transform* cells = content())
    for (Transform* cell : cells->children())
      if (auto* rect = platform::RectOf(cell->gameObject()))
        SetHeight(rect, std::max(rect->height() + padding, btnHeightMin));
  if (bothButtons()) {
    moveTopBtn->onClick.AddListener(this, &SampleScrollView2::MoveToTop);
    moveBottomBtn->onClick.AddListener(this, &SampleScrollView2::MoveToBottom);
  }
}

// Until the duration has passed, `Update` writes over any value set in between.
void SampleScrollView2::Glide(float from, float to) {
  startValue = from;
  endValue = to;
  startTime = platform::Time::time();
}

// A glide sets nothing once its time is up, so its exact end value is never written. Aiming past
// 1, with `SetAxisValue` clamping, lets the list reach the end while the glide still runs: from 0
// to 1.05 the value passes 1 after about 95% of the duration.
void SampleScrollView2::MoveToTop() { Glide(value(), 1 + kGlideOvershoot); }

void SampleScrollView2::MoveToBottom() { Glide(value(), -kGlideOvershoot); }

void SampleScrollView2::ToTop() {
  ++toTopCount;
  // Unlike `MoveToTop`, which starts from where the list stands, this one always runs the whole
  // way from the bottom.
  SetValue(0);
  Glide(0, 1 + kGlideOvershoot);
}

void SampleScrollView2::ToBottom() {
  SetValue(0);
  Reveal(*this);
}

void SampleScrollView2::ToCenter(float v) { SetValue(v); }

void SampleScrollView2::Show() {
  // Only `Show` adds a missing display. For `isShowing` and `Hide` a list without one counts as
  // not showing, so hiding it does nothing.
  auto* view = GetOrAddComponent<ViewItemDisplay>(gameObject());
  if (!view->isShowing()) view->Show();
}

bool SampleScrollView2::isShowing() const {
  const auto* view = GetComponent<ViewItemDisplay>();
  return view && view->isShowing();
}

void SampleScrollView2::Hide() {
  auto* view = GetComponent<ViewItemDisplay>();
  if (view && view->isShowing()) view->Hide();
}

// Only children with a `DressUpItemMarker` are counted and resized. The result is true when the
// equal share was at least as large as some cell's own least height; it is false with
// `autoHeight`, where each cell gets the full height of the list.
bool SampleScrollView2::UpdateItemHeight() {
  std::vector<RectTransform*> cells;
  if (Transform* all = content())
    for (Transform* cell : all->children())
      if (cell->gameObject()->GetComponent<DressUpItemMarker>())
        if (auto* rect = platform::RectOf(cell->gameObject())) cells.push_back(rect);
  const auto* own = platform::RectOf(gameObject());
  if (cells.empty() || !own) return false;
  const float listHeight = own->height();
  if (autoHeight) {
    for (RectTransform* cell : cells) SetHeight(cell, listHeight);
    return false;
  }
  // Example with a list of 600, four cells of 100, 100, 100 and 200, and a minimum of 70: the
  // share is 150, the first three grow to 150 and the last keeps 200, so the cells add up to 650
  // and the result is true.
  const float share = listHeight / static_cast<float>(cells.size());
  bool shareWins = false;
  for (RectTransform* cell : cells) {
    // Starts from the current height, so repeated calls in this branch never shrink a cell, even
    // after the list itself has become smaller.
    const float least = std::max(cell->height(), btnHeightMin);
    shareWins = shareWins || share >= least;
    SetHeight(cell, std::max(least, share));
  }
  return shareWins;
}

void SampleScrollView2::Update() {
  ReenableOnRelease(*this);
  // Runs before the buttons are judged, so they follow the value of this frame.
  if (float v; GlideValue(startTime, Down2TopDuration, startValue, endValue, v)) SetValue(v);
  if (!bothButtons()) return;
  const float now = value();
  // Declares two flags, `top` and `bottom`, each from its own comparison with `now`.
  const bool top = now<kTopButtonBelow, bottom = now> kBottomButtonAbove;
  // Compared first so that `SetActive` is called only on a change, not in each frame.
  if (moveTopBtn->gameObject()->activeSelf() != top) moveTopBtn->gameObject()->SetActive(top);
  if (moveBottomBtn->gameObject()->activeSelf() != bottom)
    moveBottomBtn->gameObject()->SetActive(bottom);
}

}  // namespace game
