// Floating words: a word or number (a plus or minus amount, a praise, a lock message) glides from
// one marker to another and fades. `WordFlowEffect` is one such effect; the scene's
// `WordFlowEffectManager` copies effect templates where they are wanted.
//
//   WordFlowEffectManager::Instance()->ShowSuccess(piece->transform());   // a random praise
//   WordFlowEffectManager::Instance()->ShowWordUp2Down(counter, "+5");
//
// `WordFlowEffect::Play` copies `MoveItem` under the effect, at the world position of
// `startPos`, alpha 1, and moves it to `endPos` in 1 s (default ease), then fades it out over
// 0.5 s; it plays "呼啦圈成功" and then `soundName` at once. An effect that stays keeps its faded
// copy, one per call; with `destoryWhenFinish` the effect itself goes 1 s after `Play`. The
// effect's own canvas group never blocks touches.
//
// The manager's copies go under the manager (the template's local placement kept), at the
// world position of the given transform; where the word would leave the screen on its way, the
// way is turned to the other side of the place (a "-300" falling onto a counter at the top edge
// rises onto it from below), and where that does not fit either the copy moves in just far
// enough; the word forms set
// the copy's first text (inactive ones included) first. Each copy plays at once and is removed
// 4 s later.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"

namespace game {

class WordFlowEffect : public platform::Behaviour {
  COMPONENT(WordFlowEffect, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> MoveItem;  // the word template inside the effect
  platform::Ref<platform::Transform> startPos, endPos;
  std::string soundName = "good";
  bool destoryWhenFinish = false;
  platform::Event<> finEvent;

  static constexpr float kMoveTime = 1;
  static constexpr float kFadeTime = 0.5f;
  static constexpr float kDestroyDelay = 1;

  // The moving copy (none without `MoveItem`).
  platform::GameObject* Play();
  // Raises `finEvent`.
  void Finish();

 protected:
  void Start() override;
};

class WordFlowEffectManager : public Singleton<WordFlowEffectManager> {
  COMPONENT(WordFlowEffectManager, Singleton<WordFlowEffectManager>)
 public:
  std::vector<platform::Ref<WordFlowEffect>> successItems;
  std::vector<platform::Ref<WordFlowEffect>> failItems;
  // 0: the plain floating word, 1: the top-to-bottom one.
  std::vector<platform::Ref<WordFlowEffect>> wordFlowEffects;
  platform::Event<> finEvent;

  static constexpr float kLifetime = 4;

  // Each returns the copy, none when nothing was shown (no template, or no place).
  WordFlowEffect* ShowSuccess(platform::Transform* tran);
  WordFlowEffect* ShowFail(platform::Transform* tran);
  WordFlowEffect* ShowWord(platform::Transform* tran, std::string_view txt);
  WordFlowEffect* ShowWordUp2Down(platform::Transform* tran, std::string_view txt);
  // `ShowSuccess` at the manager.
  void Test();
  // Raises `finEvent`.
  void Finish();
  // Does nothing.
  void Play() {}

 private:
  WordFlowEffect* Show(const platform::Ref<WordFlowEffect>& prefab, platform::Transform* tran,
                       const std::string* txt, std::string_view what);
  WordFlowEffect* ShowWordOf(std::size_t index, platform::Transform* tran, std::string_view txt,
                             std::string_view what);
  static void KeepOnScreen(WordFlowEffect& effect);
};

}  // namespace game
