// The coin counters and the purchase dialogs as scene content, for every scene
// that shows coins or sells something:
//
//   game::GoldCoinDisplay* gold = content::coins::BuildGoldCounter(canvas, {-600, 400}, true);
//   game::BuyAlertView* dialog = content::coins::BuildBuyAlertView(canvas);
//
// A counter is a dark plate with a coin (or gem) picture and its number "Count" ("0" until its
// first frame); the gold counter's coin shower (`CoinAnimation`, on the plate) uses the coin
// template of content/kits/presentation/rewards.h. The dialogs are panels in the middle of
// `canvas`, scaled in and out by their `ViewItemDisplay` (hidden at start): a title, the price
// "Price" beside a coin, "Commit" (green) and "Cancel" (red), and in the second dialog the video
// offer "Video" (blue). Build the dialogs last: they draw over what was built before them.
// Floating words need the scene's word manager (`content::rewards::BuildWordManager`).
#pragma once

#include "platform/base/math.h"

namespace platform {
class Component;
}

namespace game {
class BuyAlertView;
class BuyAlertView2;
class GoldCoinDisplay;
class GoldCoinDisplay2;
}  // namespace game

namespace content::coins {

// "GoldCounter" at `pos`; with `withCoins` its coin shower.
game::GoldCoinDisplay* BuildGoldCounter(platform::Component* parent, platform::Vector2 pos,
                                        bool withCoins);
// "GemCounter" at `pos`.
game::GoldCoinDisplay2* BuildGemCounter(platform::Component* parent, platform::Vector2 pos);

// "BuyAlert".
game::BuyAlertView* BuildBuyAlertView(platform::Component* canvas);
// "BuyAlert2"; with `withVideo` its video button.
game::BuyAlertView2* BuildBuyAlertView2(platform::Component* canvas, bool withVideo = true);

}  // namespace content::coins
