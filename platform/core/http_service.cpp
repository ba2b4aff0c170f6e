/*
 * Http() looks the service up in the current world; the frame hook keeps `this`, so the service
 * must stay put.
 */
#include "platform/core/http_service.h"

#include "platform/core/world.h"

namespace platform {

namespace {
struct HttpService {
  HttpClient client;
  HttpService() {
    World::Current().AddFrameHook(FrameStep::Input, [this] { client.Poll(); });
  }
};
}  // namespace

HttpClient& Http() { return World::Current().Service<HttpService>().client; }

}  // namespace platform
