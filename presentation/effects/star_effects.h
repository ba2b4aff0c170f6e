// The star flight: one to three stars (or coins, whatever the template draws) pop out of a point,
// wobble, spin and fly into a target such as a score slot, then fade away, to a three-sound
// jingle. `MarkDisplayEffect` is the quick one, `MarkDisplayEffect2` its slower twin.
//
//   MarkDisplayEffect::Instance()->Create(piece->position(), scoreSlot);    // 3 stars
//   MarkDisplayEffect::Instance()->Create(from, to, 1);                     // 1 star, points
//   effect->CreateNoSound(from, to, 2);                                      // pop sound only
//
// Stars, by `starCount`: the left one (-100, 50) from 3 on, the right one (100, 50) from 2 on,
// the top one (0, 100) always; offsets in canvas units from the start point. Each star is a copy
// of `prefab` under the effect's topmost ancestor, placed at `pos1` at scale 0.1:
//
//   MarkDisplayEffect    pop to scale 1 and its offset in 0.15 s (out-quint), wobble at 0.15 s,
//                        spin and fly into the target at 0.4 s for 0.75 s (default ease), fade
//                        over 0.5 s on landing; gone 1 s after the fade began (2.15 s).
//   MarkDisplayEffect2   pop 0.3 s, wobble at 0.3 s, flight from 0.8 s for 1.5 s (3.3 s).
//
// The spin is the first `UIRotate` on the star or under it (none: no spin); give it
// `AutoStart = false` in the template, as a spin ends every tween of its own transform. The
// wobble is `MyUGUI::PunchRotation`. Sounds: "daojuchuxian" at once, "变身音效" at 0.8 s and the
// small success ("小成功") at 2 s; the `NoSound` forms play only the first.
//
// The forms taking an end point move `pos2` there, as they always did, but each flight lands on
// a point of its own (a marker "StarTarget" at the end point, under the effect's topmost
// ancestor, removed with the flight's last star), so a second flight started while the first
// is still popping no longer takes the first one's stars along. Pending steps belong to the
// star (or, for the sounds, to the effect) and die with it.
#pragma once

#include "foundation/services/singleton.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// The timeline of one star, in seconds from its creation.
struct StarTiming {
  float pop;       // scale and move to the offset
  float punchAt;   // the wobble
  float flightAt;  // spin, re-parent under the end, fly
  float flight;    // to the end
  // From creation to removal: the flight, then 1 s from the start of the fade.
  constexpr float lifetime() const { return flightAt + flight + kFadeLife; }

  static constexpr float kFade = 0.5f;
  static constexpr float kFadeLife = 1;
};

namespace detail {

// The four scene settings of a star flight.
struct StarFlightSettings {
  platform::Ref<platform::Transform> screenCenterPos;  // default start point
  platform::Ref<platform::Transform> pos1;             // start marker, moved to the start
  platform::Ref<platform::Transform> pos2;             // end marker and default target
  platform::Ref<platform::GameObject> prefab;          // one star
};

// Moves `pos1` (and `pos2` when `moveEnd`) and returns the target the stars fly to: `endTran`,
// else (a point) a new marker at `endPos` that lives `timing.lifetime()`.
platform::Transform* PrepareFlight(const platform::Component& effect,
                                   const StarFlightSettings& settings, platform::Vector3 startPos,
                                   platform::Vector3 endPos, const StarTiming& timing);
// The stars of `starCount` (see the header), each made with `CreateStar`.
void PlayStars(const platform::Component& effect, const StarFlightSettings& settings,
               platform::Transform* endTran, int starCount, const StarTiming& timing, bool sound);
// One star at `pos1` + `offsetPos` flying into `endTran` (none: `pos2`); none when nothing was
// made (no template, or no end at all).
platform::GameObject* CreateStar(const platform::Component& effect,
                                 const StarFlightSettings& settings, platform::Vector3 offsetPos,
                                 platform::Transform* endTran, const StarTiming& timing);

}  // namespace detail

// The fields and operations both star flights share; `T::kTiming` gives the pace.
template <class T>
class StarFlight : public Singleton<T>, public detail::StarFlightSettings {
 public:
  using Vector3 = platform::Vector3;
  using Transform = platform::Transform;

  // From `startPos` to `endPos` (world points): `pos1` and `pos2` moved there.
  void Create(Vector3 startPos, Vector3 endPos, int starCount = 3) {
    Transform* end = detail::PrepareFlight(*this, *this, startPos, endPos, T::kTiming);
    if (end) Play(end, starCount);
  }
  // The same from the screen centre.
  void Create(Vector3 endPos, int starCount = 3) { Create(CenterPosition(), endPos, starCount); }
  // From `startPos` into `endTran` (none: `pos2`); `pos2` stays where it is.
  void Create(Vector3 startPos, Transform* endTran, int starCount = 3) {
    if (pos1) pos1->SetPosition(startPos);
    Play(endTran, starCount);
  }
  void Create(Transform* endTran, int starCount = 3) {
    Create(CenterPosition(), endTran, starCount);
  }
  // The stars from `pos1` into `endTran` (none: `pos2`), with the jingle.
  void Play(Transform* endTran, int starCount = 3) {
    detail::PlayStars(*this, *this, endTran, starCount, T::kTiming, true);
  }
  // One star at `pos1` + `offsetPos` (world units) into `endTran` (none: `pos2`).
  platform::GameObject* CreateItem(Vector3 offsetPos, Transform* endTran) {
    return detail::CreateStar(*this, *this, offsetPos, endTran, T::kTiming);
  }

 protected:
  StarFlight() = default;
  StarFlight(const StarFlight&) = default;

  Vector3 CenterPosition() const {
    return screenCenterPos ? screenCenterPos->position() : this->transform()->position();
  }
};

class MarkDisplayEffect : public StarFlight<MarkDisplayEffect> {
  COMPONENT(MarkDisplayEffect, StarFlight<MarkDisplayEffect>)
 public:
  static constexpr float markFlyTime = 1;
  static constexpr StarTiming kTiming{0.15f, 0.15f, 0.4f, 0.75f};

  using StarFlight::Create;

  // `Create` with only the pop sound.
  void CreateNoSound(Vector3 startPos, Vector3 endPos, int starCount = 3);
  // Three stars from the screen centre into `targetTran`'s position; 1 s later `targetTran`
  // fades in over 0.25 s.
  void Show(Transform* targetTran);
  // Three stars between the two transforms' positions.
  void Show(Transform* startPos, Transform* endPos);
  // `Play` with only the pop sound.
  void PlayNoSound(Transform* endTran, int starCount = 3);
};

class MarkDisplayEffect2 : public StarFlight<MarkDisplayEffect2> {
  COMPONENT(MarkDisplayEffect2, StarFlight<MarkDisplayEffect2>)
 public:
  static constexpr StarTiming kTiming{0.3f, 0.3f, 0.8f, 1.5f};
};

}  // namespace game
