#include "content/scenes.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "content/ad_manager_start.h"
#include "content/backdrops.h"
#include "content/house_ad_check.h"
#include "content/more_games_kit.h"
#include "content/privacy_views.h"
#include "content/promo_check.h"
#include "content/resources.h"
#include "content/start_scene.h"

#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/camera.h"
#include "progression/total_game_manager.h"

namespace content {

namespace {

struct Declared {
  std::string name;
  int orderKey;
  std::function<void()> builder;
};

// Filled by static initialisers of every content file; a function-local list so that the order
// in which files initialise does not matter.
std::vector<Declared>& Declarations() {
  static std::vector<Declared> list;
  return list;
}

struct DeclaredTemplate {
  std::string path;
  std::function<platform::GameObject*()> builder;
};
std::vector<DeclaredTemplate>& Templates() {
  static std::vector<DeclaredTemplate> list;
  return list;
}

// The first scene, in hierarchy order (what is built later finds what came before at its
// creation): the advert manager with the back key and the run manager, the kept game state, the
// edition's start canvas (AmberyHaiWai with the house interstitial's card beside it; none in
// Tovarin), the camera, the privacy consent with the customer-service panel and the privacy
// texts, the loading overlay, the start screen with its more-games pieces, and the kept canvas of
// the recommendation dialogs.
void BuildStart() {
  const game::MyADManager* manager = BuildAdManager();
  // Until a job is passed the hub draws no car and keeps this scene value: the first customer
  // wants car 0, the one every player can fit without hiring. Once a job is passed the hub draws
  // the wanted car from the stored last one, so a later start leaves the value alone. (The state
  // loads once the scene is built: ask the store.)
  game::TotalGameManager* tgm = game::CreateTotalGameManager();
  if (game::TotalGameManager::StoredPassTime() <= 0) tgm->carIndex_need = 0;
  if (manager->IsGuoNei())
    BuildDomesticStartCanvas();
  else if (manager->aDType == game::AdSeam::ADType::Quillon)
    BuildOverseasStartCanvas();
  else if (manager->aDType == game::AdSeam::ADType::AmberyHaiWai) {
    BuildOverseasStartCanvas();
    BuildHouseInterstitial();
  }
  platform::GameObject::Create("Main Camera")->AddComponent<platform::Camera>()->backgroundColor =
      backdrop::kStart.ToColor();
  BuildPrivacyViews();
  BuildStartLoading();
  BuildStartScreen();
  BuildPromoDialogs();
}

}  // namespace

bool DeclareScene(std::string name, int orderKey, std::function<void()> builder) {
  Declarations().push_back({std::move(name), orderKey, std::move(builder)});
  return true;
}

bool DeclareTemplate(std::string path, std::function<platform::GameObject*()> builder) {
  Templates().push_back({std::move(path), std::move(builder)});
  return true;
}

// The declarations in build order.
static std::vector<const Declared*> Sorted() {
  std::vector<const Declared*> sorted;
  for (const Declared& d : Declarations()) sorted.push_back(&d);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Declared* a, const Declared* b) {
    return std::tie(a->orderKey, a->name) < std::tie(b->orderKey, b->name);
  });
  return sorted;
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const Declared* d : Sorted())
    if (std::find(names.begin(), names.end(), d->name) == names.end()) names.push_back(d->name);
  return names;
}

void RegisterScenes(platform::World& world) {
  RegisterResources(world);
  for (const DeclaredTemplate& t : Templates())
    world.resources().RegisterTemplate(t.path, t.builder);
  const std::vector<const Declared*> sorted = Sorted();
  std::set<std::string> seen;
  for (const Declared* d : sorted) {
    if (!seen.insert(d->name).second) {
      platform::Log::Error("content: scene \"" + d->name +
                           "\" is declared twice; the second is ignored");
      continue;
    }
    world.scenes().Register(d->name, d->builder);
  }
}

}  // namespace content

CONTENT_SCENE("Start", content::order::kStart, content::BuildStart);
