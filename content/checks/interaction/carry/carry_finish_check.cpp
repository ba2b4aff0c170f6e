/*
 * Builds the "CarryFinishCheck" scene, in which one component, `ItemDrag2InventoryType2`, is given
 * the shelves, the crates and the hand, and `EditorInit` sets up the carrying from them. When that
 * component finishes, it sends a message to the "Done" text's object, where `FinishLabel` writes
 * the word and logs it. The order in the builder matters: stores and hand first, then
 * `EditorInit`, then whatever relies on its result.
 */
#include "content/checks/interaction/carry/carry_finish_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/carry/carry_finish_checks.h"
#include "interaction/carry/inventory.h"
#include "platform/audio/audio.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content::carry_finish_check {

using namespace platform;

// `Play` is registered because the finish message calls it by name.
REGISTER_COMPONENT(FinishLabel, METHOD(Play))

void FinishLabel::Play() {
  // Without a label just the text is skipped; the log line is still written.
  if (label) label->SetText("Done");
  Log::Info("CarryFinishCheck: done");
}

namespace {

constexpr Color kShelfColour{0.75f, 0.75f, 0.8f, 1};
constexpr Color kCrateColour{0.55f, 0.38f, 0.2f, 1};
constexpr Color kBoxColour{0.3f, 0.55f, 0.95f, 1};
constexpr Color kHandColour{0.98f, 0.82f, 0.66f, 1};
constexpr Vector2 kStoreSize{300, 150};
constexpr float kSlotStep = 110;

// The game's picture `drawing` that takes no pointer hits (a rect of `colour` while it has none).
Image* Picture(const std::string& name, Component* parent, Vector2 at, Vector2 size, Color colour,
               const char* drawing) {
  Image* image = kit::Image(name, parent, at, size, colour);
  image->raycastTarget = false;
  return art::Show(image, drawing);
}

// A shelf or crate picture holding `count` of room for 2, its two slot pictures in a row.
template <class Inventory>
Inventory* Store(const std::string& name, Component* parent, Vector2 at, Color colour,
                 const char* drawing, int count) {
  // The capacity of 2 equals the number of slot pictures, so each box has a slot of its own. The
  // slots lie at x = -55 and 55, and being 90 wide they leave a gap of 20 between them.
  Image* back = Picture(name, parent, at, kStoreSize, colour, drawing);
  auto* inventory = back->gameObject()->AddComponent<Inventory>();
  inventory->itemCount = count;
  inventory->itemCountMax = 2;
  for (int i = 0; i < 2; ++i)
    inventory->displayArray.emplace_back(Picture("Slot" + std::to_string(i), back,
                                                 {(i - 0.5f) * kSlotStep, 0}, {90, 90}, kBoxColour,
                                                 "tools/check_box")
                                             ->transform());
  return inventory;
}

void BuildCarryFinishCheck() {
  for (const char* clip : {"shua", "小成功"}) Audio::AddClip(AudioClip(clip, false, 0.5));
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Fill both crates from the shelves", {0, 470}, {1600, 70}, 42)
      ->raycastTarget = false;
  // The text starts empty and stays in the scene, ready for `FinishLabel` to fill.
  Text* done = kit::Text("Done", canvas, "", kDonePos, {600, 90}, 64, {0.5f, 1, 0.5f, 1});
  done->raycastTarget = false;

  RectTransform* area = kit::Rect("Stock", canvas, {0, 0}, {1920, 1080});
  auto* check = area->gameObject()->AddComponent<game::ItemDrag2InventoryType2>();
  // Two shelves with 2 boxes each face two crates with room for 2 each, so the 4 boxes exactly
  // fill the crates. Changing one count without the other could leave the finish out of reach.
  for (int i = 0; i < 2; ++i) {
    check->StartInvs.emplace_back(Store<game::ItemInventory2>("Shelf" + std::to_string(i), area,
                                                              kShelves[i], kShelfColour,
                                                              "tools/check_shelf_long", 2)
                                      ->transform());
    check->EndInvs.emplace_back(Store<game::ItemInventory2>("Crate" + std::to_string(i), area,
                                                            kCrates[i], kCrateColour,
                                                            "tools/check_crate", 0)
                                    ->transform());
  }
  RectTransform* holder = kit::Rect("HandHome", area, kHandHome, {10, 10});
  Image* hand =
      art::Show(kit::Image("Hand", holder, {0, 0}, {110, 110}, kHandColour), "people/check_hand");
  check->Hand = hand->transform();
  // Comes after `StartInvs`, `EndInvs` and `Hand` are set, as these are what it has to work from.
  check->EditorInit();
  // Nothing in this builder adds an `ItemCarryHand`; the lookup counts on `EditorInit` having put
  // one on the hand, so it can't move above that call.
  hand->gameObject()->GetComponent<game::ItemCarryHand>()->DisplayGoods =
      Picture("Held", hand, {0, 20}, {60, 60}, kBoxColour, "tools/check_box")->transform();

  auto* label = done->gameObject()->AddComponent<FinishLabel>();
  label->label = done;
  // The message goes to the object that carries `FinishLabel`, and "Play" must match the
  // registered method.
  check->finishMessage = game::MyMessage(done->gameObject(), "Play", "", {});
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content::carry_finish_check

CONTENT_SCENE("CarryFinishCheck", content::order::kDemo,
              content::carry_finish_check::BuildCarryFinishCheck);
