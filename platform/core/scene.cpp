/*
 * Holds the table of scene builders and carries out scene switches in two phases. The load calls
 * only record a request, in pending_ or as an operation in loads_. EndOfFrame turns ripe
 * operations into a pending index and runs Switch at most once per call. Table entries are
 * replaced or appended here, not removed, so a recorded index still fits when it is used.
 */
#include "platform/core/scene.h"

#include <algorithm>

#include "platform/base/guard.h"
#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* go : World::Current().roots())
    if (go->alive() && go->scene() == this) out.push_back(go);
  return out;
}

SceneManager::SceneManager(World& world) : world_(world) {
  // A nameless scene with build index -1 stands in until the first switch, which can then tear it
  // down like any other.
  active_ = std::make_unique<Scene>();
  active_->loaded_ = true;
  kept_ = std::make_unique<Scene>();
  kept_->name_ = "DontDestroyOnLoad";
  kept_->loaded_ = true;
}

void SceneManager::Register(std::string name, Builder builder) {
  if (Has(name)) {
    Log::Warning("Scene '" + name + "' registered twice; the later builder is used");
    // Replaced in place, so the scene keeps its build index.
    builders_[IndexOf(name)].second = std::move(builder);
    return;
  }
  builders_.emplace_back(std::move(name), std::move(builder));
}

int SceneManager::IndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < builders_.size(); ++i)
    if (builders_[i].first == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::LoadScene(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
    return;
  }
  // There is one slot: a later request in the same frame overwrites this one.
  pending_ = i;
}

void SceneManager::LoadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    Log::Error("Scene with build index " + std::to_string(buildIndex) +
               " couldn't be loaded: no such scene");
    return;
  }
  pending_ = buildIndex;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
  int i = IndexOf(name);
  if (i < 0) Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: no such scene");
  return LoadSceneAsync(i < 0 ? -1 : i);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
    // Nothing to load: report done at once so that callers waiting on it go on.
    op->progress_ = 1;
    op->done_ = true;
    return op;
  }
  op->target_ = buildIndex;
  loads_.push_back(op);
  return op;
}

void SceneManager::EndOfFrame() {
  std::vector<std::shared_ptr<AsyncOperation>> finishing;
  for (auto& op : loads_) {
    op->frames_++;
    // With 10 load frames the third call gives 0.27 and the tenth 0.9, where a held operation
    // stays.
    op->progress_ = std::min(0.9f, 0.9f * op->frames_ / loadFrames_);
    if (op->frames_ >= loadFrames_ && op->allowSceneActivation) {
      // Overrides an earlier LoadScene. If several operations ripen together, the last one started
      // wins, yet all are reported done.
      pending_ = op->target_;
      finishing.push_back(op);
    }
  }
  std::erase_if(loads_, [&](const auto& op) {
    return std::find(finishing.begin(), finishing.end(), op) != finishing.end();
  });
  if (pending_ < 0) return;
  int index = pending_;
  // Cleared before the switch, so that a load requested during it is kept for the next call.
  pending_ = -1;
  Switch(index);
  for (auto& op : finishing) {
    op->progress_ = 1;
    op->done_ = true;
  }
}

void SceneManager::Switch(int index) {
  Scene* old = active_.get();
  world_.DestroyScene(old);
  world_.Flush();
  old->loaded_ = false;
  // Retired rather than freed, so Scene pointers held elsewhere stay valid.
  retired_.push_back(std::move(active_));
  active_ = std::make_unique<Scene>();
  active_->name_ = builders_[index].first;
  active_->buildIndex_ = index;
  active_->loaded_ = true;
  Builder builder = builders_[index].second;  // the builder may register scenes
  World::BuildScope scope(world_);
  world_.buildTarget_ = active_.get();
  Guarded("building scene " + active_->name_, nullptr, builder);
  world_.buildTarget_ = nullptr;
}

}  // namespace platform
