/*
 * Builds screws as trees of pictures, pivots and touch pads and wires them into the reaction
 * component that animates them. Each screw starts from the same root with a plate, and the public
 * builders mostly pick a reaction type for a shared template. That works because the taking-out
 * and the tightening reaction of a pair use the same field names, so a renamed field must change
 * in both. Parts are created in drawing order, and nested empty rects serve as pivots for turning
 * a tool about the screw's centre.
 */
#include "content/kits/levels/screw_kit.h"

#include <vector>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "levels/repair/screw_reactions.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

constexpr Color32 kToolColour{90, 200, 240, 255};
constexpr Color32 kSideColour{230, 180, 60, 255};
// Relative to the screw: an engine screw at canvas height 100 ends at 1000, well past the top edge
// at 540.
constexpr Vector2 kOutOfScreen{0, 900};  // above the screen from any screw
constexpr Vector2 kFirstPoint{0, 140};
// Used by BuildWrench only; ArrowScrew spells the same picture name out itself, so a new wrench
// picture has to be entered in both places.
constexpr const char* kWrenchArt = "tools/wrench_long";

// The screw: its head with the slot across it, a picture of its own so its turn shows.
Transform* Head(const std::string& name, Component* parent) {
  Image* head =
      art::Show(demo::FadingPicture(name, parent, {0, 0}, {120, 120}, kScrewHeadColour, true),
                "tools/screw_head");
  // GestureScrew looks this child up by the name "Slot", so the name is part of the wiring and
  // must not change alone.
  art::Show(demo::Backdrop("Slot", head, {0, 0}, {100, 16}, {0.2f, 0.2f, 0.25f, 1}),
            "tools/screw_slot");
  return head->transform();
}

// The screw's rect with its plate.
RectTransform* ScrewRoot(const std::string& name, Component* parent, Vector2 pos) {
  RectTransform* root = kit::Rect(name, parent, pos, {260, 260});
  // The plate has to stay the first child: BuildGestureFitScrew puts its hole at index 1 and
  // counts on the plate being at 0.
  art::Show(demo::Backdrop("Plate", root, {0, 0}, {170, 170}, kit::SolidSprite(kScrewPanel)),
            "repair/screw_plate");
  return root;
}

// The rubbing pad over the screw, on a canvas of its own above a held tool.
game::RotatingTouchControl* TouchPad(Component* parent, bool active) {
  // The pad is 320 across against the screw's 260 unit rect, so circling may run outside the screw
  // without losing the pointer.
  Image* pad =
      kit::Image("TouchPad", parent, {0, 0}, {kScrewPadSize, kScrewPadSize}, {1, 1, 1, 0.15f});
  pad->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));  // a faint round spot to circle on
  auto* canvas = pad->gameObject()->AddComponent<Canvas>();
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(kScrewPadOrder);
  // The pad is on a nested canvas, which receives no pointer events without a raycaster of its
  // own.
  pad->gameObject()->AddComponent<GraphicRaycaster>();
  pad->gameObject()->AddComponent<CanvasGroup>();
  auto* control = pad->gameObject()->AddComponent<game::RotatingTouchControl>();
  control->ShowProgressBar = true;
  // An inactive pad takes no input at all. Gesture screws start that way, while held and driver
  // screws have theirs active from the beginning.
  pad->gameObject()->SetActive(active);
  return control;
}

// A row of the arrow template under `root`, at the point `at` of `canvas` (an empty marker
// there gives its world place).
game::ArrowOrbitBtn* Row(RectTransform* root, Component* canvas, Vector2 at) {
  // The marker goes under `canvas` because `at` is in its units; under `root` the screw's own
  // position would be added to it. The row itself is still created under `root` and so belongs to
  // the screw.
  RectTransform* marker = kit::Rect(root->gameObject()->name() + "RowAt", canvas, at, {10, 10});
  return game::ArrowOrbitBtn::Create(marker->position(), root);
}

// Where a taken-out screw goes: a first point above it and a point off the screen.
template <class Reaction>
void WayOut(Reaction* screw, RectTransform* root) {
  // Both points are children of the screw's root, so each screw carries its own way out wherever
  // it is placed.
  screw->luoSiPos1 = kit::Rect("LuoSiPos1", root, kFirstPoint, {10, 10});
  screw->luoSiOutScreenPos = kit::Rect("OutScreenPos", root, kOutOfScreen, {10, 10});
}

template <class Reaction>
Reaction* ArrowScrew(const std::string& name, Component* parent, Vector2 pos, Vector2 row1,
                     Vector2 row2) {
  RectTransform* root = ScrewRoot(name, parent, pos);
  // Two nested pivots let the reaction apply two separate rotations: "Turn" carries "Upright",
  // which carries the wrench. Both are at the screw's centre, so the wrench swings around the
  // screw. They are made before the head, which is therefore drawn over the wrench.
  Transform* turn = kit::Rect("Turn", root, {0, 0}, {10, 10});
  Transform* upright = kit::Rect("Upright", turn, {0, 0}, {10, 10});
  auto* screw = root->gameObject()->AddComponent<Reaction>();
  screw->luoSi = Head("Head", root);
  // Centred 90 up and 220 long, the wrench spans -20 to 200, so its lower end lies over the
  // screw's centre.
  screw->luoSiDao =
      art::Show(demo::FadingPicture("Wrench", upright, {0, 90}, {50, 220}, kToolColour, false),
                "tools/wrench_long")
          ->transform();
  screw->rotateSlot1 = turn;
  screw->rotateSlot2 = upright;
  WayOut(screw, root);
  screw->btn1 = Row(root, parent, row1);
  screw->btn2 = Row(root, parent, row2);
  return screw;
}

template <class Reaction>
Reaction* GestureScrew(const std::string& name, Component* parent, Vector2 pos) {
  RectTransform* root = ScrewRoot(name, parent, pos);
  auto* screw = root->gameObject()->AddComponent<Reaction>();
  Transform* head = Head("Head", root);
  screw->luoSi = head;
  // Only the slot across the head is given as the turning part. The driver is a child of the root,
  // not of the slot, so it does not turn along with it.
  screw->rotateSlot = head->Find("Slot");
  screw->luoSiDao =
      art::Show(demo::FadingPicture("Driver", root, {0, 90}, {40, 200}, kToolColour, false),
                "tools/screwdriver")
          ->transform();
  WayOut(screw, root);
  screw->rotatingTouchControl = TouchPad(root, false);
  return screw;
}

// A view on `root` that shows at the start and fades out when hidden.
void ShownView(RectTransform* root) { demo::FadingView(root->gameObject())->HideAtStart = false; }

// The top view (the head) and the side view (a screw standing out) of a held screw, on a root
// with a fading view of its own.
template <class Reaction>
Reaction* ViewScrew(const std::string& name, Component* parent, Vector2 pos) {
  RectTransform* root = ScrewRoot(name, parent, pos);
  // The fading view is on the root, so the plate and everything else under it fade as one when the
  // screw is done.
  ShownView(root);
  auto* screw = root->gameObject()->AddComponent<Reaction>();
  screw->luoSiFuShi = Head("TopView", root);
  // Top and side view exist together, the top one shown and this one hidden, so the reaction can
  // switch between them without building anything.
  screw->luoSiCeShi =
      art::Show(demo::FadingPicture("SideView", root, {0, 20}, {70, 160}, kSideColour, false),
                "tools/screw_side")
          ->transform();
  return screw;
}

template <class Reaction>
Reaction* HeldScrew(const std::string& name, Component* parent, Vector2 pos) {
  auto* screw = ViewScrew<Reaction>(name, parent, pos);
  Transform* rock = kit::Rect("Rock", screw, {0, 0}, {10, 10});
  // The holding slot is a child of the rocking one, so a tool placed in "Hold" follows every turn
  // of "Rock" with no code of its own.
  screw->dragItemRotateSlot = rock;
  screw->dragItemSlot = kit::Rect("Hold", rock, {0, 0}, {10, 10});
  screw->rotatingTouchControl = TouchPad(screw, true);
  return screw;
}

// The screwdriver picture with two frames (upright and tilted) that its animation cycles.
game::UIFrameAnim* DriverFrames(Component* picture) {
  auto* frames = picture->gameObject()->AddComponent<game::UIFrameAnim>();
  frames->autoStart = false;
  // Both frames start hidden, and the order in the list is the order of the cycle: upright first,
  // then tilted by 20 degrees. The comparison with 0 is exact because the angle comes straight
  // from the literal.
  for (const float angle : {0.0f, 20.0f}) {
    Transform* frame = art::Show(demo::FadingPicture(angle == 0 ? "Frame1" : "Frame2", picture,
                                                     {0, 0}, {40, 200}, kToolColour, false),
                                 "tools/screwdriver")
                           ->transform();
    frame->SetLocalEulerAngles({0, 0, angle});
    frames->imgs.emplace_back(frame);
  }
  return frames;
}

// Adds the parts that both driver kinds share to a screw whose root and views are already built.
// The pad comes last, after the pictures it covers.
template <class Reaction>
Reaction* DriverScrew(Reaction* screw) {
  screw->slot = kit::Rect("Hold", screw, {0, 0}, {10, 10});
  // The driver is a transparent carrier for position and fading; what is seen are its two frame
  // children, which sit at its centre and so also 90 above the screw.
  Transform* driver =
      demo::FadingPicture("Driver", screw, {0, 90}, {10, 10}, {0, 0, 0, 0}, false)->transform();
  screw->luoSiDao = driver;
  screw->luoSiDaoAnim = DriverFrames(driver);
  screw->rotatingTouchControl = TouchPad(screw, true);
  return screw;
}

}  // namespace

game::BanShouAnimCtrl* BuildArrowScrew(const std::string& name, Component* parent, Vector2 pos,
                                       Vector2 row1, Vector2 row2) {
  return ArrowScrew<game::BanShouAnimCtrl>(name, parent, pos, row1, row2);
}

game::BanShouAnimCtrl2* BuildArrowTightScrew(const std::string& name, Component* parent,
                                             Vector2 pos, Vector2 row1, Vector2 row2) {
  return ArrowScrew<game::BanShouAnimCtrl2>(name, parent, pos, row1, row2);
}

game::BanShouAnimType2Ctrl1* BuildGestureScrew(const std::string& name, Component* parent,
                                               Vector2 pos) {
  return GestureScrew<game::BanShouAnimType2Ctrl1>(name, parent, pos);
}

game::BanShouAnimType2Ctrl2* BuildGestureFitScrew(const std::string& name, Component* parent,
                                                  Vector2 pos) {
  // The shared template already leaves six children under the root, so the hole would be added as
  // the seventh, over the screw and the driver. Moving it to index 1 gives plate, hole, head.
  auto* screw = GestureScrew<game::BanShouAnimType2Ctrl2>(name, parent, pos);
  screw->luoSiKong =
      art::Show(demo::FadingPicture("Hole", screw, {0, 0}, {60, 60}, {20, 20, 20, 255}, true),
                "repair/screw_hole")
          ->transform();
  screw->luoSiKong->SetSiblingIndex(1);  // over the plate, under the screw
  return screw;
}

game::BanShouLuoSiAnim* BuildHeldScrew(const std::string& name, Component* parent, Vector2 pos) {
  return HeldScrew<game::BanShouLuoSiAnim>(name, parent, pos);
}

game::BanShouLuoSiAnim2* BuildHeldTightScrew(const std::string& name, Component* parent,
                                             Vector2 pos) {
  return HeldScrew<game::BanShouLuoSiAnim2>(name, parent, pos);
}

game::Lv2ShuGuiLuoSiAnim* BuildDriverScrew(const std::string& name, Component* parent,
                                           Vector2 pos) {
  return DriverScrew(ViewScrew<game::Lv2ShuGuiLuoSiAnim>(name, parent, pos));
}

game::Lv2ShuGuiLuoSiAnim2* BuildDriverTightScrew(const std::string& name, Component* parent,
                                                 Vector2 pos) {
  // This kind gets a top view but no side view, so it repeats the start of ViewScrew instead of
  // calling it and then joins the common path in DriverScrew.
  RectTransform* root = ScrewRoot(name, parent, pos);
  ShownView(root);
  auto* screw = root->gameObject()->AddComponent<game::Lv2ShuGuiLuoSiAnim2>();
  screw->luoSiFuShi = Head("TopView", root);
  return DriverScrew(screw);
}

game::LuoSiDaoTotalCtrl* BuildScrewChain(const std::string& name, Component* parent, Vector2 pos) {
  RectTransform* root = kit::Rect(name, parent, pos, {10, 10});
  auto* chain = root->gameObject()->AddComponent<game::LuoSiDaoTotalCtrl>();
  // The chain has four separate fields instead of an array. Listing their addresses lets the loop
  // fill them in order: i = 2 puts "Screw3" at x 400 into anim3.
  platform::Ref<game::DragItemAnimLauncher>* members[] = {&chain->anim1, &chain->anim2,
                                                          &chain->anim3, &chain->anim4};
  for (int i = 0; i < 4; ++i)
    *members[i] = BuildDriverScrew("Screw" + std::to_string(i + 1), root,
                                   {200.0f * static_cast<float>(i), 0});
  return chain;
}

game::DragItem* BuildWrench(const std::string& name, Component* parent, Vector2 home) {
  // The tray takes the position and the wrench sits at its centre, so `home` is where the wrench
  // rests, in the units of `parent`.
  RectTransform* tray = kit::Rect(name + "Tray", parent, home, {200, 200});
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, {190, 190}, {0.3f, 0.3f, 0.3f, 1}),
            "repair/wrench_tray");
  Image* wrench = kit::Image(name, tray, {0, 0}, {60, 180});
  wrench->SetSprite(kit::SolidSprite(kToolColour));
  art::Show(wrench, kWrenchArt);
  wrench->gameObject()->AddComponent<Canvas>();
  wrench->gameObject()->AddComponent<GraphicRaycaster>();
  auto* item = wrench->gameObject()->AddComponent<game::DragItem>();
  // The wrench is armed on return. A caller whose wrench must wait clears this flag before the
  // first frame, as BuildEngineGame does, and sets the targets itself.
  item->AutoPlay = true;
  item->AddActionTrigger();
  return item;
}

}  // namespace content
