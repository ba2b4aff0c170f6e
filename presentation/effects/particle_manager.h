// Reward bursts: the scene's particle spawner, the sorting-order helpers of particle renderers and
// the component that plays a particle and keeps it drawn at its canvas's order.
//
//   ParticleManager::SmallSuccess(piece->transform());        // a random small-success burst
//   ParticleManager::Instance()->Show(pos, "Star");           // a named effect, 10 s
//   ParticleManager::Instance()->Show2(pos, "星星闪烁", 3);   // removed after 3 s
//   ParticleManager::Play(sparkle, 2);                         // a system already in the scene
//
// Templates are loaded by resource path from the path lists every time they are needed (no
// cache; callers throttle repeated requests). A spawned copy goes under the given parent, else
// under `canvas`, at the requested world position; it is activated, its root particle system
// (added when missing) plays, and its `DestroyByTime` (added when missing) removes it after 10 s
// (`Show2`: after its given time), playing or not. With neither a parent nor a canvas, a spawn
// logs an error and makes nothing.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/singleton.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Canvas;
class ParticleSystem;
class SpriteRenderer;
}  // namespace platform

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

// Effect names callers pass to `ParticleManager::Show`.
struct ParticleName {
  static constexpr std::string_view SmallSuccess = "SmallSuccess";
  static constexpr std::string_view Success = "Success";
};

class ParticleManager : public Singleton<ParticleManager> {
  COMPONENT(ParticleManager, Singleton<ParticleManager>)
 public:
  // Each template list is authoring only: `CopyName` turns it into the path list beside it.
  std::vector<Ref<GameObject>> particleArray;
  std::vector<std::string> particlePathArray;  // the named effects of Show and Show2
  std::vector<Ref<GameObject>> SmallSuccessArray;
  std::vector<std::string> SmallSuccessPathArray;
  std::vector<Ref<GameObject>> SuccessArray;
  std::vector<std::string> SuccessPathArray;
  std::vector<Ref<GameObject>> BigSuccessArray;
  std::vector<std::string> BigSuccessPathArray;
  Ref<platform::Canvas> canvas;  // unset: the nearest canvas above the manager, at creation

  static constexpr float kLifetime = 10;

  // --- particle systems already in the scene. None: error "缺失粒子".
  // Activates the system's object and plays it.
  static void Play(platform::ParticleSystem* liZi);
  // The same, and stops it `durationTime` seconds later (its object stays active).
  static void Play(platform::ParticleSystem* liZi, float durationTime);

  // --- random bursts of a kind, under the canvas, unscaled
  // A failure inside (an empty list among them) is caught and logged; nothing shows.
  static void SmallSuccess(Vector3 position);
  static void SmallSuccess(Transform* tran);
  static void SmallSuccess(GameObject* go);
  // Also sounds the small success when `withSound`, and fades `tran` in (`withDisplay`) or out
  // over 0.5 s.
  static void SmallSuccess(Transform* tran, bool withSound, bool withDisplay);
  // An empty list shows nothing.
  static void Success(Vector3 position);
  static void Success(Transform* tran);
  static void Success(GameObject* go);
  static void Success();  // at the manager
  static void BigSuccess();

  // --- spawning; each returns the copy (none when nothing was made)
  // A none template returns none silently.
  GameObject* ShowParticleWithPrefab(Vector3 position, const GameObject* prefab,
                                     Transform* parentTran = nullptr, bool standardization = false);
  // By the loaded templates' object names, lower-cased: an equal name first, then one containing
  // `name`, then (for "SmallSuccess" only, any case) one containing "star". No match logs
  // "don't have particle :" + name.
  GameObject* Show(Vector3 position, std::string_view name, Transform* parentTran = nullptr,
                   bool standardization = false);
  // `Show`, removed after `dely` seconds.
  GameObject* Show2(Vector3 position, std::string_view name, float dely,
                    Transform* parentTran = nullptr, bool standardization = false);
  // The template at `particlePathArray[index]`, copied and placed with its 10 s, but neither
  // activated nor played. An index outside the list: error "OutOfRange".
  GameObject* Show(Vector3 position, int index = 0, Transform* parentTran = nullptr);
  // The template at a resource path; none when there is none.
  static GameObject* GetPrefab(std::string_view path);
  void Test();
  // Authoring: a path list shorter than its template list becomes the templates' names; every
  // template list is then emptied.
  void CopyName();

 protected:
  void Awake() override;

 private:
  GameObject* Spawn(const GameObject* prefab, Vector3 position, Transform* parentTran,
                    bool standardization, float lifetime);
  GameObject* SpawnRandom(const std::vector<std::string>& paths, Vector3 position);
  GameObject* Find(std::string_view name) const;
  Transform* ParentFor(Transform* parentTran, std::string_view what) const;
};

// Sorting orders of the renderers of an object. Each setter writes only an order that differs.
// (The engine draws no meshes, so there are no mesh-renderer forms.)
class ParticleTools {
 public:
  // The object's sprite renderer and particle renderer (those present), then with `isRecursion`
  // every child the same way, recursively, in child order. None does nothing.
  static void setRenderSortingLayerByActor(GameObject* actor, int order, bool isRecursion);
  static void setSpriteRenderSortingLayerByActor(GameObject* actor, int order);
  static void setParticleSystemSortingLayerByActor(GameObject* actor, int order);
  static void setSpriteRenderSortingLayerBySpriteRenderer(platform::SpriteRenderer* render,
                                                          int order);
  static void setParticleSystemSortingLayer(platform::ParticleSystem* particleSystem, int order);
};

// Plays the particle system of its object before its first frame, and every frame draws its
// renderers at the sorting order of the nearest canvas above it, touching them only when that
// order changes. Outside any canvas no order is applied.
class ParticleAutoStart : public platform::Behaviour {
  COMPONENT(ParticleAutoStart, platform::Behaviour)
 public:
  bool layerInherit = false;  // also apply the order before the first frame
  Ref<platform::Canvas> canvasParent;
  int layerIndex = -1;

  void UpdateLayerIndex();
  void SetLayerIndex(int layerIndexNew);

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace game
