// How the object helpers take lists of objects, and what counts as "none".
//
// None is a null pointer, a handle that reads none, or a pointer to an object that has been
// destroyed (its memory lives to the end of the frame, but it is gone for the game). `Live`
// turns any of them into nullptr, and a live object into a plain pointer.
//
// `ObjectList<T>` is the argument type of every helper that takes an array of objects: it is
// made implicitly from a vector (or any range) of `T*`, of pointers to types derived from T, or
// of `Ref<T>` handles, and from a braced list of pointers. It keeps one entry per element, in
// order, with nullptr where an element is none, so positions stay those of the caller's array.
// It is a snapshot: destroying objects while walking it cannot disturb the walk.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <ranges>
#include <vector>

#include "platform/core/object.h"

namespace game {

// The object, or nullptr when it is none or destroyed.
template <class T>
T* Live(T* object) {
  return object && object->alive() ? object : nullptr;
}
template <class T>
T* Live(const platform::Ref<T>& handle) {
  return handle.get();
}

// An element type the lists accept for objects of type T.
template <class E, class T>
concept ObjectElement = requires(const E& e) {
  { Live(e) } -> std::convertible_to<T*>;
};

template <class T>
class ObjectList {
 public:
  ObjectList() = default;
  ObjectList(std::initializer_list<T*> items) {  // NOLINT: lists convert implicitly
    items_.reserve(items.size());
    for (T* item : items) items_.push_back(Live(item));
  }
  template <std::ranges::input_range R>
  requires(!std::same_as<std::remove_cvref_t<R>, ObjectList> &&
           ObjectElement<std::ranges::range_value_t<R>, T>)
      ObjectList(const R& items) {  // NOLINT: arrays and vectors convert implicitly
    if constexpr (std::ranges::sized_range<R>) items_.reserve(std::ranges::size(items));
    for (const auto& item : items) items_.push_back(Live(item));
  }

  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  // The element at i (nullptr when it is none); i must be inside the list.
  T* operator[](std::size_t i) const { return items_.at(i); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  const std::vector<T*>& items() const { return items_; }

 private:
  std::vector<T*> items_;
};

}  // namespace game
