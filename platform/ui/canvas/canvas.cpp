/*
 * Answers three questions for the UI: which canvas a graphic draws in, how large a screen canvas
 * is, and what the canvas groups above an object add up to. Nearly all of it walks up the
 * transform parents at the time of the call, so reparenting or toggling a component shows at the
 * next query. Canvases register with UiSystem while enabled. SyncScreen divides the screen size by
 * the scaler's factor, the one result kept between calls, and writes it to the root rect.
 */
#include "platform/ui/canvas/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/canvas/system.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Canvas)
REGISTER_PLATFORM_COMPONENT(GraphicRaycaster)
REGISTER_PLATFORM_COMPONENT(CanvasScaler)
REGISTER_PLATFORM_COMPONENT(CanvasGroup)

// ---------------------------------------------------------------------------------- canvas

namespace {
// The enabled canvas on the nearest ancestor of `go` (not `go` itself).
Canvas* CanvasAbove(const GameObject* go) {
  // Every canvas on an ancestor is tried, so a disabled one does not hide an enabled one beside
  // it.
  for (Transform* t = go->transform()->parent(); t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}
}  // namespace

void Canvas::OnEnable() {
  UiSystem::Get().AddCanvas(this);
  SyncScreen();
}

void Canvas::OnDisable() { UiSystem::Get().RemoveCanvas(this); }

void Canvas::SetScreenCanvas(bool v) {
  screen_ = v;
  SyncScreen();
}

bool Canvas::isRootCanvas() const { return CanvasAbove(gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() const {
  Canvas* top = const_cast<Canvas*>(this);
  // Each step starts again from the canvas just found. The result is this canvas when none is
  // above, even if it is disabled itself.
  for (Canvas* c = CanvasAbove(gameObject()); c; c = CanvasAbove(c->gameObject())) top = c;
  return top;
}

const Canvas* Canvas::sortingCanvas() const {
  const Canvas* c = this;
  // Take a root with order 5, a child canvas and a grandchild canvas: the grandchild climbs to the
  // root and draws at 5. If the child overrides sorting with order 9, the climb stops there and
  // gives 9.
  while (!c->overrideSorting_) {
    Canvas* above = CanvasAbove(c->gameObject());
    if (!above) break;
    c = above;
  }
  return c;
}

float Canvas::scaleFactor() const {
  if (!screen_) return 1;
  auto* scaler = gameObject()->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->FactorFor({float(Screen::width()), float(Screen::height())});
}

std::vector<Canvas*> Canvas::OverridingDescendants(bool includeInactive) const {
  std::vector<Canvas*> out;
  for (Canvas* c : gameObject()->GetComponentsInChildren<Canvas>(includeInactive))
    if (c != this && c->overrideSorting_) out.push_back(c);
  return out;
}

Canvas* Canvas::NearestOf(const GameObject* go) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
    for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
      if (c->enabled()) return c;
  return nullptr;
}

void Canvas::SyncScreen() {
  // Only a canvas without a parent is resized. The syncing_ flag stops recursion, since the
  // setters below can lead to a read of the rect, which calls this again.
  if (!screen_ || !enabled() || syncing_ || !gameObject() || transform()->parent()) return;
  RectTransform* rt = RectOf(this);
  if (!rt) return;
  syncing_ = true;
  const float f = scaleFactor();
  // A 1080 x 1920 screen with factor 1.5 gives a rect of 720 x 1280 units.
  const Vector2 size{Screen::width() / f, Screen::height() / f};
  const Vector3 scale{kWorldUnitsPerCanvasUnit, kWorldUnitsPerCanvasUnit, kWorldUnitsPerCanvasUnit};
  if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
  if (!(rt->localPosition() == Vector3::zero())) rt->SetLocalPosition(Vector3::zero());
  // A root's parent rect is empty, so its size is its size delta whatever the anchors.
  rt->SetSizeDelta(size);
  syncing_ = false;
}

void GraphicRaycaster::OnEnable() { UiSystem::Get(); }

// ---------------------------------------------------------------------------------- scaler

float CanvasScaler::FactorFor(Vector2 screen) const {
  // Filled by position, so the order must follow the members of Cached.
  Cached now{uiScaleMode,
             screenMatchMode,
             referenceResolution,
             screen,
             matchWidthOrHeight,
             scaleFactor,
             0};
  // The old factor is copied in so that the whole-struct comparison can differ only in the inputs.
  now.factor = cached_.factor;
  // Compared bit for bit: the same bits give the same factor, NaN settings included.
  if (!hasCached_ || std::memcmp(&now, &cached_, sizeof now) != 0) {
    now.factor = Compute(screen);
    cached_ = now;
    hasCached_ = true;
  }
  return cached_.factor;
}

float CanvasScaler::Compute(Vector2 screen) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize)
    return std::isfinite(scaleFactor) && scaleFactor > 0 ? scaleFactor : 1.0f;
  // Written as negated comparisons so that NaN sizes also end up here.
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0) || !(screen.x > 0) ||
      !(screen.y > 0)) {
    return 1;
  }
  const float ratioW = screen.x / referenceResolution.x;
  const float ratioH = screen.y / referenceResolution.y;
  switch (screenMatchMode) {
    case ScreenMatchMode::Expand:
      return std::min(ratioW, ratioH);
    case ScreenMatchMode::Shrink:
      return std::max(ratioW, ratioH);
    case ScreenMatchMode::MatchWidthOrHeight:
      break;
  }
  const float m = mathf::Clamp01(std::isfinite(matchWidthOrHeight) ? matchWidthOrHeight : 0);
  const float logW = std::log2(ratioW);
  const float logH = std::log2(ratioH);
  // Ratios 2 and 0.5 with match 0.5 have logs 1 and -1, which blend to 0 and give factor 1; a
  // plain average would give 1.25.
  return std::exp2(logW + (logH - logW) * m);
}

// ---------------------------------------------------------------------------------- group

void CanvasGroup::SetAlpha(float a) { alpha_ = std::isfinite(a) ? mathf::Clamp01(a) : alpha_; }

namespace {
// Calls f(group) for each enabled group on `go` and up, until one ignores its parents; stops
// early when f returns false.
template <class F>
void WalkGroups(const GameObject* go, F&& f) {
  for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
    CanvasGroup* g = t->gameObject()->GetComponent<CanvasGroup>();
    if (!g || !g->enabled()) continue;
    // The group that ignores its parents is itself still applied before the walk ends.
    if (!f(*g) || g->ignoreParentGroups) return;
  }
}
}  // namespace

float CanvasGroup::GroupAlpha(const GameObject* go) {
  float a = 1;
  WalkGroups(go, [&](CanvasGroup& g) {
    a *= g.alpha();
    return true;
  });
  return a;
}

bool CanvasGroup::AllowsRaycasts(const GameObject* go) {
  bool ok = true;
  // The assignment is intended: it records the flag and, when false, ends the walk. With no groups
  // the answer stays true.
  WalkGroups(go, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
  return ok;
}

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  bool ok = true;
  WalkGroups(go, [&](CanvasGroup& g) { return ok = g.interactable; });
  return ok;
}

}  // namespace platform
