/*
 * Builds a board where three plugs are matched to three posts that stand in another order, and
 * fills the lists that the wiring game works from. Lists about posts and wires run in post order,
 * while the plugs and their colours run in plug order; `RowOf` translates between the two by name.
 * A start message plays the game, and its finish event leads to the log line.
 */
#include "content/checks/levels/repair/wiring_check.h"

#include <cmath>
#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "foundation/services/messages.h"
#include "interaction/canvas/scissors_cut.h"
#include "interaction/drag/drag_item.h"
#include "levels/repair/wiring.h"
#include "platform/base/log.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"

namespace content {

using namespace platform;

REGISTER_COMPONENT(WiringCheckReport, METHOD(Wired))

void WiringCheckReport::Wired() { Log::Info(kWiringDone); }

namespace {

constexpr Color32 kLoose{150, 150, 155, 255};
constexpr float kWireWidth = 18;

// Finds a name's index by comparing text, since comparing the pointers would compare addresses.
// With `kWiringPlugs`, "Blue" gives 2 and "Red" gives 0. An unknown name also gives 0, so a
// misspelt post would silently take the first plug's row and colour.
int RowOf(const char* name, const char* const (&names)[3]) {
  for (int k = 0; k < 3; ++k)
    if (std::string(names[k]) == name) return k;
  return 0;
}

// The pictures of each colour's plug and post, in the order of kWiringColours.
constexpr const char* kPlugPictures[] = {"repair/plug_red", "repair/plug_green",
                                         "repair/plug_blue"};
constexpr const char* kPostPictures[] = {"repair/post_red", "repair/post_green",
                                         "repair/post_blue"};

// A plug in its socket: a wall socket with the plug of the wire's colour in it.
game::DragItem* Plug(RectTransform* panel, int row) {
  const Vector2 at{kWiringSocketX, kWiringRows[row]};
  Image* socket = art::Show(demo::Backdrop(std::string("Socket") + kWiringPlugs[row], panel, at,
                                           {150, 150}, kit::DiscSprite({60, 60, 70, 255}, 48)),
                            "repair/socket");
  // The plug is a child of its socket, so {0, 0} puts it on the socket's centre.
  Image* plug = kit::Image(kWiringPlugs[row], socket, {0, 0}, {130, 130});  // a child-sized grip
  plug->SetSprite(kit::DiscSprite(kWiringColours[row], 48));
  art::Show(plug, kPlugPictures[row]);
  auto* item = plug->gameObject()->AddComponent<game::DragItem>();
  item->AddActionTrigger();
  return item;
}

// A straight bar from `from` to `to` (canvas positions), faded through its own group.
Image* Bar(const std::string& name, RectTransform* panel, Vector2 from, Vector2 to,
           Color32 colour) {
  // The bar is as long as the distance between the points, centred halfway and turned to the
  // slope. For the blue wire, from (-600, -250) to (600, 250), `d` is (1200, 500): length 1300,
  // centre (0, 0), angle about 22.6 degrees.
  const Vector2 d = to - from;
  Image* bar =
      demo::FadingPicture(name, panel, (from + to) * 0.5f, {d.Magnitude(), kWireWidth}, colour);
  bar->transform()->SetLocalEulerAngles({0, 0, std::atan2(d.y, d.x) * 180 / 3.14159265f});
  return bar;
}

}  // namespace

void BuildWiringCheck() {
  Canvas* canvas = demo::Stage();
  particles::BuildParticleManager(canvas);
  kit::Text("Title", canvas, "Plug each wire into its post", {0, 460}, {1600, 70}, 44);

  RectTransform* panel = kit::Rect("Wiring", canvas, {0, 0}, {1920, 1080});
  demo::FadingView(panel->gameObject());
  art::Show(demo::Backdrop("Board", panel, {0, 0}, {1600, 800}, {0.33f, 0.38f, 0.43f, 1}),
            "repair/wiring_board");
  auto* game = panel->gameObject()->AddComponent<game::DianXianGame>();

  // The line lies under the plugs and posts: built first.
  RectTransform* lineRoot = kit::Rect("Line", panel, {0, 0}, {10, 10});
  auto* line = lineRoot->gameObject()->AddComponent<game::DrawLineManager>();
  // The stretching line has the same width as the fixed wires, so it matches the connected bar
  // that replaces it.
  line->image = demo::Backdrop("Picture", lineRoot, {0, 0}, {kWireWidth, 10}, Color::white());
  game->drawLineManager = line;

  for (int row = 0; row < 3; ++row) {
    const Vector2 post{kWiringPostX, kWiringRows[row]};
    // The row of the plug that belongs to this post. Post row 0 is "Blue", which is plug row 2, so
    // its connected wire starts at the socket at y -250 and takes the third colour.
    const int plugRow = RowOf(kWiringPosts[row], kWiringPlugs);
    // The loose end is a level stub, 160 long, that reaches the post from the left. Both wires end
    // at the post's centre, and the posts are built after them so that they cover those ends.
    game->beforeDianXianArray.emplace_back(
        Bar("Loose" + std::to_string(row), panel, post - Vector2{160, 0}, post, kLoose)
            ->transform());
    game->afterDianXianArray.emplace_back(Bar("Connected" + std::to_string(row), panel,
                                              {kWiringSocketX, kWiringRows[plugRow]}, post,
                                              kWiringColours[plugRow])
                                              ->transform());
  }
  // Each post wears the colour of the plug that goes to it, so the child can match them.
  for (int row = 0; row < 3; ++row) {
    Image* post =
        art::Show(demo::Backdrop(kWiringPosts[row], panel, {kWiringPostX, kWiringRows[row]},
                                 {120, 120}, kit::DiscSprite({230, 200, 80, 255}, 48)),
                  kPostPictures[RowOf(kWiringPosts[row], kWiringPlugs)]);
    // Added in the same post order as the two wire lists, so one index means the same post in all
    // three.
    game->jieXianZhuArray.emplace_back(post->transform());
  }
  // These two lists go by plug row instead: index 0 is the red plug here but the blue post in the
  // lists above. An item and its colour must be added together to stay paired.
  for (int row = 0; row < 3; ++row) {
    game->dragItems.emplace_back(Plug(panel, row));
    game->colors.push_back(Color32(kWiringColours[row]).ToColor());
  }

  MakeGuide(canvas);
  auto* report = panel->gameObject()->AddComponent<WiringCheckReport>();
  game->finEvent.AddSceneListener(report, "Wired");
  auto* start = panel->gameObject()->AddComponent<game::MyGameStart>();
  // The game sits on the panel itself, so the panel is the target. Method and class are given as
  // text, which the compiler does not check against `DianXianGame`.
  start->myMessage = game::MyMessage(panel->gameObject(), "Play", "DianXianGame", {});
}

}  // namespace content

CONTENT_SCENE("WiringCheck", content::order::kDemo, content::BuildWiringCheck);
