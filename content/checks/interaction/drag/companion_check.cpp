/*
 * Builds three independent stations on one stage: a wrench confined to a box, a button, and a
 * sponge that wipes a picture. The behaviour comes from the game components attached here; this
 * code lays out the objects, links the components to each other and adds one listener of its own,
 * which turns on a text. The sound clips are registered before the stations are built, and
 * components refer to clips by name.
 */
#include "content/checks/interaction/drag/companion_check.h"

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/controls/simple_drags.h"
#include "interaction/drag/drag_companions.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/trigger_activation.h"
#include "platform/audio/audio.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::companion_check {

using namespace platform;

namespace {

constexpr Color kLabel{0.1f, 0.1f, 0.15f, 1};
constexpr Color kFrame{0.85f, 0.85f, 0.9f, 1};
constexpr Color kWrench{1, 0.6f, 0.12f, 1};
constexpr Color kArrowColour{0.3f, 0.9f, 0.4f, 1};
constexpr Color kDirty{0.45f, 0.3f, 0.15f, 1};
constexpr Color kClean{0.55f, 0.85f, 1, 1};
constexpr Color kButtonColour{0.95f, 0.85f, 0.3f, 1};

// Turns raycasts off, so a decoration lying over a control does not swallow its presses. Anything
// that must be pressed or dragged is made with kit::Image directly instead.
Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color colour) {
  Image* image = kit::Image(name, parent, at, size, colour);
  image->raycastTarget = false;
  return image;
}

// A caption that lets presses through to what it labels.
Text* Label(const std::string& name, Component* parent, const std::string& text, Vector2 at,
            Vector2 size, int fontSize, Color colour = Color::white()) {
  Text* label = kit::Text(name, parent, text, at, size, fontSize, colour);
  label->raycastTarget = false;
  return label;
}

// The box outline: four thin bars between the two corners.
void BoxOutline(Component* parent) {
  const Vector2 lt = kBoxLeftTop, rb = kBoxRightBottom;
  const Vector2 centre = (lt + rb) * 0.5f;
  // Y grows upwards, so the height is top minus bottom: 220 - (-220) = 440, and the width is -350
  // - (-800) = 450. Swapped corners would give negative sizes.
  const float w = rb.x - lt.x, h = lt.y - rb.y;
  Picture("BoxTop", parent, {centre.x, lt.y}, {w, 8}, kFrame);
  Picture("BoxBottom", parent, {centre.x, rb.y}, {w, 8}, kFrame);
  Picture("BoxLeft", parent, {lt.x, centre.y}, {8, h}, kFrame);
  Picture("BoxRight", parent, {rb.x, centre.y}, {8, h}, kFrame);
}

void BuildDragItem(Canvas* canvas) {
  // Centred on the canvas and as large as it, so the header's canvas positions hold unchanged for
  // the children of this area.
  RectTransform* area = kit::Rect("DragArea", canvas, {0, 0}, {1920, 1080});
  BoxOutline(area);
  // Empty markers at the same two corners the outline is drawn from, so the visible box and the
  // limit given to DragItemRangeArea agree.
  RectTransform* leftTop = kit::Rect("LeftTop", area, kBoxLeftTop);
  RectTransform* rightBottom = kit::Rect("RightBottom", area, kBoxRightBottom);
  Image* slot = demo::Art("Slot", area, kSlot, {120, 80}, "ui/slot", {0.25f, 0.3f, 0.4f, 1});

  Image* arrow = demo::Art("Arrow", area, kArrow, {220, 60}, "ui/check_arrow", kArrowColour);
  arrow->gameObject()->SetActive(false);
  Label("Hint", area, "Drag me", {kItem.x, kItem.y + 130}, {300, 60}, 40);

  // The wrench sits at (0, 0) inside this holder, so its resting place is set by moving the
  // holder, not the wrench.
  RectTransform* home = kit::Rect("Home", area, kItem, {160, 160});
  Image* wrench =
      art::Show(kit::Image("Wrench", home, {0, 0}, {140, 140}, kWrench), "tools/wrench");
  auto* item = wrench->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  // The slot has to lie inside the box, or the confined wrench could not reach it. At (-600, -160)
  // it is 60 above the bottom edge at -220.
  item->AddActionTrigger()->targetTrans = {slot->transform()};
  wrench->gameObject()->AddComponent<game::DragItemGuide>();
  // The name must match a clip registered in BuildCompanionCheck.
  wrench->gameObject()->AddComponent<game::DragItemSound>()->soundName = "doudou";
  auto* show = wrench->gameObject()->AddComponent<game::DisplayWhenDragItemPlay>();
  show->dragItem = item;
  show->guideTran = arrow->transform();
  auto* keep = wrench->gameObject()->AddComponent<game::DragItemRangeArea>();
  keep->leftTop = leftTop;
  keep->rightBottom = rightBottom;
  // The hint is looked up by its object name, so the label must already exist under the area and
  // keep the name "Hint"; the result is used without a test.
  area->gameObject()->AddComponent<game::DisableWhenTouch>()->display =
      area->Find("Hint")->gameObject();
}

void BuildClickButton(Canvas* canvas) {
  Image* button = demo::ButtonFace(kit::Image("Button", canvas, kButton, {260, 110}, kButtonColour),
                                   kButtonColour);
  Label("Label", button, "Tap me", {0, 0}, {260, 110}, 36, kLabel);
  Text* clicked = Label("Clicked", canvas, "Clicked!", kClickedText, {400, 70}, 48);
  clicked->gameObject()->SetActive(false);
  auto* click = button->gameObject()->AddComponent<game::DragItemClickCtrl>();
  // Held as a Ref and tested at each click, so an empty reference is skipped. The listener only
  // ever turns the text on; clicks after the first change nothing.
  Ref<GameObject> text = clicked->gameObject();
  click->clickEvent.AddListener(click, [text] {
    if (text) text->SetActive(true);
  });
}

void BuildWipe(Canvas* canvas) {
  // Picture switches raycasts off, which does no harm here: the sponge meets this target through
  // its collider, not through the pointer.
  Image* target = Picture("Picture", canvas, kPicture, {kPictureSize, kPictureSize}, kDirty);
  target->gameObject()->AddComponent<BoxCollider2D>();
  target->gameObject()->AddComponent<game::TriggerActivation>();
  const Vector2 size{kPictureSize, kPictureSize};
  // Both states share one place and size, so the swap between them shows no jump.
  Image* dirty = demo::Art("Dirty", target, {0, 0}, size, "ui/check_photo_dirty", kDirty);
  Image* clean = demo::Art("Clean", target, {0, 0}, size, "ui/check_photo", kClean);
  auto* swap = target->gameObject()->AddComponent<game::DisplayChangeWithTrigger>();
  // The swap works on two lists of transforms: the first holds the dirty state, the second the
  // clean one. Further parts of either state belong in the matching list.
  swap->tranArray1 = {dirty->transform()};
  swap->tranArray2 = {clean->transform()};

  // A small holder that fixes the sponge's resting place; the sponge itself stays at local (0, 0).
  RectTransform* home = kit::Rect("SpongeHome", canvas, kSponge, {10, 10});
  Image* sponge = art::Show(kit::Image("Sponge", home, {0, 0}, {160, 110}, {0.98f, 0.9f, 0.35f, 1}),
                            "tools/sponge");
  auto* drag = sponge->gameObject()->AddComponent<game::UIDragFSM>();
  drag->isTriggerWithDraging = true;
  drag->ResetPosWhenDragEnd = true;
}

void BuildCompanionCheck() {
  Audio::AddClip(AudioClip("doudou", false, 0.5));
  Audio::AddClip(AudioClip("错误音", false, 0.5));
  Canvas* canvas = demo::Stage();
  Label("Title", canvas, "Drag the item in its box, tap the button, wipe the picture", {0, 460},
        {1800, 70}, 42);
  BuildDragItem(canvas);
  BuildClickButton(canvas);
  BuildWipe(canvas);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content::companion_check

// The builder sits in an unnamed namespace, so this line must stay in the same source file to
// reach it.
CONTENT_SCENE("CompanionCheck", content::order::kDemo,
              content::companion_check::BuildCompanionCheck);
