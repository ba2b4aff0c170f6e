#include "content/checks/progression/rewards_check.h"

#include <string>

#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/progression/coin_kit.h"
#include "content/scenes.h"
#include "foundation/services/scene_loader.h"
#include "platform/audio/audio.h"
#include "platform/core/component.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/star_effects.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "progression/rewards/achievements.h"
#include "progression/rewards/report_card.h"
#include "progression/rewards/sign_in.h"
#include "progression/state/total_game_manager.h"

namespace content {

using namespace platform;

void RewardsCheck::FinishLevel() {
  game::ChengJiuCtrl::ChengJiuFinish(0, 3);
  game::MySceneLoader::ReStart();
}

REGISTER_COMPONENT(RewardsCheck, METHOD(FinishLevel))

namespace {

constexpr Color32 kGold{255, 205, 50, 255};
const Color kCard{0.98f, 0.95f, 0.86f, 1};
const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kPanel{0.3f, 0.36f, 0.5f, 1};
const Color kClaim{0.3f, 0.78f, 0.38f, 1};
const Color kButton{0.95f, 0.75f, 0.3f, 1};
const Color kCancel{0.88f, 0.33f, 0.3f, 1};

GameObject* BuildAchievementEntry() {
  Image* card = kit::Image("ChengJiuItem", nullptr, {0, 0}, {820, 96}, kCard);
  auto* item = card->gameObject()->AddComponent<game::ChengJiuItem>();
  item->titleTxt = kit::Text("Title", card, "", {-200, 0}, {380, 80}, 40, kInk);
  RectTransform* reward = kit::Rect("Reward", card, {140, 0}, {200, 80});
  kit::Image("Coin", reward, {-50, 0}, {50, 50})->SetSprite(kit::DiscSprite(kGold, 32));
  item->coinTxt = kit::Text("Coins", reward, "x0", {30, 0}, {120, 70}, 40, kInk);
  item->coinPack = reward;
  item->btn = demo::LabelledButton("Claim", card, "Claim", {320, 0}, {150, 76}, kClaim);
  Image* grey = kit::Image("Grey", card, {0, 0}, {820, 96}, {0.35f, 0.35f, 0.38f, 0.75f});
  item->huiSeImg = grey->transform();
  return card->gameObject();
}

// The report card at the left: six rows, the player's (row 5) in green, its score above and a
// sparkle; "Card" plays it.
void BuildReportCard(Component* canvas) {
  RectTransform* root = kit::Rect("ReportCard", canvas, {-690, 60}, {420, 480});
  auto* card = root->gameObject()->AddComponent<game::ChengJiDanCtrl>();
  card->scoreTxt = kit::Text("Score", root, "", {0, 200}, {400, 70}, 52, {1, 0.92f, 0.5f, 1});
  for (int i = 0; i < 6; ++i) {
    const Color color = i == game::ChengJiDanCtrl::kPlayerRow ? kClaim : kCard;
    Image* row =
        kit::Image("Row" + std::to_string(i), root, {0, 130.0f - 62 * i}, {400, 54}, color);
    card->items.push_back(row->transform());
    card->Rankings.push_back(
        kit::Text("Rank", row, std::to_string(i + 1), {-160, 0}, {60, 50}, 36, kInk));
    kit::Text("Name", row,
              i == game::ChengJiDanCtrl::kPlayerRow ? "You" : "Player " + std::to_string(i + 1),
              {40, 0}, {260, 50}, 32, kInk);
  }
  GameObject* sparkle = GameObject::Create("Sparkle");
  sparkle->transform()->SetParent(root, false);
  card->liZiArray.push_back(sparkle->AddComponent<ParticleSystem>());
  Button* play = demo::LabelledButton("Card", canvas, "Card", {-690, -250}, {240, 90}, kButton);
  play->onClick.AddSceneListener(card, "Play");
}

// The sign-in at the bottom right: seven day rings, the claim button "SignIn" and the countdown.
void BuildSignIn(Component* canvas) {
  RectTransform* root = kit::Rect("QianDao", canvas, {560, -330}, {700, 260});
  auto* sign = root->gameObject()->AddComponent<game::QianDaoCtrl>();
  for (int i = 0; i < 7; ++i) {
    Image* day =
        kit::Image("Day" + std::to_string(i), root, {-270.0f + 90 * i, 60}, {70, 70}, kCard);
    kit::Text("Label", day, std::to_string(i + 1), {0, 0}, {60, 60}, 34, kInk);
    Image* ring = kit::Image("Ring", day, {0, 0}, {84, 84}, {1, 0.8f, 0.2f, 0.55f});
    ring->raycastTarget = false;
    sign->guangQuanArray.push_back(ring->transform());
  }
  sign->clickBtn = demo::LabelledButton("SignIn", root, "+500", {-120, -60}, {220, 90}, kClaim);
  sign->timeTxt = kit::Text("Time", root, "", {140, -60}, {220, 80}, 48);
}

game::ViewItemDisplay* View(GameObject* go, game::DisplayAnimType type) {
  auto* view = go->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = type;
  return view;
}

void BuildRewardsCheck() {
  for (const char* clip : {"3金币", "daojuchuxian", "变身音效", "小成功", "按钮弹出"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Rewards check", {0, 470}, {900, 80}, 52);
  game::GoldCoinDisplay* counter = coins::BuildGoldCounter(canvas, {-600, 400}, false);
  game::MarkDisplayEffect* flight = rewards::BuildMarkDisplayEffect(canvas);
  rewards::BuildWordManager(canvas);
  auto* check = canvas->gameObject()->AddComponent<RewardsCheck>();
  Button* test = demo::LabelledButton("Test", canvas, "Test", {-650, -420}, {240, 100}, kButton);
  test->onClick.AddSceneListener(check, "FinishLevel");
  Button* open =
      demo::LabelledButton("Open", canvas, "Achievements", {560, 400}, {380, 100}, kButton);
  Image* mark = kit::Image("New", open, {180, 40}, {44, 44});
  mark->SetSprite(kit::DiscSprite({235, 60, 50, 255}, 32));

  BuildReportCard(canvas);
  BuildSignIn(canvas);

  Image* back = kit::Image("Backdrop", canvas, {0, 0}, {1920, 1080}, {0, 0, 0, 0.55f});
  Image* panel = kit::Image("Achievements", canvas, {0, -40}, {900, 760}, kPanel);
  RectTransform* list = kit::Rect("List", panel, {0, -30}, {840, 640});
  auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = 8;
  column->childForceExpandHeight = false;
  column->childForceExpandWidth = false;
  auto* ctrl = panel->gameObject()->AddComponent<game::ChengJiuCtrl>();
  ctrl->prefab = World::Current().resources().LoadTemplate("ChengJiuItem");
  ctrl->contentTran = list;
  ctrl->jinBiEffect = flight;
  ctrl->jinBiPos = counter->transform();
  ctrl->openBtn = open;
  ctrl->closeBtn = demo::LabelledButton("Close", panel, "X", {400, 330}, {80, 80}, kCancel);
  ctrl->chengJiuNewMark = mark->transform();
  ctrl->bgView = View(back->gameObject(), game::DisplayAnimType::Fade);
  ctrl->contentView = View(panel->gameObject(), game::DisplayAnimType::Scale);
}

}  // namespace

}  // namespace content

CONTENT_TEMPLATE("ChengJiuItem", content::BuildAchievementEntry);
CONTENT_SCENE("RewardsCheck", content::order::kDemo, content::BuildRewardsCheck);
