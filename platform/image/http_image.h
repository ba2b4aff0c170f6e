// Pictures downloaded over HTTP, decoded into textures.
//
//   HttpRequest r = Http().Download(url);
//   co_await WaitUntilDone(r);
//   auto texture = Texture2D::Create();
//   if (Status s = DecodeDownload(r.response(), *texture); !s) Log::Warning("Picture: " +
//   s.error());
#pragma once

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/http.h"

namespace platform {

// Decodes a finished download (PNG or JPEG, by its bytes) into `target`. Fails, leaving the
// target unchanged, on a transport failure, a status other than 2xx, an empty body or a
// picture that does not decode or is larger than ImageCodec::kDownloadMaxPixels.
Status DecodeDownload(const HttpResponse& response, Texture2D& target);

}  // namespace platform
