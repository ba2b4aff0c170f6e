// The banner around the advert manager: the scene's own no-banner list and the separator strip
// at the banner's inner edge. The rule itself (`MyADManager::StaticShowBanner`) and the height
// the host reports (`getBannerHeight`) are the manager's (host/adverts/banner.cpp); what the game
// believes about the banner is `MyADBannerManager` (foundation/services/ad_seam.h).
//
// `StaticShowBanner()`, in order: no manager: nothing; a registered `NoBannerSceneList` decides
// alone (its no: nothing); else by edition: AmberyHaiWai asks the overseas start canvas, Ambery,
// Fenwick and Lunet the domestic one (a canvas that does not exist does not block), Quillon
// waits while a review prompt or a native advert is up; then `ShowBanner()`.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class RectTransform;
}

namespace game {

struct MyADEvent;

// A scene's own no-banner rule, replacing the edition's: the last one created is
// `Instance()` (none once its object is gone).
class NoBannerSceneList : public platform::Behaviour {
  COMPONENT(NoBannerSceneList, platform::Behaviour)

 public:
  std::vector<std::string> sceneNameList_NoBanner{"start", "map"};  // lower case, exact
  platform::Event<> finEvent;

  static NoBannerSceneList* Instance();
  // False while the overseas exit dialog shows or in a listed scene (the active scene's name
  // in lower case); true otherwise.
  bool IsCanShowBanner() const;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
};

// The separator strip at the banner's inner edge, anchored along the banner's screen edge, its
// background `BGImg` as tall as the banner behind it. Shown (alpha 1) while the banner height is
// known and the banner shows, else transparent. In the domestic editions it has no line and
// its label is hidden.
class MyADSlitLine : public platform::Behaviour {
  COMPONENT(MyADSlitLine, platform::Behaviour)

 public:
  platform::Ref<platform::RectTransform> BGImg;
  platform::Ref<platform::RectTransform> text;
  int lineHeight = 15;  // canvas units

  // Places the strip and its background for the current height and edge.
  void UpdateHeight();
  void ShowBanner();  // alpha 1
  void HideBanner();  // alpha 0
  // While enabled: "UpdateHeight", "ShowBanner", "HideBanner", each logged.
  void OnBusEvent(const MyADEvent& e);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
};

}  // namespace game
