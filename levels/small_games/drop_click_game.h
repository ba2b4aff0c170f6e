// The drop-click game: items fall from random start points to a landing line and the player taps
// them before they land. Twelve taps win (`finEvent`), eight landed items lose (`failEvent`).
// Every game starts by teaching: 2 s after `Play` the game clock slows to 0.0001 and the guide's
// hand points at the first item until the player taps it.
//
//   game->finEvent.AddListener(this, &Lv::Won);
//   game->Play();
//
// Delays (`MySuperInvoke`) and the item throttle (`LimitExec`) count scaled game time, so both
// nearly stop while teaching. The time scale is global: the game puts it back to 1 at the first
// tap, and also when it is disabled or destroyed while still teaching (a scene left during the
// teaching would otherwise start frozen).
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class GuideWithTimeScale;
class ProgressBar;
class ViewItemDisplay;

class DropClickGame : public Singleton<DropClickGame> {
  COMPONENT(DropClickGame, Singleton<DropClickGame>)
 public:
  platform::Ref<ProgressBar> progressBar;
  std::vector<platform::Ref<platform::Transform>> startPosArray;
  platform::Ref<platform::Transform> endPosY;                // its height is the landing line
  std::vector<platform::Ref<platform::GameObject>> prefabs;  // each with a DropClickItem, a button
  platform::Ref<platform::GameObject> clickSuccessEffectPrefab;  // with a ViewItemDisplay
  platform::Ref<platform::Transform> successEffectMovePos;
  platform::Ref<platform::Transform> clickItemParent;  // its input blocking gates the taps
  platform::Ref<platform::Transform> effectItemParent;
  float flyTime = 0;  // not read: each item has its own
  platform::Ref<ViewItemDisplay> duiHuaKuang;
  platform::Ref<ViewItemDisplay> duiHuaKuang2;
  platform::Event<> finEvent;   // won
  platform::Event<> failEvent;  // lost
  platform::Ref<GuideWithTimeScale> guideWithTimeScale;
  int itemNum = 0;  // items made in this game
  bool isPlaying = false;
  bool isTeaching = false;
  int score = 0;
  int scoreMax = 12;
  int failSocre = 0;  // landed items in this game

  void Play();
  // One falling item (at most 21 a game).
  void AddItem();
  // A tap; the first ends the teaching.
  void AddScore();
  // The tap effect at the world `position`, flying off and hidden after 1 s (the copy stays).
  void AddEffect(platform::Vector3 position);
  // A landed item; the eighth loses.
  void AddFailScore();
  void Finish();
  void FailGame();

  // The teaching speed of the game clock.
  static constexpr float kTeachingTimeScale = 0.0001f;

 protected:
  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void StartTeaching();
  void EndTeaching();
  void CancelItems();
  std::uint64_t teaching_ = 0;           // the pending start of the teaching
  std::vector<std::uint64_t> barSteps_;  // the bar's pending lagging steps
};

// A falling item: its button taps it.
class DropClickItem : public platform::Behaviour {
  COMPONENT(DropClickItem, platform::Behaviour)
 public:
  float flyTime = 3;
  platform::Event<> finEvent;

  // Falls to the world height `targetPosY` in `flyTime`, linear; on landing it fades out (still
  // tappable) and reports the miss.
  void Play(float targetPosY);
  // The tap: effect and score, the fall ended without a landing, faded out and gone 0.5 s later.
  void Click();
  // Stops and fades out, no longer tappable.
  void Cancel();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Land();
};

}  // namespace game
