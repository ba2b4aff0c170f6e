#include "content/game/collection_scene.h"

#include <string>

#include "content/game/backdrops.h"
#include "content/kits/presentation/views_kit.h"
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

constexpr Color kDark{0.12f, 0.12f, 0.16f, 1};
constexpr Color kCarColors[6] = {{0.9f, 0.3f, 0.3f, 1},  {0.3f, 0.6f, 0.95f, 1},
                                 {0.35f, 0.8f, 0.4f, 1}, {0.85f, 0.5f, 0.9f, 1},
                                 {0.95f, 0.6f, 0.2f, 1}, {0.3f, 0.85f, 0.85f, 1}};

Button* Labelled(const std::string& name, Component* parent, const std::string& label, Vector2 pos,
                 Vector2 size, Color color) {
  Button* button = kit::Button(name, parent, pos, size, color);
  kit::Text("Label", button, label, {0, 0}, size, 32, kDark)->raycastTarget = false;
  return button;
}

game::CollectionItem* Showcase(Component* parent, int index) {
  const Vector2 pos{kShowcaseX[index % 3], kShowcaseY[index / 3]};
  Image* frame = kit::Image("ShowCase" + std::to_string(index), parent, pos, {400, 320},
                            {0.25f, 0.28f, 0.36f, 1});
  frame->raycastTarget = false;
  auto* showcase = frame->gameObject()->AddComponent<game::CollectionItem>();
  showcase->key = std::string(tasks::kCardItemKeys[index]);

  Button* item = kit::Button("Item", frame, {0, 10}, {260, 200}, {0.32f, 0.36f, 0.46f, 1});
  Image* car = kit::Image("Car", item, {0, 0}, {600, 400}, kCarColors[index]);
  car->transform()->SetLocalScale({kCarScale, kCarScale, kCarScale});
  car->raycastTarget = false;
  kit::Text("Label", car, "Car " + std::to_string(index + 1), {0, 0}, {600, 200}, 90, kDark)
      ->raycastTarget = false;
  showcase->item = item;

  CanvasGroup* star = kit::Group("Star", frame, {150, 120}, {60, 60});
  kit::Image("Mark", star, {0, 0}, {60, 60}, {1, 0.85f, 0.2f, 1})
      ->SetSprite(kit::DiscSprite({255, 215, 60, 255}));
  showcase->star = star->transform();

  Button* plate = Labelled("PaiZi", frame, "?", {0, -20}, {220, 150}, {0.75f, 0.6f, 0.4f, 1});
  plate->gameObject()->AddComponent<game::ShouCangPaiZi>()->scaletarget = plate->transform();
  showcase->paiZi = plate->transform();
  kit::Text("Name", frame, "Showcase " + std::to_string(index + 1), {0, -135}, {380, 44}, 28)
      ->raycastTarget = false;
  return showcase;
}

void BuildCollection() {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  Canvas* canvas = kit::ScreenCanvas("Canvas_Collection");
  kit::Stretch("Background", canvas)
      ->gameObject()
      ->AddComponent<Image>()
      ->SetColor(backdrop::kCollection.ToColor());
  auto* manager =
      GameObject::Create("CollectionGameManager")->AddComponent<game::CollectionGameManager>();
  game::CollectionItem* first = nullptr;
  for (int i = 0; i < 6; ++i) {
    game::CollectionItem* showcase = Showcase(canvas, i);
    if (i == 0) first = showcase;
  }
  game::ViewItemDisplay* dark =
      views::ItemView(canvas, "BlackBG", {0, 0}, {1920, 1080}, game::DisplayAnimType::Fade, false);
  kit::Stretch("Cover", dark)->gameObject()->AddComponent<Image>()->SetColor({0, 0, 0, 0.8f});
  manager->blackBG = dark;
  Image* glow = kit::Image("Guang", canvas, {0, 0}, {760, 560}, {1, 0.95f, 0.5f, 1});
  glow->SetSprite(kit::DiscSprite({255, 240, 130, 255}));
  glow->raycastTarget = false;
  manager->guang = glow->transform();
  manager->fangDaSlot = kit::Rect("FangDaSlot", canvas, {0, 0}, {10, 10})->transform();
  manager->closeBtn =
      Labelled("CloseBtn", canvas, "Close", kCloseButton, {200, 90}, {0.9f, 0.4f, 0.35f, 1});
  manager->backBtn =
      Labelled("BackBtn", canvas, "Back", kBackButton, {200, 90}, {0.95f, 0.95f, 0.9f, 1});
  Button* test =
      Labelled("TestBtn", canvas, "Test", kTestButton, {200, 90}, {0.6f, 0.85f, 0.95f, 1});
  test->onClick.AddSceneListener(first, "Test");
  // The way out and the test button keep to the top corners on every screen shape.
  kit::PinToEdge(manager->backBtn.get(), {0, 1});
  kit::PinToEdge(test, {1, 1});
  views::AlertPanel(canvas);
}

}  // namespace

}  // namespace content::collection

CONTENT_SCENE("Collection", content::order::kCollection, content::collection::BuildCollection);
