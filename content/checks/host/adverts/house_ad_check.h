// The scene "HouseAdCheck" that shows the house interstitial (content/kits/host/house_ad_kit.h)
// at work.
//
// "HouseAdCheck" holds the advert manager (edition from --edition), the consent stand-in (its
// start asks the host for the app parameters), the overseas canvas, the card, a marker turning
// with game time (it nearly stops while the card is up), the time scale and the host calls the
// card causes (banner and store calls, in order):
//
//   bash scripts/run.sh --headless --scene HouseAdCheck --edition=AmberyHaiWai
//     "--host-para=code7|com.example.own" --stats-base=http://127.0.0.1:PORT
//     --input tests/data/scripts/house.input --frames 200 --screenshot 60:card.png
//     --screenshot 200:closed.png
#pragma once

#include <string>

#include "content/kits/host/house_ad_kit.h"
#include "host/adverts/bw_inter_ad.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
class Transform;
}  // namespace platform

namespace content {

// Turns its object by `degreesPerSecond` of game time.
class GameTimeMarker : public platform::Behaviour {
  COMPONENT(GameTimeMarker, platform::Behaviour)

 public:
  float degreesPerSecond = 30;

 protected:
  void Update() override;
};

// Shows the game's time scale, and logs it ("HouseAdCheck: time scale 0.001") when it changes.
class TimeScaleLabel : public platform::Behaviour {
  COMPONENT(TimeScaleLabel, platform::Behaviour)

 public:
  platform::Ref<platform::Text> label;

 protected:
  void Update() override;

 private:
  std::string shown_;
};

// Lists the game's host calls of the banner and the store pages, in order, without times.
class HouseCallList : public platform::Behaviour {
  COMPONENT(HouseCallList, platform::Behaviour)

 public:
  platform::Ref<platform::Text> list;

 protected:
  void Update() override;

 private:
  std::size_t seen_ = 0;
  std::string text_;
};

}  // namespace content
