/*
 * Lays out a showroom of six showcases and the layer in which one car can be shown large, then
 * registers it as a scene. Each showcase is a component holding its key and pointers to its car
 * button, star and sign; a separate manager object holds the shade, glow, centre slot and the
 * close and back buttons. The build order is also the drawing order: wall, floor, showcases,
 * shade, glow, slot, buttons, alert panel. What happens on a press is left to those components,
 * apart from the test button, which is wired here.
 */
#include "content/game/collection_scene.h"

#include <string>

#include "content/art.h"
#include "content/game/backdrops.h"
#include "content/kits/platform/test_buttons.h"
#include "content/kits/presentation/views_kit.h"
#include "content/kits/progression/prize_art.h"
#include "content/kits/progression/ren_wu_kit.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "progression/map/collection.h"

namespace content::collection {

namespace {

using namespace platform;

// One colour per showcase, by the same index as the card items' keys and pictures.
constexpr Color kCarColors[6] = {{0.9f, 0.3f, 0.3f, 1},  {0.3f, 0.6f, 0.95f, 1},
                                 {0.35f, 0.8f, 0.4f, 1}, {0.85f, 0.5f, 0.9f, 1},
                                 {0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.85f, 0.85f, 1}};

using prize::Labelled;
using prize::Picture;

// The index must be 0 to 5, since it picks a column by remainder and a row by division: 4 gives
// column 1 and row 1, at (0, -220).
game::CollectionItem* Showcase(Component* parent, int index) {
  const Vector2 pos{kShowcaseX[index % 3], kShowcaseY[index / 3]};
  Image* frame = Picture("ShowCase" + std::to_string(index), parent, pos, {400, 320},
                         "map/showcase", {0.25f, 0.28f, 0.36f, 1});
  auto* showcase = frame->gameObject()->AddComponent<game::CollectionItem>();
  showcase->key = std::string(tasks::kCardItemKeys[index]);

  // The car stands on the showcase's turntable; the button around it is only its touch area.
  Button* item = kit::Button("Item", frame, {0, 10}, {260, 200}, Color::clear());
  // Laid out at 600 x 400 and scaled by 0.4, the car appears as 240 x 160, inside the button's 260
  // x 200 touch area.
  Image* car =
      Picture("Car", item, {0, 0}, {600, 400}, tasks::kCardItemPictures[index], kCarColors[index]);
  car->transform()->SetLocalScale({kCarScale, kCarScale, kCarScale});
  showcase->item = item;

  CanvasGroup* star = kit::Group("Star", frame, {150, 120}, {60, 60});
  Image* mark = Picture("Mark", star, {0, 0}, {60, 60}, "ui/payout_star", {1, 0.85f, 0.2f, 1});
  if (!mark->sprite()) mark->SetSprite(kit::DiscSprite({255, 215, 60, 255}));
  // The group is handed over, not the picture in it, so the mark follows whatever is done to the
  // group.
  showcase->star = star->transform();

  // A locked showcase's sign: its car is won with the tasks (the clipboard), under a padlock.
  Button* plate = kit::Button("PaiZi", frame, {0, -20}, {220, 150}, {0.75f, 0.6f, 0.4f, 1});
  art::Show(plate->GetComponent<Image>(), "map/showcase_sign");
  Picture("Tasks", plate, {-45, -18}, {80, 80}, "ui/icon_tasks");
  Picture("Lock", plate, {50, -18}, {76, 76}, "ui/lock");
  // The component sits on the sign and has the sign itself as its scale target, so the icons on it
  // scale too.
  plate->gameObject()->AddComponent<game::ShouCangPaiZi>()->scaletarget = plate->transform();
  showcase->paiZi = plate->transform();
  return showcase;
}

void BuildCollection() {
  // The wall's colour fills every screen shape; its decoration keeps the middle and the floor
  // runs along the bottom edge, as wide as the screen.
  GameObject::Create("Main Camera")->AddComponent<Camera>()->backgroundColor =
      backdrop::kCollection.ToColor();
  Canvas* canvas = kit::ScreenCanvas("Canvas_Collection");
  Image* wall = kit::Stretch("Background", canvas)->gameObject()->AddComponent<Image>();
  wall->SetColor(backdrop::kCollection.ToColor());
  // The clear colour lets the plain wall behind show through if there is no picture.
  Picture("Wall", canvas, {0, 0}, {1920, 1080}, "map/showroom", Color::clear());
  Image* floor = Picture("Floor", canvas, {0, -436}, {1920, 208}, "map/showroom_floor",
                         {0.88f, 0.71f, 0.49f, 1});
  // The floor must be free to stretch sideways with the screen, which a kept aspect would prevent.
  floor->preserveAspect = false;
  RectTransform* floorRect = floor->rectTransform();
  // Anchored to both bottom corners, a size delta of 0 means full width and 208 is the height. On
  // a 1080 high canvas the centre comes out at -540 + 104 = -436, the position given above.
  floorRect->SetAnchors({0, 0}, {1, 0});
  floorRect->SetPivot({0.5f, 0});
  floorRect->SetAnchoredPosition({0, 0});
  floorRect->SetSizeDelta({0, 208});
  auto* manager =
      GameObject::Create("CollectionGameManager")->AddComponent<game::CollectionGameManager>();
  // Kept for the test button, which is made after the loop.
  game::CollectionItem* first = nullptr;
  for (int i = 0; i < 6; ++i) {
    game::CollectionItem* showcase = Showcase(canvas, i);
    if (i == 0) first = showcase;
  }
  // Comes after the showcases so that it covers them; the glow, the slot and the buttons follow so
  // that they stay bright above it.
  game::ViewItemDisplay* dark =
      views::ItemView(canvas, "BlackBG", {0, 0}, {1920, 1080}, game::DisplayAnimType::Fade, false);
  kit::Stretch("Cover", dark)->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.8f});
  manager->blackBG = dark;
  Image* glow = Picture("Guang", canvas, {0, 0}, {760, 560}, "ui/reward_glow", {1, 0.95f, 0.5f, 1});
  if (!glow->sprite()) glow->SetSprite(kit::DiscSprite({255, 240, 130, 255}));
  manager->guang = glow->transform();
  // An empty marker rect; whatever is placed under it is drawn over the shade and the glow.
  manager->fangDaSlot = kit::Rect("FangDaSlot", canvas, {0, 0}, {10, 10})->transform();
  manager->closeBtn =
      Labelled("CloseBtn", canvas, "Close", kCloseButton, {200, 90}, {0.9f, 0.4f, 0.35f, 1});
  manager->backBtn =
      Labelled("BackBtn", canvas, "Back", kBackButton, {200, 90}, {0.95f, 0.95f, 0.9f, 1});
  Button* test =
      Labelled("TestBtn", canvas, "Test", kTestButton, {200, 90}, {0.6f, 0.85f, 0.95f, 1});
  // The method is bound by its name as a string, so renaming it in CollectionItem has to be
  // repeated here; the compiler will not notice.
  test->onClick.AddSceneListener(first, "Test");
  // The way out and the test button keep to the top corners on every screen shape.
  kit::PinToEdge(manager->backBtn.get(), {0, 1});
  kit::PinToEdge(test, {1, 1});
  TestButton(test);  // it unlocks a showcase the tasks have not won
  // Last on the canvas, so an alert lies over everything else in the scene.
  views::AlertPanel(canvas);
}

}  // namespace

}  // namespace content::collection

CONTENT_SCENE("Collection", content::order::kCollection, content::collection::BuildCollection);
