/*
 * Leaves a scene with a game state set to one car and a helper object whose `Start` loads the
 * scene named in it.
 */
#include "content/kits/progression/car_preset_kit.h"

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "progression/state/total_game_manager.h"

namespace content::lv2 {

using namespace platform;

REGISTER_COMPONENT(SceneSwitch)

void SceneSwitch::Start() { World::Current().scenes().LoadScene(sceneName); }

// A kept game state serving car `index`, then "Lv2".
void BuildPreset(int index) {
  game::TotalGameManager* tgm = game::TotalGameManager::Instance();
  // An existing state is reused and only its car index changes.
  if (!tgm) tgm = game::CreateTotalGameManager();
  tgm->carIndex = index;
  GameObject::Create("Switch")->AddComponent<SceneSwitch>()->sceneName = "Lv2";
}

}  // namespace content::lv2
