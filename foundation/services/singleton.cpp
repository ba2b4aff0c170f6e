#include "foundation/services/singleton.h"

#include <algorithm>

#include "platform/base/log.h"

namespace game {

REGISTER_COMPONENT(DontDestoryGO)

namespace {
// The keys taken in this world. A world service, so that every fresh world starts with none.
struct KeptObjectKeys {
  std::vector<std::string> keys;
};

std::vector<std::string>& Keys() {
  return platform::World::Current().Service<KeptObjectKeys>().keys;
}
}  // namespace

const std::vector<std::string>& DontDestoryGO::keyNameList() { return Keys(); }

void DontDestoryGO::Awake() {
  if (keyName.empty()) keyName = objectName();
  std::vector<std::string>& keys = Keys();
  if (std::find(keys.begin(), keys.end(), keyName) != keys.end()) {
    platform::Log::Info("重复的DontDestoryGO" + keyName);
    platform::Destroy(gameObject());
    return;
  }
  keys.push_back(keyName);
  platform::DontDestroyOnLoad(gameObject());
}

}  // namespace game
