// The truck check scene "PaintCheck": the truck's spray paint, its show effects and its pours
// on placeholder art.
//
// - The paint: a 400 x 220 truck colour canvas (white with a grey outline) with a brush per
//   colour variant ("yanse_1" red, "yanse_2" blue, "yanse_3" green, flat), the colour slot over
//   it showing "yanse_2" (the variants are the truck in that colour with a window), the spray tool
//   in its tray (a fading view), the shared bar, and a `MyGameStart` playing the paint;
//   `PaintPreview` shows the paint on the canvas as it goes.
// - A camera flash with two slots above the stage.
// - The stage show (started at once): three lights, two particle objects, and the light and
//   particle buttons under one fading view. The scene has no victory view.
// - Two cups, each the target of its bottle: a stream fading in and out into a cup that fills
//   through a `WaterDisplayAnim` (with a lid fading out), and a running stream into a cup whose
//   liquid fades in.
//
//   bash scripts/run.sh --headless --scene PaintCheck --frames 760
//     --input tests/data/scripts/paint.input --screenshot 200:painting.png
//     --screenshot 750:painted.png
#pragma once

#include <string>

#include "content/kits/levels/paint_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class Lv5PenSeGame;
}  // namespace game

namespace content {

// Canvas units (the screen point is + (960, 540)).
inline constexpr platform::Vector2 kPaintTruck{-450, 130};
inline constexpr int kPaintW = 400, kPaintH = 220;
inline constexpr int kPaintDrawRange = 45;  // the spray's radius in pixels
inline constexpr platform::Vector2 kPaintToolHome{-450, -300};
inline constexpr platform::Vector2 kPaintBar{0, 420};
inline constexpr platform::Vector2 kPaintStage{500, 120};
inline constexpr platform::Vector2 kPaintLights[] = {{-120, 100}, {0, 100}, {120, 100}};
inline constexpr platform::Vector2 kPaintLightButton{-100, -200}, kPaintParticleButton{100, -200};
inline constexpr platform::Vector2 kPaintFlashSlots[] = {{250, 360}, {750, 360}};
inline constexpr platform::Vector2 kPaintCups[] = {{150, -350}, {550, -350}};
inline constexpr platform::Vector2 kPaintBottles[] = {{330, -350}, {730, -350}};
inline constexpr platform::Color32 kPaintPaper{255, 255, 255, 255};
inline constexpr platform::Color32 kPaintLine{110, 110, 110, 255};
inline constexpr platform::Color32 kPaintColours[] = {
    {225, 35, 35, 255}, {40, 70, 220, 255}, {40, 170, 70, 255}};
inline constexpr platform::Vector2 kPaintWindow{110, 40};  // on the variants, from the truck
inline constexpr platform::Color32 kPaintGlass{170, 230, 250, 255};
inline constexpr platform::Color32 kPaintLight{255, 230, 90, 255};
inline constexpr platform::Color32 kPaintJuice{250, 150, 30, 255};
inline constexpr platform::Color32 kPaintWater{90, 190, 240, 255};
inline constexpr const char* kPaintDone = "PaintCheck: the truck is painted";
inline constexpr const char* kPaintShowOver = "PaintCheck: the show is over";

// The colour variant i (0 to 2): "yanse_1" to "yanse_3".
std::string PaintVariant(int i);

void BuildPaintCheck();

}  // namespace content
