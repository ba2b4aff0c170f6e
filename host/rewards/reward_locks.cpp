/*
 * Covers an item with an overlay that offers a video, and takes it away again when the item is
 * free. Awake settles the key before the used test, and Create relies on both; the overlay's click
 * asks for the video, whose callbacks run FinishAction and CloseAction. Both kinds of lock share
 * the overlay helpers and the "RefreshAll" handling, but keep their unlocks in different places: a
 * list held by the world, or TotalGameManager.
 */
#include "host/rewards/reward_locks.h"

#include <algorithm>
#include <utility>

#include "dressup/dress_up_data_item.h"
#include "foundation/data/display_savers.h"
#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/effects/particle_manager.h"
#include "progression/state/total_game_manager.h"

namespace game {

namespace Log = platform::Log;
using platform::GameObject;
using ADType = AdSeam::ADType;

// Callers can reach these methods by text name, as with SendMessage(entry, "Init"), so a rename
// has to reach those callers too.
REGISTER_COMPONENT(RewardBtn, METHOD(Create), METHOD(Clear), METHOD(Init), METHOD(UpdateKey),
                   METHOD(Check), METHOD(Refresh), METHOD(RewardBtnClick), METHOD(FinishAction),
                   METHOD(CloseAction), METHOD(BtnDisable), METHOD(BtnEnable))
REGISTER_COMPONENT(RewardBtnWithTGM, METHOD(Create), METHOD(Clear), METHOD(RewardBtnClick),
                   METHOD(FinishAction), METHOD(CloseAction), METHOD(Refresh), METHOD(BtnDisable))

namespace {

// The run's unlock lists: kept by the world, so they outlive every scene and are never stored.
struct UsedRewardKeys {
  std::vector<std::string> locks;
  std::vector<std::string> tgmLocks;  // nothing fills it
};
UsedRewardKeys& Used() { return platform::World::Current().Service<UsedRewardKeys>(); }

bool Contains(const std::vector<std::string>& list, std::string_view key) {
  return std::find(list.begin(), list.end(), key) != list.end();
}

// False without a manager, so the edition flags alone cannot activate a lock then.
bool EditionIs(ADType edition) {
  const AdSeam* ad = AdSeam::Instance();
  return ad && ad->aDType == edition;
}

// Offers hide where the edition says so and no video is loaded.
bool HiddenWithoutVideo() { return AdSeam::IsHideReward() && !AdSeam::IsRewardStandBY(); }

DataInt* EntryNumbers(const GameObject& go) { return go.GetComponentInChildren<DataInt>(true); }

// The item's own Button and PointerDown on or off, those present.
void SetOwnInput(GameObject& go, bool on) {
  if (auto* button = go.GetComponent<platform::Button>()) button->SetEnabled(on);
  if (auto* down = go.GetComponent<PointerDown>()) down->SetEnabled(on);
}

// The overlay gone and the item's own input back.
void ClearLock(platform::Ref<GameObject>& overlay, GameObject& lock) {
  GameObjectTools::Destroy(overlay.get());
  // The handle is emptied here, so overlay() gives none straight after, whenever the object itself
  // goes.
  overlay = {};
  // Input comes back even if BtnDisable had turned it off.
  SetOwnInput(lock, true);
}

// On "RefreshAll": with a manager, the overlay while a video is loaded, else none.
template <class Lock>
void RefreshLock(Lock& lock) {
  if (!AdSeam::Instance()) return;
  // Create tests for used and finished locks itself, so a refresh does not lock an unlocked
  // `RewardBtn` again.
  if (AdSeam::IsRewardStandBY())
    lock.Create();
  else
    lock.Clear();
}

// A copy of the template under the lock, at its place and size, whose button runs the lock's
// `click`. None, after a log line, when there is no template.
template <class Lock>
GameObject* MakeOverlay(Lock* owner, platform::Ref<GameObject>& prefab, void (Lock::*click)()) {
  GameObject& lock = *owner->gameObject();
  // `prefab` is the lock's own field, passed by reference, so a template loaded here is found
  // there by the next Create.
  if (!prefab) prefab = platform::World::Current().resources().LoadTemplate(RewardBtn::kPrefabPath);
  if (!prefab) {
    Log::Error("RewardBtn: '" + lock.name() + "' has no overlay template and no resource \"" +
               std::string(RewardBtn::kPrefabPath) + "\"; the item stays unlocked");
    return nullptr;
  }
  GameObject* overlay = GameObjectTools::CreateEntity(prefab.get(), lock.transform());
  if (!overlay) return nullptr;
  auto* own = lock.GetComponent<platform::RectTransform>();
  // The size is copied only when both objects have a RectTransform; otherwise the overlay keeps
  // the template's.
  if (auto* rect = overlay->GetComponent<platform::RectTransform>(); rect && own)
    rect->SetSizeLike(*own);
  if (auto* button = MethodExtensionForObjects::GetOrAddComponent<platform::Button>(overlay))
    button->onClick.AddListener(owner, click);
  return overlay;
}

void SmallSuccessAt(const GameObject& go) {
  ParticleManager::SmallSuccess(go.transform()->position());
}

}  // namespace

// Ancestors are gathered from the parent upwards and read backwards, so the topmost comes first.
// For Canvas/Panel/Item5 in Lv3 the key grows from "Lv3_" to "Lv3_Canvas_Panel_", and the last "_"
// before the name gives the double underscore. Siblings with the same name get the same key and so
// share an unlock, unless UpdateKey's numbers tell them apart.
std::string ComposeRewardKey(const GameObject& go) {
  const platform::Scene* scene = platform::World::Current().scenes().activeScene();
  std::vector<const platform::Transform*> ancestors;
  for (const platform::Transform* t = go.transform()->parent(); t; t = t->parent())
    ancestors.push_back(t);
  std::string key = (scene ? scene->name() : std::string()) + "_";
  for (auto it = ancestors.rbegin(); it != ancestors.rend(); ++it)
    key += (*it)->gameObject()->name() + "_";
  return key + "_" + go.name();
}

// ------------------------------------------------------------------------------ RewardBtn

std::vector<std::string>& RewardBtn::UsedKeys() { return Used().locks; }

void RewardBtn::Awake() {
  if (key.empty()) key = ComposeRewardKey(*gameObject());
  if (typeKey.empty())
    if (auto* item = GetComponent<DressUpDataItem>()) typeKey = item->typeName;
  // Overwrites whatever `isUsed` was set to: the run's list decides.
  isUsed = Contains(UsedKeys(), key);
  if (AutoCreate) Create();
}

void RewardBtn::OnEnable() {
  platform::EventBus::Subscribe<RewardBtnEvent>(this,
                                                [this](const RewardBtnEvent& e) { OnBusEvent(e); });
}

void RewardBtn::OnDisable() { platform::EventBus::Unsubscribe<RewardBtnEvent>(this); }

void RewardBtn::OnBusEvent(const RewardBtnEvent& e) {
  if (e.EventName == "RefreshAll") Refresh();
}

bool RewardBtn::IsActive() const {
  // `alwaysActive` starts true, so the three edition flags matter only once it is switched off.
  return alwaysActive || (isActiveWhenQuillon && EditionIs(ADType::Quillon)) ||
         (isActiveWhenTovarin && EditionIs(ADType::Tovarin)) ||
         (isActiveWhenAmbery && EditionIs(ADType::Ambery));
}

void RewardBtn::Create() {
  // Clearing first means a repeated call cannot stack two overlays, and every early return below
  // leaves the item free.
  Clear();
  if (isUsed || finished_) return;
  // Without a manager this test is passed over, and an `alwaysActive` lock goes on.
  if (const AdSeam* ad = AdSeam::Instance(); ad && ad->IsHideAllAD) return;
  if (!IsActive() || HiddenWithoutVideo()) return;
  GameObject* overlay = MakeOverlay(this, btnPrefab, &RewardBtn::RewardBtnClick);
  if (!overlay) return;
  overlay_ = overlay;
  // Only the first child is scaled; the overlay itself keeps the size taken from the lock.
  if (overlay->transform()->childCount() > 0)
    overlay->transform()->children().front()->SetLocalScale(btnScale);
}

void RewardBtn::Clear() { ClearLock(overlay_, *gameObject()); }

// The key is composed afresh before the numbers are added, so repeated calls do not pile up
// suffixes, and a key set by hand is lost. With intValue1 7 and intValue2 2,
// "Lv3_Canvas_Panel__Item5" becomes "Lv3_Canvas_Panel__Item5_7_2".
void RewardBtn::UpdateKey() {
  key = ComposeRewardKey(*gameObject());
  if (const DataInt* numbers = EntryNumbers(*gameObject()))
    key += "_" + std::to_string(numbers->intValue1) + "_" + std::to_string(numbers->intValue2);
}

void RewardBtn::Init() {
  UpdateKey();
  if (Contains(UsedKeys(), key)) {
    isUsed = true;
    Clear();
    return;
  }
  // An entry given new data may still carry the result for its former key, so the flag is reset
  // before Check can reach Create.
  isUsed = false;
  Check();
}

// The test is `!= 0` because the remainder of a negative odd number is -1 in C++: 5 gives 1 and -3
// gives -1, both locked, while 4 gives 0 and is free. Without a DataInt the parent's index counts,
// not the lock's own, so all locks directly under one parent get the same answer.
void RewardBtn::Check() {
  bool locked = false;
  if (const DataInt* numbers = EntryNumbers(*gameObject()))
    locked = numbers->intValue1 % 2 != 0;
  else if (const platform::Transform* parent = transform()->parent())
    locked = parent->GetSiblingIndex() % 2 != 0;
  if (locked)
    Create();
  else
    Clear();
}

void RewardBtn::Refresh() { RefreshLock(*this); }

void RewardBtn::RewardBtnClick() {
  // The callbacks are bound to the lock and not to its overlay, so they do not depend on the
  // overlay that the refresh below may remove.
  AdSeam::StaticShowRewardVideo({this, &RewardBtn::FinishAction}, {this, &RewardBtn::CloseAction});
  // A requested video used the loaded one up: where offers hide without one, they all go.
  if (AdSeam::IsHideReward()) RefreshAll();
}

void RewardBtn::FinishAction() {
  // The test keeps each key in the list once.
  if (!Contains(UsedKeys(), key)) UsedKeys().push_back(key);
  if (AdSeam::IsRewardUnlockSameType()) UnlockType(typeKey);
  Clear();
  RewardBtnEvent::FinishReward(key, gameObject());
  // Must come before the refresh below: `isUsed` is not set here, so `finished_` is what stops
  // Create from putting the overlay back on this lock.
  finished_ = true;
  if (AdSeam::IsHideReward()) RefreshAll();
}

// Also runs for a video closed early, so `finished_` decides whether the success effect plays. The
// Ambery refresh happens either way.
void RewardBtn::CloseAction() {
  if (finished_) SmallSuccessAt(*gameObject());
  if (EditionIs(ADType::Ambery)) RefreshAll();
}

// Lasts only until the next Clear, which Create and Refresh also go through.
void RewardBtn::BtnDisable() {
  if (isDisableBtn) SetOwnInput(*gameObject(), false);
}

void RewardBtn::BtnEnable() { SetOwnInput(*gameObject(), true); }

void RewardBtn::RefreshAll() { RewardBtnEvent::RefreshAll(); }

void RewardBtn::UnlockType(std::string_view type) {
  for (RewardBtn* lock : GetAllObjectsInScene())
    if (lock->typeKey == type) lock->Clear();
}

std::vector<RewardBtn*> RewardBtn::GetAllObjectsInScene() {
  return platform::FindObjectsOfType<RewardBtn>(true);
}

// ------------------------------------------------------------------------------ RewardBtnWithTGM

std::vector<std::string>& RewardBtnWithTGM::UsedKeys() { return Used().tgmLocks; }

void RewardBtnWithTGM::Awake() {
  // The item's FullKey wins even over a key already set, unlike in `RewardBtn`, where a set key
  // stays.
  if (auto* item = GetComponent<DressUpDataItem>())
    key = item->FullKey();
  else if (key.empty())
    key = ComposeRewardKey(*gameObject());
  // While the list stays empty this gives false, and the game state's answer in Create decides
  // instead.
  isUsed = !SaveKey && Contains(UsedKeys(), key);
  if (AutoCreate) Create();
}

void RewardBtnWithTGM::OnEnable() {
  platform::EventBus::Subscribe<RewardBtnEvent>(this, [this](const RewardBtnEvent& e) {
    if (e.EventName == "RefreshAll") Refresh();
  });
}

void RewardBtnWithTGM::OnDisable() { platform::EventBus::Unsubscribe<RewardBtnEvent>(this); }

bool RewardBtnWithTGM::IsActive() const {
  const TotalGameManager* tgm = TotalGameManager::Instance();
  // `isTest` activates the lock in every edition, even without a manager.
  return (tgm && tgm->isTest) || (isActiveWhenQuillon && EditionIs(ADType::Quillon)) ||
         (isActiveWhenTovarin && EditionIs(ADType::Tovarin));
}

void RewardBtnWithTGM::Create() {
  Clear();
  if (isUsed || !IsActive() || HiddenWithoutVideo()) return;
  // Create does not look at `finished_` here; the stored key is what keeps the item free, in this
  // run and later ones. With `SaveKey` on nothing is stored, so a later Create can lock the item
  // again.
  if (TotalGameManager* tgm = TotalGameManager::Instance(); tgm && tgm->IsDressUpItemUnLock(key)) {
    Log::Info("按钮已经解锁");
    return;
  }
  overlay_ = MakeOverlay(this, btnPrefab, &RewardBtnWithTGM::RewardBtnClick);
}

void RewardBtnWithTGM::Clear() { ClearLock(overlay_, *gameObject()); }

void RewardBtnWithTGM::RewardBtnClick() {
  // The direct call skips CloseAction too, so a test unlock shows no success effect.
  if (const TotalGameManager* tgm = TotalGameManager::Instance(); tgm && tgm->isTest) {
    FinishAction();
    return;
  }
  AdSeam::StaticShowRewardVideo({this, &RewardBtnWithTGM::FinishAction},
                                {this, &RewardBtnWithTGM::CloseAction});
}

void RewardBtnWithTGM::FinishAction() {
  if (!SaveKey) {
    if (TotalGameManager* tgm = TotalGameManager::Instance())
      tgm->AddDressUpKey(key);
    else
      Log::Warning("RewardBtnWithTGM: no game state to keep the unlock of \"" + key +
                   "\"; it lasts until the lock is made again");
  }
  Clear();
  // Read by CloseAction to tell a watched video from one closed early.
  finished_ = true;
}

void RewardBtnWithTGM::CloseAction() {
  if (finished_) SmallSuccessAt(*gameObject());
}

void RewardBtnWithTGM::Refresh() { RefreshLock(*this); }

}  // namespace game
