/*
 * Builds the recommendation dialogs and the pieces that advertise more games on a start screen.
 * Template helpers lay out the parts that several component types share, fill in those components'
 * fields and return them, so that callers add what differs, such as a quit button.
 * `BuildPromoDialogs` puts its dialogs on a canvas kept for the run, while `BuildMoreGamePieces`
 * works under the caller's parent and returns the parts the caller may need to reach. Tiles and
 * icon rows take a first icon number, so neighbouring pieces can show different games.
 */
#include "content/kits/host/more_games_kit.h"

#include <string>

#include "content/art.h"
#include "content/kits/host/host_look.h"
#include "content/kits/host/promo_templates.h"
#include "content/kits/platform/button_face.h"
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
const Color kRed{0.86f, 0.3f, 0.3f, 1};
const Color kGreen{0.3f, 0.7f, 0.4f, 1};

Button* Labelled(const std::string& name, Component* parent, const std::string& label, Vector2 pos,
                 Vector2 size, Color color) {
  return ButtonFace(demo::LabelledButton(name, parent, label, pos, size, color), color);
}

// `count` invented games' icons of `side` in a row centred in `parent`, from icon `first` on.
void IconRow(Component* parent, int count, float side, int first) {
  // Neighbours stand 6 units apart and the row is centred on x 0: three icons of 50 have a step of
  // 56 and sit at -56, 0 and 56.
  const float step = side + 6;
  for (int i = 0; i < count; ++i) {
    Image* icon = kit::Image("Icon" + std::to_string(i), parent,
                             {(i - (count - 1) / 2.0f) * step, 0}, {side, side});
    icon->raycastTarget = false;
    // Without a picture the icon stays the plain square it was created as, so the row keeps its
    // spacing.
    if (auto picture = host::GameIcon(first + i, {side, side})) icon->SetSprite(std::move(picture));
  }
}

// Backdrop and body of a dialog; the body gets the tiles (showing the invented games from
// `firstIcon` on until the publisher's come), the back button and the title.
template <class Dialog>
Dialog* DialogShell(Component* canvas, const std::string& name, const std::string& heading,
                    int firstIcon) {
  // `Dialog` can be any component with `BGView`, `scaleView`, `displayItems` and `backBtn`. Other
  // buttons are left to the caller, because not every dialog built here gets them.
  RectTransform* root = kit::Stretch(name, canvas);
  auto* dialog = root->gameObject()->AddComponent<Dialog>();
  // Far larger than the 1920 x 1080 canvas the dialogs are built on, so the dimming reaches past
  // the edges on wider or taller screens too.
  Image* bg = kit::Image("BG", root, {0, 0}, {4000, 4000}, {0, 0, 0, 0.6f});
  dialog->BGView = bg->gameObject()->AddComponent<game::ViewItemDisplay>();
  dialog->BGView->displayAnimType = game::DisplayAnimType::FadeFast;
  Image* body = art::Show(kit::Image("Body", root, {0, 0}, {1000, 620}, kCard), "host/dialog_card");
  dialog->scaleView = body->gameObject()->AddComponent<game::ViewItemDisplay>();
  kit::Text("Heading", body, heading, {0, 250}, {900, 80}, 52, kInk);
  // Tiles stand at x -300, 0 and 300 and are listed from left to right, with `firstIcon` on the
  // leftmost.
  for (int i = 0; i < 3; ++i)
    dialog->displayItems.push_back(
        BuildPromoTile(body, {-300.0f + 300 * i, 40}, 1.4f, firstIcon + i));
  dialog->backBtn = Labelled("Back", body, "Back", {-200, -230}, {300, 100}, kBlue);
  return dialog;
}

// A group that slides in: a plate (group 1) and a row of three tiles (group 2).
template <class Group>
Group* AnimatedGroup(Component* parent, const std::string& name, Vector2 pos,
                     const std::string& title, int firstIcon) {
  RectTransform* root = kit::Rect(name, parent, pos, {700, 300});
  // `BuildMoreGamePieces` fetches this canvas group from the domestic group and uses it unchecked,
  // so it has to be added here.
  root->gameObject()->AddComponent<CanvasGroup>();
  auto* group = root->gameObject()->AddComponent<Group>();
  // Group 1 slides to its local origin: its resting place is its parent's.
  RectTransform* place1 = kit::Rect("Place1", root, {0, 120}, {420, 70});
  // The plate sits at the origin of `Place1`, which itself stands at (0, 120) in the group, the
  // same spot as `EndPos1`. Moving one of the two means moving the other.
  Image* plate =
      art::Show(kit::Image("MoveItem1", place1, {0, 0}, {420, 70}, {0.98f, 0.62f, 0.3f, 1}),
                "host/more_plate");
  plate->gameObject()->AddComponent<CanvasGroup>();
  kit::Text("Label", plate, title, {0, 0}, {420, 70}, 38, kInk)->raycastTarget = false;
  group->moveItem1 = plate->transform();
  // Plate and row start on opposite sides, at x -900 and 900, and each start marker has the height
  // of its end marker, so the paths between them are level.
  group->startPos1 = kit::Rect("StartPos1", root, {-900, 120}, {10, 10});
  group->endPos1 = kit::Rect("EndPos1", root, {0, 120}, {10, 10});
  // Unlike the plate, the row is a direct child of the group, so its own position and its two
  // markers are in the same frame. It is built where `EndPos2` stands, at (0, -50).
  RectTransform* row =
      art::Show(kit::Image("MoveItem2", root, {0, -50}, {680, 210}, kCard), "host/more_row")
          ->rectTransform();
  row->gameObject()->AddComponent<CanvasGroup>();
  // A spacing of 220 puts the tiles at -220, 0 and 220 within the row's width of 680.
  for (int i = 0; i < 3; ++i)
    group->items.push_back(BuildPromoTile(row, {-220.0f + 220 * i, 10}, 1, firstIcon + i));
  group->moveItem2 = row;
  group->startPos2 = kit::Rect("StartPos2", root, {900, -50}, {10, 10});
  group->endPos2 = kit::Rect("EndPos2", root, {0, -50}, {10, 10});
  return group;
}

}  // namespace

void BuildPromoDialogs() {
  Canvas* canvas = kit::ScreenCanvas("PromoDialogs", {1920, 1080}, kPromoDialogOrder);
  canvas->gameObject()->AddComponent<game::DontDestoryGO>();
  // The exit dialogs start at icon 0 and the game-over dialog at 3, so with three tiles each they
  // show icons 0 to 2 and 3 to 5.
  auto* exit = DialogShell<game::ExitWithRecommendedGame>(canvas, "ExitWithRecommendedGame",
                                                          "Leaving? Try these", 0);
  // `DialogShell` has already set `scaleView`, the dialog's body. Parenting the button there makes
  // it move and scale with the card, level with "Back" on the other side.
  exit->exitBtn = Labelled("Quit", exit->scaleView.get(), "Quit", {200, -230}, {300, 100}, kRed);
  auto* overseas = DialogShell<game::ExitWithRecommendedGame_AmberyOverseas>(
      canvas, "ExitWithRecommendedGame_AmberyOverseas", "Leaving? Try these", 0);
  overseas->exitBtn =
      Labelled("Quit", overseas->scaleView.get(), "Quit", {200, -230}, {300, 100}, kRed);
  // This button spans y -160 to -104, which leaves 20 units above the "Back" and "Quit" row, whose
  // top edge is at -180.
  overseas->moreGameBtn =
      Labelled("More", overseas->scaleView.get(), "More games", {0, -132}, {300, 56}, kGreen);
  DialogShell<game::GameOverWithRecommendedGame>(canvas, "GameOverWithRecommendedGame",
                                                 "Time for a break? Try these", 3);
}

MoreGamePieces BuildMoreGamePieces(Component* parent, Vector2 buttonPos, Vector2 groupPos,
                                   Vector2 domesticGroupPos, Vector2 singlePos) {
  MoreGamePieces pieces;
  pieces.moreBtn = Labelled("MoreBtn", parent, "More games", buttonPos, {260, 90}, kBlue);
  pieces.moreBtn->gameObject()->AddComponent<game::MoreGameBtn>();

  // Placed from the button's own position: with half heights of 45 and 25, an offset of 80 leaves
  // a gap of 10 below the button.
  RectTransform* pack = kit::Rect("MoreGamePack", parent, buttonPos + Vector2{0, -80}, {260, 50});
  pack->gameObject()->AddComponent<game::MoreGamePackDisplay>();
  // One pack of games per edition and brand (the display shows the one that fits): three little
  // icons of the invented games each.
  const char* packs[] = {"quillon_pellor", "quillon_corvan", "fenwickGame", "ambery",
                         "ambery_海外"};
  // The count must match `packs`. Icon numbers wrap in `host::GameIcon`, so the first pack shows
  // 0, 1 and 2 and the last 4, 5 and 0.
  for (int p = 0; p < 5; ++p) {
    RectTransform* icons = kit::Rect(packs[p], pack, {0, 0}, {260, 50});
    IconRow(icons, 3, 50, p);
    // The packs lie on top of each other at one spot, so each starts switched off and waits for
    // the display to choose.
    icons->gameObject()->SetActive(false);
  }

  pieces.overseasGroup =
      AnimatedGroup<game::MoreGameBtnAnim>(parent, "MoreGameBtnAnim", groupPos, "More games", 0)
          ->transform();
  RectTransform* view = kit::Rect("StartViewMoreGame", parent, domesticGroupPos, {700, 300});
  view->gameObject()->AddComponent<game::StartViewMoreGameDisplay>();
  // The caller gets the outer view, not the animated group, so moving or hiding it takes the
  // channel's icon row along.
  pieces.domesticView = view;
  // The games channel: a row of the invented games' icons.
  RectTransform* fenwick = kit::Rect("fenwickGame", view, {0, 0}, {400, 60});
  IconRow(fenwick, 5, 60, 1);
  fenwick->gameObject()->SetActive(false);
  auto* domestic = AnimatedGroup<game::MoreGameBtnAnim_guoNei>(view, "MoreGameBtnAnim_国内", {0, 0},
                                                               "More games", 3);
  // Alpha 0 hides the group but leaves its object active, so its components still run, unlike the
  // icon row above, which is switched off. The overseas group is left as built.
  domestic->gameObject()->GetComponent<CanvasGroup>()->SetAlpha(0);

  RectTransform* single = kit::Rect("DanGeMoreGameBtn", parent, singlePos, {200, 200});
  auto* one = single->gameObject()->AddComponent<game::DanGeMoreGameBtn>();
  // The slot to rotate is the piece's own root, so the tile built under it turns with it.
  one->rotateSlot = single;
  one->item = BuildPromoTile(single, {0, 0}, 1.1f, 2);
  pieces.single = single;
  return pieces;
}

}  // namespace content
