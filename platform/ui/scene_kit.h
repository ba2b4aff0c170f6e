// Building blocks for scene builders and tests: screen canvases, rects, images, texts, buttons,
// canvas groups and nested canvases, made of the real components, plus pictures drawn by a
// function (placeholder art).
//
//   auto* canvas = platform::kit::ScreenCanvas();                 // 1920 x 1080 reference
//   auto* img = platform::kit::Image("Box", canvas, {0, 0}, {200, 100});
//   auto* btn = platform::kit::Button("Ok", canvas, {300, 0}, {160, 80});
//   img->SetSprite(platform::kit::MakeSprite(16, 16, [](int x, int y, int w, int h) {...}));
//
// Positions are anchored positions (centre anchors and pivot unless stated); sizes are size
// deltas. Parents are any component of the parent object (a canvas, a rect, an image), or none
// for a root. Inside a scene builder the hooks wait until the whole tree is built.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/base/math.h"

namespace platform {
class Button;
class Canvas;
class CanvasGroup;
class Component;
class Image;
class RectTransform;
class Sprite;
class Text;
}  // namespace platform

namespace platform::kit {

// A root screen canvas with a scaler, the given sorting order and a graphic raycaster. The scaler
// expands (canvas_scaler.h): the whole reference stays visible on any screen shape, the canvas
// growing wider on wide screens and higher on narrow ones; at the reference's shape it is the
// reference. Whatever belongs to an edge is pinned there (PinToEdge).
Canvas* ScreenCanvas(const std::string& name = "Canvas", Vector2 reference = {1920, 1080},
                     int order = 0);
// The same with a scaler that blends the width and height ratios by `match` (0 follows the
// width, 1 the height): for layouts made to follow one side, cropping the other.
Canvas* MatchCanvas(const std::string& name, Vector2 reference, float match, int order = 0);

// A canvas stretched over `parent` (a nested one), with a raycaster unless told otherwise.
Canvas* SubCanvas(const std::string& name, Component* parent, int order,
                  bool overrideSorting = true, bool raycaster = true);

// An object with a rect transform under `parent`.
RectTransform* Rect(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                    Vector2 size = {100, 100});
// The same, stretched over the parent, `inset` units in from every edge.
RectTransform* Stretch(const std::string& name, Component* parent, float inset = 0);

platform::Image* Image(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                       Vector2 size = {100, 100}, Color color = Color::white());
// A text, centred in its rect, in the default font.
platform::Text* Text(const std::string& name, Component* parent, const std::string& text,
                     Vector2 pos = {0, 0}, Vector2 size = {300, 60}, int fontSize = 32,
                     Color color = Color::white());
// An image with a button on it (the image is its target graphic).
platform::Button* Button(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                         Vector2 size = {160, 80}, Color color = Color::white());
// Pins the rect of `c` (any component on it) to a point of its parent's edge (anchor {1, 0}: the
// bottom-right corner; {0.5f, 1}: the middle of the top) where it sat: its centre-anchored
// position, taken in a parent of `reference` size, becomes the same offset from that anchor. At
// the reference size nothing moves; on a wider or higher parent the rect keeps its distance to
// that edge. A component without a rect is left alone.
void PinToEdge(Component* c, Vector2 anchor, Vector2 reference = {1920, 1080});
// PinToEdge to the edges `c` lies near: on each axis to the nearer edge when its centre is in
// the outer third of that side, else to the middle (a corner counter to its corner, a bottom bar
// to the bottom, a centred panel stays centred).
void PinToNearestEdges(Component* c, Vector2 reference = {1920, 1080});

// A rect with a canvas group.
CanvasGroup* Group(const std::string& name, Component* parent, Vector2 pos = {0, 0},
                   Vector2 size = {400, 400});

// A w x h picture whose pixel (x, y) (rows counted from the bottom) is `pixel(x, y, w, h)`.
using PixelFn = std::function<Color32(int x, int y, int w, int h)>;
std::shared_ptr<Sprite> MakeSprite(int w, int h, const PixelFn& pixel);
// A picture of one colour, and a disc of one colour on transparent whose edge pixels take the
// share of them the disc covers (no stair-steps). 64 pixels keep it smooth up to about that
// size on screen; pass more for discs shown larger.
std::shared_ptr<Sprite> SolidSprite(Color32 color, int w = 4, int h = 4);
std::shared_ptr<Sprite> DiscSprite(Color32 color, int size = 64);

// Smooth shapes in pixel functions: a shape is its signed distance in pixels (negative inside)
// from the pixel's centre, and EdgeAlpha turns that into the share of the pixel it covers.
//
//   [](int x, int y, int w, int h) {
//     const float d = kit::DiscDistance({x + 0.5f, y + 0.5f}, {w / 2.0f, h / 2.0f}, w / 2.0f);
//     return kit::Covered(Color32{255, 200, 0, 255}, kit::EdgeAlpha(d));
//   }
//
// 1 a pixel or more inside, 0 outside, a straight ramp across the pixel the edge crosses.
float EdgeAlpha(float distancePx);
// `color` with its alpha scaled by `coverage` (0..1).
Color32 Covered(Color32 color, float coverage);
// Signed distances, all in the picture's pixels.
float DiscDistance(Vector2 p, Vector2 centre, float radius);
// A ring: the band `thickness` wide centred on the circle of `radius`.
float RingDistance(Vector2 p, Vector2 centre, float radius, float thickness);
// A box of `half` extents about `centre` with corners rounded by `radius` (0: square corners).
float RoundedBoxDistance(Vector2 p, Vector2 centre, Vector2 half, float radius);
// Any simple polygon (convex or not: stars, diamonds), points in order either way round.
float PolygonDistance(Vector2 p, std::span<const Vector2> points);
// The points of a star of `points` tips, outer and inner radii, the first tip straight up.
std::vector<Vector2> StarPoints(Vector2 centre, int points, float outer, float inner);

}  // namespace platform::kit
