// "MoreGamesCheck": the tile check's set-up (both canvases fed in the first frame), the
// more-games pieces of the scene content (content/kits/host/more_games_kit.h) and a button per
// dialog: "exit" (the edition's exit dialog), "overseas exit" and "game over".
//
//   bash scripts/run.sh --headless --scene MoreGamesCheck --edition=Ambery
//     --publisher-base=http://127.0.0.1:PORT --stats-base=http://127.0.0.1:PORT
//     --input tests/data/scripts/more_games.input --frames 320 --screenshot 120:start.png
#include "content/checks/host/more_games/tile_check.h"
#include "content/kits/host/more_games_kit.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/adverts/ad_manager.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/component.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"

namespace content {

using namespace platform;

class MoreGamesCheck : public Behaviour {
  COMPONENT(MoreGamesCheck, Behaviour)

 public:
  // The back key's dialog of the edition.
  void Exit() {
    const game::MyADManager* m = game::MyADManager::Instance();
    if (m && m->IsGuoNei())
      ShowDomesticExit();
    else
      OverseasExit();
  }
  void OverseasExit() {
    if (auto* d = game::ExitWithRecommendedGame_AmberyOverseas::Instance()) d->Show();
  }
  void GameOver() {
    if (auto* d = game::GameOverWithRecommendedGame::Instance()) d->Show();
  }

 private:
  static void ShowDomesticExit() {
    if (auto* d = game::ExitWithRecommendedGame::Instance()) d->Show();
  }
};

REGISTER_COMPONENT(MoreGamesCheck, METHOD(Exit), METHOD(OverseasExit), METHOD(GameOver))

namespace {

void BuildMoreGamesCheck() {
  TileCheck* setUp = BuildTileCheckSetUp("More games");
  BuildPromoDialogs();
  Canvas* stage = setUp->gameObject()->GetComponent<Canvas>();
  BuildMoreGamePieces(stage, {700, 420}, {-420, 200}, {-420, -160}, {600, 40});
  auto* check = stage->gameObject()->AddComponent<MoreGamesCheck>();
  struct Entry {
    const char* method;
    const char* label;
    float x;
  };
  for (const Entry& e : {Entry{"Exit", "exit", -600}, Entry{"OverseasExit", "overseas exit", -180},
                         Entry{"GameOver", "game over", 240}}) {
    const Color blue{0.3f, 0.45f, 0.8f, 1};
    Button* b = ButtonFace(demo::LabelledButton(std::string("Button") + e.method, stage, e.label,
                                                {e.x, -420}, {360, 100}, blue),
                           blue);
    b->onClick.AddSceneListener(check, e.method);
  }
}

}  // namespace

}  // namespace content

CONTENT_SCENE("MoreGamesCheck", content::order::kDemo, content::BuildMoreGamesCheck);
