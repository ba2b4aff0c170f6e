/*
 * Drives a tabbed shop in which one shop object, one list builder per tab and one entry per
 * article hand control to each other. Opening a tab empties the previous builder's list and has
 * the new builder create entries, and each entry reads its price, description and bought state
 * from the game state by its key. A tap on an entry passes that entry to the shop reached through
 * `Current()`, which keeps it in `currentItem` until the confirmation's OK calls back its `Buy`.
 * The second builder differs from the first just in where its entry template comes from.
 */
#include "progression/coins/coin_shop.h"

#include <cmath>
#include <string>

#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/star_effects.h"
#include "presentation/effects/word_effects.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(ShopCtrl, METHOD(Show), METHOD(Hide), METHOD(Click), METHOD(ToTop),
                   METHOD(ConfirmOK), METHOD(ConfirmCancel))
REGISTER_COMPONENT(ShoppingItem, METHOD(UpdateDisplay), METHOD(Click), METHOD(Buy))
REGISTER_COMPONENT(ShoppingItemCreater, METHOD(Create), METHOD(Clear), METHOD(Finish))
REGISTER_COMPONENT(ShoppingItemCreater2, METHOD(Create), METHOD(Clear), METHOD(Finish))

namespace {
namespace Log = platform::Log;
using platform::Transform;

// An unassigned part is skipped, so an entry may leave out its button or its price pack.
void SetShown(const platform::Component* part, bool shown) {
  if (part) part->gameObject()->SetActive(shown);
}

}  // namespace

// --- ShopCtrl

void ShopCtrl::Awake() {
  // The early return keeps `current_` on the first shop, so entries go on finding that one while
  // the duplicate is being removed.
  if (ShopCtrl* live = Current(); live && live != this) {
    Log::Info("ShopCtrl: a shop exists already, '" + objectName() + "' removes itself");
    platform::Destroy(gameObject());
    return;
  }
  current_ = this;
}

void ShopCtrl::Start() {
  // Replaces whatever `startPos` held before, so a value set on the component has no effect once
  // this has run.
  if (goldTypeIndex == 0)
    startPos = GoldCoinDisplay::Instance()->transform();
  else
    startPos = GoldCoinDisplay2::Instance()->transform();
  if (showBtn) showBtn->onClick.AddListener(this, &ShopCtrl::Show);
  if (closeBtn) closeBtn->onClick.AddListener(this, &ShopCtrl::Hide);
  // `i` is captured by value, so each tab keeps its own number. An empty slot is skipped without
  // shifting the others: with slot 1 empty, the third button still opens tab 2.
  for (std::size_t i = 0; i < class1BtnArray.size(); ++i)
    if (platform::Button* tab = class1BtnArray[i].get())
      tab->onClick.AddListener(this, [this, i] { Click(static_cast<int>(i)); });
  if (confirmOKBtn) confirmOKBtn->onClick.AddListener(this, &ShopCtrl::ConfirmOK);
  if (confirmCancelBtn) confirmCancelBtn->onClick.AddListener(this, &ShopCtrl::ConfirmCancel);
}

void ShopCtrl::Update() {
  const float now = platform::Time::time();
  // The bar is written just during the glide, and afterwards the player scrolls freely. With the
  // default 0.5 s, a frame 0.25 s after `ToTop` has t = 0.5 and sets 0.505. A duration of zero
  // takes t = 1 instead of dividing by zero.
  if (now <= startTime + Down2TopDuration && scrollbar) {
    const float t = Down2TopDuration > 0 ? (now - startTime) / Down2TopDuration : 1;
    scrollbar->SetValue(platform::mathf::LerpUnclamped(startValue, endValue, t));
  }
  if (platform::Input::GetMouseButtonUp(0) && scrollRect) scrollRect->SetEnabled(true);
}

void ShopCtrl::Show() {
  if (auto* view = GetComponent<ViewItemDisplay>())
    view->Show();
  else
    Log::Warning("ShopCtrl on '" + objectName() + "': no ViewItemDisplay to show the shop with");
  // `lastIndex` is -1 until a tab has been opened, so a later `Show` keeps the tab and the list
  // that were there when the shop was hidden.
  if (lastIndex == -1 && !shoppingItemCreaterArray.empty()) Click(0);
}

// The event is raised even when no view was found, so listeners can rely on it for each call.
void ShopCtrl::Hide() {
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
  closeEvent.Invoke();
}

void ShopCtrl::Click(int index) {
  // The limit is the number of builders, not of tab buttons: with four buttons and three builders,
  // button 3 logs and leaves the open list untouched.
  if (index < 0 || index >= static_cast<int>(shoppingItemCreaterArray.size())) {
    Log::Warning("ShopCtrl on '" + objectName() + "': no list builder for tab " +
                 std::to_string(index));
    return;
  }
  // Must run before `lastIndex` changes, as it is the sole record of which list is built. A tap on
  // the open tab also passes here, so its list is cleared and built afresh.
  if (lastIndex != -1)
    if (ShoppingItemCreater* old = shoppingItemCreaterArray[lastIndex].get()) old->Clear();
  lastIndex = index;
  // An empty slot still becomes the current tab; the list area then stays empty until another tab
  // is chosen.
  if (ShoppingItemCreater* builder = shoppingItemCreaterArray[index].get()) builder->Create();
  ToTop();
}

void ShopCtrl::ShowConfirmAlert(ShoppingItem* shoppingItem) {
  if (confirmView) confirmView->Show();
  // Holds one entry at a time: a later call replaces the one waiting.
  currentItem = shoppingItem;
}

void ShopCtrl::ShowCoinEffect(Transform* endTran) {
  // Without a target there is neither flight nor sound; without a template or a start point the
  // sound still plays.
  if (!endTran) return;
  if (markDisplayEffect && startPos) {
    MarkDisplayEffect* flight = platform::Instantiate(*markDisplayEffect, endTran);
    flight->Create(startPos->position(), endTran, kCoinMarks);
  }
  MyPlaySound::Play(kCoinSound);
}

void ShopCtrl::ToTop() {
  // Puts the bar at the bottom at once, so the glide does not begin from where the previous list
  // was left; `Update` does the rest from `startTime`.
  if (scrollbar) scrollbar->SetValue(0);
  startValue = 0;
  endValue = 1.01f;  // a little past the top: the bar clamps it, so the glide ends at the top
  startTime = platform::Time::time();
}

void ShopCtrl::ConfirmOK() {
  // The waiting entry is taken before buying, so a second tap finds none.
  if (ShoppingItem* item = currentItem.get()) {
    currentItem = nullptr;
    item->Buy();
    ShowCoinEffect(item->transform());
  }
  if (confirmView) confirmView->Hide();
}

void ShopCtrl::ConfirmCancel() {
  if (confirmView) confirmView->Hide();
}

// --- ShoppingItem

void ShoppingItem::Start() {
  if (btn) btn->onClick.AddListener(this, &ShoppingItem::Click);
}

void ShoppingItem::Init(const std::string& itemKey, platform::SpriteRef content, float scale) {
  key = itemKey;
  if (platform::Image* picture = contentImg.get()) {
    // The texture is read before `content` is moved into the picture below, since the moved-from
    // reference can no longer be relied on.
    const platform::Texture2D* texture = content ? content->texture() : nullptr;
    // A 200 x 100 texture counts as wide and is fitted by its width; a square one, or none, is
    // fitted by its height.
    const bool wide = texture && texture->width() > texture->height();
    picture->SetSprite(std::move(content));
    picture->gameObject()->SetActive(true);
    if (wide)
      MyUGUI::RectScaleWithWidth(picture->transform(), kPictureSide);
    else
      MyUGUI::RectScaleWithHeight(picture->transform(), kPictureSide);
    picture->transform()->SetLocalScale({scale, scale, scale});
  }
  TotalGameManager::DressUpInfo info;  // no game state: as for a key without a row
  if (TotalGameManager* tgm = TotalGameManager::Instance()) info = tgm->GetDressUpInfo(key);
  // The row's price replaces the field's default of 100, and `Click` and `Buy` both use this
  // stored value.
  price = info.price;
  if (descriptionTxt) descriptionTxt->SetText(info.description);
  if (priceTxt) priceTxt->SetText(std::to_string(price));
  UpdateDisplay();
}

void ShoppingItem::UpdateDisplay() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) return;
  // Depends on the key alone, so `Init` must have set it first. Being short of coins hides nothing
  // here; that is tested on the tap.
  const bool bought = tgm->IsDressUpItemUnLock(key);
  SetShown(btn.get(), !bought);
  SetShown(pricePack.get(), !bought);
}

void ShoppingItem::Click() {
  if (!TotalGameManager::InstanceFor(*this, "the purchase")) return;
  if (!IsGoldCoinsEnough()) {
    MyPlaySound::Play(kShortSound);
    // The word goes under the hierarchy's root and is then moved onto the entry. Not being a child
    // of the list, it outlives a `Clear` of that list.
    if (GameObject* word = GameObjectTools::CreateEntity(prefab.get(), transform()->root())) {
      word->transform()->SetPosition(transform()->position());
      if (auto* effect = word->GetComponent<WordFlowEffect>()) effect->Play();
    }
    return;
  }
  if (ShopCtrl* shop = ShopCtrl::Current())
    shop->ShowConfirmAlert(this);
  else
    Log::Warning("ShoppingItem on '" + objectName() + "': no shop to confirm the purchase");
}

void ShoppingItem::Buy() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  // Tested again here because the confirmation lies between the tap and this call; leaving before
  // the payment means a key already held costs nothing. The coin test is not repeated in this
  // method, which counts on `Click` having made it.
  if (!tgm || tgm->IsDressUpItemUnLock(key)) return;
  // The payment first: adding the key saves, and that save then holds the lower balance too.
  GoldReduce();
  tgm->AddDressUpKey(key);
  Log::Info("ShoppingItem: bought " + key + " for " + std::to_string(price) +
            (goldTypeIndex == 0 ? " coins" : " gems"));
  UpdateDisplay();
}

bool ShoppingItem::IsGoldCoinsEnough() const {
  TotalGameManager* tgm = TotalGameManager::Instance();
  // Without a game state nothing counts as affordable.
  if (!tgm) return false;
  return goldTypeIndex == 0 ? tgm->IsGoldCoinsEnough(price) : tgm->IsGoldCoinsEnough2(price);
}

void ShoppingItem::GoldReduce() const {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) return;
  // Must choose the currency by the same test as `IsGoldCoinsEnough`, or one balance would be
  // checked and the other charged.
  if (goldTypeIndex == 0)
    tgm->GoldReduce(price);
  else
    tgm->GoldReduce2(price);
}

// --- ShoppingItemCreater

void ShoppingItemCreater::Awake() { MyUGUI::Ray(transform(), false); }

void ShoppingItemCreater::Create() { Build(nullptr); }

void ShoppingItemCreater::Build(const GameObject* entry) {
  Clear();
  // Has to follow `Clear`, which switches the same setting off.
  MyUGUI::Ray(transform(), true);
  const int n = static_cast<int>(contentArray.size());
  for (int i = 0; i < n; ++i) {
    const platform::SpriteRef& picture = contentArray[i];
    GameObject* made = entry ? GameObjectTools::CreateEntity(entry, transform())
                             : GameObjectTools::CreateEntity(kEntryResource, transform());
    if (!made) continue;
    auto* item = made->GetComponent<ShoppingItem>();
    // The object made stays in the list without being filled in, until the next `Clear` destroys
    // it.
    if (!item) {
      Log::Warning("ShoppingItemCreater on '" + objectName() + "': the entry '" + made->name() +
                   "' has no ShoppingItem");
      continue;
    }
    // With three keys and five pictures, entries 0 to 2 take their keys and entries 3 and 4 the
    // names of their pictures. An empty string within `keyArray` is used as it stands, without
    // falling back to the name.
    const std::string itemKey = i < static_cast<int>(keyArray.size()) ? keyArray[i]
                                : picture                             ? picture->name()
                                                                      : std::string();
    item->Init(itemKey, picture, scaleValue);
  }
  // Five pictures give ceil(2.5) = 3 rows and a height of 630. The count is that of the pictures,
  // so an entry that could not be made still takes up its place in the height.
  const float height = std::ceil(n * 0.5f) * kRowHeight;
  if (auto* rect = GetComponent<platform::RectTransform>())
    rect->SetSizeDelta({kListWidth, height});
  if (scrollViewContent)
    if (auto* content = scrollViewContent->GetComponent<platform::RectTransform>())
      content->SetSizeDelta({content->sizeDelta().x, height});
}

void ShoppingItemCreater::Clear() {
  // Takes every child of this transform, whether `Build` made it or not, so nothing permanent
  // should be placed under it.
  MethodExtensionForTransform::DestoryAllChild(transform());
  MyUGUI::Ray(transform(), false);
}

void ShoppingItemCreater2::Create() {
  // The search runs again on each `Create` until a template is found; a null one makes `Build` use
  // the resource.
  if (!prefab)
    if (auto* shop = gameObject()->GetComponentInParent<ShopCtrl>(true))
      prefab = shop->shopItemPrefab;
  Build(prefab.get());
}

}  // namespace game
