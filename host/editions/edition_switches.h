// Edition switches: small components that switch the edition- and brand-specific parts of one
// scene content (store logos, age-rating notices, more-games buttons, brand art) once per scene
// load, from the advert manager's edition `aDType` and brand `companyType`, or from the brand
// fixed at build time.
//
//   component                 when             effect
//   EnableWithADType          creation         own object off unless the edition is listed
//   DisableWithADType         creation         own object off when the edition is listed
//   EnableWithADTypeManager   before frame 1   entries of the edition ("All" never matches)
//   EnableWithADTypeManager2  Init()           entries of the edition or "All", of the brand
//                                              or "all"; Init() at creation with runWhenWake,
//                                              else before frame 1, and again on every Play()
//   EnableIosAndroid          creation         iosItems off, androidItems on (always Android)
//   GameVersionItem           creation         the three brand objects off, the build brand on
//   FenwickGameDisplay2       before frame 1   Fenwick games channel: fenwickGO on, hideGO off
//   LunetShiLingYouXi         before frame 1   own canvas group to alpha 1 where the age-rating
//                                              notice must show
//   StartViewMoreGameDisplay  before frame 1   child "fenwickGame" on, or "MoreGameBtnAnim_国内"
//                                              shown with input on
//
// Without a manager (a level opened directly) nothing changes, except for EnableIosAndroid and
// GameVersionItem, which do not consult it. Objects are switched only when their state differs;
// none entries are skipped. Nothing listens for a later change of the edition.
#pragma once

#include <vector>

#include "host/adverts/ad_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace game {

using GameObjectRefs = std::vector<platform::Ref<platform::GameObject>>;

// The brand of this build. One build setting (GAME_BUILD_BRAND, default Corvane).
#ifndef GAME_BUILD_BRAND
#define GAME_BUILD_BRAND Corvane
#endif

// Play() does nothing; Finish() raises finEvent (how scene sequences chain these switches).
class EditionSwitch : public platform::Behaviour {
  COMPONENT(EditionSwitch, platform::Behaviour)

 public:
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

class EnableWithADType : public EditionSwitch {
  COMPONENT(EnableWithADType, EditionSwitch)

 public:
  std::vector<MyADManager::ADType> typeList{MyADManager::ADType::Quillon};

 protected:
  void Awake() override;
};

class DisableWithADType : public EditionSwitch {
  COMPONENT(DisableWithADType, EditionSwitch)

 public:
  std::vector<MyADManager::ADType> isDisableTypeList{MyADManager::ADType::Quillon};

 protected:
  void Awake() override;
};

class EnableWithADTypeManager : public EditionSwitch {
  COMPONENT(EnableWithADTypeManager, EditionSwitch)

 public:
  struct DisplayGO {
    MyADManager::ADType ADType = MyADManager::ADType::Quillon;
    GameObjectRefs enableGOList;
    GameObjectRefs disableGOList;
  };
  std::vector<DisplayGO> displayGOs;

 protected:
  void Start() override;
};

class EnableWithADTypeManager2 : public platform::Behaviour {
  COMPONENT(EnableWithADTypeManager2, platform::Behaviour)

 public:
  struct DisplayGO {
    MyADManager::ADType ADType = MyADManager::ADType::Quillon;
    CompanyType companyType = CompanyType::Pellory;
    GameObjectRefs enableGOList;
    GameObjectRefs disableGOList;
  };
  bool runWhenWake = false;
  std::vector<DisplayGO> displayGOs;
  platform::Event<> finEvent;

  void Init();
  void Play() { Init(); }
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;
};

class EnableIosAndroid : public platform::Behaviour {
  COMPONENT(EnableIosAndroid, platform::Behaviour)

 public:
  GameObjectRefs iosItems;
  GameObjectRefs androidItems;

 protected:
  void Awake() override;
};

class GameVersionManager : public EditionSwitch {
  COMPONENT(GameVersionManager, EditionSwitch)

 public:
  static constexpr CompanyType companyType = CompanyType::GAME_BUILD_BRAND;
};

class GameVersionItem : public EditionSwitch {
  COMPONENT(GameVersionItem, EditionSwitch)

 public:
  platform::Ref<platform::GameObject> tandrelGO;
  platform::Ref<platform::GameObject> pelloryGO;
  platform::Ref<platform::GameObject> corvanGO;

 protected:
  void Awake() override;
};

class FenwickGameDisplay2 : public platform::Behaviour {
  COMPONENT(FenwickGameDisplay2, platform::Behaviour)

 public:
  platform::Ref<platform::GameObject> fenwickGO;
  platform::Ref<platform::GameObject> hideGO;

 protected:
  void Start() override;
};

class LunetShiLingYouXi : public platform::Behaviour {
  COMPONENT(LunetShiLingYouXi, platform::Behaviour)

 public:
 protected:
  void Start() override;
};

class StartViewMoreGameDisplay : public platform::Behaviour {
  COMPONENT(StartViewMoreGameDisplay, platform::Behaviour)

 public:
 protected:
  void Start() override;
};

}  // namespace game
