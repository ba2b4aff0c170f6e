/*
 * Builds a shop out of UI objects and registers it as three templates and one scene. The scene
 * makes the game state, the counters and the effects first, then a panel whose ShopCtrl is handed
 * the tabs, the list, the list builders and the confirmation. No press or purchase is handled
 * here; the functions create objects and fill in the fields of the game components. Tabs and list
 * builders are matched by position, and so are keys and pictures, so a change to one array has to
 * be carried into its partner.
 */
#include "content/game/coin_shop.h"

#include <cmath>
#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/scenes.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/star_effects.h"
#include "presentation/effects/word_effects.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_shop.h"
#include "progression/state/total_game_manager.h"

namespace content::shop {

using namespace platform;

namespace {

// Byte colours for the drawn discs; the float colours below tint images and text.
constexpr Color32 kGold{255, 205, 50, 255};
constexpr Color32 kGem{120, 220, 255, 255};
const Color kCard{0.98f, 0.95f, 0.86f, 1};
const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kPanel{0.3f, 0.36f, 0.5f, 1};
const Color kTab{0.95f, 0.75f, 0.3f, 1};
const Color kBuy{0.3f, 0.78f, 0.38f, 1};
const Color kCancel{0.88f, 0.33f, 0.3f, 1};

// Asks the current world's resources, so it belongs in code that runs while a world exists, not in
// a static initialiser.
GameObject* Template(std::string_view path) {
  return World::Current().resources().LoadTemplate(path);
}

// One entry priced in `currency` (0 gold, else gems), with the picture drawn by `coin`.
GameObject* BuildEntry(int currency) {
  Image* card =
      art::Show(kit::Image("ShoppingItem", nullptr, {0, 0}, {205, 200}, kCard), "shop/card");
  auto* item = card->gameObject()->AddComponent<game::ShoppingItem>();
  // The same number sets the component's currency and picks the disc and the art below, which
  // keeps the three in agreement.
  item->goldTypeIndex = currency;
  item->contentImg = kit::Image("Picture", card, {0, 38}, {50, 50});
  item->contentImg->raycastTarget = false;
  item->descriptionTxt = kit::Text("Description", card, "", {0, -35}, {195, 40}, 28, kInk);
  RectTransform* price = kit::Rect("Price", card, {-45, -75}, {110, 46});
  Image* coin = kit::Image("Coin", price, {-40, 0}, {36, 36});
  // The disc goes on before the art: set afterwards, it would replace the picture that art::Show
  // had put there.
  coin->SetSprite(kit::DiscSprite(currency == 0 ? kGold : kGem, 32));
  art::Show(coin, currency == 0 ? "ui/coin" : "shop/gem");
  item->priceTxt = kit::Text("Value", price, "0", {20, 0}, {76, 46}, 30, kInk);
  // The coin and the number share this parent, so moving or hiding it takes both along.
  item->pricePack = price;
  item->btn = prize::Labelled("Buy", card, "Buy", {55, -75}, {90, 50}, kBuy, 30);
  // Building either kind of entry loads the word's template too, so that path must stay registered
  // with the other two.
  item->prefab = Template(kNoCoinsWord);
  return card->gameObject();
}

// The effect is looked up on the object BuildWord returns and used without a check, so it must sit
// on that object itself and not on a child.
GameObject* BuildNoCoinsWord() {
  GameObject* word =
      rewards::BuildWord("NoCoins", "Not enough!", {1, 0.4f, 0.35f, 1}, {0, 0}, {0, 120});
  word->GetComponent<game::WordFlowEffect>()->destoryWhenFinish = true;
  return word;
}

// The goods' picture `file` sold as `name`, drawn `w` x `h` (its shape; the entry sizes it); a
// coloured plate with a darker band where the picture is missing.
SpriteRef Picture(const std::string& name, const char* file, int w, int h, Color32 color) {
  SpriteRef sprite = art::Picture(file, {static_cast<float>(w), static_cast<float>(h)});
  // The fallback is drawn at the same w and h, so an entry keeps the goods' proportions either
  // way.
  if (!sprite)
    sprite = kit::MakeSprite(w, h, [color](int x, int y, int width, int height) {
      // Integer bounds, exclusive at both ends: at 100 x 50 the band covers rows 17 to 24 and
      // columns 13 to 86.
      const bool band = y > height / 3 && y < height / 2 && x > width / 8 && x < width * 7 / 8;
      return band ? Color32{60, 40, 30, 255} : color;
    });
  // Named on both paths, because the name is data: goods without a key are sold under it.
  sprite->SetName(name);
  return sprite;
}

// The scroll list of the shop: viewport, content, the list builders' parent and the bar.
struct List {
  // Borrowed pointers to objects in the scene, passed on to ShopCtrl and BuildTab.
  ScrollRect* scroll;
  Scrollbar* bar;
  RectTransform* content;
};

// Makes the masked viewport, the content that slides inside it and the bar beside it, then ties
// them together through a ScrollRect on the viewport. The content is empty until BuildTab hangs
// the lists under it.
List BuildList(Component* panel) {
  RectTransform* viewport = kit::Rect("Viewport", panel, {60, -30}, {440, 430});
  viewport->gameObject()->AddComponent<RectMask2D>();
  RectTransform* content = kit::Rect("Content", viewport, {0, 0}, {440, 430});
  // With anchors and pivot on the top edge, position zero puts the content flush with the
  // viewport's top, and extra height grows downwards out of view instead of in both directions.
  content->SetAnchors({0.5f, 1}, {0.5f, 1});
  content->SetPivot({0.5f, 1});
  content->SetAnchoredPosition({0, 0});
  Image* track = kit::Image("Scrollbar", panel, {310, -30}, {24, 430}, {0.2f, 0.22f, 0.3f, 1});
  art::Show(track, "shop/scroll_track");
  auto* bar = track->gameObject()->AddComponent<Scrollbar>();
  Image* handle = kit::Image("Handle", track, {0, 0}, {24, 430}, {0.85f, 0.85f, 0.9f, 1});
  // The handle's length follows the list: a pill sliced across its round ends.
  if (SpriteRef pill = art::Picture("shop/scroll_handle", {24, 60})) {
    // The border is kept to whole pixels, 0.3 of the height at each end. A texture 60 pixels high
    // gets 18 at the top and bottom, and the 24 between them stretch.
    const float end = std::floor(static_cast<float>(pill->texture()->height()) * 0.3f);
    pill->SetBorder({0, end, 0, end});
    // The pill is moved away here, so its height must be read and its border set before this.
    handle->SetSprite(std::move(pill));
    handle->SetColor(Color::white());
    handle->imageType = Image::Type::Sliced;
    handle->pixelsPerUnitMultiplier = art::Scale();
  }
  // The handle takes its whole size from its anchors, which the scrollbar moves to show the
  // visible share. A size delta left over from the 24 x 430 rect would be added on top of that.
  handle->transform()->GetComponent<RectTransform>()->SetAnchors({0, 0}, {1, 1});
  handle->transform()->GetComponent<RectTransform>()->SetSizeDelta({0, 0});
  bar->handleRect = handle->transform()->GetComponent<RectTransform>();
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->verticalScrollbar = bar;
  return {scroll, bar, content};
}

// A list builder of one tab under the list's content: two entries per row.
template <class Builder>
Builder* BuildTab(const std::string& name, RectTransform* content, std::vector<std::string> keys,
                  std::vector<SpriteRef> pictures) {
  RectTransform* rect = kit::Rect(name, content, {0, 0}, {430, 0});
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0.5f, 1});
  // Both tabs' lists sit at this same spot, so they overlap unless only one is active.
  rect->SetAnchoredPosition({0, 0});
  auto* grid = rect->gameObject()->AddComponent<GridLayoutGroup>();
  // Two columns of 215 fill the list's width of 430 exactly; widen a cell and the width above must
  // grow too. Three entries take two rows.
  grid->cellSize = {215, 210};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 2;
  auto* builder = rect->gameObject()->AddComponent<Builder>();
  builder->keyArray = std::move(keys);
  builder->contentArray = std::move(pictures);
  builder->scaleValue = 2;
  builder->scrollViewContent = content;
  return builder;
}

// Puts the two buttons straight into the shop's fields but returns the view, which the caller has
// to store itself.
game::ViewItemDisplay* BuildConfirm(Component* canvas, game::ShopCtrl* shop) {
  Image* panel =
      art::Show(kit::Image("Confirm", canvas, {0, 0}, {640, 320}, kCard), "ui/dialog_confirm");
  kit::Text("Title", panel, "Buy it?", {0, 107}, {600, 80}, 52, kInk);
  shop->confirmOKBtn = prize::Labelled("OK", panel, "OK", {-130, -50}, {220, 110}, kBuy, 44);
  shop->confirmCancelBtn =
      prize::Labelled("Cancel", panel, "No", {130, -50}, {220, 110}, kCancel, 44);
  auto* view = panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = game::DisplayAnimType::Scale;
  return view;
}

// The order matters in two ways: pointers such as the coin flight and the open button are kept
// until the ShopCtrl exists to take them, and siblings built later on the canvas are drawn over
// earlier ones.
void BuildCoinShop() {
  for (const char* clip : {"3金币", "选药错误", "按钮弹出", "呼啦圈成功", "good", "daojuchuxian",
                           "变身音效", "小成功"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Coin shop", {0, 470}, {900, 80}, 52);
  coins::BuildGoldCounter(canvas, {-600, 400}, true);
  coins::BuildGemCounter(canvas, {-250, 400});
  rewards::BuildWordManager(canvas);
  game::MarkDisplayEffect* flight = rewards::BuildMarkDisplayEffect(canvas);
  Button* open = prize::Labelled("Open", canvas, "Shop", {650, 400}, {240, 100}, kTab, 44);

  Image* panel = art::Show(kit::Image("Shop", canvas, {0, -40}, {1000, 640}, kPanel), "shop/panel");
  auto* shop = panel->gameObject()->AddComponent<game::ShopCtrl>();
  // The view shares the panel's object with ShopCtrl, so it scales the whole shop, list and close
  // button included.
  panel->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Scale;
  shop->showBtn = open;
  shop->closeBtn = prize::Close(kit::Button("Close", panel, {440, 260}, {90, 90}, kCancel));
  // The position in this array is the tab's index: 0 is coins, 1 is gems.
  shop->class1BtnArray = {prize::Labelled("Tab0", panel, "Coins", {-360, 120}, {200, 100}, kTab),
                          prize::Labelled("Tab1", panel, "Gems", {-360, 0}, {200, 100}, kTab)};
  // Each tab shows what it sells beside its word.
  const char* tabIcons[2] = {"ui/coin", "shop/gem"};
  for (int i = 0; i < 2; ++i) {
    Button* tab = shop->class1BtnArray[i].get();
    prize::Picture("Icon", tab, {-62, 0}, {56, 56}, tabIcons[i]);
    // The child is found by the name "Label" and used unchecked, so the name given by
    // prize::Labelled matters. The icon spans -90 to -34 on a tab reaching from -100 to 100, and
    // the word moves right to clear it.
    tab->transform()->Find("Label")->GetComponent<RectTransform>()->SetAnchoredPosition({28, 2});
  }
  const List list = BuildList(panel);
  shop->scrollRect = list.scroll;
  shop->scrollbar = list.bar;
  shop->markDisplayEffect = flight;
  // This is the template priced in gems; the gold list is given none here.
  shop->shopItemPrefab = Template(kGemEntry);
  // Keys and pictures pair up by index, so "Hat_1" is the wide hat and "Crown_1" the crown.
  auto* gold = BuildTab<game::ShoppingItemCreater>(
      "GoldList", list.content, {"Hat_1", "Hat_2", "Crown_1"},
      {Picture("wide hat", "shop/hat_wide", 100, 50, {220, 60, 60, 255}),
       Picture("tall hat", "shop/hat_tall", 50, 100, {60, 90, 220, 255}),
       Picture("crown", "shop/crown", 100, 100, {255, 205, 50, 255})});
  // One key for two pictures: the second is sold under its picture's name.
  auto* gems = BuildTab<game::ShoppingItemCreater2>(
      "GemList", list.content, {"Bow_1"},
      {Picture("bow", "shop/bow", 100, 60, {230, 110, 200, 255}),
       Picture("Wand_1", "shop/wand", 45, 100, {150, 90, 230, 255})});
  // Same order as the tab buttons: swapping these two would put the gems under "Coins".
  shop->shoppingItemCreaterArray = {gold, gems};
  // Parented to the canvas and made after the panel, so the question appears over the shop and
  // does not scale with it.
  shop->confirmView = BuildConfirm(canvas, shop);
}

}  // namespace

}  // namespace content::shop

// The builder takes an argument and a template's maker does not, so each lambda fixes the
// currency: 0 here, 1 for the gem entry.
CONTENT_TEMPLATE(std::string(content::shop::kEntry), [] { return content::shop::BuildEntry(0); });
CONTENT_TEMPLATE(std::string(content::shop::kGemEntry),
                 [] { return content::shop::BuildEntry(1); });
CONTENT_TEMPLATE(std::string(content::shop::kNoCoinsWord), content::shop::BuildNoCoinsWord);
CONTENT_SCENE("CoinShop", content::order::kDemo, content::shop::BuildCoinShop);
