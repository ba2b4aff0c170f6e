/*
 * Builds a pouring scene with one chained sequence and two separate button games. The container is
 * dragged to three bowls, each with its own reaction; its end event starts the jug, and the end of
 * the jug starts the flour bag. The grater and the chocolate run from their buttons and only
 * report their ends to the flow. Shared helpers make the bowls, carriers and glasses, and two of
 * them hand back an inner object through a reference parameter, so the order of the calls matters.
 */
#include "content/checks/levels/kitchen/pour_check.h"

#include <vector>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/item_fly_in_out.h"
#include "levels/kitchen/pour_reactions.h"
#include "platform/base/log.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

// These four names are used as strings when `BuildPourCheck` wires the end events, so both places
// have to change together.
REGISTER_COMPONENT(PourCheckFlow, METHOD(ContainerDone), METHOD(JugDone), METHOD(Grated),
                   METHOD(ChocolateDone))

void PourCheckFlow::ContainerDone() {
  Log::Info(kPourContainerDone);
  // The jug is started only after the container has reported its end, and a missing jug stops the
  // sequence here without an error.
  if (jug) jug->Play();
}

void PourCheckFlow::JugDone() {
  // The bag is the last link of the chain: the flow has no handler for its end.
  if (bag) bag->Play();
}

void PourCheckFlow::Grated() { Log::Info(kPourGrated); }

void PourCheckFlow::ChocolateDone() { Log::Info(kPourChocolateDone); }

namespace {

constexpr Color32 kBowlColour{210, 120, 60, 255};
constexpr Color32 kFlourColour{250, 240, 215, 255};
constexpr Color32 kContainerColour{120, 170, 220, 255};
constexpr Color32 kGlassColour{190, 220, 235, 255};

// A bowl at `pos` carrying the reaction `T`, with a pouring slot above its left rim (tilted).
template <class T>
T* Bowl(const std::string& name, Component* parent, Vector2 pos) {
  RectTransform* root = kit::Rect(name, parent, pos, {240, 240});
  art::Show(demo::FadingPicture("Bowl", root, {0, -40}, {220, 110}, kBowlColour),
            "kitchen/bowl_red");
  auto* reaction = root->gameObject()->AddComponent<T>();
  RectTransform* slot = kit::Rect("Slot", root, {-90, 110}, {10, 10});
  slot->SetLocalEulerAngles({0, 0, -50});
  reaction->slot = slot;
  return reaction;
}

game::DaoGuTiAnim* PiecesBowl(Component* parent, Transform* pieces) {
  auto* bowl = Bowl<game::DaoGuTiAnim>("PiecesBowl", parent, kPourBowls[0]);
  // These are the pieces lying in the container, not copies, so `Container` must have made them
  // before this bowl is built.
  bowl->moveItemParent = pieces;
  bowl->moveTargetParent = kit::Rect("InBowl", bowl, {0, -20}, {10, 10});
  bowl->PlayingTime = 1.5f;
  // The heap starts at alpha 0, so the bowl looks empty until the reaction shows it.
  bowl->showItem =
      art::Show(demo::FadingPicture("Heap", bowl, {0, -10}, {120, 40}, kPourPiece, false, 0),
                "kitchen/choc_heap")
          ->transform();
  return bowl;
}

game::DaoLiZiAnim* FlourBowl(Component* parent) {
  auto* bowl = Bowl<game::DaoLiZiAnim>("FlourBowl", parent, kPourBowls[1]);
  bowl->hideItem =
      art::Show(demo::FadingPicture("Empty", bowl, {0, -20}, {160, 40}, {90, 50, 30, 255}),
                "kitchen/bowl_inside")
          ->transform();
  // The flour is larger than the empty inside, 180 x 60 against 160 x 40 around the same centre,
  // so it covers it completely once shown.
  bowl->displayItem =
      art::Show(demo::FadingPicture("Flour", bowl, {0, -20}, {180, 60}, kFlourColour, true),
                "kitchen/flour_top")
          ->transform();
  RectTransform* puff = kit::Rect("Puff", bowl, {-40, 40}, {10, 10});
  bowl->liZi = puff->gameObject()->AddComponent<ParticleSystem>();
  // The object is switched off after the particle system is on it, so the puff stays still until
  // something activates it.
  puff->gameObject()->SetActive(false);
  bowl->soundName = "倒面粉";
  return bowl;
}

game::Lv3SaXiaRenAnim* SprinkleBowl(Component* parent) {
  auto* bowl = Bowl<game::Lv3SaXiaRenAnim>("SprinkleBowl", parent, kPourBowls[2]);
  bowl->hideItem1 =
      art::Show(demo::FadingPicture("Plain", bowl, {0, -20}, {160, 40}, {90, 50, 30, 255}),
                "kitchen/bowl_inside")
          ->transform();
  // The topping starts at alpha 0, while the plain inside and the label, the two pictures to be
  // hidden, start without that setting.
  bowl->displayItem = art::Show(demo::FadingPicture("Topped", bowl, {0, -20}, {180, 60},
                                                    {120, 200, 90, 255}, true, 0),
                                "kitchen/herbs_top")
                          ->transform();
  bowl->hideItem2 =
      art::Show(demo::FadingPicture("Label", bowl, {0, 80}, {80, 20}, {255, 255, 255, 255}),
                "kitchen/bowl_label")
          ->transform();
  RectTransform* sprinkle = kit::Rect("Sprinkle", bowl, {0, 0}, {10, 10});
  auto* pieces = sprinkle->gameObject()->AddComponent<game::SaGuoLiAnim>();
  RectTransform* templates = kit::Rect("Templates", sprinkle, {0, 0}, {10, 10});
  art::Show(demo::FadingPicture("Green", templates, {0, 0}, {14, 14}, {60, 170, 60, 255}, true),
            "kitchen/sprinkle_green");
  art::Show(demo::FadingPicture("Red", templates, {0, 0}, {14, 14}, {220, 60, 60, 255}, true),
            "kitchen/sprinkle_red");
  // The two templates hang under a parent that is switched off, so they are not drawn themselves.
  // The sprinkled pieces get a different parent, which stays active.
  templates->gameObject()->SetActive(false);
  pieces->prefabParent = templates;
  pieces->entityParent = kit::Rect("Sprinkled", bowl, {0, 0}, {10, 10});
  // Centre and edge lie at the same height, 45 units apart. The topping is 180 wide, so the edge
  // mark is halfway from its middle to its rim.
  pieces->centerPos = kit::Rect("Centre", bowl, {0, -15}, {10, 10});
  pieces->outPos = kit::Rect("Edge", bowl, {45, -15}, {10, 10});
  bowl->saGuoLiAnim = pieces;
  return bowl;
}

// The container in its tray: four pieces in it and a star mark.
game::DragItem* Container(Component* parent, Transform*& pieces) {
  RectTransform* tray = kit::Rect("ContainerTray", parent, kPourContainerHome, {220, 220});
  art::Show(demo::Backdrop("TrayBack", tray, {0, 0}, {210, 210}, {0.3f, 0.3f, 0.3f, 1}),
            "kitchen/board");
  Image* box = kit::Image("Container", tray, {0, 0}, {150, 110});
  box->SetSprite(kit::SolidSprite(kContainerColour));
  art::Show(box, "kitchen/tub");
  // The box gets a canvas of its own, and with it a raycaster of its own so that touches on the
  // box are still found.
  box->gameObject()->AddComponent<Canvas>();
  box->gameObject()->AddComponent<GraphicRaycaster>();
  pieces = kit::Rect("Pieces", box, {0, 10}, {10, 10});
  // The pieces sit at x = -45, -15, 15 and 45. Each is 24 wide, which leaves gaps of 6.
  for (int i = 0; i < 4; ++i)
    art::Show(demo::FadingPicture("Piece" + std::to_string(i + 1), pieces, {-45.0f + 30 * i, 0},
                                  {24, 24}, kPourPiece),
              "kitchen/choc_piece");
  art::Show(demo::FadingPicture("Star", box, {50, 40}, {30, 30}, {255, 220, 60, 255}, true),
            "ui/payout_star")
      ->gameObject()
      ->AddComponent<game::Lv3StarMark>();
  auto* item = box->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  item->AddActionTrigger();
  return item;
}

// A carrier bringing `item` from the right to the tray `tray`, then over the glass `glass`.
game::ItemFlyInOut* Carrier(const std::string& name, Component* parent, Vector2 tray, Vector2 glass,
                            RectTransform*& item) {
  // The panel is as large as the screen canvas and centred on it, so the positions below can be
  // given in canvas units.
  RectTransform* panel = kit::Rect(name + "Carrier", parent, {0, 0}, {1920, 1080});
  auto* fly = panel->gameObject()->AddComponent<game::ItemFlyInOut>();
  // With the right edge at x = 960, a slot at 1200 holds the 120 wide picture wholly outside the
  // screen, its left side at 1140.
  RectTransform* slot = kit::Rect(name + "Slot", panel, {1200, -250}, {10, 10});
  // This picture is fully transparent and serves as the body that is dragged; the caller adds the
  // visible pictures as its children.
  Image* picture = kit::Image(name, slot, {0, 0}, {120, 160}, {1, 1, 1, 0});
  picture->gameObject()->AddComponent<game::DragItem>()->AddActionTrigger()->isShowGuide = false;
  // The cast holds because a UI image's transform is a `RectTransform`. Setting `item` here is
  // what lets `Jug` and `FlourBag` build onto the carried object.
  item = static_cast<RectTransform*>(picture->transform());
  fly->mainItem = item->gameObject();
  fly->mainItemSlot = slot->gameObject();
  fly->startPos = kit::Rect("Start", panel, {1200, -250})->gameObject();
  fly->inPos = kit::Rect("In", panel, kPourCarrierIn)->gameObject();
  fly->standByPos =
      art::Show(demo::FadingPicture(name + "Tray", parent, tray, {160, 40}, {90, 90, 90, 255}),
                "kitchen/tray_long")
          ->gameObject();
  // The use position is up and to the left of the glass, and the turn of -60 degrees leans the
  // item to the right so that it pours into it.
  RectTransform* use = kit::Rect("Use", panel, glass + Vector2{-110, 170}, {10, 10});
  use->SetLocalEulerAngles({0, 0, -60});
  fly->usePos = use->gameObject();
  fly->outPos = kit::Rect("Out", panel, {1200, 300})->gameObject();
  fly->isUseDragItem = true;
  return fly;
}

// A glass with what a pour shows in it (hidden at first).
Transform* Glass(const std::string& name, Component* parent, Vector2 pos, Color32 content,
                 const char* picture) {
  RectTransform* glass = kit::Rect(name, parent, pos, {140, 200});
  art::Show(demo::FadingPicture("Glass", glass, {0, 0}, {130, 190}, kGlassColour), "kitchen/glass");
  // The glass spans y = -95 to 95 and the content -90 to 30, so the filling stays inside with room
  // above it. What is returned is the content, since that is what a pour has to show.
  return art::Show(demo::FadingPicture("Content", glass, {0, -30}, {110, 120}, content, false, 0),
                   picture)
      ->transform();
}

game::ItemFlyInOut* Jug(Component* parent) {
  Transform* milk = Glass("MilkGlass", parent, kPourGlasses[0], kPourMilk, "kitchen/milk_fill");
  RectTransform* jugItem = nullptr;
  // `Carrier` fills in `jugItem`, so it must run before anything is added to the jug.
  game::ItemFlyInOut* fly = Carrier("Jug", parent, kPourTrays[0], kPourGlasses[0], jugItem);
  art::Show(demo::FadingPicture("Body", jugItem, {0, 0}, {110, 150}, {230, 230, 240, 255}),
            "kitchen/jug");
  auto* pour = jugItem->gameObject()->AddComponent<game::DaoYeTi>();
  pour->waterInsideIdleImage =
      art::Show(demo::FadingPicture("Full", jugItem, {0, 0}, {90, 110}, kPourMilk),
                "kitchen/milk_full")
          ->transform();
  pour->waterInsidePouringImage =
      art::Show(demo::FadingPicture("Pouring", jugItem, {0, 20}, {90, 60}, kPourMilk),
                "kitchen/milk_low")
          ->transform();
  Image* stream = kit::Image("Stream", jugItem, {70, -110}, {20, 200});
  stream->SetSprite(kit::SolidSprite(kPourMilk));
  // The stream is 200 high and hangs below the jug, so it is kept from catching touches meant for
  // what lies under it.
  stream->raycastTarget = false;
  pour->waterOutsideImage = stream;
  // This runs once the three water pictures are assigned; placed above them it would find those
  // fields still unset.
  pour->EditorInit();
  pour->showItem = milk;
  return fly;
}

// Built like the jug, but with a particle system in place of the stream picture. The dust is a
// child of the bag, so it moves and tilts with it.
game::ItemFlyInOut* FlourBag(Component* parent) {
  Transform* flour =
      Glass("FlourGlass", parent, kPourGlasses[1], kFlourColour, "kitchen/flour_fill");
  RectTransform* bagItem = nullptr;
  game::ItemFlyInOut* fly = Carrier("Bag", parent, kPourTrays[1], kPourGlasses[1], bagItem);
  art::Show(demo::FadingPicture("Sack", bagItem, {0, 0}, {110, 150}, {200, 170, 120, 255}),
            "kitchen/flour_sack");
  auto* pour = bagItem->gameObject()->AddComponent<game::DaoLiZi>();
  pour->InsideIdleImage =
      art::Show(demo::FadingPicture("Full", bagItem, {0, 30}, {90, 60}, kFlourColour),
                "kitchen/flour_mound")
          ->transform();
  pour->InsidePouringImage =
      art::Show(demo::FadingPicture("Pouring", bagItem, {0, 30}, {90, 30}, kFlourColour),
                "kitchen/flour_top")
          ->transform();
  RectTransform* dust = kit::Rect("Dust", bagItem, {60, -80}, {10, 10});
  pour->OutsideParticle = dust->gameObject()->AddComponent<ParticleSystem>();
  pour->showItem = flour;
  return fly;
}

// Five chocolate pieces in a row and their places on a cake, placed in two calls.
game::Lv2QiaoKeLiFangRuAnim* Chocolate(Component* parent) {
  RectTransform* root = kit::Rect("Chocolate", parent, {0, 0}, {10, 10});
  art::Show(demo::FadingPicture("Cake", root, kPourCake, {360, 120}, {240, 170, 190, 255}),
            "kitchen/cake_long");
  auto* place = root->gameObject()->AddComponent<game::Lv2QiaoKeLiFangRuAnim>();
  // Five pieces do not divide evenly by two, so the two calls place unequal numbers.
  place->clickTime = 2;
  // The i-th piece belongs to the i-th place, so both lists must grow together. For i = 0 x is
  // -120 and the place is turned by 20 degrees, for i = 2 both are 0, and for i = 4 they are 120
  // and -20. Each piece starts 180 units straight below its place.
  for (int i = 0; i < 5; ++i) {
    const float x = -120.0f + 60 * i;
    place->items.emplace_back(
        art::Show(demo::FadingPicture("Piece" + std::to_string(i + 1), root,
                                      kPourCake + Vector2{x, -150}, {40, 30}, kPourPiece),
                  "kitchen/choc_bar")
            ->transform());
    RectTransform* spot =
        kit::Rect("Place" + std::to_string(i + 1), root, kPourCake + Vector2{x, 30}, {10, 10});
    spot->SetLocalEulerAngles({0, 0, 20.0f - 10 * i});
    place->posArray.emplace_back(spot);
  }
  return place;
}

}  // namespace

void BuildPourCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Pour into the bowls, then the milk and the flour; grate and decorate",
            {0, 480}, {1850, 80}, 36);
  auto* flow = canvas->gameObject()->AddComponent<PourCheckFlow>();
  Transform* pieces = nullptr;
  // This call sets `pieces`, so it must stay above `PiecesBowl`; in the other order that bowl
  // would be given a null parent.
  game::DragItem* container = Container(canvas, pieces);
  game::DaoGuTiAnim* piecesBowl = PiecesBowl(canvas, pieces);
  game::DaoLiZiAnim* flourBowl = FlourBowl(canvas);
  game::Lv3SaXiaRenAnim* sprinkleBowl = SprinkleBowl(canvas);
  // The targets can be set only now, after all three bowls exist.
  container->ChangeTarget(std::vector<Transform*>{piecesBowl->transform(), flourBowl->transform(),
                                                  sprinkleBowl->transform()});
  container->finEvent.AddSceneListener(flow, "ContainerDone");
  flow->jug = Jug(canvas);
  flow->bag = FlourBag(canvas);
  // Only the jug needs this link, because its end has to start the bag.
  flow->jug->finEvent.AddSceneListener(flow, "JugDone");

  game::Lv3PaoSiAnim* grater = BuildGrater("Grater", canvas, kPourGrater);
  grater->finEvent.AddSceneListener(flow, "Grated");
  Button* grate = demo::LabelledButton("ButtonGrate", canvas, "Grate", kPourGrateButton, {200, 90},
                                       {0.2f, 0.5f, 0.9f, 1});
  grate->onClick.AddSceneListener(grater, "Play");
  game::Lv2QiaoKeLiFangRuAnim* chocolate = Chocolate(canvas);
  chocolate->finEvent.AddSceneListener(flow, "ChocolateDone");
  Button* place = demo::LabelledButton("ButtonChocolate", canvas, "Chocolate", kPourChocolateButton,
                                       {220, 90}, {0.6f, 0.35f, 0.2f, 1});
  // Each press makes one placing call, so with `clickTime` at 2 the button is pressed twice to
  // place all the pieces.
  place->onClick.AddSceneListener(chocolate, "PlayOneTime");

  rewards::BuildSharedBar(canvas, {0, -470});
  particles::BuildParticleManager(canvas);
  MakeGuide(canvas);
}

}  // namespace content

// This string is the scene's name, separate from the name of the builder function.
CONTENT_SCENE("PourCheck", content::order::kDemo, content::BuildPourCheck);
