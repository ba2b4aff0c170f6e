// Canvases: the roots of UI drawing and hit testing.
//
// Every graphic draws in the canvas nearest above it (or on its own object). A canvas at the top
// of a canvas tree (no enabled canvas above it) is sorted among the others by its sorting order;
// a nested canvas draws in its parent canvas's order unless it overrides sorting, which makes it
// sorted by its own order like a top canvas. See draw_order.h for the full rule.
//
// A screen canvas (`SetScreenCanvas(true)`, a root object) is sized to the screen: its rect
// transform gets the screen size divided by the canvas scaler's factor (canvas_scaler.h),
// scale 0.01 and the world origin, so 1 canvas unit is 0.01 world units and the main camera
// (camera.h) sees exactly that rect. Other canvases keep their transform as it is (a canvas on
// an object dragged to the hierarchy top keeps its place and is drawn by its order).
//
// Graphics are hit only when their nearest canvas has an enabled `GraphicRaycaster`.
#pragma once

#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/object.h"

namespace platform {

class Camera;
class GameObject;

class Canvas : public Behaviour {
  COMPONENT(Canvas, Behaviour)
 public:
  // World units per canvas unit on a screen canvas.
  static constexpr float kWorldUnitsPerCanvasUnit = 0.01f;

  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool v) { overrideSorting_ = v; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  bool screenCanvas() const { return screen_; }
  void SetScreenCanvas(bool v);
  // The camera the canvas is seen by (none: the main camera).
  Ref<Camera> worldCamera;

  // No enabled canvas above this one.
  bool isRootCanvas() const;
  // The topmost enabled canvas on this object or above.
  Canvas* rootCanvas() const;
  // The canvas whose sorting order this one draws in: itself when it is a root or overrides
  // sorting, else that of the canvas above.
  const Canvas* sortingCanvas() const;
  int renderOrder() const { return sortingCanvas()->sortingOrder(); }
  // Screen pixels per canvas unit of a screen canvas (the scaler's factor); 1 otherwise.
  float scaleFactor() const;
  // Canvases below this one that override sorting (inactive ones too unless told otherwise).
  std::vector<Canvas*> OverridingDescendants(bool includeInactive = true) const;

  // The enabled canvas on `go` or its nearest ancestor with one; nullptr if none.
  static Canvas* NearestOf(const GameObject* go);

  // Sizes a screen canvas to the current screen and scaler (cheap when nothing changed). The
  // layout calls it whenever the canvas rect is read.
  void SyncScreen();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool overrideSorting_ = false;
  int sortingOrder_ = 0;
  bool screen_ = false;
  bool syncing_ = false;
};

// Lets the graphics of its canvas take pointer hits.
class GraphicRaycaster : public Behaviour {
  COMPONENT(GraphicRaycaster, Behaviour)

 protected:
  void OnEnable() override;
};

}  // namespace platform
