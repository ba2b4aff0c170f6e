#include "content/kits/progression/payout_kit.h"

#include <string>

#include "content/art.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"

#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/views_kit.h"
#include "platform/core/game_object.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/text_change_anim.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/coin_payout.h"
#include "progression/customer/end_views.h"
#include "progression/state/total_game_manager.h"

namespace content::payout {

using namespace platform;
using game::DisplayAnimType;
using game::ViewItemDisplay;

REGISTER_COMPONENT(LevelText)

void LevelText::Update() {
  const game::TotalGameManager* tgm = game::TotalGameManager::Instance();
  if (!tgm || !text) return;
  const std::string level = "Lv " + std::to_string(tgm->level());
  if (text->text() != level) text->SetText(level);
}

namespace {

constexpr Color32 kGold{255, 205, 50, 255};
constexpr Color32 kStarYellow{255, 230, 90, 255};
const Color kInk{0.1f, 0.1f, 0.15f, 1};
const Color kPanel{0.98f, 0.93f, 0.78f, 1};
const Color kOffer{0.85f, 0.92f, 1, 1};
const Color kGreen{0.3f, 0.78f, 0.38f, 1};
const Color kBlue{0.3f, 0.55f, 0.95f, 1};
const Color kRed{0.88f, 0.33f, 0.3f, 1};
const Color kBadge{0.55f, 0.3f, 0.75f, 1};
const Color kCard{1, 0.96f, 0.87f, 1};
// The end views' card, around their rows (the title at 260, the buttons at 60).
constexpr Vector2 kCardPos{0, 140}, kCardSize{1100, 760};

// A row of the payout: its label on the left, the value text on the right.
Text* Row(Component* panel, const std::string& name, const std::string& label, float y) {
  kit::Text(name + "Label", panel, label, {-200, y}, {320, 80}, 44, kInk);
  return kit::Text(name, panel, "0", {160, y}, {320, 80}, 56, kInk);
}

// A button of the payout, its face a fat pill of `colour` ("green", "blue", "red").
Button* PillButton(const std::string& name, Component* parent, const std::string& label,
                   Vector2 pos, Color placeholder, const char* colour) {
  Button* button = demo::LabelledButton(name, parent, label, pos, {240, 90}, placeholder);
  if (Image* face = button->GetComponent<Image>())
    art::Show(face, std::string("ui/payout_button_") + colour);
  if (Transform* text = button->transform()->Find("Label"))
    text->GetComponent<RectTransform>()->SetAnchoredPosition({0, 4});  // on the pill's top face
  return button;
}

// A picture under `parent` that no touch reaches.
Image* Picture(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
               std::string_view picture, Color placeholder = Color::white()) {
  Image* image = kit::Image(name, parent, pos, size, placeholder);
  image->raycastTarget = false;
  return art::Show(image, picture);
}

ViewItemDisplay* Display(Component* on, DisplayAnimType type) {
  auto* display = on->gameObject()->AddComponent<ViewItemDisplay>();
  display->displayAnimType = type;
  return display;
}

// Badges "Badge0".."Badge4" under `parent`, one per player level, each showing its level as the
// hub's level button does ("Lv 0" before the first passed job), so every screen agrees.
std::vector<Ref<Transform>> Badges(Component* parent, float size) {
  std::vector<Ref<Transform>> badges;
  for (int i = 0; i < 5; ++i) {
    Image* badge =
        art::Show(kit::Image("Badge" + std::to_string(i), parent, {0, 0}, {size, size}, kBadge),
                  "ui/victory_badge");
    kit::Text("Text", badge, "Lv " + std::to_string(i), {0, size * 0.06f},
              {size * 0.7f, size * 0.4f}, static_cast<int>(size / 4));
    badges.push_back(badge->transform());
  }
  return badges;
}

// A celebration object at height `y`: a one-off particle system the view plays when it shows.
ParticleSystem* Celebration(const std::string& name, Component* parent, float y) {
  return kit::Rect(name, parent, {0, y}, {10, 10})->gameObject()->AddComponent<ParticleSystem>();
}

// The end view's look over the grouped view's rows (their places and buttons kept: scripts tap
// them): a card behind them, the title on a ribbon, the buttons green and, for a win, three stars
// above the title with the coins and the level badge below the buttons.
void DressEndView(game::ViewDisplay* display, const std::string& title, bool won) {
  Transform* root = display->transform();
  // Groups of the view, so that they show and hide with it: the card fades in first.
  RectTransform* back = kit::Rect("group_cardfade", display, kCardPos, kCardSize);
  back->SetAsFirstSibling();
  Image* card = Picture("Card", back, {0, 0}, kCardSize, "ui/victory_panel", kCard);
  if (Transform* ribbon = root->Find("group_titlefade/Button" + title)) {
    ribbon->GetComponent<RectTransform>()->SetSizeDelta({640, 150});
    if (Image* face = ribbon->GetComponent<Image>())
      art::Show(face, won ? "ui/victory_ribbon" : "ui/fail_ribbon");
    if (Transform* label = ribbon->Find("Label")) {
      label->GetComponent<RectTransform>()->SetSizeDelta({480, 110});
      label->GetComponent<RectTransform>()->SetAnchoredPosition({0, 7});
      label->GetComponent<Text>()->SetFontSize(64);
    }
  }
  Transform* row = root->Find("group_buttonsspring");
  if (row) {
    for (Transform* button : row->children()) {
      if (Image* face = button->GetComponent<Image>()) art::Show(face, "ui/victory_button");
      if (Transform* label = button->Find("Label"))
        label->GetComponent<RectTransform>()->SetAnchoredPosition({0, 5});
      // A picture beside the word: an arrow on, a round arrow to play again.
      const std::string& name = button->gameObject()->name();
      if (name == "ButtonNext") ButtonIcon(button->GetComponent<Button>(), "ui/icon_next");
      if (name == "ButtonRestart") ButtonIcon(button->GetComponent<Button>(), "ui/icon_clear");
    }
  }
  if (!won) {
    // For a failure, a round arrow back to the start on the card: the way is to try again.
    Picture("Retry", card, Vector2{0, -140} - kCardPos, {180, 180}, "ui/fail_retry");
    return;
  }
  // For a win, three stars over the title and the coins and the level badge under the buttons,
  // on the card: they come and go with it, and the view's hide keeps its length.
  RectTransform* stars = kit::Rect("Stars", card, Vector2{0, 410} - kCardPos, {600, 200});
  for (int i = 0; i < 3; ++i)
    Picture("Star" + std::to_string(i), stars, {-170.0f + 170 * i, i == 1 ? 5.0f : 0},
            i == 1 ? Vector2{150, 150} : Vector2{120, 120}, "ui/victory_star");
  RectTransform* prizes = kit::Rect("Prizes", card, Vector2{0, -125} - kCardPos, {600, 140});
  Picture("Coins", prizes, {-180, 0}, {200, 120}, "ui/payout_coins");
  Image* badge = Picture("LevelBadge", prizes, {180, 0}, {130, 130}, "ui/victory_badge");
  // The level sits on the rosette's round middle, above its ribbons.
  Text* level = kit::Text("Level", badge, "", {0, 8}, {100, 56}, 32, Color::white());
  level->raycastTarget = false;
  badge->gameObject()->AddComponent<LevelText>()->text = level;
}

template <class View>
View* EndView(Component* canvas, const std::string& name, const std::string& title,
              const std::vector<std::string>& buttons, bool won) {
  game::ViewDisplay* display = views::GroupedView(
      canvas, name, {{"group_titlefade", {title}}, {"group_buttonsspring", buttons}});
  DressEndView(display, title, won);
  auto* view = display->gameObject()->AddComponent<View>();
  ParticleSystem* confetti = Celebration("Confetti", display, 250);
  particles::Confetti(*confetti, 40, {{255, 120, 160, 255}, {110, 200, 255, 255}}, 900, 2);
  ParticleSystem* sparkle = Celebration("Sparkle", display, -300);
  particles::Twinkle(*sparkle, 16, {1400, 160}, {kStarYellow, {255, 255, 255, 255}}, 46, 2.5f);
  particles::OnItsCanvas(*confetti);
  particles::OnItsCanvas(*sparkle);
  view->particles = {confetti->gameObject(), sparkle->gameObject()};
  if (Transform* next = display->transform()->Find("group_buttonsspring/ButtonNext"))
    view->nextBtn = next->GetComponent<Button>();
  return view;
}

}  // namespace

game::JinBiJiaoFuAnim2* BuildPayoutView(Component* canvas) {
  Image* panel =
      art::Show(kit::Image("Payout", canvas, {0, -40}, {900, 620}, kPanel), "ui/payout_panel");
  kit::Text("Title", panel, "Payout", {0, 262}, {800, 76}, 54, kInk);  // on the card's band
  Picture("BaseCoin", panel, {-340, 150}, {64, 64}, "ui/payout_coin");
  Picture("ResultCoin", panel, {-340, -50}, {64, 64}, "ui/payout_coin");
  auto* payout = panel->gameObject()->AddComponent<game::JinBiJiaoFuAnim2>();
  Display(panel, DisplayAnimType::Fade);  // in place: the stars fly to where the rate stays
  payout->jiChuTxt = Row(panel, "Base", "Base", 150);
  kit::Text("RateLabel", panel, "Stars %", {-200, 50}, {320, 80}, 44, kInk);
  RectTransform* rate = kit::Rect("Rate", panel, {160, 50}, {320, 80});
  Image* star = kit::Image("Star", rate, {-110, 0}, {70, 70});
  star->SetSprite(particles::StarSprite(kStarYellow));
  art::Show(star, "ui/payout_star");
  payout->biLvTxt = kit::Text("RateText", rate, "", {40, 0}, {220, 80}, 56, kInk);
  payout->biLvPack = rate;
  payout->jieGuoTxt = Row(panel, "Result", "Coins", -50);
  payout->jieGuoTxt->gameObject()->AddComponent<game::TextChangeAnim>();
  Button* collect = PillButton("Collect", panel, "Collect", {-150, -220}, kGreen, "green");
  collect->gameObject()->SetActive(false);
  payout->clickBtn = collect;
  payout->doubleBtn = PillButton("Double", panel, "x2", {150, -220}, kBlue, "blue");

  Image* offer =
      art::Show(kit::Image("DoubleOffer", canvas, {0, -40}, {700, 440}, kOffer), "ui/payout_offer");
  kit::Text("Title", offer, "Watch a video for double?", {0, 160}, {660, 70}, 40, kInk);
  payout->jinBiTxt = kit::Text("Single", offer, "0", {-140, 60}, {240, 80}, 52, kInk);
  payout->jinBiTxt2 =
      kit::Text("Doubled", offer, "0", {140, 60}, {240, 80}, 52, {0.8f, 0.3f, 0.1f, 1});
  payout->shuangBeiClickBtn = PillButton("Video", offer, "Video", {-140, -120}, kBlue, "blue");
  payout->shuangBeiCloseBtn = PillButton("Close", offer, "Close", {140, -120}, kRed, "red");
  payout->shuangBeiView = Display(offer, DisplayAnimType::Scale);
  return payout;
}

game::LevelUpAnim* BuildLevelUpView(Component* canvas) {
  RectTransform* root = kit::Stretch("LevelUp", canvas);
  auto* levelUp = root->gameObject()->AddComponent<game::LevelUpAnim>();
  auto* dim = kit::Stretch("Dim", root)->gameObject()->AddComponent<Image>();
  dim->SetColor({0, 0, 0, 0.6f});
  levelUp->blackBGView = Display(dim, DisplayAnimType::FadeFast);
  Image* corner = kit::Image("Corner", root, {-840, 440}, {150, 150}, Color::clear());
  kit::PinToEdge(corner, {0, 1});  // the corner badge keeps to the top-left corner
  levelUp->displayArray1 = Badges(corner, 130);
  ViewItemDisplay* cornerView = Display(corner, DisplayAnimType::Fade);
  cornerView->HideAtStart = false;
  levelUp->leftUpView = cornerView;
  RectTransform* centre = kit::Rect("Centre", root, {0, 0}, {150, 150});
  levelUp->displayArray2 = Badges(centre, 130);
  levelUp->centerTran = centre;
  return levelUp;
}

game::StarDisplayAnim* BuildStarEffect(Component* canvas, Vector2 from, Vector2 to) {
  RectTransform* root = kit::Rect("StarEffect", canvas, {0, 0}, {10, 10});
  auto* effect = root->gameObject()->AddComponent<game::StarDisplayAnim>();
  effect->startPos = kit::Rect("From", root, from, {10, 10});
  effect->endPos = kit::Rect("To", root, to, {10, 10});
  Image* star = kit::Image("Star", root, from, {80, 80});
  star->SetSprite(particles::StarSprite(kStarYellow));
  art::Show(star, "ui/payout_star");
  effect->star = star->transform();
  GameObject* sparkle = kit::Rect("Sparkle", effect->endPos.get())->gameObject();
  effect->liZi = sparkle->AddComponent<ParticleSystem>();
  particles::StarBurst(*effect->liZi, 12, {kGold, {255, 255, 240, 255}}, 300, 30);
  particles::OnItsCanvas(*effect->liZi);
  sparkle->SetActive(false);
  return effect;
}

game::VictoryView* BuildVictoryView(Component* canvas) {
  return EndView<game::VictoryView>(canvas, "Victory", "Well done!", {"Next"}, true);
}

game::FailView* BuildFailView(Component* canvas) {
  auto* view = EndView<game::FailView>(canvas, "Fail", "Try again!", {"Next", "Restart"}, false);
  if (Transform* restart = view->transform()->Find("group_buttonsspring/ButtonRestart"))
    view->restartBtn = restart->GetComponent<Button>();
  return view;
}

}  // namespace content::payout
