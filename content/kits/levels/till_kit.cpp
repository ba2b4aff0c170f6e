#include "content/kits/levels/till_kit.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "levels/food_truck/shou_kuan_game.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::till {

using namespace platform;

namespace {

constexpr Color32 kHair{70, 50, 40, 255}, kSkin{245, 205, 170, 255}, kLegs{60, 60, 80, 255};
constexpr const char* kDishes[3] = {"food/burger", "food/drink", "food/icecream"};
// The till's words are dark ink: on the green button and on the gold plate it stands well over
// the 4.5:1 contrast a young reader needs (white on that green was 2.3:1).
constexpr Color kInk{0.1f, 0.1f, 0.15f, 1};
constexpr Color kPayGreen{0.3f, 0.75f, 0.4f, 1};

// A part in its colour, drawn as `picture` (people/) where there is one.
Image* Piece(const std::string& name, Component* parent, Vector2 pos, Vector2 size, Color32 colour,
             bool disc = false, const std::string& picture = {}) {
  Image* piece = demo::Backdrop(name, parent, pos, size,
                                disc ? kit::DiscSprite(colour, 48) : kit::SolidSprite(colour));
  return picture.empty() ? piece : art::Show(piece, "people/" + picture);
}

// A limb hanging from the joint at `at`, so that it turns there.
Image* Limb(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color32 colour,
            const std::string& picture) {
  Image* limb = Piece(name, parent, at, size, colour, false, picture);
  limb->rectTransform()->SetPivot({0.5f, 1});
  return limb;
}

Color32 Darker(Color32 c) {
  const auto d = [](std::uint8_t v) { return static_cast<std::uint8_t>(v * 4 / 5); };
  return {d(c.r), d(c.g), d(c.b), c.a};
}

// Keys every `step` seconds, one per value (each eased in and out to the next).
std::vector<SkeletonKey> Swing(float step, std::initializer_list<SkeletonKey> poses) {
  std::vector<SkeletonKey> keys(poses);
  for (std::size_t i = 0; i < keys.size(); ++i) {
    keys[i].time = step * static_cast<float>(i);
    keys[i].ease = Ease::InOutSine;
  }
  return keys;
}

SkeletonKey Lift(float y) { return {0, {0, y}}; }
SkeletonKey Turn(float degrees) { return {0, {}, degrees}; }

// A pose's looping moves. Standing: a breath (the body rises and swells a little) and a hand
// lifted to the till. Walking: a bob per step with a sway, the legs lifting in turn and the arms
// swinging; from the front (leaving happy) the right arm waves instead.
SkeletonAnimationInfo PoseAnimation(bool front, bool walking) {
  if (!walking)
    return {"idle",
            1.0f,
            {{"Body", Swing(0.5f, {{}, {0, {0, 4}, 0, {1, 1.03f}}, {}})},
             {"ArmR", Swing(0.5f, {Turn(0), Turn(35), Turn(0)})}}};
  constexpr float kStep = 0.15f;  // a quarter of the 0.6 s walk: two steps a cycle
  const SkeletonKey up{0, {0, 8}, 3}, down{}, upOther{0, {0, 8}, -3};
  return {"walk",
          0.6f,
          {{"Figure", Swing(kStep, {down, up, down, upOther, down})},
           {"LegL", Swing(kStep, {Lift(0), Lift(10), Lift(0), Lift(0), Lift(0)})},
           {"LegR", Swing(kStep, {Lift(0), Lift(0), Lift(0), Lift(10), Lift(0)})},
           {"ArmL", Swing(kStep, {Turn(0), Turn(-15), Turn(0), Turn(15), Turn(0)})},
           {"ArmR", front ? Swing(kStep, {Turn(140), Turn(165), Turn(140), Turn(165), Turn(140)})
                          : Swing(kStep, {Turn(0), Turn(15), Turn(0), Turn(-15), Turn(0)})}}};
}

// One pose of customer `index`: legs, a body with arms and a head (hair from behind, a face
// from the front), legs apart while walking, with its looping skeletal stand-in. Each part is a
// picture of its own ("people/shopper<index>_body", ...), so the skeleton moves them apart.
Transform* Pose(const char* name, RectTransform* customer, int index, bool front, bool walking) {
  const Color32 colour = kCustomerColours[index];
  const std::string who = "shopper" + std::to_string(index);
  RectTransform* pose = kit::Rect(name, customer, {0, 0}, {180, 300});
  RectTransform* figure = kit::Rect("Figure", pose, {0, 0}, {180, 300});
  const float gap = walking ? 30 : 14;
  Limb("LegL", figure, {-gap, -70}, {26, 80}, kLegs, "shopper_leg");
  Limb("LegR", figure, {gap, -70}, {26, 80}, kLegs, "shopper_leg");
  Image* body = Piece("Body", figure, {0, -10}, {120, 140}, colour, false,
                      who + (front ? "_body" : "_body_back"));
  for (const float side : {-1.0f, 1.0f}) {
    Image* arm = Limb(side < 0 ? "ArmL" : "ArmR", body, {68 * side, 60}, {24, 96}, Darker(colour),
                      who + "_arm");
    Piece("Hand", arm, {0, -44}, {28, 28}, kSkin, true, who + "_hand");
  }
  Piece("Head", body, {0, 110}, {90, 90}, front ? kSkin : kHair, true,
        who + (front ? "_face" : "_back"));
  auto* skeleton = pose->gameObject()->AddComponent<SkeletonAnimation>();
  skeleton->animations = {PoseAnimation(front, walking)};
  skeleton->defaultAnimation = skeleton->animations.front().name;
  skeleton->loop = true;
  return pose;
}

void Customer(RectTransform* templates, int index) {
  RectTransform* root = kit::Rect("GuKe" + std::to_string(index), templates, {0, 0}, {180, 300});
  auto* customer = root->gameObject()->AddComponent<game::GuKeCtrl2>();
  customer->beiMianMove = Pose("BeiMianMove", root, index, false, true);
  customer->beiMianStand = Pose("BeiMianStand", root, index, false, false);
  customer->zhengMianMove = Pose("ZhengMianMove", root, index, true, true);
  customer->beiMianMove->gameObject()->SetActive(false);
  customer->zhengMianMove->gameObject()->SetActive(false);
}

game::ViewItemDisplay* Truck(RectTransform* root) {
  RectTransform* truck = kit::Rect("Truck", root, {0, 120}, {1100, 520});
  game::ViewItemDisplay* view = demo::FadingView(truck->gameObject());
  const auto part = [truck](const char* name, Vector2 at, Vector2 size, Color32 colour,
                            const char* picture) {
    return art::Show(Piece(name, truck, at, size, colour), picture);
  };
  // The wheels first, half under the body.
  RectTransform* wheels = kit::Rect("Wheels", truck, {0, -260}, {900, 40});
  for (const float x : {-330.0f, 330.0f})
    art::Show(Piece("Wheel", wheels, {x, -30}, {150, 150}, {50, 50, 55, 255}, true),
              "trucks/tyre_def");
  part("Body", {0, 0}, {1100, 520}, {235, 235, 225, 255}, "trucks/till_body");
  part("Roof", {0, 235}, {1140, 60}, {220, 80, 70, 255}, "trucks/till_roof");
  part("Window", {0, 40}, {620, 300}, {120, 170, 200, 255}, "trucks/till_window");
  BuildAssistant(truck, {0, 60}, {200, 240});
  part("Counter", {0, -130}, {760, 90}, {170, 120, 80, 255}, "trucks/till_counter");
  return view;
}

// The served count on a gold plate, a customer's face at its left: the plate stands out from
// whatever backdrop lies behind it and keeps the count readable. Returns the count's text.
Text* ScorePlate(Component* panel, Vector2 pos) {
  Image* plate = art::Show(Piece("ScorePlate", panel, pos, kScorePlateSize, {255, 210, 63, 255}),
                           "ui/score_plate");
  const float side = kScorePlateSize.y * 0.72f;
  art::Show(
      Piece("Face", plate, {-kScorePlateSize.x / 2 + side / 2 + 18, 0}, {side, side}, kSkin, true),
      "people/shopper1_face");
  Text* count = kit::Text("Score", plate, "0/6", {side / 2 + 4, 0},
                          {kScorePlateSize.x - side - 40, kScorePlateSize.y}, 56, kInk);
  count->raycastTarget = false;
  return count;
}

}  // namespace

game::DianYuanCtrl* BuildAssistant(Component* parent, Vector2 pos, Vector2 size) {
  RectTransform* assistant = kit::Rect("DianYuan", parent, pos, size);
  RectTransform* picture = kit::Rect("Picture", assistant, {0, 0}, size);
  // Proportions of a 200 x 240 figure.
  const auto at = [size](float x, float y) { return Vector2{x * size.x / 200, y * size.y / 240}; };
  Piece("Body", picture, at(0, -50), at(140, 140), {250, 250, 250, 255}, false, "cook_body");
  Piece("Head", picture, at(0, 70), at(100, 100), kSkin, true, "cook_head");
  Piece("Hat", picture, at(0, 125), at(110, 36), {250, 250, 250, 255}, false, "cook_hat");
  auto* ctrl = assistant->gameObject()->AddComponent<game::DianYuanCtrl>();
  ctrl->jumpAnim = picture;
  return ctrl;
}

game::ShouKuanGame* BuildTillStage(Component* parent, const Layout& layout,
                                   game::ViewItemDisplay* carView) {
  RectTransform* root = kit::Rect("TillGame", parent, {0, 0}, {1920, 1080});
  auto* game = root->gameObject()->AddComponent<game::ShouKuanGame>();
  game->carView = carView ? carView : Truck(root);
  for (int i = 0; i < 3; ++i)
    game->paiDuiPosArray.emplace_back(
        kit::Rect("PaiDui" + std::to_string(i), root, layout.places[i], {10, 10}));
  game->pos0 = kit::Rect("Pos0", root, layout.appear, {10, 10});
  game->pos3 = kit::Rect("Pos3", root, layout.walkFrom, {10, 10});
  game->pos4 = kit::Rect("Pos4", root, layout.walkTo, {10, 10});

  RectTransform* templates = kit::Rect("Templates", root, {0, 0}, {10, 10});
  for (int i = 0; i < game::ShouKuanGame::kTemplates; ++i) Customer(templates, i);
  templates->gameObject()->SetActive(false);
  game->prefabParent = templates;
  game->entityParent = kit::Rect("Customers", root, {0, 0}, {10, 10});

  RectTransform* panel = kit::Rect("Panel", root, {0, 0}, {1920, 1080});
  game::ViewItemDisplay* view = demo::FadingView(panel->gameObject());
  view->HideAtStart = false;
  view->ShowAtStart = true;
  game->uiView = view;
  // What the truck sells, set out on the counter, and the coins the till has taken.
  RectTransform* food = kit::Rect("Food", panel, layout.food, {360, 200});
  art::Show(Piece("Stand", food, {0, -40}, {360, 120}, {200, 140, 80, 255}), "trucks/stand");
  for (int i = 0; i < 3; ++i)
    art::Show(Piece("Dish" + std::to_string(i), food, {-110.0f + 110 * i, 40}, {100, 100},
                    {255, 255, 255, 0}),
              kDishes[i]);
  art::Show(Piece("Coins", panel, layout.coins, {200, 120}, {255, 210, 60, 255}),
            "ui/payout_coins");
  game->game6ScoreTxt = ScorePlate(panel, layout.score);
  Button* button = kit::Button("TillButton", panel, layout.tillButton, kTillButtonSize, kPayGreen);
  art::Show(button->GetComponent<Image>(), "ui/button")->SetColor(kPayGreen);
  kit::Text("Label", button, "Pay", {0, 0}, kTillButtonSize, 48, kInk)->raycastTarget = false;
  ButtonIcon(button, "ui/icon_pay");  // the till taking a coin
  game->clickBtn = button;
  return game;
}

}  // namespace content::till
