// Eight games of each kind for the promotion runs, served by the fake publisher server: the
// cross-promotion entries "Game i" and the statistics entries "World i" (package
// "com.example.gi"), each with a 64 x 64 picture of its own at /img/gi.png (a band of the game's
// colour on white).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "tests/support/platform/fake_publisher_server.h"

namespace test_support {

inline std::string GamePicture(int i) {
  platform::Texture2D t(64, 64);
  const platform::Color colour{0.2f + 0.1f * i, 0.9f - 0.1f * i, 0.3f + 0.08f * i, 1};
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x)
      t.SetPixel(x, y, y > 16 && y < 48 ? colour : platform::Color::white());
  std::vector<std::uint8_t> png;
  EXPECT_TRUE(platform::ImageCodec::EncodePng(t, png));
  return {png.begin(), png.end()};
}

inline void ServeEightGames(FakePublisherServer& server) {
  PublisherData data = server.data();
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

}  // namespace test_support
