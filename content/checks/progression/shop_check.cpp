/*
 * Builds a scene in which coins are earned and spent through the shared TotalGameManager. Button
 * methods test the balance first and then open a dialog, and the coins are taken only in the
 * dialog's confirm callback. Start spreads the prices over the locks and copies them to their
 * tags, while Record writes the outcome and the remaining balance to the log and the status line.
 * The state is looked up afresh at each use and checked for null.
 */
#include "content/checks/progression/shop_check.h"

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "progression/coins/coin_locks.h"
#include "progression/coins/purchase_dialogs.h"
#include "progression/state/total_game_manager.h"

namespace content {

using namespace platform;
using game::TotalGameManager;

// The button table in BuildShopCheck names these four methods as strings, so a rename has to
// change both places.
REGISTER_COMPONENT(ShopCheck, METHOD(Buy), METHOD(Car), METHOD(Offer), METHOD(Earn))

void ShopCheck::Start() {
  game::GoldCoinValueSet* prices = lockPrices.get();
  if (!prices) return;
  // Has to run before the loop, which reads the price that each lock holds afterwards.
  prices->Play();
  // The argument true takes in inactive locks too. A lock without a child named "Price" is passed
  // over.
  for (game::GoldCoinLockBtn* lock :
       prices->gameObject()->GetComponentsInChildren<game::GoldCoinLockBtn>(true))
    if (auto* label = lock->transform()->Find("Price"))
      label->GetComponent<Text>()->SetText(std::to_string(lock->coinSpend()));
}

void ShopCheck::Buy() { Purchase(kHatPrice, "hat"); }

void ShopCheck::Car() { Purchase(kCarPrice, "car"); }

// With 400 coins the hat at 500 is refused and no dialog opens; with 600 the dialog opens, and
// confirming leaves 100.
void ShopCheck::Purchase(int price, const std::string& item) {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) return;
  if (!tgm->IsGoldCoinsEnough(price)) {
    tgm->GoldCoinsIsNotEnough();
    Record("short of coins for the " + item);
    return;
  }
  game::BuyAlertView* dialog = game::BuyAlertView::Instance();
  // The price is set before Show, so the dialog does not open with an earlier one.
  dialog->SetPrice(price);
  // The confirm runs after this method has returned, so price and item are captured as copies; a
  // reference to the caller's temporary string would be dead by then.
  dialog->Show({this, [this, price, item] {
                  if (TotalGameManager* state = TotalGameManager::Instance())
                    state->GoldReduce(price);
                  // Recorded after the deduction, so the line gives the balance that is left.
                  Record("bought the " + item);
                }});
}

void ShopCheck::Offer() {
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) return;
  if (!tgm->IsGoldCoinsEnough(kCapPrice)) {
    tgm->GoldCoinsIsNotEnough();
    Record("short of coins for the cap");
    return;
  }
  game::BuyAlertView2* dialog = game::BuyAlertView2::Instance();
  dialog->SetPrice(kCapPrice);
  // Two ways to close the deal: the first callback pays with coins, the second records the cap and
  // leaves the balance alone.
  dialog->Show({this,
                [this] {
                  if (TotalGameManager* state = TotalGameManager::Instance())
                    state->GoldReduce(kCapPrice);
                  Record("bought the cap");
                }},
               {this, [this] { Record("got the cap for a video"); }});
}

void ShopCheck::Earn() {
  if (TotalGameManager* tgm = TotalGameManager::Instance()) tgm->GoldAdd(kEarn);
}

void ShopCheck::Record(const std::string& what) {
  TotalGameManager* tgm = TotalGameManager::Instance();
  // Without a game state the balance reads 0. A typical line is "bought the hat, balance 100".
  const std::string line = what + ", balance " + std::to_string(tgm ? tgm->goldCoin : 0);
  Log::Info("ShopCheck: " + line);
  if (Text* text = status.get()) text->SetText(line);
}

namespace {

// What the four locks sell, left to right.
constexpr const char* kGoods[4] = {"shop/hat_wide", "shop/crown", "shop/bow", "shop/wand"};

// Four locks in a row, the last two nested in a shelf: the price spread walks the hierarchy in
// pre-order, so the prices rise from left to right.
game::GoldCoinValueSet* Locks(Canvas* canvas) {
  RectTransform* row = kit::Rect("Locks", canvas, {0, 90}, {1400, 200});
  Component* parent = row;
  for (int i = 0; i < 4; ++i) {
    // The parent stays switched for the fourth lock as well. The shelf has the row's centre and
    // size, so the x positions need no correction: -450, -150, 150 and 450.
    if (i == 2) parent = kit::Rect("Shelf", row, {0, 0}, {1400, 200});
    // A card of the goods the lock sells; its coin lock lays its button over the middle.
    Image* lock = art::Show(kit::Image("Lock" + std::to_string(i + 1), parent,
                                       {-450.0f + 300 * i, 0}, {220, 160}, {0.45f, 0.35f, 0.6f, 1}),
                            "shop/card");
    prize::Picture("Goods", lock, {0, 42}, {130, 70}, kGoods[i]);
    // The price, set once the prices are spread, on a tag under the card.
    prize::Picture("Tag", lock, {0, -98}, {170, 46}, "ui/price_tag");
    kit::Text("Price", lock, "", {8, -98}, {130, 44}, 36, prize::kInk);
    // The object names Lock1 to Lock4 serve as keys, so each lock has its own.
    lock->gameObject()->AddComponent<game::GoldCoinLockBtn>()->key = lock->gameObject()->name();
  }
  // Sits on the row, above the locks and the shelf, so that a search of its children finds all
  // four.
  return row->gameObject()->AddComponent<game::GoldCoinValueSet>();
}

void BuildShopCheck() {
  for (const char* clip : {"3金币", "收银机", "星星不足", "错误", "按钮弹出", "呼啦圈成功", "good"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Tap a padlock or a button to spend coins", {0, 470}, {1300, 80}, 48);
  coins::BuildGoldCounter(canvas, {-600, 380}, true);
  coins::BuildGemCounter(canvas, {-250, 380});
  auto* check = canvas->gameObject()->AddComponent<ShopCheck>();
  // Set during the build for Start, which leaves the tags blank if it is missing.
  check->lockPrices = Locks(canvas);
  check->status = kit::Text("Status", canvas, "", {0, -170}, {1400, 70}, 40);
  rewards::BuildWordManager(canvas);
  // A bought lock bursts into the small-success effect.
  particles::BuildParticleManager(canvas);
  views::ControlLayer(canvas, {{"Buy", check, "Buy"},
                               {"Car", check, "Car"},
                               {"Offer", check, "Offer"},
                               {"Earn", check, "Earn"}});
  // The alert and both dialogs have to be in the scene: Purchase and Offer use the dialogs'
  // Instance() directly. Built after the buttons, they lie over them.
  views::AlertPanel(canvas);
  coins::BuildBuyAlertView(canvas);
  coins::BuildBuyAlertView2(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("ShopCheck", content::order::kDemo, content::BuildShopCheck);
