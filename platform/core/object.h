// Engine objects and the weak handles that refer to them.
//
// Every game object, component and texture is an `Object`. Anything that keeps a reference to one
// beyond the current call keeps a `Ref<T>`: a handle (address, slot index + generation) that reads
// as none the moment its target is destroyed, so stale references can never reach freed or dead
// objects.
// Dereferencing a none handle throws `DestroyedObjectError`, which the engine's guard logs.
//
// Handles are main-thread only.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace platform {

class World;

// Thrown when code reaches through a handle whose object is gone.
class DestroyedObjectError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace detail {
class Handles;
struct RefBase;
}  // namespace detail

class Object {
 public:
  virtual ~Object();

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }

  // False from the moment the object is destroyed (its memory may live to the end of the frame).
  bool alive() const;
  // A number unique for the run: its slot and generation, and a slot never repeats a generation.
  std::uint64_t instanceId() const { return (std::uint64_t(generation_) << 32) | index_; }

 protected:
  Object();
  explicit Object(std::string name);
  // A copy is a new object: new identity, same name.
  Object(const Object& other);
  Object& operator=(const Object&) = delete;

 private:
  friend class detail::Handles;
  friend struct detail::RefBase;

  std::string name_;
  std::uint32_t index_ = 0;
  std::uint32_t generation_ = 0;
};

namespace detail {

// The table behind every handle: slot i holds the generation of the object living in it.
// Destroying an object bumps its slot's generation, which turns every handle to it into none.
// A handle keeps its object's address beside the slot and generation, so reading it is one
// generation compare and the object's address needs no load that waits on the table.
// A generation is one byte, so the table is one byte a slot: for the tens of thousands of
// objects of a scene it stays in the first-level cache, and a dereference costs little more than
// the object's own load. A slot whose 255 generations are used up is retired (never handed out
// again), so a generation is never reused: a retired slot costs one byte per 255 objects made.
class Handles {
 public:
  // `id` is an object's instance id: its slot in the low half, its generation in the high.
  // The slot is always in the table (handles are taken from objects that hold one), so it is
  // read through the bare pointer: no range check in checked builds, one load in every build.
  static bool Matches(std::uint64_t id) { return table_[std::uint32_t(id)] == id >> 32; }
  static void Allocate(Object& o);
  static void Kill(Object& o);     // handles read none from now on
  static void Release(Object& o);  // memory goes; the slot may be reused
  static bool Alive(const Object& o) { return table_[o.index_] == o.generation_; }

 private:
  // 0 is what a none handle and a retired slot hold; slot 0 never matches a handle.
  static inline std::vector<std::uint8_t> generations_ = {1};
  static inline std::uint8_t* table_ = generations_.data();  // follows generations_ as it grows
  static inline std::vector<std::uint32_t> free_;
};

// Out of line, so a dereference's fast path stays small.
[[noreturn]] void ThrowDestroyed();

// What every Ref<T> holds. The address is read only while the generation matches, that is
// while the object it was taken from is alive. The slot and generation are one word (the
// object's instance id), so a dereference reads the handle in two loads.
struct RefBase {
  Object* object = nullptr;
  std::uint64_t id = 0;  // 0: none

  Object* raw() const { return Handles::Matches(id) ? object : nullptr; }
  void Bind(const Object* o);
};

// While an object tree is cloned, every handle copied into the copy is noted, so that handles
// pointing inside the original tree can be turned to the matching copies afterwards.
class CloneRemap {
 public:
  static CloneRemap* active() { return active_; }
  void Track(RefBase* ref) { tracked_.insert(ref); }
  void Untrack(RefBase* ref) { tracked_.erase(ref); }
  void Map(const Object& from, Object& to) { map_[&from] = &to; }
  Object* Find(const Object* from) const {
    auto it = map_.find(from);
    return it == map_.end() ? nullptr : it->second;
  }
  // Starts noting; `Finish` turns the noted handles to the copies and stops.
  void Begin();
  void Finish();

 private:
  static inline CloneRemap* active_ = nullptr;
  CloneRemap* outer_ = nullptr;
  std::unordered_set<RefBase*> tracked_;
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace detail

// A weak handle to an object of type T (or derived). None by default.
template <class T>
class Ref : private detail::RefBase {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}            // NOLINT: none converts implicitly, as null pointers do
  Ref(T* object) { Bind(object); }  // NOLINT: taking a handle to an object is implicit
  // Upcasts like pointers, keeping the identity: a handle to a destroyed object stays one.
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other)  // NOLINT: implicit, as pointers
      : RefBase(static_cast<const detail::RefBase&>(other)) {
    Note();
  }

  Ref(const Ref& other) : RefBase(other) { Note(); }
  Ref(Ref&& other) noexcept : RefBase(other) { Note(); }
  Ref& operator=(const Ref& other) {
    RefBase::operator=(other);
    Note();
    return *this;
  }
  Ref& operator=(Ref&& other) noexcept { return *this = static_cast<const Ref&>(other); }
  ~Ref() {
    if (auto* remap = detail::CloneRemap::active()) remap->Untrack(this);
  }

  // The object, or nullptr when none or destroyed.
  T* get() const { return static_cast<T*>(raw()); }
  // The object; throws DestroyedObjectError when none.
  T& operator*() const { return *Checked(); }
  T* operator->() const { return Checked(); }
  explicit operator bool() const { return raw() != nullptr; }
  // True once taken from an object, even if that object is gone since; false for none.
  bool bound() const { return id >> 32 != 0; }
  // The object as its base type, or nullptr.
  using RefBase::raw;

  // Identity: two handles are equal when they were taken from the same object, even once it is
  // destroyed; a handle equals a pointer to its object.
  bool operator==(const Ref& o) const { return id == o.id; }
  bool operator==(const T* p) const { return *this == Ref(const_cast<T*>(p)); }
  bool operator==(std::nullptr_t) const { return raw() == nullptr; }

 private:
  template <class U>
  friend class Ref;

  // Branches on the generation itself, so the object's address never waits for the table.
  T* Checked() const {
    if (!detail::Handles::Matches(id)) [[unlikely]]
      detail::ThrowDestroyed();
    return static_cast<T*>(object);
  }
  void Note() {
    if (auto* remap = detail::CloneRemap::active()) remap->Track(this);
  }
};

}  // namespace platform
