// The till game of the food truck: six customers queue at the open truck; when the first in line
// stands at the till, the till button shows, and each tap serves that customer for 20 coins while
// the shop assistant hops. After the sixth the tasks hear of six customers and the food truck
// level shows its victory.
//
//   till->finEvent.AddListener(this, &Lv::Served);
//   till->Play();   // "开车", the truck opens, customers arrive from 2 s on
//
// A tapped customer leaves the queue at once (it stands at the till for its buying animation,
// then walks off), so a tap is paid once however quickly the next comes, and the queue behind it
// keeps its places until it walks. At most three customers wait, six come in all, and the button
// shows at the earliest 1.5 s after a tap.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

namespace game {

class ViewItemDisplay;

// The shop assistant in the truck: hops once per served customer.
class DianYuanCtrl : public platform::Behaviour {
  COMPONENT(DianYuanCtrl, platform::Behaviour)
 public:
  static constexpr float kJumpPower = -15;  // a dip: local units along the parent's up
  static constexpr float kJumpTime = 0.5f;
  static constexpr const char* kSound = "泡泡";

  platform::Ref<platform::Transform> jumpAnim;  // the assistant's picture

  // A new hop from wherever the picture is, ending at the local origin.
  void Jump1Time();
};

// One customer: three poses, each a picture with its skeletal animation. Every switch shows
// exactly one pose.
class GuKeCtrl2 : public platform::Behaviour {
  COMPONENT(GuKeCtrl2, platform::Behaviour)
 public:
  static constexpr const char* kWalkSound = "走路";

  platform::Ref<platform::Transform> beiMianMove;    // from behind, walking
  platform::Ref<platform::Transform> beiMianStand;   // from behind, standing
  platform::Ref<platform::Transform> zhengMianMove;  // from the front, walking
  float animTime = 1.5f;                             // the buying animation
  std::string laughSound = "男子笑声";
  std::string hiSound = "hi";

  void BeiMianMove();
  void BeiMianStand();
  void ZhengMianMove();
  // Standing from behind, its animation played for `animTime` s.
  void BuyAnim();
  void Hi();
  // The skeletal animation under `go` played with its own repeat, or stopped; none: nothing.
  void AnimPlay(platform::GameObject* go);
  void AnimStop(platform::GameObject* go);

 private:
  void ShowPose(const platform::Ref<platform::Transform>& pose);
};

class ShouKuanGame : public platform::Behaviour {
  COMPONENT(ShouKuanGame, platform::Behaviour)
 public:
  static constexpr int kCustomers = 6;
  static constexpr int kTemplates = 5;
  static constexpr int kQueueMax = 3;
  static constexpr int kCoins = 20;
  static constexpr float kStartDelay = 2;    // from `Play` to the first customer
  static constexpr float kArrival = 5;       // at most one new customer per this many seconds
  static constexpr float kTillReach = 15;    // canvas units from the till place
  static constexpr float kInPlace = 0.1f;    // world units: nearer needs no move
  static constexpr float kButtonGap = 1.5f;  // from a tap or show to the next show
  static constexpr float kBuyTime = 1.5f;    // from the tap to the walk off
  static constexpr float kWalkOffTime = 4;
  static constexpr float kRemoveDelay = 1.2f;  // from the walk off to the removal
  static constexpr float kPanelHideDelay = 1;  // after the last walk off
  static constexpr float kFinishDelay = 1.5f;  // after the last walk off
  static constexpr const char* kStartSound = "开车";
  static constexpr const char* kArrivalKey = "AddPeople";

  platform::Ref<ViewItemDisplay> carView;   // the open truck; the assistant is under it
  platform::Ref<platform::Transform> pos0;  // where customers appear
  std::vector<platform::Ref<platform::Transform>> paiDuiPosArray;  // 0 at the till, then 1, 2
  platform::Ref<platform::Transform> pos3, pos4;                   // the walk off: from, to
  platform::Ref<platform::Transform> prefabParent;    // its children: the five customer templates
  platform::Ref<platform::Transform> entityParent;    // the customers made
  std::vector<platform::Ref<GuKeCtrl2>> guKeList;     // the queue, front first
  std::vector<platform::Ref<GuKeCtrl2>> leavingList;  // served, buying or walking off
  platform::Ref<platform::Button> clickBtn;           // the till button
  platform::Ref<ViewItemDisplay> uiView;              // the game's panel
  bool isPlaying = false;
  std::vector<int> randomIndexList;  // template of each customer, in arrival order
  int peopleCount = 0;               // customers made
  float moveTime = 2;
  int game6Score = 0;  // customers served
  platform::Ref<platform::Text> game6ScoreTxt;
  float animTime = std::numeric_limits<float>::lowest();  // game time of the last show or tap
  platform::Event<> finEvent;

  void Play();
  void AddPeople();
  void GuKeMove();
  void ShowClickBtn();
  void Click();
  void Finish();

 protected:
  void Start() override;
  void Update() override;

 private:
  // The customer at the till walks off; the queue moves up or the game ends.
  void WalkOff(platform::Ref<GuKeCtrl2> customer);
  // The assistant under the truck view, inactive ones too; an active one first.
  DianYuanCtrl* Assistant() const;
  void Missing(const std::string& what) const;
  int buying_ = 0;  // tapped customers still standing at the till
  bool finished_ = false;
};

}  // namespace game
