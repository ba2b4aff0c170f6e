// Downloaded pictures decode into textures; broken ones report failure and change nothing.
#include <gtest/gtest.h>

#include "platform/image/http_image.h"
#include "tests/support/platform/fake_publisher_server.h"

namespace {
using namespace platform;
using test_support::FakePublisherServer;

// Fetches pictures over HTTP from a local fake server and hands each response to DecodeDownload,
// checking the returned status and the texture's width. Fetch blocks by pumping the client until
// the request is done, so the test itself reads as straight-line code.
HttpResponse Fetch(const std::string& url) {
  HttpClient http;
  HttpRequest r = http.Download(url);
  // The loop is bounded, so a download that never completes hands back its response as it stands
  // instead of hanging the test.
  for (int i = 0; i < 500 && !r.done(); ++i) {
    http.WaitForActivity(0.01);
    http.Poll();
  }
  return r.response();
}

TEST(HttpImage, PngAndJpegDownloadsDecodeBrokenOnesFail) {
  FakePublisherServer server;
  struct Case {
    std::string path;
    int width;
  } cases[] = {{"/img/a.png", 4}, {"/img/b.jpg", 16}};
  for (const Case& c : cases) {
    Texture2D texture;
    Status r = DecodeDownload(Fetch(server.url() + c.path), texture);
    EXPECT_TRUE(r) << c.path << ": " << r.error();
    EXPECT_EQ(texture.width(), c.width) << c.path;
  }
  EXPECT_EQ(Texture2D().width(), 0);

  server.BreakPicture("/img/a.png");
  Texture2D texture;
  // 2 x 2 differs from the served picture's width of 4, so a failed decode that still wrote its
  // result would show.
  texture.Resize(2, 2);
  EXPECT_FALSE(DecodeDownload(Fetch(server.url() + "/img/a.png"), texture));
  EXPECT_EQ(texture.width(), 2);  // unchanged
  EXPECT_FALSE(DecodeDownload(Fetch(server.url() + "/img/missing.png"), texture));
  EXPECT_FALSE(DecodeDownload(
      Fetch("http://127.0.0.1:" + std::to_string(test_support::UnusedLocalPort()) + "/x"),
      texture));
}

}  // namespace
