// What the fuzz targets share: silence for the log (a reader's warnings on bad input are
// expected by the million) and the check of a picture decoder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "platform/base/log.h"
#include "platform/image/image_codec.h"

namespace fuzz {

// Call at the top of every input; sets the silent sink once.
inline void QuietLogs() {
  static const bool quiet = [] {
    platform::Log::SetSink([](const platform::LogRecord&) {});
    return true;
  }();
  (void)quiet;
}

// Decoding fails with a reason, or gives a texture within what the data can hold.
inline int CheckDecoder(platform::ImageFormat format, const std::uint8_t* data, std::size_t size) {
  QuietLogs();
  platform::Texture2D texture;
  const auto bytes = std::span(data, size);
  const platform::Status s = format == platform::ImageFormat::Png
                                 ? platform::ImageCodec::DecodePng(bytes, texture)
                                 : platform::ImageCodec::DecodeJpeg(bytes, texture);
  if (!s) {
    if (s.error().empty()) std::abort();
    return 0;
  }
  const std::int64_t pixels = std::int64_t(texture.width()) * texture.height();
  if (pixels <= 0 || pixels > platform::ImageCodec::MaxPixelsFor(format, size)) std::abort();
  return 0;
}

}  // namespace fuzz
