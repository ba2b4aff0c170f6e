#include "content/game/car_choice_scene.h"

#include <memory>
#include <string>

#include "content/art.h"
#include "content/game/backdrops.h"
#include "content/kits/levels/car_pictures.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/xu_qiu_kuang_kit.h"
#include "content/scenes.h"
#include "levels/car_service/car_choice.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/lists/group_btn.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"

namespace content::lv1 {

namespace {

using namespace platform;
using game::Lv1CarItem;
using game::Lv1GouMaiBtn;

constexpr Color kDark{0.12f, 0.12f, 0.16f, 1};
constexpr Vector2 kChoiceSize{340, 90};
constexpr Vector2 kTileSize{400, 500};
// The car's picture on its tile, above the choices.
constexpr Vector2 kPicture{0, 110};
constexpr float kPictureWidth = 300;
constexpr const char* kShadeArt = "cars/card_shade";
constexpr Color32 kCardCream{255, 246, 223, 255};  // the card's board (cars/card)

Text* Label(Component* parent, const std::string& text, Vector2 size, int fontSize = 34,
            Color color = kDark) {
  Text* label = kit::Text("Label", parent, text, {0, 0}, size, fontSize, color);
  label->raycastTarget = false;
  return label;
}

Image* Decor(const std::string& name, Component* parent, Vector2 pos, Vector2 size, Color color) {
  Image* image = kit::Image(name, parent, pos, size, color);
  image->raycastTarget = false;
  return image;
}

// A choice of the tile: one member of the scene's selection group, with a strip under it showing
// whether it is the chosen one.
Button* Choice(const std::string& name, Component* tile, const std::string& text, Color color) {
  Button* button = kit::Button(name, tile, kChoice, kChoiceSize, color);
  art::Show(button->GetComponent<Image>(), "ui/choice_button")->SetColor(color);
  Label(button, text, kChoiceSize);
  auto* member = button->gameObject()->AddComponent<game::GroupBtn>();
  member->groupId = kGroupId;
  member->isClickCancel = true;
  const Vector2 strip{0, -kChoiceSize.y / 2 - 10};
  const auto bar = [&](const char* name, Color colour) {
    Image* image = Decor(name, button, strip, {kChoiceSize.x, 12}, colour);
    art::Show(image, "ui/choice_strip")->SetColor(colour);
    return image->transform();
  };
  member->unselectedDisplay = bar("Unselected", {0.55f, 0.55f, 0.55f, 1});
  member->selectedDisplay = bar("Selected", {1, 0.85f, 0.2f, 1});
  return button;
}

// A pill of the card's cream a little larger than a choice button: laid over a choice, it hides
// every edge of it.
std::shared_ptr<Sprite> CoverSprite() {
  const Vector2 size = kChoiceSize + Vector2{8, 8};
  return kit::MakeSprite(int(size.x), int(size.y), [](int x, int y, int w, int h) {
    const Vector2 centre{w / 2.0f, h / 2.0f};
    const float d = kit::RoundedBoxDistance({x + 0.5f, y + 0.5f}, centre, centre, h / 2.0f - 4);
    return kit::Covered(kCardCream, kit::EdgeAlpha(d));
  });
}

// A buy button: its face `color` (clear where the price tag is all it shows), the price tag
// "JiaGe" over it and the bought mark in its corner. Over another choice (`covers`), the tag
// lies on a patch of the card's cream while it shows, so none of that choice peeps out round the
// tag's point.
Lv1GouMaiBtn* BuyButton(const std::string& name, Component* parent, Vector2 pos, Color color,
                        Color tagColor, bool covers = false) {
  Button* button = kit::Button(name, parent, pos, kChoiceSize, color);
  auto* buy = button->gameObject()->AddComponent<Lv1GouMaiBtn>();
  RectTransform* price = kit::Rect("JiaGe", button, {0, 0}, kChoiceSize);
  if (covers)
    Decor("Cover", price, {0, 0}, kChoiceSize + Vector2{8, 8}, Color::white())
        ->SetSprite(CoverSprite());
  Image* tag = art::Show(Decor("Tag", price, {0, 0}, kChoiceSize, tagColor), "ui/price_tag");
  Image* coin = Decor("Coin", tag, {-100, 0}, {56, 56}, {1, 0.8f, 0.2f, 1});
  coin->SetSprite(kit::DiscSprite({255, 205, 50, 255}));
  art::Show(coin, "ui/coin");
  buy->priceTxt = kit::Text("Price", tag, "0", {40, 0}, {200, 70}, 40, kDark);
  buy->priceTxt->raycastTarget = false;
  buy->jiaGe = price;
  Image* bought = Decor("YiGouMai", button, {kChoiceSize.x / 2 - 24, kChoiceSize.y / 2 - 4},
                        {40, 40}, {0.3f, 0.85f, 0.35f, 1});
  bought->SetSprite(kit::DiscSprite({80, 215, 90, 255}));
  art::Show(bought, "trucks/mark_bought");
  buy->yiGouMai = bought->transform();
  return buy;
}

Lv1CarItem* Tile(Component* parent, int index) {
  const CarTile& content = kCarTiles[index];
  Image* card = art::Show(Decor("Car" + std::to_string(index), parent, {kTileX[index], kTileY},
                                kTileSize, {0.25f, 0.28f, 0.36f, 1}),
                          "cars/card");
  auto* tile = card->gameObject()->AddComponent<Lv1CarItem>();
  tile->carIndex = index;
  tile->key = content.key;
  tile->price = content.price;
  tile->priceForever = content.priceForever;
  tile->UnlockLevel = content.unlockLevel;
  tile->isFree = content.isFree;

  car_pictures::Build("Picture", card, index, kPicture, kPictureWidth / car_pictures::kBox.x);

  tile->BtnFree = Choice("BtnFree", card, "Choose", {0.4f, 0.85f, 0.4f, 1});
  Button* hire = Choice("Btn1Time", card, "Hire", {0.6f, 0.8f, 0.95f, 1});
  tile->Btn1Time = hire;
  // Over the hire choice, drawn after it: it takes the presses until the hire is paid.
  tile->Btn1TimeBuy = BuyButton("Buy", hire, {0, 0}, Color::clear(), {0.95f, 0.9f, 0.6f, 1}, true);
  tile->BtnForever =
      BuyButton("BtnForever", card, kForever, Color::clear(), {0.98f, 0.75f, 0.35f, 1});

  Image* lock = Decor("Lock", card, {0, 0}, kTileSize, {0.08f, 0.08f, 0.1f, 0.85f});
  // See-through, so the car shows dimly behind the padlock.
  if (!art::Svg(kShadeArt).empty()) art::Show(lock, kShadeArt)->SetColor({1, 1, 1, 0.82f});
  // Under the car, so the car still shows dimly behind the shade.
  art::Show(Decor("Padlock", lock, {0, -150}, {150, 150}, Color::clear()), "ui/lock");
  kit::Text("Label", lock, "Level " + std::to_string(content.unlockLevel), {0, -30}, {360, 80}, 44,
            Color::white())
      ->raycastTarget = false;
  tile->lockImg = lock->transform();
  return tile;
}

void BuildLv1() {
  // Reached from the hub the game state is there already; opened directly the scene brings one.
  const bool direct = game::TotalGameManager::Instance() == nullptr;
  if (direct) game::CreateTotalGameManager()->carIndex_need = 0;

  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas_Lv1");
  kit::Stretch("Background", canvas)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor(backdrop::kLv1.ToColor());
  // Opened directly the demand is drawn here (once), not read from the game state.
  game::XuQiuKuangCtrl* box = BuildXuQiuKuang(canvas, !direct);
  if (direct) box->gameObject()->AddComponent<game::XuQiuInitTest>();

  auto* manager = GameObject::Create("Lv1GameManager")->AddComponent<game::Lv1GameManager>();
  RectTransform* tiles = kit::Rect("Tiles", canvas, {0, 0}, {10, 10});
  for (int i = 0; i < static_cast<int>(kCarTiles.size()); ++i)
    manager->lv1CarItems.emplace_back(Tile(tiles, i));
  Button* next = kit::Button("NextBtn", canvas, kNextButton, {320, 110}, {0.4f, 0.85f, 0.4f, 1});
  art::Show(next->GetComponent<Image>(), "ui/step_button")->SetColor({0.4f, 0.85f, 0.4f, 1});
  Label(next, "Next", {320, 110}, 44);
  ButtonIcon(next, "ui/icon_next");  // an arrow on
  manager->nextBtn = next;

  coins::BuildGoldCounter(canvas, {-800, 470}, false);
  rewards::BuildWordManager(canvas);
  views::AlertPanel(canvas);
  coins::BuildBuyAlertView(canvas);
  coins::BuildBuyAlertView2(canvas);
}

}  // namespace

}  // namespace content::lv1

CONTENT_SCENE("Lv1", content::order::kLv1, content::lv1::BuildLv1);
