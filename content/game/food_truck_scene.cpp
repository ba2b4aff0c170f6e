#include "content/game/food_truck_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "content/art.h"
#include "content/game/backdrops.h"
#include "content/kits/interaction/colouring_kit.h"
#include "content/kits/levels/car_lamp.h"
#include "content/kits/levels/paint_kit.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/kits/levels/till_kit.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/coin_kit.h"
#include "content/kits/progression/payout_kit.h"
#include "content/kits/progression/xu_qiu_kuang_kit.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/group_mark.h"
#include "interaction/trigger_activation.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/pen_se_game.h"
#include "levels/food_truck/she_bei_display.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "levels/repair/car_lamp_game.h"
#include "levels/repair/part_pop_up.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/image/texture.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/screens/transitions.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_locks.h"
#include "progression/customer/coin_payout.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"

namespace content::lv3 {

namespace {

using namespace platform;
using game::CheCtrl;
using game::DisplayAnimType;
using game::Lv5Class2Manager;
using game::Lv5GameManager;

constexpr Color kInk{0.1f, 0.1f, 0.15f, 1};
constexpr Color kTruckColors[4] = {{0.85f, 0.3f, 0.25f, 1},
                                   {0.25f, 0.5f, 0.85f, 1},
                                   {0.3f, 0.7f, 0.35f, 1},
                                   {0.6f, 0.35f, 0.75f, 1}};
constexpr Vector2 kTruckSize{760, 400};
constexpr Vector2 kItemSize{150, 150};
constexpr Vector2 kMenuButtonSize{130, 90};

// The truck field each slot of `kSlots` fills, in the same order.
constexpr Ref<Transform> CheCtrl::*kFields[11] = {
    &CheCtrl::yanSeParent,    &CheCtrl::lunTai,    &CheCtrl::zhaoPai,   &CheCtrl::dangBan,
    &CheCtrl::jinShuJuanLian, &CheCtrl::fanBuLian, &CheCtrl::yinLiaoJi, &CheCtrl::bingQiLinJi,
    &CheCtrl::kaoTai,         &CheCtrl::jianGuo,   &CheCtrl::jiangLiao};
// Button and item labels (the default font has no Chinese).
constexpr const char* kLabels[11] = {"Paint", "Tyres", "Sign",  "Fender", "Shutter", "Curtain",
                                     "Drink", "Ice",   "Grill", "Nuts",   "Sauce"};

// The sign slot: each of its roof boards shows the shop's sign "ShopSign" (trucks/shop_sign: what
// the truck sells) on its panel, the same place on every board (its units).
constexpr std::string_view kSignKey = kSlots[2].key;
constexpr Vector2 kShopSignPos{0, 3}, kShopSignSize{260, 38};

std::string VariantName(const Slot& slot, int grade) {
  return std::string(slot.key) + "_" + std::to_string(grade);
}

// Each slot's pictures, "trucks/<kind>_<grade>" (content/resources/art/trucks/), in `kSlots`'
// order; the colour slot's variants are paints of the body's own shape, its items paint tins.
constexpr const char* kArt[11] = {"paint", "tyre",     "sign",  "fender", "shutter", "curtain",
                                  "drink", "icecream", "grill", "nuts",   "sauce"};

std::string ArtName(const Slot& slot, int grade) {
  return std::string("trucks/") + kArt[&slot - kSlots.data()] + "_" + std::to_string(grade);
}

// The strips (sign, fender, shutter, curtain) are too long and thin to read at item size: their
// items show a little truck wearing them.
std::string ItemArtName(const Slot& slot, int grade) {
  const bool strip = slot.size.x > 2 * slot.size.y && &slot != kSlots.data();
  return ArtName(slot, grade) + (strip ? "_icon" : "");
}

// Each slot's own colour, brighter for higher grades; the colour slot's grades are paints.
constexpr Color kSlotColors[11] = {{0, 0, 0, 1},
                                   {0.5f, 0.55f, 0.7f, 1},
                                   {1, 0.6f, 0.2f, 1},
                                   {0.8f, 0.8f, 0.85f, 1},
                                   {0.6f, 0.65f, 0.75f, 1},
                                   {0.95f, 0.5f, 0.65f, 1},
                                   {0.3f, 0.8f, 0.95f, 1},
                                   {1, 0.75f, 0.85f, 1},
                                   {0.8f, 0.35f, 0.2f, 1},
                                   {0.85f, 0.65f, 0.35f, 1},
                                   {0.95f, 0.85f, 0.3f, 1}};
constexpr Color kPaints[3] = {
    {0.95f, 0.8f, 0.25f, 1}, {0.35f, 0.75f, 0.4f, 1}, {0.3f, 0.55f, 0.95f, 1}};

// `slot` is an element of `kSlots`.
Color VariantColor(const Slot& slot, int grade) {
  const auto index = &slot - kSlots.data();
  if (index == 0) return kPaints[grade - 2];
  const float k = 0.55f + 0.225f * static_cast<float>(grade - 2);
  const Color base = kSlotColors[index];
  return {base.r * k, base.g * k, base.b * k, 1};
}

// The body's shape, `w` x `h` pixels with rounded corners (edges smoothed over a pixel): the
// colour canvas and every paint sprayed on it share it, so a paint keeps the corners.
std::shared_ptr<Sprite> BodySprite(Color color, int w, int h) {
  const Color32 c = Color32::From(color);
  auto texture = Texture2D::Create(w, h);
  const int tw = texture->width(), th = texture->height();
  const std::span<Color32> pixels = texture->pixels();
  // Rounded corners: only pixels within the radius of a corner are partly covered. Made row by
  // row (the scene builds a few dozen of these, a third of its build time pixel by pixel), and
  // in each row only the pixels within the radius of a side are worked out: the columns
  // between take one value, the one they would each work out.
  constexpr float kRadius = 30;
  const auto dxAt = [&](int x) {
    return std::max(0.0f, std::max(kRadius - x - 0.5f, x + 0.5f - (w - kRadius)));
  };
  int left = 0, right = tw;  // the columns [left, right) are clear of both sides' radius
  while (left < tw && dxAt(left) > 0) ++left;
  while (right > left && dxAt(right - 1) > 0) --right;
  for (int y = 0; y < th; ++y) {
    const float dy = std::max(0.0f, std::max(kRadius - y - 0.5f, y + 0.5f - (h - kRadius)));
    const auto pixel = [&](float dx) -> Color32 {
      const float cover =
          dx == 0 && dy == 0
              ? 1.0f
              : std::clamp(kRadius + 0.5f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      return {c.r, c.g, c.b, static_cast<std::uint8_t>(c.a * cover)};
    };
    Color32* row = pixels.data() + std::size_t(y) * std::size_t(tw);
    for (int x = 0; x < left; ++x) row[x] = pixel(dxAt(x));
    std::fill(row + left, row + right, pixel(0));
    for (int x = right; x < tw; ++x) row[x] = pixel(dxAt(x));
  }
  texture->Apply();
  return Sprite::Create(texture);
}

Image* Picture(const std::string& name, Component* parent, Vector2 pos, Vector2 size, Color color) {
  Image* image = kit::Image(name, parent, pos, size, color);
  image->raycastTarget = false;
  return image;
}

void Label(Component* parent, const std::string& text, Vector2 size, int fontSize = 26) {
  kit::Text("Label", parent, text, {0, 0}, size, fontSize, kInk)->raycastTarget = false;
}

// The button face of the nearest shape for a button of `size`: a tile, a pill or a slim pill.
const char* FaceFor(Vector2 size) {
  const float aspect = size.x / size.y;
  return aspect < 1.8f ? "ui/truck_menu_button" : aspect > 2.3f ? "ui/step_button" : "ui/button";
}

Button* LabelledButton(const std::string& name, Component* parent, const std::string& text,
                       Vector2 pos, Vector2 size, Color color) {
  Button* button = kit::Button(name, parent, pos, size, color);
  art::Show(button->GetComponent<Image>(), FaceFor(size))->SetColor(color);
  Label(button, text, size, 34);
  return button;
}

// A button shown and hidden by its own view.
Button* ViewButton(const std::string& name, Component* parent, const std::string& text, Vector2 pos,
                   Color color) {
  Button* button = LabelledButton(name, parent, text, pos, {280, 110}, color);
  button->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      DisplayAnimType::Scale;
  return button;
}

void AddSounds() {
  for (const char* clip :
       {"开车",   "走路",           "泡泡",     "安装装饰",     "简短喷漆", "shua",
        "拿物品", "电子数字蹦数字", "鼓掌欢呼", "小成功",       "通关",     "3金币",
        "收银机", "错误",           "按钮弹出", "daojuchuxian", "弹出框",   "滑入",
        "飞入",   "螺丝落下",       "箭头音效", "转螺丝",       "咔"})
    Audio::AddClip(AudioClip(clip, false, 0.5));
}

// A game state of its own for a scene opened on its own: car 0 served to a customer wanting it.
void DirectGameState() {
  game::TotalGameManager* tgm = game::CreateTotalGameManager();
  tgm->carIndex = tgm->carIndex_need = 0;
  tgm->xuQiuType0Value.assign(kDirectFoods.begin(), kDirectFoods.end());
  tgm->xuQiuType1Value.assign(kDirectParts.begin(), kDirectParts.end());
  tgm->starCountTarget = kDirectTarget;
}

// --- the trucks

// A slot with its variants, every one off: grades 2 to 4, the tyre slots' default first.
RectTransform* BuildSlot(Component* truck, const Slot& slot, std::string_view name, Vector2 pos) {
  RectTransform* rect = kit::Rect(std::string(name), truck, pos, slot.size);
  const bool tyre = slot.key == kSlots[1].key;
  if (tyre) {
    art::Show(Picture("def", rect, {0, 0}, slot.size, {0.2f, 0.2f, 0.22f, 1}), "trucks/tyre_def");
  }
  // The body's variants are its white shape tinted: one picture serves them all (nothing paints
  // on a variant; the colour canvas has a picture of its own).
  std::shared_ptr<Sprite> body;
  for (int grade = 2; grade <= kTopGrade; ++grade) {
    Image* variant =
        Picture(VariantName(slot, grade), rect, {0, 0}, slot.size, VariantColor(slot, grade));
    if (&slot == kSlots.data()) {
      if (!body)
        body = BodySprite(Color::white(), static_cast<int>(slot.size.x),
                          static_cast<int>(slot.size.y));
      variant->SetSprite(body);
    } else
      art::Show(variant, ArtName(slot, grade));
    // Every sign board carries the shop's sign on its panel (the same place on each board).
    if (slot.key == kSignKey)
      art::Show(Picture("ShopSign", variant, kShopSignPos, kShopSignSize, Color::clear()),
                "trucks/shop_sign");
    variant->gameObject()->SetActive(false);
  }
  return rect;
}

// A dashed frame, shown over a slot while one of its items is held.
std::shared_ptr<Sprite> DashedFrame() {
  return kit::MakeSprite(32, 32, [](int x, int y, int w, int h) -> Color32 {
    const bool edge = x < 2 || y < 2 || x >= w - 2 || y >= h - 2;
    const bool dash = ((x + y) / 4) % 2 == 0;
    return edge && dash ? Color32{255, 255, 255, 230} : Color32{255, 255, 255, 0};
  });
}

// The slot's kind on the slot, its fade (hides it while a first-time game runs) and its dotted
// outline beside it (not a child: the children are the variants).
template <class Kind>
Kind* Equip(RectTransform* slot, Component* truck, bool outline = true) {
  auto* kind = slot->gameObject()->AddComponent<Kind>();
  slot->gameObject()->AddComponent<game::UIFadeAnim>()->AutoStart = false;
  if (outline) {
    Image* frame = Picture(slot->objectName() + "XuXian", truck, slot->anchoredPosition(),
                           slot->sizeDelta() + Vector2{16, 16}, Color::white());
    frame->SetSprite(DashedFrame());
    kind->xuXian = frame->gameObject();
  }
  return kind;
}

// The tyres: the front slot heads a chain that fits the rear one alike.
void BuildTyres(Component* truck, CheCtrl* che) {
  const Slot& slot = kSlots[1];
  RectTransform* front = BuildSlot(truck, slot, slot.key, slot.pos);
  RectTransform* rear = BuildSlot(truck, slot, kRearTyre, kRearTyrePos);
  auto* head = Equip<game::SheBeiDisplay3>(front, truck);
  auto* next = Equip<game::SheBeiDisplay3>(rear, truck, false);  // fitted through the head
  head->nextDisplay = next;
  head->defTran = front->Find("def");
  next->defTran = rear->Find("def");
  for (RectTransform* tyre : {front, rear}) tyre->Find("def")->gameObject()->SetActive(true);
  che->lunTai = front;
}

// The colour canvas: the truck's body, back to its own colour on a clear.
game::ImageChange3* BuildBody(Component* truck, Color color) {
  const Vector2 size = kSlots[0].size;
  // Untinted and of the canvas's size: the spray paints its pixels one for one.
  Image* body = Picture("Body", truck, kSlots[0].pos, size, Color::white());
  auto* canvas = body->gameObject()->AddComponent<game::ImageChange3>();
  canvas->width = static_cast<int>(size.x);
  canvas->height = static_cast<int>(size.y);
  canvas->displayDef = BodySprite(color, canvas->width, canvas->height);
  body->SetSprite(canvas->displayDef);
  canvas->imageCanvas = body;
  return canvas;
}

// The cook (truck units), shown at the till only: he serves from behind the stall beside the
// truck's back (the till's "Food", kTillLayout), as tall as the customers he serves, the stall
// and its dishes hiding him from the waist down and his head left of the till's button.
constexpr Vector2 kCookPos{400, 63}, kCookSize{180, 216};

CheCtrl* BuildTruck(Component* car, int index) {
  RectTransform* truck = kit::Rect("Truck" + std::to_string(index), car, {0, 0}, kTruckSize);
  auto* che = truck->gameObject()->AddComponent<CheCtrl>();
  che->yanSe = BuildBody(truck, kTruckColors[index]);
  // The paint over the body, under everything else on it.
  RectTransform* paint = BuildSlot(truck, kSlots[0], kSlots[0].key, kSlots[0].pos);
  che->yanSeParent = paint;
  Equip<game::SheBeiDisplay2>(paint, truck);
  // The body's outline, stripe and door over whatever paint it wears.
  art::Show(Picture("Trim", truck, kSlots[0].pos, kSlots[0].size, Color::clear()), "trucks/trim");
  const Color cab{kTruckColors[index].r * 0.8f, kTruckColors[index].g * 0.8f,
                  kTruckColors[index].b * 0.8f, 1};
  art::Show(Picture("Cab", truck, {-420, -20}, {120, 200}, cab),
            "trucks/cab_" + std::to_string(index));
  art::Show(Picture("Window", truck, {60, 40}, {460, 120}, {0.15f, 0.17f, 0.22f, 1}),
            "trucks/window");
  art::Show(Picture("Name", truck, {-250, 80}, {180, 50}, {1, 1, 1, 0.6f}), "trucks/emblem");
  game::DianYuanCtrl* assistant = till::BuildAssistant(truck, kCookPos, kCookSize);
  assistant->gameObject()->SetActive(false);
  che->dianYuan = assistant->transform();
  std::vector<game::SheBeiDisplay*> group;  // fender, shutter, curtain: one at a time
  for (std::size_t i = 1; i < kSlots.size(); ++i) {
    const Slot& slot = kSlots[i];
    if (i == 1) {
      BuildTyres(truck, che);
      continue;
    }
    RectTransform* rect = BuildSlot(truck, slot, slot.key, slot.pos);
    che->*kFields[i] = rect;
    if (slot.grouped)
      group.push_back(Equip<game::SheBeiDisplay4>(rect, truck));
    else
      Equip<game::SheBeiDisplay>(rect, truck);
  }
  for (game::SheBeiDisplay* slot : group)
    for (game::SheBeiDisplay* other : group)
      if (other != slot) slot->groupItems.emplace_back(other);
  return che;
}

// "Car": the trucks, one per car index; the level keeps one and moves this whole rect.
RectTransform* BuildTrucks(Component* canvas, std::vector<Ref<Transform>>& trucks) {
  RectTransform* car = kit::Rect("Car", canvas, kTruckPos, kTruckSize);
  for (int i = 0; i < 4; ++i) trucks.emplace_back(BuildTruck(car, i)->transform());
  return car;
}

// --- the menus

// A category's tile: the slot's own picture, as the demand box asks for it, its word small below.
Button* CategoryButton(std::size_t slot, Component* pack, Vector2 at) {
  constexpr Color kTile{0.96f, 0.93f, 0.82f, 1};
  Button* button = kit::Button(std::string(kSlots[slot].key), pack, at, kMenuButtonSize, kTile);
  art::Show(button->GetComponent<Image>(), FaceFor(kMenuButtonSize))->SetColor(kTile);
  if (const char* picture = XuQiuPicture(kSlots[slot].key))
    art::Show(Picture("Icon", button, {0, 14}, {52, 52}, Color::white()), picture);
  kit::Text("Label", button, kLabels[slot], {0, -21}, {116, 24}, 20, kInk)->raycastTarget = false;
  return button;
}

void BuildCategoryButtons(Component* pack, bool device) {
  int row = 0;
  for (std::size_t i = 0; i < kSlots.size(); ++i) {
    if (kSlots[i].device != device) continue;
    CategoryButton(i, pack, MenuButton(device, row++) - kMenuPos)
        ->gameObject()
        ->AddComponent<game::Lv5Class1Btn>();
  }
}

void BuildCategoryMenu(Canvas* canvas, Lv5Class2Manager* menus) {
  CanvasGroup* group = kit::Group("Class1View", canvas, kMenuPos, {330, 940});
  kit::PinToEdge(group, {1, 0.5f});  // the menu and its "Finish" keep to the right edge
  Image* board = kit::Stretch("BG", group)->gameObject()->AddComponent<Image>();
  board->SetColor({0.3f, 0.33f, 0.4f, 1});
  art::Show(board, "ui/truck_menu_tall");
  auto* view = group->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = DisplayAnimType::Fade;
  menus->class1View = view;
  RectTransform* devices = kit::Rect("Devices", group, {0, 0}, {10, 10});
  BuildCategoryButtons(devices, true);
  menus->class1ItemPack = devices->gameObject();
  RectTransform* decorations = kit::Rect("Decorations", group, {0, 0}, {10, 10});
  BuildCategoryButtons(decorations, false);
  menus->class1_2ItemPack = decorations->gameObject();
  menus->class1_2FinBtn = LabelledButton("Finish", decorations, "Finish", kFinishPos - kMenuPos,
                                         {260, 90}, {0.4f, 0.85f, 0.4f, 1});
  ButtonIcon(menus->class1_2FinBtn.get(), "ui/icon_done");  // a tick: the truck is done
}

// The grade-3 item's price tag: a buy button over it, the price below, the bought mark.
void PriceTag(Image* item) {
  RectTransform* tag = kit::Rect("PriceTag", item, {0, 0}, kItemSize);
  auto* ctrl = tag->gameObject()->AddComponent<game::DragItemJiaGeCtrl>();
  ctrl->price = kTaggedPrice;
  // Only the touch area: the item's own picture shows through.
  ctrl->clickBtn = kit::Button("Buy", tag, {0, 0}, kItemSize, Color::clear());
  Image* plate = art::Show(Picture("Price", tag, {0, -60}, {120, 40}, {0.98f, 0.95f, 0.86f, 1}),
                           "trucks/price_plate");
  ctrl->priceTran = plate->transform();
  // Right of the plate's coin.
  ctrl->priceTxt = kit::Text("Value", plate, "0", {12, 0}, {90, 38}, 28, kInk);
  ctrl->priceTxt->raycastTarget = false;
  Image* mark = Picture("Mark", tag, {55, 55}, {40, 40}, Color::white());
  mark->SetSprite(kit::DiscSprite({60, 200, 80, 255}));
  art::Show(mark, "trucks/mark_bought");
  mark->gameObject()->SetActive(false);
  ctrl->mark = mark->transform();
  Image* lock = Picture("LevelLock", tag, {0, 0}, kItemSize, {0.35f, 0.35f, 0.38f, 0.85f});
  art::Show(lock, "trucks/lock_cover");
  ctrl->lockImg = lock->transform();
}

// The mark of the category's last fitted item, in the item's corner.
void ChosenMark(Image* item, const Slot& slot) {
  auto* mark = item->gameObject()->AddComponent<game::GroupMark>();
  mark->groupId = "Lv3_" + std::string(slot.key);
  RectTransform* holder = kit::Rect("DragItemMark", item, {-55, 55}, {40, 40});
  Image* tick = Picture("Image", holder, {0, 0}, {40, 40}, Color::white());
  tick->SetSprite(kit::DiscSprite({80, 215, 90, 255}));
  art::Show(tick, "trucks/mark_chosen");
  tick->gameObject()->SetActive(false);
}

// One drag item per variant of the slot, named like it, each on a card of its own (under all of
// them), so the panel shows as many cards as the category has items.
RectTransform* BuildItemParent(Component* panel, const Slot& slot) {
  RectTransform* parent = kit::Rect(std::string(slot.key), panel, {0, 0}, {10, 10});
  for (int grade = 2; grade <= kTopGrade; ++grade)
    art::Show(Picture("Frame" + std::to_string(grade - 1), parent, PanelItem(grade - 2) - kPanelPos,
                      kItemSize + Vector2{16, 16}, Color::clear()),
              "ui/slot");
  for (int grade = 2; grade <= kTopGrade; ++grade) {
    const Vector2 at = PanelItem(grade - 2) - kPanelPos;
    Image* picture =
        kit::Image(VariantName(slot, grade), parent, at, kItemSize, VariantColor(slot, grade));
    art::Show(picture, ItemArtName(slot, grade));
    auto* item = picture->gameObject()->AddComponent<game::DragItem>();
    item->AutoPlay = true;
    item->AddActionTrigger();
    if (grade == kTaggedGrade) PriceTag(picture);
    ChosenMark(picture, slot);
  }
  return parent;
}

// The drag-item panel: the class-2 manager's own object, shown when a category opens.
Lv5Class2Manager* BuildItemPanel(Canvas* canvas) {
  CanvasGroup* panel = kit::Group("ItemPanel", canvas, kPanelPos, {700, 200});
  Image* board = kit::Stretch("BG", panel)->gameObject()->AddComponent<Image>();
  board->SetColor({0.3f, 0.33f, 0.4f, 1});
  art::Show(board, "ui/truck_menu_wide");
  panel->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      DisplayAnimType::Fade;
  auto* menus = panel->gameObject()->AddComponent<Lv5Class2Manager>();
  for (const Slot& slot : kSlots)
    menus->dragItemParentArray.emplace_back(BuildItemParent(panel, slot));
  return menus;
}

void BuildFittingButtons(Canvas* canvas, Lv5GameManager* game, Lv5Class2Manager* menus) {
  menus->clearBtn =
      LabelledButton("Clear", canvas, "Clear", kClearPos, {200, 80}, {0.9f, 0.6f, 0.4f, 1});
  ButtonIcon(menus->clearBtn.get(), "ui/icon_clear");  // a round arrow: start the truck again
  kit::PinToEdge(menus->clearBtn.get(), {0, 1});       // in the top-left corner, under the counter
  menus->nextBtn =
      LabelledButton("Next", canvas, "Next", kNextPos, {240, 100}, {0.4f, 0.7f, 0.95f, 1});
  ButtonIcon(menus->nextBtn.get(), "ui/icon_next");  // an arrow on
  game->part1EndBtn =
      LabelledButton("Deliver", canvas, "Deliver", kDeliverPos, {280, 110}, {0.4f, 0.85f, 0.4f, 1});
  ButtonIcon(game->part1EndBtn.get(), "ui/icon_deliver");  // the truck driving off
}

// --- the delivery and the till

// The customer waiting for the truck, facing it: a till customer's parts (people/) over the
// image, which keeps its rect and walk and turns clear.
void DrawCustomer(Image* customer) {
  const auto part = [customer](const char* name, Vector2 at, Vector2 size, const char* picture) {
    return art::Show(Picture(name, customer, at, size, Color::clear()), picture);
  };
  part("LegL", {-14, -110}, {26, 80}, "people/shopper_leg");
  part("LegR", {14, -110}, {26, 80}, "people/shopper_leg");
  part("ArmL", {-66, -8}, {24, 96}, "people/shopper3_arm");
  part("ArmR", {66, -8}, {24, 96}, "people/shopper3_arm");
  part("HandL", {-66, -58}, {28, 28}, "people/shopper3_hand");
  part("HandR", {66, -58}, {28, 28}, "people/shopper3_hand");
  Image* body = part("Body", {0, -10}, {120, 140}, "people/shopper3_body");
  part("Head", {0, 100}, {90, 90}, "people/shopper3_face");
  if (body->sprite()) customer->SetColor(Color::clear());  // else the box stands in
}

// The delivery street (below: 320 high about y -380) has its pavement along its top 70, from
// y -220 down; a shopper's feet are 150 below her centre (DrawCustomer), so she stands on the
// pavement's middle.
constexpr float kPavementMiddle = -220 - 35;
constexpr float kCustomerY = kPavementMiddle + 150;
// Off the right edge of the widest screen with the whole truck (1100 wide about its centre).
constexpr float kTruckInX = 2400;

void BuildDeliveryStage(Canvas* canvas, Lv5GameManager* game) {
  RectTransform* stage = kit::Stretch("DeliveryStage", canvas);
  stage->gameObject()->AddComponent<Image>()->SetColor(backdrop::kDelivery.ToColor());
  // The street repeats to the sides of a wide screen, and its road goes on to the bottom edge
  // of a taller one.
  backdrop::DrawOut(
      art::Show(Picture("Street", stage, {0, -380}, {1920, 320}, {0.45f, 0.45f, 0.48f, 1}),
                "trucks/delivery_street"));
  Image* below = kit::Stretch("RoadBelow", stage)->gameObject()->AddComponent<Image>();
  below->rectTransform()->SetAnchors({0, 0}, {1, 0.5f});
  below->rectTransform()->SetOffsetMax({0, -540});    // up to the street's bottom edge
  below->SetColor(Color{0.365f, 0.392f, 0.439f, 1});  // the street picture's road
  below->raycastTarget = false;
  game->lv5Pack = stage->gameObject();
  game->xuQiuSlot2 = kit::Rect("XuQiuSlot2", stage, {0, 0}, {10, 10});
  game->carSlot = kit::Rect("CarSlot", stage, {0, 0}, {10, 10});
  // The truck's cab faces left: it comes in from the right, cab first, past the customer.
  game->posOutScreen = kit::Rect("PosOutScreen", stage, {kTruckInX, kTruckPos.y}, {10, 10});
  game->carPos = kit::Rect("CarPos", stage, kTruckPos, {10, 10});
  // The customer stands on the pavement, her feet on it.
  Image* customer = Picture("GuKe", stage, {600, kCustomerY}, {160, 300}, {0.95f, 0.75f, 0.55f, 1});
  DrawCustomer(customer);
  auto* walk = customer->gameObject()->AddComponent<game::MyUIMoveAnim>();
  walk->targetPos = kit::Rect("GuKeExit", stage, {1300, kCustomerY}, {10, 10});
  walk->time = 1.5f;
  game->guKeMove = walk;
  game->nextBtn = ViewButton("ToTill", stage, "Till", kToTillPos, {0.95f, 0.75f, 0.3f, 1});
  ButtonIcon(game->nextBtn.get(), "ui/icon_pay");  // the till taking a coin
  game->backBtn = ViewButton("ToMap", stage, "Map", kToMapPos, {0.6f, 0.8f, 0.95f, 1});
}

// The queue in front of the cook's stall, right of the kept truck; the till button over the
// stall's right end, clear of the cook's face (his head 55 to 145 across, kCookPos) and of the
// dishes below it, the takings right of it.
constexpr till::Layout kTillLayout{{{230, -330}, {480, -330}, {730, -330}},
                                   {1150, -330},
                                   {60, -360},
                                   {-1200, -360},
                                   {310, 140},
                                   {760, 430},
                                   {250, -60},
                                   {600, 120}};

// The till's paved square, from just above the stall's feet down: the truck's wheels, the stall
// and the queue all stand on it. Its picture repeats out to both sides of a wide screen and goes
// down to the bottom of a 4:3 one (1440 units high); a taller screen gets its colour below.
constexpr float kTillGroundTop = -140;
constexpr Vector2 kTillGroundSize{1920, 580};
constexpr Color kTillGround{0.769f, 0.788f, 0.812f, 1};  // the picture's slabs

void BuildTillGround(RectTransform* stage) {
  backdrop::DrawOut(art::Show(Picture("Ground", stage, {0, kTillGroundTop - kTillGroundSize.y / 2},
                                      kTillGroundSize, kTillGround),
                              "trucks/till_ground"));
  Image* below = kit::Stretch("GroundBelow", stage)->gameObject()->AddComponent<Image>();
  below->rectTransform()->SetAnchors({0, 0}, {1, 0.5f});
  below->rectTransform()->SetOffsetMax({0, kTillGroundTop - kTillGroundSize.y});
  below->SetColor(kTillGround);
  below->raycastTarget = false;
}

// The title on its board at the top: the till's picture beside the word, dark on the board's
// cream panel.
void BuildTillTitle(Component* stage) {
  Image* board =
      art::Show(Picture("TitleBoard", stage, {0, 450}, {480, 120}, {0.97f, 0.6f, 0.16f, 1}),
                "trucks/till_title");
  art::Show(Picture("Icon", board, {-60, 0}, {80, 80}, Color::white()), "ui/icon_pay");
  kit::Text("Title", board, "Till", {50, 0}, {160, 84}, 60, kInk)->raycastTarget = false;
}

void BuildTillStage(Canvas* canvas, Lv5GameManager* game) {
  RectTransform* stage = kit::Stretch("TillStage", canvas);
  stage->gameObject()->AddComponent<Image>()->SetColor(backdrop::kTill.ToColor());
  BuildTillGround(stage);
  BuildTillTitle(stage);
  RectTransform* slot = kit::Rect("CarGame6Slot", stage, kTruckPos, {10, 10});
  game->carGame6Slot = slot;
  // The kept truck moves into the slot, which the till fades in as its open truck.
  game->shouKuanGame =
      till::BuildTillStage(stage, kTillLayout, demo::FadingView(slot->gameObject()));
  game->game6Pack = stage->gameObject();
}

// --- the first fittings

// The slot's first fitting goes through `game`, which answers it by the component's own name.
void FirstGame(const Ref<Transform>& slot, Component* game) {
  auto* display = slot ? slot->GetComponent<game::SheBeiDisplay>() : nullptr;
  if (!display) return;
  display->firstWithHandle = true;
  display->firstGameGO = game->gameObject();
  display->componentName = game->type().name;
}

// The spray paint: the first fitting of every truck's colour slot goes through it. Each truck's
// body canvas sprays every colour variant (a brush named like it) with a wide nozzle, the tool
// (a spray can) waits in a tray on the left below the cab, clear of the body it paints, and the
// shared bar shows the coverage.
void BuildPaintGame(Canvas* canvas, Lv5Class2Manager* menus) {
  const Slot& colour = kSlots[0];
  const int w = static_cast<int>(colour.size.x), h = static_cast<int>(colour.size.y);
  std::vector<std::string> names;
  std::vector<std::shared_ptr<Sprite>> brushes;
  for (int grade = 2; grade <= kTopGrade; ++grade) {
    names.push_back(VariantName(colour, grade));
    brushes.push_back(BodySprite(VariantColor(colour, grade), w, h));
  }
  game::DragItem* tool = BuildColouringBrush(canvas, kPaintToolPos, 90, "crafts/spray_can");
  kit::PinToEdge(tool->transform()->parent(), {0, 0.5f});  // its tray keeps to the left edge
  auto* paint = GameObject::Create("Lv5PenSeGame")->AddComponent<game::Lv5PenSeGame>();
  paint->huaShua = tool;
  paint->gongJuView = demo::FadingView(tool->transform()->parent()->gameObject());
  menus->penSeGame = paint;
  for (const Ref<Transform>& truck : menus->cheCtrlArray) {
    auto* che = truck->GetComponent<CheCtrl>();
    game::ImageChange3* body = che->yanSe.get();
    body->brushNameArray = names;
    body->brushSpriteArray = brushes;
    body->drawRange = kPaintNozzle;
    body->dragItem = tool;
    body->gameObject()->AddComponent<BoxCollider2D>()->SetSize(colour.size);
    body->gameObject()->AddComponent<game::TriggerActivation>();
    FirstGame(che->yanSeParent, paint);
  }
  canvas->gameObject()->AddComponent<PaintPreview>()->paint = paint;
}

// The sign's first fitting swaps the headlight's bulb, the fender's fastens its screws in the
// pop-up (every place offered, so a scripted run always meets the same screws); one game of each
// serves every truck. Both hide the menus while they play.
void BuildFirstGames(Canvas* canvas, const std::vector<Ref<Transform>>& trucks) {
  game::CheDengGame* lamp = lamp::BuildCarLamp("CheDengGame", canvas, {.isLv5 = true});
  game::Lv2CheXing4TanKuang1* popUp =
      pop_up::BuildPartPopUp("Lv2CheXing4TanKuang1", canvas, {.fitting = true, .isLv5 = true});
  for (const Ref<Transform>& truck : trucks) {
    auto* che = truck ? truck->GetComponent<CheCtrl>() : nullptr;
    if (!che) continue;
    FirstGame(che->zhaoPai, lamp);
    FirstGame(che->dangBan, popUp);
  }
}

void BuildLv3() {
  // Reached from "Lv2" the game state is there already; opened directly the scene brings one.
  if (!game::TotalGameManager::Instance()) DirectGameState();
  AddSounds();
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas_Lv3");
  kit::Stretch("Background", canvas)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor(backdrop::kLv3.ToColor());
  // The transition's cover goes under the canvas nearest it.
  kit::Rect("BlackView", canvas)->gameObject()->AddComponent<game::BlackViewTransition>();

  auto* game = GameObject::Create("Lv5GameManager")->AddComponent<Lv5GameManager>();
  auto* start = game->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(game->gameObject(), "Play", game);

  std::vector<Ref<Transform>> trucks;
  game->car = BuildTrucks(canvas, trucks);
  Lv5Class2Manager* menus = BuildItemPanel(canvas);
  menus->cheCtrlArray = std::move(trucks);
  BuildCategoryMenu(canvas, menus);
  BuildFittingButtons(canvas, game, menus);
  BuildPaintGame(canvas, menus);
  game->xuQiuKuangCtrl = BuildXuQiuKuang(canvas, true);
  BuildDeliveryStage(canvas, game);
  BuildTillStage(canvas, game);
  coins::BuildGoldCounter(canvas, kCoinsPos, true);
  game->levelUpAnim = payout::BuildLevelUpView(canvas);
  // The first-time games pop up over the level's own counter, badge and buttons.
  BuildFirstGames(canvas, menus->cheCtrlArray);
  // One bar for every first-time game: the paint's coverage, the screws' count; over the pop-ups'
  // shade, as bright as the game it counts.
  rewards::BuildSharedBar(canvas, kBarPos);
  particles::BuildParticleManager(canvas);
  game->jinBiJiaoFuAnim = payout::BuildPayoutView(canvas);
  payout::BuildVictoryView(canvas);
  rewards::BuildWordManager(canvas);
  views::AlertPanel(canvas);
}

}  // namespace

}  // namespace content::lv3

CONTENT_SCENE("Lv3", content::order::kLv3, content::lv3::BuildLv3);
