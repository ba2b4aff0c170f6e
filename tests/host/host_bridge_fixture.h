// A world with a silent scripted host and one advert manager, for the tests of what the host
// says to the manager and what the manager asks of the host. Every call the game made must be
// one of the contract's.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "host/more_games/publisher_http.h"
#include "platform/core/game_object.h"
#include "platform/device/host.h"
#include "platform/device/host_fake.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"

namespace test_support {

class HostBridgeTest : public WorldTest {
 protected:
  using ADType = game::AdSeam::ADType;

  void SetUp() override { platform::Host::UseBackend(host); }
  void TearDown() override {
    for (const platform::HostCall& c : host->calls())
      EXPECT_TRUE(game::ADManager::IsCall(c.name)) << c.name;
    platform::Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }

  // The manager of `edition` first, then what `after` makes, in one build (creation hooks run
  // once all of it exists). No frame runs, so the start before the first frame has not.
  game::MyADManager* Open(ADType edition,
                          const std::function<void(game::MyADManager&)>& after = {}) {
    return Build([&] {
      platform::GameObject* go = Make("MyADManager");
      go->SetActive(false);
      auto* m = go->AddComponent<game::MyADManager>();
      m->aDType = edition;
      // Ambery's start report goes nowhere: nothing listens there.
      game::PublisherServers::Current().crossPromotionBase =
          "http://127.0.0.1:" + std::to_string(UnusedLocalPort());
      go->SetActive(true);
      if (after) after(*m);
      return m;
    });
  }

  // Replies as the host sends them, delivered at the next frame's input step.
  void Reply(const std::string& name, const std::string& text = "") {
    host->Inject(name, text);
    StepFrames(1);
  }

  std::shared_ptr<platform::FakeHost> host =
      std::make_shared<platform::FakeHost>(platform::FakeHost::Profile::Silent);
};

}  // namespace test_support
