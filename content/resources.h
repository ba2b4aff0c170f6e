// The content's resource files (content/resources/**), carried inside the game: data tables
// ("ConstData/<name>.csv") become the text resources "ConstData/<name>", and data assets
// ("<path>.json") assets of their type at "<path>", read when first loaded (the types by path
// are listed in resources.cpp).
//
// A table is added by dropping the UTF-8 file into content/resources/ConstData/; the build
// embeds it byte for byte (its "\r\n" row breaks included, see .gitattributes).
#pragma once

#include <span>
#include <string_view>

namespace platform {
class World;
}

namespace content {

struct EmbeddedFile {
  std::string_view path;       // relative to content/resources, without the extension
  std::string_view extension;  // "csv", "json"
  std::string_view bytes;
};

// Every embedded file, in path order.
std::span<const EmbeddedFile> EmbeddedFiles();

// Registers the embedded files with the world's resources.
void RegisterResources(platform::World& world);

}  // namespace content
