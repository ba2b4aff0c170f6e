/*
 * Builds the RewardsCheck scene and the achievement row that its panel loads as a template, and
 * registers both under string names at the end. The scene builder makes the game state and the
 * canvas first, then the gold counter, the coin flight and the buttons, then the report card and
 * the sign-in, and last the achievements panel, which is handed pointers to the earlier widgets.
 * The small builders fill the public fields of the game components; the behaviour itself lives in
 * those components. Buttons reach their actions through method names given as strings, so these
 * names have to match registered methods.
 */
#include "content/checks/progression/rewards_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/prize_art.h"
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
  // A static call, so no panel component is needed here. It comes before the reload so that the
  // rebuilt scene can show the result.
  game::ChengJiuCtrl::ChengJiuFinish(0, 3);
  game::MySceneLoader::ReStart();
}

// The Test button asks for this method by the string "FinishLevel". The compiler does not compare
// the two, so a rename has to change both.
REGISTER_COMPONENT(RewardsCheck, METHOD(FinishLevel))

namespace {

// Color32 with channels from 0 to 255, as DiscSprite takes it; the Color values below run from 0
// to 1.
constexpr Color32 kGold{255, 205, 50, 255};
const Color kCard{0.98f, 0.95f, 0.86f, 1};
const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kPanel{0.3f, 0.36f, 0.5f, 1};
const Color kClaim{0.3f, 0.78f, 0.38f, 1};
const Color kButton{0.95f, 0.75f, 0.3f, 1};
const Color kCancel{0.88f, 0.33f, 0.3f, 1};

// Makes one row and hands its parts to the ChengJiuItem on the same object. The empty title and
// "x0" are only starting texts.
GameObject* BuildAchievementEntry() {
  Image* card = art::Show(kit::Image("ChengJiuItem", nullptr, {0, 0}, {820, 96}, kCard),
                          "ui/achievement_row");
  auto* item = card->gameObject()->AddComponent<game::ChengJiuItem>();
  item->titleTxt = kit::Text("Title", card, "", {-200, 0}, {380, 80}, 40, kInk);
  RectTransform* reward = kit::Rect("Reward", card, {140, 0}, {200, 80});
  Image* coin = kit::Image("Coin", reward, {-50, 0}, {56, 56});
  coin->SetSprite(kit::DiscSprite(kGold, 32));
  art::Show(coin, "ui/coin");
  item->coinTxt = kit::Text("Coins", reward, "x0", {30, 0}, {120, 70}, 40, kInk);
  // The coin and its number share one parent, so the item can treat the reward as a single
  // transform.
  item->coinPack = reward;
  item->btn = prize::Labelled("Claim", card, "Claim", {320, 0}, {150, 76}, kClaim, 34);
  // Not reached yet: the row's own shape, greyed over.
  Image* grey = kit::Image("Grey", card, {0, 0}, {820, 96}, {0.35f, 0.35f, 0.38f, 0.75f});
  // The tint is given again after art::Show, so the grey holds whatever that call does to the
  // colour. The cover is the last child made and so lies over the title, reward and button.
  art::Show(grey, "ui/achievement_row")->SetColor({0.35f, 0.35f, 0.38f, 0.75f});
  item->huiSeImg = grey->transform();
  return card->gameObject();
}

// The other players of the report card, by their faces.
constexpr const char* kRivalFaces[] = {"people/shopper0_face", "people/shopper1_face",
                                       "people/shopper2_face", "people/shopper3_face",
                                       "people/shopper4_face"};

// The report card at the left: six rows, the player's (row 5) in green, its score above and a
// sparkle; "Card" plays it.
void BuildReportCard(Component* canvas) {
  RectTransform* root = kit::Rect("ReportCard", canvas, {-690, 60}, {420, 480});
  prize::Picture("Board", root, {0, 0}, {420, 480}, "ui/report_card", kPanel);
  auto* card = root->gameObject()->AddComponent<game::ChengJiDanCtrl>();
  card->scoreTxt = kit::Text("Score", root, "", {0, 200}, {400, 70}, 52, {1, 0.92f, 0.5f, 1});
  for (int i = 0; i < 6; ++i) {
    const Color color = i == game::ChengJiDanCtrl::kPlayerRow ? kClaim : kCard;
    // Rows are 62 apart and 54 high, which leaves gaps of 8. Row 0 sits at y 130 and row 5 at 130
    // - 310 = -180, still inside the 480 high board.
    Image* row = art::Show(
        kit::Image("Row" + std::to_string(i), root, {0, 130.0f - 62 * i}, {380, 54}, color),
        "ui/report_row");
    row->SetColor(color);
    // The row and its rank text are added in the same pass, so one index means the same row in
    // both lists.
    card->items.push_back(row->transform());
    card->Rankings.push_back(
        kit::Text("Rank", row, std::to_string(i + 1), {-150, 0}, {60, 50}, 34, kInk));
    // Each place shows its player's face; the player's own row says so.
    const bool player = i == game::ChengJiDanCtrl::kPlayerRow;
    // With the player in row 5, rows 0 to 4 take one rival face each. The remainder keeps the
    // index in range if the player's row moves: row 5 would then use face 0.
    prize::Picture("Face", row, {-80, 0}, {48, 48},
                   player ? "people/owner0_head" : kRivalFaces[i % std::size(kRivalFaces)]);
    if (player) kit::Text("Name", row, "You", {40, 0}, {180, 50}, 34, kInk);
  }
  GameObject* sparkle = GameObject::Create("Sparkle");
  sparkle->transform()->SetParent(root, false);
  card->liZiArray.push_back(sparkle->AddComponent<ParticleSystem>());
  // A child of the canvas and not of the card, so its position is in canvas units: its top edge at
  // -205 clears the card's bottom edge at -180.
  Button* play = prize::Labelled("Card", canvas, "Card", {-690, -250}, {240, 90}, kButton, 40);
  play->onClick.AddSceneListener(card, "Play");
}

// The sign-in at the bottom right: seven day rings, the claim button "SignIn" and the countdown.
void BuildSignIn(Component* canvas) {
  RectTransform* root = kit::Rect("QianDao", canvas, {560, -330}, {700, 260});
  auto* sign = root->gameObject()->AddComponent<game::QianDaoCtrl>();
  for (int i = 0; i < 7; ++i) {
    // Seven days at a step of 90 run from x -270 to 270, centred on the root.
    Image* day = art::Show(
        kit::Image("Day" + std::to_string(i), root, {-270.0f + 90 * i, 60}, {76, 76}, kCard),
        "ui/sign_day");
    kit::Text("Label", day, std::to_string(i + 1), {0, -8}, {60, 50}, 34, kInk);
    Image* ring =
        prize::Picture("Ring", day, {0, 0}, {96, 96}, "ui/sign_ring", {1, 0.8f, 0.2f, 0.55f});
    // Added in day order: index 0 is the ring of day 1.
    sign->guangQuanArray.push_back(ring->transform());
  }
  sign->clickBtn = prize::Labelled("SignIn", root, "+500", {-120, -60}, {220, 90}, kClaim, 40);
  prize::Picture("Coin", sign->clickBtn.get(), {-70, 0}, {56, 56}, "ui/coin");
  // Moves the caption right to make room for the coin at x -70. This relies on prize::Labelled
  // naming its text child "Label".
  sign->clickBtn->transform()->Find("Label")->GetComponent<RectTransform>()->SetAnchoredPosition(
      {25, 2});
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
  // The state comes before the widgets that show or change its coins.
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Sign in, play the report card, claim achievements", {0, 470},
            {1200, 80}, 44);
  game::GoldCoinDisplay* counter = coins::BuildGoldCounter(canvas, {-600, 400}, false);
  game::MarkDisplayEffect* flight = rewards::BuildMarkDisplayEffect(canvas);
  rewards::BuildWordManager(canvas);
  auto* check = canvas->gameObject()->AddComponent<RewardsCheck>();
  Button* test = prize::Labelled("Test", canvas, "Test", {-650, -420}, {240, 100}, kButton, 40);
  test->onClick.AddSceneListener(check, "FinishLevel");
  Button* open =
      prize::Labelled("Open", canvas, "Achievements", {560, 400}, {380, 100}, kButton, 38);
  prize::Picture("Cup", open, {-140, 0}, {70, 70}, "ui/trophy");
  open->transform()->Find("Label")->GetComponent<RectTransform>()->SetAnchoredPosition({35, 2});
  // Centred 10 units inside the top right corner of the 380 x 100 button, so the dot straddles the
  // edge.
  Image* mark = kit::Image("New", open, {180, 40}, {44, 44});
  mark->SetSprite(kit::DiscSprite({235, 60, 50, 255}, 32));

  BuildReportCard(canvas);
  BuildSignIn(canvas);

  // Made after the report card, the sign-in and the buttons, so as a later sibling it covers them,
  // and the panel after it lies on top. Moving these lines up would change what covers what.
  Image* back = kit::Image("Backdrop", canvas, {0, 0}, {1920, 1080}, {0, 0, 0, 0.55f});
  Image* panel = art::Show(kit::Image("Achievements", canvas, {0, -40}, {900, 760}, kPanel),
                           "ui/achievement_panel");
  prize::Picture("Cup", panel, {0, 330}, {80, 80}, "ui/trophy");
  RectTransform* list = kit::Rect("List", panel, {0, -30}, {840, 640});
  // Rows of 96 with gaps of 8: six take 616 of the 640 units. With forced expansion off, spare
  // space does not stretch the slots or spread the rows apart.
  auto* column = list->gameObject()->AddComponent<VerticalLayoutGroup>();
  column->spacing = 8;
  column->childForceExpandHeight = false;
  column->childForceExpandWidth = false;
  auto* ctrl = panel->gameObject()->AddComponent<game::ChengJiuCtrl>();
  // The name has to equal the one in CONTENT_TEMPLATE at the end, or the panel gets no row to
  // copy.
  ctrl->prefab = World::Current().resources().LoadTemplate("ChengJiuItem");
  ctrl->contentTran = list;
  ctrl->jinBiEffect = flight;
  ctrl->jinBiPos = counter->transform();
  ctrl->openBtn = open;
  ctrl->closeBtn = prize::Close(kit::Button("Close", panel, {400, 330}, {80, 80}, kCancel));
  ctrl->chengJiuNewMark = mark->transform();
  // Backdrop and panel are siblings with a view each, so scaling the panel leaves the full-screen
  // backdrop at its size.
  ctrl->bgView = View(back->gameObject(), game::DisplayAnimType::Fade);
  ctrl->contentView = View(panel->gameObject(), game::DisplayAnimType::Scale);
}

}  // namespace

}  // namespace content

CONTENT_TEMPLATE("ChengJiuItem", content::BuildAchievementEntry);
CONTENT_SCENE("RewardsCheck", content::order::kDemo, content::BuildRewardsCheck);
