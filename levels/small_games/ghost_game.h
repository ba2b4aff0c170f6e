// The ghost game: little ghosts drift across the screen, buzzing, and the player drags a swatter
// (a `DragItem`) onto them. A hit ghost fades out, a star flies to the score mark and the shared
// bar fills; four hits win (`finEvent`). The first game of the component teaches: 5 s after
// `Play` the game clock slows to 0.001 and the guide's hand repeats the drag from the swatter to
// the first ghost until the swatter hits.
//
//   game->finEvent.AddSceneListener(result, "Won");
//   game->Play();
//
// Every ghost carries a `GhostItemCtrl`; its drifting part is its child "moveItem", which holds
// the ghost's `GhostChuiZiAnim`, the reaction the swatter's drop detector fires. A ghost that
// attacks (`GhostItemCtrl::Attack`, scene content) leaves on its path and is no longer a target.
//
// Delays (`MySuperInvoke`) and throttles (`LimitExec`) count scaled game time, so they nearly
// stop while teaching. The time scale is global: the hit and every score put it back to 1,
// whatever slowed it, and so does the game when it is disabled or destroyed while its teaching
// slowed the clock.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/services/singleton.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class DragItem;
class UIMovePath;
class ViewItemDisplay;

class GhostGame : public Singleton<GhostGame> {
  COMPONENT(GhostGame, Singleton<GhostGame>)
 public:
  using Transform = platform::Transform;

  std::vector<platform::Ref<Transform>> startPosArray;  // the points of one side
  std::vector<platform::Ref<Transform>> endPosArray;    // the points of the other side
  platform::Ref<Transform> ghostParent;                 // the live ghosts are its children
  platform::Ref<Transform> ghostPrefabsTran;            // its children are the ghost templates
  platform::Ref<DragItem> dragItem;                     // the swatter, with a ViewItemDisplay
  platform::Ref<Transform> markEffectEndPos;            // where the hit star flies
  bool isPlaying = false;
  bool isTeaching = true;  // until the first hit: only the first game teaches
  int score = 0;
  int scoreMax = 4;
  platform::Event<> finEvent;

  static constexpr float kTeachingTimeScale = 0.001f;
  static constexpr const char* kGuideKey = "TeachGuide";
  static constexpr int kMostGhosts = 4;

  void Play();
  // A hit ghost has gone.
  void AddScore();
  void Finish();
  // An attacking ghost: its target `ghost` leaves the swatter's list.
  void PetBeAttacked(Transform* ghost);
  // The hit star from `ghost` to the score mark.
  void GhostBeAttackedEffect(Transform* ghost);

  // The ghosts not destroyed, in order.
  std::vector<platform::GameObject*> LiveGhosts() const;

 protected:
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void ArmSwatter();
  void StartTeaching();
  void CreateGhost();
  void DestroyGhosts();
  void RestoreClock();
  ViewItemDisplay* OwnView() const;
  ViewItemDisplay* SwatterView() const;
  std::uint64_t teaching_ = 0;  // the pending start of the teaching
  bool slowedClock_ = false;    // the teaching slowed the clock and nothing put it back yet
};

// One ghost: drifts from `startPos` to `endPos` and is gone on arrival, unless hit first.
class GhostItemCtrl : public platform::Behaviour {
  COMPONENT(GhostItemCtrl, platform::Behaviour)
 public:
  using Transform = platform::Transform;

  platform::Ref<Transform> moveItem;          // the part that drifts
  platform::Ref<Transform> display;           // the picture, turned to face the drift
  platform::Ref<Transform> before;            // holder of the look variants; one child is shown
  platform::Ref<Transform> startPos, endPos;  // set by the game
  float moveTime = 10;                        // seconds to cross
  bool isActive = false;
  bool isDead = false;
  platform::Ref<UIMovePath> movePath;  // the attack move
  platform::Event<> finEvent;

  static constexpr float kFadeTime = 1, kHitGone = 1;
  static constexpr float kAttackFadeAt = 2, kAttackGone = 2.6f;

  void Play();
  // Freezes it: the bob stops and the drift is killed.
  void AnimStop();
  // Hit: fades out, the star flies, gone and scored 1 s later.
  void BeAttacked();
  // Attacks: leaves the swatter's list and flies its path, gone 2.6 s later without a score.
  // Each call attacks, a hit ghost's or an attacking one's too (a hit ghost still scores).
  void Attack();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;
};

// The reaction on a ghost that the swatter fires: the swatter is held in `slot`, swings, hits
// the ghost at 0.4 s and is handed back at 0.6 s.
class GhostChuiZiAnim : public DragItemAnimLauncher {
  COMPONENT(GhostChuiZiAnim, DragItemAnimLauncher)
 public:
  platform::Ref<platform::Transform> slot;         // where the swatter is held; it swings
  platform::Ref<platform::GameObject> xingXingGO;  // stars; switched off, not used

  static constexpr float kHoldTime = 0.1f;
  static constexpr float kSwingAt = 0.1f, kSwingTime = 0.2f, kSwingBackTime = 0.1f;
  static constexpr float kHitAt = 0.4f, kHandBackAt = 0.6f;
  static constexpr platform::Vector3 kSwingAngle{0, 0, -30};

  void AnimPlay(platform::GameObject* targetGO) override;
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  GhostItemCtrl* Ghost() const;
  platform::Ref<platform::GameObject> swatter_;  // held from the hit to the hand-back
};

// A hammer that taps three times (`AnimPlay`, by name), half a second apart.
class ChuiZiAnim : public platform::Behaviour {
  COMPONENT(ChuiZiAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> rotateSlot;  // the part that swings
  platform::Vector3 startV3{0, 0, 0};             // rest angle
  platform::Vector3 endV3{0, 0, -30};             // struck angle
  std::string soundName = "碰娃娃";

  static constexpr float kTapInterval = 0.5f, kStrikeTime = 0.3f, kBackTime = 0.15f;
  static constexpr int kTaps = 3;

  void AnimPlay();
  // One tap: to `endV3` in 0.3 s, back to `startV3` in 0.15 s with the sound.
  void Anim1Time();
  void Play() {}
};

}  // namespace game
