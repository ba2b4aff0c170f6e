/*
 * Builds a scene that shows how layout components fit their pieces to the screen's shape, its
 * notch and a banner. BuildLayoutCheck picks an upright or a landscape reference from the screen
 * size, once, then adds the pieces from back to front, each with the component that adjusts it.
 * The banner starts faded out; LayoutCheckBanner counts updates, shows it at frame 60 and reports
 * its height through MyADBannerManager and MyADEvent, so the layout can be compared before and
 * after.
 */
#include "content/checks/presentation/screens/layout_check.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/ad_seam.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/screen/camera.h"
#include "presentation/my_ugui.h"
#include "presentation/screens/screen_layout.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(LayoutCheckBanner)

void LayoutCheckBanner::Update() {
  // The counter equals 60 only once, so the report below runs a single time; a test with < would
  // repeat it on every later frame.
  if (++frames_ != kLayoutBannerFrame) return;
  game::MyUGUI::FadeImmediate(banner.get(), 1);
  game::MyADBannerManager* manager = game::MyADBannerManager::Instance();
  game::MyADEvent::ShowBanner();
  // Read before SetBannerHeight changes it. From a height of 0 that call raises "UpdateHeight"
  // itself; with a height left from earlier the event is raised by hand, so listeners hear it in
  // both cases.
  const bool known = manager->BannerHeight > 0;
  manager->SetBannerHeight(kLayoutBannerHeight);  // the first report raises "UpdateHeight"
  if (known) game::MyADEvent::UpdateHeight();
}

namespace {

// A square screen counts as landscape, since the comparison is strict.
bool Upright() { return Screen::width() < Screen::height(); }

// A rect along one edge of its parent: anchors and pivot at that edge's `y` (0 bottom, 1 top),
// full width less `inset` on each side.
RectTransform* EdgeRect(const std::string& name, Component* parent, float y, float height,
                        float inset = 0) {
  RectTransform* rect = kit::Rect(name, parent, {0, 0}, {-2 * inset, height});
  // With the anchors spread over the parent's width, the size's x is a difference from that width:
  // an inset of 20 in a 1920 wide canvas gives 1920 - 40 = 1880.
  rect->SetAnchors({0, y}, {1, y});
  rect->SetPivot({0.5f, y});
  rect->SetAnchoredPosition({0, 0});
  return rect;
}

// A sky over a meadow with a sun: the picture the cover must show edge to edge.
void Cover(Canvas* canvas, Vector2 reference) {
  const bool upright = reference.x < reference.y;
  auto picture =
      kit::MakeSprite(upright ? 90 : 160, upright ? 160 : 90, [](int x, int y, int w, int h) {
        const float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
        // Scaling by w / h measures dx in picture heights, like dy, which keeps the sun round. Its
        // radius is 0.1 of the height (squared, 0.01): 9 pixels in the 160 x 90 picture, 16 in the
        // 90 x 160 one.
        const float dx = (u - 0.78f) * w / h, dy = v - 0.8f;
        if (dx * dx + dy * dy < 0.01f) return Color32{255, 215, 80, 255};
        if (v < 0.3f) return Color32{90, uint8_t(150 + 60 * v), 70, 255};
        return Color32{uint8_t(110 + 80 * v), uint8_t(170 + 50 * v), 235, 255};
      });
  platform::Image* cover = kit::Image("Cover", canvas, {0, 0}, reference);
  cover->SetSprite(picture);
  cover->gameObject()->AddComponent<game::UIScaleWithScreen2>();
}

void BottomPanel(Canvas* canvas) {
  RectTransform* panel = kit::Stretch("BottomPanel", canvas);
  // The shift of -90 splits the 260 units taken from the height unevenly: 130 + 90 = 220 stay free
  // above, for the top bar, and 130 - 90 = 40 below. The sides keep 40 each.
  panel->SetSizeDelta({-80, -260});
  panel->SetAnchoredPosition({0, -90});
  panel->gameObject()->AddComponent<platform::Image>()->SetColor({1, 1, 1, 0.35f});
  panel->gameObject()->AddComponent<game::ViewDisplayWithADBanner>();
  // Sits on the panel's bottom edge, so it shows the room the banner gets.
  platform::Text* label = kit::Text("Label", panel, "BottomPanel: room for the banner below",
                                    {0, 0}, {1000, 60}, 36, Color::black());
  RectOf(label)->SetAnchors({0.5f, 0}, {0.5f, 0});
  RectOf(label)->SetAnchoredPosition({0, 50});
}

void ShelfRow(Canvas* canvas) {
  RectTransform* row = kit::Rect("ShelfRow", canvas, {0, 60}, {-80, 220});
  row->SetAnchors({0, 0.5f}, {1, 0.5f});
  row->gameObject()->AddComponent<platform::Image>()->SetColor({0.55f, 0.35f, 0.2f, 0.9f});
  row->gameObject()->AddComponent<game::LiuHaiSuoJin>();
  constexpr const char* kFoods[] = {"food/burger", "food/drink", "food/icecream"};
  for (int i = 0; i < 3; ++i)
    art::Show(kit::Image("Item" + std::to_string(i), row, {-300.0f + 300 * i, 0}, {160, 160},
                         {0.95f, 0.85f - 0.2f * i, 0.3f + 0.25f * i, 1}),
              kFoods[i]);
}

void TopBar(Canvas* canvas) {
  RectTransform* bar = EdgeRect("TopBar", canvas, 1, 110, 20);
  bar->gameObject()->AddComponent<platform::Image>()->SetColor({0.2f, 0.3f, 0.55f, 0.95f});
  bar->gameObject()->AddComponent<game::UpperUICanvasCtrl>();
  const std::string size = std::to_string(Screen::width()) + " x " +
                           std::to_string(Screen::height()) +
                           (game::NotchScreen::IsBangScreen() ? " (notch)" : "");
  kit::Text("Title", bar, "LayoutCheck " + size, {80, 0}, {680, 70}, 34);
  platform::Button* back = kit::Button("Back", bar, {0, 0}, {150, 80}, {0.95f, 0.45f, 0.3f, 1});
  demo::ButtonFace(back->GetComponent<platform::Image>(), {0.95f, 0.45f, 0.3f, 1});
  RectTransform* rect = RectOf(back);
  rect->SetAnchors({0, 1}, {0, 1});
  // Measured from the bar's top left corner: 95 leaves 95 - 75 = 20 units beside the 150 wide
  // button, and -55 centres it in the 110 high bar.
  rect->SetAnchoredPosition({95, -55});
  kit::Text("Label", back, "Back", {0, 0}, {150, 80}, 32);
  back->gameObject()->AddComponent<game::UIMargin>()->direction = game::Direction::Left;
}

Transform* Banner(Canvas* canvas) {
  RectTransform* banner = EdgeRect("Banner", canvas, 0, kLayoutBannerHeight);
  banner->gameObject()->AddComponent<platform::Image>()->SetColor({0.1f, 0.1f, 0.1f, 1});
  kit::Text("Label", banner, "Banner (150)", {0, 0}, {600, 60}, 36);
  game::MyUGUI::FadeImmediate(banner, 0);
  return banner;
}

// The band lives on a canvas of its own: the band keeps its topmost ancestor for the run.
void NotchBand(Vector2 reference, float match) {
  Canvas* canvas = kit::MatchCanvas("BangCanvas", reference, match, 50);
  RectTransform* band = kit::Rect("BangScreen", canvas, {0, 0}, {0, 25});
  band->gameObject()->AddComponent<platform::Image>()->SetColor({1, 0.55f, 0.1f, 1});
  auto* view = band->gameObject()->AddComponent<game::BangScreenView>();
  view->lineHeight = 25;
  RectTransform* fill = kit::Rect("BGImg", band, {0, 0}, {0, 0});
  fill->SetAnchors({0, 0.5f}, {1, 0.5f});
  fill->gameObject()->AddComponent<platform::Image>()->SetColor(Color::black());
  view->BGImg = fill;
}

void BuildLayoutCheck() {
  GameObject::Create("Main Camera")->AddComponent<Camera>();
  const bool upright = Upright();
  const Vector2 reference = upright ? Vector2{1080, 1920} : Vector2{1920, 1080};
  // On a 2340 x 1080 screen the height is matched, so the canvas is 1080 units high and 2340 wide.
  // The 1920 wide cover would fall short at the sides without its scaling component.
  const float match = upright ? 0 : 1;  // follow the short side
  Canvas* canvas = kit::MatchCanvas("Canvas", reference, match);
  Cover(canvas, reference);
  BottomPanel(canvas);
  ShelfRow(canvas);
  TopBar(canvas);
  canvas->gameObject()->AddComponent<LayoutCheckBanner>()->banner = Banner(canvas);
  NotchBand(reference, match);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("LayoutCheck", content::order::kDemo, content::BuildLayoutCheck);
