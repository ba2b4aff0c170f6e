/*
 * Builds the task panel and its reward cards out of UI objects and returns the controller that
 * drives them. BuildTaskPanel makes the open button, the panel with its rows and chest, and then
 * the card view. Its helpers build one subtree apiece and either return a component for the
 * controller's lists or write straight into the controller's fields. Creation order matters
 * throughout: a later sibling lies over an earlier one, both in drawing and in taking clicks. List
 * order matters too, since rows, cards and rewards are stored by index.
 */
#include "content/kits/progression/ren_wu_kit.h"

#include <string>
#include <utility>

#include "content/art.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/prize_art.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/map/ren_wu_ctrl.h"

namespace content::tasks {

namespace {

using namespace platform;
using game::DisplayAnimType;
using game::ViewItemDisplay;

constexpr Color kDark{0.12f, 0.12f, 0.16f, 1};
constexpr Color kPanel{0.2f, 0.24f, 0.34f, 1};
constexpr Color kRow{0.28f, 0.33f, 0.45f, 1};
constexpr Color kGold{0.98f, 0.8f, 0.2f, 1};
// Colours run parallel to the reward keys. The array takes its size from the key list, so a new
// key compiles without a colour here and gets a default-filled one; extend both together, and the
// picture list too.
constexpr Color kItemColors[kCardItemKeys.size()] = {
    {0.9f, 0.3f, 0.3f, 1},  {0.3f, 0.6f, 0.95f, 1}, {0.35f, 0.8f, 0.4f, 1},
    {0.85f, 0.5f, 0.9f, 1}, {0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.85f, 0.85f, 1}};

// Turning off the raycast target lets clicks pass through the picture to the button or view
// beneath it.
Image* Decor(const std::string& name, Component* parent, Vector2 pos, Vector2 size, Color color) {
  Image* image = kit::Image(name, parent, pos, size, color);
  image->raycastTarget = false;
  return image;
}

// --- the panel

game::RenWuItem* Row(Component* panel, int index) {
  // Rows step down by 120 units at a height of 100, which leaves gaps of 20: indexes 0, 1 and 2
  // sit at y 170, 50 and -70. The last one ends at -120, just above the chest's glow, whose top is
  // at -130, so a fourth row would need a new layout.
  ViewItemDisplay* view =
      views::ItemView(panel, "Row" + std::to_string(index), {0, 170 - 120.0f * index}, {860, 100},
                      DisplayAnimType::Scale, true);
  art::Show(Decor("BG", view, {0, 0}, {860, 100}, kRow), "ui/task_row");
  auto* row = view->gameObject()->AddComponent<game::RenWuItem>();
  row->wenZiTxt = kit::Text("Text", view, "", {-160, 0}, {480, 80}, 30);
  row->wenZiTxt->raycastTarget = false;
  Image* back =
      art::Show(Decor("Bar", view, {240, 0}, {280, 36}, {0.1f, 0.1f, 0.12f, 1}), "ui/task_bar");
  // The inner area leaves a rim of the dark bar around the fill: 8 units at the left and right, 7
  // above and below.
  RectTransform* area = kit::Rect("Display", back, {0, 0}, {264, 22});
  auto* display = area->gameObject()->AddComponent<game::ProgressBarDisplay>();
  Image* fill =
      art::Show(Decor("Fill", area, {0, 0}, {264, 22}, {0.36f, 0.77f, 0.29f, 1}), "ui/task_fill");
  // A filled image draws just the given fraction of itself, so progress changes the fill amount
  // and not the rectangle's size. Zero gives an empty bar until progress is set.
  fill->imageType = Image::Type::Filled;
  fill->fillMethod = Image::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  display->fill = fill;
  // The bar is wired in two steps: the row knows the ProgressBar2, which reaches the fill image
  // through the display component on the inner area.
  auto* bar = back->gameObject()->AddComponent<game::ProgressBar2>();
  bar->display = display;
  row->progressBar = bar;
  Image* tick = Decor("Finish", view, {400, 0}, {50, 50}, {0.3f, 0.95f, 0.35f, 1});
  tick->SetSprite(kit::DiscSprite({80, 240, 90, 255}));
  art::Show(tick, "ui/mark_right");
  tick->gameObject()->SetActive(false);
  row->finishMark = tick->transform();
  return row;
}

void Chest(Component* panel, game::RenWuCtrl* ctrl) {
  // The glow is created before the chest button under the same parent, so it stays behind the
  // chest.
  Image* glow = Decor("Guang", panel, kChest, {280, 200}, {1, 0.95f, 0.5f, 0.8f});
  glow->SetSprite(kit::DiscSprite({255, 240, 130, 255}));
  art::Show(glow, "ui/reward_glow");
  ctrl->guang = glow->transform();
  Button* chest = kit::Button("BaoXiang", panel, kChest, {200, 150}, {0.45f, 0.3f, 0.15f, 1});
  auto* pulse = chest->gameObject()->AddComponent<game::UIScaleAnim>();
  // The pulse waits to be started from elsewhere. Equal minimum and maximum make its duration a
  // fixed 0.5.
  pulse->autoStart = false;
  pulse->durationMin = pulse->durationMax = 0.5f;
  // Clearing the colour instead of removing the Image keeps the button's click area, which it
  // needs because both chest pictures ignore raycasts.
  chest->GetComponent<Image>()->SetColor(Color::clear());  // the pictures are the chest
  // The closed and open pictures share one place and size, so swapping them does not shift the
  // chest.
  Image* closed = art::Show(
      Decor("BaoXiangGuan", chest, {0, 0}, {190, 140}, {0.6f, 0.38f, 0.18f, 1}), "ui/chest_closed");
  Image* open = art::Show(Decor("BaoXiangKai", chest, {0, 0}, {190, 140}, kGold), "ui/chest_open");
  ctrl->btn = chest;
  ctrl->baoXiangGuan = closed->transform();
  ctrl->baoXiangKai = open->transform();
}

// --- the cards

game::CardItem* Card(Component* view, int index) {
  // The outer view carries the column position and the inner one holds the card at offset zero, so
  // slot and card have separate displays to animate. The index must be 0 to 2, the range of
  // kCardX.
  ViewItemDisplay* slot =
      views::ItemView(view, "CardSlot" + std::to_string(index), {kCardX[index], kCardY}, {320, 440},
                      DisplayAnimType::Scale, false);
  ViewItemDisplay* own = views::ItemView(slot, "Card" + std::to_string(index), {0, 0}, {320, 440},
                                         DisplayAnimType::Scale, true);
  auto* card = own->gameObject()->AddComponent<game::CardItem>();
  // This button covers the whole card and is created first, so the buttons added to the card later
  // lie above it and get their own clicks.
  Button* click = kit::Button("ClickBtn", own, {0, 0}, {320, 440}, {0.95f, 0.95f, 0.9f, 1});
  card->clickBtn = click;

  click->GetComponent<Image>()->SetColor(Color::clear());  // the card's sides are its pictures
  Image* back = art::Show(Decor("BeiMian", click, {0, 0}, {300, 420}, {0.25f, 0.4f, 0.85f, 1}),
                          "ui/card_back");
  card->beiMian = back->transform();
  Image* face = art::Show(Decor("ZhengMian", click, {0, 0}, {300, 420}, {1, 0.97f, 0.88f, 1}),
                          "ui/card_face");
  // The card starts with its back showing. Hiding the face also hides the rewards parented to it.
  face->gameObject()->SetActive(false);
  card->zhengMian = face->transform();
  // Reward k goes to index k of the card's list, in the order of kCardItemKeys, and starts hidden.
  for (std::size_t k = 0; k < kCardItemKeys.size(); ++k) {
    // A showroom car, the width of the card's sun.
    Image* item = Decor(std::string(kCardItemKeys[k]), face, {0, 40}, {240, 144}, kItemColors[k]);
    art::Show(item, kCardItemPictures[k]);
    item->gameObject()->SetActive(false);
    card->jiangLiItems.emplace_back(item->transform());
  }
  Image* coins = Decor("JinBi", face, {0, 40}, {220, 132}, kGold);
  coins->SetSprite(kit::DiscSprite({250, 205, 50, 255}));
  art::Show(coins, "ui/payout_coins");
  kit::Text("Name", coins, "500 coins", {0, -110}, {260, 60}, 38, kDark)->raycastTarget = false;
  coins->gameObject()->SetActive(false);
  // Coins come after the keyed rewards, so with six keys they are entry 6, the last. Anything that
  // picks a reward by index depends on this.
  card->jiangLiItems.emplace_back(coins->transform());

  // The video offer lies inside the card, from y -202 to -138, and so must be created after the
  // click button that covers the same area.
  card->jinBiBtn =
      prize::Labelled("JinBiBtn", own, "x3", {0, -170}, {220, 64}, {0.55f, 0.8f, 1, 1}, 34);
  prize::Picture("Mark", card->jinBiBtn.get(), {-60, 0}, {50, 50}, "ui/video_mark");
  // At offset -290 and 90 high, the take button's top is at -245, which is 25 units below the
  // card's lower edge at -220.
  Button* take =
      prize::Labelled("CloseBtn", own, "Take", kTakeOffset, {220, 90}, {0.4f, 0.85f, 0.4f, 1}, 40);
  // A display of its own lets the take button appear and disappear apart from the card.
  auto* takeView = take->gameObject()->AddComponent<ViewItemDisplay>();
  takeView->displayAnimType = DisplayAnimType::Scale;
  card->closeBtn = take;
  RectTransform* sparkle = kit::Rect("LiZi", own, {0, 0}, {10, 10});
  card->liZi = sparkle->gameObject()->AddComponent<ParticleSystem>();
  particles::StarBurst(*card->liZi, 16, {Color32::From(kGold), {255, 255, 240, 255}}, 420, 40, 1);
  particles::OnItsCanvas(*card->liZi);
  return card;
}

}  // namespace

// The first number is not the position in the list: 2 is skipped, so the 500 coin task is entry 2
// but has number 3. The goal stands both in the two texts and in the last field, and these must be
// changed together.
std::vector<game::RenWuInfo> HubPool() {
  using game::RenWuInfo;
  return {
      RenWuInfo{0, "完成1次服务", "Finish 1 job", 0, 1},
      RenWuInfo{1, "完成2次服务", "Finish 2 jobs", 0, 2},
      RenWuInfo{3, "赚500金币", "Earn 500 coins", 0, 500},
      RenWuInfo{4, "赚1000金币", "Earn 1000 coins", 0, 1000},
      RenWuInfo{5, "服务3位顾客", "Serve 3 customers", 0, 3},
      RenWuInfo{6, "服务6位顾客", "Serve 6 customers", 0, 6},
  };
}

// A null openParent puts the open button on the canvas. The pool is moved into the controller, and
// the controller belongs to the panel's object, so the caller gets a pointer it must not delete.
game::RenWuCtrl* BuildTaskPanel(Component* canvas, Component* openParent, Vector2 openPos,
                                std::vector<game::RenWuInfo> pool, Transform* shouCangPos) {
  // The task button: its face tinted, the clipboard at its left and the word beside it.
  const Color openColor{1, 0.9f, 0.55f, 1};
  Button* open =
      kit::Button("RenWuBtn", openParent ? openParent : canvas, openPos, {220, 100}, openColor);
  // The tint is applied again after the picture is set, so it holds whatever art::Show does to the
  // colour.
  art::Show(open->GetComponent<Image>(), "ui/button")->SetColor(openColor);
  art::Show(Decor("Icon", open, {-68, 0}, {70, 70}, Color::white()), "ui/icon_tasks");
  kit::Text("Label", open, "Tasks", {35, 0}, {150, 100}, 34, kDark)->raycastTarget = false;
  Image* dot = Decor("HongDian", open, {100, 42}, {40, 40}, {0.95f, 0.2f, 0.2f, 1});
  dot->SetSprite(kit::DiscSprite({240, 50, 50, 255}));

  ViewItemDisplay* panel =
      views::ItemView(canvas, "RenWuPanel", {0, 0}, {960, 720}, DisplayAnimType::Scale, false);
  // The board is the panel's first child and so lies behind the rest. Unlike Decor pictures it
  // keeps its raycast target, which stops clicks from falling through the panel.
  Image* board = kit::Stretch("BG", panel)->gameObject()->AddComponent<Image>();
  board->SetColor(kPanel);
  art::Show(board, "ui/task_panel");
  kit::Text("Title", panel, "Tasks", {0, 298}, {600, 70}, 50)->raycastTarget = false;
  auto* ctrl = panel->gameObject()->AddComponent<game::RenWuCtrl>();
  ctrl->renWuInfos = std::move(pool);
  ctrl->openBtn = open;
  ctrl->hongDian = dot->transform();
  ctrl->shouCangPos = shouCangPos;
  for (int i = 0; i < game::RenWuCtrl::kTaskCount; ++i)
    ctrl->renWuItems.emplace_back(Row(panel, i));
  Chest(panel, ctrl);
  Button* close = prize::Close(
      kit::Button("RenWuCloseBtn", panel, kPanelClose, {80, 80}, {0.9f, 0.4f, 0.35f, 1}));
  // The close button calls the panel's method by its name as text, so renaming that method means
  // changing this string as well.
  close->onClick.AddSceneListener(panel, "Hide");

  // The card view is a sibling of the panel, not a child, so it fades on its own and is not scaled
  // with the panel. Being created later, it covers the panel, and its cover image takes the clicks
  // meant for what lies below.
  ViewItemDisplay* cards =
      views::ItemView(canvas, "KaPaiView", {0, 0}, {1920, 1080}, DisplayAnimType::Fade, false);
  kit::Stretch("Cover", cards)->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.75f});
  ctrl->kaPaiView = cards;
  for (int i = 0; i < 3; ++i) ctrl->cardItems.emplace_back(Card(cards, i));
  return ctrl;
}

}  // namespace content::tasks
