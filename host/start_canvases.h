// The start canvases that take the host's answers: `Canvas_Start_Ambery` in the domestic
// editions, `Canvas_Start_Ambery_overseas` in the overseas and `Quillon` editions.
//
// So far they keep what they were given, in order (the advert manager passes them the host's
// installed-app list, app parameters and country); building the cross-promotion lists and the
// overseas language from these values comes with the canvases themselves. The advert manager
// finds them by type among the loaded scenes, kept objects included.
//
// Their scene lists (lower-case scene names, exact matches) are read by the advert manager's
// scene rules; a canvas that does not exist counts as empty lists.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace game {

class Canvas_Start_Ambery : public platform::Behaviour {
  COMPONENT(Canvas_Start_Ambery, platform::Behaviour)

 public:
  std::vector<std::string> appLists;  // every text given to SetAppList
  std::vector<std::string> paras;     // every text given to SetPara
  // Scenes after which the house interstitial shows (kept as data: no rule reads it).
  std::vector<std::string> sceneNameList_ShowBWAD;
  bool canShowBanner = true;  // the answer of IsCanShowBanner, until the canvas decides itself

  bool IsCanShowBanner() const { return canShowBanner; }

  // Installed package ids joined by ",".
  void SetAppList(const std::string& value) { appLists.push_back(value); }
  // App code and package id joined by "|".
  void SetPara(const std::string& value) { paras.push_back(value); }
};

class Canvas_Start_Ambery_overseas : public platform::Behaviour {
  COMPONENT(Canvas_Start_Ambery_overseas, platform::Behaviour)

 public:
  std::vector<std::string> appLists;
  std::vector<std::string> paras;
  std::vector<std::string> countries;               // every country given to SetCountry
  std::vector<std::string> sceneNameList_NoBanner;  // scenes without a banner
  std::vector<std::string> sceneNameList_ShowBWAD;  // scenes whose load ends in the house
                                                    // interstitial
  bool canShowBanner = true;  // the answer of IsCanShowBanner, until the canvas decides itself

  bool IsCanShowBanner() const { return canShowBanner; }

  void SetAppList(const std::string& value) { appLists.push_back(value); }
  void SetPara(const std::string& value) { paras.push_back(value); }
  // A two-letter country code; `withRefresh`: lay the language out again at once.
  void SetCountry(const std::string& value, bool withRefresh);
};

}  // namespace game
