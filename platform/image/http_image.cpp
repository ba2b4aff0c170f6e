/*
 * Turns a finished HTTP response into texture pixels, reporting transport, status and empty-body
 * failures before any decoding.
 */
#include "platform/image/http_image.h"

namespace platform {

Status DecodeDownload(const HttpResponse& response, Texture2D& target) {
  if (!response.completed()) return Status::Fail("download failed: " + response.transportError);
  if (!response.ok())
    return Status::Fail("download failed with status " + std::to_string(response.status));
  // Decode would refuse an empty body too, but its "no image data" would not mention the download.
  if (response.body.empty()) return Status::Fail("download is empty");
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(response.body.data());
  return ImageCodec::Decode({bytes, response.body.size()}, target, ImageCodec::kDownloadMaxPixels);
}

}  // namespace platform
