// The advert manager as the first scene makes it, for the host tests: a new object
// "MyADManager" carrying a manager of `edition`, kept across scene loads. Its creation runs
// before this returns.
#pragma once

#include "host/adverts/ad_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"

namespace test_support {

inline game::MyADManager* MakeKeptManager(game::AdSeam::ADType edition) {
  game::MyADManager* manager = nullptr;
  {
    platform::World::BuildScope scope(platform::World::Current());
    auto* go = platform::GameObject::Create("MyADManager");
    go->SetActive(false);  // the edition is set before the manager's creation
    manager = go->AddComponent<game::MyADManager>();
    manager->aDType = edition;
    go->SetActive(true);
  }
  platform::DontDestroyOnLoad(manager->gameObject());
  return manager;
}

}  // namespace test_support
