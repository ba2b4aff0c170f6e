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
    o.index_ = static_cast<std::uint32_t>(slots_.size());
    slots_.push_back(Slot{&o, 1});
  } else {
    o.index_ = free_.back();
    free_.pop_back();
    slots_[o.index_].object = &o;
  }
  o.generation_ = slots_[o.index_].generation;
}

void Handles::Kill(Object& o) {
  Slot& s = slots_[o.index_];
  if (s.generation != o.generation_) return;
  // Generation 0 is what a none handle holds; never hand it out.
  if (++s.generation == 0) s.generation = 1;
  s.object = nullptr;
}

void Handles::Release(Object& o) {
  Kill(o);
  free_.push_back(o.index_);
}

void RefBase::Bind(const Object* o) {
  if (o) {
    index = o->index_;
    generation = o->generation_;
  } else {
    index = generation = 0;
  }
}

void CloneRemap::Begin() {
  outer_ = active_;
  active_ = this;
}

void CloneRemap::Finish() {
  active_ = outer_;
  for (RefBase* ref : tracked_)
    if (Object* copy = Find(ref->raw())) ref->Bind(copy);
  tracked_.clear();
}

}  // namespace detail
}  // namespace platform
