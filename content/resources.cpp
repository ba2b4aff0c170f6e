#include "content/resources.h"

#include <map>
#include <memory>
#include <string>

#include "dressup/table/dress_up_authoring.h"
#include "dressup/table/table_dress_up_data.h"
#include "foundation/language/mul_language_manager.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/io/json.h"

namespace content {

namespace {

// A data asset of type T read from its JSON file when first loaded. A file that does not read
// as a T is logged and loads as none.
template <class T>
void RegisterDataAsset(platform::World& world, const EmbeddedFile& file) {
  const std::string path(file.path);
  world.resources().Register<T>(path, [path, json = file.bytes]() -> std::shared_ptr<T> {
    auto asset = std::make_shared<T>();
    const platform::Status read = platform::ReadJson(json, *asset);
    if (read) return asset;
    platform::Log::Error("content: the data asset \"" + path + "\" does not read: " + read.error());
    return nullptr;
  });
}

using DataAssetRegistration = void (*)(platform::World&, const EmbeddedFile&);

// The type of every data asset (a JSON file) by its resource path.
const std::map<std::string_view, DataAssetRegistration>& DataAssetTypes() {
  static const std::map<std::string_view, DataAssetRegistration> types = {
      {game::MulLanguageManager::kAssetPath, RegisterDataAsset<game::MulLanguageScriptableObject>},
  };
  return types;
}

}  // namespace

void RegisterResources(platform::World& world) {
  for (const EmbeddedFile& file : EmbeddedFiles()) {
    if (file.extension == "csv") {
      world.resources().AddText(std::string(file.path), std::string(file.bytes));
    } else if (file.extension == "json") {
      const auto type = DataAssetTypes().find(file.path);
      if (type != DataAssetTypes().end())
        type->second(world, file);
      else
        platform::Log::Warning("content: no asset type for \"" + std::string(file.path) +
                               ".json\"");
    }
  }
  // The dress-up authoring's type correspondence: the default rows, built in code.
  world.resources().Register<game::DressTypeCorrespondence>(
      game::DressUpSystemCreate::kCorrespondenceBase, [] {
        auto correspondence = std::make_shared<game::DressTypeCorrespondence>();
        correspondence->OnEnable();
        return correspondence;
      });
}

}  // namespace content
