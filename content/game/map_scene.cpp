#include "content/game/map_scene.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/game/backdrops.h"
#include "content/kits/host/rate_us_kit.h"
#include "content/kits/platform/test_buttons.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/ren_wu_kit.h"
#include "content/kits/progression/xu_qiu_kuang_kit.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/lists/group_btn.h"
#include "presentation/views/view_item_display.h"
#include "progression/map/map_hub.h"
#include "progression/map/zhuang_shi.h"

namespace content::map {

namespace {

using namespace platform;
using game::DisplayAnimType;
using game::MapCtrl2;
using game::ViewItemDisplay;

constexpr Color kDark{0.12f, 0.12f, 0.16f, 1};
constexpr Color kButton{0.95f, 0.95f, 0.9f, 1};

// A shade per choice, so every choice of a group looks different.
Color Shade(Color base, int choice) {
  const float k = 1.0f - 0.28f * static_cast<float>(choice);
  return {base.r * k + 0.1f * choice, base.g * k, base.b * k + 0.15f * choice, 1};
}

// The button face for a button of `size`: the one picture of the nearest shape, tinted.
const char* FaceFor(Vector2 size) {
  const float aspect = size.x / size.y;
  return size.y <= 56 ? "ui/button_small" : aspect > 2.3f ? "ui/button_slim" : "ui/button";
}

// A button whose picture is a rounded face in `color`; with `icon` the picture sits at its left
// and the label beside it.
Button* LabelledButton(const std::string& name, Component* parent, const std::string& label,
                       Vector2 pos, Vector2 size, Color color = kButton, int fontSize = 32,
                       const char* icon = nullptr) {
  Button* button = kit::Button(name, parent, pos, size, color);
  if (Image* face = button->GetComponent<Image>()) art::Show(face, FaceFor(size))->SetColor(color);
  // The face keeps its picture's shape (220 x 100) inside the button: a taller touch area
  // ("Tap") has a face no higher than that, and its icon is sized to the face.
  const float faceHeight = std::min(size.y, size.x * 100 / 220);
  const float iconSide = std::min(faceHeight * 0.7f, 84.0f);
  const float shift = icon ? iconSide / 2 : 0;
  if (icon) {
    Image* picture = art::Show(
        kit::Image("Icon", button, {-size.x / 2 + iconSide / 2 + 10, 0}, {iconSide, iconSide}),
        icon);
    picture->raycastTarget = false;
  }
  kit::Text("Label", button, label, {shift, 0}, {size.x - 2 * shift, size.y}, fontSize, kDark);
  return button;
}

// --- the garage

struct GroupLook {
  Vector2 pos, size;
  Color color;          // the shop entry's colour under its picture
  const char* label;    // the shop row's heading
  const char* picture;  // "map/<picture>_<choice>"
};
constexpr GroupLook kGroupLooks[] = {
    {{0, -400}, {1920, 280}, {0.55f, 0.55f, 0.58f, 1}, "Floor", "map/floor"},
    {{-460, 130}, {200, 280}, {0.85f, 0.3f, 0.3f, 1}, "Poster", "map/poster"},
    {{640, -170}, {240, 200}, {0.85f, 0.2f, 0.2f, 1}, "Tools", "map/tools"},
    {{-760, -120}, {260, 340}, {0.6f, 0.45f, 0.3f, 1}, "Rack", "map/rack"},
    {{240, -190}, {420, 160}, {0.45f, 0.35f, 0.25f, 1}, "Bench", "map/bench"},
};
// The floors' own base colours: a band wider than its picture shows them at its ends.
constexpr Color kFloorBases[] = {
    {0.604f, 0.639f, 0.678f, 1}, {0.494f, 0.396f, 0.545f, 1}, {0.788f, 0.541f, 0.294f, 1}};

std::string ChoicePicture(int group, int choice) {
  return std::string(kGroupLooks[group].picture) + "_" + std::to_string(choice);
}

// Where the wall meets the floor, canvas units from the centre: the wall fills the screen above
// it and the floor below it, however high or wide the screen.
constexpr float kFloorTop = -260;

// The rect from the canvas's bottom (or `top`: its top) edge to kFloorTop, as wide as the canvas.
RectTransform* Band(const std::string& name, Component* parent, bool top) {
  RectTransform* band = kit::Stretch(name, parent);
  band->SetAnchors({0, top ? 0.5f : 0}, {1, top ? 1 : 0.5f});
  band->SetOffsetMin({0, top ? kFloorTop : 0});
  band->SetOffsetMax({0, top ? 0 : kFloorTop});
  return band;
}

Transform* GarageGroup(Component* parent, int index) {
  const auto& [name, choices, free] = kDecorationGroups[index];
  const GroupLook& look = kGroupLooks[index];
  // The floor (the first group) is the band under the wall; the others are pieces on it.
  const bool floor = index == 0;
  RectTransform* group = floor ? Band(std::string(name), parent, false)
                               : kit::Rect(std::string(name), parent, look.pos, look.size);
  for (int c = 0; c < choices; ++c) {
    const std::string choiceName = std::string(name) + "_" + std::to_string(c);
    Image* choice;
    if (floor) {
      // The band takes the screen's size; its picture keeps its shape, its skirting board along
      // the wall, repeats to the sides of a wider screen, and the band's own colour goes on
      // below it on a taller one.
      choice = kit::Stretch(choiceName, group)->gameObject()->AddComponent<Image>();
      choice->SetColor(kFloorBases[c]);
      Image* picture =
          art::Show(kit::Image("Picture", choice, {0, 0}, look.size), ChoicePicture(index, c));
      picture->rectTransform()->SetAnchors({0.5f, 1}, {0.5f, 1});
      picture->rectTransform()->SetPivot({0.5f, 1});
      picture->rectTransform()->SetAnchoredPosition({0, 0});
      picture->raycastTarget = false;
      backdrop::DrawOut(picture);
    } else {
      choice = art::Show(kit::Image(choiceName, group, {0, 0}, look.size, Shade(look.color, c)),
                         ChoicePicture(index, c));
    }
    choice->raycastTarget = false;
    choice->gameObject()->SetActive(c == 0);  // the scene's own choice
  }
  return group;
}

void Garage(Component* canvas) {
  RectTransform* garage = kit::Stretch("Garage", canvas);
  Band("Wall", garage, true)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor(backdrop::kMap.ToColor());
  // A window on the wall, clear of the demand bubble and the customer's place.
  art::Show(kit::Image("Window", garage, {560, 130}, {240, 180}), "map/window")->raycastTarget =
      false;
  Transform* groups[5];
  for (int i = 0; i < 5; ++i) groups[i] = GarageGroup(garage, i);
  auto* display = garage->gameObject()->AddComponent<game::MapBGDisplayCtrl>();
  display->diBanParent = groups[0];
  display->haiBaoParent = groups[1];
  display->gongJuXiangParent = groups[2];
  display->gongZuoJiaParent = groups[3];
  display->gongZuoTaiParent = groups[4];
}

// --- the shop owner and the customer

constexpr Color kOwnerColors[kOwnerFigures] = {{0.25f, 0.45f, 0.8f, 1},
                                               {0.2f, 0.6f, 0.45f, 1},
                                               {0.55f, 0.4f, 0.25f, 1},
                                               {0.85f, 0.4f, 0.6f, 1}};

// The owner stands on the floor too, his boots (225 below his place, as his parent lays him out)
// just below where the wall meets it.
constexpr float kOwnerY = kFloorTop - 20 + 225;

void Owner(Component* parent) {
  RectTransform* owner = kit::Rect("LaoBan", parent, {-180, kOwnerY}, {220, 380});
  auto* figures = owner->gameObject()->AddComponent<game::NanGuKeDisplay>();
  for (int i = 0; i < kOwnerFigures; ++i) {
    const std::string look = "people/owner" + std::to_string(i);
    Image* figure = art::Show(
        kit::Image("Figure" + std::to_string(i), owner, {0, 0}, {200, 360}, kOwnerColors[i]),
        look + "_body");
    // Head and arms are parts of their own, so they can nod and wave.
    art::Show(kit::Image("Head", figure, {0, 120}, {110, 110}, {0.98f, 0.85f, 0.7f, 1}),
              look + "_head");
    for (float x : {-72.f, 72.f})
      art::Show(kit::Image(x < 0 ? "ArmL" : "ArmR", figure, {x, 0}, {44, 130}, kOwnerColors[i]),
                look + "_arm");
    figure->gameObject()->SetActive(i == 0);
    figures->displayArray.emplace_back(figure->transform());
  }
}

// The speech bubble's picture "ui/speech_bubble": its shape, and the body the words go in (its
// rounded box without the tail and the outline), risen above the picture's middle by the tail.
constexpr Vector2 kBubbleShape{240, 120}, kBubbleBody{228, 88};
constexpr float kBubbleRise = 10;
// Between the measured words and the body's edge, each side: room too for a font that draws
// them a little wider than they measure (the words' rect takes the whole body but its outline).
constexpr Vector2 kBubblePadding{30, 12};
constexpr float kBubbleOutline = 6;
constexpr float kSpeechWrap = 360;  // longer words wrap onto more lines
constexpr int kSpeechSize = 36;

// A speech bubble on `parent` whose tail tip stands at `tip`, holding `words` whole: the words
// are measured (wrapped at kSpeechWrap) and the bubble, its picture's shape kept, made as large
// as they need.
Text* SpeechBubble(Component* parent, const std::string& words, Vector2 tip) {
  Image* bubble = kit::Image("Bubble", parent, tip, kBubbleShape, kButton);
  bubble->raycastTarget = false;
  Text* text = kit::Text("Label", bubble, words, {0, 0}, {kSpeechWrap, 100}, kSpeechSize, kDark);
  text->raycastTarget = false;
  RectTransform* box = text->rectTransform();
  box->SetSizeDelta({std::min(text->preferredWidth(), kSpeechWrap), 100});
  const Vector2 need{box->sizeDelta().x, text->preferredHeight()};
  const float k = std::max((need.x + 2 * kBubblePadding.x) / kBubbleBody.x,
                           (need.y + 2 * kBubblePadding.y) / kBubbleBody.y);
  bubble->rectTransform()->SetSizeDelta(kBubbleShape * k);
  bubble->rectTransform()->SetAnchoredPosition({tip.x, tip.y + kBubbleShape.y * k / 2});
  box->SetSizeDelta(kBubbleBody * k - Vector2{2, 2} * kBubbleOutline);
  box->SetAnchoredPosition({0, kBubbleRise * k});
  art::Show(bubble, "ui/speech_bubble");
  return text;
}

// The customer in parts: body, head and arms; the thankful look laughs with her arms up.
Image* CustomerLook(const std::string& name, Component* parent, Color color, bool thankful) {
  Image* look =
      art::Show(kit::Image(name, parent, {0, 0}, {180, 320}, color), "people/customer_body");
  art::Show(kit::Image("Head", look, {0, 105}, {120, 120}),
            thankful ? "people/customer_head_happy" : "people/customer_head");
  for (float x : {-62.f, 62.f}) {
    Image* arm =
        art::Show(kit::Image(x < 0 ? "ArmL" : "ArmR", look,
                             {thankful ? x * 1.15f : x, thankful ? 90.f : 10.f}, {40, 120}),
                  "people/customer_arm");
    if (thankful) arm->transform()->SetLocalEulerAngles({0, 0, x < 0 ? -150.f : 150.f});
  }
  return look;
}

// The customer walks on the floor in front of the bench, her feet (the bottom of her 320 high
// picture) on the floor's first row of tiles, below where the wall meets it.
constexpr float kCustomerY = kFloorTop - 45 + 160;
// Where her walk begins and ends: inside the 1920 units every screen shape shows, her raised
// arms and her bubble too, so she is never cut by the screen's edge; she fades in and out there.
constexpr float kCustomerWalkX = 820;
constexpr float kCustomerFade = 0.5f;

void Customer(Component* view, Component* canvas) {
  const auto point = [&](const char* name, Vector2 pos) {
    return kit::Rect(name, canvas, pos, {10, 10})->transform();
  };
  Transform* start = point("GuKeStart", {kCustomerWalkX, kCustomerY});
  Transform* stop = point("GuKeStop", {320, kCustomerY});
  Transform* end = point("GuKeEnd", {-kCustomerWalkX, kCustomerY});
  CanvasGroup* body = kit::Group("GuKe", view, {kCustomerWalkX, kCustomerY}, {180, 320});
  auto* customer = body->gameObject()->AddComponent<game::GuKeCtrl>();
  customer->fadeTime = kCustomerFade;
  Image* look1 = CustomerLook("Look1", body, {0.95f, 0.6f, 0.2f, 1}, false);
  Image* look2 = CustomerLook("Look2", body, {0.55f, 0.35f, 0.8f, 1}, true);
  SpeechBubble(look2, "Thanks!", {0, 168});  // its tail just above her head
  // A child-sized touch area under her feet; its face is the picture inside it.
  customer->btn =
      LabelledButton("PayBtn", body, "Tap", {0, -215}, {170, 120}, kButton, 32, "ui/icon_tap");
  customer->display1 = look1->transform();
  customer->display2 = look2->transform();
  customer->startPos = start;
  customer->movePos = stop;
  customer->endPos = end;
  // What starts the first walk: a start-up message 3 s in.
  auto* starter = body->gameObject()->AddComponent<game::MyGameStart>();
  starter->myMessage = game::MyMessage(body->gameObject(), "Move", "", {});
  starter->delayTime = 3;
}

// --- the normal controls

struct Controls {
  std::vector<Ref<ViewItemDisplay>> views;  // hidden one by one when decorating starts
};

void LevelPanel(Component* canvas, MapCtrl2* hub) {
  ViewItemDisplay* panel =
      views::ItemView(canvas, "DengJiView", {0, -40}, {820, 520}, DisplayAnimType::Scale, false);
  kit::Stretch("BG", panel)->gameObject()->AddComponent<Image>()->SetColor({0.2f, 0.24f, 0.34f, 1});
  kit::Text("Title", panel, "Player level", {0, 200}, {700, 70}, 44);
  for (int level = 0; level <= 4; ++level) {
    Text* display = kit::Text("Level" + std::to_string(level), panel,
                              "Level " + std::to_string(level) + " of 4", {0, 90}, {700, 60}, 40);
    display->gameObject()->SetActive(false);
    hub->dengJiDisplayArray.emplace_back(display->transform());
  }
  kit::Image("BarBG", panel, {0, -30}, {600, 50}, {0.1f, 0.1f, 0.12f, 1});
  Image* bar = kit::Image("Bar", panel, {0, -30}, {600, 50}, {0.35f, 0.8f, 0.4f, 1});
  bar->imageType = Image::Type::Filled;
  hub->dengJiJinDu = bar;
  hub->dengJiCloseBtn = LabelledButton("DengJiCloseBtn", panel, "Close", {0, -180}, {220, 80},
                                       {0.9f, 0.4f, 0.35f, 1});
  hub->dengJiView = panel;
}

void NormalControls(Component* canvas, MapCtrl2* hub) {
  RectTransform* pack = kit::Stretch("UIPack", canvas);
  hub->UIPack = pack;

  ViewItemDisplay* collection = views::ItemView(pack, "CollectionView", kCollectionButton,
                                                {220, 100}, DisplayAnimType::Scale, true);
  hub->collectionBtn = LabelledButton("CollectionBtn", collection, "Collection", {0, 0}, {220, 100},
                                      kButton, 26, "ui/icon_collection");

  ViewItemDisplay* level =
      views::ItemView(pack, "LevelBtnView", kLevelButton, {220, 100}, DisplayAnimType::Scale, true);
  Button* levelBtn = kit::Button("DengJiBtn", level, {0, 0}, {220, 100}, Color::clear());
  for (int i = 0; i <= 4; ++i) {
    Image* badge = art::Show(kit::Image("Badge" + std::to_string(i), levelBtn, {0, 0}, {200, 84},
                                        Shade({0.95f, 0.75f, 0.2f, 1}, i % 3)),
                             "ui/level_badge");
    badge->raycastTarget = false;
    kit::Text("Label", badge, "Lv " + std::to_string(i), {25, 0}, {150, 84}, 38, kDark);
    badge->gameObject()->SetActive(false);
    hub->dengJiImageArray.emplace_back(badge->transform());
  }
  hub->dengJiBtn = levelBtn;

  ViewItemDisplay* decorate = views::ItemView(pack, "HuanZhuangBtnView", kDecorateButton,
                                              {220, 100}, DisplayAnimType::Scale, true);
  hub->huanZhuangBtn = LabelledButton("HuanZhuangBtn", decorate, "Decorate", {0, 0}, {220, 100},
                                      {0.6f, 0.85f, 0.95f, 1}, 28, "ui/icon_decorate");

  // The job button's parent is the view the greeting shows.
  ViewItemDisplay* job =
      views::ItemView(pack, "BtnView", kJobButton, {300, 140}, DisplayAnimType::Scale, false);
  hub->btn = LabelledButton("Btn", job, "Go to work", {0, 0}, {300, 140}, {0.4f, 0.85f, 0.4f, 1},
                            34, "ui/icon_work");

  hub->levelUpBtn = LabelledButton("LevelUpBtn", pack, "Lv+", kLevelUpButton, {100, 60},
                                   {0.8f, 0.8f, 0.8f, 1}, 28);
  hub->levelReduceBtn = LabelledButton("LevelReduceBtn", pack, "Lv-", kLevelDownButton, {100, 60},
                                       {0.8f, 0.8f, 0.8f, 1}, 28);
  hub->ScaleAnimArray = {collection, level, decorate, job};
  // The button columns keep to their top corners, the job button and the test buttons to their
  // bottom ones, on every screen shape.
  for (Component* c : std::initializer_list<Component*>{collection, decorate})
    kit::PinToEdge(c, {0, 1});
  kit::PinToEdge(level, {1, 1});
  kit::PinToEdge(job, {1, 0});
  kit::PinToEdge(hub->levelUpBtn.get(), {0, 0});
  kit::PinToEdge(hub->levelReduceBtn.get(), {0, 0});
  // They change the player's level at a tap: a developer's, not a player's.
  TestButton(hub->levelUpBtn.get());
  TestButton(hub->levelReduceBtn.get());
}

// --- the decoration panel

// One shop entry: the choice's picture (moved into its slot by the entry), the select button over
// it with its chosen strip, and the buy or video button that covers it while it is locked.
void Entry(Component* row, int groupIndex, int choice, Color color) {
  const DecorationGroup& decoration = kDecorationGroups[groupIndex];
  const std::string group(decoration.name);
  const std::string item = group + "_" + std::to_string(choice);
  const int free = decoration.freeChoice;
  const bool isReward = choice != free && choice == (free == 2 ? 1 : 2);
  RectTransform* slot = kit::Rect(item, row, {-150.0f + 140 * choice, 0}, {120, 90});
  auto* entry = slot->gameObject()->AddComponent<game::ZhuangShiBuyItem>();
  // As the picture's info holds them, so the hub can mark an entry before its set-up runs.
  entry->itemName = item;
  entry->typeName = group;
  entry->displaySlot = kit::Rect("DisplaySlot", slot, {0, 0}, {120, 90})->transform();
  Image* picture = art::Show(kit::Image("Display", slot, {0, 0}, {120, 90}, color),
                             ChoicePicture(groupIndex, choice));
  picture->raycastTarget = false;
  auto* info = picture->gameObject()->AddComponent<game::ZhuangShiItemInfo>();
  info->key = item;
  info->groupId = group;
  info->price = choice == free ? 0 : isReward ? kDecorationRewardPrice : kDecorationPrice;
  info->isRewrad = isReward;
  entry->display = picture->transform();

  Button* select = kit::Button("SelectBtn", slot, {0, 0}, {120, 90}, Color::clear());
  auto* look = select->gameObject()->AddComponent<game::GroupBtn>();
  look->groupId = group;
  Image* on = kit::Image("Selected", select, {0, -52}, {120, 14}, {0.3f, 0.95f, 0.35f, 1});
  Image* off = kit::Image("Unselected", select, {0, -52}, {120, 14}, {0.3f, 0.3f, 0.3f, 1});
  look->selectedDisplay = on->transform();
  look->unselectedDisplay = off->transform();
  entry->selectBtn = select;

  Button* buy = kit::Button("BuyBtn", slot, {0, -20}, {120, 50}, {0.98f, 0.85f, 0.35f, 1});
  Image* coin = kit::Image("Coin", buy, {-38, 0}, {34, 34});
  coin->SetSprite(kit::DiscSprite({255, 205, 50, 255}));
  art::Show(coin, "ui/coin")->raycastTarget = false;
  entry->priceTxt = kit::Text("Price", buy, "0", {16, 0}, {80, 44}, 28, kDark);
  entry->buyBtn = buy;
  entry->rewardBtn =
      LabelledButton("RewardBtn", slot, "Video", {0, -20}, {120, 50}, {0.35f, 0.6f, 0.95f, 1}, 26);
}

// A sub-panel over the decoration panel: a look at the whole garage, with the panel put away.
void GarageView(Component* pack, MapCtrl2* hub) {
  ViewItemDisplay* show = views::ItemView(pack, "ZhuangShiBtnView", kGarageViewButton, {200, 80},
                                          DisplayAnimType::Scale, false);
  kit::PinToEdge(show, {1, 0});
  Button* showBtn =
      LabelledButton("ZhuangShiShowBtn", show, "Look", {0, 0}, {200, 80}, {0.6f, 0.85f, 0.95f, 1});
  hub->ScaleAnimArray2.emplace_back(show);
  ViewItemDisplay* view =
      views::ItemView(pack, "ZhuangShiView", {0, 420}, {700, 120}, DisplayAnimType::Scale, false);
  kit::PinToEdge(view, {0.5f, 1});
  kit::Stretch("BG", view)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor({0.15f, 0.18f, 0.25f, 0.9f});
  kit::Text("Title", view, "Your garage", {-110, 0}, {420, 70}, 40);
  auto* panel = view->gameObject()->AddComponent<game::ZhuangShiCtrl>();
  panel->showBtn = showBtn;
  panel->hideBtn =
      LabelledButton("ZhuangShiHideBtn", view, "Back", {230, 0}, {180, 80}, {0.9f, 0.4f, 0.35f, 1});
}

void DecorationPanel(Component* canvas, MapCtrl2* hub) {
  RectTransform* pack = kit::Stretch("HuanZhuangPack", canvas);
  hub->huanZhuangPack = pack;
  RectTransform* rows = kit::Rect("HuanZhuangBtnPack", pack, {0, 0}, {10, 10});
  kit::PinToEdge(rows, {1, 0.5f});  // the shop rows keep to the right edge
  hub->huanZhuangBtnPack = rows->gameObject();
  for (int g = 0; g < 5; ++g) {
    const DecorationGroup& group = kDecorationGroups[g];
    ViewItemDisplay* row =
        views::ItemView(rows, std::string(group.name) + "Row", {560, 190.0f - 120 * g}, {760, 110},
                        DisplayAnimType::Scale, false);
    kit::Stretch("BG", row)->gameObject()->AddComponent<Image>()->SetColor(
        {0.15f, 0.18f, 0.25f, 0.9f});
    kit::Text("Label", row, kGroupLooks[g].label, {-290, 0}, {160, 60}, 30);
    for (int c = 0; c < group.choices; ++c) Entry(row, g, c, Shade(kGroupLooks[g].color, c));
    hub->ScaleAnimArray2.emplace_back(row);
  }
  ViewItemDisplay* close = views::ItemView(pack, "CloseView", kDecorationClose, {200, 80},
                                           DisplayAnimType::Scale, false);
  kit::PinToEdge(close, {1, 0});
  hub->huanZhuangCloseBtn = LabelledButton("HuanZhuangCloseBtn", close, "Done", {0, 0}, {200, 80},
                                           {0.9f, 0.4f, 0.35f, 1});
  hub->ScaleAnimArray2.emplace_back(close);
  GarageView(pack, hub);
}

void BuildMap() {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas_Map");
  Garage(canvas);
  // Made first so the hub's fields can be filled while the scene is built; its Awake runs last,
  // after every view it drives has taken its resting values.
  auto* hub = GameObject::Create("MapCtrl")->AddComponent<MapCtrl2>();
  hub->laoBanIndexMax = kOwnerFigures;

  ViewItemDisplay* ren =
      views::ItemView(canvas, "RenView", {0, -60}, {1920, 600}, DisplayAnimType::Fade, false);
  Owner(ren);
  Customer(ren, canvas);
  hub->renView = ren;

  NormalControls(canvas, hub);
  BuildXuQiuKuang(canvas, false);
  DecorationPanel(canvas, hub);
  // Under the panels that pop up over the hub.
  coins::BuildGoldCounter(canvas, kGoldCounter, false);
  LevelPanel(canvas, hub);
  tasks::BuildTaskPanel(canvas, hub->UIPack.get(), kTaskButton, tasks::HubPool(),
                        hub->collectionBtn->transform());
  kit::PinToEdge(hub->UIPack->Find("RenWuBtn"), {1, 1});
  particles::BuildParticleManager(canvas);
  rewards::BuildWordManager(canvas);
  views::AlertPanel(canvas);
  coins::BuildBuyAlertView(canvas);
  BuildRateUsPrompt(canvas);
}

}  // namespace

}  // namespace content::map

CONTENT_SCENE("Map", content::order::kMap, content::map::BuildMap);
