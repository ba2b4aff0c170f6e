/*
 * Sets up seven small displays in two rows, each of which plays by itself shortly after the scene
 * starts. Every builder creates its pictures, attaches one display component, fills in its fields
 * and then calls `StartWith`, which adds a delayed starter that sends a method name to the same
 * object. No buttons are involved, so the delays alone decide when things move. The countdown goes
 * through `RevealRow`, a component that holds the row it plays.
 */
#include "content/checks/presentation/views/item_show_check.h"

#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/tweens/item_display_anim.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"

namespace content {

using namespace platform;

// Lets the starter's "Play" message in `BuildCountdown` find the method by name.
REGISTER_COMPONENT(RevealRow, METHOD(Play))

namespace {

constexpr float kStartDelay = 0.5f;
// Heights of the two rows: the upper holds four displays 440 apart, the lower three displays 560
// apart.
constexpr float kTop = 200, kBottom = -220;

// Sends `message` to `target` `delay` seconds after the scene starts.
void StartWith(GameObject* target, const std::string& message, float delay = kStartDelay) {
  // Every call adds another starter, so one object can receive several messages at different
  // times, as `BuildDrop` needs. The component name in the message is left empty; only the object
  // and the method are given.
  auto* start = target->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(target, message, "", {});
  start->delayTime = delay;
}

// One of the game's things to show off: `drawing` (the sun while it has none).
Image* Picture(const std::string& name, Component* parent, Vector2 pos, Vector2 size,
               const char* drawing) {
  Image* image = kit::Image(name, parent, pos, size);
  // Set before the drawing is asked for, so that the image has something to show when there is no
  // drawing.
  image->SetSprite(demo::SunPicture(size));
  return art::Show(image, drawing);
}

void BuildPop(Canvas* canvas) {
  Image* pop = Picture("Pop", canvas, {-660, kTop}, {150, 150}, "food/burger");
  auto* anim = pop->gameObject()->AddComponent<game::ItemDisplayAnim>();
  anim->IsRotate = true;
  anim->topLayerWhenAnim = true;
  StartWith(pop->gameObject(), "AnimPlay");
}

void BuildDrop(Canvas* canvas) {
  // Both pictures use this position. The outline is created first so that it lies behind the item,
  // and at 170 against 150 it shows 10 units on each side.
  const Vector2 at{-220, kTop};
  // The dashed outline stands for the item's place; hidden until the guide shows it.
  Image* outline =
      art::Show(kit::Image("Outline", canvas, at, {170, 170}, {0.9f, 0.95f, 1, 0.5f}), "ui/slot");
  outline->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  Image* drop = Picture("Drop", canvas, at, {150, 150}, "tools/wrench");
  auto* anim = drop->gameObject()->AddComponent<game::ItemDisplayAnimWithGuide>();
  anim->xuXian = outline->transform();
  StartWith(drop->gameObject(), "Show");
  // Both delays count from the start of the scene, so the guide comes 1 s after `Show` at 0.5 s.
  StartWith(drop->gameObject(), "ShowGuide", 1.5f);
}

void BuildTravel(Canvas* canvas) {
  const Vector2 at{220, kTop};
  RectTransform* track = kit::Rect("Track", canvas, at, {10, 10});
  std::vector<Ref<Transform>> posts;
  // Positions are relative to the track at (220, 200): the first post stands at (100, 260) on the
  // canvas. The last one is at the coin's own starting place, (0, -20).
  for (const Vector2 p : {Vector2{-120, 60}, Vector2{120, 60}, Vector2{0, -20}})
    posts.emplace_back(kit::Image("Post", track, p, {16, 16}, {0.6f, 0.7f, 0.9f, 1})->transform());
  Image* travel = Picture("Travel", track, {0, -20}, {90, 90}, "ui/coin");
  auto* path = travel->gameObject()->AddComponent<game::UIMovePath>();
  path->posArray = posts;
  // A single time for three posts.
  path->timeArray = {1.5f};
  auto* anim = travel->gameObject()->AddComponent<game::ItemDisplayAnim2>();
  // The path is a separate component on the same object, so the animation has to be given it
  // explicitly.
  anim->movePath = path;
  StartWith(travel->gameObject(), "PlayAnim");
}

void BuildGrow(Canvas* canvas) {
  const Vector2 at{660, kTop};
  Image* grow = Picture("Grow", canvas, at, {150, 150}, "food/icecream");
  // Shrunk while the scene is built, before the starter fires: the 150-unit picture begins at 60
  // and is meant to grow to 1.2 times its size, 180.
  grow->transform()->SetLocalScale(Vector3::one() * 0.4f);
  auto* anim = grow->gameObject()->AddComponent<game::ItemDisplayAnim3>();
  anim->scaleEndValue = 1.2f;
  StartWith(grow->gameObject(), "AnimPlay");
}

void BuildNewItem(Canvas* canvas) {
  const Vector2 at{-560, kBottom};
  Image* star = kit::Image("NewItem", canvas, at, {200, 200});
  star->SetSprite(particles::StarSprite({255, 210, 60, 255}));
  // Invisible until `Show` is sent. This group covers the star alone, since the picture hangs
  // under a slot of its own.
  star->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  auto* spin = star->gameObject()->AddComponent<game::UIRotate>();
  // Without this the star would be free to turn before `Show`; the animation is what brings it in.
  spin->AutoStart = false;
  spin->offsetZ = 6;
  // The picture sits beside the star's object, not under it, so the spin leaves it upright.
  RectTransform* slot = kit::Rect("NewItemSlot", canvas, at, {10, 10});
  Image* picture = Picture("Picture", slot, {0, 0}, {110, 110}, "cars/car0_icon");
  auto* anim = star->gameObject()->AddComponent<game::ItemShowAnim>();
  anim->image = picture->transform();
  StartWith(star->gameObject(), "Show");
}

void BuildSwap(Canvas* canvas) {
  const Vector2 at{0, kBottom};
  RectTransform* swap = kit::Rect("Swap", canvas, at, {150, 150});
  art::Show(kit::Image("old", swap, {0, 0}, {150, 150}, {0.55f, 0.58f, 0.62f, 1}),
            "tools/tyre_flat");
  Picture("new", swap, {0, 0}, {150, 150}, "tools/tyre_full");
  auto* change = swap->gameObject()->AddComponent<game::ItemFadeChange>();
  // Called only once "old" and "new" are children of the object: neither picture is passed in, so
  // both have to be in place by now.
  change->EditorInit();
  StartWith(swap->gameObject(), "Play");
}

void BuildCountdown(Canvas* canvas) {
  const Vector2 at{560, kBottom};
  RectTransform* digits = kit::Rect("Countdown", canvas, at, {150, 150});
  // The three discs share one spot and are created in the order 3, 2, 1, which is their order
  // under the parent.
  for (const char* digit : {"3", "2", "1"}) {
    Image* disc = kit::Image(std::string("Digit") + digit, digits, {0, 0}, {150, 150});
    disc->SetSprite(kit::DiscSprite({120, 200, 255, 255}, 48));
    // The same blue as the disc sprite, with 120 and 200 scaled to 0-1; change the two together.
    demo::ButtonFace(disc, {120 / 255.0f, 200 / 255.0f, 1, 1}, true);
    kit::Text("Label", disc, digit, {0, 0}, {150, 150}, 90, {0.1f, 0.15f, 0.3f, 1});
  }
  auto* holder = digits->gameObject()->AddComponent<RevealRow>();
  // The row is given only the parent, not the discs one by one, so whatever is put under `digits`
  // becomes part of what it has to work with.
  holder->row.displayTranParent = digits;
  holder->row.displayAnimType = game::DisplayAnimType::Scale;
  holder->row.duration = 3;
  StartWith(digits->gameObject(), "Play");
}

}  // namespace

void BuildItemShowCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Item flourishes", {0, 460}, {900, 70}, 44);
  // Moved to the front of the sibling order, so the title made before it and the displays made
  // after it are drawn over the particles.
  particles::BuildParticleManager(canvas)->transform()->SetAsFirstSibling();
  BuildPop(canvas);
  BuildDrop(canvas);
  BuildTravel(canvas);
  BuildGrow(canvas);
  BuildNewItem(canvas);
  BuildSwap(canvas);
  BuildCountdown(canvas);
}

}  // namespace content

CONTENT_SCENE("ItemShowCheck", content::order::kDemo, content::BuildItemShowCheck);
