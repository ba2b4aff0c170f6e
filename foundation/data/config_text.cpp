/*
 * Keeps the lines of one text file per world and answers key lookups from them. A lookup loads the
 * default file only if no load has succeeded yet, so a file loaded explicitly beforehand is the
 * one searched. Each lookup scans from the top and stops at the first match.
 */
#include "foundation/data/config_text.h"

#include "foundation/data/folder_paths.h"
#include "platform/core/world.h"
#include "platform/io/files.h"

namespace game {

REGISTER_COMPONENT(TxtHandle)

namespace {
struct ConfigLines {
  std::vector<std::string> lines;
  bool loaded = false;
};
ConfigLines& Config() { return platform::World::Current().Service<ConfigLines>(); }

constexpr const char* kSpace = " \t\r\n\v\f";
std::string_view Trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(kSpace);
  // A blank line has no first character to keep; passing npos to substr would throw.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}
}  // namespace

const std::vector<std::string>& TxtHandle::configAry() { return Config().lines; }

bool TxtHandle::IOLoadTxtFile(std::string_view filePath) {
  const std::filesystem::path file = FileIn(platform::Root::Assets, filePath, "TxtHandle");
  if (file.empty() || !platform::Files::FileExists(file)) return false;
  auto lines = platform::Files::ReadLines(file);
  if (!lines) return false;
  ConfigLines& config = Config();
  config.lines = std::move(*lines);
  config.loaded = true;
  return true;
}

std::optional<std::string> TxtHandle::TxtReadStr(std::string_view key) {
  if (!Config().loaded && !IOLoadTxtFile("configuration.txt")) return std::nullopt;
  const std::vector<std::string>& lines = Config().lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Value lines are compared too: with lines a, b, b, c the key "b" matches at index 1 and gives
    // "b". The key itself is not trimmed, so one with outer spaces matches nothing.
    if (Trimmed(lines[i]) != key) continue;
    if (i + 1 == lines.size()) return std::nullopt;
    // The value is returned as read, with its surrounding white space.
    return lines[i + 1];
  }
  return std::nullopt;
}

}  // namespace game
