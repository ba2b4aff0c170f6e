/*
 * Builds four separate item-and-target pairs on one canvas, one for each kind of drop reaction.
 * Each pair's builder makes the target first, puts the reaction component on it and fills in the
 * parts it animates, then passes the target's transform to `Item`, which makes the draggable that
 * lists it. Parts inside a target are given as canvas points and turned into offsets from that
 * target. The pairs share nothing but the canvas, the particle manager and the guide.
 */
#include "content/checks/interaction/drag/reaction_check.h"

#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drop_reactions.h"
#include "interaction/drag/item_action_trigger.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

// A disc of one colour that takes no pointer hits.
Image* Disc(const std::string& name, Component* parent, Vector2 pos, Vector2 size, Color32 colour) {
  return demo::Backdrop(name, parent, pos, size, kit::DiscSprite(colour, 48));
}

// A picture that takes no pointer hits, a disc of `colour` while it has none.
Image* Thing(const std::string& name, Component* parent, Vector2 pos, Vector2 size, Color32 colour,
             const char* picture) {
  return art::Show(Disc(name, parent, pos, size, colour), picture);
}

// A draggable item in its tray at `home`, its detector listing `target`.
Image* Item(const std::string& name, Canvas* canvas, Vector2 home, Color32 colour,
            const char* picture, Transform* target) {
  RectTransform* tray = kit::Rect(name + "Tray", canvas, home, {200, 200});
  demo::Art("TrayBack", tray, {0, 0}, {180, 180}, "ui/slot", {0.3f, 0.3f, 0.3f, 1});
  // Made with `kit::Image` and not with `Thing`, whose pictures take no pointer hits: this one has
  // to be grabbed. The disc sprite set next plays the same part as in `Thing`, standing in until a
  // picture is shown.
  Image* image = kit::Image(name, tray, {0, 0}, {120, 120});
  image->SetSprite(kit::DiscSprite(colour, 48));
  art::Show(image, picture);
  auto* item = image->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  // The list holds this item's own target, so the other pairs' targets are not candidates for its
  // drop.
  item->AddActionTrigger()->targetTrans = {target};
  return image;
}

// Turns a canvas point into an offset from a parent placed at `parent`. It just subtracts, so it
// holds for parents that sit directly on the canvas, unscaled and unrotated. The box bottom (-350,
// 210) in the box at (-350, 250) gives (0, -40).
Vector2 Local(Vector2 point, Vector2 parent) { return point - parent; }

void BuildToyBox(Canvas* canvas) {
  Image* box = demo::Art("ToyBox", canvas, kReactionBox, {220, 200}, "tools/check_toybox",
                         {0.55f, 0.35f, 0.2f, 1});
  // An empty rect that serves as a position marker: the reaction takes a transform as its end
  // point, not a coordinate.
  RectTransform* bottom = kit::Rect("Bottom", box, Local(kReactionBoxBottom, kReactionBox), {4, 4});
  // The offset comes to (0, 110). The box is 200 high, so the lid's centre is 10 above its top
  // edge, and its 250 width overhangs the box by 15 on each side.
  Image* lid = demo::Art("Lid", box, Local(kReactionLid, kReactionBox), {250, 40},
                         "tools/check_toybox_lid", {0.35f, 0.2f, 0.1f, 1});
  auto* reaction = box->gameObject()->AddComponent<game::Item2BoxAnim>();
  reaction->endPos = bottom;
  reaction->hideItem = lid->transform();
  reaction->soundName = "放入";
  Item("Toy", canvas, kReactionToy, {250, 90, 160, 255}, "tools/check_ball", box->transform());
}

void BuildBowl(Canvas* canvas) {
  Image* bowl =
      Thing("Bowl", canvas, kReactionBowl, {220, 220}, {230, 230, 230, 255}, "food/check_bowl");
  // The marker lands at (-60, 120) from the bowl's centre, up and to the left, where the cup is
  // held to pour.
  RectTransform* slot = kit::Rect("CupSlot", bowl, Local(kReactionCupSlot, kReactionBowl), {4, 4});
  RectTransform* centre = kit::Rect("BowlCentre", bowl, {0, 0}, {4, 4});
  Image* shadow = Disc("MilkShadow", bowl, Local(kReactionMilkShadow, kReactionBowl), {120, 120},
                       {150, 150, 160, 255});
  // Starts at (-60, 120) + (40, -60) = (-20, 60), just below and to the right of the cup's slot.
  // Siblings are drawn in the order they are made, so the milk lies over the shadow and the cereal
  // over the milk.
  Image* milk = Thing("Milk", bowl, Local(kReactionCupSlot, kReactionBowl) + Vector2{40, -60},
                      {50, 50}, {250, 250, 255, 255}, "food/check_milk");
  Image* cereal =
      Thing("Cereal", bowl, {0, 0}, {150, 150}, {250, 200, 40, 255}, "food/check_cereal");
  auto* reaction = bowl->gameObject()->AddComponent<game::ItemChangeBoxAnim>();
  reaction->slot = slot;
  reaction->moveItem = milk->transform();
  reaction->moveItemShadow = shadow->transform();
  // The second slot is the bowl's centre, the same point at which the cereal is placed.
  reaction->slotNew = centre;
  reaction->itemNew = cereal->transform();
  Item("Cup", canvas, kReactionCup, {90, 170, 255, 255}, "food/check_cup", bowl->transform());
}

void BuildMouth(Canvas* canvas) {
  Image* mouth =
      Thing("Mouth", canvas, kReactionMouth, {180, 120}, {200, 40, 60, 255}, "people/check_mouth");
  auto* reaction = mouth->gameObject()->AddComponent<game::EatAnim>();
  // The mouth is its own slot, so the biscuit is brought to the mouth's centre without a separate
  // marker.
  reaction->slot = mouth->transform();
  reaction->eatAnimFinType = game::EatAnim::EatAnimFinTypeEnum::FoodHide;
  Item("Biscuit", canvas, kReactionBiscuit, {210, 160, 90, 255}, "food/check_biscuit",
       mouth->transform());
}

void BuildPicture(Canvas* canvas) {
  // Made before the picture, so it is drawn behind it. Both share a centre, and 240 against 200
  // leaves a border of 20 all round. The reaction and the sticker's target are on the picture, not
  // on this frame.
  demo::Art("PictureFrame", canvas, kReactionPicture, {240, 240}, "ui/check_frame",
            {0.2f, 0.25f, 0.35f, 1});
  Image* picture = demo::Art("Picture", canvas, kReactionPicture, {200, 200}, "ui/check_photo",
                             {0.25f, 0.8f, 0.35f, 1});
  picture->gameObject()->AddComponent<game::ItemDrag2DIsplay>();
  Item("Sticker", canvas, kReactionSticker, {255, 240, 80, 255}, "ui/victory_star",
       picture->transform());
}

void BuildReactionCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas,
            "Toy to the box, cup to the bowl, biscuit to the mouth, sticker to the frame", {0, 480},
            {1850, 80}, 40);
  BuildToyBox(canvas);
  BuildBowl(canvas);
  BuildMouth(canvas);
  BuildPicture(canvas);
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("ReactionCheck", content::order::kDemo, content::BuildReactionCheck);
