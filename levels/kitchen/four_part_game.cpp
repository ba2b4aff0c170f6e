/*
 * Plays four mini games in a row: each part's finish event runs a step that darkens the screen,
 * swaps the visible part and plays the next, and the fourth part's finish leads to the victory
 * view and `finEvent`. `PlayPart` arms the one-time listener, the listener calls the step, and the
 * step must first pass `Enter`. That gate rests on `steps_`, which the steps share and `Play`
 * empties, so `Play` has to come before a second round of hand-overs.
 */
#include "levels/kitchen/four_part_game.h"

#include <string>
#include <utility>

#include "foundation/services/messages.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "presentation/screens/transitions.h"
#include "progression/customer/end_views.h"

namespace game {

REGISTER_COMPONENT(UniversalGameManager, METHOD(Play), METHOD(Part2Start), METHOD(Part3Start),
                   METHOD(Part4Start), METHOD(Finish))

namespace {
// Indexed by the part a step starts, hence two unused entries in front: part 2 reads entry 2, and
// the end reads entry `kParts` + 1 = 5.
const char* const kStepNames[] = {"", "", "Part2Start", "Part3Start", "Part4Start", "Finish"};
}  // namespace

const MiniGameRef& UniversalGameManager::Part(int n) const {
  const MiniGameRef* parts[] = {&part1Ctrl, &part2Ctrl, &part3Ctrl, &part4Ctrl};
  return *parts[n - 1];
}

void UniversalGameManager::Start() {
  for (int n = 1; n <= kParts; ++n) ShowPart(n, n == 1);
}

void UniversalGameManager::Play() {
  steps_.Clear();
  // A replay listens afresh: a hand-over left from the last play would let a later part that
  // finishes before its turn jump ahead.
  for (int n = 1; n <= kParts; ++n)
    if (platform::Event<>* finished = Part(n).finEvent())
      finished->RemoveListener(this, HandOver(n));
  PlayPart(1);
}

UniversalGameManager::Step UniversalGameManager::HandOver(int n) {
  // Part 1 takes entry 0 (`Part2Start`), part 4 takes entry 3 (`Finish`).
  constexpr Step kSteps[] = {&UniversalGameManager::Part2Start, &UniversalGameManager::Part3Start,
                             &UniversalGameManager::Part4Start, &UniversalGameManager::Finish};
  return kSteps[n - 1];
}

void UniversalGameManager::PlayPart(int n) {
  // From its own start on, the part's finish leads to its hand-over.
  platform::Event<>* finished = Part(n).finEvent();
  if (!finished) {
    level_kit::Error(this, "no part " + std::to_string(n) + " to play");
    return;
  }
  // Armed before `Play`, so a part that finishes inside its own `Play` call is still heard.
  MethodExtensionForEvents::AddListener1Time(*finished, this, HandOver(n));
  Part(n).Play();
}

void UniversalGameManager::PartStart(int n) {
  if (!Enter(kStepNames[n])) return;
  Action atDark(this, [this, n] {
    for (int k = 1; k < n; ++k) ShowPart(k, false);
    ShowPart(n, true);
  });
  BlackViewTransition::GetActiveBlackView()->Play(std::move(atDark),
                                                  {this, [this, n] { PlayPart(n); }});
}

void UniversalGameManager::Finish() {
  if (!Enter(kStepNames[kParts + 1])) return;
  if (VictoryView* victory = VictoryView::Instance())
    victory->Victory();
  else
    level_kit::Error(this, "no victory view");
  finEvent.Invoke();
}

void UniversalGameManager::ShowPart(int n, bool on) const {
  if (platform::Component* part = Part(n).get()) part->gameObject()->SetActive(on);
}

bool UniversalGameManager::Enter(std::string_view step) {
  if (steps_.Enter(step)) return true;
  platform::Log::Warning("UniversalGameManager on '" + objectName() + "': " + std::string(step) +
                         " ran already, ignored");
  return false;
}

}  // namespace game
