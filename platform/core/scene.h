// Scenes: builders registered by name (their build index is the order of registration), one
// active scene at a time plus the kept objects, loads at once or in the background.
//
// `LoadScene` takes effect at the end of the frame: the old scene's objects get OnDisable and
// OnDestroy (their named calls, routines and tweens end), the new scene is built, its Awake and
// OnEnable run there and its Starts in the next frame. Kept objects (`DontDestroyOnLoad`), the
// run-wide delayed calls and the time scale survive. `LoadSceneAsync` reports progress from 0 to
// 0.9 over a number of frames, then switches the same way and reports done.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;
class World;

class Scene {
 public:
  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool isLoaded() const { return loaded_; }
  // The live root objects of this scene, in order.
  std::vector<GameObject*> GetRootGameObjects() const;

 private:
  friend class World;
  friend class SceneManager;
  std::string name_;
  int buildIndex_ = -1;
  bool loaded_ = false;
};

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // Always true here unless a caller holds the switch back; the switch waits for it.
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0;
  bool done_ = false;
  int frames_ = 0;
  int target_ = -1;
};

class SceneManager {
 public:
  using Builder = std::function<void()>;

  // Registers a scene; its build index is the number of scenes registered before it.
  void Register(std::string name, Builder builder);
  int sceneCountInBuildSettings() const { return static_cast<int>(builders_.size()); }
  bool Has(std::string_view name) const { return IndexOf(name) >= 0; }

  Scene* activeScene() const { return active_.get(); }
  // Unknown names and indices are logged and change nothing.
  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // How many frames a background load takes headless (at least 1).
  void SetBackgroundLoadFrames(int frames) { loadFrames_ = frames < 1 ? 1 : frames; }
  bool switchPending() const { return pending_ >= 0; }

  // The scene holding the objects kept across loads.
  Scene* keptScene() const { return kept_.get(); }

 private:
  friend class World;
  explicit SceneManager(World& world);
  int IndexOf(std::string_view name) const;
  // End of frame: advances background loads and performs a pending switch.
  void EndOfFrame();
  void Switch(int index);

  World& world_;
  std::vector<std::pair<std::string, Builder>> builders_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> kept_;
  std::vector<std::unique_ptr<Scene>> retired_;  // old scenes, freed with the world
  std::vector<std::shared_ptr<AsyncOperation>> loads_;
  int pending_ = -1;
  int loadFrames_ = 10;
};

}  // namespace platform
