#include "progression/coins/coin_counters.h"

#include <charconv>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/coin_animation.h"
#include "presentation/effects/word_effects.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(GoldCoinDisplay, METHOD(UpdateValue), METHOD_NOARG(UpdateValueWithWord),
                   METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(GoldCoinDisplay2, METHOD(UpdateValue), METHOD(Play), METHOD(Finish))

std::optional<int> ParseCounterText(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

namespace {
using platform::Text;

void Write(Text& text, int amount) { text.SetText(std::to_string(amount)); }

// "+gain" or "-loss", floating down onto the counter's text.
void FloatWord(Text& text, std::int64_t change) {
  const std::string word =
      change > 0 ? "+" + std::to_string(change) : "-" + std::to_string(-change);
  WordFlowEffectManager::Instance()->ShowWordUp2Down(text.transform(), word);
}

// The counter's text, logged when the scene gave it none.
Text* TextOf(const platform::Component& counter, const platform::Ref<Text>& valueTxt) {
  Text* text = valueTxt.get();
  if (!text)
    platform::Log::Warning(counter.type().name + " on '" + counter.objectName() +
                           "': no valueTxt to show the coins in");
  return text;
}

// How far `amount` is from the number the text shows; none when they are equal. A text that
// shows no number is logged and gets the amount at once (none: no word, sound or shower).
std::optional<std::int64_t> Change(const platform::Component& counter, Text& text, int amount) {
  const std::optional<int> shown = ParseCounterText(text.text());
  if (!shown) {
    platform::Log::Error(counter.type().name + " on '" + counter.objectName() + "': the text \"" +
                         text.text() + "\" is not a whole number; showing " +
                         std::to_string(amount));
    Write(text, amount);
    return std::nullopt;
  }
  if (*shown == amount) return std::nullopt;
  return static_cast<std::int64_t>(amount) - *shown;
}
}  // namespace

void GoldCoinDisplay::UpdateValue(bool anim) {
  TotalGameManager* tgm = TotalGameManager::Instance();
  Text* text = tgm ? TextOf(*this, valueTxt) : nullptr;
  if (!text) return;
  const int amount = tgm->goldCoin;
  const std::optional<std::int64_t> change = Change(*this, *text, amount);
  if (!change) return;
  CoinAnimation* coins = coinAnimation.get();
  if (coins && anim && *change > 0) {
    // The number and the word wait for the coins to arrive.
    coins->Play();
    MyPlaySound::Play(kCoinSound);
    MyPlaySound::Play(kCoinSound, 0.6f);
    MyPlaySound::Play(kCoinSound, 0.8f);
    MySuperInvoke::Run(kLandDelay, Action(this, [this, gain = *change] { Land(gain); }));
    return;
  }
  Write(*text, amount);
  if (anim) FloatWord(*text, *change);
}

void GoldCoinDisplay::Land(std::int64_t gain) {
  MyPlaySound::Play(kCoinSound);
  Text* text = TextOf(*this, valueTxt);
  if (!text) return;
  // The amount as it is now: a purchase within the second must not be undone on screen.
  if (TotalGameManager* tgm = TotalGameManager::Instance()) Write(*text, tgm->goldCoin);
  FloatWord(*text, gain);
}

void GoldCoinDisplay::UpdateValueWithWord() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  Text* text = tgm ? TextOf(*this, valueTxt) : nullptr;
  if (!text) return;
  const std::optional<std::int64_t> change = Change(*this, *text, tgm->goldCoin);
  if (!change) return;
  if (*change > 0) MyPlaySound::Play(kCoinSound);
  Write(*text, tgm->goldCoin);
  FloatWord(*text, *change);
}

void GoldCoinDisplay2::UpdateValue(bool anim) {
  TotalGameManager* tgm = TotalGameManager::Instance();
  Text* text = tgm ? TextOf(*this, valueTxt) : nullptr;
  if (!text) return;
  const std::optional<std::int64_t> change = Change(*this, *text, tgm->goldCoin2);
  if (!change) return;
  Write(*text, tgm->goldCoin2);
  if (anim) FloatWord(*text, *change);
}

}  // namespace game
