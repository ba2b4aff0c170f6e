// The collection showroom, the scene "Collection": one showcase per car, unlocked by the key the
// task panel's reward cards grant (the showcase's `key`). An unlocked showcase's car flies to the
// centre, enlarged under a glow on a dark background; the close button puts it back. A locked
// showcase shows a sign plate that says how to earn it.
//
//   CollectionGameManager::Instance()->FangDa(car);   // 1 s to the centre, close after 1.5 s
//   CollectionGameManager::Instance()->SuoXiao();     // 0.75 s back, re-parented after that
//
// The showroom writes nothing. One car at a time: `FangDa` while a car is shown does nothing.
// Scene content opened without a `TotalGameManager`: every showcase stays locked (logged).
// Every timed step is a `MySuperInvoke` call bound to its component.
#pragma once

#include <string>
#include <string_view>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class Transform;
}  // namespace platform

namespace game {

class ViewItemDisplay;

class CollectionGameManager : public Singleton<CollectionGameManager> {
  COMPONENT(CollectionGameManager, Singleton<CollectionGameManager>)
 public:
  static constexpr float kFlyTime = 1, kCloseDelay = 1.5f;
  static constexpr float kBackTime = 0.75f, kFadeTime = 0.5f;
  static constexpr std::string_view kPickSound = "点击选中车辆";
  static constexpr std::string_view kEngineSound = "车引擎发动";

  platform::Ref<platform::Transform> fangDaSlot;  // where a car is shown enlarged
  platform::Ref<platform::Transform> guang;       // the glow
  platform::Ref<ViewItemDisplay> blackBG;
  platform::Ref<platform::Button> closeBtn;
  platform::Ref<platform::Transform> itemParentOld;
  float itemScaleOld_x = 1, itemScaleOld_y = 1, itemScaleOld_z = 1;
  platform::Ref<platform::Transform> item;  // the car shown
  platform::Ref<platform::Button> backBtn;
  platform::Event<> finEvent;

  void FangDa(platform::Transform* car);
  void SuoXiao();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void ShowClose();
  void PutBack();
  void Back();

  bool showing_ = false;  // a car is out, from `FangDa` until it is back under its parent
};

class CollectionItem : public platform::Behaviour {
  COMPONENT(CollectionItem, platform::Behaviour)
 public:
  std::string key;
  platform::Ref<platform::Transform> paiZi;  // the sign plate
  platform::Ref<platform::Button> item;      // its first child is the car
  platform::Ref<platform::Transform> star;   // a cover that blocks touches while locked
  platform::Event<> finEvent;

  void Init();
  void Click();
  void SuoXiao();
  // Shows the showcase as unlocked (a test button).
  void Test();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override { Init(); }

 private:
  void Unlocked();
};

// The sign plate of a locked showcase (on a button).
class ShouCangPaiZi : public platform::Behaviour {
  COMPONENT(ShouCangPaiZi, platform::Behaviour)
 public:
  static constexpr float kPressScale = 0.75f, kPressTime = 0.2f, kReleaseTime = 0.1f;

  platform::Ref<platform::Transform> scaletarget;

  void Click();

 protected:
  void Start() override;
};

}  // namespace game
