// The mixing check scene "MixCheck": a bowl stirred by circling its touch control while its
// pictures cross-fade (`JiaoBanCtrl`, the stirrer kept upright by `BlenderAnim`); once stirred,
// six stars chased with a stick around a second bowl over four places (`MixGame`, `MixStarItem`),
// each touch showing the batter's share; a blender that runs while its handle is held
// (`JiaoBanJiAnimWithDragItem`); an egg poured into a bowl by the "Egg" button
// (`BeatEggsAnim`); a pan flipped by rubbing a spatula over it (`MixTurnBottomAnim`). Both
// games' ends are logged ("MixCheck: stirred", "MixCheck: stars done").
//
//   bash scripts/run.sh --headless --scene MixCheck --frames 760
//     --input tests/data/scripts/mix.input --screenshot 240:stars.png --screenshot 750:done.png
//
// Canvas positions: the screen canvas is 1920 x 1080, its centre at (0, 0).
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class JiaoBanCtrl;
class MixGame;
}  // namespace game

namespace content::mix {

inline constexpr platform::Vector2 kStirBowl{100, 180};
inline constexpr float kStirSize = 320;
inline constexpr platform::Vector2 kStarBowl{-550, 150};
inline constexpr platform::Vector2 kStarPlaces[] = {{-700, 300}, {-400, 300}, {-400, 0}, {-700, 0}};
inline constexpr platform::Vector2 kStickHome{-550, -220};
inline constexpr platform::Vector2 kStarFly{-880, 420};
inline constexpr platform::Vector2 kBlender{650, 260};
inline constexpr platform::Vector2 kBlenderHandle{650, 40};
inline constexpr platform::Vector2 kEggBowl{550, -330};
inline constexpr platform::Vector2 kEggStart{250, -200};
inline constexpr platform::Vector2 kEggRim{470, -260};
inline constexpr platform::Vector2 kEggOut{1200, 650};
inline constexpr platform::Vector2 kEggButton{850, -440};
inline constexpr platform::Vector2 kPan{-100, -330};
inline constexpr platform::Vector2 kSpatulaHome{-350, -430};
inline constexpr platform::Vector2 kBar{0, 470};
inline constexpr int kStars = 6;

inline constexpr platform::Color32 kStarColour{255, 210, 40, 255};
inline constexpr platform::Color32 kBatterColour{250, 235, 190, 255};
inline constexpr platform::Color32 kMixedColour{200, 140, 80, 255};

inline constexpr const char* kStirred = "MixCheck: stirred";
inline constexpr const char* kStarsDone = "MixCheck: stars done";
inline constexpr const char* kBatterShown = "MixCheck: batter ";

void BuildMixCheck();

// The batter picture: its alpha follows the share of stars touched.
class BatterDisplay : public platform::Behaviour {
  COMPONENT(BatterDisplay, platform::Behaviour)
 public:
  float shown = 0;

  void Show(float value);
};

// Starts the stirring, then the star game once the stirring is done; logs both ends.
class MixCheckFlow : public platform::Behaviour {
  COMPONENT(MixCheckFlow, platform::Behaviour)
 public:
  platform::Ref<game::JiaoBanCtrl> stirring;
  platform::Ref<game::MixGame> stars;

  void Stirred();
  void StarsDone();

 protected:
  void Start() override;
};

}  // namespace content::mix
