// The on-screen coin counters: `GoldCoinDisplay` shows the gold coins, `GoldCoinDisplay2` the
// second currency. They never change an amount: the central game state changes it and then asks
// the scene's counter, when there is one, to refresh.
//
//   tgm->GoldAdd(100);   // -> GoldCoinDisplay::Instance()->UpdateValue(true) when one exists
//
// A counter keeps no number of its own: every refresh compares the amount A of the game state
// with the number S its text shows.
// - Equal: nothing.
// - With a coin animation (gold only) and `anim`: a gain starts the coin shower and plays
//   "3金币" at once, after 0.6 s and after 0.8 s; one second later it plays "3金币" again, writes
//   the amount as it is then and floats "+gain" (the gain measured at the start). Until then the
//   text keeps the old number, so a second gain within that second is measured from it too. A
//   loss writes A at once and floats "-loss", silently.
// - Without a coin animation, or for the second currency: A is written at once and, with
//   `anim`, the word floats; no sound.
// - `anim` false (and before the first frame): A is written, nothing else.
// The floating word is `WordFlowEffectManager::ShowWordUp2Down` at the text.
//
// A text that is not a decimal int ("", "abc", "1,000", beyond the int range) is logged as an
// error and the amount is written at once, with no word, sound or shower. Without a game state a
// refresh does nothing. A counter destroyed within its second writes nothing more.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/services/singleton.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Text;
}

namespace game {

class CoinAnimation;

class GoldCoinDisplay : public Singleton<GoldCoinDisplay> {
  COMPONENT(GoldCoinDisplay, Singleton<GoldCoinDisplay>)
 public:
  static constexpr std::string_view kCoinSound = "3金币";
  static constexpr float kLandDelay = 1;  // from a gain to its number and word

  platform::Ref<platform::Text> valueTxt;      // the number shown, a decimal integer
  platform::Ref<CoinAnimation> coinAnimation;  // optional: the coin shower of a gain
  platform::Event<> finEvent;

  // Brings the counter to `TotalGameManager.goldCoin`.
  void UpdateValue(bool anim);
  // The same with the word and one coin sound on a gain; never the shower or a delay.
  void UpdateValueWithWord();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override { UpdateValue(false); }

 private:
  // The delayed step of a gain shown with the shower.
  void Land(std::int64_t gain);
};

class GoldCoinDisplay2 : public Singleton<GoldCoinDisplay2> {
  COMPONENT(GoldCoinDisplay2, Singleton<GoldCoinDisplay2>)
 public:
  platform::Ref<platform::Text> valueTxt;
  platform::Event<> finEvent;

  // Brings the counter to `TotalGameManager.goldCoin2`.
  void UpdateValue(bool anim);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override { UpdateValue(false); }
};

// The whole decimal int a counter text holds ("-300" included; no spaces, signs other than a
// leading "-", separators or digits past the int range); none otherwise.
std::optional<int> ParseCounterText(std::string_view text);

}  // namespace game
