/*
 * Copies the coin amounts of the central game state into the counters' texts. Each refresh reads
 * the amount anew, and without a game state the old text stays.
 */
#include "progression/coin_counters.h"

#include <string>

#include "platform/ui/text.h"
#include "progression/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(GoldCoinDisplay, METHOD(UpdateValue), METHOD_NOARG(UpdateValueWithWord),
                   METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(GoldCoinDisplay2, METHOD(UpdateValue), METHOD(Play), METHOD(Finish))

namespace {
// Writes `amount` into the counter's text, when it has one.
void Show(platform::Text* text, int amount) {
  if (text) text->SetText(std::to_string(amount));
}
}  // namespace

// The flag changes nothing here: an animated request writes the number at once, just as a plain
// one does.
void GoldCoinDisplay::UpdateValue(bool /*anim*/) {
  if (TotalGameManager* tgm = TotalGameManager::Instance()) Show(valueTxt.get(), tgm->goldCoin);
}

void GoldCoinDisplay::UpdateValueWithWord() { UpdateValue(true); }

void GoldCoinDisplay2::UpdateValue(bool /*anim*/) {
  if (TotalGameManager* tgm = TotalGameManager::Instance()) Show(valueTxt.get(), tgm->goldCoin2);
}

}  // namespace game
