/*
 * Builds the "PuzzleCheck" scene and the two piece templates it uses. The palette's cells each
 * hold a template as their `prefab`, and the work area has a start strip, a trash can and an empty
 * rect for the pieces. `PuzzleCtrl` ties these to the two buttons and to the operating arm, which
 * has its own hand, slider, knob and buttons. The controller's object stays inactive until its
 * references are set.
 */
#include "content/checks/interaction/controls/puzzle_check.h"

#include <string>
#include <vector>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/lists/sample_scroll_view_creator.h"
#include "interaction/puzzle/operating_arm.h"
#include "interaction/puzzle/puzzle.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/lists/sample_scroll_view.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

// What a piece looks like, shared by its template and its palette cell. `key` does several jobs:
// it names the picture, becomes the `PuzzleItem` key and, after "Lv3/", gives the template's path.
struct PieceLook {
  const char* key;
  Vector2 size;
  Color color;
  const char* drawing;
};
constexpr PieceLook kBlock{"Block", {120, 120}, {0.95f, 0.6f, 0.2f, 1}, "tools/check_block"};
constexpr PieceLook kPlank{"Plank", {260, 60}, {0.6f, 0.4f, 0.25f, 1}, "tools/check_plank"};

constexpr Vector2 kWorkCentre{200, -20};
constexpr float kControlsY = 300;  // the arm's controls, along the top of the work area
constexpr float kKnobX = 620, kKnobRadius = 80;
constexpr Color kControl{0.3f, 0.45f, 0.8f, 1};
constexpr Color32 kMark{255, 230, 80, 255};

// A piece: its picture, a rectangle-shaped polygon trigger, a canvas group and the piece.
GameObject* BuildPiece(const PieceLook& look) {
  // The picture has no parent because it is the root of a template, to be placed by whoever makes
  // a copy.
  Image* image =
      art::Show(kit::Image(look.key, nullptr, {0, 0}, look.size, look.color), look.drawing);
  GameObject* go = image->gameObject();
  auto* shape = go->AddComponent<PolygonCollider2D>();
  // The corners are half sizes around the centre: the 260 x 60 plank gives x = -130 and 130, y =
  // -30 and 30. The shape thus follows the picture's size with no second set of numbers.
  const float w = look.size.x / 2, h = look.size.y / 2;
  shape->SetPoints({{-w, -h}, {w, -h}, {w, h}, {-w, h}});
  shape->isTrigger = true;
  go->AddComponent<CanvasGroup>();
  go->AddComponent<game::PuzzleItem>()->key = look.key;
  return go;
}
// Wrappers without parameters, in the form the template registrations below take.
GameObject* BuildBlock() { return BuildPiece(kBlock); }
GameObject* BuildPlank() { return BuildPiece(kPlank); }

// A button that shows and hides through its display (hidden at creation).
GameObject* ShownButton(Canvas* canvas, const std::string& name, const std::string& label,
                        Vector2 pos, Color color) {
  Button* button = demo::LabelledButton(name, canvas, label, pos, {240, 100}, color);
  demo::ButtonFace(button->GetComponent<Image>(), color);
  button->gameObject()->AddComponent<game::ViewItemDisplay>();
  return button->gameObject();
}

// The palette: the empty scroll list with a cell per piece.
void BuildPalette(Canvas* canvas) {
  GameObject* made = World::Current().resources().LoadTemplate(
      std::string(game::SampleScrollViewCreater::kTemplate));
  GameObject* list = Instantiate(*made, canvas->transform());
  list->SetName("Palette");
  list->GetComponent<RectTransform>()->SetAnchoredPosition({-760, 0});
  // The template's own list component makes way for the `SampleScrollView2` added at the end of
  // this function.
  game::MethodExtensionForObjects::RemoveComponentTry<game::SampleScrollView>(list);
  // The list is shown from the start, whatever alpha the template came with.
  list->GetComponent<CanvasGroup>()->SetAlpha(1);
  auto* content = list->GetComponent<ScrollRect>()->content.get();
  for (const PieceLook* look : {&kBlock, &kPlank}) {
    Image* cell = kit::Image(std::string(look->key) + "Button", content, {0, 0}, {240, 160},
                             {0.85f, 0.85f, 0.8f, 1});
    demo::ButtonFace(cell, {0.85f, 0.85f, 0.8f, 1});
    // At 0.7 of its size the plank is 182 x 42 and the block 84 x 84, so both fit in the 240 x 160
    // cell and keep their proportions.
    demo::Art("Picture", cell, {0, 0}, look->size * 0.7f, look->drawing, look->color);
    // The path is made from the key, so a new piece needs a template registered under "Lv3/" and
    // that same key.
    cell->gameObject()->AddComponent<game::PuzzleItemCreater>()->prefab =
        World::Current().resources().LoadTemplate(std::string("Lv3/") + look->key);
  }
  // Added last, when both cells are already under the scroll list's content.
  list->AddComponent<game::SampleScrollView2>()->padding = 20;
}

// An arm control in the game's button face.
Button* Faced(Button* button) {
  demo::ButtonFace(button->GetComponent<Image>(), kControl);
  return button;
}

// The arm over everything else: a dimming background that ends an operation, the centre
// marker, the hand (a ring round the copy) and, apart from the hand, the controls: the scale
// slider (0 to 1) between its minus and plus buttons, and the knob on its circle between the two
// turn buttons.
game::OperatingArmCtrl* BuildArm(Canvas* canvas) {
  RectTransform* root = kit::Rect("OperatingArm", canvas, {0, 0}, {1920, 1080});
  root->gameObject()->AddComponent<CanvasGroup>();
  root->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
      game::DisplayAnimType::FadeFast;
  auto* arm = root->gameObject()->AddComponent<game::OperatingArmCtrl>();
  // The first child of the root, so the dimming lies behind the marker, the hand and the controls.
  arm->bg = kit::Image("Background", root, {0, 0}, {1920, 1080}, {0, 0, 0, 0.3f})->transform();
  // This is the same point as the centre of the "Puzzle" rect, so the marker stands in the middle
  // of the work area.
  arm->centerPos =
      demo::Backdrop("CentreMark", root, kWorkCentre, {24, 24}, kit::DiscSprite(kMark, 16))
          ->transform();
  Image* hand = kit::Image("Hand", root, {0, 0}, {280, 280}, {1, 1, 1, 0.25f});
  hand->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
  arm->hand = hand->transform();
  // A rect of no size at the hand's centre, so what is put in it follows the hand.
  arm->content = kit::Rect("Content", hand, {0, 0}, {0, 0});

  const float y = kControlsY;
  arm->scaleReduceBtn =
      Faced(demo::LabelledButton("ScaleReduce", root, "-", {-300, y}, {90, 90}, kControl));
  Image* track = kit::Image("ScaleSlider", root, {-60, y}, {340, 40}, {0.15f, 0.15f, 0.2f, 1});
  auto* slider = track->gameObject()->AddComponent<Slider>();
  RectTransform* fill = kit::Stretch("Fill", track, 6);
  fill->gameObject()->AddComponent<Image>()->SetColor({0.95f, 0.8f, 0.25f, 1});
  // The fill lies over the track, so it takes no hits and leaves the pointer to the track, which
  // carries the slider.
  fill->gameObject()->GetComponent<Image>()->raycastTarget = false;
  slider->fillRect = fill;
  arm->scaleSlider = slider;
  arm->scaleAddBtn =
      Faced(demo::LabelledButton("ScaleAdd", root, "+", {180, y}, {90, 90}, kControl));

  arm->rotateLeftBtn =
      Faced(demo::LabelledButton("RotateLeft", root, "L", {440, y}, {90, 90}, kControl));
  Image* circle =
      demo::Backdrop("KnobCircle", root, {kKnobX, y}, {2 * kKnobRadius, 2 * kKnobRadius},
                     kit::DiscSprite({90, 100, 130, 255}, 64));
  // The knob starts at the bottom of its circle, at (620, 300 - 80) = (620, 220). The circle is
  // twice `kKnobRadius` across, so the knob's centre lies on the rim.
  Image* knob = kit::Image("Knob", root, {kKnobX, y - kKnobRadius}, {56, 56}, {1, 0.75f, 0.3f, 1});
  knob->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 32));
  demo::ButtonFace(knob, {1, 0.75f, 0.3f, 1}, true);
  auto* turn = knob->gameObject()->AddComponent<game::RotateBtn>();
  // The knob turns about the circle's transform, so the two must be moved together.
  turn->Center = circle->transform();
  arm->rotateBtn = turn;
  // The turn buttons at x = 440 and 800 are each 180 from `kKnobX`; these are plain numbers and
  // don't follow if the knob is moved.
  arm->rotateRightBtn =
      Faced(demo::LabelledButton("RotateRight", root, "R", {800, y}, {90, 90}, kControl));
  return arm;
}

}  // namespace

void BuildPuzzleCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Build something", {0, 490}, {1200, 80}, 52);

  RectTransform* root = kit::Rect("Puzzle", canvas, kWorkCentre, {1300, 880});
  root->gameObject()->SetActive(false);  // the controller's settings first
  demo::Backdrop("WorkBack", root, {0, 0}, {1300, 880}, {0.22f, 0.25f, 0.32f, 1});
  Image* start = demo::Backdrop("StartArea", root, {0, -400}, {1100, 60}, {0.35f, 0.6f, 0.4f, 1});
  // The collider repeats the picture's size by hand, here and on the trash can, so a resized
  // picture needs its collider changed too.
  start->gameObject()->AddComponent<BoxCollider2D>()->SetSize({1100, 60});
  start->gameObject()->AddComponent<game::PuzzleStartArea>();
  RectTransform* work = kit::Rect("Work", root, {0, 0}, {1300, 880});
  Image* trash = demo::Art("TrashCan", root, {560, -240}, {140, 160}, "tools/check_bin",
                           {0.7f, 0.25f, 0.25f, 1});
  trash->gameObject()->AddComponent<BoxCollider2D>()->SetSize({140, 160});
  trash->gameObject()->AddComponent<game::TrashCan>();

  auto* ctrl = root->gameObject()->AddComponent<game::PuzzleCtrl>();
  ctrl->factoryArea = work;
  // The buttons, the palette and the arm hang on the canvas, not on the inactive root, so its
  // switch doesn't reach them.
  ctrl->nextBtn = ShownButton(canvas, "NextBtn", "Next", {820, 430}, {0.3f, 0.6f, 0.35f, 1});
  ctrl->classBtn = ShownButton(canvas, "ClassBtn", "Pieces", {-760, 430}, {0.3f, 0.45f, 0.8f, 1});
  BuildPalette(canvas);
  // Built after the buttons and the palette, which makes it the canvas's last child and puts it
  // over them.
  ctrl->operatingArmCtrl = BuildArm(canvas);
  // Has to come last: by now `PuzzleCtrl` has its work area, both buttons and the arm.
  root->gameObject()->SetActive(true);
}

}  // namespace content

// These paths must equal "Lv3/" plus the keys of `kBlock` and `kPlank`, from which `BuildPalette`
// makes the names it loads.
CONTENT_TEMPLATE("Lv3/Block", content::BuildBlock);
CONTENT_TEMPLATE("Lv3/Plank", content::BuildPlank);
CONTENT_SCENE("PuzzleCheck", content::order::kDemo, content::BuildPuzzleCheck);
