// libFuzzer target for UTF-8 decoding: any bytes as text. Every walker agrees with the
// decoder, a repaired text is valid and decodes to itself, and the UTF-16 round trip keeps
// the characters.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/base/text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace platform;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::u32string decoded = DecodeUtf8(text);
  if (Utf8Length(text) != decoded.size()) std::abort();
  if (Utf8Prefix(text, decoded.size()) != text.size()) std::abort();
  const std::string repaired = EncodeUtf8(decoded);
  if (!IsValidUtf8(repaired) || DecodeUtf8(repaired) != decoded) std::abort();
  if (IsValidUtf8(text) != (repaired == text)) std::abort();
  if (Utf16ToUtf8(Utf8ToUtf16(text)) != repaired) std::abort();
  if (Utf8ToUtf32Le(text).size() != decoded.size() * 4) std::abort();
  (void)PercentEncode(text);
  (void)FormEncode(text);
  return 0;
}
