// The world's HTTP client: made on first use and polled in the input step of every frame, so
// asynchronous requests finish (and their callbacks run) there.
//
//   HttpRequest r = Http().Download(url);   // in a routine
//   co_await WaitUntilDone(r);
//
// The client dies with the world; requests still in flight then end as failures, without
// callbacks.
#pragma once

#include "platform/io/http.h"

namespace platform {

// The current world's client.
HttpClient& Http();

}  // namespace platform
