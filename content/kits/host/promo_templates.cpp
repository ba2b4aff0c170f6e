/*
 * Builds the more-games tile, the "NEW" badge and the list views as detached object trees, and
 * registers each builder under its template name. The two list builders share the helpers for
 * scroll area, grid and back button, fill their controller's fields, and place four top tiles,
 * leaving the grid below them empty. They load the tile and badge templates by name while being
 * built, so those two names must be registered by then. The functions at the end pick the list
 * template a start canvas should use.
 */
#include "content/kits/host/promo_templates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/art.h"
#include "content/kits/host/host_look.h"
#include "content/scenes.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;
namespace kit = platform::kit;
using game::RecommendedGameDisplayItem;

namespace {

const Color kInk{0.16f, 0.18f, 0.26f, 1};
const Color kPanel{0.98f, 0.93f, 0.72f, 1};

// How far pixel (x, y) of a w x h picture lies outside its rounded rectangle inset by `inset`
// with corner radius `radius` (negative inside).
float Rounded(int x, int y, int w, int h, float inset, float radius) {
  // The half pixel moves the sample to the pixel's centre, and the inset shrinks the half size on
  // both axes.
  const Vector2 centre{w / 2.0f, h / 2.0f};
  return kit::RoundedBoxDistance({x + 0.5f, y + 0.5f}, centre, {centre.x - inset, centre.y - inset},
                                 radius);
}

// A rounded frame: a white ring, clear inside, its edges smooth.
std::shared_ptr<Sprite> FrameSprite() {
  return kit::MakeSprite(64, 64, [](int x, int y, int w, int h) {
    // The maximum of the outer distance and the negated inner one is negative only between the two
    // outlines. At pixel (2, 32) both terms are -2.5, so it lies in the ring; at (32, 32) they are
    // -31.5 and 26.5, so it is clear. The inner radius 9 is 14 - 5, which keeps the ring equally
    // wide round the corners.
    const float ring = std::max(Rounded(x, y, w, h, 0, 14), -Rounded(x, y, w, h, 5, 9));
    return kit::Covered({255, 255, 255, 255}, kit::EdgeAlpha(ring));
  });
}

// A rect anchored at its parent's top centre, its pivot on its top edge.
RectTransform* TopRect(const std::string& name, Component* parent, float y, Vector2 size) {
  RectTransform* rect = kit::Rect(name, parent, {0, 0}, size);
  // The position is set after anchors and pivot because it is measured from them; a negative `y`
  // goes down from the parent's top edge.
  rect->SetAnchors({0.5f, 1}, {0.5f, 1});
  rect->SetPivot({0.5f, 1});
  rect->SetAnchoredPosition({0, y});
  return rect;
}

// A vertical scroll view: the viewport clips, the content (returned) hangs from its top.
RectTransform* ScrollArea(Component* parent, Vector2 pos, Vector2 size) {
  RectTransform* viewport = kit::Rect("Viewport", parent, pos, size);
  viewport->gameObject()->AddComponent<RectMask2D>();
  kit::Image("Hit", viewport, {0, 0}, size, {1, 1, 1, 0});  // drags land on the viewport
  // The content starts exactly as large as the viewport. It is made after "Hit", so tiles in it
  // lie above that touch area and get their touches first.
  RectTransform* content = TopRect("Content", viewport, 0, {size.x, size.y});
  auto* scroll = viewport->gameObject()->AddComponent<ScrollRect>();
  scroll->content = content;
  scroll->viewport = viewport;
  scroll->horizontal = false;
  scroll->movementType = ScrollRect::MovementType::Elastic;
  return content;
}

// The grid of the lower tiles: `columns` cells a row from the top left of a rect centred on
// the grid area's top point.
RectTransform* Grid(Component* content, float top, Vector2 cell, float gap, int columns) {
  // The area has no size and serves only as a point, so the grid rect, centred on it, has its top
  // edge there too.
  RectTransform* area = TopRect("GridArea", content, top, {0, 0});
  // There is one gap fewer than there are columns: 6 cells of 150 with gaps of 16 give 900 + 80 =
  // 980, and the portrait grid's 4 of 230 with gaps of 20 also give 980.
  const float width = columns * cell.x + (columns - 1) * gap;
  RectTransform* grid = kit::Rect("Grid", area, {0, 0}, {width, 0});
  auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
  layout->cellSize = cell;
  // Rows get no spacing, so any room between them has to be part of the cell height.
  layout->spacing = {gap, 0};
  layout->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout->constraintCount = columns;
  return grid;
}

Button* BackButton(Component* parent, Vector2 pos) {
  Button* back = kit::Button("Back", parent, pos, {96, 96}, {0.86f, 0.3f, 0.3f, 1});
  // The disc is white so that the button's red tints it.
  back->gameObject()->GetComponent<Image>()->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 64));
  return host::Close(back);
}

game::ViewItemDisplay* ViewOf(Component* c, game::DisplayAnimType type) {
  auto* view = c->gameObject()->AddComponent<game::ViewItemDisplay>();
  view->displayAnimType = type;
  return view;
}

// Needed because a template builder takes no arguments, and the default arguments of
// BuildPromoTile do not carry over to a function pointer.
GameObject* BuildItem() { return BuildPromoTile(nullptr)->gameObject(); }

// Placed for a 140 x 140 picture group: the badge reaches x = 48 + 36 = 84 and y = 56 + 17 = 73,
// so it hangs over the top right corner by 14 and 3.
GameObject* BuildNewMark() {
  Image* mark = art::Show(
      kit::Image("NewMark", nullptr, {48, 56}, {72, 34}, {0.9f, 0.15f, 0.2f, 1}), "host/new_badge");
  kit::Text("Label", mark, "NEW", {0, 0}, {72, 34}, 24);
  return mark->gameObject();
}

// The domestic view: backdrop and body, the top row inside the scroll content above the grid.
GameObject* BuildDomesticList(bool landscape) {
  const Vector2 screen = landscape ? Vector2{1920, 1080} : Vector2{1080, 1920};
  RectTransform* root = kit::Rect("ListDomestic", nullptr, {0, 0}, screen);
  auto* ctrl = root->gameObject()->AddComponent<game::RecommendedGameListCtrl>();
  ctrl->IsH = landscape;
  Image* bg = kit::Image("BG", root, {0, 0}, screen, {0, 0, 0, 0.6f});
  ctrl->BGView = ViewOf(bg, game::DisplayAnimType::FadeFast);
  // The body is 1760 x 960 in landscape and 920 x 1800 in portrait; everything inside is placed
  // from this size, so one layout serves both shapes.
  const Vector2 bodySize = screen - Vector2{160, 120};
  Image* body = art::Show(kit::Image("Body", root, {0, 0}, bodySize, kPanel),
                          landscape ? "host/list_body" : "host/list_body_portrait");
  ctrl->scaleView = ViewOf(body, game::DisplayAnimType::Scale);
  kit::Text("Heading", body, "More games", {0, bodySize.y / 2 - 56}, {800, 80}, 52, kInk);
  ctrl->backBtn = BackButton(body, {bodySize.x / 2 - 70, bodySize.y / 2 - 60});

  const Vector2 viewSize{bodySize.x - 60, bodySize.y - 140};
  // Taking 140 off the height and moving the area down by 50 leaves 120 above it for heading and
  // back button, and 20 below.
  RectTransform* content = ScrollArea(body, {0, -50}, viewSize);
  ctrl->ScrollViewContent = content;
  if (landscape) {
    // Each slot is a point 20 below the content's top. A tile at -140 scaled by 1.5 is 264 high,
    // so it spans 28 to 292 below the top and clears the grid at 340.
    for (int i = 0; i < 4; ++i)
      ctrl->topViewItems.push_back(BuildPromoTile(TopRect("Slot", content, -20, {0, 0}),
                                                  {-600.0f + 400 * i, -140}, 1.5f, i));
    ctrl->subViewContent = Grid(content, -340, {150, 145}, 16, 6);
  } else {
    // Two by two: the index's parity picks the column and its half the row. At scale 2 a tile is
    // 352 high, so the rows span 4 to 356 and 364 to 716 below the top, above the grid at 760.
    for (int i = 0; i < 4; ++i)
      ctrl->topViewItems.push_back(BuildPromoTile(TopRect("Slot", content, -20, {0, 0}),
                                                  {i % 2 ? 230.f : -230.f, i < 2 ? -160.f : -520.f},
                                                  2, i));
    ctrl->subViewContent = Grid(content, -760, {230, 251}, 20, 4);
  }
  // The controller gets the templates themselves, not finished tiles; the grid has no children
  // yet.
  ctrl->itemPrefab = World::Current().resources().LoadTemplate(kPromoItem);
  ctrl->markNew = World::Current().resources().LoadTemplate(kPromoNewMark);
  return root->gameObject();
}

// The overseas panel: a dark backdrop and a panel sliding between two marks.
GameObject* BuildOverseasList() {
  const Vector2 screen{1920, 1080};
  RectTransform* root = kit::Rect("ListOverseas", nullptr, {0, 0}, screen);
  auto* ctrl = root->gameObject()->AddComponent<game::RecommendedGameListCtrl_AmberyOverseas>();
  ctrl->IsHeng = true;
  // Far larger than the 1920 x 1080 root, so the backdrop still covers a screen of another shape.
  // It starts inactive, unlike the domestic one.
  Image* bg = kit::Image("BG", root, {0, 0}, {4000, 4000}, {0, 0, 0, 0.6f});
  bg->gameObject()->SetActive(false);
  ctrl->BG = bg->gameObject();
  ctrl->centerPos = kit::Rect("CenterPos", root, {0, 0}, {10, 10});
  // The panel is 960 high, so with its centre at -1400 its top edge is at -920, well under the
  // screen's bottom at -540. At the right mark its left edge is at 2400 - 820 = 1580, beyond the
  // side at 960.
  ctrl->outScreenPos = kit::Rect("OutScreenPos", root, {0, -1400}, {10, 10});
  ctrl->rightPos = kit::Rect("RightPos", root, {2400, 0}, {10, 10});
  const Vector2 panelSize{1640, 960};
  // Starts at the same place as OutScreenPos and with alpha 0; change the two positions together.
  Image* panel = art::Show(
      kit::Image("MoveItem", root, {0, -1400}, panelSize, {0.82f, 0.92f, 1, 1}), "host/list_panel");
  panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
  ctrl->moveItem = panel->transform();
  kit::Text("Heading", panel, "More games", {0, panelSize.y / 2 - 56}, {800, 80}, 52, kInk);
  ctrl->backBtn = BackButton(panel, {panelSize.x / 2 - 70, panelSize.y / 2 - 60});
  RectTransform* content = ScrollArea(panel, {0, -50}, {panelSize.x - 60, panelSize.y - 140});
  ctrl->ScrollViewContent = content;
  for (int i = 0; i < 4; ++i)
    ctrl->topViewItems.push_back(
        BuildPromoTile(TopRect("Slot", content, -20, {0, 0}), {-600.0f + 400 * i, -140}, 1.5f, i));
  ctrl->subViewContent = Grid(content, -380, {190, 178}, 10, 6);
  ctrl->itemPrefab = World::Current().resources().LoadTemplate(kPromoItem);
  ctrl->markNew = World::Current().resources().LoadTemplate(kPromoNewMark);
  return root->gameObject();
}

}  // namespace

RecommendedGameDisplayItem* BuildPromoTile(Component* parent, Vector2 pos, float scale, int icon) {
  // The clear root image gives the whole 170 x 176 tile a touch area for the button, title
  // included.
  Image* root = kit::Image("Item", parent, pos, {170, 176}, {1, 1, 1, 0});
  root->transform()->SetLocalScale({scale, scale, scale});
  root->gameObject()->AddComponent<Button>();
  root->gameObject()->AddComponent<CanvasGroup>();
  // Added after the Button and the CanvasGroup, so both are already on the object when the tile
  // component arrives.
  auto* tile = root->gameObject()->AddComponent<RecommendedGameDisplayItem>();

  RectTransform* pack = kit::Rect("ImagePack", root, {0, 16}, {140, 140});
  tile->imagePack = pack;
  tile->image = kit::Image("Image", pack, {0, 0}, {140, 140});
  // An invented game's icon until the publisher's picture comes (and when it fails).
  if (auto picture = host::GameIcon(icon, {140, 140})) tile->image->SetSprite(std::move(picture));
  Image* frame = kit::Image("YuanJiao", pack, {0, 0}, {148, 148}, {1, 1, 1, 1});
  // The drawn ring is set before art::Show, so a frame picture replaces it and not the other way
  // round; the wheel and the tick below follow the same order. The frame is 4 larger than the
  // picture on each side and lies over its edge.
  frame->SetSprite(FrameSprite());
  tile->yuanJiao = art::Show(frame, "host/tile_frame");
  tile->txt = kit::Text("Title", root, "", {0, -74}, {170, 32}, 22, kInk);
  Image* wait = kit::Image("Wait", root, {0, 16}, {48, 48}, {0.35f, 0.5f, 0.85f, 1});
  wait->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 48));
  art::Show(wait, "ui/spinner");
  // Off until the tile asks for its picture: the invented icon shows without a spinner over it.
  wait->gameObject()->SetActive(false);
  tile->waitImage = wait->gameObject();
  Image* ribbon = kit::Image("Ribbon", root, {-58, 70}, {30, 30}, {0.3f, 0.75f, 0.35f, 1});
  ribbon->SetSprite(kit::DiscSprite({255, 255, 255, 255}, 30));
  art::Show(ribbon, "host/tile_done");
  tile->finMarkArray = {ribbon->gameObject()};
  return tile;
}

GameObject* DomesticListTemplate() {
  // A square screen counts as landscape. The shape is read at each call, so a template fetched
  // earlier does not follow a later rotation.
  const bool landscape = Screen::width() >= Screen::height();
  return World::Current().resources().LoadTemplate(landscape ? kPromoListDomestic
                                                             : kPromoListDomesticPortrait);
}

// There is one overseas layout, so the screen's shape is not looked at.
GameObject* OverseasListTemplate() {
  return World::Current().resources().LoadTemplate(kPromoListOverseas);
}

}  // namespace content

// These stand at global scope, hence the qualified names. The strings are the same constants that
// LoadTemplate is given above.
CONTENT_TEMPLATE(content::kPromoItem, content::BuildItem);
CONTENT_TEMPLATE(content::kPromoNewMark, content::BuildNewMark);
// One builder serves two names, so a lambda fixes the orientation for each.
CONTENT_TEMPLATE(content::kPromoListDomestic, [] { return content::BuildDomesticList(true); });
CONTENT_TEMPLATE(content::kPromoListDomesticPortrait,
                 [] { return content::BuildDomesticList(false); });
CONTENT_TEMPLATE(content::kPromoListOverseas, content::BuildOverseasList);
