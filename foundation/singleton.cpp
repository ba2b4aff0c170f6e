#include "foundation/singleton.h"

#include <algorithm>
#include <utility>

#include "platform/base/log.h"

namespace game {

REGISTER_COMPONENT(DontDestoryGO)

namespace {
// The keys of the kept objects of this world. An entry whose object is gone no longer holds
// its key; such entries are dropped whenever the list is read.
struct KeptObjectKeys {
  std::vector<std::pair<std::string, platform::Ref<platform::GameObject>>> entries;

  void DropGone() {
    std::erase_if(entries, [](const auto& e) { return !e.second; });
  }
  platform::GameObject* Holder(const std::string& key) {
    DropGone();
    for (const auto& [k, go] : entries)
      if (k == key) return go.get();
    return nullptr;
  }
};

KeptObjectKeys& Keys() { return platform::World::Current().Service<KeptObjectKeys>(); }
}  // namespace

std::vector<std::string> DontDestoryGO::keyNameList() {
  KeptObjectKeys& keys = Keys();
  keys.DropGone();
  std::vector<std::string> out;
  out.reserve(keys.entries.size());
  for (const auto& e : keys.entries) out.push_back(e.first);
  return out;
}

void DontDestoryGO::Awake() {
  if (keyName.empty()) keyName = objectName();
  platform::GameObject* holder = Keys().Holder(keyName);
  if (holder == gameObject()) return;  // a second keeper on the same object: already kept
  if (holder) {
    platform::Log::Info("重复的DontDestoryGO" + keyName);
    platform::Destroy(gameObject());
    return;
  }
  Keys().entries.emplace_back(keyName, gameObject());
  platform::DontDestroyOnLoad(gameObject());
}

}  // namespace game
