// The placeholder background of each game scene, one flat colour apiece, so that a screenshot
// tells which scene it shows by one pixel of its backdrop: the top-right corner
// (`kBackdropPixel`) shows it in every scene of a customer job. The stages that cover a whole
// scene have their own colours too (the food truck's delivery street and till stage).
//
// Backdrop pictures at any width: a picture drawn for the 1920 units of the canvas is drawn out
// to both sides of its parent, however wide the screen, by tiles beside it:
//
//   Image* street = art::Show(kit::Image("Street", canvas, {0, 0}, {1920, 1080}), "start/street");
//   backdrop::DrawOut(street, "start/street_edge", 560);  // the street's edge, 560 units a tile
//   backdrop::DrawOut(floor);                              // the floor repeats itself
//
// Each side is a tiled strip ("EdgeL", "EdgeR", children of the picture, as high as it) from the
// picture's edge to its parent's; the picture's `BackdropEdges` keeps their widths as the
// parent's changes (a window made wider). The tiles keep the picture's grid: the right strip's
// first tile starts at the picture's right edge and the left strip's last tile ends at its left
// edge. So a picture whose two ends meet repeats seamlessly, and an edge tile (its picture the
// shape of `tileWidth` x the picture's height) continues the picture's right edge at its left
// end and runs into the picture's left edge at its right end. A picture without a sprite (a
// missing one) gets no strips: its coloured box stays as it was.
#pragma once

#include <string_view>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Image;
class RectTransform;
}  // namespace platform

namespace content::backdrop {

inline constexpr platform::Color32 kStart{143, 204, 245, 255};  // the sky behind the title
inline constexpr platform::Color32 kMap{199, 189, 158, 255};    // the hub's garage wall
inline constexpr platform::Color32 kLoading{26, 82, 92, 255};   // the loader's common page
inline constexpr platform::Color32 kLv1{170, 210, 170, 255};    // the car choice
inline constexpr platform::Color32 kLv2{170, 185, 205, 255};    // the car service's garage
inline constexpr platform::Color32 kLv3{240, 190, 150, 255};    // the food truck's yard
inline constexpr platform::Color32 kCollection{205, 180, 215, 255};
inline constexpr platform::Color32 kDelivery{158, 199, 230, 255};  // the food truck's street
inline constexpr platform::Color32 kTill{217, 204, 166, 255};      // the food truck's till

// Screen pixels from the bottom left on a 1920 x 1080 screen: no control covers it.
inline constexpr int kBackdropX = 1900, kBackdropY = 1060;

// Draws `picture` out to both sides of its parent with tiles of the picture `tile`, `tileWidth`
// canvas units wide (no name: the picture's own sprite at its own width). Returns the edges'
// keeper, or nullptr when the picture has no sprite or no tile picture is found.
class BackdropEdges;
BackdropEdges* DrawOut(platform::Image* picture, std::string_view tile = {}, float tileWidth = 0);

// Keeps the two strips of a drawn-out picture (on the picture's object) as wide as the room
// between the picture and its parent's edges: the left one in whole tiles, so its tiles stay on
// the picture's grid. Unscaled pictures and parents only.
class BackdropEdges : public platform::Behaviour {
  COMPONENT(BackdropEdges, platform::Behaviour)

 public:
  platform::Ref<platform::RectTransform> left, right;
  float tileWidth = 0;  // canvas units

  // Sets the strips' widths for the parent's rect as it is now.
  void Fit();

 protected:
  void LateUpdate() override { Fit(); }
};

}  // namespace content::backdrop
