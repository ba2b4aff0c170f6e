#include "content/checks/dressup/lock_check.h"

#include <string>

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
      kit::Image("GoldCoinLockBtnPrefab", nullptr, {0, 0}, {180, 90}, {0.1f, 0.1f, 0.15f, 0.8f});
  Image* padlock = kit::Image("Padlock", plate, {-50, 0}, {40, 44}, kGold);
  padlock->raycastTarget = false;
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
void PricedDragItem(Component* parent, const std::string& name, Vector2 at, int price,
                    int unlockLevel, Color color) {
  Image* picture = kit::Image(name, parent, at, {200, 200}, color);
  picture->gameObject()->AddComponent<game::DragItem>();
  RectTransform* tag = kit::Rect("PriceTag", picture, {0, 0}, {200, 200});
  auto* ctrl = tag->gameObject()->AddComponent<game::DragItemJiaGeCtrl>();
  ctrl->price = price;
  ctrl->unlockLevel = unlockLevel;
  ctrl->clickBtn = kit::Button("Buy", tag, {0, 0}, {200, 200}, {1, 1, 1, 0.15f});
  Image* plate = kit::Image("Price", tag, {0, -140}, {180, 60}, {0.98f, 0.95f, 0.86f, 1});
  plate->raycastTarget = false;
  ctrl->priceTran = plate->transform();
  ctrl->priceTxt = kit::Text("Value", plate, "0", {0, 0}, {170, 56}, 40, kInk);
  ctrl->priceTxt->raycastTarget = false;
  Image* mark = kit::Image("Mark", tag, {70, 70}, {60, 60});
  mark->SetSprite(kit::DiscSprite({60, 200, 80, 255}, 32));
  mark->raycastTarget = false;
  mark->gameObject()->SetActive(false);  // shown once bought
  ctrl->mark = mark->transform();
  Image* lock = kit::Image("LevelLock", tag, {0, 0}, {200, 200}, {0.35f, 0.35f, 0.38f, 0.85f});
  lock->raycastTarget = false;
  kit::Text("Level", lock, "Lv " + std::to_string(unlockLevel), {0, 0}, {190, 80}, 48)
      ->raycastTarget = false;
  ctrl->lockImg = lock->transform();
}

void BuildLockCheck() {
  for (const char* clip : {"click_btn", "收银机", "错误", "星星不足", "小成功", "3金币"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Lock check", {0, 470}, {900, 80}, 52);
  coins::BuildGoldCounter(canvas, {-600, 380}, false);
  LockedItem(canvas, "Hat_1", kHat1At);
  LockedItem(canvas, "Hat_2", kHat2At);
  PricedDragItem(canvas, "Wrench", kWrenchAt, kWrenchPrice, 0, {0.85f, 0.45f, 0.3f, 1});
  PricedDragItem(canvas, "Tyre", kTyreAt, kTyrePrice, kTyreLevel, {0.3f, 0.3f, 0.3f, 1});
  particles::BuildParticleManager(canvas);
  rewards::BuildWordManager(canvas);
  views::AlertPanel(canvas);
}

}  // namespace

}  // namespace content::locks

CONTENT_TEMPLATE(std::string(game::GoldCoinLockBtn::kLockTemplate),
                 content::locks::BuildLockButton);
CONTENT_TEMPLATE(std::string(game::SaveDataManager::kTemplate),
                 content::locks::BuildSaveDataManager);
CONTENT_SCENE("LockCheck", content::order::kDemo, content::locks::BuildLockCheck);
