#include "content/kits/host/more_games_kit.h"

#include <string>

#include "content/kits/host/promo_templates.h"
#include "content/kits/presentation/demo_kit.h"
#include "foundation/services/singleton.h"
#include "host/editions/edition_switches.h"
#include "host/more_games/more_games_buttons.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;
namespace kit = platform::kit;

namespace {

const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kCard{1, 0.96f, 0.86f, 1};
const Color kBlue{0.3f, 0.45f, 0.8f, 1};

// Backdrop and body of a dialog; the body gets the tiles, the back button and the title.
template <class Dialog>
Dialog* DialogShell(Component* canvas, const std::string& name, const std::string& heading) {
  RectTransform* root = kit::Stretch(name, canvas);
  auto* dialog = root->gameObject()->AddComponent<Dialog>();
  Image* bg = kit::Image("BG", root, {0, 0}, {4000, 4000}, {0, 0, 0, 0.6f});
  dialog->BGView = bg->gameObject()->AddComponent<game::ViewItemDisplay>();
  dialog->BGView->displayAnimType = game::DisplayAnimType::FadeFast;
  Image* body = kit::Image("Body", root, {0, 0}, {1000, 620}, kCard);
  dialog->scaleView = body->gameObject()->AddComponent<game::ViewItemDisplay>();
  kit::Text("Heading", body, heading, {0, 250}, {900, 80}, 52, kInk);
  for (float x : {-300.f, 0.f, 300.f})
    dialog->displayItems.push_back(BuildPromoTile(body, {x, 40}, 1.4f));
  dialog->backBtn = demo::LabelledButton("Back", body, "back", {-200, -230}, {300, 100}, kBlue);
  return dialog;
}

// A group that slides in: a plate (group 1) and a row of three tiles (group 2).
template <class Group>
Group* AnimatedGroup(Component* parent, const std::string& name, Vector2 pos,
                     const std::string& title) {
  RectTransform* root = kit::Rect(name, parent, pos, {700, 300});
  root->gameObject()->AddComponent<CanvasGroup>();
  auto* group = root->gameObject()->AddComponent<Group>();
  // Group 1 slides to its local origin: its resting place is its parent's.
  RectTransform* place1 = kit::Rect("Place1", root, {0, 120}, {420, 70});
  Image* plate = kit::Image("MoveItem1", place1, {0, 0}, {420, 70}, {0.98f, 0.62f, 0.3f, 1});
  plate->gameObject()->AddComponent<CanvasGroup>();
  kit::Text("Label", plate, title, {0, 0}, {420, 70}, 38, kInk)->raycastTarget = false;
  group->moveItem1 = plate->transform();
  group->startPos1 = kit::Rect("StartPos1", root, {-900, 120}, {10, 10});
  group->endPos1 = kit::Rect("EndPos1", root, {0, 120}, {10, 10});
  RectTransform* row = kit::Image("MoveItem2", root, {0, -50}, {680, 210}, kCard)->rectTransform();
  row->gameObject()->AddComponent<CanvasGroup>();
  for (float x : {-220.f, 0.f, 220.f}) group->items.push_back(BuildPromoTile(row, {x, 0}));
  group->moveItem2 = row;
  group->startPos2 = kit::Rect("StartPos2", root, {900, -50}, {10, 10});
  group->endPos2 = kit::Rect("EndPos2", root, {0, -50}, {10, 10});
  return group;
}

}  // namespace

void BuildPromoDialogs() {
  Canvas* canvas = kit::ScreenCanvas("PromoDialogs", {1920, 1080}, 60);
  canvas->gameObject()->AddComponent<game::DontDestoryGO>();
  auto* exit = DialogShell<game::ExitWithRecommendedGame>(canvas, "ExitWithRecommendedGame",
                                                          "Leaving? Try these");
  exit->exitBtn = demo::LabelledButton("Quit", exit->scaleView.get(), "quit", {200, -230},
                                       {300, 100}, {0.86f, 0.3f, 0.3f, 1});
  auto* overseas = DialogShell<game::ExitWithRecommendedGame_AmberyOverseas>(
      canvas, "ExitWithRecommendedGame_AmberyOverseas", "Leaving? Try these");
  overseas->exitBtn = demo::LabelledButton("Quit", overseas->scaleView.get(), "quit", {200, -230},
                                           {300, 100}, {0.86f, 0.3f, 0.3f, 1});
  overseas->moreGameBtn = demo::LabelledButton("More", overseas->scaleView.get(), "more games",
                                               {0, -132}, {300, 56}, {0.3f, 0.7f, 0.4f, 1});
  DialogShell<game::GameOverWithRecommendedGame>(canvas, "GameOverWithRecommendedGame",
                                                 "Time for a break? Try these");
}

MoreGamePieces BuildMoreGamePieces(Component* parent, Vector2 buttonPos, Vector2 groupPos,
                                   Vector2 domesticGroupPos, Vector2 singlePos) {
  MoreGamePieces pieces;
  pieces.moreBtn =
      demo::LabelledButton("MoreBtn", parent, "more games", buttonPos, {260, 90}, kBlue);
  pieces.moreBtn->gameObject()->AddComponent<game::MoreGameBtn>();

  RectTransform* pack = kit::Rect("MoreGamePack", parent, buttonPos + Vector2{0, -80}, {260, 50});
  pack->gameObject()->AddComponent<game::MoreGamePackDisplay>();
  for (const char* name :
       {"quillon_pellor", "quillon_corvan", "fenwickGame", "ambery", "ambery_海外"}) {
    Text* label = kit::Text(name, pack, name, {0, 0}, {260, 50}, 30);
    label->raycastTarget = false;
    label->gameObject()->SetActive(false);
  }

  pieces.overseasGroup =
      AnimatedGroup<game::MoreGameBtnAnim>(parent, "MoreGameBtnAnim", groupPos, "More games")
          ->transform();
  RectTransform* view = kit::Rect("StartViewMoreGame", parent, domesticGroupPos, {700, 300});
  view->gameObject()->AddComponent<game::StartViewMoreGameDisplay>();
  pieces.domesticView = view;
  Text* fenwick = kit::Text("fenwickGame", view, "games channel", {0, 0}, {400, 60}, 36);
  fenwick->gameObject()->SetActive(false);
  auto* domestic = AnimatedGroup<game::MoreGameBtnAnim_guoNei>(view, "MoreGameBtnAnim_国内", {0, 0},
                                                               "More games");
  domestic->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0);

  RectTransform* single = kit::Rect("DanGeMoreGameBtn", parent, singlePos, {200, 200});
  auto* one = single->gameObject()->AddComponent<game::DanGeMoreGameBtn>();
  one->rotateSlot = single;
  one->item = BuildPromoTile(single, {0, 0}, 1.1f);
  pieces.single = single;
  return pieces;
}

}  // namespace content
