/*
 * Builds a scene where things to drag start out inside scrolling lists. A two-page carousel holds
 * make-up items that aim at a face, each with a proxy that separates pulling the item from
 * scrolling the page; a vertical list holds a button that starts a sponge following the pointer.
 * The proxy and the carousel's page dot are templates, built by functions here and fetched by
 * name. Taps on items and page changes go to the log.
 */
#include "content/checks/interaction/lists/two_way_list_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drop_reactions.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "interaction/lists/scroll_list_drags.h"
#include "interaction/steps/follow_mouse.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/lists/scroll_rect_table.h"

namespace content {

using namespace platform;

namespace {

// Used both to register the dot and to load it, so the two cannot drift apart.
constexpr const char* kDotTemplate = "TwoWayListCheck/Dot";
constexpr Color32 kPageColors[] = {{60, 80, 150, 255}, {60, 130, 90, 255}};
// Indexed by page * 3 + place, so it needs an entry for each of the 2 * 3 items.
constexpr Color32 kItemColors[] = {{230, 60, 90, 255},   {250, 170, 60, 255}, {170, 90, 220, 255},
                                   {240, 110, 160, 255}, {90, 190, 230, 255}, {250, 230, 90, 255}};

Color ColorOf(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// The proxy over a list's drag item: a plain rect (sized to the item at its set-up) with an armed
// drag item that goes home on release, passing taps on to the item.
GameObject* BuildTwoWayProxy() {
  // No parent is given: a template is a free-standing object.
  Image* rect = kit::Image("双向拖动DragItem", nullptr, {0, 0}, {100, 100}, {1, 1, 1, 1});
  rect->gameObject()->AddComponent<game::DragItem>()->AutoPlay = true;
  rect->gameObject()->AddComponent<game::DragItemWithScrollRect>()->isCanClick = true;
  return rect->gameObject();
}

// The root is wider than its disc so that dots set in a row stay apart: 60 against 24 leaves 18
// clear on each side.
GameObject* BuildDot() {
  RectTransform* dot = kit::Rect("Dot", nullptr, {0, 0}, {60, 30});
  kit::Image("Disc", dot, {0, 0}, {24, 24})->raycastTarget = false;
  return dot->gameObject();
}

// A make-up item on a page: aimed at the face, its proxy made before the first frame.
void MakeUpItem(int index, Component* inner, float x, Transform* face) {
  // Names count from 1 while `index` counts from 0, so index 5 is "MakeUp6" in the log.
  const std::string name = "MakeUp" + std::to_string(index + 1);
  Image* image = kit::Image(name, inner, {x, 0}, {kTwoWayItemSize, kTwoWayItemSize});
  image->SetSprite(kit::DiscSprite(kItemColors[index], 64));
  demo::ButtonFace(image, ColorOf(kItemColors[index]), true);
  auto* item = image->gameObject()->AddComponent<game::DragItem>();
  // The detector is on the item itself, while the proxy built above has none and is the one armed
  // with `AutoPlay`.
  item->AddActionTrigger()->targetTrans = {face};
  // The lambda takes `name` by copy, because it runs long after this function has returned.
  item->clickEvent.AddListener(item, [name] { Log::Info("TwoWayListCheck: tapped " + name); });
  item->gameObject()->AddComponent<game::DragItemWithScrollRectCreater>()->isAutoInit = true;
}

// The two-page carousel of make-up items.
void BuildCarousel(Canvas* canvas, Transform* face) {
  RectTransform* root = kit::Rect("Carousel", canvas, {0, kTwoWayPagesY}, {1920, kTwoWayPageH});
  auto* carousel = root->gameObject()->AddComponent<game::ScrollRectTable>();
  RectTransform* strip = kit::Rect("Content", root, {0, 0}, {1920, kTwoWayPageH});
  carousel->content = strip;
  for (int p = 0; p < 2; ++p) {
    // Both pages are made at the same spot; spreading them out is left to the carousel.
    Image* page = kit::Image("Page" + std::to_string(p), strip, {0, 0}, {1920, kTwoWayPageH},
                             ColorOf(kPageColors[p]));
    auto* item = page->gameObject()->AddComponent<game::ScrollRectTableItem>();
    // The page scrolls sideways only, so an upward pull does not scroll it and can take an item
    // out towards the face.
    item->vertical = false;
    RectTransform* inner = kit::Stretch("Inner", page);
    item->content = inner;
    item->movementType = ScrollRect::MovementType::Elastic;
    // Numbers the items across pages: the third item on the second page is 1 * 3 + 2 = 5. Both
    // pages reuse the same three x positions.
    for (int i = 0; i < 3; ++i) MakeUpItem(p * 3 + i, inner, kTwoWayItemX[i], face);
  }
  // The row is centred 30 below the page's bottom edge and is 30 high, so it starts 15 clear of
  // the page.
  RectTransform* dots = kit::Rect("Dots", root, {0, -kTwoWayPageH / 2 - 30}, {180, 30});
  dots->gameObject()->AddComponent<HorizontalLayoutGroup>();
  carousel->indexMarkParent = dots;
  carousel->indexPrefab = World::Current().resources().LoadTemplate(kDotTemplate);
  carousel->lightImg = kit::DiscSprite({255, 255, 255, 255});
  carousel->darkImg = kit::DiscSprite({70, 70, 80, 255});
  carousel->changeIndexEvent.AddListener(
      carousel, [](int page) { Log::Info("TwoWayListCheck: page " + std::to_string(page)); });
  // Comes last, once the pages, the dot row, the dot template, both sprites and the listener are
  // in place.
  carousel->Init();
}

// The vertical list whose button starts the sponge: the sponge sequence (a tool following the
// finger), and the button's own sequence with the switch.
void BuildSpongeList(Canvas* canvas) {
  Image* back =
      kit::Image("ToolList", canvas, kTwoWayList, kTwoWayListSize, {0.2f, 0.22f, 0.3f, 1});
  auto* list = back->gameObject()->AddComponent<ScrollRect>();
  list->horizontal = false;
  RectTransform* view = kit::Stretch("Viewport", back);
  view->gameObject()->AddComponent<RectMask2D>();
  list->viewport = view;
  // The content is twice the list's height H. Centred at -H/2, its top is at -H/2 + H = H/2, level
  // with the top of the view, and one more H can be scrolled to.
  list->content = kit::Rect("Content", view, {0, -kTwoWayListSize.y / 2},
                            {kTwoWayListSize.x, kTwoWayListSize.y * 2});

  // Hangs on the canvas and not in the list, so the viewport does not clip it and it stays put
  // when the list scrolls.
  Image* sponge =
      art::Show(kit::Image("Sponge", canvas, kTwoWaySpongeHome, {160, 110}, {1, 0.85f, 0.3f, 1}),
                "tools/sponge");
  auto* tools = sponge->gameObject()->AddComponent<game::UIInteractiveManager>();
  // Keeps the sponge's sequence from starting by itself; it waits for the switch on the button.
  tools->AutoPlayFirst = false;
  sponge->gameObject()->AddComponent<game::FollowMouse>()->InteractiveItem = sponge->gameObject();

  RectTransform* steps = kit::Rect("Buttons", list->content.get(), {0, kTwoWayButtonY}, {220, 160});
  // A second, separate sequence for the button. Its `AutoPlayFirst` is left at the default, unlike
  // the sponge's.
  steps->gameObject()->AddComponent<game::UIInteractiveManager>();
  Image* button = demo::ButtonFace(
      kit::Image("SpongeBtn", steps, {0, 0}, {200, 140}, {1, 0.85f, 0.3f, 1}), {1, 0.85f, 0.3f, 1});
  demo::Art("Icon", button, {0, 0}, {150, 105}, "tools/sponge");
  auto* sw = button->gameObject()->AddComponent<game::DragBtnSwitch>();
  sw->InteractiveItem = button->gameObject();
  // Points at the sponge's sequence, not at the button's own manager on "Buttons". This link is
  // what lets the button start the tool.
  sw->manager = tools;
  sw->guideInfo.guideType = game::GuideType::Shake;
  sw->guideInfo.shakeTran = button->transform();
}

void BuildTwoWayListCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Scroll the pages, pull an item up onto the face", {0, 470},
            {1600, 80}, 48);
  Image* face = kit::Image("Face", canvas, kTwoWayFace, {kTwoWayFaceSize, kTwoWayFaceSize});
  face->SetSprite(kit::DiscSprite({250, 215, 180, 255}, 128));
  art::Show(face, "people/customer_head_happy");
  // Used with no end point and no part to hide, unlike a box with a lid.
  face->gameObject()->AddComponent<game::Item2BoxAnim>();
  // The face must exist by now, since each make-up item stores its transform as the drop target.
  BuildCarousel(canvas, face->transform());
  BuildSpongeList(canvas);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content

// Registered under the creator's own constant, the name that belongs to the component on each
// make-up item.
CONTENT_TEMPLATE(game::DragItemWithScrollRectCreater::kTemplate, content::BuildTwoWayProxy);
CONTENT_TEMPLATE(content::kDotTemplate, content::BuildDot);
CONTENT_SCENE("TwoWayListCheck", content::order::kDemo, content::BuildTwoWayListCheck);
