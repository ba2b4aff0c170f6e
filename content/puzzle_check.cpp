/*
 * Builds a scene for putting pieces together freely and registers it along with its two piece
 * templates. BuildPuzzleCheck lays out the work area, the arm and the buttons, connects them to
 * the controller while the puzzle root is inactive, then activates the root and adds the palette.
 * The palette's cells load the pieces by template name, so the names registered at the end must
 * match the keys in the piece descriptions.
 */
#include "content/puzzle_check.h"

#include <string>
#include <vector>

#include "content/demo_kit.h"
#include "content/scenes.h"
#include "foundation/object_tools.h"
#include "interaction/operating_arm.h"
#include "interaction/puzzle.h"
#include "interaction/sample_scroll_view_creater.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/scroll_rect.h"
#include "presentation/sample_scroll_view.h"
#include "presentation/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// The key serves as object name, as the piece's own key and as the end of the template path "Lv3/"
// + key, so changing it also means changing the registration.
struct PieceLook {
  const char* key;
  Vector2 size;
  Color color;
};
constexpr PieceLook kBlock{"Block", {120, 120}, {0.95f, 0.6f, 0.2f, 1}};
constexpr PieceLook kPlank{"Plank", {260, 60}, {0.6f, 0.4f, 0.25f, 1}};

// A piece: its picture, a rectangle-shaped polygon trigger, a canvas group and the piece.
GameObject* BuildPiece(const PieceLook& look) {
  // The piece is created without a parent because it is a template to be copied.
  Image* image = kit::Image(look.key, nullptr, {0, 0}, look.size, look.color);
  GameObject* go = image->gameObject();
  auto* shape = go->AddComponent<PolygonCollider2D>();
  // Half sizes give corners around the centre, so the outline matches the picture: the 260 by 60
  // plank gets x of -130 and 130 and y of -30 and 30.
  const float w = look.size.x / 2, h = look.size.y / 2;
  shape->SetPoints({{-w, -h}, {w, -h}, {w, h}, {-w, h}});
  shape->isTrigger = true;
  go->AddComponent<CanvasGroup>();
  go->AddComponent<game::PuzzleItem>()->key = look.key;
  return go;
}
// Wrappers without parameters, since the template registration takes a plain function name.
GameObject* BuildBlock() { return BuildPiece(kBlock); }
GameObject* BuildPlank() { return BuildPiece(kPlank); }

// A button that shows and hides through its display (hidden at creation).
GameObject* ShownButton(Canvas* canvas, const std::string& name, const std::string& label,
                        Vector2 pos, Color color) {
  Button* button = demo::LabelledButton(name, canvas, label, pos, {240, 100}, color);
  button->gameObject()->AddComponent<game::ViewItemDisplay>();
  return button->gameObject();
}

// The palette: the empty scroll list with a cell per piece.
void BuildPalette(Canvas* canvas) {
  GameObject* made = World::Current().resources().LoadTemplate(
      std::string(game::SampleScrollViewCreater::kTemplate));
  // Works on a copy, so renaming it and swapping its components leaves the loaded template as it
  // was.
  GameObject* list = Instantiate(*made, canvas->transform());
  list->SetName("Palette");
  list->GetComponent<RectTransform>()->SetAnchoredPosition({-760, 0});
  // The template's scroll view component is removed here and SampleScrollView2 is added at the
  // end, so the two do not both handle the list.
  game::MethodExtensionForObjects::RemoveComponentTry<game::SampleScrollView>(list);
  list->GetComponent<CanvasGroup>()->SetAlpha(1);
  auto* content = list->GetComponent<ScrollRect>()->content.get();
  for (const PieceLook* look : {&kBlock, &kPlank}) {
    Image* cell = kit::Image(std::string(look->key) + "Button", content, {0, 0}, {240, 160},
                             {0.85f, 0.85f, 0.8f, 1});
    // At 0.7 of its size the plank is 182 by 42 and fits the 240 wide cell, which its full 260
    // would not. With raycasts off, presses reach the cell that creates the piece.
    kit::Image("Picture", cell, {0, 0}, look->size * 0.7f, look->color)->raycastTarget = false;
    cell->gameObject()->AddComponent<game::PuzzleItemCreater>()->prefab =
        World::Current().resources().LoadTemplate(std::string("Lv3/") + look->key);
  }
  list->AddComponent<game::SampleScrollView2>()->padding = 20;
}

}  // namespace

void BuildPuzzleCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Build something", {0, 490}, {1200, 80}, 52);

  RectTransform* root = kit::Rect("Puzzle", canvas, {200, -20}, {1300, 880});
  root->gameObject()->SetActive(false);  // the controller's settings first
  demo::Backdrop("WorkBack", root, {0, 0}, {1300, 880}, {0.22f, 0.25f, 0.32f, 1});
  Image* start = demo::Backdrop("StartArea", root, {0, -400}, {1100, 60}, {0.35f, 0.6f, 0.4f, 1});
  // The collider repeats the picture's size by hand, here and for the trash can, so the two
  // numbers must be changed together.
  start->gameObject()->AddComponent<BoxCollider2D>()->SetSize({1100, 60});
  start->gameObject()->AddComponent<game::PuzzleStartArea>();
  RectTransform* work = kit::Rect("Work", root, {0, 0}, {1300, 880});
  Image* trash = demo::Backdrop("TrashCan", root, {560, -240}, {140, 160}, {0.7f, 0.25f, 0.25f, 1});
  trash->gameObject()->AddComponent<BoxCollider2D>()->SetSize({140, 160});
  trash->gameObject()->AddComponent<game::TrashCan>();

  // The arm hangs on the canvas, not on the puzzle root, so the root's inactive phase does not
  // touch it, and being created later it lies over the work area.
  RectTransform* armRoot = kit::Rect("OperatingArm", canvas, {0, 0}, {200, 200});
  armRoot->gameObject()->AddComponent<CanvasGroup>();
  armRoot->gameObject()->AddComponent<game::ViewItemDisplay>();
  auto* arm = armRoot->gameObject()->AddComponent<game::OperatingArmCtrl>();
  arm->hand = kit::Rect("Hand", armRoot, {0, 0}, {120, 120});
  // Content is a point without size inside the hand, so what it holds moves with the hand.
  arm->content = kit::Rect("Content", arm->hand.get(), {0, 0}, {0, 0});

  // The controller is added under an inactive root, so its start-up waits for SetActive(true)
  // below. The arm, area and button fields must be filled before that call.
  auto* ctrl = root->gameObject()->AddComponent<game::PuzzleCtrl>();
  ctrl->operatingArmCtrl = arm;
  ctrl->factoryArea = work;
  ctrl->nextBtn = ShownButton(canvas, "NextBtn", "Next", {820, 430}, {0.3f, 0.6f, 0.35f, 1});
  ctrl->classBtn = ShownButton(canvas, "ClassBtn", "Pieces", {-760, 430}, {0.3f, 0.45f, 0.8f, 1});
  root->gameObject()->SetActive(true);
  BuildPalette(canvas);
}

}  // namespace content

// These paths are what BuildPalette asks for when it loads a cell's prefab.
CONTENT_TEMPLATE("Lv3/Block", content::BuildBlock);
CONTENT_TEMPLATE("Lv3/Plank", content::BuildPlank);
CONTENT_SCENE("PuzzleCheck", content::order::kDemo, content::BuildPuzzleCheck);
