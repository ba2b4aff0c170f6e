// The first scene "Start" (declared in start_scene.cpp: the advert manager, the kept game state,
// the edition's start canvas, the camera, the privacy views, then these), and its start screen
// (placeholder art) with its loading overlay, built after the kept objects:
//
//   Canvas_StartScreen          screen canvas, 1920 x 1080 reference
//     Sky, Street               the sky and the street the car parks on, the street's sky,
//                               grass and road drawn out to the sides of a wide screen (EdgeL,
//                               EdgeR: backdrops.h)
//     LeftView, RightView       side panels (ViewItemDisplay, sliding in from their sides)
//     CheTing                   the parked car; CheJinRuRig, the bob (from 0.5 s on), carrying
//                               CheJinRu, the car while it drives in
//     TitleGroup                the title: TitleDisplay filling "TitleRibbon", the "Glint" (a
//                               soft streak) sweeping under "GlintBoard", a mask of the sign's
//                               board, from beyond its left end to beyond its right one;
//                               "TitleBadge" the screen's title3 (a skeleton: bounces in, rocks)
//     DetailView, DetailView2   the detail panels (ViewDisplay): repairs and the food truck
//     StartBtn                  the start button (its pulse added by the screen), Badge after it
//     MoreBtn, MoreGamePack     the more-games button and the edition's artwork label (top right)
//     MoreGameBtnAnim, StartViewMoreGame   the overseas and domestic animated groups (bottom right)
//     DanGeMoreGameBtn          the single tile (top left; AmberyHaiWai only)
//   StartScreen                 StartSceneTemplate
//   StartAnim                   StartAnim (apart: "Play" by name reaches every component)
//   GameStart                   MyGameStart: "Play" to the StartAnim 0.5 s after the loading
//                               overlay and the privacy consent are gone (held by its
//                               OpeningCue: openings.h)
//   LoadingAnim                 (BuildStartLoading, before the screen) screen canvas above it
//                               all: the overlay (Backdrop, Bar with its ProgressBar2, Caption),
//                               played by StartLoading
//
// The timeline from the scene's start: the loading overlay holds every touch back until it
// finishes at 7 s and has faded at 7.5 s (domestic editions' advert start switches it off); the
// opening plays once it is gone, where the player sees it: the drive-in 0.5 s after it finishes
// (7.5 s), the title 2 s later (9.5 s), the details at 11 s. On a first start the privacy
// consent is over it all until it is answered: answered later than 7 s, the opening counts from
// the answer instead (the drive-in 0.5 s after it). A touch of the start button, taken
// from 7 s on, changes to "Map" 1 s later. The button's effect is the template
// "Particle/StartBurst" (content/kits/presentation/particles.h); the music is "bgm_start".
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content {

inline constexpr float kStartPlayDelay = 0.5f;  // the StartAnim's "Play" after the scene starts
// The start button's place on the canvas (its screen point on a 1920 x 1080 screen: 960, 370).
inline constexpr platform::Vector2 kStartButtonPos{0, -170};

// The start screen's objects; the scene builder of "Start" calls it after the kept objects.
void BuildStartScreen();
// The loading overlay "LoadingAnim" (its own screen canvas, above the start screen).
void BuildStartLoading();

// Plays the overlay's `LoadingAnim` at its start and finishes it once its bar is full (7 s).
class StartLoading : public platform::Behaviour {
  COMPONENT(StartLoading, platform::Behaviour)

 protected:
  void Start() override;
};

}  // namespace content
