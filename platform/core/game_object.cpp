#include "platform/core/game_object.h"

#include <algorithm>
#include <bit>
#include <span>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
//
// Every message looks here first, so the look-up is made of few instructions and fewer guesses:
// each kept name has a 32-bit print of its key and kind, all eight prints are compared at once
// (no walk whose exit changes with the name), and only the slot whose print matches is compared
// in full. A name with exactly one receiver keeps it beside its key, so a message to it reads
// one slot and jumps to the method.
struct GameObject::MessageReceivers {
  using Receiver = MessageReceiver;
  // The names a scene sends one object are few (show, hide, set a number...): enough slots for
  // them all, so a mix finds its receivers kept; a further name replaces the slots in turn.
  static constexpr std::size_t kNames = 8;
  // What a message reads of its slot, on one cache line: the key, and the receiver when there
  // is exactly one. The size and kind are one word, marked for a name longer than its key so
  // that the quick compare never takes it.
  struct alignas(64) Hot {
    std::uint64_t head = 0, tail = 0, sizeKind = 0;
    Receiver only{nullptr, nullptr};
  };
  struct Cold {
    std::vector<Receiver> list;
    std::string longName;  // a name the key alone does not tell apart
  };
  static constexpr std::uint64_t kLongName = std::uint64_t(1) << 63;
  static std::uint64_t SizeKind(const MessageName& m, ValueKind kind) {
    return m.sized | std::uint64_t(kind);
  }

  // 0 marks a free slot: a name's print is never 0.
  alignas(16) std::uint32_t prints[kNames] = {};
  std::uint32_t stamp = 0;
  std::uint32_t used = 0;  // slots taken, from the front
  std::uint32_t next = 0;  // the slot the next new name takes once all are used
  Hot hot[kNames];
  Cold cold[kNames];

  // The slots whose print is `print`, one bit each.
  unsigned Matching(std::uint32_t print) const {
#if defined(__SSE2__)
    const __m128i p = _mm_set1_epi32(int(print));
    const __m128i lo = _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(prints)), p);
    const __m128i hi =
        _mm_cmpeq_epi32(_mm_load_si128(reinterpret_cast<const __m128i*>(prints + 4)), p);
    return unsigned(_mm_movemask_ps(_mm_castsi128_ps(lo))) |
           unsigned(_mm_movemask_ps(_mm_castsi128_ps(hi))) << 4;
#else
    unsigned bits = 0;
    for (std::size_t i = 0; i < kNames; ++i) bits |= unsigned(prints[i] == print) << i;
    return bits;
#endif
  }
  // True if slot i holds that name of up to 16 bytes and kind (longer names never match here).
  bool Holds(std::size_t i, const MessageName& m, std::uint64_t sizeKind) const {
    return hot[i].head == m.key.head && hot[i].tail == m.key.tail && hot[i].sizeKind == sizeKind;
  }
  // The kept slot of that name and kind, or -1.
  int Kept(const MessageName& m, ValueKind kind) const {
    const std::uint64_t sizeKind = SizeKind(m, kind);
    for (unsigned bits = Matching(m.Print(kind)); bits; bits &= bits - 1) {
      const auto i = std::size_t(std::countr_zero(bits));
      if (m.key.Whole() ? Holds(i, m, sizeKind)
                        : Holds(i, m, sizeKind | kLongName) && cold[i].longName == m.name)
        return int(i);
    }
    return -1;
  }
  // Looks the receivers of that name and kind up on `go` and keeps them, dropping every kept
  // name first if the object's components changed since they were kept.
  std::size_t LookUp(const GameObject& go, const MessageName& m, ValueKind kind);
};

std::size_t GameObject::MessageReceivers::LookUp(const GameObject& go, const MessageName& m,
                                                 ValueKind kind) {
  if (stamp != go.componentSetChanges_) {
    std::fill(std::begin(prints), std::end(prints), 0u);
    used = next = 0;
    stamp = go.componentSetChanges_;
  }
  std::size_t i = used;
  if (i < kNames) {
    ++used;
  } else {
    i = next;
    next = (next + 1) % kNames;
  }
  Hot& h = hot[i];
  Cold& c = cold[i];
  prints[i] = m.Print(kind);
  h.head = m.key.head;
  h.tail = m.key.tail;
  h.sizeKind = SizeKind(m, kind) | (m.key.Whole() ? 0 : kLongName);
  c.list.clear();
  for (const auto& component : go.components_)
    if (!component->destroyed_)
      if (const MethodEntry* method = component->type().FindMethod(m.name, m.key, kind))
        c.list.push_back({component.get(), method});
  h.only = c.list.size() == 1 ? c.list.front() : Receiver{nullptr, nullptr};
  if (m.key.Whole())
    c.longName.clear();
  else
    c.longName.assign(m.name);
  return i;
}

// One receiver, unless an earlier receiver of the same message destroyed it.
inline bool GameObject::Deliver(const MessageReceiver& r, const Value& value) {
  Component* c = r.component;
  if (c->destroyed_) return false;
  r.method->deliver(*c, value, *r.method);
  return true;
}

// Out of the single receiver's way: several receivers are copied first (a receiver may add or
// remove components or send other messages, which remakes the lists).
[[gnu::noinline]] bool GameObject::DeliverToEach(const std::vector<MessageReceiver>& list,
                                                 const Value& value) {
  constexpr std::size_t kOnStack = 8;
  const std::size_t n = list.size();
  MessageReceiver onStack[kOnStack];
  std::vector<MessageReceiver> onHeap;
  MessageReceiver* snapshot = onStack;
  if (n > kOnStack) {
    onHeap = list;
    snapshot = onHeap.data();
  } else {
    std::copy_n(list.data(), n, onStack);
  }
  bool received = false;
  for (const MessageReceiver& r : std::span(snapshot, n)) received |= Deliver(r, value);
  return received;
}

namespace {
const Value kNoValue;

[[gnu::cold, gnu::noinline]] void ReportNoReceiver(std::string_view method,
                                                   const std::string& name) {
  Log::Error("SendMessage " + std::string(method) + " has no receiver! ('" + name + "')");
}
}  // namespace

const std::vector<GameObject::MessageReceiver>& GameObject::ReceiversOf(const MessageName& method,
                                                                        ValueKind kind) {
  if (!receivers_) receivers_ = std::make_unique<MessageReceivers>();
  MessageReceivers& kept = *receivers_;
  int i = kept.stamp == componentSetChanges_ ? kept.Kept(method, kind) : -1;
  if (i < 0) i = int(kept.LookUp(*this, method, kind));
  return kept.cold[std::size_t(i)].list;
}

// Every message that is not one kept receiver's: none kept yet, several receivers, none, or the
// one receiver gone. Out of line, so the common message saves no registers for it.
[[gnu::noinline]] void GameObject::SendLookingUp(const MessageName& method, const Value& value,
                                                 bool requireReceiver) {
  bool received = false;
  if (!destroyed_ && activeInHierarchy_) {
    const std::vector<MessageReceiver>& list = ReceiversOf(method, value.kind());
    if (list.size() == 1) {
      const MessageReceiver only = list.front();  // copied: the message may remake the list
      received = Deliver(only, value);
    } else if (!list.empty()) {
      received = DeliverToEach(list, value);
    }
  }
  if (!received && requireReceiver) [[unlikely]]
    ReportNoReceiver(method.name, name());
}

// The common message: a name kept with one receiver, ending in a jump to the method's guarded
// call; a kept name nothing answers returns at once. Everything else (a long name, two kept
// names of one print, several receivers) goes the way above, also by a jump, so this path calls
// nothing and saves no registers. Inline in both sends, with the value's kind known for a
// message that carries none.
[[gnu::always_inline]] inline void GameObject::Send(const MessageName& method, const Value& value,
                                                    ValueKind kind, bool requireReceiver) {
  const MessageReceivers* kept = receivers_.get();
  if (!destroyed_ && activeInHierarchy_ && kept && kept->stamp == componentSetChanges_) [[likely]]
    if (const unsigned bits = kept->Matching(method.Print(kind))) [[likely]] {
      const auto i = std::size_t(std::countr_zero(bits));
      if (kept->Holds(i, method, MessageReceivers::SizeKind(method, kind))) [[likely]] {
        const MessageReceiver r = kept->hot[i].only;
        if (r.component && !r.component->destroyed_) [[likely]]
          return r.method->deliver(*r.component, value, *r.method);
        if (kept->cold[i].list.empty() && !requireReceiver) return;
      }
    }
  SendLookingUp(method, value, requireReceiver);
}

void GameObject::SendMessage(const MessageName& method, const Value& value, bool requireReceiver) {
  Send(method, value, value.kind(), requireReceiver);
}

void GameObject::SendMessage(const MessageName& method) {
  Send(method, kNoValue, ValueKind::None, false);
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
