// The task record: one of the player's current tasks, how it advances and its stored text.
//
//   RenWuInfo task{.index = 3, .content = "赚100金币", .content_eng = "Earn 100 golds",
//                  .scoreMax = 100};
//   task.GameOver(false, false, 50, 0);          // kind 3 counts coins: score 50
//   Prefs::SetString("RenWuInfoSaveKey0", task.ToSaveString());   // "3|赚100金币|Earn 100
//   golds|50|100"
//
// Kinds (`index`): 0-2 count finished jobs, 3, 4 and 7 count coins earned, 5 and 6 count
// customers served; any other kind never advances. The score is not clamped: it may pass
// `scoreMax` and keeps counting (additions saturate at the int range).
#pragma once

#include <string>
#include <string_view>

namespace game {

struct RenWuInfo {
  int index = 0;
  std::string content;      // the task text in Chinese
  std::string content_eng;  // the task text in English
  int score = 0;
  int scoreMax = 0;

  // Advances the task by what its kind counts.
  void GameOver(bool isPass, bool isPassPerfect, int goldsSpend, int keRenNum);
  bool IsComplete() const { return score >= scoreMax; }

  // The five fields joined by "|" (the texts hold no "|").
  std::string ToSaveString() const;
  // Fills the record from a stored text. Fewer than five parts: logs "存储数据错误" and leaves
  // the record as it is; a number part that is not a whole number reads 0; parts after the
  // fifth are ignored.
  void FromSaveString(std::string_view value);

  bool operator==(const RenWuInfo&) const = default;
};

// a + b, held at the int range instead of overflowing.
int SaturatingAdd(int a, long long b);

}  // namespace game
