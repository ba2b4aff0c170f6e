// How long a service object lives: once per scene (`Singleton<T>`) or for the whole run, once
// per key (`DontDestoryGO`).
//
//   class LoopExec : public Singleton<LoopExec> {
//     COMPONENT(LoopExec, Singleton<LoopExec>)
//     ...
//   };
//   LoopExec::Instance()->Add(...);   // the scene's LoopExec, found or made on first use
//
// `Singleton<T>::Instance()`:
// - returns the cached instance while it lives (a destroyed one counts as missing);
// - else the first active T in the loaded scenes (hierarchy order, kept objects included), even
//   when there are several (the others are left alone);
// - else a new object "(singleton) " + T's type name carrying a new T. The object belongs to the
//   active scene and goes with it, so every scene starts with fresh managers.
// An instance left behind in a scene that is no longer loaded (made by a call from a destruction
// step while that scene was being torn down) counts as missing too, and is destroyed when seen.
// The cache is set before the new T's Awake runs, so an Awake that asks for `Instance()` gets
// the same T rather than a second one. `FindInLoadedScenes()` is the lookup alone: the scene's
// T, or none, and nothing made.
//
// `DontDestoryGO` keeps its object (its whole root tree) across scene loads, once per key.
// The key is `keyName`, else the object's name. When the key is taken already, the newcomer
// logs "重复的DontDestoryGO" + key and destroys its own object: a later copy in a reloaded
// scene, a copy made after code destroyed the kept object (a key once taken stays taken), and a
// second `DontDestoryGO` on the kept object itself alike.
// The keys belong to the current world (a fresh world starts with none).
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"

namespace game {

// The base adds no type of its own: a T registers with `Base` (a behaviour) as its base.
template <class T, class Base = platform::Behaviour>
class Singleton : public Base {
 public:
  // The scene's T, found or made; never null while a world exists.
  static T* Instance() {
    if (T* cached = _instance.get()) {
      if (InLoadedScene(*cached)) return cached;
      platform::Destroy(cached->gameObject());  // left over from a torn-down scene
    }
    _instance = FindInLoadedScenes();
    if (!_instance) _instance = Create();
    return _instance.get();
  }

  // The first active T in the loaded scenes, or none: for callers that use the scene's T when
  // it has one and must not make one where it has none.
  static T* FindInLoadedScenes() {
    T* first = platform::FindObjectOfType<T>();
    if (!first || InLoadedScene(*first)) return first;
    for (T* t : platform::FindObjectsOfType<T>())
      if (InLoadedScene(*t)) return t;
    return nullptr;
  }

 protected:
  Singleton() = default;
  Singleton(const Singleton&) = default;

 private:
  static bool InLoadedScene(const T& t) {
    platform::Scene* scene = t.gameObject()->scene();
    return scene && scene->isLoaded();
  }
  static T* Create() {
    auto* go = platform::GameObject::Create("(singleton) " + platform::TypeOf<T>().name);
    // Made inactive so that the cache is set before T's Awake runs on activation.
    go->SetActive(false);
    T* t = go->template AddComponent<T>();
    _instance = t;
    go->SetActive(true);
    return t;
  }

  // A handle: it reads none once the instance is destroyed, and every world's objects are
  // destroyed with it, so nothing carries over from one world to the next.
  static inline platform::Ref<T> _instance;
};

class DontDestoryGO : public platform::Behaviour {
  COMPONENT(DontDestoryGO, platform::Behaviour)
 public:
  // The key this object is kept under; empty: the object's name (filled in at creation).
  std::string keyName;

  // Every key taken in this world, in the order taken; keys are only added, never removed.
  static const std::vector<std::string>& keyNameList();

 protected:
  void Awake() override;
};

}  // namespace game
