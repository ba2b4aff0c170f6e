/*
 * Builds a cleaning step in which three sponges are rubbed over three stains on a car. The stains
 * are made first, because each sponge's follower takes the list of their transforms as its
 * targets. The part component on the panel is then given the parents of both groups, which ties
 * sponges and stains into one step. Every stain also carries StainClean, whose Show method swaps
 * the mud for the clean look.
 */
#include "content/kits/interaction/repeat_drag_kit.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/guide_hints.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/repeated_drags.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::repeat_drag_check {

using namespace platform;

namespace {
constexpr const char* kDirtArt = "effects/check_dirt";
constexpr const char* kCleanArt = "effects/check_shine";
}  // namespace

// Show is listed by name in the registration, so renaming the method means changing it here too.
REGISTER_COMPONENT(StainClean, METHOD(Show))

void StainClean::Show() {
  // Works on the image of its own object and does nothing where there is none.
  auto* image = GetComponent<Image>();
  if (!image) return;
  // The mud gives way to a shining spot; with no drawing the stain takes the clean colour.
  if (art::Svg(kCleanArt).empty())
    image->SetColor(kClean);
  else
    art::Show(image, kCleanArt);
}

namespace {

constexpr Color kLabel{0.1f, 0.1f, 0.15f, 1};
constexpr Color kSponge{0.98f, 0.85f, 0.3f, 1};
constexpr Color kSparkle{1, 1, 0.7f, 1};
constexpr const char* kSpongeArt = "tools/sponge";

// An image that takes no pointer hits, so that stains, sparkles and the panel do not catch presses
// meant for a sponge.
Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color colour) {
  Image* image = kit::Image(name, parent, at, size, colour);
  image->raycastTarget = false;
  return image;
}

// A sponge in its holder: a one-step sequence whose step follows the finger once the sponge is
// pressed, rubbing the stains; its sparkles wait beside it.
void Sponge(int i, Component* tools, const std::vector<Ref<Transform>>& stains) {
  // The holder keeps the resting place: the sponge is its child at 0, 0, so it can move off while
  // the holder stays put.
  RectTransform* holder = kit::Rect("Holder" + std::to_string(i), tools, kSponges[i], {180, 120});
  Image* sponge = kit::Image("Sponge" + std::to_string(i), holder, {0, 0}, {180, 120}, kSponge);
  sponge->gameObject()->AddComponent<Canvas>();
  // A nested canvas needs a raycaster of its own; without it, presses on the sponge would not be
  // picked up.
  sponge->gameObject()->AddComponent<GraphicRaycaster>();
  // Its drawing, or while it has none the yellow block with its label.
  if (!art::Svg(kSpongeArt).empty())
    art::Show(sponge, kSpongeArt);
  else
    kit::Text("Label", sponge, "Sponge", {0, 0}, {180, 120}, 34, kLabel)->raycastTarget = false;
  auto* sequence = sponge->gameObject()->AddComponent<game::UIInteractiveManager>();
  // The sponges belong to one part that is set to play them in order, so none is set to start by
  // itself.
  sequence->AutoPlayFirst = false;
  sequence->ShakeWhenDisable2 = false;
  auto* rub = sponge->gameObject()->AddComponent<game::FollowMouse>();
  rub->InteractiveItem = sponge->gameObject();  // the sponge itself follows
  rub->followStartType = game::FollowStartType::ClickStart;
  rub->isTriggerCheck = true;
  // Each sponge gets the whole list, so all three stains are targets for every sponge.
  rub->targetTriggers = stains;
  rub->positionResetWhenUntouch = true;
  rub->isShowGuide = false;
  sponge->gameObject()->AddComponent<game::RepeatedlyDragItem>();
  RectTransform* sparkles = kit::Rect("Sparkles", sponge, {0, 0}, {0, 0});
  for (Vector2 at : {Vector2{-100, 70}, Vector2{100, 70}, Vector2{0, -80}}) {
    Image* sparkle = Picture("Sparkle", sparkles, at, {40, 40}, kSparkle);
    sparkle->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 16));
    art::Show(sparkle, "effects/check_sparkle");
  }
  // Switching off the parent hides the three sparkles together, and the same parent is handed to
  // ParticleGuide as a single object.
  sparkles->gameObject()->SetActive(false);
  sponge->gameObject()->AddComponent<game::ParticleGuide>()->liZi = sparkles->gameObject();
}

}  // namespace

game::RepeatedlyDragItemToChange_withGuide* BuildSpongePart(Component* stage, RectTransform* car) {
  RectTransform* stainParent = kit::Rect("Stains", car, {0, 0}, {0, 0});
  // The stain positions are given in the space the car is placed in, but the stains become its
  // children, so the car's position is taken off. With the car at (100, -50), a stain meant for
  // (150, 30) gets (50, 80). The car must already be in its place here; if it moves later, the
  // stains go with it.
  const Vector2 carAt = car->anchoredPosition();
  std::vector<Ref<Transform>> stains;
  for (int i = 0; i < 3; ++i) {
    Image* stain =
        Picture("Stain" + std::to_string(i), stainParent, kStains[i] - carAt, {200, 200}, kDirty);
    stain->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 32));
    art::Show(stain, kDirtArt);
    // The followers have isTriggerCheck on, and the collider gives that check a shape to meet on
    // each stain.
    stain->gameObject()->AddComponent<BoxCollider2D>();
    stain->gameObject()->AddComponent<game::ItemFinish>();
    stain->gameObject()->AddComponent<StainClean>();
    stains.emplace_back(stain->transform());
  }

  // The part: the sponge panel, hidden a second after the finish.
  Image* panel = Picture("SpongePanel", stage, {0, -330}, {1500, 220}, {0.25f, 0.3f, 0.4f, 1});
  auto* view = panel->gameObject()->AddComponent<game::ViewItemDisplay>();
  // The panel is there from the start, since the sponges are under it and would be hidden with it.
  view->HideAtStart = false;
  view->displayAnimType = game::DisplayAnimType::Fade;
  // The offset of 330 cancels the panel's -330, so the sponges' holders are placed from the
  // stage's centre even though they are children of the panel. Moving the panel means changing
  // this number as well, or the sponges shift.
  RectTransform* tools = kit::Rect("Tools", panel, {0, 330}, {0, 0});
  for (int i = 0; i < 3; ++i) Sponge(i, tools, stains);
  auto* part = panel->gameObject()->AddComponent<game::RepeatedlyDragItemToChange_withGuide>();
  // The part is given the two parents, not lists, so anything added under "Tools" or "Stains"
  // comes within its reach and other objects should be kept out of them.
  part->DragItemParent = tools;
  part->TargetParent = stainParent;
  part->isDragItemPlayInOrder = true;
  part->useAnim = true;
  part->GuideWhen = true;
  panel->gameObject()->AddComponent<game::StepFinish>();
  return part;
}

}  // namespace content::repeat_drag_check
