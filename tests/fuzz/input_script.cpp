// libFuzzer target for the runner's input-script parser: any bytes as a script. A script is
// read or refused with the line at fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/input_script.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto script = app::InputScript::Parse(text);
  if (!script && script.error().find("line ") != 0) std::abort();
  return 0;
}
