/*
 * Maps relative paths to object templates and shared assets, both made on first load and then
 * kept. Loading checks the path first, looks for a finished result, and only then runs the
 * registered builder or factory under a guard. A run that yields nothing leaves no result behind,
 * so the next load tries again.
 */
#include "platform/core/resources.h"

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find(':') != std::string_view::npos || path.find('\\') != std::string_view::npos)
    return false;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    // Whole segments are compared: "a/../b" is refused at its second segment, while "a..b" passes.
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

void Resources::RegisterTemplate(std::string path, TemplateBuilder builder) {
  // Registering a path again replaces its builder, but a template already built from it is still
  // returned while alive.
  builders_[std::move(path)] = std::move(builder);
}

bool Resources::HasTemplate(std::string_view path) const {
  return builders_.find(path) != builders_.end();
}

GameObject* Resources::LoadTemplate(std::string_view path) {
  if (!IsSafePath(path)) {
    Log::Error("Resources: refused the path '" + std::string(path) + "'");
    return nullptr;
  }
  if (auto it = templates_.find(path); it != templates_.end() && it->second->alive())
    return it->second;
  auto b = builders_.find(path);
  if (b == builders_.end()) return nullptr;
  World& w = World::Current();
  GameObject* root = nullptr;
  {
    // The scope must be open while the builder runs, so that the objects it creates count as
    // template objects.
    World::TemplateScope scope(w);
    Guarded("building template " + std::string(path), nullptr, [&] { root = b->second(); });
  }
  if (!root) {
    Log::Error("Resources: the builder of '" + std::string(path) + "' made nothing");
    return nullptr;
  }
  templates_[std::string(path)] = root;
  return root;
}

std::shared_ptr<void> Resources::LoadAsset(std::type_index type, std::string_view path) {
  if (!IsSafePath(path)) {
    Log::Error("Resources: refused the path '" + std::string(path) + "'");
    return nullptr;
  }
  // The type is part of the key, so a text and a sprite can share one path.
  auto it = assets_.find(Key{type, std::string(path)});
  if (it == assets_.end()) return nullptr;
  Asset& a = it->second;
  // Assets stored with Add have no factory and come back as they are.
  if (!a.value && a.factory)
    Guarded("loading " + std::string(path), nullptr, [&] { a.value = a.factory(); });
  return a.value;
}

}  // namespace platform
