/*
 * Builds the "CarryCheck" scene from two halves that share only the canvas, the sounds and the
 * guide. On the left, a sequence manager sits above a hand that carries both a press step and a
 * carry step, with the goods and the basket given as the carry step's two trigger lists. On the
 * right, a second hand is wired between two inventories, a shelf as the starting point and a crate
 * as the end point.
 */
#include "content/checks/interaction/carry/carry_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/carry/inventory.h"
#include "interaction/carry/item_carry.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/interactive_steps.h"
#include "platform/audio/audio.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content::carry_check {

using namespace platform;

namespace {

// Indexed together with `kGoods` and `kFruit` by the loop in `BuildCarryStep`, so the three arrays
// must keep the same length and order.
constexpr Color kGoodColours[] = {
    {0.95f, 0.3f, 0.25f, 1}, {0.98f, 0.75f, 0.2f, 1}, {0.4f, 0.8f, 0.3f, 1}};
constexpr Color kBasketColour{0.62f, 0.42f, 0.22f, 1};
constexpr Color kHandColour{0.98f, 0.82f, 0.66f, 1};
constexpr Color kBoxColour{0.3f, 0.55f, 0.95f, 1};
constexpr Color kShelfColour{0.75f, 0.75f, 0.8f, 1};
constexpr Color kCrateColour{0.55f, 0.38f, 0.2f, 1};

constexpr const char* kFruit[] = {"food/check_apple", "food/check_lemon", "food/check_pear"};

// The game's picture `drawing` that takes no pointer hits (a rect of `colour` while it has none).
Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color colour,
               const char* drawing = nullptr) {
  Image* image = kit::Image(name, parent, at, size, colour);
  image->raycastTarget = false;
  return drawing ? art::Show(image, drawing) : image;
}

// The left half: press the hand, then carry the three goods into the basket in one press.
void BuildCarryStep(Canvas* canvas) {
  // The rect has the size and centre of the canvas, so children can use the header's canvas
  // positions unchanged.
  RectTransform* steps = kit::Rect("Carry", canvas, {0, 0}, {1920, 1080});
  auto* sequence = steps->gameObject()->AddComponent<game::UIInteractiveManager>();
  sequence->ShakeWhenDisable2 = false;

  RectTransform* shelf = kit::Rect("Goods", steps, {0, 0}, {10, 10});
  std::vector<Ref<GameObject>> goods;
  for (int i = 0; i < 3; ++i) {
    Image* good = Picture("Good" + std::to_string(i), shelf, kGoods[i], {kGoodSize, kGoodSize},
                          kGoodColours[i]);
    // The good is made without a drawing so that the disc can go on before `art::Show`; in the
    // other order the disc would replace any sprite set there.
    good->SetSprite(kit::DiscSprite(Color32{255, 255, 255, 255}, 32));
    art::Show(good, kFruit[i]);
    good->gameObject()->AddComponent<game::PickUpItemAnimBase>();
    goods.emplace_back(good->gameObject());
  }

  // The stand's top edge is at -250 - 115 + 15 = -350, just where the bottom of the 200-high
  // basket lies.
  Picture("BasketStand", steps, kBasket + Vector2{0, -115}, {300, 30}, {0.4f, 0.3f, 0.2f, 1});
  Image* basket =
      Picture("Basket", steps, kBasket, {260, 200}, kBasketColour, "tools/check_basket");
  auto* entry = basket->gameObject()->AddComponent<game::ItemEntersInventory>();
  // The basket's top edge is 100 above its centre, so the mouth is 30 units over the rim, and a
  // good enters from above on its way to `Inner` at the centre.
  entry->Entranc = kit::Rect("Mouth", basket, {0, 130});
  entry->Inner = kit::Rect("Inner", basket, {0, 0});
  entry->soundName = "shua";
  auto* view = basket->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->HideAtStart = false;
  view->displayAnimType = game::DisplayAnimType::Fade;

  RectTransform* holder = kit::Rect("LeftHandHome", steps, kLeftHandHome, {10, 10});
  Image* hand =
      Picture("LeftHand", holder, {0, 0}, {kHandSize, kHandSize}, kHandColour, "people/check_hand");
  hand->raycastTarget = true;  // the first step waits for a press on it
  auto* press = hand->gameObject()->AddComponent<game::ClickOneTime>();
  // The press counts as the finger goes down, which lets the same press run on into the carry
  // step.
  press->IsPointerDown = true;
  press->InteractiveItem = hand->gameObject();
  auto* carry = hand->gameObject()->AddComponent<game::ItemCarry>();
  // Both steps sit on the hand and name it as their `InteractiveItem`; here it is also the `Hand`
  // that holds the goods.
  carry->InteractiveItem = hand->gameObject();
  carry->Hand = hand->gameObject();
  // The first check lists what can be picked up, the second where it is taken.
  carry->myTriggerCheck.targetTriggers = goods;
  carry->myTriggerCheck2.targetTriggers = {basket->gameObject()};
  carry->InventoryGO = basket->gameObject();
}

// An inventory picture with four slot pictures in a row.
template <class Inventory>
Inventory* InventoryAt(const std::string& name, Component* parent, Vector2 at, Color colour,
                       const char* drawing, int count, int capacity) {
  // Works for any inventory type that has `itemCount`, `itemCountMax` and `displayArray`, which
  // lets the shelf and the crate use different classes.
  Image* back = Picture(name, parent, at, kInventorySize, colour, drawing);
  auto* inventory = back->gameObject()->AddComponent<Inventory>();
  inventory->itemCount = count;
  inventory->itemCountMax = capacity;
  // There are four slot pictures whatever the capacity: the shelf holds 6 of 8 but shows four.
  // With a step of 95 they lie at x = -142.5, -47.5, 47.5 and 142.5, and the outer edges at 182.5
  // stay inside the half width of 200.
  for (int i = 0; i < 4; ++i)
    inventory->displayArray.emplace_back(
        Picture("Slot" + std::to_string(i), back, {(i - 1.5f) * kSlotStep, 0},
                {kSlotSize, kSlotSize}, kBoxColour, "tools/check_box")
            ->transform());
  return inventory;
}

// The right half: the hand moves boxes from the shelf into the crate.
void BuildCarryHand(Canvas* canvas) {
  RectTransform* area = kit::Rect("Stock", canvas, {0, 0}, {1920, 1080});
  auto* shelf = InventoryAt<game::ItemInventory>("Shelf", area, kShelf, kShelfColour,
                                                 "tools/check_shelf_long", 6, 8);
  auto* crate = InventoryAt<game::ItemInventory2>("Crate", area, kCrate, kCrateColour,
                                                  "tools/check_crate", 0, 4);

  RectTransform* holder = kit::Rect("RightHandHome", area, kRightHandHome, {10, 10});
  // This hand is made with `kit::Image`, since `Picture` would switch off the pointer hits that
  // `ClickStart` waits for.
  Image* hand =
      art::Show(kit::Image("RightHand", holder, {0, 0}, {kHandSize, kHandSize}, kHandColour),
                "people/check_hand");
  // The held box covers part of the hand, so it takes no hits and leaves the press to the hand
  // below.
  Image* held = Picture("Held", hand, {0, 20}, {60, 60}, kBoxColour, "tools/check_box");
  auto* shows = hand->gameObject()->AddComponent<game::ItemCarryHand>();
  shows->DisplayGoods = held->transform();
  auto* carry = hand->gameObject()->AddComponent<game::ItemCarry2>();
  carry->followStartType = game::FollowStartType::ClickStart;
  carry->StartingPoint.targetTriggers = {shelf->gameObject()};
  carry->EndPoint.targetTriggers = {crate->gameObject()};
}

void BuildCarryCheck() {
  for (const char* clip : {"doudou", "shua", "错误音"}) Audio::AddClip(AudioClip(clip, false, 0.5));
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Carry the fruit into the basket; move boxes from shelf to crate",
            {0, 460}, {1800, 70}, 42);
  BuildCarryStep(canvas);
  BuildCarryHand(canvas);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content::carry_check

CONTENT_SCENE("CarryCheck", content::order::kDemo, content::carry_check::BuildCarryCheck);
