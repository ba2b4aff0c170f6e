// Asynchronous requests from routines: polled in the frame's input step, awaited, abandoned
// when the routine stops.
#include <gtest/gtest.h>

#include "platform/core/http_service.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class Fetcher : public Behaviour {
  COMPONENT(Fetcher, Behaviour)
 public:
  std::string url;
  std::string result;
  int status = -1;

  Routine Fetch() {
    HttpRequest request = Http().PostFormAsync(url, {{"country", "中国"}});
    co_await WaitUntilDone(request);
    status = request.response().status;
    result = request.response().body;
  }
};
REGISTER_COMPONENT(Fetcher)

class HttpRoutines : public test_support::WorldTest {
 protected:
  test_support::FakePublisherServer server;
  Fetcher* Start(const std::string& path) {
    auto* f = Make("Fetcher")->AddComponent<Fetcher>();
    f->url = server.url() + path;
    f->StartRoutine(f->Fetch());
    return f;
  }
  // Frames until `done` holds, with a real bound so a fault cannot hang the suite.
  template <class F>
  bool StepUntil(F done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames && !done(); ++i) {
      Http().WaitForActivity(0.01);
      StepFrames(1);
    }
    return done();
  }
};

TEST_F(HttpRoutines, ARoutineAwaitsAnAsyncPostAcrossFrames) {
  Fetcher* f = Start("/v1/api/appList");
  StepFrames(1);
  EXPECT_EQ(f->status, -1);  // not inside the starting frame
  ASSERT_TRUE(StepUntil([&] { return f->status != -1; }));
  EXPECT_EQ(f->status, 200);
  EXPECT_NE(f->result.find("\"status\""), std::string::npos);
}

TEST_F(HttpRoutines, StoppingTheRoutineAbandonsTheRequest) {
  server.DelayReply("/v1/api/appList", 2.0);
  Fetcher* f = Start("/v1/api/appList");
  StepFrames(2);
  EXPECT_EQ(Http().inFlight(), 1);
  f->gameObject()->SetActive(false);  // deactivation stops routines
  EXPECT_EQ(Http().inFlight(), 0);
  StepFrames(3);
  EXPECT_EQ(f->status, -1);
}

TEST_F(HttpRoutines, EachWorldHasItsOwnClientPolledInItsInputStep) {
  HttpClient& mine = Http();
  EXPECT_EQ(&mine, &Http());
  // Requests progress only through frames: without a step nothing completes.
  HttpRequest request = mine.Download(server.url() + "/v1/api/appList");
  ASSERT_TRUE(StepUntil([&] { return request.done(); }));
  EXPECT_TRUE(request.response().completed());
}

}  // namespace
