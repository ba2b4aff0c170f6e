/*
 * Spawns short-lived particle effects and keeps particle renderers at the sorting order of their
 * canvas. The static burst calls reach the one manager through Instance, pick a random path and
 * load its template, while the named calls search the loaded templates by name. Both routes end in
 * Spawn, which chooses a parent, copies the template, sets its lifetime and plays it. Separately,
 * ParticleAutoStart looks up its canvas every frame and hands a changed order to ParticleTools,
 * which writes it through the object's whole subtree.
 */
#include "presentation/effects/particle_manager.h"

#include <exception>

#include "foundation/scene_components/timed_destroy.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/culture_text.h"
#include "foundation/utilities/object_list.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "presentation/my_ugui.h"

namespace game {

namespace Log = platform::Log;
using platform::Component;
using platform::ParticleSystem;

REGISTER_COMPONENT(ParticleManager, METHOD(Test), METHOD(CopyName))
REGISTER_COMPONENT(ParticleAutoStart, METHOD(UpdateLayerIndex), METHOD(SetLayerIndex))

namespace {

Vector3 PositionOf(const Transform* t) { return t->position(); }

// The object's position, or none with an error line naming the operation.
bool Placed(const Component* c, std::string_view what, Vector3& out) {
  // On failure `out` is left untouched, so callers use it only after a true result.
  if (!Live(c)) {
    Log::Error(std::string(what) + ": no object to place the particle at");
    return false;
  }
  out = PositionOf(c->transform());
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------- statics

void ParticleManager::Play(ParticleSystem* liZi) {
  if (!Live(liZi)) {
    Log::Error("缺失粒子");
    return;
  }
  liZi->gameObject()->SetActive(true);
  liZi->Play();
}

void ParticleManager::Play(ParticleSystem* liZi, float durationTime) {
  // Goes through the plain Play just for its error line; no stop is scheduled for a missing
  // system.
  if (!Live(liZi)) return Play(liZi);
  Play(liZi);
  MySuperInvoke::Run(durationTime, Action(liZi, [liZi] { liZi->Stop(); }));
}

void ParticleManager::SmallSuccess(Vector3 position) {
  // Catches standard exceptions from finding the manager, loading or spawning, so a failed burst
  // does not break the caller. Success and BigSuccess have no such guard and let an exception
  // through.
  try {
    ParticleManager* m = Instance();
    if (m->SmallSuccessPathArray.empty()) {
      Log::Error("ParticleManager.SmallSuccess on '" + m->objectName() +
                 "': no small-success effect listed; nothing shown");
      return;
    }
    m->SpawnRandom(m->SmallSuccessPathArray, position);
  } catch (const std::exception& e) {
    Log::Error(std::string("ParticleManager.SmallSuccess: ") + e.what());
  }
}

void ParticleManager::SmallSuccess(Transform* tran) {
  Vector3 at;
  if (Placed(tran, "SmallSuccess", at)) SmallSuccess(at);
}

void ParticleManager::SmallSuccess(GameObject* go) {
  // A dead object becomes a null Transform pointer, so the overload above logs the error. The
  // conditional also gives the null a type; a bare nullptr could not choose between the two
  // pointer overloads.
  SmallSuccess(Live(go) ? go->transform() : nullptr);
}

void ParticleManager::SmallSuccess(Transform* tran, bool withSound, bool withDisplay) {
  SmallSuccess(tran);
  // The sound and the fade do not depend on the burst: they run even if no effect was shown.
  if (withSound) MyPlaySound::PlayDef(SoundName::SmallSuccess);
  MyUGUI::Fade(tran, withDisplay, 0.5f);
}

void ParticleManager::Success(Vector3 position) {
  ParticleManager* m = Instance();
  // An empty list is skipped here because SpawnRandom would throw on it.
  if (!m->SuccessPathArray.empty()) m->SpawnRandom(m->SuccessPathArray, position);
}

void ParticleManager::Success(Transform* tran) {
  Vector3 at;
  if (Placed(tran, "Success", at)) Success(at);
}

void ParticleManager::Success(GameObject* go) { Success(Live(go) ? go->transform() : nullptr); }

void ParticleManager::Success() { Success(Instance()->transform()); }

void ParticleManager::BigSuccess() {
  ParticleManager* m = Instance();
  if (!m->BigSuccessPathArray.empty())
    m->SpawnRandom(m->BigSuccessPathArray, PositionOf(m->transform()));
}

// ---------------------------------------------------------------------------------- instance

void ParticleManager::Awake() {
  // A canvas assigned beforehand wins. If none is found either, the field stays unset and each
  // spawn needs a parent of its own.
  if (!canvas) canvas = platform::Canvas::NearestOf(gameObject());
}

GameObject* ParticleManager::GetPrefab(std::string_view path) {
  return platform::World::Current().resources().LoadTemplate(path);
}

// Uniform over the list; an empty list throws (checked access): callers check it first.
GameObject* ParticleManager::SpawnRandom(const std::vector<std::string>& paths, Vector3 position) {
  // The upper bound is excluded, so three paths give 0, 1 or 2.
  const int index = platform::Random::Range(0, static_cast<int>(paths.size()));
  const std::string& path = paths.at(static_cast<std::size_t>(index));
  GameObject* prefab = GetPrefab(path);
  if (!prefab) {
    Log::Error("ParticleManager: no particle template at \"" + path + "\"");
    return nullptr;
  }
  // No parent is passed, so the burst goes under the canvas, and `false` keeps the template's own
  // scale.
  return Spawn(prefab, position, nullptr, false, kLifetime);
}

Transform* ParticleManager::ParentFor(Transform* parentTran, std::string_view what) const {
  // A parent that is no longer live is treated like none and falls back to the canvas. `what`
  // serves only the log line.
  if (Live(parentTran)) return parentTran;
  if (canvas) return canvas->transform();
  Log::Error("ParticleManager on '" + objectName() + "': no canvas and no parent for \"" +
             std::string(what) + "\"; nothing spawned");
  return nullptr;
}

// The template must not be null, as its name is read before anything else; every caller checks
// first. The parent is settled before the copy is made, so a failure leaves no stray object
// behind.
GameObject* ParticleManager::Spawn(const GameObject* prefab, Vector3 position,
                                   Transform* parentTran, bool standardization, float lifetime) {
  Transform* parent = ParentFor(parentTran, prefab->name());
  if (!parent) return nullptr;
  GameObject* copy = platform::Instantiate(*prefab, parent);
  // Set after the copy has its parent, and in world space, so the parent's own placement does not
  // shift the effect.
  copy->transform()->SetPosition(position);
  if (standardization) copy->transform()->SetLocalScale(Vector3::one());
  // The lifetime is written before the activation below, so the copy is not switched on with
  // another time in place.
  copy->GetOrAddComponent<DestroyByTime>()->time = lifetime;
  copy->SetActive(true);
  copy->GetOrAddComponent<ParticleSystem>()->Play();
  return copy;
}

GameObject* ParticleManager::ShowParticleWithPrefab(Vector3 position, const GameObject* prefab,
                                                    Transform* parentTran, bool standardization) {
  if (!Live(prefab)) return nullptr;
  return Spawn(prefab, position, parentTran, standardization, kLifetime);
}

// Tries up to three passes over the path list, each returning its first match in list order. With
// templates "BigStar" and "Star", the name "star" finds "Star" by equality although "BigStar"
// comes first, while "sta" finds "BigStar". A path that loads nothing is passed over. A miss loads
// the whole list twice, or three times for the small-success name, so frequent calls with unknown
// names are costly.
GameObject* ParticleManager::Find(std::string_view name) const {
  const std::string key = ToLower(name);
  // Every pass loads the templates anew, so content changes show at once.
  auto pass = [&](auto matches) -> GameObject* {
    for (const std::string& path : particlePathArray)
      if (GameObject* prefab = GetPrefab(path); prefab && matches(ToLower(prefab->name())))
        return prefab;
    return nullptr;
  };
  if (GameObject* p = pass([&](const std::string& n) { return n == key; })) return p;
  // An empty name is contained in every name, so it yields the first template that loads.
  if (GameObject* p = pass([&](const std::string& n) { return n.find(key) != n.npos; })) return p;
  // Reached only when no template name contains the small-success name; other names end without
  // this fallback.
  if (key == ToLower(ParticleName::SmallSuccess))
    return pass([](const std::string& n) { return n.find("star") != n.npos; });
  return nullptr;
}

GameObject* ParticleManager::Show(Vector3 position, std::string_view name, Transform* parentTran,
                                  bool standardization) {
  return Show2(position, name, kLifetime, parentTran, standardization);
}

GameObject* ParticleManager::Show2(Vector3 position, std::string_view name, float dely,
                                   Transform* parentTran, bool standardization) {
  GameObject* prefab = Find(name);
  if (!prefab) {
    Log::Info("don't have particle :" + std::string(name));
    return nullptr;
  }
  // `dely` is passed as the lifetime: the effect shows at once and is removed after that many
  // seconds.
  return Spawn(prefab, position, parentTran, standardization, dely);
}

GameObject* ParticleManager::Show(Vector3 position, int index, Transform* parentTran) {
  // Tested as an int before the cast below, since a negative index would turn into a huge unsigned
  // one.
  if (index < 0 || index >= static_cast<int>(particlePathArray.size())) {
    Log::Error("OutOfRange");
    return nullptr;
  }
  const std::string& path = particlePathArray[static_cast<std::size_t>(index)];
  GameObject* prefab = GetPrefab(path);
  if (!prefab) {
    Log::Error("ParticleManager: no particle template at \"" + path + "\"");
    return nullptr;
  }
  Transform* parent = ParentFor(parentTran, path);
  if (!parent) return nullptr;
  // Copies here instead of calling Spawn, which would also activate and play the result. The
  // lifetime is still set, so the caller need not remove the copy.
  GameObject* copy = platform::Instantiate(*prefab, parent);
  copy->transform()->SetPosition(position);
  copy->GetOrAddComponent<DestroyByTime>()->time = kLifetime;
  return copy;
}

void ParticleManager::Test() { Show(Vector3::zero(), 0, nullptr); }

void ParticleManager::CopyName() {
  auto copy = [](std::vector<Ref<GameObject>>& templates, std::vector<std::string>& paths) {
    // Three templates beside one path replace that path with three names; beside three paths the
    // existing ones are kept. A missing template adds an empty string, so the positions still
    // match the template list.
    if (paths.size() < templates.size()) {
      std::vector<std::string> names;
      for (const Ref<GameObject>& t : templates) names.push_back(t ? t->name() : std::string());
      paths = std::move(names);
    }
    // Emptied in both cases. A second run therefore finds no templates, and no path list can be
    // shorter than that, so it changes nothing.
    templates.clear();
  };
  copy(particleArray, particlePathArray);
  copy(SmallSuccessArray, SmallSuccessPathArray);
  copy(SuccessArray, SuccessPathArray);
  copy(BigSuccessArray, BigSuccessPathArray);
}

// ---------------------------------------------------------------------------------- ParticleTools

void ParticleTools::setRenderSortingLayerByActor(GameObject* actor, int order, bool isRecursion) {
  if (!Live(actor)) return;
  setSpriteRenderSortingLayerByActor(actor, order);
  setParticleSystemSortingLayerByActor(actor, order);
  if (!isRecursion) return;
  // Every descendant gets the same absolute order, so differences between them are lost: children
  // at 1 and 3 both end at 5 when `order` is 5.
  for (Transform* child : ObjectList<Transform>(actor->transform()->children()))
    if (child) setRenderSortingLayerByActor(child->gameObject(), order, true);
}

void ParticleTools::setSpriteRenderSortingLayerByActor(GameObject* actor, int order) {
  if (Live(actor))
    setSpriteRenderSortingLayerBySpriteRenderer(actor->GetComponent<platform::SpriteRenderer>(),
                                                order);
}

void ParticleTools::setParticleSystemSortingLayerByActor(GameObject* actor, int order) {
  if (Live(actor)) setParticleSystemSortingLayer(actor->GetComponent<ParticleSystem>(), order);
}

void ParticleTools::setSpriteRenderSortingLayerBySpriteRenderer(platform::SpriteRenderer* render,
                                                                int order) {
  // GetComponent may have found no renderer, and the check lets such objects pass, so a walk over
  // a mixed tree needs no tests of its own.
  if (Live(render) && render->sortingOrder != order) render->sortingOrder = order;
}

void ParticleTools::setParticleSystemSortingLayer(ParticleSystem* particleSystem, int order) {
  if (Live(particleSystem) && particleSystem->renderer.sortingOrder != order)
    particleSystem->renderer.sortingOrder = order;
}

// ----------------------------------------------------------------------------------
// ParticleAutoStart

void ParticleAutoStart::Start() {
  if (auto* system = GetComponent<ParticleSystem>()) system->Play();
  // Without the flag the order is first applied by Update.
  if (layerInherit) UpdateLayerIndex();
}

void ParticleAutoStart::Update() { UpdateLayerIndex(); }

void ParticleAutoStart::UpdateLayerIndex() {
  // Looked up anew on each call, so moving the object under another canvas takes effect at the
  // next update. Once outside any canvas, the renderers keep the last order they were given.
  canvasParent = platform::Canvas::NearestOf(gameObject());
  if (canvasParent) SetLayerIndex(canvasParent->sortingOrder());
}

void ParticleAutoStart::SetLayerIndex(int layerIndexNew) {
  // Compares with the last order applied, not with the renderers themselves. From the initial -1,
  // a canvas at 0 causes one walk over the subtree, and later frames return here until the
  // canvas's order changes. A child added in between keeps its own order until then.
  if (layerIndexNew == layerIndex) return;
  layerIndex = layerIndexNew;
  ParticleTools::setRenderSortingLayerByActor(gameObject(), layerIndex, true);
}

}  // namespace game
