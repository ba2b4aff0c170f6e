// The coin shop: a view with category tabs; each tab builds a two-column list of entries from
// pictures and keys, and an entry sells its key for the price of the dress-up price table.
//
//   shop->Show();       // the first time also opens tab 0
//   shop->Click(1);     // clears tab 0's list, builds tab 1's and glides it to its top
//   shop->closeEvent.AddListener(this, &Locks::Refresh);   // every close, and only then
//
// A purchase: `ShoppingItem::Click` tests the coins of the entry's currency (short: the sound
// "选药错误" and the entry's floating word, nothing opens), else opens the shop's confirmation;
// its OK buys once: the first OK takes the waiting entry, and `Buy` of a key already unlocked
// does nothing, so a second tap never charges twice. `Buy` deducts first and then adds the key,
// whose save stores the key and the lower balance together.
//
// One shop per scene: a second one destroys its own object at creation. `ShopCtrl::Current()`
// is the live shop or none; `Instance()` of the singleton base would make a bare one.
// Without a central game state entries show their table-less defaults and buying logs and stops.
// Every purchase is logged as "ShoppingItem: bought " + key + " for " + price + " coins" (or
// " gems").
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
class Scrollbar;
class ScrollRect;
class Text;
class Transform;
}  // namespace platform

namespace game {

class MarkDisplayEffect;
class ShoppingItem;
class ShoppingItemCreater;
class ViewItemDisplay;

class ShopCtrl : public Singleton<ShopCtrl> {
  COMPONENT(ShopCtrl, Singleton<ShopCtrl>)
 public:
  static constexpr int kCoinMarks = 3;
  static constexpr std::string_view kCoinSound = "3金币";

  platform::Ref<platform::Button> showBtn, closeBtn;  // each optional
  platform::Event<> closeEvent;
  std::vector<platform::Ref<platform::Button>> class1BtnArray;               // the tabs
  std::vector<platform::Ref<ShoppingItemCreater>> shoppingItemCreaterArray;  // one per tab
  platform::Ref<ViewItemDisplay> confirmView;
  platform::Ref<platform::Button> confirmOKBtn, confirmCancelBtn;
  platform::Ref<platform::Scrollbar> scrollbar;
  platform::Ref<platform::ScrollRect> scrollRect;
  platform::Ref<MarkDisplayEffect> markDisplayEffect;  // template of the coin flight
  platform::Ref<platform::Transform> startPos;         // where the flight starts
  platform::Ref<platform::GameObject> shopItemPrefab;  // entry template of `ShoppingItemCreater2`
  int goldTypeIndex = 0;  // 0: the flight starts at the gold counter, else at the second one
  float startTime = 0;
  float Down2TopDuration = 0.5f;
  float startValue = 0;
  float endValue = 0;
  int lastIndex = -1;                       // the tab whose list is built
  platform::Ref<ShoppingItem> currentItem;  // awaiting the confirmation

  // The live shop, or none.
  static ShopCtrl* Current() { return current_.get(); }

  // Shows the shop's view; the first time, when tabs exist, opens tab 0.
  void Show();
  // Hides the view and raises `closeEvent`.
  void Hide();
  // Opens tab `index`: the old tab's list cleared, this one built and glided to its top.
  void Click(int index);
  void ShowConfirmAlert(ShoppingItem* shoppingItem);
  // A copy of the flight template under `endTran`, 3 marks from `startPos` into it, "3金币".
  void ShowCoinEffect(platform::Transform* endTran);
  // Starts the glide of the list from its bottom (bar 0) to its top over `Down2TopDuration`.
  void ToTop();
  // The confirmation's OK: buys the waiting entry once.
  void ConfirmOK();
  void ConfirmCancel();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  static inline platform::Ref<ShopCtrl> current_;
};

class ShoppingItem : public platform::Behaviour {
  COMPONENT(ShoppingItem, platform::Behaviour)
 public:
  static constexpr int kPictureSide = 50;  // the picture's longer side, canvas units
  static constexpr std::string_view kShortSound = "选药错误";

  std::string key;  // the unlock key: an item name of the price table
  int price = 100;
  platform::Ref<platform::Image> contentImg;
  platform::Ref<platform::Text> descriptionTxt;
  platform::Ref<platform::Transform> pricePack;
  platform::Ref<platform::Text> priceTxt;
  platform::Ref<platform::Button> btn;
  platform::Ref<platform::GameObject> prefab;  // the floating word when coins are short
  int goldTypeIndex = 0;                       // 0 gold coins, else the second currency

  // Shows the picture (`kPictureSide` along its longer side, then scaled by `scale`), takes the
  // description and price of the key's row (none: "" and 0) and shows the bought state.
  void Init(const std::string& itemKey, platform::SpriteRef content, float scale);
  // Bought: buy button and price hidden; else shown. Without a game state: nothing.
  void UpdateDisplay();
  // Short of coins: the refusal; else the shop's confirmation for this entry.
  void Click();
  // Deducts, then unlocks the key (which saves both); a key unlocked already: nothing.
  void Buy();
  bool IsGoldCoinsEnough() const;
  void GoldReduce() const;

 protected:
  void Start() override;
};

// The list builder of one tab: one entry per picture, two per row of 210 canvas units.
class ShoppingItemCreater : public platform::Behaviour {
  COMPONENT(ShoppingItemCreater, platform::Behaviour)
 public:
  static constexpr std::string_view kEntryResource = "ShoppingItem";
  static constexpr float kListWidth = 430;
  static constexpr float kRowHeight = 210;

  std::vector<std::string> keyArray;  // by position; past its end the picture's name
  std::vector<platform::SpriteRef> contentArray;
  platform::Ref<platform::Transform> scrollViewContent;
  float scaleValue = 1;
  platform::Event<> finEvent;

  // Clears, blocks input while the list exists, builds the entries and sizes the list.
  virtual void Create();
  // Destroys the entries and stops blocking input.
  virtual void Clear();
  virtual void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  // Builds the list from `entry` (none: the resource "ShoppingItem").
  void Build(const platform::GameObject* entry);
};

// The same with an entry template of its own: `prefab`, else the shop's `shopItemPrefab` found
// upward (then kept in `prefab`), else the resource.
class ShoppingItemCreater2 : public ShoppingItemCreater {
  COMPONENT(ShoppingItemCreater2, ShoppingItemCreater)
 public:
  platform::Ref<platform::GameObject> prefab;

  void Create() override;
};

}  // namespace game
