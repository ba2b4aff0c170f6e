/*
 * Builds a scene where ghosts cross a panel and are hit with a draggable swatter, with extra
 * buttons to force an attack and to tap a hammer. Helper functions assemble the ghosts, swatter
 * and hammer, and BuildGhostCheck places them and fills the fields of one GhostGame on the panel.
 * The game's end event and the attack button both lead to a GhostCheckControls on the result text.
 * That component finds the running game through GhostGame::Instance() and not through a stored
 * reference. A MyGameStart, added at the end, carries the message that starts play.
 */
#include "content/checks/levels/small_games/ghost_check.h"

#include <string>
#include <string_view>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "foundation/services/scene_loader.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "levels/small_games/ghost_game.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

// Both methods are reached by name from the listeners below, so these entries and the listener
// strings have to change together.
REGISTER_COMPONENT(GhostCheckControls, METHOD(Won), METHOD(AttackFirst))

void GhostCheckControls::Won() {
  Log::Info(kGhostWon);
  if (text) text->SetText("won");
}

// Walks the live ghosts in list order and returns after the first one that can attack, so one
// press starts at most one attack. Objects without a GhostItemCtrl are skipped, and when no ghost
// qualifies the press does nothing.
void GhostCheckControls::AttackFirst() {
  for (GameObject* ghost : game::GhostGame::Instance()->LiveGhosts()) {
    auto* ctrl = ghost->GetComponent<game::GhostItemCtrl>();
    if (ctrl && ctrl->isActive && !ctrl->isDead) {
      ctrl->Attack();
      return;
    }
  }
}

namespace {

// These two arrays are read with the same index: look 0 pairs the first colour with the white
// picture, look 1 the second colour with the blue one. The loop in BuildGhost takes its bound from
// the colours, so a new colour needs a new picture too.
constexpr Color32 kLookColours[] = {{245, 245, 250, 255}, {190, 225, 255, 255}};
constexpr const char* kLookPictures[] = {"games/ghost_white", "games/ghost_blue"};
constexpr Color kButtonColour{0.95f, 0.95f, 0.9f, 1};

// A check button with its label, on the game's button face.
Button* LabelledButton(const std::string& name, Canvas* canvas, const std::string& label,
                       Vector2 at) {
  Button* button = kit::Button(name, canvas, at, {220, 90}, kButtonColour);
  art::Show(button->GetComponent<Image>(), "ui/button")->SetColor(kButtonColour);
  kit::Text("Label", button, label, {0, 0}, {220, 90}, 36, {0.1f, 0.12f, 0.2f, 1});
  return button;
}

// The ghost is nested in layers so that its motions do not overwrite each other. The attack path
// moves moveItem, while the bobbing animation sits on Picture, two levels further down. A ghost
// can therefore bob while it travels.
RectTransform* BuildGhost(Transform* holder, const std::string& name, Color32 eye,
                          std::string_view face) {
  RectTransform* root = kit::Rect(name, holder->GetComponent<RectTransform>(), {0, 0}, {10, 10});
  root->gameObject()->AddComponent<CanvasGroup>();
  auto* ghost = root->gameObject()->AddComponent<game::GhostItemCtrl>();
  RectTransform* moveItem = kit::Rect("moveItem", root, {0, 0}, {160, 160});
  RectTransform* display = kit::Rect("Display", moveItem, {0, 0}, {160, 160});
  RectTransform* picture = kit::Rect("Picture", display, {0, 0}, {160, 160});
  auto* bob = picture->gameObject()->AddComponent<game::UIMoveAnim>();
  // The bob does not start by itself. Equal minimum and maximum times leave no spread, so its
  // duration is fixed at 0.8.
  bob->AutoStart = false;
  bob->OffsetY = 20;
  bob->timeMin = bob->timeMax = 0.8f;
  RectTransform* before = kit::Rect("Before", picture, {0, 0}, {160, 160});
  // Object names count from 1 while the arrays count from 0, which gives "Look1" and "Look2".
  for (std::size_t i = 0; i < std::size(kLookColours); ++i) {
    Image* look = kit::Image("Look" + std::to_string(i + 1), before, {0, 0}, {150, 150});
    look->SetSprite(kit::DiscSprite(kLookColours[i], 64));
    art::Show(look, kLookPictures[i]);
    look->raycastTarget = false;
  }
  // The face sits forward of the centre, so a mirrored ghost looks the other way.
  Image* eyeImage = kit::Image("Eye", picture, {22, 22}, {72, 48});
  eyeImage->SetSprite(kit::DiscSprite(eye, 16));
  art::Show(eyeImage, face);
  eyeImage->raycastTarget = false;

  // Hit hangs under moveItem and not under Picture, so the swatter's target follows the ghost's
  // travel but stays steady while the picture bobs.
  RectTransform* hit = kit::Rect("Hit", moveItem, {0, 0}, {10, 10});
  auto* reaction = hit->gameObject()->AddComponent<game::GhostChuiZiAnim>();
  reaction->slot = kit::Rect("Slot", hit, {0, 0}, {10, 10});
  Image* stars =
      art::Show(kit::Image("Stars", hit, {0, 90}, {60, 60}, {1, 0.9f, 0.3f, 1}), "ui/payout_star");
  reaction->xingXingGO = stars->gameObject();

  // The attack: from where the ghost is down to the bottom edge.
  auto* path = root->gameObject()->AddComponent<game::UIMovePath>();
  path->moveTran = moveItem;
  // The start point is a child of moveItem and so goes wherever the ghost is. The end point is a
  // child of the root, 700 below it, and does not move with moveItem. Two points make one stretch,
  // hence the single time of 1.5.
  path->posArray = {kit::Rect("AttackFrom", moveItem)->transform(),
                    kit::Rect("AttackTo", root, {0, -700})->transform()};
  path->timeArray = {1.5f};
  // Init comes after the moved object, the points and the times are set, so it can work from
  // complete data.
  path->Init();

  ghost->moveItem = moveItem;
  ghost->display = display;
  ghost->before = before;
  ghost->movePath = path;
  return root;
}

// The swatter is a child of a home rectangle at local position zero, so zero means "at home"
// whatever kGhostSwatterHome is.
game::DragItem* BuildSwatter(Canvas* canvas) {
  RectTransform* home = kit::Rect("SwatterHome", canvas, kGhostSwatterHome, {200, 200});
  Image* swatter = kit::Image("Swatter", home, {0, 0}, {120, 120});
  swatter->SetSprite(kit::DiscSprite({120, 200, 90, 255}, 48));
  art::Show(swatter, "games/swatter");
  // The handle reaches from -178 to -58 and the head ends at -60, so they overlap by 2 units and
  // show no gap. The handle takes no pointer input, which leaves the 120 by 120 head as the part
  // to grab.
  art::Show(kit::Image("Handle", swatter, {0, -118}, {24, 120}, {0.55f, 0.35f, 0.2f, 1}),
            "games/swatter_handle")
      ->raycastTarget = false;
  swatter->gameObject()->AddComponent<Canvas>();
  swatter->gameObject()->AddComponent<CanvasGroup>();
  swatter->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Fade;
  auto* item = swatter->gameObject()->AddComponent<game::DragItem>();
  item->moveDistanceMax = 0;
  item->AddActionTrigger()->isShowGuide = false;  // the teaching hand is the only hint
  return item;
}

// Stick and block are both children of Head, which is the object given to the animation as
// rotateSlot, so they turn as one piece. The stick ends at 128 and the block begins at 114.5, so
// the two overlap.
void BuildHammer(Canvas* canvas) {
  RectTransform* hammer = kit::Rect("Hammer", canvas, {700, -250}, {200, 200});
  RectTransform* head = kit::Rect("Head", hammer, {0, 0}, {200, 200});
  art::Show(kit::Image("Stick", head, {0, 40}, {24, 176}, {0.55f, 0.35f, 0.2f, 1}),
            "repair/hammer_handle");
  art::Show(kit::Image("Block", head, {0, 140}, {110, 51}, {0.5f, 0.5f, 0.55f, 1}),
            "repair/hammer_head");
  auto* anim = hammer->gameObject()->AddComponent<game::ChuiZiAnim>();
  anim->rotateSlot = head;
  Button* tap = LabelledButton("ButtonHammer", canvas, "Hammer", kGhostHammerButton);
  tap->onClick.AddSceneListener(anim, "AnimPlay");
}

}  // namespace

void BuildGhostCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Swat the ghosts", {-640, 500}, {600, 60}, 40);
  RectTransform* panel = kit::Stretch("GhostPanel", canvas);
  panel->gameObject()->AddComponent<CanvasGroup>();
  // A fading view: the points stay where they are while it shows (a moving or scaling view
  // would move the first ghost's start and end).
  panel->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Fade;
  auto* game = panel->gameObject()->AddComponent<game::GhostGame>();
  // Starts and ends lie 1720 units apart across the panel, and each end is 60 higher than the
  // start at the same index (200 to 260, -120 to -60).
  for (const float y : {200.0f, -120.0f})
    game->startPosArray.emplace_back(kit::Rect("Start", panel, {-860, y})->transform());
  for (const float y : {260.0f, -60.0f})
    game->endPosArray.emplace_back(kit::Rect("End", panel, {860, y})->transform());
  // The two templates are built in place and their holder is then deactivated, which keeps the
  // templates themselves off the screen. Ghosts in play get a separate, active parent.
  RectTransform* templates = kit::Rect("GhostTemplates", panel);
  BuildGhost(templates, "GhostA", {40, 40, 60, 255}, "games/ghost_face_a");
  BuildGhost(templates, "GhostB", {200, 60, 60, 255}, "games/ghost_face_b");
  templates->gameObject()->SetActive(false);
  game->ghostPrefabsTran = templates;
  game->ghostParent = kit::Stretch("Ghosts", panel);

  // The score mark and the swatter are children of the canvas and not of the panel, so the panel's
  // fade does not cover them.
  Image* mark = kit::Image("ScoreMark", canvas, {-820, 440}, {90, 90});
  mark->SetSprite(kit::DiscSprite({255, 215, 60, 255}, 32));
  art::Show(mark, "ui/payout_star");
  game->markEffectEndPos = mark->transform();
  game->dragItem = BuildSwatter(canvas);
  rewards::BuildSharedBar(canvas, {0, 470});
  rewards::BuildMarkDisplayEffect(canvas);

  Text* result = kit::Text("Result", canvas, "", {0, 0}, {600, 160}, 120);
  // The result covers the middle of the canvas, so it must let the pointer through to the ghosts
  // and the swatter.
  result->raycastTarget = false;
  auto* controls = result->gameObject()->AddComponent<GhostCheckControls>();
  controls->text = result;
  game->finEvent.AddSceneListener(controls, "Won");

  Button* attack = LabelledButton("ButtonAttack", canvas, "Attack", kGhostAttackButton);
  attack->onClick.AddSceneListener(controls, "AttackFirst");
  BuildHammer(canvas);

  Button* map = LabelledButton("ButtonMap", canvas, "Map", kGhostMapButton);
  map->onClick.AddSceneListener(map->gameObject()->AddComponent<game::SceneChangeCtrl>(), "ToMap");

  MakeGuide(canvas);
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  // The message targets the panel, not the canvas that holds MyGameStart, because GhostGame sits
  // on the panel.
  start->myMessage = game::MyMessage(panel->gameObject(), "Play", "GhostGame", {});
}

}  // namespace content

CONTENT_SCENE("GhostCheck", content::order::kDemo, content::BuildGhostCheck);
