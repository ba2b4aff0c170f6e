#include "content/game/rubbing_salon.h"

#include <memory>
#include <string>
#include <vector>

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

const Color kSkin{0.98f, 0.82f, 0.68f, 1};
constexpr int kHairPixels = static_cast<int>(kRubSalonHairSize);

// A hair picture: a cap over the head with strands of two shades, transparent elsewhere.
std::shared_ptr<Texture2D> HairPicture(Color32 colour, Color32 strand) {
  auto picture = Texture2D::Create(kHairPixels, kHairPixels);
  const float r = kHairPixels / 2.0f;
  for (int y = 0; y < kHairPixels; ++y)
    for (int x = 0; x < kHairPixels; ++x) {
      const float dx = x + 0.5f - r, dy = y + 0.5f - r;
      const bool cap = dx * dx + dy * dy < r * r && (dy > -10 || dx * dx > 55 * 55);
      picture->SetPixel32(x, y, !cap ? Color32{0, 0, 0, 0} : (x / 12) % 2 ? strand : colour);
    }
  return picture;
}

CanvasGroup* PartParent(game::DressUpSystemCreate2* model, Component* body,
                        const std::string& type) {
  CanvasGroup* group = kit::Group("P_" + type, body, {0, 0}, {240, 600});
  model->entityParentList.push_back(group->transform());
  return group;
}

void Part(game::DressUpSystemCreate2* model, Image* image, const std::string& type,
          const std::string& item, bool shown) {
  model->entityDataList.push_back(dressup::WornPart(image, model->gameObject(), type, item, shown));
}

// A hair part: a reveal surface the comb rubs (its trigger box the picture's size).
void Hair(game::DressUpSystemCreate2* model, Component* parent, const std::string& item,
          Color32 colour, Color32 strand, bool shown) {
  const Vector2 size{kRubSalonHairSize, kRubSalonHairSize};
  Image* image = kit::Image("Hair_" + item, parent, kRubSalonHair, size);
  image->raycastTarget = false;
  image->gameObject()->AddComponent<BoxCollider2D>()->SetSize(size);
  image->gameObject()->AddComponent<game::TriggerActivation>();
  auto* surface = image->gameObject()->AddComponent<game::ImageChange>();
  surface->width = surface->height = kHairPixels;
  surface->originTexture = HairPicture(colour, strand);
  Part(model, image, "Hair", item, shown);
}

void Shoe(game::DressUpSystemCreate2* model, Component* parent, const std::string& item,
          Color colour, bool shown) {
  Image* image = kit::Image("Shoe_" + item, parent, {0, -270}, {170, 40}, colour);
  image->raycastTarget = false;
  Part(model, image, "Shoe", item, shown);
}

game::DressUpSystemCreate2* BuildModel(Component* canvas) {
  RectTransform* root = kit::Rect("Model", canvas, kRubSalonModel, {400, 800});
  auto* model = root->gameObject()->AddComponent<game::DressUpSystemCreate2>();
  Image* body = kit::Image("Body", root, {0, 0}, {120, 560}, kSkin);
  body->raycastTarget = false;
  Image* head = kit::Image("Head", body, {0, 230}, {150, 150}, kSkin);
  head->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
  head->raycastTarget = false;
  CanvasGroup* shoes = PartParent(model, body, "Shoe");
  CanvasGroup* hair = PartParent(model, body, "Hair");
  Hair(model, hair, "h1", {120, 70, 30, 255}, {95, 55, 25, 255}, true);
  Hair(model, hair, "h2", {250, 215, 60, 255}, {230, 185, 40, 255}, false);
  Shoe(model, shoes, "s1", {0.85f, 0.1f, 0.15f, 1}, true);
  Shoe(model, shoes, "s2", {0.15f, 0.55f, 0.3f, 1}, false);
  return model;
}

// The comb in its tray: the child "tool_Hair" of the tool parent, a sequence of one
// pointer-following step lifted by a press and rubbed over the hair; it hops when a hair is
// chosen.
void BuildComb(game::DressUpSystemCreate2* model, Component* canvas) {
  RectTransform* tools = kit::Rect("Tools", canvas, kRubSalonComb, {10, 10});
  model->dragItemParent = tools;
  RectTransform* type = kit::Rect("tool_Hair", tools, {0, 0}, {10, 10});
  type->gameObject()->AddComponent<game::UIInteractiveManager>();
  RectTransform* tray = kit::Rect("Tray", type, {0, 0}, {160, 160});
  demo::Backdrop("TrayBack", tray, {0, 0}, {150, 150}, {0.3f, 0.3f, 0.3f, 1});
  Image* comb = kit::Image("Comb", tray, {0, 0}, {100, 60}, {0.3f, 0.6f, 0.95f, 1});
  auto* follow = comb->gameObject()->AddComponent<game::FollowMouse>();
  follow->followStartType = game::FollowStartType::ClickStart;
  follow->isTriggerCheck = true;
  follow->NotCancel = true;
  follow->positionResetWhenUntouch = true;
  follow->isShowGuide = false;
  type->gameObject()->AddComponent<game::DressUpUseToolAnim>()->item = tray;
  model->dragImageChangeTypes = {type};
}

void BuildMenus(game::DressUpSystemCreate2* model, Component* canvas) {
  UseSalonMenus(model, BuildSalonMenus(canvas, model->gameObject(), {"Hair", "Shoe"},
                                       {{"Hair", {"h1", "h2"}}, {"Shoe", {"s1", "s2"}}}));
  // Below the model, so that its finish check finds the controller.
  Button* finish = demo::LabelledButton("Finish", model, "Finish", kRubSalonFinish - kRubSalonModel,
                                        {260, 110}, {0.4f, 0.75f, 0.45f, 1});
  finish->gameObject()->AddComponent<game::ViewItemDisplay>();
  finish->gameObject()->AddComponent<game::DressUpFinishBtn>();
  model->finishBtn = finish->transform();
}

}  // namespace

void BuildRubbingSalon() {
  Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Rubbing salon: choose a hair, then comb it in", {0, 480}, {1800, 80},
            48);
  game::DressUpSystemCreate2* model = BuildModel(canvas);
  BuildComb(model, canvas);
  BuildMenus(model, canvas);
  auto* start = model->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(model->gameObject(), "Play", "DressUpSystemCreate2", nullptr);
}

}  // namespace content

CONTENT_SCENE("RubbingSalon", content::order::kDemo, content::BuildRubbingSalon);
