// libFuzzer target for the PNG decoder: any bytes as a picture. Decoding fails cleanly or
// gives a texture of the size the header promised, within the limit the data allows.
#include <cstddef>
#include <cstdint>

#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return fuzz::CheckDecoder(platform::ImageFormat::Png, data, size);
}
