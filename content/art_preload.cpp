#include "content/art_preload.h"

#include <cctype>
#include <charconv>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>

#include "content/art.h"
#include "content/art_kept.h"
#include "content/resources.h"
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
  // Where Prepare stopped: the scene, its pictures (those noted, then those of the game's own
  // list not noted), how far through them, and those left to the maker (indices into `plan`).
  std::string preparedScene;
  std::vector<Entry> plan;
  std::size_t next = 0;
  std::vector<std::size_t> waiting;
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

// "NAME W H"; a line that does not read so is skipped (a list is only a hint).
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

// A list that cannot be written is logged by the cache folder's rule (platform/io/files.h); the
// scene is then prepared from the game's own list only.
void Keep(State& s, std::string_view scene) {
  const std::filesystem::path file = ListFile(scene);
  SceneList& list = ListOf(s, scene);
  if (file.empty() || !list.changed) return;
  std::string text;
  for (const Entry& e : list.entries) text += Key(e.name, e.canvasSize) + "\n";
  (void)Files::WriteText(file, text);
  list.changed = false;
}

// The game's own lists (content/resources/art/scenes.list): "[Scene]" opens a scene's list,
// "NAME W H" lines follow, '#' starts a comment. In the order the file gives the scenes.
using Lists = std::vector<std::pair<std::string, std::vector<Entry>>>;
const Lists& OwnLists() {
  static const Lists lists = [] {
    Lists read;
    for (const EmbeddedFile& file : EmbeddedFiles()) {
      if (file.path != "art/scenes" || file.extension != "list") continue;
      std::string_view rest = file.bytes;
      while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.ends_with('\r')) line.remove_suffix(1);
        Entry entry;
        if (line.size() > 2 && line.front() == '[' && line.back() == ']')
          read.emplace_back(std::string(line.substr(1, line.size() - 2)), std::vector<Entry>{});
        else if (!read.empty() && !line.starts_with('#') && Parse(line, entry))
          read.back().second.push_back(std::move(entry));
      }
    }
    return read;
  }();
  return lists;
}

// ---- The maker: kept pictures made on a thread of its own ----

// A picture to make at a pixel size. `svg` is embedded: it lives as long as the program.
struct Job {
  std::string name;
  std::string_view svg;
  int w = 0, h = 0;
};

std::string JobKey(std::string_view name, int w, int h) {
  return std::string(name) + " " + std::to_string(w) + "x" + std::to_string(h);
}

// Makes kept pictures (art_kept.h) that are not in the cache folder yet, one at a time: those the
// loader waits for first, in the order it asks, then the game's own lists' in their order. It
// touches nothing of a world: it rasterises pixels (SvgImage::RasterisePixels) and writes files,
// and the loader reads them back on the main thread. A cache folder that cannot be written stops
// it (nothing made could be handed over), and the loader makes what is left itself.
class Maker {
 public:
  static Maker& Get() {
    static Maker maker;
    return maker;
  }

  void Start(std::vector<Job> plan, bool waited) {
    Stop();
    std::lock_guard lock(mutex_);
    waited_ = waited;
    jobs_.clear();
    urgent_.clear();
    plan_.clear();
    next_ = 0;
    for (Job& job : plan) {
      std::string key = JobKey(job.name, job.w, job.h);
      if (jobs_.emplace(key, Slot{std::move(job), Stage::Waiting}).second)
        plan_.push_back(std::move(key));
    }
    stopping_ = broken_ = false;
    running_ = true;
    thread_ = std::thread([this] { Run(); });
  }

  // Waits for the picture being made, if any.
  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_all();
    done_.notify_all();
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    running_ = false;
  }

  // Main thread: asks for the picture before anything else not asked for yet. False when the
  // maker will not make it (not running, stopped by a cache folder it cannot write, or done with
  // it already): the caller makes it.
  bool Want(const Job& job) {
    std::unique_lock lock(mutex_);
    if (!running_ || broken_ || stopping_) return false;
    const std::string key = JobKey(job.name, job.w, job.h);
    const auto it = jobs_.try_emplace(key, Slot{job, Stage::Waiting}).first;
    if (it->second.stage == Stage::Done || it->second.stage == Stage::Failed) return false;
    if (it->second.stage == Stage::Waiting) urgent_.push_back(key);
    lock.unlock();
    wake_.notify_one();
    return true;
  }

  // Whether it takes pictures: started, not stopped, and writing the cache folder.
  bool Taking() {
    std::lock_guard lock(mutex_);
    return running_ && !broken_ && !stopping_;
  }

  // Whether the picture is still to come from the maker. When the loadings wait for it, this
  // waits until the maker is done with it (or stops) and says no.
  bool Pending(std::string_view name, int w, int h) {
    std::unique_lock lock(mutex_);
    const auto it = jobs_.find(JobKey(name, w, h));
    const auto pending = [&] {
      return it != jobs_.end() && running_ && !broken_ && !stopping_ &&
             (it->second.stage == Stage::Waiting || it->second.stage == Stage::Making);
    };
    if (waited_) done_.wait(lock, [&] { return !pending(); });
    return pending();
  }

 private:
  enum class Stage { Waiting, Making, Done, Failed };
  struct Slot {
    Job job;
    Stage stage;
  };

  ~Maker() { Stop(); }

  // The next picture to make, or none once stopping. Idle, it waits: the loader may ask for more.
  Slot* Next(std::unique_lock<std::mutex>& lock) {
    for (;;) {
      if (stopping_ || broken_) return nullptr;
      while (!urgent_.empty()) {
        Slot& slot = jobs_.at(urgent_.front());
        urgent_.pop_front();
        if (slot.stage == Stage::Waiting) return &slot;
      }
      while (next_ < plan_.size()) {
        Slot& slot = jobs_.at(plan_[next_++]);
        if (slot.stage == Stage::Waiting) return &slot;
      }
      wake_.wait(lock);
    }
  }

  void Run() {
    std::unique_lock lock(mutex_);
    while (Slot* slot = Next(lock)) {
      slot->stage = Stage::Making;
      const Job job = slot->job;
      lock.unlock();
      kept::Made made = kept::Made::Kept;
      if (!kept::Present(job.name, job.svg, job.w, job.h))
        made = kept::Make(job.name, job.svg, job.w, job.h);
      lock.lock();
      slot->stage = made == kept::Made::Kept ? Stage::Done : Stage::Failed;
      if (made == kept::Made::NotWritten) broken_ = true;
      done_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;                   // the maker: work asked for, or stop
  std::condition_variable done_;                   // a loading that waits: a picture done
  std::map<std::string, Slot, std::less<>> jobs_;  // by JobKey; slots never move
  std::deque<std::string> urgent_;                 // asked for by the loader
  std::vector<std::string> plan_;                  // the game's own lists, in order
  std::size_t next_ = 0;
  bool running_ = false, stopping_ = false, broken_ = false;
  bool waited_ = false;  // the loadings wait for what they leave to it
  std::thread thread_;
};

// Whether the picture is to be left to the maker: a kept size not in the cache folder yet, which
// the maker takes.
bool LeftToMaker(const Entry& e) {
  const std::string_view svg = Svg(e.name);
  const Vector2 px = PixelSize(e.canvasSize);
  const int w = int(px.x), h = int(px.y);
  if (svg.empty() || !kept::Kept(w, h) || !Maker::Get().Taking()) return false;
  return !kept::Present(e.name, svg, w, h) && Maker::Get().Want({e.name, svg, w, h});
}

bool StillWithMaker(const Entry& e) {
  const Vector2 px = PixelSize(e.canvasSize);
  return Maker::Get().Pending(e.name, int(px.x), int(px.y));
}

// The pictures to prepare for `scene`: those noted (kept from earlier runs and this one), then
// those of the game's own list for it that are not among them, so a first run has them too.
std::vector<Entry> PlanFor(State& s, std::string_view scene) {
  const SceneList& list = ListOf(s, scene);
  std::vector<Entry> plan = list.entries;
  for (const auto& [name, entries] : OwnLists()) {
    if (name != scene) continue;
    for (const Entry& e : entries)
      if (!list.keys.contains(Key(e.name, e.canvasSize))) plan.push_back(e);
  }
  return plan;
}

}  // namespace

std::vector<Entry> Listed(std::string_view scene) {
  for (const auto& [name, entries] : OwnLists())
    if (name == scene) return entries;
  return {};
}

MakingAhead::MakingAhead(bool loadingsWait) {
  std::vector<Job> plan;
  for (const auto& [scene, entries] : OwnLists()) {
    for (const Entry& e : entries) {
      const Vector2 px = PixelSize(e.canvasSize);
      if (const std::string_view svg = Svg(e.name);
          !svg.empty() && kept::Kept(int(px.x), int(px.y)))
        plan.push_back({e.name, svg, int(px.x), int(px.y)});
    }
  }
  Maker::Get().Start(std::move(plan), loadingsWait);
}

MakingAhead::~MakingAhead() { Maker::Get().Stop(); }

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
    s.plan = PlanFor(s, scene);
    s.next = 0;
    s.waiting.clear();
    s.made.clear();
    s.uploaded = 0;
  }
  // Copied to the renderer too, so the scene's first frame finds its pictures there (none to
  // copy to without an open renderer).
  Renderer* renderer = world->TryService<Renderer>();
  if (renderer && !renderer->isOpen()) renderer = nullptr;
  s.preparing = true;
  bool stepped = false;  // at least one picture made or copied a call
  const auto spent = [&] { return stepped && clock() - start >= budgetSeconds; };
  const auto make = [&](const Entry& e) {
    stepped = true;
    const std::shared_ptr<Sprite> sprite = Picture(e.name, e.canvasSize);
    if (sprite && sprite->sharedTexture()) s.made.push_back(sprite->sharedTexture());
  };
  // In order; a picture not in the cache folder yet is left to the maker, whose rasterising
  // would hold this frame up for as long as 140 ms. Then those the maker has finished (read back
  // from the cache folder).
  while (s.next < s.plan.size() && !spent()) {
    const std::size_t i = s.next++;
    if (LeftToMaker(s.plan[i]))
      s.waiting.push_back(i);
    else
      make(s.plan[i]);
  }
  for (auto it = s.waiting.begin(); it != s.waiting.end() && !spent();) {
    if (StillWithMaker(s.plan[*it])) {
      ++it;
      continue;
    }
    make(s.plan[*it]);
    it = s.waiting.erase(it);
  }
  s.preparing = false;
  const bool allMade = s.next >= s.plan.size() && s.waiting.empty();
  // Copies have a budget of their own, smaller: a loading frame that copies is drawn anew
  // (another picture each step), and copies may run for the rest of the loading.
  const double copyStart = clock();
  bool copying = false;
  while (renderer && allMade && s.uploaded < s.made.size() && !spent() &&
         !(copying && clock() - copyStart >= copyBudgetSeconds)) {
    stepped = copying = true;
    const std::shared_ptr<Texture2D> texture = s.made[s.uploaded].lock();
    if (!texture || renderer->Upload(texture, kUploadStep)) ++s.uploaded;
  }
  const bool copied = !renderer || s.uploaded >= s.made.size();
  return allMade && copied;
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
