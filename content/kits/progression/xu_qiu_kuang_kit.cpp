/*
 * Builds the customer demand box for two controller types from the same content. CompactView and
 * DetailView create the two views and collect references in a BoxParts, BuildParts adds a hidden
 * store of icons, and BuildBox copies the references into the fields of whichever box type it was
 * given. Both views append to the same lists, so the compact view must be built first. Tables of
 * eleven entries are matched by index across names, keys, pictures and prefab fields, and
 * XuQiuPicture gives other code the same pictures by key.
 */
#include "content/kits/progression/xu_qiu_kuang_kit.h"

#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "content/art.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/scenes.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/image/sprite.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/xu_qiu_kuang_old.h"
#include "progression/state/total_game_manager.h"

namespace content {

using namespace platform;
using game::XuQiuFenShuCtrl;
using game::XuQiuKuangCtrl;
using game::ZhengQueMark;

namespace {

// Food and part slots per car: the box's demand, and the earlier box's (no food for cars 1, 2).
struct SlotCounts {
  // Both arrays are indexed by car number.
  int food[game::XuQiu::kCarCount];
  int part[game::XuQiu::kCarCount];
};
// Slots per car add up to 6, 7, 8 and 9. Nine is the most that the compact row has room for beside
// the score.
constexpr SlotCounts kBoxSlots = {{2, 3, 4, 5}, {4, 4, 4, 4}};
// Totals here are 6, 5, 6 and 9.
constexpr SlotCounts kOldBoxSlots = {{2, 0, 0, 5}, {4, 5, 6, 4}};
const Color kCarColors[game::XuQiu::kCarCount] = {{0.85f, 0.25f, 0.2f, 1},
                                                  {0.2f, 0.45f, 0.85f, 1},
                                                  {0.25f, 0.7f, 0.3f, 1},
                                                  {0.6f, 0.3f, 0.75f, 1}};
// The demanded things' pictures, in the order of kXuQiuIconNames.
constexpr const char* kIconPictures[11] = {"food/drink",      "food/icecream",  "ui/want_grill",
                                           "ui/want_nuts",    "ui/want_sauce",  "ui/want_paint",
                                           "ui/want_tyre",    "ui/want_sign",   "ui/want_fender",
                                           "ui/want_shutter", "ui/want_curtain"};

// Everything the box's fields point at, built once.
struct BoxParts {
  Ref<game::ViewItemDisplay> view1, view2;
  Ref<Button> showBtn, closeBtn, closeBtn2;
  // carPacks ends up with four entries: compact car pictures, compact slot packs, detail car
  // pictures, detail slot packs. In each of them child N belongs to car N, so one car number
  // selects the right child everywhere.
  std::vector<Ref<Transform>> carPacks, packs1, packs2;
  Ref<ZhengQueMark> carMark, carMark2;
  Ref<Transform> bg1, bg3, stars;
  Ref<game::UIScaleAnim> pulse;
  std::vector<Ref<XuQiuFenShuCtrl>> scores;
  std::vector<Ref<GameObject>> icons;
};

// The two pictures fill the same square, and the wrong mark, created later, covers the right one
// if both are active.
ZhengQueMark* Mark(Component* parent, Vector2 pos, float size) {
  RectTransform* rect = kit::Rect("RightMark", parent, pos, {size, size});
  auto* mark = rect->gameObject()->AddComponent<ZhengQueMark>();
  Image* right = kit::Image("ZhengQue", rect, {0, 0}, {size, size});
  right->SetSprite(kit::DiscSprite({60, 200, 80, 255}));
  art::Show(right, "ui/mark_right");
  Image* wrong = kit::Image("CuoWu", rect, {0, 0}, {size, size});
  wrong->SetSprite(kit::DiscSprite({220, 60, 50, 255}));
  art::Show(wrong, "ui/mark_wrong");
  mark->zhengQue = right->transform();
  mark->cuoWu = wrong->transform();
  return mark;
}

// The car pictures are stacked on one spot, with the child index equal to the car number, so
// showing a car means leaving just that child active. Height is 0.6 of the width: a size of 170
// gives 170 by 102.
Transform* CarPack(Component* parent, Vector2 pos, float size) {
  RectTransform* pack = kit::Rect("CarPack", parent, pos, {size, size});
  for (int car = 0; car < game::XuQiu::kCarCount; ++car) {
    art::Show(
        kit::Image("Car" + std::to_string(car), pack, {0, 0}, {size, size * 0.6f}, kCarColors[car]),
        "cars/car" + std::to_string(car) + "_icon");
  }
  return pack;
}

XuQiuFenShuCtrl* Score(Component* parent, Vector2 pos) {
  Image* star = art::Show(kit::Image("Stars", parent, pos, {200, 70}, {0.95f, 0.8f, 0.25f, 1}),
                          "ui/score_plate");
  auto* display = star->gameObject()->AddComponent<XuQiuFenShuCtrl>();
  display->currentScoreTxt = kit::Text("Score", star, "0", {-45, 0}, {90, 60}, 36, Color::black());
  display->targetScoreTxt = kit::Text("Target", star, "/0", {45, 0}, {90, 60}, 36, Color::black());
  return display;
}

// Pack `car`: food slots "0" first, then part slots "1"; `at(i)` places slot i.
template <class At>
Transform* SlotPack(Component* parent, const SlotCounts& counts, int car, float slotSize, At at) {
  // The slot names tell the kind and are not unique. For car 1 of the current box there are 3
  // foods and 4 parts: slots 0 to 2 are named "0" and slots 3 to 6 are named "1". The index runs
  // on across both kinds, so parts follow foods without a gap; with no foods the first slot is
  // already a part.
  RectTransform* pack = kit::Rect("Pack" + std::to_string(car), parent, {0, 0}, {10, 10});
  const int foods = counts.food[car];
  for (int i = 0; i < foods + counts.part[car]; ++i) {
    Image* slot = art::Show(
        kit::Image(i < foods ? "0" : "1", pack, at(i), {slotSize, slotSize}, {1, 1, 1, 0.35f}),
        "ui/slot");
    // The mark sits toward the slot's upper right corner and scales with it: an 84 unit slot gets
    // a 29.4 unit mark, offset by 33.6 both ways.
    Mark(slot, {slotSize * 0.4f, slotSize * 0.4f}, slotSize * 0.35f);
  }
  return pack;
}

GameObject* Icon(Component* store, int index) {
  // The value runs from 0 to 10/11, so across the icons red climbs from 0.4 to about 0.85 while
  // green falls from 0.9 to about 0.45, which gives each icon its own colour.
  const float hue = static_cast<float>(index) / 11;
  // The picture is the icon's first child and the slot key its second: the box reads the key by
  // that place.
  RectTransform* icon = kit::Rect(std::string(kXuQiuIconNames[index]), store, {0, 0}, {80, 80});
  art::Show(kit::Image("Picture", icon, {0, 0}, {80, 80},
                       {0.4f + 0.5f * hue, 0.9f - 0.5f * hue, 0.5f, 1}),
            kIconPictures[index]);
  RectTransform* key = kit::Rect(std::string(kXuQiuKeys[index]), icon, {0, 0}, {10, 10});
  // The variants are empty rectangles that matter for their names, for example "kaotai_2",
  // "kaotai_3" and "kaotai_4" under the key "kaotai".
  for (int grade = 2; grade <= 4; ++grade)
    kit::Rect(std::string(kXuQiuKeys[index]) + "_" + std::to_string(grade), key);
  return icon->gameObject();
}

// Adds the first two entries of carPacks and the first score; DetailView adds the rest.
void CompactView(RectTransform* root, const SlotCounts& counts, BoxParts& parts) {
  CanvasGroup* group = kit::Group("View1", root, {0, 400}, {1240, 220});
  parts.view1 = group->gameObject()->AddComponent<game::ViewItemDisplay>();
  // The compact view is visible from the start; the detail view keeps its display's default.
  parts.view1->HideAtStart = false;
  parts.view1->displayAnimType = game::DisplayAnimType::Fade;  // silent: the box has its sound
  parts.bg1 = art::Show(kit::Image("XuQiuBG1", group, {0, 0}, {1240, 220}, {0.95f, 0.9f, 0.75f, 1}),
                        "ui/bubble")
                  ->transform();
  // This second bubble has the same place and size as the first, so activating it is enough to
  // hide the other. It is created before the car, the slots and the score, which therefore stay in
  // front of it.
  parts.bg3 = art::Show(kit::Image("XuQiuBG3", group, {0, 0}, {1240, 220}, {0.85f, 0.93f, 1, 1}),
                        "ui/bubble_done")
                  ->transform();
  parts.bg3->gameObject()->SetActive(false);
  parts.carPacks.push_back(CarPack(group, {-520, 0}, 170));
  parts.carMark = Mark(group, {-450, 60}, 50);
  RectTransform* packs = kit::Rect("Packs1", group, {-60, 0}, {10, 10});
  // A step of 88 leaves 4 units between slots of 84. The ninth slot is at -340 + 88 * 8 = 364, and
  // with the pack's offset of -60 its right edge reaches 346, short of the score plate that begins
  // at 400. A tenth slot would run into the plate.
  for (int car = 0; car < game::XuQiu::kCarCount; ++car)
    parts.packs1.push_back(SlotPack(packs, counts, car, 84, [](int i) {
      return Vector2{-340.0f + 88 * i, 0};
    }));
  parts.carPacks.push_back(packs);  // only the wanted car's slots show
  // The plate's transform is kept for the box's star field, and the score component is then read
  // back from the same object.
  parts.stars = Score(group, {500, 40})->transform();
  parts.scores.push_back(parts.stars->gameObject()->GetComponent<XuQiuFenShuCtrl>());
  parts.showBtn = kit::Button("ShowBtn", group, {500, -60}, {160, 56}, {0.3f, 0.6f, 0.95f, 1});
  art::Show(parts.showBtn->GetComponent<Image>(), "ui/button_small")
      ->SetColor({0.3f, 0.6f, 0.95f, 1});
  kit::Text("Label", parts.showBtn.get(), "More", {0, 0}, {160, 50}, 28);
  ButtonIcon(parts.showBtn.get(), "ui/icon_more");  // a magnifier: the whole demand, close up
  parts.pulse = parts.showBtn->gameObject()->AddComponent<game::UIScaleAnim>();
  // The button pulses only when something starts the animation.
  parts.pulse->autoStart = false;
}

void DetailView(RectTransform* root, const SlotCounts& counts, BoxParts& parts) {
  CanvasGroup* group = kit::Group("View2", root, {0, -90}, {1500, 640});
  parts.view2 = group->gameObject()->AddComponent<game::ViewItemDisplay>();
  art::Show(kit::Image("BG", group, {0, 0}, {1500, 640}, {0.93f, 0.9f, 0.8f, 1}), "ui/panel");
  parts.carPacks.push_back(CarPack(group, {-570, 130}, 260));
  parts.carMark2 = Mark(group, {-470, 220}, 70);
  RectTransform* packs = kit::Rect("Packs2", group, {120, 0}, {10, 10});
  // Slots go five to a row: slot 7 lands at x -400 + 200 * 2 = 0 in the lower row, at y -100.
  // There is room for ten; slot 10 would fall on the place of slot 5, so the counts per car must
  // not exceed ten.
  for (int car = 0; car < game::XuQiu::kCarCount; ++car)
    parts.packs2.push_back(SlotPack(packs, counts, car, 150, [](int i) {
      return Vector2{-400.0f + 200 * (i % 5), i < 5 ? 130.0f : -100.0f};
    }));
  parts.carPacks.push_back(packs);
  parts.scores.push_back(Score(group, {-570, -150}));
  parts.closeBtn =
      prize::Close(kit::Button("CloseBtn", group, {700, 270}, {80, 80}, {0.9f, 0.35f, 0.3f, 1}));
  parts.closeBtn2 = kit::Button("CloseBtn2", group, {120, -260}, {200, 70}, {0.3f, 0.7f, 0.4f, 1});
  art::Show(parts.closeBtn2->GetComponent<Image>(), "ui/button_slim")
      ->SetColor({0.3f, 0.7f, 0.4f, 1});
  kit::Text("Label", parts.closeBtn2.get(), "OK", {0, 0}, {200, 60}, 34);
}

// The call order fixes the order of carPacks and scores, compact entries before detail ones.
BoxParts BuildParts(RectTransform* root, const SlotCounts& counts) {
  BoxParts parts;
  CompactView(root, counts, parts);
  DetailView(root, counts, parts);
  RectTransform* store = kit::Rect("Icons", root, {0, 0}, {10, 10});
  store->gameObject()->SetActive(false);  // icons show once placed in a slot
  for (int i = 0; i < 11; ++i) parts.icons.push_back(Icon(store, i));
  return parts;
}

// The fields both boxes have, in their order.
template <class Box>
Box* BuildBox(Component* parent, const SlotCounts& counts) {
  // The root spans 1920 by 1080, and the views inside are placed from its centre. BoxParts is a
  // local carrier: the box receives copies of its references, while the objects themselves stay in
  // the scene under this root.
  RectTransform* root = kit::Rect("XuQiuKuang", parent, {0, 0}, {1920, 1080});
  auto* box = root->gameObject()->AddComponent<Box>();
  BoxParts parts = BuildParts(root, counts);
  box->view1 = parts.view1;
  box->view2 = parts.view2;
  box->view2ShowBtn = parts.showBtn;
  box->view2CloseBtn = parts.closeBtn;
  box->carPacks = parts.carPacks;
  box->posPack1Array = parts.packs1;
  box->posPack2Array = parts.packs2;
  box->xuQiuBG1 = parts.bg1;
  box->xuQiuBG3 = parts.bg3;
  box->xuQiuFenShuCtrls = parts.scores;
  // Pairs prefab fields with icons by position: entry 6, lunTaiPrefab, receives the icon named
  // "LunTai". A field listed out of order would show the wrong picture without any compile error.
  Ref<GameObject>* icons[11] = {
      &box->yinLiaoPrefab,   &box->bingQiLinPrefab,      &box->kaoTaiPrefab,   &box->jianGuoPrefab,
      &box->jiangLiaoPrefab, &box->yanSePrefab,          &box->lunTaiPrefab,   &box->zhaoPaiPrefab,
      &box->dangBanPrefab,   &box->jinShuJuanLianPrefab, &box->fanBuLianPrefab};
  for (int i = 0; i < 11; ++i) *icons[i] = parts.icons[i];
  box->carRightMark = parts.carMark;
  // For the other box type this branch is discarded at compile time, so that type does not need to
  // have these members.
  if constexpr (std::is_same_v<Box, XuQiuKuangCtrl>) {
    box->view2CloseBtn2 = parts.closeBtn2;
    // The same compact mark that went into carRightMark above; the detail view's mark goes into
    // the next field.
    box->rightMark_Car = parts.carMark;
    box->rightMark_Car2 = parts.carMark2;
    box->scaleAnim = parts.pulse;
    box->xingXingPack = parts.stars;
  }
  return box;
}

}  // namespace

// The key must match exactly. For example "轮胎" is found at index 6 and gives "ui/want_tyre". The
// result points to a string literal, so it stays valid and must not be freed.
const char* XuQiuPicture(std::string_view key) {
  for (std::size_t i = 0; i < std::size(kXuQiuKeys); ++i)
    if (kXuQiuKeys[i] == key) return kIconPictures[i];
  return nullptr;
}

// The flag is set after the box's fields are filled, and so after the component has been added;
// nothing during the build can rely on it.
XuQiuKuangCtrl* BuildXuQiuKuang(Component* parent, bool isAutoLoad) {
  XuQiuKuangCtrl* box = BuildBox<XuQiuKuangCtrl>(parent, kBoxSlots);
  box->isAutoLoad = isAutoLoad;
  return box;
}

// Shares the whole build and differs in the slot counts and in the fields that BuildBox sets for
// the current box alone.
game::XuQiuKuangCtrl_old* BuildXuQiuKuangOld(Component* parent) {
  return BuildBox<game::XuQiuKuangCtrl_old>(parent, kOldBoxSlots);
}

}  // namespace content
