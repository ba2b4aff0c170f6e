// The salon's buttons and finish checks. Each button finds its controller on `modelManager`;
// when both variants sit there, the buttons address the table-driven one (variant 2).
//
// - `DressUpClass1BtnClick`: a category button; opens its category on the press (not the
//   release), and, 0.1 s after its first frame, also on a drag across its list's direction.
// - `DressUpClass2BtnClick`: an item button (also a type's "Clear" button). One click of any
//   item button in the scene blocks them all for 0.1 s.
// - `DressUpFinishBtn` (on a finish button below a controller): shows itself at the third change
//   and finishes the salon when clicked.
// - `DressUpFinishCheck` (on the controller's object): shows the finish button once enough of
//   its listed types changed (each once with `oneTypeOneTime`).
// - `DressUpFinishCheck2` (on a variant-2 controller): the same, every listed change counting.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"

namespace game {

class DressUpClass1BtnClick : public platform::Behaviour {
  COMPONENT(DressUpClass1BtnClick, platform::Behaviour)
 public:
  static constexpr float kInitDelay = 0.1f;

  platform::Ref<platform::GameObject> modelManager;

  void Click();
  void InitInvoke();

 protected:
  void Awake() override;
  void Start() override;
};

class DressUpClass2BtnClick : public platform::Behaviour {
  COMPONENT(DressUpClass2BtnClick, platform::Behaviour)
 public:
  static constexpr float kClickInterval = 0.1f;

  platform::Ref<platform::GameObject> modelManager;

  void Click();

 protected:
  void Awake() override;
};

class DressUpFinishBtn : public platform::Behaviour {
  COMPONENT(DressUpFinishBtn, platform::Behaviour)
 public:
  int count = 0;
  bool isShow = false;

  void HandleEventAction(std::string type, std::string item);

 protected:
  void Start() override;
};

class DressUpFinishCheck : public platform::Behaviour {
  COMPONENT(DressUpFinishCheck, platform::Behaviour)
 public:
  int changeCount = 3;
  std::vector<std::string> targetTypeNames;
  bool oneTypeOneTime = true;
  int count = 0;

  void HandleEventAction(std::string typeName, std::string itemName);

 protected:
  void Start() override;
};

class DressUpFinishCheck2 : public platform::Behaviour {
  COMPONENT(DressUpFinishCheck2, platform::Behaviour)
 public:
  int changeCount = 3;
  std::vector<std::string> targetTypeNames;
  int count = 0;

  void HandleEventAction(std::string typeName, std::string itemName);

 protected:
  void Start() override;
};

}  // namespace game
