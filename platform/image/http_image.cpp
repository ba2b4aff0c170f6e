#include "platform/image/http_image.h"

namespace platform {

ImageResult DecodeDownload(const HttpResponse& response, Texture2D& target) {
  if (!response.ok()) return ImageResult::Fail("download failed: " + response.error);
  if (!response.success())
    return ImageResult::Fail("download failed with status " + std::to_string(response.status));
  if (response.body.empty()) return ImageResult::Fail("download is empty");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
  return ImageCodec::Decode({bytes, response.body.size()}, target);
}

}  // namespace platform
