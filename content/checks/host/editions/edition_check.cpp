// "EditionCheck": one labelled row per edition switch, built after the advert manager so the
// switches find it at their creation. Run it with --edition=NAME to see that edition's rows.
#include <string>
#include <vector>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/editions/edition_switches.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {
namespace {

using platform::CanvasGroup;
using platform::Color;
using platform::Component;
using platform::GameObject;
using platform::Vector2;
namespace kit = platform::kit;
using ADType = game::AdSeam::ADType;

constexpr Color kMark{0.25f, 0.6f, 0.35f, 1};
// Column 4, the last one used, lies at -560 + 4 * 250 = 440. Marks are 230 wide, so 20 units stay
// free between neighbours.
constexpr float kLeft = -560;  // first mark of a row
constexpr float kStep = 250;   // between marks

// A labelled mark (a coloured box with its text) at column `col` of the row at `y`.
GameObject* Mark(Component* canvas, const std::string& text, int col, float y, bool on = true) {
  // The active state is set last, once the label exists, so box and label show and hide together.
  // The object is returned so that the caller can add a switch to it or hand it to one; pass on =
  // false for a mark that must stay hidden until a switch turns it on.
  platform::Image* box =
      ButtonFace(kit::Image(text, canvas, {kLeft + col * kStep, y}, {230, 70}), kMark);
  kit::Text("Label", box, text, {0, 0}, {230, 70}, 26);
  box->gameObject()->SetActive(on);
  return box->gameObject();
}

void RowLabel(Component* canvas, const std::string& text, float y) {
  kit::Text("Row " + text, canvas, text, {-800, y}, {320, 70}, 28);
}

void BuildEditionCheck() {
  game::MyADManager* manager = BuildAdManager();
  platform::Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Edition check: " + std::string(game::NameOf(manager->aDType)),
            {0, 480}, {1800, 80}, 48);

  // Each row sits 110 below the one before, from 360 down to -300 for the seventh. A mark is 70
  // high, which leaves 40 between rows and keeps the last one clear of the note at -480.
  float y = 360;
  RowLabel(canvas, "Edition marks", y);
  Mark(canvas, "Quillon only", 0, y)->AddComponent<game::EnableWithADType>();
  Mark(canvas, "Not Quillon", 1, y)->AddComponent<game::DisableWithADType>();
  // The list is assigned after AddComponent has returned, so nothing that runs inside AddComponent
  // can see it yet.
  Mark(canvas, "Fenwick", 2, y)->AddComponent<game::EnableWithADType>()->typeList = {
      ADType::Fenwick};
  Mark(canvas, "Lunet", 3, y)->AddComponent<game::EnableWithADType>()->typeList = {ADType::Lunet};

  y -= 110;
  RowLabel(canvas, "Entries", y);
  // The switch sits on an object of its own that is active from the start, because the marks it
  // controls begin inactive.
  auto* entries = GameObject::Create("Entries")->AddComponent<game::EnableWithADTypeManager>();
  const std::vector<ADType> editions = {ADType::Quillon, ADType::Ambery, ADType::Fenwick,
                                        ADType::Lunet};
  // The index picks both the edition and the column: Quillon lands in column 0 at -560, Lunet in
  // column 3 at 190. Column 4 of the same row is left for the "All" mark below.
  for (int i = 0; i < static_cast<int>(editions.size()); ++i) {
    GameObject* mark = Mark(canvas, std::string(game::NameOf(editions[i])), i, y, false);
    entries->displayGOs.push_back({editions[i], {mark}, {}});
  }
  auto* always = GameObject::Create("Always")->AddComponent<game::EnableWithADTypeManager2>();
  always->displayGOs.push_back(
      {ADType::All, game::CompanyType::all, {Mark(canvas, "All", 4, y, false)}, {}});

  y -= 110;
  RowLabel(canvas, "Brand", y);
  // All three brand marks start visible, unlike the entries above, so this switch has to hide
  // marks where the other has to show them.
  auto* brand = GameObject::Create("Brand")->AddComponent<game::GameVersionItem>();
  brand->tandrelGO = Mark(canvas, "Tandrel", 0, y);
  brand->pelloryGO = Mark(canvas, "Pellory", 1, y);
  brand->corvanGO = Mark(canvas, "Corvane", 2, y);

  y -= 110;
  RowLabel(canvas, "Store logo", y);
  auto* store = GameObject::Create("StoreLogo")->AddComponent<game::EnableIosAndroid>();
  // The two marks start in opposite states: until the switch acts, the App store mark shows and
  // the Play store mark does not.
  store->iosItems = {Mark(canvas, "App store", 0, y)};
  store->androidItems = {Mark(canvas, "Play store", 1, y, false)};

  y -= 110;
  RowLabel(canvas, "Fenwick games", y);
  auto* fenwick = GameObject::Create("FenwickDisplay")->AddComponent<game::FenwickGameDisplay2>();
  fenwick->fenwickGO = Mark(canvas, "Games channel", 0, y, false);
  fenwick->hideGO = Mark(canvas, "Standard", 1, y);

  y -= 110;
  RowLabel(canvas, "Age rating", y);
  // The box spans columns 0 and 1: its centre is -560 + 125 = -435, so at 480 wide it runs from
  // -675 to -195, the outer edges of those two marks.
  CanvasGroup* notice = kit::Group("AgeRating", canvas, {kLeft + kStep / 2, y}, {480, 70});
  ButtonFace(kit::Image("Box", notice, {0, 0}, {480, 70}), {0.8f, 0.3f, 0.3f, 1});
  kit::Text("Label", notice, "Age-rating notice", {0, 0}, {480, 70}, 28);
  // Alpha 0 hides the notice but leaves its object active, which matters because the switch sits
  // on that same object.
  notice->SetAlpha(0);
  notice->gameObject()->AddComponent<game::LunetShiLingYouXi>();

  y -= 110;
  RowLabel(canvas, "More games", y);
  // The children are placed relative to this view, at -125 and +125 from -435, which puts them at
  // -560 and -310, in line with columns 0 and 1 above.
  platform::RectTransform* view = kit::Rect("StartView", canvas, {kLeft + kStep / 2, y}, {480, 70});
  view->gameObject()->AddComponent<game::StartViewMoreGameDisplay>();
  platform::Image* games =
      ButtonFace(kit::Image("fenwickGame", view, {-kStep / 2, 0}, {230, 70}), kMark);
  kit::Text("Label", games, "Fenwick games", {0, 0}, {230, 70}, 26);
  games->gameObject()->SetActive(false);
  // The switch on the view is given no references here, so this group and "fenwickGame" are tied
  // to it only by their parent and their names. Keep both when changing the layout.
  CanvasGroup* more = kit::Group("MoreGameBtnAnim_国内", view, {kStep / 2, 0}, {230, 70});
  ButtonFace(kit::Image("Box", more, {0, 0}, {230, 70}), {0.3f, 0.45f, 0.8f, 1});
  kit::Text("Label", more, "More games", {0, 0}, {230, 70}, 26);
  more->SetAlpha(0);
  kit::Text("Note", canvas, "Hidden rows show nothing; each edition shows its own marks.",
            {0, -480}, {1600, 60}, 28, Color{0.8f, 0.8f, 0.8f, 1});
}

}  // namespace
}  // namespace content

CONTENT_SCENE("EditionCheck", content::order::kDemo, content::BuildEditionCheck);
