// The scene "NativeCheck": the native-advert loading page held until the player presses its
// continue button.
//
// "NativeCheck" holds the advert manager (Quillon unless --edition says otherwise) with
// `IsAutoPassLoading` off and "nativecheckend" among the native-advert scenes, the list of host
// calls, and a button that changes through the scene loader to "NativeCheckEnd"
// (content/checks/host/ native_check_end.cpp): the loader shows its native page, which asks for the
// advert, counts to 100 % over 4 s, then hides its bar and shows the continue button with its
// sliding pointer; a press ends the page and the change.
//
//   bash scripts/run.sh --headless --scene NativeCheck --input tests/data/scripts/native.input
//     --frames 760 --screenshot 250:page.png --screenshot 420:continue.png
//     --screenshot 700:end.png
#include <string>

#include "content/kits/host/ad_manager_start.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "foundation/services/scene_loader.h"
#include "host/adverts/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

// Changes to "NativeCheckEnd" through the scene loader.
class NativeCheckButton : public Behaviour {
  COMPONENT(NativeCheckButton, Behaviour)

 public:
  void Go() { game::MySceneLoader::LoadScene("NativeCheckEnd"); }
};

}  // namespace

REGISTER_COMPONENT(NativeCheckButton, METHOD(Go))

namespace {

void BuildNativeCheck() {
  game::MyADManager* manager = BuildAdManager();
  manager->IsAutoPassLoading = false;
  manager->theNamesShowNativeAD.push_back("nativecheckend");
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Native check: " + std::string(game::NameOf(manager->aDType)),
            {0, 480}, {1800, 80}, 48);
  auto* go = canvas->gameObject()->AddComponent<NativeCheckButton>();
  const Color blue{0.3f, 0.55f, 0.85f, 1};
  Button* button = ButtonFace(
      demo::LabelledButton("ToEnd", canvas, "To the end scene", {-500, 0}, {520, 140}, blue), blue);
  button->onClick.AddSceneListener(go, "Go");
  BuildTrafficPanel(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("NativeCheck", content::order::kDemo, content::BuildNativeCheck);
