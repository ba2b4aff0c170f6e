// Pictures downloaded over HTTP, decoded into textures.
//
//   HttpRequest r = HttpClient::Default().Download(url);
//   co_await WaitForRequest(r);
//   auto texture = Texture2D::Create();
//   if (ImageResult ok = DecodeDownload(r.response(), *texture); !ok) Log::Warning(ok.error);
#pragma once

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/http.h"

namespace platform {

// Decodes a finished download (PNG or JPEG, by its bytes) into `target`. Fails, leaving the
// target unchanged, on a transport failure, a status other than 2xx, an empty body or a
// picture that does not decode.
ImageResult DecodeDownload(const HttpResponse& response, Texture2D& target);

}  // namespace platform
