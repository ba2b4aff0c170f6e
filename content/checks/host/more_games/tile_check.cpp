// "TileCheck" (content/checks/host/more_games/tile_check.h): both start canvases fed in the first
// frame (this build "com.example.own", the country "US", one installed game "com.example.g0"), the
// buttons "domestic" and "overseas" opening the two more-games views, a simple tile and the list of
// host calls:
//
//   bash scripts/run.sh --headless --scene TileCheck --edition=Ambery
//     --publisher-base=http://127.0.0.1:PORT --stats-base=http://127.0.0.1:PORT
//     --input tests/data/scripts/tiles.input --frames 340 --screenshot 150:dom.png
#include <string>

#include "content/checks/host/more_games/tile_check.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/host_look.h"
#include "content/kits/host/start_canvas_kit.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/editions/start_canvases.h"
#include "host/more_games/promo_tiles.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
namespace kit = platform::kit;

// Opens the domestic view whatever the overseas canvas holds. Both canvases exist in this scene,
// so each button addresses its own one instead of falling back from one to the other as PromoCheck
// does.
void TileCheck::Domestic() {
  if (auto* c = game::Canvas_Start_Ambery::Instance()) c->ShowMoreGameView1();
}

void TileCheck::Overseas() {
  if (auto* c = game::Canvas_Start_Ambery_overseas::Instance()) c->ShowMoreGameView1();
}

// Feeds the canvases in two separate tests, not an if and else, because both are present at once.
// Their parameter texts differ in form: the domestic canvas gets the package alone, the overseas
// one a code and the package joined by "|". The overseas canvas is also given a country.
void TileCheck::Start() {
  if (auto* c = game::Canvas_Start_Ambery::Instance()) {
    c->SetPara("com.example.own");
    c->SetAppList("com.example.g0");
  }
  if (auto* c = game::Canvas_Start_Ambery_overseas::Instance()) {
    c->SetPara("code1|com.example.own");
    c->SetCountry("US", true);
    c->SetAppList("com.example.g0");
  }
}

// The strings passed to AddSceneListener below must match these names.
REGISTER_COMPONENT(TileCheck, METHOD(Domestic), METHOD(Overseas))

namespace {

void BuildTileCheck() {
  TileCheck* check = BuildTileCheckSetUp("Game tiles");
  // BuildTileCheckSetUp adds the check to the stage canvas's own object, so the canvas can be
  // fetched back from it here.
  Canvas* stage = check->gameObject()->GetComponent<Canvas>();
  const Color blue{0.3f, 0.45f, 0.8f, 1};
  Button* domestic = ButtonFace(
      demo::LabelledButton("ButtonDomestic", stage, "domestic", {-600, -420}, {360, 100}, blue),
      blue);
  domestic->onClick.AddSceneListener(check, "Domestic");
  Button* overseas = ButtonFace(
      demo::LabelledButton("ButtonOverseas", stage, "overseas", {-180, -420}, {360, 100}, blue),
      blue);
  overseas->onClick.AddSceneListener(check, "Overseas");

  // The button serves as the tile's body: the display item is added to the same object and uses
  // the button's own Image, so no second picture is created.
  Button* simple = demo::LabelledButton("SimpleTile", stage, "", {-400, 60}, {300, 300},
                                        {0.95f, 0.75f, 0.35f, 1});
  auto* tile =
      simple->gameObject()->AddComponent<game::RecommendedGameDisplayItem_AmberyOverseas>();
  tile->image = simple->gameObject()->GetComponent<Image>();
  // An invented game's icon until the tile's picture comes.
  if (auto icon = host::GameIcon(4, {300, 300})) {
    tile->image->SetSprite(std::move(icon));
    // The button was built orange; white replaces that colour so that it does not tint the icon.
    tile->image->SetColor(Color::white());
  }
  // The title hangs below the tile: the square reaches 150 down from its centre, and a text 60
  // high centred at -190 starts at -160.
  tile->txt = kit::Text("Title", simple, "", {0, -190}, {360, 60}, 36);
  // Called after `image` and `txt` are set, so the item has both targets when its data arrives.
  tile->ChangeData("Simple tile", "market://details?id=com.example.simple");

  Image* panel = kit::Image("Traffic", stage, {480, 0}, {880, 860}, {0.1f, 0.12f, 0.18f, 0.85f});
  // The list is 40 smaller than its panel each way, which leaves a margin of 20 on each side.
  Text* list = kit::Text("List", panel, "", {0, 0}, {840, 820}, 24);
  list->alignment = TextAnchor::UpperLeft;
  auto* traffic = panel->gameObject()->AddComponent<HostTrafficList>();
  traffic->list = list;
  traffic->lines = 30;
}

}  // namespace

// Makes both start canvases whatever the edition, since TileCheck::Start feeds both. They are
// created before the component is added, so the Instance lookups in Start can find them. The
// caller gets the check back to add its own buttons and labels to the stage.
TileCheck* BuildTileCheckSetUp(const std::string& title) {
  BuildAdManager();
  BuildDomesticStartCanvas();
  BuildOverseasStartCanvas();
  Canvas* stage = demo::Stage();
  kit::Text("Title", stage, title, {-420, 470}, {900, 90}, 56);
  return stage->gameObject()->AddComponent<TileCheck>();
}

}  // namespace content

CONTENT_SCENE("TileCheck", content::order::kDemo, content::BuildTileCheck);
