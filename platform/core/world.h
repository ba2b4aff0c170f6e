// The world: every object, the frame loop, the clocks and the services of one run.
//
// Exactly one world exists at a time (the runner makes one; each test makes a fresh one);
// `World::Current()` reaches it, and the free functions below and the `Time::`, `Random::` and
// `Screen::` facades go through it.
//
// One frame, in this fixed order (docs/architecture.md pins it, tests assert it):
//   1. clocks and frame count
//   2. FrameStep::Input         input sampling, queued host replies, HTTP polling
//   3. FrameStep::Pointer       UI pointer events
//   4. FrameStep::Contacts      trigger contacts
//   5. pending Starts
//   6. Update
//   7. step routines, then due named calls (Invoke) and timed destroys
//   8. run-wide delayed calls
//   9. FrameStep::Tweens
//  10. LateUpdate
//  11. FrameStep::Render, routines waiting for the end of the frame, FrameStep::Capture
//  12. end-of-frame frees, then a pending scene switch (its Awake/OnEnable here)
// Systems written on top of the core (input, tweens, physics, rendering...) hook into the
// numbered steps with `AddFrameHook` and live as services (`Service<T>()`).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/clock.h"
#include "platform/core/component.h"
#include "platform/core/delayed_calls.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/core/screen.h"

namespace platform {

enum class FrameStep { Input, Pointer, Contacts, Tweens, Render, Capture };

class RoutineRunner;

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world of this run; throws std::logic_error when there is none.
  static World& Current();
  static World* TryCurrent() { return current_; }

  // --- frames
  // Runs one frame that took `realDelta` seconds of real time.
  void Step(double realDelta);
  void Step(double realDelta, int frames) {
    for (int i = 0; i < frames; ++i) Step(realDelta);
  }
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }

  // --- systems
  using HookId = int;
  HookId AddFrameHook(FrameStep step, std::function<void()> fn);
  void RemoveFrameHook(HookId id);
  // A service of type T for this world, made on first use (default constructed) and destroyed
  // with the world, in reverse order of creation.
  template <class T>
  T& Service() {
    auto it = services_.find(std::type_index(typeid(T)));
    if (it != services_.end()) return *static_cast<T*>(it->second.get());
    auto owned = std::make_shared<T>();
    T& ref = *owned;
    services_.emplace(std::type_index(typeid(T)), owned);
    serviceOrder_.push_back(std::move(owned));
    return ref;
  }
  template <class T>
  T* TryService() {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  DelayedCalls& delayedCalls() { return delayed_; }
  SceneManager& scenes() { return *scenes_; }
  Resources& resources() { return resources_; }
  RandomSource& random() { return random_; }
  ScreenState& screen() { return screen_; }

  // --- building. While a build scope is open, Awake/OnEnable of what is created or activated
  // wait; when the outermost scope closes they run over the new trees in hierarchy pre-order.
  class BuildScope {
   public:
    explicit BuildScope(World& w);
    ~BuildScope();
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& world_;
  };
  // While a template scope is open, new root objects become templates.
  class TemplateScope {
   public:
    explicit TemplateScope(World& w) : world_(w), build_(w) { ++world_.templateDepth_; }
    ~TemplateScope() { --world_.templateDepth_; }

   private:
    World& world_;
    BuildScope build_;
  };

  // --- objects
  // Live root objects of all loaded scenes, kept ones included, in order.
  const std::vector<GameObject*>& roots() const { return roots_; }
  // Every live component that is a `type`, walking roots in order, each in pre-order.
  std::vector<Component*> FindAll(const TypeInfo& type, bool includeInactive) const;
  Component* FindFirst(const TypeInfo& type, bool includeInactive) const;

  // A deep copy of `original` (a template or a live tree) under `parent` (none: a root),
  // keeping its local placement, named original + "(Clone)". Handles inside the tree point to
  // the copies. An active copy's Awake/OnEnable run inside the call.
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                          bool keepWorld = false);
  void Destroy(Object* object, double delay = 0);
  void DestroyImmediate(Object* object);
  void DontDestroyOnLoad(GameObject* object);

  // How many objects wait to be freed at the end of the frame (for tests of destroy timing).
  std::size_t pendingFrees() const { return pendingObjects_.size() + pendingComponents_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Behaviour;
  friend class Transform;
  friend class SceneManager;
  friend class RoutineRunner;

  void RunHooks(FrameStep step);
  void RunStarts();
  void RunUpdates(std::vector<Component*>& list, bool late);
  void RunTimedDestroys();
  void Flush();

  // Lifecycle
  void OnCreated(GameObject* go);
  void OnAttached(Component* c);
  void RefreshActivity(GameObject* go);
  void Sync(GameObject* go);
  void Sync(Component* c);
  void DestroyObject(GameObject* go, bool immediate);
  void DestroyComponent(Component* c, bool immediate);
  void EndDestroy(Component* c);
  void Unroot(GameObject* go);
  void AddRoot(GameObject* go);
  void DestroyScene(Scene* scene);
  GameObject* CloneTree(const GameObject& src, Transform* parent, detail::CloneRemap& remap);

  static inline World* current_ = nullptr;
  static constexpr int kUnloadPasses = 8;

  Clock clock_;
  RandomSource random_;
  ScreenState screen_;
  DelayedCalls delayed_{clock_, DelayedCalls::ZeroDelay::ThisPass, "delayed call"};
  DelayedCalls named_{clock_, DelayedCalls::ZeroDelay::NextFrame, "named call"};
  Resources resources_;
  std::unique_ptr<SceneManager> scenes_;
  std::unique_ptr<RoutineRunner> routines_;

  std::vector<GameObject*> roots_;
  std::vector<GameObject*> templates_;
  std::vector<Component*> updaters_, lateUpdaters_, pendingStarts_;
  std::vector<GameObject*> pendingObjects_;
  std::vector<Component*> pendingComponents_;
  std::vector<std::unique_ptr<Component>> detachedComponents_;
  std::vector<std::pair<Ref<Object>, double>> timedDestroys_;
  std::uint64_t objectOrder_ = 0;

  int buildDepth_ = 0;
  int templateDepth_ = 0;
  std::vector<Ref<GameObject>> pendingSync_;
  Scene* buildTarget_ = nullptr;

  struct Hook {
    HookId id;
    FrameStep step;
    std::function<void()> fn;
  };
  std::vector<Hook> hooks_;
  HookId nextHook_ = 1;

  std::unordered_map<std::type_index, std::shared_ptr<void>> services_;
  std::vector<std::shared_ptr<void>> serviceOrder_;
};

// --- the engine's free functions, on the current world
inline void Destroy(Object* object, float delay = 0) { World::Current().Destroy(object, delay); }
inline void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }
inline void DontDestroyOnLoad(GameObject* object) { World::Current().DontDestroyOnLoad(object); }
inline GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr,
                               bool keepWorld = false) {
  return World::Current().Instantiate(original, parent, keepWorld);
}
// Clones the object a component sits on and returns the copy's matching component.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*component.gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

// The first live T in all loaded scenes (kept objects included), active objects only unless
// includeInactive; deterministic: roots in order, each in pre-order.
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return static_cast<T*>(World::Current().FindFirst(TypeOf<T>(), includeInactive));
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (Component* c : World::Current().FindAll(TypeOf<T>(), includeInactive))
    out.push_back(static_cast<T*>(c));
  return out;
}

}  // namespace platform
