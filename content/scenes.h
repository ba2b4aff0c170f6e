// The game's scenes. Every scene file under content/ (game/, checks/<layer>/) declares its own
// scenes at load time with `CONTENT_SCENE`; `RegisterScenes` adds them all to a world, ordered by
// their order key, which gives the build indices. Nothing else needs to know a new scene file
// exists.
//
//   // content/game/map_scene.cpp
//   namespace { void BuildMap() { ... } }
//   CONTENT_SCENE("Map", content::order::kMap, BuildMap);
//
// Order keys: the game's scenes in the order below (so "Start" has build index 0), then
// demonstration and check scenes from `order::kDemo` on, ties broken by name.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class World;
}  // namespace platform

namespace content {

namespace order {
inline constexpr int kStart = 0;
inline constexpr int kMap = 1;
inline constexpr int kLoading = 2;
inline constexpr int kLv1 = 3;
inline constexpr int kLv2 = 4;
inline constexpr int kLv3 = 5;
inline constexpr int kCollection = 6;
inline constexpr int kDemo = 100;
}  // namespace order

// Declares a scene built by `builder`, declared in source file `file` (`__FILE__`); returns true
// so that it can initialise a static. A second declaration of a name is refused with a log line
// when the scenes are registered.
bool DeclareScene(std::string name, int orderKey, std::function<void()> builder,
                  std::string_view file);

// A declared scene: its name, its order key and its source file from the project root.
struct SceneRecord {
  std::string name;
  int orderKey = 0;
  std::string_view file;
};

// The declared scenes in build order, each name once (the first declaration).
std::vector<SceneRecord> SceneRecords();

// Declares a resource template (an object tree that code clones with `Instantiate`), built by
// `builder` on first load; returns true so that it can initialise a static.
bool DeclareTemplate(std::string path, std::function<platform::GameObject*()> builder);

// The names of the declared scenes, in build order.
std::vector<std::string> SceneNames();

// Registers the content resources (resources.h), every declared template and every declared
// scene with `world`. The game's own scenes (declared under content/game/) get a
// `DefaultClickSound` after their builder: every button a child taps there sounds.
void RegisterScenes(platform::World& world);

}  // namespace content

#define CONTENT_SCENE_CAT2(a, b) a##b
#define CONTENT_SCENE_CAT(a, b) CONTENT_SCENE_CAT2(a, b)
#define CONTENT_SCENE(name, orderKey, builder)                                     \
  [[maybe_unused]] static const bool CONTENT_SCENE_CAT(content_scene_, __LINE__) = \
      ::content::DeclareScene(name, orderKey, builder, __FILE__)
#define CONTENT_TEMPLATE(path, builder)                                               \
  [[maybe_unused]] static const bool CONTENT_SCENE_CAT(content_template_, __LINE__) = \
      ::content::DeclareTemplate(path, builder)
