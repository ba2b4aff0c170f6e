/*
 * Builds the lock scene in code and registers it along with two object templates. The clips and
 * the game state are set up before the canvas, which then receives the gold counter, two dress-up
 * items and two drag items. A dress-up item needs just a lock component on its button, with no
 * price given here. A drag item gets a small tree of graphics under its picture, and the parts are
 * handed to its price controller through the controller's fields.
 */
#include "content/checks/dressup/lock_check.h"

#include <string>
#include <string_view>

#include "content/art.h"

#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/coin_kit.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "progression/coins/coin_locks.h"
#include "progression/state/save_data_manager.h"
#include "progression/state/total_game_manager.h"

namespace content::locks {

using namespace platform;

namespace {

const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kGold{1, 0.85f, 0.3f, 1};

// The lock button: a dark see-through plate over the whole item, a padlock and the price.
GameObject* BuildLockButton() {
  Image* plate =
      art::Show(kit::Image("GoldCoinLockBtnPrefab", nullptr, {0, 0}, {180, 90}), "salon/card_wide");
  plate->SetColor({0.1f, 0.1f, 0.15f, 0.8f});  // dark and see-through, in the item card's shape
  // The padlock's body, not its keyhole, covers the point 50 units left of the plate's centre.
  Image* padlock = art::Show(kit::Image("Padlock", plate, {-44, 4}, {56, 56}, kGold), "ui/lock");
  // Neither the padlock nor the price takes raycasts, so a tap on them is left to the plate
  // behind.
  padlock->raycastTarget = false;
  // The "0" is a starting text; no price is set in this builder.
  Text* price = kit::Text("Price", plate, "0", {30, 0}, {110, 60}, 40, kGold);
  price->raycastTarget = false;
  return plate->gameObject();
}

GameObject* BuildSaveDataManager() {
  GameObject* go = GameObject::Create("SaveDataManager");
  go->AddComponent<game::SaveDataManager>();
  return go;
}

// A dress-up item button with its coin lock.
void LockedItem(Component* parent, const std::string& item, Vector2 at) {
  Button* button = dressup::ItemButton(parent, "Hat", item, at);
  button->gameObject()->AddComponent<game::GoldCoinLockBtn>();
}

// A drag item with a price tag: the buy button over it, the tag below, the mark and the lock.
void PricedDragItem(Component* parent, const std::string& name, std::string_view look, Vector2 at,
                    int price, int unlockLevel, Color color) {
  Image* picture = art::Show(kit::Image(name, parent, at, {200, 200}, color), look);
  picture->gameObject()->AddComponent<game::DragItem>();
  // A child of the picture, so the whole tag moves along when the item is dragged.
  RectTransform* tag = kit::Rect("PriceTag", picture, {0, 0}, {200, 200});
  auto* ctrl = tag->gameObject()->AddComponent<game::DragItemJiaGeCtrl>();
  ctrl->price = price;
  ctrl->unlockLevel = unlockLevel;
  // Alpha 0 keeps the button invisible. The graphics added after it all have raycasts off, so they
  // don't take its taps.
  ctrl->clickBtn = kit::Button("Buy", tag, {0, 0}, {200, 200}, {1, 1, 1, 0});  // the item itself
  Image* plate = art::Show(kit::Image("Price", tag, {0, -140}, {180, 60}, {0.98f, 0.95f, 0.86f, 1}),
                           "ui/price_tag");
  plate->raycastTarget = false;
  ctrl->priceTran = plate->transform();
  ctrl->priceTxt = kit::Text("Value", plate, "0", {0, 0}, {170, 56}, 40, kInk);
  ctrl->priceTxt->raycastTarget = false;
  // Centred at 70 and 60 wide, the mark spans 40 to 100, flush with the item's top right corner.
  Image* mark = art::Show(kit::Image("Mark", tag, {70, 70}, {60, 60}, {0.24f, 0.78f, 0.31f, 1}),
                          "ui/mark_right");
  mark->raycastTarget = false;
  mark->gameObject()->SetActive(false);  // shown once bought
  ctrl->mark = mark->transform();
  Image* lock = art::Show(kit::Image("LevelLock", tag, {0, 0}, {200, 200}), "salon/card");
  lock->SetColor({0.35f, 0.35f, 0.38f, 0.85f});  // a grey veil in the card's shape
  // The veil blocks no taps itself, so holding back a sale below the level is up to the
  // controller.
  lock->raycastTarget = false;
  // The label is fixed here: a later change to the controller's unlockLevel would not alter it.
  kit::Text("Level", lock, "Lv " + std::to_string(unlockLevel), {0, 0}, {190, 80}, 48)
      ->raycastTarget = false;
  ctrl->lockImg = lock->transform();
}

void BuildLockCheck() {
  for (const char* clip : {"click_btn", "收银机", "错误", "星星不足", "小成功", "3金币"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  // The coins and the level live in this state, so it comes before the counter and the locks. A
  // new game's 2000 coins cover all four items (100 + 150 + 300 + 500 = 1050), which leaves the
  // tyre's level as the one obstacle.
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  kit::Text("Title", canvas, "Buy a hat and the wrench: the tyre waits for level 3", {120, 470},
            {1500, 80}, 48, dressup::kInk);
  coins::BuildGoldCounter(canvas, {-600, 380}, false);
  LockedItem(canvas, "Hat_1", kHat1At);
  LockedItem(canvas, "Hat_2", kHat2At);
  PricedDragItem(canvas, "Wrench", "tools/wrench", kWrenchAt, kWrenchPrice, 0,
                 {0.85f, 0.45f, 0.3f, 1});
  PricedDragItem(canvas, "Tyre", "tools/tyre_full", kTyreAt, kTyrePrice, kTyreLevel,
                 {0.3f, 0.3f, 0.3f, 1});
  particles::BuildParticleManager(canvas);
  rewards::BuildWordManager(canvas);
  views::AlertPanel(canvas);
}

}  // namespace

}  // namespace content::locks

// The builders sit in an unnamed namespace, so these registrations have to stay in this source
// file.
CONTENT_TEMPLATE(std::string(game::GoldCoinLockBtn::kLockTemplate),
                 content::locks::BuildLockButton);
CONTENT_TEMPLATE(std::string(game::SaveDataManager::kTemplate),
                 content::locks::BuildSaveDataManager);
CONTENT_SCENE("LockCheck", content::order::kDemo, content::locks::BuildLockCheck);
