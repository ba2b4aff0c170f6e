/*
 * Runs the frames of one world and the life of its objects, from creation and cloning to
 * destruction. Sync compares what a component should be with its flags and calls Awake, OnEnable
 * or OnDisable; it also queues the component for RunStarts, and RunUpdates passes over it until
 * Start has run. An open BuildScope holds Sync back by queueing objects in pendingSync_.
 * Destruction runs its hooks at once but leaves the memory to Flush, at the end of a frame or
 * between unload passes, so raw pointers taken earlier in a frame stay valid while hooks run.
 */
#include "platform/core/world.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/routine_runner.h"

namespace platform {

namespace {
// Pre-order list of a subtree, taken before callbacks can change it.
void PreOrder(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* t : go->transform()->children()) PreOrder(t->gameObject(), out);
}
std::vector<GameObject*> PreOrder(GameObject* go) {
  std::vector<GameObject*> out;
  PreOrder(go, out);
  return out;
}
}  // namespace

World::World() {
  if (current_) throw std::logic_error("a world exists already; one world at a time");
  current_ = this;
  scenes_.reset(new SceneManager(*this));
  routines_ = std::make_unique<RoutineRunner>(*this);
}

World::~World() {
  // The end of the run unloads everything: hooks run as for a scene change. Hooks may create
  // objects; those go too, in further passes.
  Flush();  // what was destroyed (and perhaps unrooted at once) this frame
  // Each pass walks copies, since hooks may add or remove roots while it runs. The pointers stay
  // good because even DestroyImmediate only queues the free, which Flush then carries out.
  for (int pass = 0; pass < kUnloadPasses && !(roots_.empty() && templates_.empty()); ++pass) {
    for (GameObject* go : std::vector<GameObject*>(roots_)) DestroyObject(go, false);
    for (GameObject* go : std::vector<GameObject*>(templates_)) DestroyObject(go, false);
    Flush();
  }
  // What hooks still made after that is freed without hooks.
  while (!roots_.empty() || !templates_.empty()) {
    GameObject* go = roots_.empty() ? templates_.back() : roots_.back();
    Unroot(go);
    delete go;
  }
  routines_->StopEverything();
  delayed_.KillAll();
  named_.KillAll();
  hooks_.clear();
  // The map shares its services with serviceOrder_, so clearing it leaves that list with the
  // world's own last references; popping from the back then releases the newest first. current_ is
  // still set, so a service's destructor can reach the world.
  services_.clear();
  while (!serviceOrder_.empty()) serviceOrder_.pop_back();
  current_ = nullptr;
}

World& World::Current() {
  if (!current_) throw std::logic_error("no world: create a platform::World first");
  return *current_;
}

// ---------------------------------------------------------------------------------- frames

void World::Step(double realDelta) {
  clock_.Advance(realDelta);
  RunHooks(FrameStep::Input);
  RunHooks(FrameStep::Pointer);
  RunHooks(FrameStep::Contacts);
  RunStarts();
  RunUpdates(updaters_, false);
  routines_->ResumeDue(false);
  // A named call due in the same frame as a timed destroy runs before it.
  named_.RunDue();
  RunTimedDestroys();
  delayed_.RunDue();
  RunHooks(FrameStep::Tweens);
  RunUpdates(lateUpdaters_, true);
  RunHooks(FrameStep::Render);
  routines_->ResumeDue(true);
  RunHooks(FrameStep::Capture);
  // Frees come before EndOfFrame, so a scene switch starts without this frame's destroyed objects.
  Flush();
  scenes_->EndOfFrame();
}

World::HookId World::AddFrameHook(FrameStep step, std::function<void()> fn) {
  hooks_.push_back(Hook{nextHook_, step, std::move(fn)});
  return nextHook_++;
}

void World::RemoveFrameHook(HookId id) {
  for (Hook& h : hooks_)
    if (h.id == id) h.fn = nullptr;  // compacted after the step that may be walking it
}

void World::RunHooks(FrameStep step) {
  // The count is taken first, so a hook added for this step during the pass waits for the next
  // frame. Entries are reached by index, as adding may move the vector's storage.
  const std::size_t n = hooks_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (hooks_[i].step != step || !hooks_[i].fn) continue;
    auto fn = hooks_[i].fn;  // the hook may remove itself
    Guarded("frame hook", nullptr, fn);
  }
  std::erase_if(hooks_, [](const Hook& h) { return !h.fn; });
}

void World::RunStarts() {
  std::vector<Component*> batch;
  // A component queued by a Start in this batch lands in the emptied list and waits for the next
  // frame.
  batch.swap(pendingStarts_);
  for (Component* c : batch) {
    if (c->destroyed_ || c->started_) {
      c->startQueued_ = false;
      continue;
    }
    if (!c->live_) {  // disabled again before its first frame: Start waits for the next enable
      // startQueued_ stays true here, so Sync does not queue the component a second time when it
      // is enabled again.
      pendingStarts_.push_back(c);
      continue;
    }
    // Both flags change before the call, so a component that is disabled and enabled again inside
    // its Start is not queued for another.
    c->started_ = true;
    c->startQueued_ = false;
    Guarded("Start", c, [c] { c->Start(); });
  }
}

void World::RunUpdates(std::vector<Component*>& list, bool late) {
  // By index over the length at the start: what is added during the pass waits for its Start.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // EndDestroy clears live_, so components destroyed earlier in the pass are skipped while their
    // pointers are still in the list.
    if (!c->live_ || !c->started_) continue;
    if (late)
      Guarded("LateUpdate", c, [c] { c->LateUpdate(); });
    else
      Guarded("Update", c, [c] { c->Update(); });
  }
}

void World::RunTimedDestroys() {
  if (timedDestroys_.empty()) return;
  const double now = clock_.time();
  std::vector<Ref<Object>> due;
  // Due entries are taken out before anything is destroyed, because OnDestroy may add timed
  // destroys and would change the vector under erase_if. An entry whose object has gone is
  // dropped; a time equal to now is due.
  std::erase_if(timedDestroys_, [&](const auto& e) {
    if (!e.first) return true;
    if (e.second > now) return false;
    due.push_back(e.first);
    return true;
  });
  for (const Ref<Object>& o : due)
    if (Object* obj = o.get()) Destroy(obj);
}

// ---------------------------------------------------------------------------------- lifecycle

World::BuildScope::BuildScope(World& w) : world_(w) { ++world_.buildDepth_; }

World::BuildScope::~BuildScope() {
  if (--world_.buildDepth_ > 0) return;
  // Run the waiting hooks over the new trees, each from its top in pre-order, until building
  // them (hooks may build more) leaves nothing waiting.
  while (!world_.pendingSync_.empty()) {
    // Taken out first because hooks may queue more; held as Refs because hooks may destroy what
    // still waits.
    std::vector<Ref<GameObject>> pending;
    pending.swap(world_.pendingSync_);
    std::unordered_set<GameObject*> waiting;
    for (const auto& r : pending)
      if (GameObject* go = r.get()) waiting.insert(go), go->syncQueued_ = false;
    for (const auto& r : pending) {
      GameObject* top = r.get();
      if (!top || !waiting.count(top)) continue;
      bool nested = false;
      // With child C queued before its parent P, C is passed over here because P waits; P's walk
      // then syncs P and after it C. Without this, C would awake before its parent.
      for (Transform* p = top->transform()->parent(); p && !nested; p = p->parent())
        nested = waiting.count(p->gameObject()) > 0;
      if (nested) continue;
      // Erasing from the set tests and marks in one step, so each waiting object is synced once;
      // objects of the tree that were not waiting are left alone.
      for (GameObject* go : PreOrder(top))
        if (waiting.erase(go) && go->alive()) world_.Sync(go);
    }
  }
}

void World::OnCreated(GameObject* go) {
  if (buildDepth_ > 0 && !go->syncQueued_) {
    go->syncQueued_ = true;
    pendingSync_.push_back(go);
  }
}

void World::OnAttached(Component* c) {
  if (c->type().hasUpdate) updaters_.push_back(c);
  if (c->type().hasLateUpdate) lateUpdaters_.push_back(c);
  Sync(c);
}

void World::RefreshActivity(GameObject* go) {
  std::vector<GameObject*> changed;
  auto visit = [&](auto&& self, GameObject* o, bool parentActive) -> void {
    // An object is active only if its ancestors are: under an inactive parent a child with
    // activeSelf_ true gets false, and gets true again when the parent is switched on.
    bool now = parentActive && o->activeSelf_ && !o->isTemplate_ && !o->destroyed_;
    if (now != o->activeInHierarchy_) {
      o->activeInHierarchy_ = now;
      changed.push_back(o);
    }
    for (Transform* t : o->transform()->children()) self(self, t->gameObject(), now);
  };
  Transform* parent = go->transform()->parent();
  visit(visit, go, parent ? parent->gameObject()->activeInHierarchy_ : true);
  if (!changed.empty()) ++GameObject::structureChanges_;
  // Hooks run after the whole subtree has its new flags, so they do not see a half-changed tree.
  // One of them may destroy a later object, hence the alive test.
  for (GameObject* o : changed)
    if (o->alive()) Sync(o);
}

void World::Sync(GameObject* go) {
  ++GameObject::structureChanges_;
  if (buildDepth_ > 0) {
    OnCreated(go);
    return;
  }
  if (go->destroyed_ || go->isTemplate_) return;
  const std::size_t n = go->components_.size();
  // Hooks may add or remove components, which would upset a loop over the live list. Components
  // added meanwhile are synced by OnAttached.
  std::vector<Component*> snapshot;
  snapshot.reserve(n);
  for (auto& c : go->components_) snapshot.push_back(c.get());
  for (Component* c : snapshot) Sync(c);
}

void World::Sync(Component* c) {
  ++GameObject::structureChanges_;
  GameObject* go = c->gameObject_;
  if (buildDepth_ > 0) {
    OnCreated(go);
    return;
  }
  if (c->destroyed_ || go->destroyed_ || go->isTemplate_) return;
  // Awake needs only an active object, not an enabled component, and runs once per component. The
  // flag is set before the call so a nested Sync does not repeat it.
  if (go->activeInHierarchy_ && !c->awoken_) {
    c->awoken_ = true;
    Guarded("Awake", c, [c] { c->Awake(); });
    if (c->destroyed_) return;
  }
  // Read after Awake, which may have disabled the component or deactivated its object.
  const bool shouldLive = c->awoken_ && go->activeInHierarchy_ && c->enabled();
  if (shouldLive && !c->live_) {
    c->live_ = true;
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStarts_.push_back(c);
    }
    Guarded("OnEnable", c, [c] { c->OnEnable(); });
  } else if (!shouldLive && c->live_) {
    c->live_ = false;
    Guarded("OnDisable", c, [c] { c->OnDisable(); });
  }
  // Deactivating the object stops the component's routines; disabling the component alone does not
  // stop them here.
  if (!go->activeInHierarchy_ && !c->destroyed_) routines_->StopAll(*c);
}

// ---------------------------------------------------------------------------------- destroy

void World::Destroy(Object* object, double delay) {
  if (!object || !object->alive()) return;
  if (delay > 0) {
    // The object stays fully alive until RunTimedDestroys finds its time reached. It is held by a
    // Ref, so it may also go earlier.
    timedDestroys_.emplace_back(Ref<Object>(object), clock_.time() + delay);
    return;
  }
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyObject(go, false);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponent(c, false);
  else
    detail::Handles::Kill(*object);  // other objects (textures) end at once; owners free them
}

void World::DestroyImmediate(Object* object) {
  if (!object) return;
  // Tested before alive(), which a destroyed object fails. Its hooks have run already, so it only
  // has to leave its list and be queued: once detached, it is no longer freed with an ancestor.
  if (auto* go = dynamic_cast<GameObject*>(object); go && go->destroyed_) {
    // Destroyed earlier this frame (itself or with an ancestor): leave the child list now too.
    if (Transform* p = go->transform_->parent_)
      p->DetachChild(go->transform_);
    else
      Unroot(go);
    QueueFree(go);
    return;
  }
  if (!object->alive()) return;
  if (auto* go = dynamic_cast<GameObject*>(object))
    DestroyObject(go, true);
  else if (auto* c = dynamic_cast<Component*>(object))
    DestroyComponent(c, true);
  else
    detail::Handles::Kill(*object);
}

void World::EndDestroy(Component* c) {
  ++GameObject::structureChanges_;
  // Flag and handle go first, so a hook that destroys the same component again finds nothing to do
  // and lookups no longer return it.
  c->destroyed_ = true;
  ++c->gameObject_->componentSetChanges_;
  detail::Handles::Kill(*c);
  if (c->live_) {
    c->live_ = false;
    Guarded("OnDisable", c, [c] { c->OnDisable(); });
  }
  routines_->StopAll(*c);
  if (c->awoken_) Guarded("OnDestroy", c, [c] { c->OnDestroy(); });
}

void World::QueueFree(GameObject* go) {
  // Flush deletes every entry, so a second one would free the object twice.
  if (go->freeQueued_) return;
  go->freeQueued_ = true;
  pendingObjects_.push_back(go);
}

void World::DestroyObject(GameObject* go, bool immediate) {
  if (go->destroyed_) return;
  ++GameObject::structureChanges_;
  std::vector<GameObject*> subtree = PreOrder(go);
  // Gone for every handle and query first; then the hooks, over the subtree in pre-order.
  for (GameObject* o : subtree)
    if (!o->destroyed_) {
      o->destroyed_ = true;
      o->activeInHierarchy_ = false;
      detail::Handles::Kill(*o);
    }
  for (GameObject* o : subtree) {
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps)
      if (!c->destroyed_) EndDestroy(c);
  }
  // Only the top is queued; the descendants go with it.
  QueueFree(go);
  if (immediate) {
    if (Transform* p = go->transform_->parent_)
      p->DetachChild(go->transform_);
    else
      Unroot(go);
  }
}

void World::DestroyComponent(Component* c, bool immediate) {
  if (c->destroyed_) return;
  // This code follows transform_ without a null test, so a game object must keep its Transform for
  // life.
  if (c == c->gameObject_->transform_) {
    Log::Error("Can't destroy the Transform of '" + c->objectName() +
               "'; destroy the game object instead");
    return;
  }
  EndDestroy(c);
  GameObject* go = c->gameObject_;
  if (immediate && !go->destroyed_) {
    auto it = std::find_if(go->components_.begin(), go->components_.end(),
                           [c](const auto& p) { return p.get() == c; });
    if (it != go->components_.end()) {
      // Ownership moves here instead of ending, because one of the component's own methods may be
      // the caller; Flush frees it.
      detachedComponents_.push_back(std::move(*it));
      go->components_.erase(it);
      return;
    }
  }
  pendingComponents_.push_back(c);
}

void World::Flush() {
  // Every destroyed component leaves an entry, its own or its object's, in one of these three
  // lists, so when they are empty the update and start lists need no purge.
  if (pendingObjects_.empty() && pendingComponents_.empty() && detachedComponents_.empty()) return;
  auto dead = [](Component* c) { return c->destroyed_; };
  // Must come before the frees: the test reads each component, and a freed one left in a list
  // would be read next frame.
  std::erase_if(updaters_, dead);
  std::erase_if(lateUpdaters_, dead);
  std::erase_if(pendingStarts_, dead);
  for (Component* c : pendingComponents_) {
    GameObject* go = c->gameObject_;
    if (go->destroyed_) continue;  // goes with its object below
    std::erase_if(go->components_, [c](const auto& p) { return p.get() == c; });
  }
  pendingComponents_.clear();
  detachedComponents_.clear();
  // Detach everything first (parents are all still there), then free: an object destroyed on
  // its own before its parent is no longer among the parent's children when the parent goes.
  // Each parent's list is walked once for all its freed children together (one erase per child
  // would cost the square of the children freed under one parent), keeping the others' order.
  std::vector<GameObject*> objects;
  objects.swap(pendingObjects_);
  const bool anyRoot = std::any_of(objects.begin(), objects.end(),
                                   [](GameObject* go) { return !go->transform_->parent_; });
  for (GameObject* go : objects)
    if (Transform* p = go->transform_->parent_) p->DetachFreedChildren();  // its siblings too
  if (anyRoot) {
    auto gone = [](GameObject* go) { return go->freeQueued_; };
    std::erase_if(roots_, gone);
    std::erase_if(templates_, gone);
  }
  for (GameObject* go : objects) delete go;
}

void World::AddRoot(GameObject* go) {
  if (go->isTemplate_)
    templates_.push_back(go);
  else
    roots_.push_back(go);
}

void World::Unroot(GameObject* go) {
  std::erase(roots_, go);
  std::erase(templates_, go);
}

void World::DestroyScene(Scene* scene) {
  // Hooks may create objects in the scene being unloaded; those go too, in further passes.
  for (int pass = 0; pass < kUnloadPasses; ++pass) {
    bool any = false;
    for (GameObject* go : std::vector<GameObject*>(roots_))
      if (go->scene_ == scene && !go->destroyed_) {
        DestroyObject(go, false);
        any = true;
      }
    if (!any) return;
    // Frees everything queued so far, not only this scene's objects, so a caller must hold no
    // pointer to an object destroyed before.
    Flush();
  }
  Log::Warning("Scene '" + scene->name() + "': objects made while it unloaded were left");
}

void World::DontDestroyOnLoad(GameObject* object) {
  if (!object || !object->alive()) return;
  // The whole root tree is kept: a kept object cannot outlive its ancestors.
  Transform* root = object->transform()->root();
  // DestroyScene looks at scene_ on roots only, so changing the root is enough for the whole tree.
  root->gameObject()->scene_ = scenes_->keptScene();
}

// ---------------------------------------------------------------------------------- find

std::vector<Component*> World::FindAll(const TypeInfo& type, bool includeInactive) const {
  std::vector<Component*> out;
  auto visit = [&](auto&& self, const GameObject* go) -> void {
    // Leaving at an inactive object skips no active one, since what lies below it is inactive too.
    // Disabled components still count, and templates are not searched.
    if (go->destroyed_ || (!includeInactive && !go->activeInHierarchy_)) return;
    for (const auto& c : go->components_)
      if (!c->destroyed_ && c->type().IsA(type)) out.push_back(c.get());
    for (Transform* t : go->transform()->children()) self(self, t->gameObject());
  };
  for (GameObject* go : roots_) visit(visit, go);
  return out;
}

Component* World::FindFirst(const TypeInfo& type, bool includeInactive) const {
  Component* found = nullptr;
  auto visit = [&](auto&& self, const GameObject* go) -> void {
    if (found || go->destroyed_ || (!includeInactive && !go->activeInHierarchy_)) return;
    for (const auto& c : go->components_)
      if (!c->destroyed_ && c->type().IsA(type)) {
        found = c.get();
        return;
      }
    for (Transform* t : go->transform()->children()) self(self, t->gameObject());
  };
  for (GameObject* go : roots_) visit(visit, go);
  return found;
}

// ---------------------------------------------------------------------------------- clone

GameObject* World::CloneTree(const GameObject& src, Transform* parent, detail::CloneRemap& remap) {
  auto* copy = new GameObject(src.name());
  copy->order_ = ++objectOrder_;
  copy->activeSelf_ = src.activeSelf_;
  copy->layer = src.layer;
  copy->tag = src.tag;
  const TypeInfo& transformType = src.transform_->type();
  // A type with its own clone function is copied by it, so a class derived from Transform stays
  // whole; the plain copy constructor would slice it.
  Component* t =
      transformType.clone ? transformType.clone(*src.transform_) : new Transform(*src.transform_);
  copy->transform_ = static_cast<Transform*>(t);
  remap.Map(src, *copy);
  remap.Map(*src.transform_, *t);
  // A child takes the template flag of its parent, so a copy made under a template is a template
  // too and Sync runs no hooks on it. A root takes the flag from the open TemplateScope, and its
  // scene from buildTarget_ when that is set.
  if (parent) {
    copy->isTemplate_ = parent->gameObject()->isTemplate_;
    parent->AttachChild(copy->transform_, parent->childCount());
  } else {
    copy->isTemplate_ = templateDepth_ > 0;
    copy->scene_ = buildTarget_ ? buildTarget_ : scenes_->activeScene();
    AddRoot(copy);
  }
  copy->Attach(std::unique_ptr<Component>(t));
  copy->activeInHierarchy_ = copy->activeSelf_ && !copy->isTemplate_ &&
                             (!parent || parent->gameObject()->activeInHierarchy_);
  for (const auto& c : src.components_) {
    if (c.get() == src.transform_ || c->destroyed_) continue;
    Component* clone = nullptr;
    if (c->type().clone) {
      Guarded("clone", c.get(), [&] { clone = c->type().clone(*c); });
    } else {
      Log::Error("Cannot clone component " + c->type().name + " of '" + src.name() + "'");
    }
    // A component that gave no copy is left out, and the rest of the tree is still cloned.
    if (!clone) continue;
    remap.Map(*c, *clone);
    copy->Attach(std::unique_ptr<Component>(clone));
  }
  for (Transform* child : src.transform_->children())
    if (!child->gameObject()->destroyed_) CloneTree(*child->gameObject(), copy->transform_, remap);
  OnCreated(copy);
  return copy;
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent, bool keepWorld) {
  if (!original.alive()) {
    Log::Error("Instantiate: the original object has been destroyed");
    return nullptr;
  }
  if (parent && !parent->alive()) parent = nullptr;
  // Declared before remap so it closes last: Awake and OnEnable of the copy run at the return,
  // when handles, name and placement are done. With an outer scope open they wait for that one.
  BuildScope scope(*this);
  detail::CloneRemap remap;
  remap.Begin();
  GameObject* copy = CloneTree(original, parent, remap);
  remap.Finish();
  copy->SetName(original.name() + "(Clone)");
  if (keepWorld) {
    copy->transform_->SetPosition(original.transform_->position());
    copy->transform_->SetRotation(original.transform_->rotation());
  }
  return copy;
}

// ---------------------------------------------------------------------------------- facades

namespace Time {
// A float steps by about 2 ms at 20000 s, some five and a half hours, so long timings are better
// taken from timeAsDouble.
float time() { return static_cast<float>(World::Current().clock().time()); }
double timeAsDouble() { return World::Current().clock().time(); }
float deltaTime() { return static_cast<float>(World::Current().clock().deltaTime()); }
float unscaledDeltaTime() {
  return static_cast<float>(World::Current().clock().unscaledDeltaTime());
}
float unscaledTime() { return static_cast<float>(World::Current().clock().unscaledTime()); }
double unscaledTimeAsDouble() { return World::Current().clock().unscaledTime(); }
float realtimeSinceStartup() { return unscaledTime(); }
float timeScale() { return static_cast<float>(World::Current().clock().timeScale()); }
void SetTimeScale(float scale) { World::Current().clock().SetTimeScale(scale); }
int frameCount() { return static_cast<int>(World::Current().clock().frameCount()); }
}  // namespace Time

RandomSource& Random::Source() { return World::Current().random(); }

Quaternion RandomSource::Rotation() {
  // Uniform over all rotations (Shoemake's subgroup method).
  float u1 = Value(), u2 = Value() * 2 * mathf::kPi, u3 = Value() * 2 * mathf::kPi;
  // The squares of a and b add up to 1 for u1 from 0 to 1, so the result has unit length: u1 =
  // 0.25 gives 0.75 + 0.25.
  float a = std::sqrt(1 - u1), b = std::sqrt(u1);
  return Quaternion{a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)};
}

namespace Screen {
int width() { return World::Current().screen().width; }
int height() { return World::Current().screen().height; }
void SetSize(int width, int height) {
  if (width < 1 || height < 1) {
    Log::Warning("Screen size refused: " + std::to_string(width) + " x " + std::to_string(height));
    return;
  }
  ScreenState& s = World::Current().screen();
  s.width = width;
  s.height = height;
  // Raised on every accepted call, even with the same size, so a reader can compare it with the
  // value it saw last.
  ++s.version;
}
ScreenOrientation orientation() {
  // A square screen counts as landscape.
  return width() >= height() ? ScreenOrientation::Landscape : ScreenOrientation::Portrait;
}
unsigned version() { return World::Current().screen().version; }
}  // namespace Screen

}  // namespace platform
