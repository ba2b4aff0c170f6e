// libFuzzer target for the picture cache's stored files: any bytes as the cached file of a
// promotion picture, then the picture asked for, in a fresh world with a server on 127.0.0.1
// that serves the real picture.
//
// A cached file that decodes (as a download would: PNG or JPEG within the download limit) is
// handed back at once, unchanged on disk, and nothing is downloaded. Any other file is deleted
// with a warning, the picture is downloaded once, handed back, and cached again as a file that
// decodes to it.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "host/more_games/download_caches.h"
#include "platform/core/http_service.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

namespace fs = std::filesystem;
using fuzz::Check;
using game::DownloadCachesMgr;
using platform::LogLevel;
using platform::Texture2D;

// The picture the server holds: 3 x 2 pixels, all different.
std::shared_ptr<Texture2D> ServedPicture() {
  auto t = Texture2D::Create(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x)
      t->SetPixel32(x, y,
                    {std::uint8_t(40 * x), std::uint8_t(100 * y), 200, std::uint8_t(255 - x)});
  return t;
}

// Serves the picture at /pic.png on its own thread for the whole run, counting requests.
class PictureServer {
 public:
  PictureServer() {
    platform::ImageCodec::EncodePng(*ServedPicture(), png_);
    server_.Get("/pic.png", [this](const httplib::Request&, httplib::Response& r) {
      ++requests_;
      r.set_content(reinterpret_cast<const char*>(png_.data()), png_.size(), "image/png");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) std::abort();
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    for (int i = 0; i < 5000 && !server_.is_running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~PictureServer() {
    server_.stop();
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/pic.png"; }
  int requests() const { return requests_; }

 private:
  httplib::Server server_;
  std::vector<std::uint8_t> png_;
  int port_ = 0;
  std::atomic<int> requests_ = 0;
  std::thread thread_;
};

bool SamePicture(const Texture2D& a, const Texture2D& b) {
  return a.width() == b.width() && a.height() == b.height() && a.GetPixels32() == b.GetPixels32();
}

struct Delivery {
  int calls = 0;
  std::shared_ptr<Texture2D> texture;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static PictureServer server;
  static const std::shared_ptr<Texture2D> served = ServedPicture();
  const std::span<const std::uint8_t> bytes(data, size);

  fuzz::FuzzWorld w;
  DownloadCachesMgr* cache =
      w.Build([&] { return w.Make("DownloadCachesMgr")->AddComponent<DownloadCachesMgr>(); });
  const std::string url = server.url();
  const fs::path file = fs::path(DownloadCachesMgr::ImagePathName()) / cache->GetFileName(url);
  Check(platform::Files::WriteBytes(file, bytes).ok());

  Texture2D reference;
  const bool decodes =
      platform::ImageCodec::Decode(bytes, reference, platform::ImageCodec::kDownloadMaxPixels).ok();
  const int requestsBefore = server.requests();
  auto delivery = std::make_shared<Delivery>();
  fuzz::LogWatch log;
  cache->LoadImage(url, {[delivery](std::shared_ptr<Texture2D> t) {
                     ++delivery->calls;
                     delivery->texture = std::move(t);
                   }});

  if (decodes) {
    // The cached picture, at once, the file untouched, nothing downloaded.
    Check(delivery->calls == 1 && delivery->texture && SamePicture(*delivery->texture, reference));
    auto kept = platform::Files::ReadBytes(file);
    Check(kept && std::equal(kept->begin(), kept->end(), bytes.begin(), bytes.end()));
    w.StepFrames(2);
    Check(delivery->calls == 1 && server.requests() == requestsBefore);
    return 0;
  }
  // The bad file is gone at once, said so, and the picture comes from the server.
  Check(delivery->calls == 0 && !platform::Files::FileExists(file));
  Check(log.Count(LogLevel::Warning, "does not decode") == 1);
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (delivery->calls == 0 && std::chrono::steady_clock::now() < end) {
    platform::Http().WaitForActivity(0.01);
    w.StepFrames(1);
  }
  Check(delivery->calls == 1 && delivery->texture && SamePicture(*delivery->texture, *served));
  Check(server.requests() == requestsBefore + 1);
  auto again = platform::Files::ReadBytes(file);
  Check(again.ok());
  Texture2D cached;
  Check(
      platform::ImageCodec::Decode(*again, cached, platform::ImageCodec::kDownloadMaxPixels).ok());
  Check(SamePicture(cached, *served));
  return 0;
}
