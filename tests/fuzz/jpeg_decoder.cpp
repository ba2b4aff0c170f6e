// libFuzzer target for the JPEG decoder: any bytes as a picture. Decoding fails cleanly or
// gives a texture of the size the header promised, within the limit the data allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/base/log.h"
#include "platform/image/image_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    platform::Log::SetSink([](const platform::LogRecord&) {});
    return true;
  }();
  (void)quiet;
  platform::Texture2D texture;
  const platform::Status s = platform::ImageCodec::DecodeJpeg(std::span(data, size), texture);
  if (!s) return s.error().empty() ? (std::abort(), 0) : 0;
  const std::int64_t pixels = std::int64_t(texture.width()) * texture.height();
  if (pixels <= 0 || pixels > platform::ImageCodec::MaxPixelsFor(platform::ImageFormat::Jpeg, size))
    std::abort();
  return 0;
}
