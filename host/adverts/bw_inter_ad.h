// The house interstitial of the AmberyHaiWai edition: a card advertising one of the publisher's
// own games. It asks the statistics server for an advert, downloads the advert's picture and,
// when shown, slides the card into the middle of a nearly frozen game (time scale 0.001: every
// game-time delay, tween and pacing clock nearly stops). Pressing the card opens or downloads
// the advertised game through the overseas start canvas; the close button slides it out and
// the game runs on at time scale 1. Fetch, show and click are reported to the server.
//
//   if (auto* house = BWInterAD::Instance()) house->GetData();  // the canvas, once it knows
//   if (auto* house = BWInterAD::Instance()) house->Show();     // the advert rules
//
// `Instance()` is the seam's (foundation/services/ad_pages.h): the first active card in the loaded
// scenes, none when there is none, and then callers do nothing. In every other edition the card
// switches its object off before its first frame; without an advert manager it works.
//
// Replies are read whole (`ReadHouseAdvert`): a refused one shows nothing and logs why. The
// picture link is the landscape one when the screen was wider than high at the card's start
// (measured once), else the portrait one; an empty link never makes the card ready. A picture
// that does not download or decode is logged as an error: the card counts as ready and shows
// its previous picture. Two fetches in flight both run; the reply that arrives last decides.
#pragma once

#include <string>
#include <string_view>

#include "foundation/services/ad_pages.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Transform;
struct HttpResponse;
}  // namespace platform

namespace game {

class BWInterAD : public BWInterADSeam {
  COMPONENT(BWInterAD, BWInterADSeam)

 public:
  static constexpr std::string_view kAdvertPath = "/v1/api/advert";
  static constexpr float kShownTimeScale = 0.001f;  // the game while the card is up
  static constexpr float kMoveSeconds = 0.5f;       // each slide, in real time

  // --- settings (scene content)
  platform::Ref<platform::GameObject> bg;       // the card's background; no step uses it
  platform::Ref<platform::Transform> moveItem;  // the card that slides
  platform::Ref<platform::Transform> centerPos, outScreenPos;  // where it is shown, and off screen
  platform::Ref<platform::Button> clickBtn;                    // the card: open the advertised game
  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Image> image;  // the card's picture
  bool isAutoShow = true;                // show as soon as a picture is ready
  platform::Event<> finEvent;            // the card has slid out

  // --- state
  bool isHorizontal = false;  // the screen was wider than high at the start
  std::string advertBag;      // the advertised game's package (a store link)
  std::string iosId;          // its store kind: "2" opens the store page
  bool isReady = false;

  bool IsReady() const override { return isReady; }
  // Logs and starts a fetch; the card is not ready until its picture is in.
  void GetData() override;
  platform::Routine IEGetData();
  // An advert reply: reported, its package, kind and advert id kept, its picture fetched.
  void ShowItem(const std::string& jsonValue);
  // Not ready: one log line. Else the game nearly stops, the card shows (without input) and
  // slides in from off screen with an overshoot in 0.5 s real, then takes input; the banner
  // hides and the show is reported. Shown again while up, it jumps back and slides again.
  void Show() override;
  void Standby() {}
  // The card pressed: the store page (kind "2") or the canvas's download rule, and the click
  // report. The card stays up.
  void Click();
  // The close button: the time scale back to 1 at once and the card slides out in 0.5 s; then
  // it hides without input, the banner may show and `finEvent` rises.
  void Close();

 protected:
  void Start() override;

 private:
  platform::Routine LoadPicture(std::string url);
  void SetPicture(const std::string& url, const platform::HttpResponse& response);
  void ShowEnd();
  void CloseEnd();
  // The card and both positions are there; else logs what is missing for `step`.
  bool CanMove(std::string_view step) const;
};

// Shows the house interstitial before its first frame (nothing without one).
class BWInterADShowAction : public platform::Behaviour {
  COMPONENT(BWInterADShowAction, platform::Behaviour)

 protected:
  void Start() override;
};

}  // namespace game
