// The tile check scene (content/tile_check.cpp) played by the runner as the Ambery edition
// against the fake publisher server in this process, eight games of each kind with pictures of
// their own and "com.example.g0" installed: the domestic view with its pictures, a grid tile
// pressed (the store page of its game), the view closed, then the overseas panel. Both shots
// look like their references (tests/content/data/tiles_domestic.png, tiles_overseas.png).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/app/reference_picture.h"
#include "tests/app/runner_fixture.h"
#include "tests/support/fake_publisher_server.h"

namespace {

using test_support::PromotedApp;
using test_support::StatisticsApp;

// A 64 x 64 picture: a band of the game's own colour on white.
std::string GamePicture(int i) {
  platform::Texture2D t(64, 64);
  const platform::Color colour{0.2f + 0.1f * i, 0.9f - 0.1f * i, 0.3f + 0.08f * i, 1};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      t.SetPixel(x, y, y > 16 && y < 48 ? colour : platform::Color::white());
  std::vector<std::uint8_t> png;
  EXPECT_TRUE(platform::ImageCodec::EncodePng(t, png));
  return {png.begin(), png.end()};
}

class TileCheckRun : public test_support::RunnerTest {
 protected:
  TileCheckRun() : RunnerTest("tile_check") {
    publisherBase = statsBase = server.url();
    test_support::PublisherData data = server.data();
    data.promoted_apps.clear();
    data.statistics_apps.clear();
    for (int i = 0; i < 8; ++i) {
      const std::string n = std::to_string(i), bag = "com.example.g" + n;
      const std::string image = server.url() + "/img/g" + n + ".png";
      server.SetReply("/img/g" + n + ".png", 200, GamePicture(i), "image/png");
      data.promoted_apps.push_back({"Game " + n, image, "market://details?id=" + bag, "0"});
      data.statistics_apps.push_back(
          {bag, "0", "World " + n, image, "https://store.example/" + bag, "c" + n});
    }
    server.SetData(data);
  }
  test_support::FakePublisherServer server;
};

TEST_F(TileCheckRun, TheDomesticViewOpensItsGameAndTheOverseasPanelSlidesIn) {
  Play("TileCheck", "tiles.txt", 340, {150, 330}, {}, game::AdSeam::ADType::Ambery);
  EXPECT_EQ(log.Count("Host (desktop): onApp('market://details?id=com.example.g1')"), 1)
      << "the first grid tile: the first game of the second list";
  EXPECT_EQ(server.RequestsTo("/img/g0.png").size(), 0u) << "the installed game is not offered";
  test_support::ExpectLooksLikeReference(Shot(150), "tiles_domestic.png");
  test_support::ExpectLooksLikeReference(Shot(330), "tiles_overseas.png");
}

}  // namespace
