/*
 * Keeps the registry of component types and carries out what components and behaviours do by name.
 * Types enter the registry while the program's statics are initialised; later look-ups go through
 * it by name, or through a type's own flattened method table. Component calls either run a method
 * of the component itself or pass the message to its game object. Behaviour calls go to the
 * current World, whose named-call list and routine runner do the work, with the behaviour as
 * owner.
 */
#include "platform/core/component.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/routine_runner.h"
#include "platform/core/world.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(Component)
REGISTER_PLATFORM_COMPONENT(Behaviour)

// ---------------------------------------------------------------------------------- types

namespace {
// Built on first use, because registrations run from static initialisers of many source files in
// no fixed order. A multimap, since one name may be registered twice; std::less<> lets a
// string_view be looked up directly.
std::multimap<std::string, TypeInfo*, std::less<>>& Registry() {
  static std::multimap<std::string, TypeInfo*, std::less<>> registry;
  return registry;
}
}  // namespace

// Strips steps until none leads: "../.././levels/x.cpp" gives "levels/x.cpp". The result points
// into the caller's characters.
std::string_view ProjectPath(std::string_view file) {
  for (;;) {
    if (file.starts_with("./"))
      file.remove_prefix(2);
    else if (file.starts_with("../"))
      file.remove_prefix(3);
    else
      return file;
  }
}

// Only the pointer is kept, so the TypeInfo must outlive the registry's users; MakeType passes a
// function-local static.
void TypeInfo::Register(TypeInfo& type) { Registry().emplace(type.name, &type); }

std::vector<const TypeInfo*> TypeInfo::All() {
  std::vector<const TypeInfo*> all;
  for (const auto& [name, type] : Registry()) all.push_back(type);
  // Types of one name sit in registration order, which can vary between builds; the file as second
  // key makes the list repeatable.
  std::stable_sort(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) {
    return std::tie(a->name, a->file) < std::tie(b->name, b->file);
  });
  return all;
}

const TypeInfo* TypeInfo::Find(std::string_view name) {
  auto [begin, end] = Registry().equal_range(name);
  const TypeInfo* found = nullptr;
  // The first match stays unless it is a platform type and a game type follows. An unknown name
  // gives null.
  for (auto it = begin; it != end; ++it)
    if (!found || (found->platformType && !it->second->platformType)) found = it->second;
  return found;
}

// Derived methods go in before base ones, which is what lets FindMethod take its first exact match
// as the override. The entries point into the `methods` vectors, so those must not change
// afterwards.
const std::vector<TypeInfo::FlatMethod>& TypeInfo::Flatten() const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodEntry& m : t->methods) flat_.push_back({MethodKey(m.name), m.kind, &m});
  flattened_ = true;
  return flat_;
}

bool TypeInfo::HasMethod(std::string_view name) const {
  for (const TypeInfo* t = this; t; t = t->base)
    for (const MethodEntry& m : t->methods)
      if (m.name == name) return true;
  return false;
}

namespace detail {
// For example "Show (Spinner on 'Wheel')"; a null `who` leaves just "Show".
std::string DescribeCall(std::string_view what, const Object* who) {
  std::string out(what);
  if (const auto* c = dynamic_cast<const Component*>(who)) {
    out += " (" + c->type().name + " on '" + c->objectName() + "')";
  } else if (who) {
    out += " ('" + who->name() + "')";
  }
  return out;
}
void LogEscaped(std::string_view what, const Object* who, const char* error) {
  Log::Error("Exception in " + DescribeCall(what, who) + ": " + error);
}
}  // namespace detail

// ---------------------------------------------------------------------------------- component

Component::Component(const Component& other) : Object(other) {}

Transform* Component::transform() const { return gameObject_ ? gameObject_->transform() : nullptr; }

const std::string& Component::objectName() const {
  // Gives the returned reference something lasting to refer to when there is no game object.
  static const std::string none;
  return gameObject_ ? gameObject_->name() : none;
}

bool Component::CallMethod(std::string_view method, const Value& value) {
  const MethodEntry* m = type().FindMethod(method, value.kind());
  if (!m || !alive()) return false;
  // An exception ends inside the guard, so true means the method was called, not that it finished.
  Guarded(method, this, [&] { m->invoke(*this, value); });
  return true;
}

void Component::SendMessage(std::string_view method, const Value& value, bool requireReceiver) {
  if (gameObject_) gameObject_->SendMessage(method, value, requireReceiver);
}

void Component::SendMessage(std::string_view method) {
  if (gameObject_) gameObject_->SendMessage(method);
}

void Component::SendMessage(const MessageName& method, const Value& value, bool requireReceiver) {
  if (gameObject_) gameObject_->SendMessage(method, value, requireReceiver);
}

void Component::SendMessage(const MessageName& method) {
  if (gameObject_) gameObject_->SendMessage(method);
}

// ---------------------------------------------------------------------------------- behaviour

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (gameObject() && alive()) World::Current().Sync(this);
}

void Behaviour::Invoke(std::string_view method, float delay) { InvokeRepeating(method, delay, -1); }

void Behaviour::InvokeRepeating(std::string_view method, float delay, float interval) {
  // Looking up with None finds only methods that take no value; one that needs a float is reported
  // as missing.
  const MethodEntry* m = type().FindMethod(method, ValueKind::None);
  if (!m) {
    Log::Error("Trying to Invoke method: " + type().name + "." + std::string(method) +
               " couldn't be called.");
    return;
  }
  // Method tables are fixed once registered, so the entry may be kept.
  World::Current().named_.Repeat(
      delay, interval, m->name, [this, m] { m->invoke(*this, Value()); }, this);
}

void Behaviour::CancelInvoke(std::string_view method) {
  World::Current().named_.Cancel(this, method);
}

void Behaviour::CancelInvoke() { World::Current().named_.Cancel(this, std::nullopt); }

bool Behaviour::IsInvoking(std::string_view method) const {
  return World::Current().named_.IsPending(this, method);
}

bool Behaviour::IsInvoking() const { return World::Current().named_.IsPending(this, std::nullopt); }

RoutineHandle Behaviour::StartRoutine(Routine routine) {
  return StartRoutine("", std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::string_view name, Routine routine) {
  RoutineRunner& runner = *World::Current().routines_;
  // Stopping comes before starting, or the new routine would be stopped by its own name. Unnamed
  // routines skip this and run side by side.
  if (!name.empty()) runner.StopNamed(*this, name);
  return runner.Start(*this, std::string(name), std::move(routine));
}

void Behaviour::StopRoutine(const RoutineHandle& routine) {
  // A handle whose state is gone, or that belongs to another behaviour, is ignored.
  if (auto s = routine.state_.lock(); s && s->owner == this) World::Current().routines_->Stop(*s);
}

void Behaviour::StopRoutine(std::string_view name) {
  World::Current().routines_->StopNamed(*this, name);
}

void Behaviour::StopAllRoutines() { World::Current().routines_->StopAll(*this); }

}  // namespace platform
