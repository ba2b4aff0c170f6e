// The fixture of the promotion tests: a silent scripted host, the fake publisher server as both
// publisher bases, frames that wait for real replies, and a game tile with every part.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "host/more_games/promo_tiles.h"
#include "host/more_games/publisher_http.h"
#include "platform/core/http_service.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"

namespace test_support {

// A tile with every part: picture, frame, title, picture group, waiting disc and one mark.
inline game::RecommendedGameDisplayItem* MakePromoTile(platform::Component* parent,
                                                       const std::string& name) {
  namespace kit = platform::kit;
  platform::Image* root = kit::Image(name, parent, {0, 0}, {100, 100});
  root->gameObject()->AddComponent<platform::Button>();
  auto* tile = root->gameObject()->AddComponent<game::RecommendedGameDisplayItem>();
  platform::RectTransform* pack = kit::Rect("ImagePack", root);
  tile->imagePack = pack;
  tile->image = kit::Image("Image", pack);
  tile->yuanJiao = kit::Image("Frame", pack);
  tile->txt = kit::Text("Title", root, "");
  tile->waitImage = kit::Rect("Wait", root)->gameObject();
  tile->finMarkArray = {kit::Rect("Mark", root)->gameObject()};
  return tile;
}

class PromoTest : public WorldTest {
 protected:
  void SetUp() override {
    platform::Host::UseBackend(host);
    game::PublisherServers::Current().crossPromotionBase = server.url();
    game::PublisherServers::Current().statisticsBase = server.url();
  }
  void TearDown() override {
    platform::Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  // Frames until `done` holds (at most 10 s of real time).
  void WaitUntil(const std::function<bool()>& done) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
  }
  // Frames for `seconds` of real time, serving what arrives meanwhile.
  void Serve(double seconds) {
    const auto end = std::chrono::steady_clock::now() +
                     std::chrono::milliseconds(static_cast<int>(seconds * 1000));
    while (std::chrono::steady_clock::now() < end) {
      platform::Http().WaitForActivity(0.01);
      StepFrames(1);
    }
  }
  int HostCount(const std::string& name) const {
    int n = 0;
    for (const auto& c : host->calls()) n += c.name == name;
    return n;
  }

  FakePublisherServer server;
  std::shared_ptr<platform::FakeHost> host =
      std::make_shared<platform::FakeHost>(platform::FakeHost::Profile::Silent);
};

}  // namespace test_support
