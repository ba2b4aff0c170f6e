#include "content/kits/host/ad_manager_start.h"

#include <cstdio>
#include <string>

#include "foundation/services/singleton.h"
#include "host/adverts/ad_host.h"
#include "host/editions/back_key.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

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

constexpr Color kTrafficPanel{0.12f, 0.14f, 0.2f, 1};

}  // namespace

void BuildTrafficPanel(Canvas* canvas) {
  Image* panel = kit::Image("Traffic", canvas, {430, -60}, {940, 820}, kTrafficPanel);
  Text* list = kit::Text("List", panel, "", {0, 0}, {900, 790}, 26);
  list->alignment = TextAnchor::UpperLeft;
  panel->gameObject()->AddComponent<HostTrafficList>()->list = list;
}

}  // namespace content
