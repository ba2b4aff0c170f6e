// The buttons that lead to the publisher's other games, by edition (`MyADManager::aDType`):
// a more-games view of the edition's start canvas, the host's own more-games page, or the
// store's publisher search.
//
//   MoreGameBtn                each press, by edition: a view, the host's page or the search
//   MoreGameBtn2               the canvas's second view slot
//   MoreGameBtn_zentariHaiWai  wires another button to the first view slot
//   MoreGamePackDisplay        before frame 1: the edition's artwork child on
//   MoreGameBtnAnim            overseas: two groups slide in, three tiles, one wobble a second
//   MoreGameBtnAnim_guoNei     the domestic group of the same (the latest copy is `Instance()`)
//   DanGeMoreGameBtn           AmberyHaiWai only: one tile, a new game every 5 s, a wobble every 2
//   s
//
// Without a manager the buttons only log; without the edition's canvas they do nothing.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/singleton.h"
#include "host/more_games/more_games_views.h"
#include "host/more_games/publisher_protocol.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class Transform;
}  // namespace platform

namespace game {

// The store's search for the publisher of the brand ("Corvane", "Pellory", else "Tandrel").
std::string PublisherSearchLink(CompanyType brand);

class MoreGameBtn : public platform::Behaviour {
  COMPONENT(MoreGameBtn, platform::Behaviour)

 public:
  void Click();

 protected:
  void Start() override;
};

class MoreGameBtn2 : public platform::Behaviour {
  COMPONENT(MoreGameBtn2, platform::Behaviour)

 public:
  void Click();

 protected:
  void Start() override;
};

class MoreGameBtn_zentariHaiWai : public platform::Behaviour {
  COMPONENT(MoreGameBtn_zentariHaiWai, platform::Behaviour)

 public:
  platform::Ref<platform::Button> moreGameBtn;

 protected:
  void Start() override;
};

class MoreGamePackDisplay : public platform::Behaviour {
  COMPONENT(MoreGamePackDisplay, platform::Behaviour)

 protected:
  void Start() override;
};

// What both animated groups share: the slide, the tiles and the wobble.
class MoreGameBtnAnimBase : public platform::Behaviour {
  COMPONENT(MoreGameBtnAnimBase, platform::Behaviour)

 public:
  static constexpr float kSlideTime = 0.3f;
  static constexpr float kFillDelay = 0.6f;  // from the slide's start to the tiles
  static constexpr float kWobbleInterval = 1;

  platform::Ref<platform::Transform> moveItem1, startPos1, endPos1;  // endPos1 unused
  platform::Ref<platform::Transform> moveItem2, startPos2, endPos2;
  TileRefs items;
  bool isPlaying = false;
  int RotateAnimIndex = 0;
  int showItemCalls = 0;  // the times tiles were asked for (check scenes show it)

 protected:
  void Start() override;
  void Update() override;
  // Stops the running slide and starts it again.
  void Restart();
  // Group 1 slides to its place, then group 2; 0.6 s after the start the tiles are filled.
  platform::Routine Anim();
  // The tiles' entries, drawn when they are filled (the base has none).
  virtual void Fill() {}
};

class MoreGameBtnAnim;
using MoreGameBtnAnimSingleton = Singleton<MoreGameBtnAnim, MoreGameBtnAnimBase>;

class MoreGameBtnAnim : public MoreGameBtnAnimSingleton {
  COMPONENT(MoreGameBtnAnim, MoreGameBtnAnimSingleton)

 public:
  // The overseas canvas's filtered list: the slide begins again, then 3 random games.
  void ShowItem(const std::vector<StatisticsGame>& list);

 protected:
  void Start() override;
  void Fill() override;

 private:
  std::vector<StatisticsGame> list_;
};

class MoreGameBtnAnim_guoNei : public MoreGameBtnAnimBase {
  COMPONENT(MoreGameBtnAnim_guoNei, MoreGameBtnAnimBase)

 public:
  platform::Event<> finEvent;

  // The latest created that still lives; none once its object is gone.
  static MoreGameBtnAnim_guoNei* Instance();
  // Both lists are in: the slide begins again (only while active), then the canvas's 3 draws.
  void ShowItem();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;
  void Fill() override;
};

class DanGeMoreGameBtn : public platform::Behaviour {
  COMPONENT(DanGeMoreGameBtn, platform::Behaviour)

 public:
  platform::Ref<platform::Transform> rotateSlot;
  platform::Ref<RecommendedGameDisplayItem> item;

  // A random game of the overseas canvas on the tile.
  void ChangeImage();

 protected:
  void Start() override;
  void Update() override;
};

// A test component: its tile asks for the direct download of `bagName`.
class DanGeMoreGameBtnTest : public platform::Behaviour {
  COMPONENT(DanGeMoreGameBtnTest, platform::Behaviour)

 public:
  std::string bagName = "com.example.carservice";
  platform::Ref<RecommendedGameDisplayItem> item;

 protected:
  void Start() override;
};

}  // namespace game
