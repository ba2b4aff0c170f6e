#include "content/art_preload.h"

#include <cctype>
#include <charconv>
#include <filesystem>
#include <map>
#include <set>
#include <utility>

#include "content/art.h"
#include "platform/base/log.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/io/files.h"
#include "platform/render/renderer.h"

namespace content::art::preload {

using namespace platform;

namespace {

// Texels copied to the renderer a step: an eighth of a 1920 x 1080 picture, under a
// millisecond, so the copies' budget is kept to within a step.
constexpr std::int64_t kUploadStep = 256 * 1024;

struct SceneList {
  std::vector<Entry> entries;
  std::set<std::string, std::less<>> keys;  // "NAME W H", as kept
  bool read = false;                        // the kept file was read
  bool changed = false;                     // entries noted since it was kept
};

// What a run has noted and prepared: a service of the world, so each run (each world) starts
// with nothing noted but the kept lists.
struct State {
  std::map<std::string, SceneList, std::less<>> lists;
  std::string noting;              // the scene whose pictures are noted
  std::vector<std::string> ended;  // scenes whose lists wait to be kept
  bool preparing = false;
  // Where Prepare stopped: the scene and how far.
  std::string preparedScene;
  std::size_t prepared = 0;
  // The pictures made, then copied to the renderer in steps once every one is made: the frame
  // that builds the scene would make what is not made yet, which costs more than the copies its
  // first frame makes of what is not copied. Not held here: the world's picture cache keeps
  // them for the scene they are made for, and one it let go needs no copy.
  std::vector<std::weak_ptr<Texture2D>> made;
  std::size_t uploaded = 0;
};

// The world's state; none without a world.
State* StateOf(World* world) { return world ? &world->Service<State>() : nullptr; }
State* CurrentState() { return StateOf(World::TryCurrent()); }

std::string Number(float v) {
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, v);
  return error == std::errc() ? std::string(text, end) : "0";
}

std::string Key(std::string_view name, Vector2 size) {
  return std::string(name) + " " + Number(size.x) + " " + Number(size.y);
}

// Scenes whose names make a plain file name keep a list; others are prepared only in this run.
std::filesystem::path ListFile(std::string_view scene) {
  if (scene.empty() || Folders::Cache().empty()) return {};
  for (char c : scene)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return {};
  return Folders::Cache() / "art" / "scenes" / (std::string(scene) + ".list");
}

void Add(SceneList& list, std::string_view name, Vector2 size) {
  std::string key = Key(name, size);
  if (!list.keys.insert(key).second) return;
  list.entries.push_back({std::string(name), size});
  list.changed = true;
}

// "NAME W H"; a line that does not read so is skipped (the list is only a hint).
bool Parse(std::string_view line, Entry& entry) {
  const auto h = line.rfind(' ');
  if (h == std::string_view::npos || h == 0) return false;
  const auto w = line.rfind(' ', h - 1);
  if (w == std::string_view::npos || w == 0) return false;
  const auto number = [](std::string_view text, float& out) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && out > 0 && out < 1e5f;
  };
  entry.name = std::string(line.substr(0, w));
  return number(line.substr(w + 1, h - w - 1), entry.canvasSize.x) &&
         number(line.substr(h + 1), entry.canvasSize.y);
}

SceneList& ListOf(State& s, std::string_view scene) {
  auto it = s.lists.find(scene);
  if (it == s.lists.end()) it = s.lists.emplace(std::string(scene), SceneList{}).first;
  SceneList& list = it->second;
  if (list.read) return list;
  list.read = true;
  const std::filesystem::path file = ListFile(scene);
  if (file.empty() || !Files::FileExists(file)) return list;
  Result<std::vector<std::string>> lines = Files::ReadLines(file);
  if (!lines) return list;
  const bool changed = list.changed;
  for (const std::string& line : *lines) {
    Entry entry;
    if (Parse(line, entry) && !Svg(entry.name).empty()) Add(list, entry.name, entry.canvasSize);
  }
  list.changed = changed;
  return list;
}

void Keep(State& s, std::string_view scene) {
  const std::filesystem::path file = ListFile(scene);
  SceneList& list = ListOf(s, scene);
  if (file.empty() || !list.changed) return;
  std::string text;
  for (const Entry& e : list.entries) text += Key(e.name, e.canvasSize) + "\n";
  if (const Status written = Files::WriteText(file, text); !written)
    Log::Warning("art: cannot keep the pictures of scene '" + std::string(scene) +
                 "': " + written.error());
  list.changed = false;
}

}  // namespace

void Asked(std::string_view name, Vector2 canvasSize) {
  World* world = World::TryCurrent();
  State* state = StateOf(world);
  if (!state || state->preparing) return;
  State& s = *state;
  const Scene* active = world->scenes().activeScene();
  if (!active || active->name().empty()) return;
  if (active->name() != s.noting) {
    if (!s.noting.empty()) s.ended.push_back(s.noting);
    s.noting = active->name();
  }
  Add(ListOf(s, s.noting), name, canvasSize);
}

bool Prepare(std::string_view scene, double budgetSeconds, double (*clock)(),
             double copyBudgetSeconds) {
  const double start = clock();
  World* world = World::TryCurrent();
  State* state = StateOf(world);
  if (!state) return true;
  State& s = *state;
  // The scene noted last has ended once another is up (the loading one, calling this).
  const Scene* active = world->scenes().activeScene();
  if (!s.noting.empty() && (!active || active->name() != s.noting))
    s.ended.push_back(std::exchange(s.noting, {}));
  for (const std::string& ended : std::exchange(s.ended, {})) Keep(s, ended);
  if (s.preparedScene != scene) {
    s.preparedScene = std::string(scene);
    s.prepared = 0;
    s.made.clear();
    s.uploaded = 0;
  }
  const SceneList& list = ListOf(s, scene);
  // Copied to the renderer too, so the scene's first frame finds its pictures there (none to
  // copy to without an open renderer).
  Renderer* renderer = world->TryService<Renderer>();
  if (renderer && !renderer->isOpen()) renderer = nullptr;
  s.preparing = true;
  bool stepped = false;  // at least one picture made or copied a call
  const auto spent = [&] { return stepped && clock() - start >= budgetSeconds; };
  while (s.prepared < list.entries.size() && !spent()) {
    stepped = true;
    const Entry& e = list.entries[s.prepared++];
    const std::shared_ptr<Sprite> sprite = Picture(e.name, e.canvasSize);
    if (sprite && sprite->sharedTexture()) s.made.push_back(sprite->sharedTexture());
  }
  s.preparing = false;
  // Copies have a budget of their own, smaller: a loading frame that copies is drawn anew
  // (another picture each step), and copies may run for the rest of the loading.
  const double copyStart = clock();
  bool copying = false;
  while (renderer && s.prepared >= list.entries.size() && s.uploaded < s.made.size() && !spent() &&
         !(copying && clock() - copyStart >= copyBudgetSeconds)) {
    stepped = copying = true;
    const std::shared_ptr<Texture2D> texture = s.made[s.uploaded].lock();
    if (!texture || renderer->Upload(texture, kUploadStep)) ++s.uploaded;
  }
  const bool copied = !renderer || s.uploaded >= s.made.size();
  return s.prepared >= list.entries.size() && copied;
}

std::string_view Preparing() {
  const State* s = CurrentState();
  return s && s->preparing ? std::string_view(s->preparedScene) : std::string_view();
}

void KeepNoted() {
  State* state = CurrentState();
  if (!state) return;
  State& s = *state;
  for (const std::string& ended : std::exchange(s.ended, {})) Keep(s, ended);
  if (!s.noting.empty()) Keep(s, s.noting);
}

std::vector<Entry> Noted(std::string_view scene) {
  State* s = CurrentState();
  return s ? ListOf(*s, scene).entries : std::vector<Entry>{};
}

}  // namespace content::art::preload
