#include "content/kits/levels/till_kit.h"

#include <string>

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

Image* Piece(const std::string& name, Component* parent, Vector2 pos, Vector2 size, Color32 colour,
             bool disc = false) {
  return demo::Backdrop(name, parent, pos, size,
                        disc ? kit::DiscSprite(colour, 48) : kit::SolidSprite(colour));
}

// One pose: a body, a head (hair from behind, a face from the front) and legs apart while walking,
// with its looping skeletal stand-in.
Transform* Pose(const char* name, RectTransform* customer, Color32 colour, bool front,
                bool walking) {
  RectTransform* pose = kit::Rect(name, customer, {0, 0}, {180, 300});
  const float gap = walking ? 30 : 14;
  Piece("LegL", pose, {-gap, -110}, {26, 80}, kLegs);
  Piece("LegR", pose, {gap, -110}, {26, 80}, kLegs);
  Piece("Body", pose, {0, -10}, {120, 140}, colour);
  Piece("Head", pose, {0, 100}, {90, 90}, front ? kSkin : kHair, true);
  if (front) {
    Piece("EyeL", pose, {-18, 108}, {12, 12}, {40, 40, 50, 255}, true);
    Piece("EyeR", pose, {18, 108}, {12, 12}, {40, 40, 50, 255}, true);
  }
  auto* skeleton = pose->gameObject()->AddComponent<SkeletonAnimation>();
  skeleton->animations = {{walking ? "walk" : "idle", walking ? 0.6f : 1.0f}};
  skeleton->defaultAnimation = skeleton->animations.front().name;
  skeleton->loop = true;
  return pose;
}

void Customer(RectTransform* templates, int index) {
  const Color32 colour = kCustomerColours[index];
  RectTransform* root = kit::Rect("GuKe" + std::to_string(index), templates, {0, 0}, {180, 300});
  auto* customer = root->gameObject()->AddComponent<game::GuKeCtrl2>();
  customer->beiMianMove = Pose("BeiMianMove", root, colour, false, true);
  customer->beiMianStand = Pose("BeiMianStand", root, colour, false, false);
  customer->zhengMianMove = Pose("ZhengMianMove", root, colour, true, true);
  customer->beiMianMove->gameObject()->SetActive(false);
  customer->zhengMianMove->gameObject()->SetActive(false);
}

game::ViewItemDisplay* Truck(RectTransform* root) {
  RectTransform* truck = kit::Rect("Truck", root, {0, 120}, {1100, 520});
  game::ViewItemDisplay* view = demo::FadingView(truck->gameObject());
  Piece("Body", truck, {0, 0}, {1100, 520}, {235, 235, 225, 255});
  Piece("Roof", truck, {0, 235}, {1140, 60}, {220, 80, 70, 255});
  Piece("Window", truck, {0, 40}, {620, 300}, {120, 170, 200, 255});
  BuildAssistant(truck, {0, 60}, {200, 240});
  Piece("Counter", truck, {0, -130}, {760, 90}, {170, 120, 80, 255});
  Piece("Wheels", truck, {0, -260}, {900, 40}, {50, 50, 55, 255});
  return view;
}

}  // namespace

game::DianYuanCtrl* BuildAssistant(Component* parent, Vector2 pos, Vector2 size) {
  RectTransform* assistant = kit::Rect("DianYuan", parent, pos, size);
  RectTransform* picture = kit::Rect("Picture", assistant, {0, 0}, size);
  // Proportions of a 200 x 240 figure.
  const auto at = [size](float x, float y) { return Vector2{x * size.x / 200, y * size.y / 240}; };
  Piece("Body", picture, at(0, -50), at(140, 140), {250, 250, 250, 255});
  Piece("Head", picture, at(0, 70), at(100, 100), kSkin, true);
  Piece("Hat", picture, at(0, 125), at(110, 36), {250, 250, 250, 255});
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
  game->game6ScoreTxt = kit::Text("Score", panel, "0/6", layout.score, {300, 100}, 64);
  Button* button =
      kit::Button("TillButton", panel, layout.tillButton, {240, 120}, {0.3f, 0.75f, 0.4f, 1});
  kit::Text("Label", button, "Pay", {0, 0}, {240, 120}, 48, {1, 1, 1, 1})->raycastTarget = false;
  game->clickBtn = button;
  return game;
}

}  // namespace content::till
