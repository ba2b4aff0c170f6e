// The order canvas graphics are drawn in, and what each one is drawn with.
//
// Canvases are sorted by sorting order; equal orders keep hierarchy order. A canvas's graphics
// draw in hierarchy pre-order (a parent before its children, the first child behind the later
// ones). A nested canvas draws inside its parent canvas's order unless it overrides sorting, in
// which case it is sorted as a canvas of its own. Only enabled graphics on active objects under
// an enabled canvas are drawn; a disabled canvas hides everything below it.
//
// The list is kept and shared: the renderer, hit testing (raycast.h, walking it from the top)
// and draw ranks read the same one, built again only when something it holds may have changed.
// What each object carries (canvas, raycaster, canvas group, rect mask, graphic, cut-out mask)
// is looked up once and kept until components are added or removed, objects are activated,
// behaviours enabled or transforms reparented; rects are brought up to date only when a
// position, a rect's shape or the hierarchy changed since the last time.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/base/math.h"

namespace platform {

class Canvas;
class CutoutMask;
class GameObject;
class Graphic;
class RectTransform;

// Where a rect's local frame lies in the world: a local point (x, y) is at
// origin + right * x + up * y (right and up carry the scale).
struct WorldFrame {
  Vector3 origin, right{1, 0, 0}, up{0, 1, 0}, forward{0, 0, 1};

  Vector3 Point(Vector2 local) const { return origin + right * local.x + up * local.y; }
};

struct DrawItem {
  Graphic* graphic = nullptr;
  Rect rect;                              // the graphic's rect, local units
  WorldFrame world;                       // and where that lies
  Canvas* canvas = nullptr;               // the nearest canvas
  const Canvas* sortingCanvas = nullptr;  // the canvas whose order it draws in
  int sortingOrder = 0;
  float alpha = 1;               // colour alpha times the canvas groups' alpha
  float groupAlpha = 1;          // the canvas groups' alpha alone
  bool raycastable = false;      // its canvas has a raycaster and no group blocks raycasts
  bool interactable = true;      // no canvas group above turns interaction off
  int clip = -1;                 // innermost clip in DrawList::clips, -1 for none
  CutoutMask* cutout = nullptr;  // the cut-out mask on the graphic's object, if any
};

struct DrawList {
  struct Clip {
    RectTransform* rect;
    Rect localRect;
    WorldFrame world;
    int outer;  // the enclosing clip, -1 for none
  };
  // Where an item's rect can take a hit on the world plane, seen along the view: its corners'
  // x and y bounds, a little wider so rounding never drops a point on an edge. A point outside
  // cannot hit the item; one inside still needs the exact test (a turned rect fills only part
  // of its bounds). Empty for items that take no hits whatever their graphic says (no raycaster
  // or a blocking group above, no rect).
  struct HitBounds {
    float x0 = 1, y0 = 1, x1 = 0, y1 = 0;  // empty
    bool Contains(float x, float y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
  };
  std::vector<DrawItem> items;       // first drawn first (behind)
  std::vector<HitBounds> hitBounds;  // one for each item
  std::vector<Clip> clips;
  // Changes whenever a build comes out different from the list before it, and only then (a
  // placement written again with the same value builds the list again, the same): equal
  // versions hold equal items and clips. Unique in the process, never 0.
  std::uint64_t version = 0;

  // The rects clipping an item, innermost first.
  std::vector<RectTransform*> ClipsOf(const DrawItem& item) const;
};

// What the canvases draw now, with the layout of what it lists up to date. The list is shared
// and stays as it is while held: hold it for the work at hand only (a later call after a change
// makes a new one).
std::shared_ptr<const DrawList> CurrentDrawList();
// A copy of it.
DrawList CollectDrawList();

// What building draw lists has cost in this process so far (CPU time), for frame statistics.
struct DrawListCost {
  std::uint64_t builds = 0;
  double cpuSeconds = 0;
};
DrawListCost DrawListCostSoFar();

// Where an object draws among the canvases: the place of its first graphic (else its nearest
// ancestor's) in this frame's draw list, larger drawn later; -1 when nothing of it draws. Read
// from a list taken once per frame, so changes of order within a frame show from the next one.
// 2D physics breaks ties between hits with it (topmost first).
std::int64_t DrawRankOf(const GameObject& go);

}  // namespace platform
