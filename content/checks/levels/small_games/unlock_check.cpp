/*
 * Builds a scene where a marker travels round a dial and the player taps as it meets a notch.
 * Notch and marker are made by the same helper and handed to an UnlockGame as target and moving
 * item. The game's end event leads to a done label, and a MyGameStart holds the message that
 * starts play.
 */
#include "content/checks/levels/small_games/unlock_check.h"

#include <string>
#include <string_view>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "levels/small_games/unlock_game.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// A pointer drawn as `picture` (`colour` while it has none) at the dial's rim, turned with its
// holder `name` about the centre.
RectTransform* Pointer(const std::string& name, Component* parent, Color32 colour, Vector2 size,
                       std::string_view picture) {
  // The holder stays at the dial's centre and only its child is offset, so turning the holder
  // carries the tip round the rim. A quarter turn moves the tip from the top to one side.
  RectTransform* holder = kit::Rect(name, parent, {0, 0}, {10, 10});
  art::Show(demo::Backdrop("Tip", holder, {0, kDialRadius}, size, kit::SolidSprite(colour)),
            picture);
  return holder;
}

void BuildUnlockCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Tap when the marker meets the notch", {0, 500}, {1600, 60}, 40);
  RectTransform* root = kit::Rect("Lock", canvas, {0, -40}, {10, 10});
  root->gameObject()->AddComponent<CanvasGroup>();
  root->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Fade;
  // The dial's radius is kDialRadius + 30. The notch is 60 high and centred on kDialRadius, so its
  // outer edge just meets the dial's edge, while the 133 high marker sticks out by 36.5.
  art::Show(demo::Backdrop("Dial", root, {0, 0}, {2 * kDialRadius + 60, 2 * kDialRadius + 60},
                           kit::DiscSprite({70, 80, 110, 255}, 64)),
            "games/lock_dial");
  auto* game = root->gameObject()->AddComponent<game::UnlockGame>();
  game->target = Pointer("Notch", root, kNotchColour, {105, 60}, "games/lock_notch");
  // The marker is created after the notch, so it stays visible in front when the two line up.
  game->moveItem = Pointer("Marker", root, {240, 240, 250, 255}, {32, 133}, "games/lock_marker");
  DoneLabel* done = BuildDoneLabel(canvas, {650, -40}, kUnlockDone);
  game->finEvent.AddSceneListener(done, "Done");
  rewards::BuildSharedBar(canvas, {0, 430});
  particles::BuildParticleManager(canvas);
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  // The message targets the lock's root because UnlockGame is attached there.
  start->myMessage = game::MyMessage(root->gameObject(), "Play", "UnlockGame", {});
}

}  // namespace

}  // namespace content

CONTENT_SCENE("UnlockCheck", content::order::kDemo, content::BuildUnlockCheck);
