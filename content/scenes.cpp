/*
 * Collects scene and template declarations in two lists during static initialisation and hands
 * them to a world later. Declaring only appends; sorting, dropping repeated names and adding the
 * click sound wait until the lists are read. `SceneRecords` and `RegisterScenes` both go through
 * `Sorted` and keep the first entry of each name, so the listing and the registered scenes agree.
 * `Sorted` returns pointers into the scene list, so no scene may be declared while they are in
 * use.
 */
#include "content/scenes.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "content/resources.h"

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "presentation/buttons/button_feedback.h"

namespace content {

namespace {

struct Declared {
  std::string name;
  int orderKey;
  std::function<void()> builder;
  // A view, so its characters must outlive the list; `CONTENT_SCENE` passes `__FILE__`, a literal
  // that lasts as long as the program.
  std::string_view file;
};

// Filled by static initialisers of every content file; a function-local list so that the order
// in which files initialise does not matter.
std::vector<Declared>& Declarations() {
  static std::vector<Declared> list;
  return list;
}

struct DeclaredTemplate {
  std::string path;
  std::function<platform::GameObject*()> builder;
};
std::vector<DeclaredTemplate>& Templates() {
  static std::vector<DeclaredTemplate> list;
  return list;
}

// The game's own scenes are the ones a child plays: each gets the default click, so that every
// button in it sounds when tapped (presentation/buttons/button_feedback.h).
bool IsGameScene(const Declared& d) { return d.file.starts_with("content/game/"); }

// Takes over the builder and returns one that runs it first and then adds the sound object, so the
// scene's own objects already exist by then.
std::function<void()> WithDefaultClick(std::function<void()> builder) {
  return [builder = std::move(builder)] {
    builder();
    platform::GameObject::Create("DefaultClickSound")->AddComponent<game::DefaultClickSound>();
  };
}

}  // namespace

bool DeclareScene(std::string name, int orderKey, std::function<void()> builder,
                  std::string_view file) {
  Declarations().push_back(
      {std::move(name), orderKey, std::move(builder), platform::ProjectPath(file)});
  return true;
}

bool DeclareTemplate(std::string path, std::function<platform::GameObject*()> builder) {
  Templates().push_back({std::move(path), std::move(builder)});
  return true;
}

// The declarations in build order.
static std::vector<const Declared*> Sorted() {
  std::vector<const Declared*> sorted;
  for (const Declared& d : Declarations()) sorted.push_back(&d);
  // Two scenes with key 100 go by name, "Salon" before "Views". Entries equal in both key and name
  // keep the order in which they were declared, which a plain sort would not promise; for one name
  // under two keys the lower key comes first and is the one kept.
  std::stable_sort(sorted.begin(), sorted.end(), [](const Declared* a, const Declared* b) {
    return std::tie(a->orderKey, a->name) < std::tie(b->orderKey, b->name);
  });
  return sorted;
}

std::vector<SceneRecord> SceneRecords() {
  std::vector<SceneRecord> records;
  // Holds views of the names in the declaration list, which outlives this call.
  std::set<std::string_view> seen;
  for (const Declared* d : Sorted())
    if (seen.insert(d->name).second) records.push_back({d->name, d->orderKey, d->file});
  return records;
}

std::vector<std::string> SceneNames() {
  std::vector<std::string> names;
  for (const SceneRecord& r : SceneRecords()) names.push_back(r.name);
  return names;
}

void RegisterScenes(platform::World& world) {
  RegisterResources(world);
  for (const DeclaredTemplate& t : Templates())
    world.resources().RegisterTemplate(t.path, t.builder);
  const std::vector<const Declared*> sorted = Sorted();
  std::set<std::string> seen;
  for (const Declared* d : sorted) {
    if (!seen.insert(d->name).second) {
      platform::Log::Error("content: scene \"" + d->name +
                           "\" is declared twice; the second is ignored");
      continue;
    }
    world.scenes().Register(d->name, IsGameScene(*d) ? WithDefaultClick(d->builder) : d->builder);
  }
}

}  // namespace content
