// The map hub, the scene "Map" the player comes back to after every customer job: it stores the
// progress, draws the car the next customer wants and the shop owner to show, lays out the new
// demand in the demand box, shows the player level, greets, and switches to the garage
// decoration mode. Also the hub's smaller parts: the decoration display, the shop owner, a
// walking customer who pays on a tap, a marker walking along path points and a picture switch by
// the served car.
//
//   MapCtrl2::Instance()->HuanZhuangPackDisplay(false);       // a sub-panel opens over the panel
//   MapBGDisplayCtrl::Instance()->ChangeDisplay("diban", "diban_2");   // shown and stored
//   walker->MoveTo(3);                                          // along the path to point 3
//
// Stored settings owned here: "LastCarIndex" (the car last drawn for a customer) and
// "MapBGDisplayCtrl_" + group (the chosen item of a decoration group). The hub writes the whole
// progress when it opens (`TotalGameManager::Save`); nothing is stored when it is left.
//
// Scene content opened without a `TotalGameManager` (no "Start" before it): each step that
// needs it logs an error and is skipped; the rest of the hub works.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Transform;
}  // namespace platform

namespace game {

class UIMovePath;
class ViewItemDisplay;

// The hub controller.
//
// At creation, in this order: the progress saved; the wanted car drawn (below); the shop owner
// moved on by 1 to `laoBanIndexMax` - 1 figures (not stored); the demand box draws the new demand,
// shows its compact view at once and hides its star group; the decoration panel off and the
// normal controls on; the level badge and display of the player level, the level bar's fill, the
// level panel's buttons (the open button off at the top level); the test buttons (level up or
// down, then the scene again); 0.1 s later `HuanZhuangBtnInit`.
// Before the first frame: the job and collection buttons load "Lv1" and "Collection", the box
// hides both views, then `Play`.
//
// The wanted car: with m = the highest car the player may be asked for, 0 (no job passed yet)
// draws nothing and keeps the central game state's wanted car; else need = (last + a draw from
// 1 to m) mod (m + 1), last being the stored "LastCarIndex", so a customer never wants the car
// the last one wanted. A negative stored value reads as 0 (logged), keeping need in 0 to m.
class MapCtrl2 : public Singleton<MapCtrl2> {
  COMPONENT(MapCtrl2, Singleton<MapCtrl2>)
 public:
  static constexpr std::string_view kLastCarKey = "LastCarIndex";
  // `Play`: the sound, then the greeting, the box and the job button.
  static constexpr float kSoundDelay = 1, kGreetDelay = 2.1f;
  static constexpr float kDecorationInitDelay = 0.1f;
  // Decoration mode: the pace of the hub controls, the switch of the packs, the panel's pace.
  static constexpr float kControlStep = 0.25f, kPackSwitchDelay = 0.5f, kPanelStep = 0.2f;

  platform::Ref<ViewItemDisplay> renView;  // the shop owner and the customer
  platform::Ref<platform::Button> btn;     // the job; its parent's view shows with the greeting
  platform::Ref<platform::Button> dengJiBtn;
  platform::Ref<platform::Button> dengJiCloseBtn;
  platform::Ref<ViewItemDisplay> dengJiView;                           // the level panel
  platform::Ref<platform::Image> dengJiJinDu;                          // progress within the level
  std::vector<platform::Ref<platform::Transform>> dengJiImageArray;    // badge per level 0-4
  std::vector<platform::Ref<platform::Transform>> dengJiDisplayArray;  // display per level 0-4
  platform::Ref<platform::Button> collectionBtn;
  platform::Ref<platform::Button> huanZhuangBtn;                // enter the decoration mode
  platform::Ref<platform::Button> huanZhuangCloseBtn;           // leave it
  platform::Ref<platform::Transform> UIPack;                    // the normal controls
  platform::Ref<platform::Transform> huanZhuangPack;            // the decoration panel
  std::vector<platform::Ref<ViewItemDisplay>> ScaleAnimArray;   // hub controls
  std::vector<platform::Ref<ViewItemDisplay>> ScaleAnimArray2;  // the panel's elements
  int laoBanIndexMax = 1;                                       // shop-owner figures
  platform::Ref<platform::Button> levelUpBtn;                   // test buttons
  platform::Ref<platform::Button> levelReduceBtn;
  platform::Ref<platform::GameObject> huanZhuangBtnPack;  // holds the decoration shop entries

  // The car the next customer wants after `last`, drawn `add` (1 to `maxCarIndex`) further on.
  static int NextCarIndex(int last, int add, int maxCarIndex);

  // The shop owner's view; 1 s later "daojuchuxian"; 2.1 s later the owner greets, the box shows
  // its compact view with animation and the job button's view shows.
  void Play();
  // Stores the first visit's choices of "gongzuojia", "gongzuotai" and "diban" where none is
  // stored (the garage keeps showing the scene's own until the player picks), then marks every
  // shop entry under `huanZhuangBtnPack`, inactive ones too: selected exactly when it is the
  // stored choice of its group.
  void HuanZhuangBtnInit();
  // Enter: hub control i hides after i x 0.25 s, "daojuchuxian"; 0.5 s later the decoration
  // panel replaces the normal controls and its elements show one every 0.2 s.
  void HuanZhuangBtnClick();
  // Leave: "收起", every panel element hides; 0.5 s later the packs swap back and hub control i
  // shows after i x 0.25 s.
  void HuanZhuangCloseBtnClick();
  // Shows or hides every element of the decoration panel.
  void HuanZhuangPackDisplay(bool isDisplay);

 protected:
  void Awake() override;
  void Start() override;

 private:
  void DrawWantedCar();
  void NextShopOwner();
  void PrepareDemandBox();
  void ShowLevel();
  void BindTestButtons();
  void Greet();
  platform::Routine ShowItems(std::vector<platform::Ref<ViewItemDisplay>> items);
};

// The garage's decoration groups, each a transform whose children are its choices (named by
// item name) and whose own name is the group key. Before the first frame every group with a
// stored choice shows exactly that child (a name matching no child leaves the group empty).
class MapBGDisplayCtrl : public Singleton<MapBGDisplayCtrl> {
  COMPONENT(MapBGDisplayCtrl, Singleton<MapBGDisplayCtrl>)
 public:
  static constexpr std::string_view kKeyPrefix = "MapBGDisplayCtrl_";
  static constexpr std::string_view kTwinkle = "星星闪烁";

  platform::Ref<platform::Transform> diBanParent;            // floor
  platform::Ref<platform::Transform> haiBaoParent;           // poster
  platform::Ref<platform::Transform> gongJuXiangParent;      // tool chest
  platform::Ref<platform::Transform> gongZuoJiaParent;       // work rack
  platform::Ref<platform::Transform> gongZuoTaiParent;       // workbench
  std::vector<platform::Ref<platform::Transform>> tranList;  // the five, before the first frame

  // The first group named `typeName` shows exactly its child `itemName`, and the choice is
  // stored; then the floor's big success, or a twinkle at the child, and "完成". No such group:
  // nothing.
  void ChangeDisplay(const std::string& typeName, const std::string& itemName);

  static void Save(std::string_view typeName, std::string_view itemName);
  // The stored choice; "" when none.
  static std::string Load(std::string_view typeName);
  static bool IsSelected(std::string_view typeName, std::string_view itemName);

 protected:
  void Start() override;
};

// The shop owner: one figure per owner, figures 0-2 greeting with "hi", later ones with
// "打招呼_女". 0.01 s after its start exactly figure `TotalGameManager::laoBanIndex` shows.
class NanGuKeDisplay : public platform::Behaviour {
  COMPONENT(NanGuKeDisplay, platform::Behaviour)
 public:
  static constexpr float kShowDelay = 0.01f;
  static constexpr int kLastMaleFigure = 2;

  std::vector<platform::Ref<platform::Transform>> displayArray;

  // The greeting of the figure shown (the first active one that has no canvas group or is more
  // than 0.3 opaque). None shown: a warning, no sound.
  void Hi();

 protected:
  void Start() override;

 private:
  void ShowOwner();
};

// A customer who walks in, pays 50 coins on a tap and walks out; after the first tap only it
// comes back 5 to 7 s later in its second look, so it pays at most twice. With a `fadeTime` it
// fades in over that time as it sets off and out over the last of its walk away, so its walk may
// begin and end on the screen.
class GuKeCtrl : public platform::Behaviour {
  COMPONENT(GuKeCtrl, platform::Behaviour)
 public:
  static constexpr int kPay = 50;
  static constexpr float kWalkTime = 1, kLookChange = 0.5f;
  static constexpr float kReturnMin = 5, kReturnMax = 7;

  platform::Ref<platform::Button> btn;          // the tap
  platform::Ref<platform::Transform> display1;  // first look
  platform::Ref<platform::Transform> display2;  // second look
  platform::Ref<platform::Transform> startPos;
  platform::Ref<platform::Transform> movePos;
  platform::Ref<platform::Transform> endPos;
  int playTime = 0;    // taps so far
  float fadeTime = 0;  // seconds (at most kWalkTime); 0: no fades, as for walks off the screen

  // Opaque at `startPos` (or fading in over `fadeTime`), walks to `movePos` in 1 s; the button
  // comes on as it arrives (1 s).
  void Move();
  // The tap: the second look over 0.5 s, the button off; 1 s later the walk to `endPos` and the
  // pay; 1 s after that transparent (fading out over the walk's last `fadeTime`).
  void Click();

 protected:
  void Start() override;

 private:
  void Leave();
};

// A marker walking along path points: segment i of `pathPackArray` holds, as its children, the
// points from position i to position i + 1.
class PathMovementItem : public platform::Behaviour {
  COMPONENT(PathMovementItem, platform::Behaviour)
 public:
  int currentPathIndex = 0;  // where the marker stands
  std::vector<platform::Ref<platform::Transform>> pathPackArray;
  platform::Ref<UIMovePath> movePath;  // the mover
  int testPosIndex = 0;

  // Nothing when already there. Otherwise the points of the segments between the two positions,
  // in order (reversed when walking back), become the mover's path, timed anew with the same
  // total, and it starts. Both positions are clamped to 0 .. segment count; missing segments are
  // skipped.
  void MoveTo(int posIndex);
  void MoveTest() { MoveTo(testPosIndex); }
  void Play() {}
  void MoveToImmediate(int /*posIndex*/) {}
};

// Exactly child `TotalGameManager::carIndex` of its own transform shows, before the first frame.
class DisplayWithCarIndex : public platform::Behaviour {
  COMPONENT(DisplayWithCarIndex, platform::Behaviour)
 protected:
  void Start() override;
};

}  // namespace game
