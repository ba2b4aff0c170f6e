#include "platform/core/game_object.h"

#include <algorithm>
#include <span>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() {
  // Children die with their parent; they were destroyed (hooks run) before this.
  for (Transform* t : transform_->children_) delete t->gameObject_;
  transform_->children_.clear();
  components_.clear();
}

GameObject* GameObject::Create(std::string name, Transform* parent, const TypeInfo* transformType) {
  World& w = World::Current();
  auto* go = new GameObject(std::move(name));
  go->order_ = ++w.objectOrder_;
  Component* t = nullptr;
  if (transformType && transformType->IsA(Transform::StaticType()) && transformType->create)
    t = transformType->create();
  if (!t) t = new Transform();
  go->transform_ = static_cast<Transform*>(t);
  if (parent && !parent->alive()) {
    Log::Warning("GameObject '" + go->name() + "' created at the top: its parent is destroyed");
    parent = nullptr;
  }
  if (parent) {
    go->isTemplate_ = parent->gameObject()->isTemplate_;
    parent->AttachChild(go->transform_, parent->childCount());
  } else {
    go->isTemplate_ = w.templateDepth_ > 0;
    go->scene_ = w.buildTarget_ ? w.buildTarget_ : w.scenes_->activeScene();
    w.AddRoot(go);
  }
  go->activeInHierarchy_ =
      !go->isTemplate_ && (!parent || parent->gameObject()->activeInHierarchy_);
  go->Attach(std::unique_ptr<Component>(t));
  w.OnCreated(go);
  return go;
}

Scene* GameObject::scene() const { return transform_->root()->gameObject_->scene_; }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active || destroyed_) return;
  activeSelf_ = active;
  World::Current().RefreshActivity(this);
}

Component* GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  ++componentSetChanges_;
  World::Current().OnAttached(raw);
  return raw;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (destroyed_) {
    Log::Error("AddComponent " + type.name + ": '" + name() + "' has been destroyed");
    return nullptr;
  }
  if (!type.create || type.IsA(Transform::StaticType())) {
    Log::Error("Cannot add component " + type.name + " to '" + name() + "'");
    return nullptr;
  }
  Component* c = nullptr;
  if (!Guarded("creating " + type.name, this, [&] { c = type.create(); }) || !c) return nullptr;
  Attach(std::unique_ptr<Component>(c));
  return c->alive() ? c : nullptr;  // one that destroyed itself in Awake counts as absent
}

Component* GameObject::AddComponent(std::string_view typeName) {
  const TypeInfo* t = TypeInfo::Find(typeName);
  if (!t) {
    Log::Error("AddComponent: no component type named '" + std::string(typeName) + "'");
    return nullptr;
  }
  return AddComponent(*t);
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && c->type().IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::GetComponent(std::string_view typeName) const {
  const TypeInfo* t = TypeInfo::Find(typeName);
  return t ? GetComponent(*t) : nullptr;
}

std::vector<Component*> GameObject::Components(const TypeInfo& type) const {
  std::vector<Component*> out;
  for (const auto& c : components_)
    if (!c->destroyed_ && c->type().IsA(type)) out.push_back(c.get());
  return out;
}

std::vector<Component*> GameObject::GetAllComponents() const {
  return Components(Component::StaticType());
}

Component* GameObject::GetComponentInParent(const TypeInfo& type, bool includeInactive) const {
  for (const Transform* t = transform_; t; t = t->parent()) {
    const GameObject* go = t->gameObject_;
    if (!includeInactive && !go->activeInHierarchy_) continue;
    if (Component* c = go->GetComponent(type)) return c;
  }
  return nullptr;
}

Component* GameObject::GetComponentInChildren(const TypeInfo& type, bool includeInactive) const {
  if (destroyed_ || (!includeInactive && !activeInHierarchy_)) return nullptr;
  if (Component* c = GetComponent(type)) return c;
  for (Transform* t : transform_->children())
    if (Component* c = t->gameObject_->GetComponentInChildren(type, includeInactive)) return c;
  return nullptr;
}

std::vector<Component*> GameObject::ComponentsInChildren(const TypeInfo& type,
                                                         bool includeInactive) const {
  std::vector<Component*> out;
  auto visit = [&](auto&& self, const GameObject* go) -> void {
    if (go->destroyed_ || (!includeInactive && !go->activeInHierarchy_)) return;
    for (Component* c : go->Components(type)) out.push_back(c);
    for (Transform* t : go->transform_->children()) self(self, t->gameObject_);
  };
  visit(visit, this);
  return out;
}

Transform* GameObject::SetTransformType(const TypeInfo& type) {
  if (&transform_->type() == &type) return transform_;
  if (!type.IsA(Transform::StaticType()) || !type.create) {
    Log::Error("SetTransformType: " + type.name + " is not a transform");
    return transform_;
  }
  Transform* old = transform_;
  auto* t = static_cast<Transform*>(type.create());
  t->gameObject_ = this;
  t->localPosition_ = old->localPosition_;
  t->localRotation_ = old->localRotation_;
  t->localEuler_ = old->localEuler_;
  t->localScale_ = old->localScale_;
  t->parent_ = old->parent_;
  ++Transform::hierarchyChanges_;
  t->children_ = std::move(old->children_);
  old->children_.clear();
  for (Transform* c : t->children_) c->parent_ = t;
  if (t->parent_) std::replace(t->parent_->children_.begin(), t->parent_->children_.end(), old, t);
  old->parent_ = nullptr;
  World& w = World::Current();
  // The old transform is dead from here; its memory goes at the end of the frame.
  old->destroyed_ = true;
  detail::Handles::Kill(*old);
  w.detachedComponents_.push_back(std::move(components_[0]));
  components_[0].reset(t);
  ++componentSetChanges_;
  transform_ = t;
  if (t->type().hasUpdate) w.updaters_.push_back(t);
  if (t->type().hasLateUpdate) w.lateUpdaters_.push_back(t);
  w.Sync(t);
  return t;
}

// The receivers of the last few names sent: for each name and kind of value, which components
// answer it and through which method. Valid while `componentSetChanges_` has not moved: the
// receivers depend on nothing but which components the object has (method tables never change,
// disabled behaviours receive too, and activity is checked at every send), so changes elsewhere
// in the world leave them standing.
struct GameObject::MessageReceivers {
  struct Receiver {
    Component* component;
    const MethodEntry* method;
  };
  // The names a scene sends one object are few (show, hide, set a number...): enough entries for
  // them all, so a mix finds its receivers kept; a further name replaces the entries in turn.
  static constexpr std::size_t kNames = 8;
  struct Tag {
    MethodKey key;
    ValueKind kind;
  };
  struct Entry {
    std::string longName;  // a name the key alone does not tell apart
    std::vector<Receiver> list;
  };
  std::uint32_t stamp = 0;
  std::size_t next = 0;   // the entry the next new name takes once all are used
  std::vector<Tag> tags;  // apart from the lists, so a look-up reads a line or two
  std::vector<Entry> entries;

  const std::vector<Receiver>* Kept(std::string_view method, const MethodKey& key,
                                    ValueKind kind) const {
    // Walked by pointer: this runs for every message, and the tags are never out of range.
    const Tag* tag = tags.data();
    for (std::size_t i = 0, n = tags.size(); i < n; ++i, ++tag)
      if (tag->key == key && tag->kind == kind &&
          (key.Whole() || entries.data()[i].longName == method))
        return &entries.data()[i].list;
    return nullptr;
  }
  // The receivers of that name and kind on `go`, kept or looked up now.
  const std::vector<Receiver>& Find(const GameObject& go, std::string_view method,
                                    const MethodKey& key, ValueKind kind);
};

const std::vector<GameObject::MessageReceivers::Receiver>& GameObject::MessageReceivers::Find(
    const GameObject& go, std::string_view method, const MethodKey& key, ValueKind kind) {
  MessageReceivers& r = *this;
  if (r.stamp != go.componentSetChanges_) {
    r.tags.clear();
    r.entries.clear();
    r.next = 0;
    r.stamp = go.componentSetChanges_;
  } else if (const auto* kept = r.Kept(method, key, kind)) {
    return *kept;
  }
  std::size_t i = r.tags.size();
  if (i < MessageReceivers::kNames) {
    r.tags.push_back({key, kind});
    r.entries.emplace_back();
  } else {
    i = r.next;
    r.next = (r.next + 1) % MessageReceivers::kNames;
    r.tags[i] = {key, kind};
  }
  MessageReceivers::Entry& e = r.entries[i];
  e.list.clear();
  for (const auto& c : go.components_)
    if (!c->destroyed_)
      if (const MethodEntry* m = c->type().FindMethod(method, key, kind))
        e.list.push_back({c.get(), m});
  if (key.Whole())
    e.longName.clear();
  else
    e.longName.assign(method);
  return e.list;
}

void GameObject::SendMessage(std::string_view method, const Value& value, bool requireReceiver) {
  bool received = false;
  if (!destroyed_ && activeInHierarchy_) {
    const MethodKey key(method);
    const ValueKind kind = value.kind();
    // The receivers as they are now, copied: a receiver may add or remove components or send
    // other messages, which remakes the lists. The usual single receiver is copied alone.
    using Receiver = MessageReceivers::Receiver;
    if (!receivers_) receivers_ = std::make_unique<MessageReceivers>();
    const std::vector<Receiver>& list = receivers_->Find(*this, method, key, kind);
    // One receiver, unless an earlier receiver destroyed it.
    auto deliver = [&](const Receiver& r) {
      Component* c = r.component;
      if (c->destroyed_) return false;
      const MethodEntry* m = r.method;
      Guarded(method, c, [&] { m->invoke(*c, value); });
      return true;
    };
    if (list.size() == 1) {
      const Receiver only = *list.data();
      received = deliver(only);
    } else if (!list.empty()) {
      constexpr std::size_t kOnStack = 8;
      const std::size_t n = list.size();
      Receiver onStack[kOnStack];
      std::vector<Receiver> onHeap;
      Receiver* snapshot = onStack;
      if (n > kOnStack) {
        onHeap = list;
        snapshot = onHeap.data();
      } else {
        std::copy_n(list.data(), n, onStack);
      }
      for (const Receiver& r : std::span(snapshot, n)) received |= deliver(r);
    }
  }
  if (!received && requireReceiver)
    Log::Error("SendMessage " + std::string(method) + " has no receiver! ('" + name() + "')");
}

GameObject* GameObject::Find(std::string_view path) {
  bool rooted = !path.empty() && path.front() == '/';
  if (rooted) path.remove_prefix(1);
  std::vector<std::string_view> parts;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  // Does the path end at `go`, its segments naming go and its ancestors upwards?
  auto matches = [&](const GameObject* go) {
    const Transform* t = go->transform_;
    for (std::size_t i = parts.size(); i-- > 0; t = t->parent()) {
      if (!t || t->gameObject_->name() != parts[i]) return false;
    }
    return !rooted || t == nullptr;
  };
  GameObject* found = nullptr;
  auto visit = [&](auto&& self, GameObject* go) -> void {
    if (found || go->destroyed_ || !go->activeInHierarchy_) return;
    if (matches(go)) {
      found = go;
      return;
    }
    for (Transform* t : go->transform_->children()) self(self, t->gameObject_);
  };
  for (GameObject* go : World::Current().roots()) visit(visit, go);
  return found;
}

}  // namespace platform
