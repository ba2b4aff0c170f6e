/*
 * Builds a dress-up scene in code and leaves the play to the components it attaches. The model
 * comes first, because the comb and menu builders write into its controller: the parts go into
 * entityDataList and their parents into entityParentList, then the comb is hooked up as a drag
 * tool, then the buttons and the finish button. A "Play" message addressed to the controller sets
 * it going. Type and item names such as "Hair" and "h1" are given to both the parts and the
 * buttons, so a rename has to be made in both places.
 */
#include "content/game/rubbing_salon.h"

#include <memory>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/game/salon.h"
#include "content/kits/dressup/dress_up_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "dressup/dress_up_buttons.h"
#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_entity.h"
#include "dressup/dress_up_system_create2.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/image_change.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/trigger_activation.h"
#include "platform/core/game_object.h"
#include "platform/image/texture.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// One canvas unit is one pixel of the reveal surface. The cast drops any fraction, so keep the
// size whole.
constexpr int kHairPixels = static_cast<int>(kRubSalonHairSize);

// Makes the parent of one type's parts at the centre of the body, as large as the model. Part
// positions are therefore measured from the model's root: the hair's {0, 220} lands at {-450, 180}
// on the canvas.
CanvasGroup* PartParent(game::DressUpSystemCreate2* model, Component* body,
                        const std::string& type) {
  CanvasGroup* group = kit::Group("P_" + type, body, {0, 0}, dressup::kModelSize);
  model->entityParentList.push_back(group->transform());
  return group;
}

// Registers a picture with the controller under its type and item name. BuildModel passes `shown`
// as true for one item of each type, the one worn at the start.
void Part(game::DressUpSystemCreate2* model, Image* image, const std::string& type,
          const std::string& item, bool shown) {
  model->entityDataList.push_back(dressup::WornPart(image, model->gameObject(), type, item, shown));
}

// A hair part: a reveal surface the comb rubs (its trigger box the picture's size).
void Hair(game::DressUpSystemCreate2* model, Component* parent, const std::string& item,
          const char* picture, bool shown) {
  const Vector2 size{kRubSalonHairSize, kRubSalonHairSize};
  Image* image = kit::Image("Hair_" + item, parent, kRubSalonHair, size);
  // The picture takes no pointer hits; the comb meets the hair through the collider and trigger
  // added below.
  image->raycastTarget = false;
  image->gameObject()->AddComponent<BoxCollider2D>()->SetSize(size);
  image->gameObject()->AddComponent<game::TriggerActivation>();
  auto* surface = image->gameObject()->AddComponent<game::ImageChange>();
  // The surface and its source picture use the same pixel size, so change them together.
  surface->width = surface->height = kHairPixels;
  surface->originTexture = dressup::PixelPicture(picture, kHairPixels, kHairPixels);
  Part(model, image, "Hair", item, shown);
}

// Unlike Hair, this adds no collider and no reveal surface, so the comb has nothing to rub on a
// shoe.
void Shoe(game::DressUpSystemCreate2* model, Component* parent, const std::string& item,
          const char* picture, bool shown) {
  Part(model, dressup::LayerPicture("Shoe_" + item, parent, dressup::kShoeLayer, picture), "Shoe",
       item, shown);
}

game::DressUpSystemCreate2* BuildModel(Component* canvas) {
  RectTransform* root = kit::Rect("Model", canvas, kRubSalonModel, dressup::kModelSize);
  auto* model = root->gameObject()->AddComponent<game::DressUpSystemCreate2>();
  Image* body = dressup::Figure(root, {0, 0});
  // The shoe parent is made before the hair parent, so the hair, a later sibling, draws over the
  // shoes.
  CanvasGroup* shoes = PartParent(model, body, "Shoe");
  CanvasGroup* hair = PartParent(model, body, "Hair");
  Hair(model, hair, "h1", "salon/hair_1", true);
  Hair(model, hair, "h2", "salon/hair_2", false);
  Shoe(model, shoes, "s1", "salon/shoe_1", true);
  Shoe(model, shoes, "s2", "salon/shoe_3", false);
  return model;
}

// The comb in its tray: the child "tool_Hair" of the tool parent, a sequence of one
// pointer-following step lifted by a press and rubbed over the hair; it hops when a hair is
// chosen.
void BuildComb(game::DressUpSystemCreate2* model, Component* canvas) {
  // The three nested rects and the comb each sit at {0, 0} of their parent, so the comb rests at
  // kRubSalonComb and that constant alone moves the whole set.
  RectTransform* tools = kit::Rect("Tools", canvas, kRubSalonComb, {10, 10});
  model->dragItemParent = tools;
  RectTransform* type = kit::Rect("tool_Hair", tools, {0, 0}, {10, 10});
  type->gameObject()->AddComponent<game::UIInteractiveManager>();
  RectTransform* tray = kit::Rect("Tray", type, {0, 0}, {160, 160});
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, {150, 150}, {0.97f, 0.5f, 0.66f, 1}),
            "salon/tray");
  Image* comb = art::Show(kit::Image("Comb", tray, {0, 0}, {100, 60}, {0.25f, 0.56f, 0.88f, 1}),
                          "salon/comb");
  auto* follow = comb->gameObject()->AddComponent<game::FollowMouse>();
  follow->followStartType = game::FollowStartType::ClickStart;
  follow->isTriggerCheck = true;
  follow->NotCancel = true;
  follow->positionResetWhenUntouch = true;
  follow->isShowGuide = false;
  // The animation gets the tray and not the comb, so the tray's backdrop and the comb, both its
  // children, move together.
  type->gameObject()->AddComponent<game::DressUpUseToolAnim>()->item = tray;
  model->dragImageChangeTypes = {type};
}

// With no "Clear" item in these lists, the menus swap a hair or shoe but offer no way to take it
// off. The finish button is a child of the model, so its place is taken relative to the root:
// {700, -380} minus {-450, -40} gives {1150, -340}, which is {700, -380} on the canvas.
void BuildMenus(game::DressUpSystemCreate2* model, Component* canvas) {
  UseSalonMenus(model, BuildSalonMenus(canvas, model->gameObject(), {"Hair", "Shoe"},
                                       {{"Hair", {"h1", "h2"}}, {"Shoe", {"s1", "s2"}}}));
  // Below the model, so that its finish check finds the controller.
  Button* finish = dressup::SalonButton("Finish", model, "Finish", kRubSalonFinish - kRubSalonModel,
                                        {260, 110}, {0.36f, 0.77f, 0.29f, 1});
  finish->gameObject()->AddComponent<game::ViewItemDisplay>();
  finish->gameObject()->AddComponent<game::DressUpFinishBtn>();
  model->finishBtn = finish->transform();
}

}  // namespace

// Creation order is also drawing order: the backdrop lies behind everything else, and the comb,
// made after the model, passes over the hair it rubs.
void BuildRubbingSalon() {
  Canvas* canvas = demo::Stage();
  dressup::Backdrop(canvas);
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Rubbing salon: choose a hair, then comb it in", {0, 480}, {1800, 80},
            48, dressup::kInk);
  game::DressUpSystemCreate2* model = BuildModel(canvas);
  BuildComb(model, canvas);
  BuildMenus(model, canvas);
  auto* start = model->gameObject()->AddComponent<game::MyGameStart>();
  // The message names the controller's class, which must stay the one BuildModel adds.
  start->myMessage = game::MyMessage(model->gameObject(), "Play", "DressUpSystemCreate2", nullptr);
}

}  // namespace content

CONTENT_SCENE("RubbingSalon", content::order::kDemo, content::BuildRubbingSalon);
