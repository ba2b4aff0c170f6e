/*
 * Assembles the coin and gem counters and the two purchase dialogs, and hands their pieces to the
 * game components that use them. `Plate` and `Dialog` build the shared looks; each public builder
 * then adds its component to the plate or panel object and fills in the references before
 * returning it. Drawn discs go on first, so a coin or gem still shows where there is no picture.
 */
#include "content/kits/progression/coin_kit.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/progression/prize_art.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/coin_animation.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "progression/coins/purchase_dialogs.h"

namespace content::coins {

using namespace platform;

namespace {

constexpr Color32 kGold{255, 205, 50, 255};
constexpr Color32 kGem{120, 220, 255, 255};
const Color kPlate{0.1f, 0.12f, 0.18f, 0.85f};
const Color kNumber{1, 0.92f, 0.5f, 1};
const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kPanel{0.98f, 0.93f, 0.78f, 1};
const Color kCommit{0.3f, 0.78f, 0.38f, 1};
const Color kCancel{0.88f, 0.33f, 0.3f, 1};
const Color kVideo{0.3f, 0.55f, 0.95f, 1};

// A plate with a round picture of `color` (`picture` where there is one) and the number "Count".
Text* Plate(const std::string& name, Component* parent, Vector2 pos, Color32 color,
            const char* picture = nullptr) {
  Image* plate = art::Show(kit::Image(name, parent, pos, {280, 90}, kPlate), "ui/counter_plate");
  Image* icon = kit::Image("Icon", plate, {-95, 0}, {64, 64});
  icon->SetSprite(kit::DiscSprite(color, 32));
  if (picture) art::Show(icon, picture);
  // The number is returned, not the plate: the counter builders reach the plate as its parent, so
  // it must stay a direct child.
  return kit::Text("Count", plate, "0", {35, 0}, {180, 80}, 52, kNumber);
}

// The pieces of a panel that a dialog builder copies into the fields of its own component.
struct DialogParts {
  GameObject* panel;
  Text* price;
  Button* commit;
  Button* cancel;
};

// The panel of a dialog: title, price and the two answers, with its display.
DialogParts Dialog(const std::string& name, Component* canvas, const std::string& title,
                   float height, const char* picture) {
  // Rows are measured from the panel's top and bottom edges. At height 420 the title is at 144,
  // the price at 35 and the answers at -130; at 520 they are at 194, 85 and -180, which widens the
  // gap between price and answers by 100.
  Image* panel = art::Show(kit::Image(name, canvas, {0, 40}, {760, height}, kPanel), picture);
  kit::Text("Title", panel, title, {0, height / 2 - 66}, {700, 80}, 44, kInk);  // on the band
  Image* coin = kit::Image("Coin", panel, {-90, height / 2 - 175}, {70, 70});
  coin->SetSprite(kit::DiscSprite(kGold));
  art::Show(coin, "ui/coin");
  Text* price = kit::Text("Price", panel, "0", {40, height / 2 - 175}, {220, 90}, 64, kInk);
  Button* commit =
      prize::Labelled("Commit", panel, "Buy", {-150, -height / 2 + 80}, {240, 96}, kCommit, 44);
  Button* cancel =
      prize::Labelled("Cancel", panel, "No", {150, -height / 2 + 80}, {240, 96}, kCancel, 44);
  panel->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Scale;
  return {panel->gameObject(), price, commit, cancel};
}

}  // namespace

game::GoldCoinDisplay* BuildGoldCounter(Component* parent, Vector2 pos, bool withCoins) {
  Text* count = Plate("GoldCounter", parent, pos, kGold, "ui/coin");
  GameObject* plate = count->transform()->parent()->gameObject();
  // Pins the plate, not the number, so that picture and count move together.
  kit::PinToNearestEdges(plate->transform());  // a counter keeps to its corner
  auto* counter = plate->AddComponent<game::GoldCoinDisplay>();
  counter->valueTxt = count;
  // Without coins, `coinAnimation` is left as the component sets it up.
  if (withCoins) {
    auto* coins = plate->AddComponent<game::CoinAnimation>();
    coins->mCoinPrefab = {World::Current().resources().LoadTemplate(rewards::kCoin)};
    coins->mMoveSpeedCurve = rewards::CoinSpeedCurve();
    counter->coinAnimation = coins;
  }
  return counter;
}

game::GoldCoinDisplay2* BuildGemCounter(Component* parent, Vector2 pos) {
  Text* count = Plate("GemCounter", parent, pos, kGem, "shop/gem");
  // The component goes on this same parent plate, found again from the number.
  kit::PinToNearestEdges(count->transform()->parent());
  auto* counter =
      count->transform()->parent()->gameObject()->AddComponent<game::GoldCoinDisplay2>();
  counter->valueTxt = count;
  return counter;
}

game::BuyAlertView* BuildBuyAlertView(Component* canvas) {
  const DialogParts parts = Dialog("BuyAlert", canvas, "Buy it?", 420, "ui/dialog_buy");
  auto* dialog = parts.panel->AddComponent<game::BuyAlertView>();
  dialog->priceTxt = parts.price;
  dialog->commitBtn = parts.commit;
  dialog->cancelBtn = parts.cancel;
  return dialog;
}

game::BuyAlertView2* BuildBuyAlertView2(Component* canvas, bool withVideo) {
  const DialogParts parts =
      Dialog("BuyAlert2", canvas, "Buy it, or watch a video?", 520, "ui/dialog_buy_video");
  auto* dialog = parts.panel->AddComponent<game::BuyAlertView2>();
  dialog->priceTxt = parts.price;
  dialog->commitBtn = parts.commit;
  dialog->cancelBtn = parts.cancel;
  // Without the video, `shiPinBtn` stays unassigned, while the panel keeps its taller size and its
  // title.
  if (withVideo) {
    // At -40 and 96 high the button spans 8 to -88, between the price (down to 40) and the answers
    // (up from -132).
    dialog->shiPinBtn = prize::Labelled("Video", parts.panel->transform(), "Video", {0, -40},
                                        {240, 96}, kVideo, 40);
    prize::Picture("Mark", dialog->shiPinBtn.get(), {-82, 0}, {56, 56}, "ui/video_mark");
    // `Labelled` names its text "Label", and this lookup is unchecked, so the two names must
    // agree. The word moves 26 to the right to make room for the mark, keeping its height of 2.
    dialog->shiPinBtn->transform()
        ->Find("Label")
        ->GetComponent<RectTransform>()
        ->SetAnchoredPosition({26, 2});
  }
  return dialog;
}

}  // namespace content::coins
