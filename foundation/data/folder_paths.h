// File names inside the game's folders, as game code builds them from names it is given
// (picture names, configuration file names): the root folder + "/" + name.
//
//   std::filesystem::path file = FileIn(platform::Root::Data, picName + ".png");
//   if (file.empty()) return false;   // refused and logged
#pragma once

#include <filesystem>
#include <string_view>

#include "platform/io/files.h"

namespace game {

// The root folder joined with `name`. Empty (with an error line naming `what`) when the name is
// empty, absolute or climbs out of the root with "..": such a name would reach files outside
// the game's folders.
std::filesystem::path FileIn(platform::Root root, std::string_view name, std::string_view what);

}  // namespace game
