/*
 * Builds a three-page carousel and sets every field it uses before starting it. Pages hang under
 * one strip, while the arrows, the dots and the table picture hang under the root, so they don't
 * travel with the strip. Each page has its own scroll item whose content holds that page's tiles,
 * and the tiles on a page share a group id. `Init` comes last because it works from what the
 * builder has set up.
 */
#include "content/checks/presentation/views/carousel_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/lists/group_btn.h"
#include "presentation/lists/scroll_rect_table.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

namespace {

constexpr const char* kDotTemplate = "CarouselCheck/Dot";
constexpr Vector2 kPageSize{1920, 700};
constexpr const char* kCars[] = {"cars/car0_icon", "cars/car1_icon", "cars/car2_icon"};
constexpr const char* kFoods[] = {"food/burger", "food/drink", "food/icecream"};

// Keeps the alpha as well, each channel going from 0-255 to 0-1.
Color ColorOf(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

GameObject* BuildDot() {
  // The dot's root is wider than its disc: 100 against 30 leaves 70 between neighbouring discs,
  // and three roots fill the 300-wide row exactly.
  RectTransform* dot = kit::Rect("Dot", nullptr, {0, 0}, {100, 40});
  kit::Image("Disc", dot, {0, 0}, {30, 30})->raycastTarget = false;
  return dot->gameObject();
}

// A page: its background catches the pulls, its content ("Inner") holds the tiles.
RectTransform* Page(int index, Component* strip) {
  // Each page is created at the strip's centre, so the order of creation is what tells them apart
  // here. `index` also picks the colour, so it must stay within the three entries of
  // `kCarouselPageColors`.
  Image* page = kit::Image("Page" + std::to_string(index), strip, {0, 0}, kPageSize,
                           ColorOf(kCarouselPageColors[index]));
  auto* item = page->gameObject()->AddComponent<game::ScrollRectTableItem>();
  RectTransform* inner = kit::Stretch("Inner", page);
  item->content = inner;
  item->movementType = ScrollRect::MovementType::Elastic;
  // Returns the inner content rather than the page, so that callers put their tiles on the part
  // the page's scroll item uses.
  return inner;
}

void SwapTiles(Component* inner) {
  for (int i = 0; i < 3; ++i) {
    const std::string name = "Tile" + std::to_string(i + 1);
    Button* button = kit::Button(name, inner, {kCarouselTileX[i], 0},
                                 {kCarouselTileSize, kCarouselTileSize}, {0.15f, 0.15f, 0.2f, 1});
    auto* tile = button->gameObject()->AddComponent<game::GroupBtn>();
    // One id for the three tiles makes them a group; the tiles of the other page use a different
    // id, so the two choices stay independent.
    tile->groupId = "CarouselTiles";
    // True for a single tile, so the group starts with exactly one chosen.
    tile->defSelected = i == 0;
    // 260 less 40 gives 220, which leaves a 20-unit rim of the dark button visible on each side.
    const Vector2 look{kCarouselTileSize - 40, kCarouselTileSize - 40};
    Image* on = kit::Image("Chosen", button, {0, 0}, look, ColorOf(kCarouselChosen));
    Image* off = kit::Image("Unchosen", button, {0, 0}, look, ColorOf(kCarouselUnchosen));
    // Neither look catches presses, so they land on the button behind.
    on->raycastTarget = off->raycastTarget = false;
    tile->selectedDisplay = on->transform();
    tile->unselectedDisplay = off->transform();
    // Created after both looks, so the car is drawn above whichever one is showing.
    demo::Art("Car", button, {0, 0}, {220, 132}, kCars[i]);
  }
}

// Unlike the swapping tiles, these have no second picture: only the button and its food are built,
// and `GroupBtn2` gets no displays to switch.
void ScaleTiles(Component* inner) {
  for (int i = 0; i < 3; ++i) {
    Button* button = kit::Button("Big" + std::to_string(i + 1), inner, {kCarouselTileX[i], 0},
                                 {200, 200}, ColorOf(kCarouselChosen));
    button->GetComponent<Image>()->SetSprite(kit::DiscSprite(kCarouselChosen, 64));
    demo::ButtonFace(button->GetComponent<Image>(), ColorOf(kCarouselChosen), true);
    demo::Art("Food", button, {0, 0}, {140, 140}, kFoods[i]);
    auto* tile = button->gameObject()->AddComponent<game::GroupBtn2>();
    tile->groupId = "CarouselBig";
    tile->defSelected = i == 1;
  }
}

Button* Arrow(const std::string& name, Component* parent, Vector2 at, const std::string& label) {
  Button* button = kit::Button(name, parent, at, {120, 120}, {0.9f, 0.9f, 0.9f, 1});
  demo::ButtonFace(button->GetComponent<Image>(), {0.9f, 0.9f, 0.9f, 1}, true);
  kit::Text("Label", button, label, {0, 0}, {120, 120}, 72, {0.1f, 0.1f, 0.1f, 1});
  return button;
}

void BuildCarouselCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Swipe the pages or use the arrows", {0, 470}, {1400, 80}, 52);
  RectTransform* root = kit::Stretch("Carousel", canvas);
  auto* carousel = root->gameObject()->AddComponent<game::ScrollRectTable>();
  RectTransform* strip = kit::Rect("Content", root, {0, 0}, kPageSize);
  carousel->content = strip;
  // The pages are made in separate statements, which fixes their order in the strip as 0, 1, 2.
  SwapTiles(Page(0, strip));
  ScaleTiles(Page(1, strip));
  kit::Text("Label", Page(2, strip), "The last page", {0, 120}, {800, 90}, 64);

  // A child of the root created after the strip, so it is drawn in front of the pages and stays
  // put while they move. It ignores raycasts so that a pull begun on it still reaches the page.
  Image* table =
      kit::Image("Table", root, kCarouselTable, {1200, 60}, ColorOf(kCarouselTableColor));
  table->raycastTarget = false;
  auto* tableView = table->gameObject()->AddComponent<game::ViewItemDisplay>();
  tableView->displayAnimType = game::DisplayAnimType::FadeFast;
  carousel->zhuoZiView = tableView;
  // Page indexes count from 0, so 2 is the last page.
  carousel->showZhuoZiIndexs = {2};

  carousel->leftBtn = Arrow("Previous", root, kCarouselPrevious, "<");
  carousel->rightBtn = Arrow("Next", root, kCarouselNext, ">");
  RectTransform* dots = kit::Rect("Dots", root, kCarouselDots, {300, 40});
  dots->gameObject()->AddComponent<HorizontalLayoutGroup>();  // places the dots Init makes
  carousel->indexMarkParent = dots;
  carousel->indexPrefab = World::Current().resources().LoadTemplate(kDotTemplate);
  carousel->lightImg = kit::DiscSprite(kCarouselDotLight);
  carousel->darkImg = kit::DiscSprite(kCarouselDotDark);
  carousel->soundName = "huadong";
  // Keep this after the pages, the dots' parent and the dot template are set: the dots are made
  // during this call.
  carousel->Init();
}

}  // namespace

}  // namespace content

CONTENT_TEMPLATE(content::kDotTemplate, content::BuildDot);
CONTENT_SCENE("CarouselCheck", content::order::kDemo, content::BuildCarouselCheck);
