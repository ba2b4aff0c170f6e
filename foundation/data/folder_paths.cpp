/*
 * Joins a root folder with a name after checking the name's form; it does not look at the disk, so
 * callers test for existence themselves.
 */
#include "foundation/data/folder_paths.h"

#include <string>

#include "platform/base/log.h"

namespace game {

std::filesystem::path FileIn(platform::Root root, std::string_view name, std::string_view what) {
  const std::filesystem::path relative(name);
  // On Windows "C:x" counts as relative although it names a drive, hence the separate root name
  // test.
  bool safe = !name.empty() && relative.is_relative() && !relative.has_root_name();
  // Whole path components are compared: "a/../b" is refused, while "a..b.png" passes.
  for (const auto& part : relative)
    if (part == "..") safe = false;
  if (!safe) {
    platform::Log::Error(std::string(what) + ": file name refused: \"" + std::string(name) + "\"");
    return {};
  }
  return platform::Folders::Get(root) / relative;
}

}  // namespace game
