// The number roll: a text counts up (or down) to a new number in steps.
//
//   coinText->GetComponent<TextChangeAnim>()->SetScoreWithAnim(120);         // 20 steps in 1 s
//   payout->SetScoreWithAnim(12.5f, 1, 50);                                  // decimals
//
// The roll starts from the number the text shows (0 when it shows none) and, for i = 0 to
// `changeCount` - 1, shows floor(lerp(start, value, i / changeCount)), waiting
// `animTime` / `changeCount` seconds of game time after each; then it shows `value` exactly.
// The decimal form shows its steps with two decimals ("1.25") and ends on the plain form of
// `value` ("2.5"). A new roll stops the one running on the same text, so the text always ends
// on the latest value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/routine.h"

namespace platform {
class Text;
}

namespace game {

class TextChangeAnim : public platform::Behaviour {
  COMPONENT(TextChangeAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Text> valueTxt;  // unset: the text on the same object, at creation

  void SetScoreWithAnim(int value, float animTime = 1, int changeCount = 20);
  void SetScoreWithAnim(float value, float animTime = 1, int changeCount = 20);

  // The whole number a text holds (surrounding spaces allowed); none otherwise.
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);
  // Two decimals ("1.25"), and the shortest form that reads back the same ("2.5", "100").
  static std::string Fixed2(float value);
  static std::string Plain(float value);

 protected:
  void Awake() override;

 private:
  platform::Routine Roll(int value, float animTime, int changeCount);
  platform::Routine Roll(float value, float animTime, int changeCount);
  void Show(std::string text);
  std::string Current() const;
};

}  // namespace game
