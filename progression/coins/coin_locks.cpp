/*
 * Sells items for coins in two ways. A coin lock asks the game state whether its key is unlocked,
 * lays a button over the item if not, and on a paid click stores the key and removes the button. A
 * price tag on a drag item records its purchase as a stored flag and works out what to show from
 * the player's level and that flag. Both take the coins before they record the item. A separate
 * component can replace the locks' prices with an even spread.
 */
#include "progression/coins/coin_locks.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/dress_up_seam.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/drag/drag_item.h"
#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/word_effects.h"
#include "progression/state/total_game_manager.h"

namespace game {

// The lock's code also refers to BtnDisable by its name as a string, so a rename must change those
// calls too.
REGISTER_COMPONENT(GoldCoinLockBtn, METHOD(Load), METHOD(Create), METHOD(Clear),
                   METHOD(LockBtnClick), METHOD(Save), METHOD(BtnDisable))
REGISTER_COMPONENT(GoldCoinValueSet, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(DragItemJiaGeCtrl, METHOD(UpdateDisplay), METHOD(Click))

namespace {
namespace Log = platform::Log;
using platform::RectTransform;

// Centres `tran`'s rectangle on its parent's centre with the size of `like`'s rectangle.
void SizeLike(platform::Transform* tran, const platform::Component* like) {
  auto* rect = tran ? tran->GetComponent<RectTransform>() : nullptr;
  auto* model = like ? like->GetComponent<RectTransform>() : nullptr;
  if (!rect || !model) return;
  // With both anchors on one point the size delta is the size itself: a 200 by 80 model gives 200
  // by 80, whatever the parent measures.
  rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect->SetSizeDelta(model->rect().size());
}

}  // namespace

// --- GoldCoinLockBtn

void GoldCoinLockBtn::SetCoinSpend(int value) {
  // May be called before the lock button exists: the label is then skipped, and Create writes the
  // stored price later.
  coinSpend_ = value;
  WriteLabel();
}

void GoldCoinLockBtn::WriteLabel() {
  if (GameObject* lock = btnEntity.get())
    if (auto* label = lock->GetComponentInChildren<platform::Text>(true))
      label->SetText(std::to_string(coinSpend_));
}

void GoldCoinLockBtn::Awake() {
  const auto* item = GetComponent<DressUpItemMarker>();
  if (key.empty()) {
    if (item)
      key = item->FullKey();
    else
      Log::Error("GoldCoinLockBtn on '" + objectName() +
                 "': no key and no dress-up item to take one from");
  }
  // A dress-up item's price replaces the scene's value even when the key was set by hand.
  if (item) coinSpend_ = item->Price();
  if (!TotalGameManager::InstanceFor(*this, "the lock")) return;
  Load();
  if (!isUnlock) {
    // Set before Create, so Start still schedules the disabling of the item's handlers when no
    // template is found.
    locked_ = true;
    Create();
  }
}

void GoldCoinLockBtn::Start() {
  if (locked_) Invoke("BtnDisable", 0.1f);
}

void GoldCoinLockBtn::Load() {
  if (TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "reading the key"))
    isUnlock = tgm->IsDressUpItemUnLock(key);
}

void GoldCoinLockBtn::Create() {
  // Removing the earlier button keeps repeated calls from stacking locks. It also enables the
  // item's handlers, which go off again only through BtnDisable.
  Clear();
  if (!btnPrefab) btnPrefab = platform::World::Current().resources().LoadTemplate(kLockTemplate);
  if (!btnPrefab) {
    Log::Error("GoldCoinLockBtn on '" + objectName() + "': no lock template '" +
               std::string(kLockTemplate) + "', the item stays without a lock button");
    return;
  }
  GameObject* lock = GameObjectTools::CreateEntity(btnPrefab.get(), transform());
  if (!lock) return;
  btnEntity = lock;
  SizeLike(lock->transform(), this);
  auto* button = MethodExtensionForObjects::GetOrAddComponent<platform::Button>(lock);
  button->onClick.AddListener(this, &GoldCoinLockBtn::LockBtnClick);
  WriteLabel();
}

void GoldCoinLockBtn::Clear() {
  if (GameObject* lock = btnEntity.get()) platform::Destroy(lock);
  // Emptied at once, so WriteLabel and a second Clear find no lock to work on.
  btnEntity = nullptr;
  SetHandlersEnabled(true);
}

void GoldCoinLockBtn::LockBtnClick() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  if (!tgm) return;
  if (tgm->IsGoldCoinsEnough(coinSpend_)) {
    // The payment first: the key's save then holds the lower balance too.
    tgm->GoldReduce(coinSpend_);
    Save();
    CancelInvoke("BtnDisable");  // a purchase within the first 0.1 s keeps the handlers on
    Clear();
    ParticleManager::SmallSuccess(transform());
    Log::Info("GoldCoinLockBtn: bought " + key + " for " + std::to_string(coinSpend_) + " coins");
  } else {
    // Too few coins leave the key, the balance check's price and the lock button as they were.
    tgm->GoldCoinsIsNotEnough();
  }
  MyPlaySound::Play(kClickSound);
}

void GoldCoinLockBtn::Save() {
  if (TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "storing the key"))
    tgm->AddDressUpKey(key);
}

void GoldCoinLockBtn::BtnDisable() { SetHandlersEnabled(false); }

// Works on the item's own object only. The lock's button sits on the created object and keeps
// taking clicks while these are off.
void GoldCoinLockBtn::SetHandlersEnabled(bool on) {
  if (auto* button = GetComponent<platform::Button>()) button->SetEnabled(on);
  if (auto* press = GetComponent<PointerDown>()) press->SetEnabled(on);
}

// --- GoldCoinValueSet

int GoldCoinValueSet::PriceOf(int min, int max, int k, int n) {
  const double t = std::clamp(static_cast<double>(k) / n, 0.0, 1.0);
  // Widening to double keeps `max - min` from overflowing. With min 200, max 100 and three locks,
  // the blends 166.7, 133.3 and 100 give 170, 130 and 100.
  const double blend = min + (static_cast<double>(max) - min) * t;
  const double price = 10 * std::nearbyint(blend / 10);  // halves to even
  constexpr double kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
  // Clamped because rounding to tens can pass the int limits, where the cast would be undefined.
  return static_cast<int>(std::clamp(price, kLow, kHigh));
}

void GoldCoinValueSet::Play() {
  const std::vector<GoldCoinLockBtn*> locks =
      gameObject()->GetComponentsInChildren<GoldCoinLockBtn>(true);
  const int n = static_cast<int>(locks.size());
  // Goes through SetCoinSpend so that visible labels change too. Run it after the locks' Awake,
  // which would put a dress-up item's own price back.
  for (int k = 1; k <= n; ++k) locks[k - 1]->SetCoinSpend(PriceOf(min, max, k, n));
}

// --- DragItemJiaGeCtrl

void DragItemJiaGeCtrl::Start() {
  // A drag item set in the scene wins; otherwise the direct parent is tried, and no higher
  // ancestor.
  if (!dragItem)
    if (platform::Transform* parent = transform()->parent())
      dragItem = parent->GetComponent<DragItem>();
  if (DragItem* item = dragItem.get()) {
    item->isCanClick = true;
    item->clickEvent.AddListener(this, [] { Log::Info("dragItem click"); });
    // The object name becomes the storage key, so items with equal names share one purchase, and
    // renaming an object loses its record.
    if (key.empty()) key = item->objectName();
  } else {
    Log::Error("DragItemJiaGeCtrl on '" + objectName() + "': no drag item to put a price on");
  }
  if (platform::Button* button = clickBtn.get()) {
    SizeLike(button->transform(), dragItem.get());
    button->onClick.AddListener(this, &DragItemJiaGeCtrl::Click);
  }
  UpdateDisplay();
  if (priceTxt) priceTxt->SetText(std::to_string(price));
}

void DragItemJiaGeCtrl::UpdateDisplay() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the price tag's display");
  if (!tgm) return;
  // The level itself counts as reached: with unlockLevel 5, level 4 shows the lock and level 5 the
  // price.
  const bool open = tgm->level() >= unlockLevel;
  GameObjectTools::SetActive(lockImg.get(), !open);
  GameObjectTools::SetActive(priceTran.get(), open);
  // Below the level the button and the mark keep their last state.
  if (!open) return;
  // Only the key's presence counts, not the number stored under it.
  const bool bought = platform::Prefs::HasKey(key);
  GameObjectTools::SetActive(clickBtn.get(), !bought);
  GameObjectTools::SetActive(mark.get(), bought);
}

void DragItemJiaGeCtrl::Click() {
  TotalGameManager* tgm = TotalGameManager::InstanceFor(*this, "the purchase");
  if (!tgm) return;
  // Checked again here because the display is not refreshed by a level change itself.
  if (tgm->level() < unlockLevel) {
    MyPlaySound::Play(kWrongSound);
    WordFlowEffectManager::Instance()->ShowWord(transform()->root(), tgm->GetItemLockTxt());
    Log::Info("DragItemJiaGeCtrl: " + key + " waits for level " + std::to_string(unlockLevel));
    return;
  }
  if (!tgm->IsGoldCoinsEnough(price)) {
    MyPlaySound::Play(kWrongSound);
    tgm->GoldCoinsIsNotEnough();
    return;
  }
  MyPlaySound::Play(kPaySound);
  tgm->GoldReduce(price);
  platform::Prefs::SetInt(key, 1);
  tgm->Save();  // the flag alone would keep an item bought with coins never paid on disk
  Log::Info("DragItemJiaGeCtrl: bought " + key + " for " + std::to_string(price) + " coins");
  // Swaps the button for the mark. The steps above do not read the flag, so this hiding is what
  // ends the sale.
  UpdateDisplay();
}

}  // namespace game
