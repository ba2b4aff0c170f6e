/*
 * Pairs every object with a slot: the constructors, copying included, take one through Allocate
 * and the destructor gives it back through Release. Kill can come earlier, ending the object's
 * handles while its memory is still there.
 */
#include "platform/core/object.h"

namespace platform {

Object::Object() { detail::Handles::Allocate(*this); }
Object::Object(std::string name) : name_(std::move(name)) { detail::Handles::Allocate(*this); }
Object::Object(const Object& other) : name_(other.name_) { detail::Handles::Allocate(*this); }
Object::~Object() { detail::Handles::Release(*this); }

bool Object::alive() const { return detail::Handles::Alive(*this); }

namespace detail {

void Handles::Allocate(Object& o) {
  if (free_.empty()) {
    o.index_ = static_cast<std::uint32_t>(generations_.size());
    generations_.push_back(1);
    // push_back may have moved the storage, and handle checks read through this pointer.
    table_ = generations_.data();
  } else {
    o.index_ = free_.back();
    free_.pop_back();
  }
  o.generation_ = generations_[o.index_];
}

void Handles::Kill(Object& o) {
  std::uint8_t& g = generations_[o.index_];
  // Release calls Kill again for an object killed earlier; the compare keeps its generation from
  // being bumped twice.
  if (g == o.generation_) ++g;  // from 255 to 0: the slot is retired
}

void Handles::Release(Object& o) {
  Kill(o);
  if (generations_[o.index_] != 0) free_.push_back(o.index_);
}

void ThrowDestroyed() {
  throw DestroyedObjectError("the object of this reference has been destroyed");
}

void RefBase::Bind(const Object* o) {
  object = const_cast<Object*>(o);
  id = o ? o->instanceId() : 0;
}

void CloneRemap::Begin() {
  outer_ = active_;
  active_ = this;
}

void CloneRemap::Finish() {
  active_ = outer_;
  // Handles to objects outside the cloned tree find no copy and keep their target.
  for (RefBase* ref : tracked_)
    if (Object* copy = Find(ref->raw())) ref->Bind(copy);
  tracked_.clear();
}

}  // namespace detail
}  // namespace platform
