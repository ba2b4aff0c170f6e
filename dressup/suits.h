// Suits bought piece by piece, and the dress-up item locks.
//
// `SuitPackCtrl` sells the pieces of one suit (pictures carrying `DressUpDataItem`s) through
// entries `SuitItem` made from `prefab`: a tap on an entry with enough coins opens the purchase
// dialog with the piece's price; its confirm pays, stores the piece's `FullKey` (one save holds
// both) and marks the entry owned. Owning every piece offers a bonus of 1000 coins once (the flag
// "suitGolds" + `key`); once collected, the result picture shows in full colour at every later
// set-up.
//
// The locks move the item buttons of a `DressUpSystemCreate3` between the open list and a lock
// area:
// - `DressUpItemLockCtrl`, once, by the current level index a: each listed type keeps its first
//   a / 3 + 3 buttons, one more for the types at positions 0 and 1 when a % 3 >= 1 and for those
//   at 2 and 3 when a % 3 == 2;
// - `DressUpItemLockCtrl2`, by the stored pass count of each level (two items per level: none
//   passed both locked, one pass the second locked); nothing writes the counts, so level items
//   stay locked;
// - `DressUpItemLockCtrl3` and `DressUpItemLockCtrl4`, by the unlock keys, tested with the bare
//   item name (as the coin shop stores them), again at every close of the shop; items ending in
//   "_0" are never moved.
// Without a game state the panel leaves its entries as built and locks 1, 3 and 4 log and move
// nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/event/event.h"
#include "platform/image/sprite_source.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace platform

namespace game {

class DressUpDataItem;
class DressUpSystemCreate3;
class ShopCtrl;
class SuitItem;
class ViewItemDisplay;

class SuitPackCtrl : public platform::Behaviour {
  COMPONENT(SuitPackCtrl, platform::Behaviour)
 public:
  static constexpr std::string_view kBonusKey = "suitGolds";
  static constexpr int kBonus = 1000;
  static constexpr float kCheckDelay = 1;  // from a purchase to the completion check

  std::string key;                             // the suit's, in the bonus flag
  platform::Ref<platform::Image> jieGuoImage;  // the result picture, grey until complete
  platform::Ref<platform::Transform> jieGuoSlot;
  platform::MaterialRef grayMaterial;          // scene data, not read
  platform::Ref<platform::GameObject> prefab;  // one entry, carrying a SuitItem
  platform::Ref<platform::Transform> imageParent;
  platform::Ref<platform::Transform> itemParent;
  platform::Ref<platform::Button> goldsBtn;   // collects the bonus
  platform::Ref<platform::Button> unlockBtn;  // opens the pieces panel
  platform::Ref<ViewItemDisplay> bottomView;  // the pieces panel
  platform::Ref<platform::Button> hideBtn;    // closes it (carries a ViewItemDisplay)
  std::vector<platform::Ref<platform::Transform>> imageArray;  // empty: imageParent's children
  std::vector<platform::Ref<SuitItem>> suitItemArray;          // built: entry k for piece k
  int goldTypeIndex = 0;
  platform::Event<> finEvent;

  // Piece k's FullKey and price ("" and 0 for a piece without a record).
  std::string GetKey(int index) const;
  int GetPrice(int index) const;
  // The entries made anew, none owned.
  void Show();
  // Owned pieces' entries marked and taking no input (with `withAnim` the small success).
  void UpdateDisplay(int index, bool withAnim);
  // The refusal, or the purchase dialog.
  void OnClick(int index);
  // Every piece owned: the bonus offer, or once collected the result in full colour.
  void Check(bool withAnim);
  // The bonus: 1000 coins saved, then its flag.
  void CollectBonus();
  void GoldReduce(int golds);
  void Finish() { finEvent.Invoke(); }
  void FirstShow();
  void Test() {}
  void Test2() {}

 protected:
  void Start() override;

 private:
  void Buy(int index);
  const DressUpDataItem* Piece(int index) const;
  void ShowPieces(bool shown);
};

class SuitItem : public platform::Behaviour {
  COMPONENT(SuitItem, platform::Behaviour)
 public:
  int index_ = 0;
  int golds = 0;
  platform::Ref<platform::Text> goldsText;
  platform::Ref<platform::GameObject> mark;  // shown once owned
  platform::Ref<platform::Transform> imageSlot;
  int widthMax = 50;
  int heightMax = 70;
  bool isUnlock = false;

  // Takes the piece's index, price and picture (fitted into widthMax x heightMax in the slot).
  void Init(int index, int price, platform::Transform* imageTran, bool unlocked);
  // The mark exactly when owned, the price exactly when not.
  void Display();
  void Unlock();
  // The panel's purchase of this piece.
  void OnClick();
  // Refits the slot's first picture.
  void Test();

 protected:
  void Start() override;
};

class PutTogetherSuitCtrl : public platform::Behaviour {
  COMPONENT(PutTogetherSuitCtrl, platform::Behaviour)
};

class DressUpItemLockCtrl : public platform::Behaviour {
  COMPONENT(DressUpItemLockCtrl, platform::Behaviour)
 public:
  platform::Ref<DressUpSystemCreate3> dressUpSystem;
  platform::Ref<platform::Transform> lockTran;
  std::vector<std::string> typeNameList;

 protected:
  void Start() override;
};

class DressUpItemLockCtrl2 : public Singleton<DressUpItemLockCtrl2> {
  COMPONENT(DressUpItemLockCtrl2, Singleton<DressUpItemLockCtrl2>)
 public:
  static constexpr std::string_view kHintKey = "NewTiShi";

  bool isHuanZhuang = true;
  platform::Ref<DressUpSystemCreate3> dressUpSystem;  // scene data
  platform::Ref<platform::Transform> class2Content;   // scene data
  platform::Ref<platform::Transform> lockTran;
  std::vector<platform::Ref<DressUpDataItem>> class2Items;  // level n: items 2n and 2n + 1
  platform::Ref<platform::Transform> mapItemContent;        // scene data
  std::vector<platform::SpriteRef> mapItemSprites;          // scene data
  std::vector<platform::SpriteRef> mapItemSpritesOrder;     // the icons, as class2Items
  platform::Ref<ViewItemDisplay> alertView;                 // the new-item hint
  platform::Event<> alertHideEvent;
  std::vector<std::string> itemNameArray;  // scene data

  void UpdateDisplay();
  // The icons of level L's two items (none, logged, past the icons) and whether each is locked.
  void GetIcon(int levelIndex, platform::SpriteRef& icon1, platform::SpriteRef& icon2,
               bool& isLock1, bool& isLock2) const;
  void TiShiStandby();
  bool ShowTiShi();

 protected:
  void Start() override;
};

class DressUpItemLockCtrl3 : public platform::Behaviour {
  COMPONENT(DressUpItemLockCtrl3, platform::Behaviour)
 public:
  platform::Ref<DressUpSystemCreate3> dressUpSystem;
  platform::Ref<platform::Transform> class2Content;
  platform::Ref<platform::Transform> lockTran;
  std::vector<std::string> typeNameList;
  platform::Ref<ShopCtrl> shopCtrl;

  void UpdateDisplay();

 protected:
  void Start() override;
};

class DressUpItemLockCtrl4 : public DressUpItemLockCtrl3 {
  COMPONENT(DressUpItemLockCtrl4, DressUpItemLockCtrl3)
};

}  // namespace game
