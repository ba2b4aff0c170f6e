/*
 * Assembles a level map to try by hand: a road with marks, a numbered button above each mark, a
 * player figure and a sparkle. Most of the work is filling in the fields of one MapSceneTemplate,
 * which gets the marks, buttons, player, shadow, effect and limits from here. The chosen-button
 * star is registered as a template and loaded by name during the build. Marks and buttons are
 * paired by index, so the two lists must grow together.
 */
#include "content/checks/progression/level_map_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "platform/audio/audio.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/scale_controller.h"
#include "progression/map/level_map.h"
#include "progression/state/total_game_manager.h"

namespace content::level_map {

using namespace platform;

namespace {

const Color kRoad{0.55f, 0.5f, 0.42f, 1};
const Color kMark{0.95f, 0.85f, 0.35f, 1};
const Color kButton{0.3f, 0.55f, 0.9f, 1};

// Used both to register the template and to load it, so the two names cannot drift apart.
constexpr std::string_view kChosenEffect = "LevelMapCheck/Chosen";

// The mark copied onto a chosen button: a gold star at its top right.
GameObject* BuildChosenEffect() {
  // Built without a parent, as it is a template to copy. On a 120 x 100 button the star reaches 78
  // right and 68 up from the centre, 18 past both edges.
  Image* star = kit::Image("Chosen", nullptr, {50, 40}, {56, 56});
  star->SetSprite(kit::DiscSprite({255, 240, 120, 255}, 32));
  art::Show(star, "ui/payout_star");
  // The star overlaps the button, so without this it could take the clicks meant for it.
  star->raycastTarget = false;
  return star->gameObject();
}

// The player: the garage owner's head that hops over its shadow.
Transform* BuildPlayer(Component* canvas, game::MapSceneTemplate* map) {
  RectTransform* player = kit::Rect("Player", canvas, {0, 0}, {80, 80});
  // The player stands on the canvas above the map's buttons, so it must let the pointer through to
  // them.
  player->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Image* shadow = kit::Image("Shadow", player, {0, 0}, {70, 24}, {0, 0, 0, 0.45f});
  shadow->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 32));  // a round shadow
  shadow->raycastTarget = false;
  // Starts invisible through the group's alpha, which is separate from the image's own 0.45.
  // Raising the group to 1 therefore gives a shadow of 0.45, not a solid one.
  shadow->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  map->yingZi = shadow->transform();
  // Centred 40 above the root and 80 tall, so the lower edge of the head meets the middle of the
  // shadow.
  Image* face = kit::Image("Face", player, {0, 40}, {80, 80});
  face->SetSprite(kit::DiscSprite({240, 120, 90, 255}, 32));
  art::Show(face, "people/owner0_head");
  face->raycastTarget = false;
  // The jump is on the face and not on the player's root, so the hop leaves the shadow on the
  // ground and the root free for the map to move.
  auto* jump = face->gameObject()->AddComponent<game::UIJumpAnim>();
  jump->jumpPower = 20;
  return player;
}

void BuildLevelMapCheck() {
  Audio::AddClip(AudioClip("进关", false, 0.5));
  game::CreateTotalGameManager();
  Canvas* canvas = demo::Stage();
  // The country the road crosses, under everything.
  art::Show(demo::Backdrop("Field", canvas, {0, 0}, {1920, 1080}, {0.42f, 0.76f, 0.29f, 1}),
            "map/level_field");
  kit::Text("Title", canvas, "Choose a level", {0, 460}, {1200, 90}, 56, {0.23f, 0.16f, 0.13f, 1});
  RectTransform* mapRect = kit::Rect("Map", canvas, {0, 0}, {1920, 1080});
  auto* map = mapRect->gameObject()->AddComponent<game::MapSceneTemplate>();
  map->moveType = game::MapSceneTemplate::MoveType::Fade;
  map->sceneNames = {"Map", "Map"};
  map->scaleController = mapRect->gameObject()->AddComponent<game::ScaleController>();
  map->xMin = -400;
  map->xMax = 400;
  map->yMin = -200;
  map->yMax = 200;
  map->targetTran = kit::Rect("Target", canvas, {0, 0}, {10, 10})->transform();
  // Made before the marks and buttons, its siblings, so that they are drawn over it.
  art::Show(demo::Backdrop("Road", mapRect, {0, -160}, {1400, 80}, kRoad), "map/level_road");
  for (std::size_t i = 0; i < kMarks.size(); ++i) {
    // Each pass adds one mark and one button, so marks[i] and buttons[i] belong to the same level.
    // Object names count from 0 and labels from 1: "Level0" shows "1".
    const Vector2 at = kMarks[i];
    map->marks.emplace_back(
        art::Show(kit::Image("Mark" + std::to_string(i), mapRect, at, {70, 70}, kMark),
                  "map/level_mark")
            ->transform());
    Button* button =
        demo::LabelledButton("Level" + std::to_string(i), mapRect, std::to_string(i + 1),
                             {at.x, at.y + kButtonRise}, {120, 100}, kButton);
    art::Show(button->GetComponent<Image>(), "map/level_button");
    // Moves the number 11 above the centre of the button; it relies on the child being named
    // "Label".
    button->transform()->Find("Label")->GetComponent<RectTransform>()->SetAnchoredPosition({0, 11});
    map->buttons.emplace_back(button);
  }
  map->EffectGO = World::Current().resources().LoadTemplate(kChosenEffect);
  // The player is a child of the canvas and not of the map, so moving or scaling the map's rect
  // does not carry it along.
  map->playerMark = BuildPlayer(canvas, map);
  GameObject* sparkle = kit::Rect("Sparkle", canvas)->gameObject();
  map->liZi = sparkle->AddComponent<ParticleSystem>();
  // Switched off once the particle system is attached, so the sparkle stays hidden until its
  // object is activated.
  sparkle->SetActive(false);
}

}  // namespace

}  // namespace content::level_map

CONTENT_TEMPLATE(std::string(content::level_map::kChosenEffect),
                 content::level_map::BuildChosenEffect);
CONTENT_SCENE("LevelMapCheck", content::order::kDemo, content::level_map::BuildLevelMapCheck);
