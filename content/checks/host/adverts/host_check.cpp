// The check scene "HostCheck": the advert manager (content/kits/host/ad_manager_start.h), the
// privacy views without the consent page (consent settles before the first frame and calls
// `MyADManager::AmberyInitEnd`), the start canvas and loading overlay the manager hands the
// host's answers and hides, and the list of host calls and replies with their game times
// (`HostTrafficList`).
#include <string>

#include "content/art.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/kits/host/host_bridge_panel.h"
#include "content/kits/host/privacy_views.h"
#include "content/kits/platform/button_face.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/scenes.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/loading_anim.h"
#include "host/editions/start_canvases.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;
using game::MyADManager;

namespace {

constexpr Color kPanel{0.12f, 0.14f, 0.2f, 1};

void BuildHostCheck() {
  MyADManager* manager = BuildAdManager();
  Canvas* canvas = demo::Stage();
  if (manager->IsGuoNei())
    GameObject::Create("Canvas_Start_Ambery")->AddComponent<game::Canvas_Start_Ambery>();
  else
    GameObject::Create("Canvas_Start_Ambery_overseas")
        ->AddComponent<game::Canvas_Start_Ambery_overseas>();

  const std::string title = "Host check: " + std::string(game::NameOf(manager->aDType)) + ", " +
                            std::string(game::NameOf(manager->companyType));
  kit::Text("Title", canvas, title, {0, 480}, {1800, 80}, 48);
  Image* panel = kit::Image("Traffic", canvas, {-400, 10}, {1040, 820}, kPanel);
  Text* list = kit::Text("List", panel, "", {0, 0}, {1000, 780}, 24);
  list->alignment = TextAnchor::UpperLeft;
  auto* shown = panel->gameObject()->AddComponent<HostTrafficList>();
  shown->list = list;
  shown->lines = 26;
  BuildHostBridgePanel(canvas);

  // The start loading overlay: the domestic editions' advert start takes it away.
  Image* loading =
      ButtonFace(kit::Image("LoadingAnim", canvas, {760, 480}, {320, 80}), {0.9f, 0.6f, 0.2f, 1});
  art::Show(kit::Image("Wheel", loading, {-115, 0}, {60, 60}), "ui/spinner")->raycastTarget = false;
  kit::Text("Label", loading, "Loading", {30, 0}, {240, 80}, 36, kPanel);
  loading->gameObject()->AddComponent<game::LoadingAnim>();
  // Consent settles without its page here (the list shows the start it releases); Ambery and
  // Lunet still open their personalisation page.
  BuildPrivacyViews(false, {860, -470});
}

}  // namespace

}  // namespace content

CONTENT_SCENE("HostCheck", content::order::kDemo, content::BuildHostCheck);
