// Four games of the fruit-cutting kind played one after the other, a black transition between
// two of them, and the victory view at the end. Scene content builds the parts and calls `Play`.
//
//   manager->part1Ctrl = fruits1;  ...  manager->part4Ctrl = fruits4;
//   manager->finEvent.AddListener(this, &Level::AllDone);   // after the victory view
//   manager->Play();
//
// Each hand-over starts the scene's black transition when a part finishes: at its dark point
// (0.5 s) the finished parts' objects switch off and the next part's on, at its end (1 s) the
// next part plays. A part's finish is listened to from its own start on, so a part that reports
// its finish before its turn moves nothing on. Each hand-over runs at most once per `Play`: a
// part that reports its finish twice starts the next one once (the second report logs).
#pragma once

#include <string_view>

#include "levels/level_kit.h"
#include "levels/mini_game_ref.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace game {

class UniversalGameManager : public platform::Behaviour {
  COMPONENT(UniversalGameManager, platform::Behaviour)
 public:
  static constexpr int kParts = 4;

  MiniGameRef part1Ctrl, part2Ctrl, part3Ctrl, part4Ctrl;  // `Lv2QieShuiGuoCtrl` in the scene
  platform::Event<> finEvent;

  // Part 1 plays; the hand-overs may run again.
  void Play();
  // The hand-overs to parts 2, 3 and 4.
  void Part2Start() { PartStart(2); }
  void Part3Start() { PartStart(3); }
  void Part4Start() { PartStart(4); }
  // The victory view, then `finEvent`.
  void Finish();

 protected:
  // Part 1's object on, the others' off.
  void Start() override;

 private:
  const MiniGameRef& Part(int n) const;
  void PartStart(int n);
  using Step = void (UniversalGameManager::*)();
  // What part `n`'s finish runs: the next hand-over, or the end after part 4.
  static Step HandOver(int n);
  // Part `n` plays, its finish now leading to its hand-over.
  void PlayPart(int n);
  // Part `n`'s object on or off (no part: nothing).
  void ShowPart(int n, bool on) const;
  bool Enter(std::string_view step);

  level_kit::StepRecord steps_;
};

}  // namespace game
