// The check scene "DeliverCheck" of the one-time drags and the track item. Left, above: a cup
// (`DragItemTrigger1Time`, two deliveries, 0.3 s fades) and its plate; each delivery glides the
// cup onto the plate, fades it out, reports ("DeliverCheck: delivery 1", "... 2") and brings it
// home; the second finishes it ("DeliverCheck: the cup finished"). Left, below: a parcel
// (`DragItemTrigger1Time_Display`) and its shelf: delivered once, the parcel is removed, a green
// parcel appears on the shelf, the shelf's empty sign goes, sparks burst, and 1 s later the log
// says "DeliverCheck: the parcel is on the shelf". Right: a knob on a bent track of five points
// with its gliding hint and a fill bar above; slid to the end (bar full) and let go there, it
// finishes ("DeliverCheck: the track is done").
//
//   bash scripts/run.sh --scene DeliverCheck --headless --frames 420
//     --input tests/data/scripts/deliver_check.input --screenshot 326:mid.png
//     --screenshot 410:end.png
#pragma once

#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace game {
class DragItemMovementTrack;
}  // namespace game

namespace content {

// Canvas units (the screen point is + (960, 540)).
inline constexpr platform::Vector2 kDeliverCup{-700, 250};
inline constexpr platform::Vector2 kDeliverPlate{-250, 250};
inline constexpr platform::Vector2 kDeliverParcel{-700, -150};
inline constexpr platform::Vector2 kDeliverShelf{-250, -150};
inline const std::vector<platform::Vector2> kDeliverTrack = {
    {100, -250}, {350, -250}, {350, 0}, {600, 0}, {600, 250}};
inline constexpr platform::Vector2 kDeliverBar{350, 400};  // 500 x 40, filled from the left
inline constexpr platform::Vector2 kDeliverBarSize{500, 40};

inline constexpr const char* kDeliverCupFinished = "DeliverCheck: the cup finished";
inline constexpr const char* kDeliverParcelDone = "DeliverCheck: the parcel is on the shelf";
inline constexpr const char* kDeliverTrackDone = "DeliverCheck: the track is done";

// The scene's logic: counts the deliveries, ends the guide after each, and finishes the knob when
// it is let go at the end of its track.
class DeliverCheckStatus : public platform::Behaviour {
  COMPONENT(DeliverCheckStatus, platform::Behaviour)
 public:
  platform::Ref<platform::Text> status;
  platform::Ref<game::DragItemMovementTrack> knob;
  platform::Ref<platform::GameObject> trackGuide;
  int deliveries = 0;

  void Play();  // one delivery of the cup (its `actionMsg`)
  void CupFinished();
  void ParcelDone();

 protected:
  void Update() override;

 private:
  void Say(const char* line, const char* shown);
  bool trackDone_ = false;
};

}  // namespace content
