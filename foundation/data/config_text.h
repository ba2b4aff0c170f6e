// A text configuration file shipped in the streaming-assets folder, read by key: the value of a
// key is the line after the line holding the key.
//
//   configuration.txt:          TxtHandle::TxtReadStr("server") gives "https://example.test"
//     server
//     https://example.test
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace game {

class TxtHandle : public platform::Behaviour {
  COMPONENT(TxtHandle, platform::Behaviour)
 public:
  std::string txtName = "configuration.txt";

  // The line after the first line that equals `key` once trimmed of white space (exact
  // comparison). None when no line matches, when the key is on the last line, or when
  // "configuration.txt" is missing. The file is read on first use and kept for the world's life
  // (a missing file is looked for again on the next call).
  static std::optional<std::string> TxtReadStr(std::string_view key);
  // Reads <streaming assets>/filePath, line by line (UTF-8), into `configAry`. False, leaving
  // the lines as they were, when the file is missing or unreadable.
  static bool IOLoadTxtFile(std::string_view filePath);
  // The lines read last (empty until a file was read). They belong to the current world.
  static const std::vector<std::string>& configAry();
};

}  // namespace game
