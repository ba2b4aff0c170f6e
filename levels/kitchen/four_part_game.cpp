#include "levels/kitchen/four_part_game.h"

#include <string>

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "presentation/screens/transitions.h"
#include "progression/customer/end_views.h"

namespace game {

REGISTER_COMPONENT(UniversalGameManager, METHOD(Play), METHOD(Part2Start), METHOD(Part3Start),
                   METHOD(Part4Start), METHOD(Finish))

namespace {
const char* const kStepNames[] = {"", "", "Part2Start", "Part3Start", "Part4Start", "Finish"};
}  // namespace

const MiniGameRef& UniversalGameManager::Part(int n) const {
  const MiniGameRef* parts[] = {&part1Ctrl, &part2Ctrl, &part3Ctrl, &part4Ctrl};
  return *parts[n - 1];
}

void UniversalGameManager::Awake() {
  for (int n = 1; n <= kParts; ++n) {
    platform::Event<>* finished = Part(n).finEvent();
    if (!finished) {
      level_kit::Error(this, "no part " + std::to_string(n));
      continue;
    }
    if (n < kParts)
      finished->AddListener(this, [this, n] { PartStart(n + 1); });
    else
      finished->AddListener(this, &UniversalGameManager::Finish);
  }
}

void UniversalGameManager::Start() {
  for (int n = 1; n <= kParts; ++n) ShowPart(n, n == 1);
}

void UniversalGameManager::Play() {
  steps_.Clear();
  if (!part1Ctrl.Play()) level_kit::Error(this, "no part 1 to play");
}

void UniversalGameManager::PartStart(int n) {
  if (!Enter(kStepNames[n])) return;
  BlackViewTransition::GetActiveBlackView()->Play(
      {this,
       [this, n] {
         for (int k = 1; k < n; ++k) ShowPart(k, false);
         ShowPart(n, true);
       }},
      {this, [this, n] {
         if (!Part(n).Play()) level_kit::Error(this, "no part " + std::to_string(n) + " to play");
       }});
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
