/*
 * Builds a playable scene for a game of falling balls and reports its outcome as text and in the
 * log. The builder adds a DropClickGame to the canvas, fills its fields with positions, templates,
 * containers and helper views, then connects its two end events to a DropClickResult. Ball and
 * star templates are registered at the bottom under path constants, and the builder loads them by
 * those same constants. Listeners are bound by method name as a string, so those strings have to
 * match real method names.
 */
#include "content/checks/levels/small_games/drop_click_check.h"

#include <string>
#include <string_view>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "foundation/services/scene_loader.h"
#include "interaction/guide.h"
#include "levels/small_games/drop_click_game.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

// The names given to METHOD are the strings that AddSceneListener uses further down, so a rename
// has to be made in both places.
REGISTER_COMPONENT(DropClickResult, METHOD(Won), METHOD(Lost))

void DropClickResult::Won() {
  // Logging comes before the null check, so the outcome reaches the log even when no text is
  // assigned.
  Log::Info(kDropClickWon);
  if (text) text->SetText("won");
}

void DropClickResult::Lost() {
  Log::Info(kDropClickLost);
  if (text) text->SetText("lost");
}

namespace {

// Each path is used twice, once to register the template and once to load it. Sharing the constant
// keeps the two from drifting apart.
constexpr const char* kItemRed = "DropClick/ItemRed";
constexpr const char* kItemBlue = "DropClick/ItemBlue";
constexpr const char* kEffect = "DropClick/Effect";

// The parent is null because this object is the root of a template and gets its place later. The
// coloured disc is set before art::Show, so the ball has a look of its own while there is no
// picture for it.
GameObject* BuildItem(const std::string& name, Color32 colour, std::string_view picture) {
  Image* disc = kit::Image(name, nullptr, {0, 0}, {140, 140});
  disc->SetSprite(kit::DiscSprite(colour, 64));
  art::Show(disc, picture);
  disc->gameObject()->AddComponent<Button>();
  disc->gameObject()->AddComponent<CanvasGroup>();
  disc->gameObject()->AddComponent<game::DropClickItem>();
  return disc->gameObject();
}
// CONTENT_TEMPLATE is given a builder by name, so each colour needs its own function without
// parameters around BuildItem.
GameObject* BuildRed() { return BuildItem("ItemRed", {240, 90, 80, 255}, "games/ball_red"); }
GameObject* BuildBlue() { return BuildItem("ItemBlue", {80, 150, 245, 255}, "games/ball_blue"); }

GameObject* BuildEffect() {
  Image* star = kit::Image("Effect", nullptr, {0, 0}, {90, 90});
  star->SetSprite(kit::DiscSprite({255, 215, 60, 255}, 32));
  art::Show(star, "ui/payout_star");
  // A star flies across the play area, so it must not catch taps meant for a ball beneath it.
  star->raycastTarget = false;
  star->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::Scale;
  return star->gameObject();
}

game::ViewItemDisplay* Bubble(Canvas* canvas, const std::string& name, const std::string& text,
                              Vector2 at) {
  Image* bubble = art::Show(kit::Image(name, canvas, at, {260, 110}, {0.97f, 0.97f, 0.92f, 1}),
                            "games/speech_bubble");
  kit::Text("Text", bubble, text, {0, 8}, {240, 90}, 40, {0.2f, 0.2f, 0.3f, 1});
  auto* view = bubble->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = game::DisplayAnimType::Scale;
  return view;
}

// Both animations have their automatic start switched off and are handed to the guide component,
// so the hand does not jump or swing on its own as soon as it exists.
game::GuideWithTimeScale* BuildHand(Canvas* canvas) {
  RectTransform* guide = kit::Rect("TeachGuide", canvas, {0, 0}, {10, 10});
  Image* hand =
      art::Show(kit::Image("Hand", guide, {40, -60}, {70, 100}, {1, 0.85f, 0.7f, 1}), "games/hand");
  hand->raycastTarget = false;
  auto* jump = hand->gameObject()->AddComponent<game::UIJumpAnim>();
  jump->autoStart = false;
  auto* swing = hand->gameObject()->AddComponent<game::UILoopRotateAnim>();
  swing->AutoStart = false;
  swing->angle1 = {0, 0, -10};
  swing->angle2 = {0, 0, 10};
  auto* teach = guide->gameObject()->AddComponent<game::GuideWithTimeScale>();
  teach->uIJumpAnim = jump;
  teach->loopRotateAnim = swing;
  return teach;
}

}  // namespace

void BuildDropClickCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Tap the falling balls", {-640, 500}, {600, 60}, 40);
  // The drawn line sits 70 below the landing height because a ball is 140 across. A ball whose
  // centre lands at -380 has its lower edge at -450, which is the middle of this line. A change to
  // the ball size needs the same change here.
  kit::Image("Line", canvas, {0, kDropClickLine - 70}, {1920, 8}, {0.9f, 0.6f, 0.3f, 1});
  auto* game = canvas->gameObject()->AddComponent<game::DropClickGame>();
  // Three start points at x -500, 0 and 500 share y 460, so a ball falls 840 units to the landing
  // height of -380.
  for (const float x : kDropClickStarts)
    game->startPosArray.emplace_back(kit::Rect("Start", canvas, {x, kDropClickTop})->transform());
  game->endPosY = kit::Rect("LandingLine", canvas, {0, kDropClickLine})->transform();
  Resources& resources = World::Current().resources();
  game->prefabs = {resources.LoadTemplate(kItemRed), resources.LoadTemplate(kItemBlue)};
  game->clickSuccessEffectPrefab = resources.LoadTemplate(kEffect);
  game->successEffectMovePos = kit::Rect("EffectTarget", canvas, {-820, 460})->transform();
  // Items is created before Effects. Later siblings are drawn in front, so the stars appear over
  // the balls.
  RectTransform* items = kit::Stretch("Items", canvas);
  items->gameObject()->AddComponent<CanvasGroup>();
  game->clickItemParent = items;
  game->effectItemParent = kit::Stretch("Effects", canvas);
  game->duiHuaKuang = Bubble(canvas, "Bubble", "Oops!", {-650, 250});
  game->duiHuaKuang2 = Bubble(canvas, "Bubble2", "Ouch!", {650, 250});
  game->progressBar = rewards::BuildSharedBar(canvas, {0, -470});
  game->guideWithTimeScale = BuildHand(canvas);

  // The text starts empty, so nothing shows until one of the end events calls the report on this
  // same object.
  Text* result = kit::Text("Result", canvas, "", {0, 0}, {600, 160}, 120);
  auto* report = result->gameObject()->AddComponent<DropClickResult>();
  report->text = result;
  result->raycastTarget = false;  // over the falling balls
  game->finEvent.AddSceneListener(report, "Won");
  game->failEvent.AddSceneListener(report, "Lost");

  Button* map =
      kit::Button("ButtonMap", canvas, kDropClickMapButton, {200, 90}, {0.95f, 0.95f, 0.9f, 1});
  // The tint is set after art::Show so that this colour is the final one, whatever the picture
  // call does to it.
  art::Show(map->GetComponent<Image>(), "ui/button")->SetColor({0.95f, 0.95f, 0.9f, 1});
  kit::Text("Label", map, "Map", {0, 0}, {200, 90}, 36, {0.1f, 0.12f, 0.2f, 1});
  map->onClick.AddSceneListener(map->gameObject()->AddComponent<game::SceneChangeCtrl>(), "ToMap");

  // Added last, when the game's references are already filled in. The message targets the canvas
  // object because that is where the DropClickGame component sits.
  auto* start = canvas->gameObject()->AddComponent<game::MyGameStart>();
  start->myMessage = game::MyMessage(canvas->gameObject(), "Play", "DropClickGame", {});
}

}  // namespace content

CONTENT_TEMPLATE(content::kItemRed, content::BuildRed);
CONTENT_TEMPLATE(content::kItemBlue, content::BuildBlue);
CONTENT_TEMPLATE(content::kEffect, content::BuildEffect);
CONTENT_SCENE("DropClickCheck", content::order::kDemo, content::BuildDropClickCheck);
