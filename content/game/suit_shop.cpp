/*
 * Builds the "SuitShop" scene and the entry card its suit is sold through. BuildSuitShop creates
 * the game state and the canvas first, then hangs the counter, the bow row, the suit, the managers
 * and the dialogs on that canvas. The code here makes objects and wires them: the game components
 * get their slots, buttons, views and records through public fields, and the buying and locking
 * run inside those components. The entry card is built apart from the scene, as a template that
 * the suit's controller receives.
 */
#include "content/game/suit_shop.h"

#include <string>

#include "content/art.h"
#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/coin_kit.h"
#include "content/scenes.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "dressup/suits.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/image/material.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"

namespace content::suits {

using namespace platform;

namespace {

// One name for both ends: the registration at the end stores BuildEntry under it and BuildSuit
// loads the template by it.
constexpr std::string_view kEntry = "SuitShop/SuitItem";
const Color kCard{0.98f, 0.95f, 0.86f, 1};
const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kButton{0.3f, 0.55f, 0.9f, 1};
const Color kGold{0.95f, 0.75f, 0.25f, 1};

// One piece entry: a card with the piece's slot, its price and the owned mark.
GameObject* BuildEntry() {
  // The card has no parent because it is the root of a template.
  Image* card = art::Show(kit::Image("SuitItem", nullptr, {0, 0}, {200, 200}, kCard), "salon/card");
  card->gameObject()->AddComponent<Button>();
  auto* item = card->gameObject()->AddComponent<game::SuitItem>();
  // The limits repeat the size of the Slot below and of the pictures made by Piece, 100 x 120;
  // change them together.
  item->widthMax = 100;
  item->heightMax = 120;
  item->imageSlot = kit::Rect("Slot", card, {0, 20}, {100, 120})->transform();
  // The price spans -95 to -45 in height, just under the slot's lower edge at -40 and inside the
  // card's edge at -100.
  item->goldsText = kit::Text("Price", card, "0", {0, -70}, {190, 50}, 36, kInk);
  item->goldsText->raycastTarget = false;
  Image* mark = art::Show(kit::Image("Mark", card, {70, 70}, {50, 50}, {0.24f, 0.78f, 0.31f, 1}),
                          "ui/mark_right");
  // Like the price, the mark takes no touches, so a touch there still goes to the card, which
  // carries the Button.
  mark->raycastTarget = false;
  item->mark = mark->gameObject();
  return card->gameObject();
}

// A piece picture: a garment of the summer suit with its record.
void Piece(Transform* parent, int i, Color colour) {
  const std::string name = "summer_" + std::to_string(i);
  Image* picture = art::Show(kit::Image(name, parent, {0, 0}, {100, 120}, colour), "salon/" + name);
  picture->raycastTarget = false;
  // Type and name together match the price table's key, "Suit|summer_1" for i = 1; rename one side
  // and the piece loses its price.
  auto* record = picture->gameObject()->AddComponent<game::DressUpDataItem>();
  record->typeName = "Suit";
  record->itemName = "summer_" + std::to_string(i);
}

// Fills in a SuitPackCtrl with what it works on: the entry template, the result picture, the piece
// pictures, the two buttons and the panel.
void BuildSuit(Canvas* canvas) {
  RectTransform* root = kit::Rect("Suit", canvas, {0, 0}, {1920, 1080});
  auto* suit = root->gameObject()->AddComponent<game::SuitPackCtrl>();
  suit->key = "summer";
  suit->prefab = World::Current().resources().LoadTemplate(kEntry);
  suit->jieGuoSlot = kit::Rect("ResultSlot", root, kResultAt, {300, 300})->transform();
  suit->jieGuoImage = kit::Image("Result", root, kResultAt, {280, 280});
  suit->jieGuoImage->SetSprite(kit::DiscSprite({240, 150, 60, 255}, 64));
  art::Show(suit->jieGuoImage.get(), "salon/summer_suit");
  suit->jieGuoImage->material = Material::Grey();  // grey until the suit is complete
  suit->grayMaterial = Material::Grey();
  suit->jieGuoImage->raycastTarget = false;
  // The three pictures lie on one spot, since this parent serves as the controller's source of
  // pieces and not as a layout.
  suit->imageParent = kit::Rect("Pictures", root, {0, 0}, {10, 10})->transform();
  Piece(suit->imageParent.get(), 1, {0.9f, 0.35f, 0.35f, 1});
  Piece(suit->imageParent.get(), 2, {0.35f, 0.63f, 0.9f, 1});
  Piece(suit->imageParent.get(), 3, {0.47f, 0.78f, 0.43f, 1});
  suit->unlockBtn = dressup::SalonButton("Unlock", root, "Unlock", kUnlockAt, {240, 100}, kButton);
  suit->goldsBtn = dressup::SalonButton("Bonus", root, "+1000", kBonusAt, {240, 100}, kGold);

  Image* panel = art::Show(kit::Image("Pieces", root, kPanelAt, {820, 300}, {0.3f, 0.36f, 0.5f, 1}),
                           "salon/panel");
  panel->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Scale;
  // The controller gets the panel's view component, so the panel must carry its ViewItemDisplay by
  // now.
  suit->bottomView = panel->GetComponent<game::ViewItemDisplay>();
  RectTransform* entries = kit::Rect("Entries", panel, {-20, 0}, {720, 200});
  auto* grid = entries->gameObject()->AddComponent<GridLayoutGroup>();
  grid->cellSize = {200, 200};
  // The step counts from centre to centre, so the gap is the step less the cell: 240 - 200 = 40.
  // Three cells and two gaps take 680 of the 720 units.
  grid->spacing = {kEntryStep - 200, 0};
  grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  suit->itemParent = entries->transform();
  // Spans 335 to 405 across and 75 to 145 up, inside the panel's corner at 410, 150.
  Button* hide = kit::Button("Hide", panel, {370, 110}, {70, 70}, {0.88f, 0.33f, 0.3f, 1});
  art::Show(hide->GetComponent<Image>(), "salon/close");
  hide->gameObject()->AddComponent<game::ViewItemDisplay>();
  suit->hideBtn = hide;
}

// Five item buttons of one type under a lock that leaves three open at the first level; the
// locked ones stay in place, dimmed, in the lock area.
void BuildBows(Canvas* canvas) {
  // The row and the lock area share centre and size, so a button moved between them keeps its
  // place on the screen if its local position is kept.
  RectTransform* row = kit::Rect("Bows", canvas, kBowsAt, {1100, 120});
  auto* locked = kit::Group("Locked", canvas, kBowsAt, {1100, 120});
  locked->SetAlpha(0.3f);
  // Buttons under this group take no touches, so a locked bow is dimmed and cannot be pressed.
  locked->blocksRaycasts = false;
  GameObject* model = GameObject::Create("Model", canvas->transform());
  model->SetActive(false);  // stands for the salon's controller: only its item list is read
  auto* system = model->AddComponent<game::DressUpSystemCreate3>();
  for (int i = 0; i < 5; ++i) {
    // The x positions run -440, -220, 0, 220, 440, centred on the row.
    Button* bow =
        dressup::ItemButton(row, "Bow", "Bow_" + std::to_string(i), {-440.0f + 220 * i, 0});
    system->class2DataList.emplace_back(bow->GetComponent<game::DressUpDataItem>());
  }
  // Added once the item list holds the five bows in row order, Bow_0 first.
  auto* lock = row->gameObject()->AddComponent<game::DressUpItemLockCtrl>();
  lock->dressUpSystem = system;
  lock->lockTran = locked->transform();
  lock->typeNameList = {"Bow"};
}

void BuildSuitShop() {
  for (const char* clip : {"收银机", "错误", "星星不足", "小成功", "3金币", "按钮弹出"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  // The game state holds the coins, so it comes before the counter and the suit that deal in them.
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  kit::Text("Title", canvas, "Suit shop", {0, 470}, {900, 80}, 52, dressup::kInk);
  coins::BuildGoldCounter(canvas, {-600, 380}, false);
  BuildBows(canvas);
  BuildSuit(canvas);
  particles::BuildParticleManager(canvas);
  rewards::BuildWordManager(canvas);
  views::AlertPanel(canvas);
  coins::BuildBuyAlertView(canvas);
}

}  // namespace

}  // namespace content::suits

// The builders sit in an unnamed namespace, so these registrations are the way to reach them from
// outside.
CONTENT_TEMPLATE(std::string(content::suits::kEntry), content::suits::BuildEntry);
CONTENT_SCENE("SuitShop", content::order::kDemo, content::suits::BuildSuitShop);
