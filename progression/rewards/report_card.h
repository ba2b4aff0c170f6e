// The report card: a scripted animation in which a score counts up while the player's row (row 5
// of six, 0 the top) climbs the ranking, then particles play.
//
//   card->finEvent.AddListener(this, &Level::CardShown);
//   card->Play();    // to the top in 7.5 s, celebration at 8 s, finEvent at 10 s
//   card->Play2();   // to third place, celebration at 5 s, finEvent at 7 s
//
// A running count (`ScoreChange`) starts from the score shown, at most every 0.01 s ("NumChange")
// writes round(start + elapsed / spend x (target - start)) (halves to even; scaled game time),
// ending on the target once past it, and plays "dianji" at most every 0.1 s ("NumChangeSound").
// A count over no time (spend <= 0) lands on its target at once. The script steps and the end of
// the celebration are bound to the card and die with it.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class ParticleSystem;
class Text;
class Transform;
}  // namespace platform

namespace game {

class ChengJiDanCtrl : public platform::Behaviour {
  COMPONENT(ChengJiDanCtrl, platform::Behaviour)
 public:
  static constexpr int kPlayerRow = 5;
  static constexpr float kStep = 1.5f;        // between the script's steps, and each count
  static constexpr float kSwapTime = 1;       // rows trading places
  static constexpr float kCelebration = 2;    // from the particles to `finEvent`
  static constexpr float kNumChange = 0.01f;  // "NumChange"
  static constexpr float kNumSound = 0.1f;    // "NumChangeSound"

  std::vector<platform::Ref<platform::Transform>> items;  // the six rows, 0 on top
  std::vector<platform::Ref<platform::Text>> Rankings;    // the rank on each row
  platform::Ref<platform::Text> scoreTxt;
  int score = 1000;
  int scoreStart = 0;
  int scoreNew = 0;
  float scoreChangeStartTime = 0;
  float scoreChangeSpendTime = 0;
  std::vector<platform::Ref<platform::ParticleSystem>> liZiArray;
  platform::Event<> finEvent;

  // The player's row to the top.
  void Play();
  // The player's row to third place.
  void Play2();
  // One count over 2 s and one swap.
  void Test();
  void ScoreChange(int value, float changeTime);
  // Swaps the two rows' rank texts; the rows trade places over 1 s, keeping their array places.
  void ChangePos(int itemIndex1, int itemIndex2);
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  // Count to `value` over `kStep` at `at` s, and swap the player's row with `row` (-1: none).
  void Step(float at, int row, int value);
  void Celebrate();
  void WriteScore();
};

}  // namespace game
