/*
 * Fits scene objects to the running edition by switching them on or off or changing their alpha.
 * Most components read the advert manager once, in Awake or Start, and leave the scene as it was
 * built when there is none, so the manager must exist before they run. EnableIosAndroid and
 * GameVersionItem do not ask it. Nothing here follows a later change of edition by itself.
 */
#include "host/editions/edition_switches.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/my_ugui.h"

namespace game {

REGISTER_COMPONENT(EditionSwitch, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(EnableWithADType)
REGISTER_COMPONENT(DisableWithADType)
REGISTER_COMPONENT(EnableWithADTypeManager)
REGISTER_COMPONENT(EnableWithADTypeManager2, METHOD(Init), METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(EnableIosAndroid)
REGISTER_COMPONENT(GameVersionManager)
REGISTER_COMPONENT(GameVersionItem)
REGISTER_COMPONENT(FenwickGameDisplay2)
REGISTER_COMPONENT(LunetShiLingYouXi)
REGISTER_COMPONENT(StartViewMoreGameDisplay)

namespace {

using platform::GameObject;
namespace Log = platform::Log;
using platform::Ref;
using platform::Transform;
using ADType = MyADManager::ADType;

// An empty list matches nothing, so an empty typeList hides its object in every edition and an
// empty isDisableTypeList in none. "All" has no special meaning here either.
bool Listed(const std::vector<ADType>& list, ADType edition) {
  return std::find(list.begin(), list.end(), edition) != list.end();
}

// Every object of `enable` on, then every object of `disable` off (so one in both ends off).
void Apply(const GameObjectRefs& enable, const GameObjectRefs& disable) {
  for (const Ref<GameObject>& go : enable) GameObjectTools::SetActive(go.get(), true);
  for (const Ref<GameObject>& go : disable) GameObjectTools::SetActive(go.get(), false);
}

// The Fenwick store's games channel is the one that shows its own games and notices.
bool FenwickGamesChannel(const MyADManager& m) {
  return m.aDType == ADType::Fenwick && m.isFenwickGame;
}

// Objects a component cannot do without: a missing one is logged and only that step skipped.
GameObject* Required(const platform::Component& owner, const Ref<GameObject>& go,
                     std::string_view field) {
  GameObject* live = Live(go);
  if (!live) {
    Log::Error(std::string(owner.type().name) + " on \"" + owner.gameObject()->name() +
               "\": " + std::string(field) + " is not set");
  }
  // Callers pass a null result straight on to GameObjectTools::SetActive, so that function has to
  // keep accepting null.
  return live;
}

// The direct child of exactly that name (a name may hold characters a path would split on).
Transform* DirectChild(const platform::Component& owner, std::string_view name) {
  Transform* tran = owner.transform();
  for (int i = 0; i < tran->childCount(); ++i) {
    Transform* child = tran->GetChild(i);
    // With several children of the same name, the first in child order wins.
    if (child->gameObject()->name() == name) return child;
  }
  Log::Error(std::string(owner.type().name) + " on \"" + owner.gameObject()->name() +
             "\": no child \"" + std::string(name) + "\"");
  return nullptr;
}

}  // namespace

// Only ever switches its object off: in a listed edition, or without a manager, the object stays
// as the scene has it.
void EnableWithADType::Awake() {
  const MyADManager* m = MyADManager::Instance();
  if (m && !Listed(typeList, m->aDType)) GameObjectTools::SetActive(gameObject(), false);
}

void DisableWithADType::Awake() {
  const MyADManager* m = MyADManager::Instance();
  if (m && Listed(isDisableTypeList, m->aDType)) GameObjectTools::SetActive(gameObject(), false);
}

void EnableWithADTypeManager::Start() {
  const MyADManager* m = MyADManager::Instance();
  if (!m) return;
  // An entry "All" matches nothing here: no edition equals it.
  for (const DisplayGO& entry : displayGOs) {
    // The loop does not stop at a match. Each matching entry is applied in list order, so for an
    // object named in two of them the later entry decides.
    if (entry.ADType == m->aDType) Apply(entry.enableGOList, entry.disableGOList);
  }
}

// runWhenWake picks one of Awake and Start, so Init runs once by itself. In Awake it needs a
// manager that already exists, as it does not try again in Start.
void EnableWithADTypeManager2::Awake() {
  if (runWhenWake) Init();
}

void EnableWithADTypeManager2::Start() {
  if (!runWhenWake) Init();
}

void EnableWithADTypeManager2::Init() {
  const MyADManager* m = MyADManager::Instance();
  if (!m) return;
  // Either field can be a wildcard, and both must match. An entry with All and Pellory applies to
  // Pellory in every edition, while one with Ambery and all applies to Ambery for every company.
  // Entries run in list order, so a general entry belongs before the special ones that override
  // it.
  for (const DisplayGO& entry : displayGOs) {
    const bool edition = entry.ADType == ADType::All || entry.ADType == m->aDType;
    const bool brand = entry.companyType == CompanyType::all || entry.companyType == m->companyType;
    if (edition && brand) Apply(entry.enableGOList, entry.disableGOList);
  }
}

void EnableIosAndroid::Awake() {
  // The game runs on Android only.
  Apply(androidItems, iosItems);
}

void GameVersionItem::Awake() {
  // All three are looked up first, so each missing field is logged whichever company is current.
  GameObject* tandrel = Required(*this, tandrelGO, "tandrelGO");
  GameObject* pellory = Required(*this, pelloryGO, "pelloryGO");
  GameObject* corvane = Required(*this, corvanGO, "corvanGO");
  // Everything goes off before one goes on. An object shared by two companies therefore ends on
  // when either is current, and CompanyType::all leaves all three hidden.
  GameObjectTools::SetActive(tandrel, false);
  GameObjectTools::SetActive(pellory, false);
  GameObjectTools::SetActive(corvane, false);
  switch (GameVersionManager::companyType) {
    case CompanyType::Tandrel:
      GameObjectTools::SetActive(tandrel, true);
      break;
    case CompanyType::Pellory:
      GameObjectTools::SetActive(pellory, true);
      break;
    case CompanyType::Corvane:
      GameObjectTools::SetActive(corvane, true);
      break;
    case CompanyType::all:
      break;
  }
}

void FenwickGameDisplay2::Start() {
  const MyADManager* m = MyADManager::Instance();
  // Leaving before the lookups keeps unset fields from being logged as errors outside the games
  // channel.
  if (!m || !FenwickGamesChannel(*m)) return;
  GameObjectTools::SetActive(Required(*this, fenwickGO, "fenwickGO"), true);
  GameObjectTools::SetActive(Required(*this, hideGO, "hideGO"), false);
}

void LunetShiLingYouXi::Start() {
  const MyADManager* m = MyADManager::Instance();
  if (!m) return;
  // The age-rating notice shows where the store asks for it; elsewhere the scene keeps it hidden.
  const bool lunet = m->aDType == ADType::Lunet && !m->isLunetJuHe;
  // Only the alpha changes here, so the notice object itself must already be active in the scene.
  if (lunet || FenwickGamesChannel(*m)) MyUGUI::FadeImmediate(gameObject(), 1);
}

void StartViewMoreGameDisplay::Start() {
  const MyADManager* m = MyADManager::Instance();
  if (!m) return;
  // Just one child is looked up and changed, and the other stays as the scene has it. The games
  // channel's child is switched on as an object, while the other is made opaque and given input,
  // so that one must already be active.
  if (FenwickGamesChannel(*m)) {
    if (Transform* child = DirectChild(*this, "fenwickGame")) {
      GameObjectTools::SetActive(child->gameObject(), true);
    }
  } else if (Transform* child = DirectChild(*this, "MoreGameBtnAnim_国内")) {
    MyUGUI::FadeWithRay(child, 1, 0);
  }
}

}  // namespace game
