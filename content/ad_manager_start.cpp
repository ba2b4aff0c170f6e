#include "content/ad_manager_start.h"

#include <cstdio>
#include <string>

#include "content/demo_kit.h"
#include "content/host_bridge_panel.h"
#include "content/privacy_views.h"
#include "content/scenes.h"
#include "foundation/singleton.h"
#include "host/ad_host.h"
#include "host/back_key.h"
#include "host/loading_anim.h"
#include "host/start_canvases.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/scene_kit.h"
#include "platform/ui/text.h"

namespace content {

using namespace platform;
using game::AdSeam;
using game::MyADManager;

REGISTER_COMPONENT(ConsentStandIn)
REGISTER_COMPONENT(HostTrafficList)

namespace {
AdSeam::ADType edition = AdSeam::ADType::Quillon;
}  // namespace

void SetEdition(AdSeam::ADType e) { edition = e; }
AdSeam::ADType Edition() { return edition; }

MyADManager* BuildAdManager(game::CompanyType brand) {
  // The root is a screen canvas, so the banner heights the host reports in pixels convert.
  Canvas* root = kit::ScreenCanvas("ADManagerCanvas");
  auto* go = GameObject::Create("MyADManager", root->transform());
  go->SetActive(false);  // edition and brand are set before the manager's creation runs
  auto* manager = go->AddComponent<MyADManager>();
  manager->aDType = edition;
  manager->companyType = brand;
  go->AddComponent<game::DontDestoryGO>();
  // The back key and the run manager go wherever the kept manager goes: one of each per run.
  go->AddComponent<game::BackBtnAction>();
  go->AddComponent<game::GameSceneRunManager>();
  go->SetActive(true);
  return manager;
}

void ConsentStandIn::Start() {
  if (MyADManager* m = MyADManager::Instance()) m->AmberyInitEnd();
}

void HostTrafficList::Update() {
  const game::HostTraffic& traffic = game::HostTraffic::Get();
  if (!list || traffic.total() == shown_) return;
  shown_ = traffic.total();
  const auto& entries = traffic.entries();
  const std::size_t first =
      entries.size() > static_cast<std::size_t>(lines) ? entries.size() - lines : 0;
  std::string text;
  for (std::size_t i = first; i < entries.size(); ++i) {
    const auto& e = entries[i];
    char time[32];
    std::snprintf(time, sizeof time, "%6.2f s  ", e.time);
    text += time;
    text += e.reply ? "<- " : "-> ";
    text += e.name;
    if (!e.text.empty() || e.reply) text += "('" + e.text + "')";
    text += '\n';
  }
  list->SetText(std::move(text));
}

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
  Image* loading = kit::Image("LoadingAnim", canvas, {760, 480}, {320, 80}, {0.9f, 0.6f, 0.2f, 1});
  kit::Text("Label", loading, "Loading", {0, 0}, {320, 80}, 36, kPanel);
  loading->gameObject()->AddComponent<game::LoadingAnim>();
  // Consent settles without its page here (the list shows the start it releases); Ambery and
  // Lunet still open their personalisation page.
  BuildPrivacyViews(false, {860, -470});
}

}  // namespace

}  // namespace content

CONTENT_SCENE("HostCheck", content::order::kDemo, content::BuildHostCheck);
