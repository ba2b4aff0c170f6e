// Reward locks: a button over an item that offers a rewarded video; a video watched to the end
// unlocks the item.
//
//   auto* lock = item->AddComponent<RewardBtn>();   // the overlay at creation (AutoCreate)
//   SendMessage(entry, "Init");                     // list builders: key, used test, odd test
//
// - `RewardBtn` keeps its unlocks for the rest of the run: its key goes into a list shared by
//   every `RewardBtn` of the world (never stored), so a lock with that key starts free, in this
//   scene or a later one.
// - `RewardBtnWithTGM` keeps them for good: its key goes into the central game state's unlock
//   keys (`TotalGameManager::AddDressUpKey`, which saves).
//
// Key, both kinds: active scene name + "_" + each ancestor's name from the topmost to the parent,
// each followed by "_", + "_" + the lock's name ("Lv3_Canvas_Panel__Item5"; "Lv3__Item5" at the
// root).
//
// The overlay is a copy of `btnPrefab` (else of the resource "RewardAdBtnPrefab") under the
// lock, at local position 0 and the lock's size; its button asks for the video. Where reward
// offers hide without a video (`AdSeam::IsHideReward()`) a lock shows only while one is loaded
// and the item is free otherwise. While enabled a lock decides again on every
// `RewardBtnEvent` "RefreshAll".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {

struct RewardBtnEvent;

class RewardBtn : public platform::Behaviour {
  COMPONENT(RewardBtn, platform::Behaviour)

 public:
  static constexpr std::string_view kPrefabPath = "RewardAdBtnPrefab";

  // --- settings
  bool isActiveWhenQuillon = true;
  bool isActiveWhenTovarin = true;
  bool isActiveWhenAmbery = true;
  bool alwaysActive = true;                       // active in every edition, and without a manager
  platform::Ref<platform::GameObject> btnPrefab;  // none: the resource, loaded once and kept here
  bool AutoCreate = true;
  std::string key;  // composed at creation when empty
  bool isUsed = false;
  platform::Vector3 btnScale{1, 1, 1};  // of the overlay's first child
  bool isDisableBtn = false;            // BtnDisable turns the item's own button off
  std::string typeKey;                  // from a DressUpDataItem when empty

  // Clear(), then the overlay unless the lock is used or finished, adverts are off, IsActive()
  // is false, or offers hide without a video and none is loaded.
  void Create();
  // Removes the overlay and turns the item's own Button and PointerDown on.
  void Clear();
  // For list entries: a new key (UpdateKey); a used one frees the entry, else Check().
  void Init();
  // Composes the key again; with a DataInt on the lock or under it, + "_" + intValue1 + "_" +
  // intValue2.
  void UpdateKey();
  // Locks odd entries: a DataInt's intValue1 odd (negatives too), else the parent's sibling
  // index odd. A lock at the root is free.
  void Check();
  // On "RefreshAll": with a manager, Create() while a video is loaded, else Clear().
  void Refresh();
  bool IsActive() const;
  void RewardBtnClick();
  // The video was watched: the key recorded, the type unlocked, "FinishReward" raised.
  virtual void FinishAction();
  // After the finish, or alone when the video was closed early.
  void CloseAction();
  void BtnDisable();
  void BtnEnable();

  bool finished() const { return finished_; }
  platform::GameObject* overlay() const { return overlay_.get(); }

  static void RefreshAll();
  // Clears every RewardBtn of that type in the loaded scenes (inactive ones too) without
  // recording their keys: they lock again in the next scene.
  static void UnlockType(std::string_view type);
  // Every RewardBtn of the loaded scenes, inactive and kept ones included.
  static std::vector<RewardBtn*> GetAllObjectsInScene();
  // The keys unlocked in this run (of the current world).
  static std::vector<std::string>& UsedKeys();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  virtual void OnBusEvent(const RewardBtnEvent& e);

 private:
  platform::Ref<platform::GameObject> overlay_;
  bool finished_ = false;
};

class RewardBtnWithTGM : public platform::Behaviour {
  COMPONENT(RewardBtnWithTGM, platform::Behaviour)

 public:
  // --- settings
  bool isActiveWhenQuillon = true;
  bool isActiveWhenTovarin = true;
  platform::Ref<platform::GameObject> btnPrefab;
  bool AutoCreate = true;
  std::string key;       // a DressUpDataItem's FullKey, else composed when empty
  bool SaveKey = false;  // true: the unlock is not stored
  bool isUsed = false;

  // Clear(), then the overlay unless used, inactive, hidden without a video, or the game state
  // holds the key already ("按钮已经解锁").
  void Create();
  void Clear();
  // The game state's `isTest`, or the Quillon or Tovarin flag of the manager's edition.
  bool IsActive() const;
  // With the game state's `isTest` the unlock comes at once, without a video.
  void RewardBtnClick();
  // Stores the key (unless SaveKey; logged without a game state); no event.
  void FinishAction();
  void CloseAction();
  void Refresh();
  void BtnDisable() {}

  bool finished() const { return finished_; }
  platform::GameObject* overlay() const { return overlay_.get(); }

  // Its own used list, which nothing fills.
  static std::vector<std::string>& UsedKeys();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::Ref<platform::GameObject> overlay_;
  bool finished_ = false;
};

// The composed key of a lock on `go` (see above).
std::string ComposeRewardKey(const platform::GameObject& go);

}  // namespace game
