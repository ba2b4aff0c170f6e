/*
 * Advances a player's task by the outcome of a job and turns it to and from one "|"-joined text,
 * with additions held at the int range.
 */
#include "progression/state/ren_wu_info.h"

#include <limits>
#include <vector>

#include "foundation/utilities/array_tools.h"
#include "platform/base/log.h"

namespace game {

int SaturatingAdd(int a, long long b) {
  // The sum is taken in long long, so 2147483647 + 1 reaches the checks as 2147483648 and comes
  // back as 2147483647.
  long long sum = a + b;
  if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(sum);
}

void RenWuInfo::GameOver(bool isPass, bool isPassPerfect, int goldsSpend, int keRenNum) {
  switch (index) {
    case 0:
    case 1:
    case 2:
      if (isPass || isPassPerfect) score = SaturatingAdd(score, 1);
      break;
    case 3:
    case 4:
    case 7:
      score = SaturatingAdd(score, goldsSpend);
      break;
    case 5:
    case 6:
      score = SaturatingAdd(score, keRenNum);
      break;
    default:
      break;
  }
}

std::string RenWuInfo::ToSaveString() const {
  return std::to_string(index) + "|" + content + "|" + content_eng + "|" + std::to_string(score) +
         "|" + std::to_string(scoreMax);
}

void RenWuInfo::FromSaveString(std::string_view value) {
  std::vector<std::string_view> parts;
  for (std::size_t start = 0;;) {
    std::size_t bar = value.find('|', start);
    // Empty parts are kept, so an empty text field does not shift the numbers after it:
    // "3||Earn|50|100" still reads score 50.
    parts.push_back(value.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  if (parts.size() < 5) {
    platform::Log::Error("存储数据错误");
    return;
  }
  index = ArrayTools::ToInt(parts[0]);
  content = parts[1];
  content_eng = parts[2];
  score = ArrayTools::ToInt(parts[3]);
  scoreMax = ArrayTools::ToInt(parts[4]);
}

}  // namespace game
