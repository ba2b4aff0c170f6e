// The start screen of the first scene "Start" (placeholder art), built after the kept objects:
//
//   Canvas_StartScreen          screen canvas, 1920 x 1080 reference
//     Ground, Road              the road the car parks on
//     LeftView, RightView       side panels (ViewItemDisplay, sliding in from their sides)
//     CheJinRu                  the car while it drives in (bobbing), CheTing the parked car
//     TitleGroup                the title: TitleDisplay filling "TitleRibbon", "Glint" sweeping
//     DetailView, DetailView2   the detail panels (ViewDisplay): repairs and the food truck
//     StartBtn                  the start button (its pulse added by the screen), Badge after it
//   StartScreen                 StartSceneTemplate
//   StartAnim                   StartAnim (apart: "Play" by name reaches every component)
//   GameStart                   MyGameStart: "Play" to the StartAnim 0.5 s after the start
//
// The timeline from the scene's start: the drive-in at 0.5 s, the title at 2.5 s, the details at
// 4 s; a touch of the start button changes to "Map" 1 s later. The button's effect is the
// template "Particle/StartBurst" (content/particles.h); the music is "bgm_start".
#pragma once

#include "platform/base/math.h"

namespace content {

inline constexpr float kStartPlayDelay = 0.5f;  // the StartAnim's "Play" after the scene starts
// The start button's place on the canvas (its screen point on a 1920 x 1080 screen: 960, 370).
inline constexpr platform::Vector2 kStartButtonPos{0, -170};

// The start screen's objects; the scene builder of "Start" calls it after the kept objects.
void BuildStartScreen();

}  // namespace content
