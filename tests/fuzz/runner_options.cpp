// libFuzzer target for the runner's options: the bytes split at NUL into arguments. Options
// are read or refused with a reason; what is read is within the limits the runner can honour.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "app/options.h"
#include "platform/image/texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<std::string_view> args;
  for (std::size_t start = 0; start <= bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', start), bytes.size());
    args.push_back(bytes.substr(start, end - start));
    start = end + 1;
  }
  auto options = app::ParseOptions(args);
  if (!options) return options.error().empty() ? (std::abort(), 0) : 0;
  const std::int64_t pixels = std::int64_t(options->width) * options->height;
  if (options->width < 1 || options->height < 1 || pixels > platform::Texture2D::kMaxPixels)
    std::abort();
  for (const app::Screenshot& s : options->screenshots)
    if (s.frame < 1 || s.path.empty()) std::abort();
  return 0;
}
