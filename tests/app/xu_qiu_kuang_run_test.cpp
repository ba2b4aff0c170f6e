// The runner plays the demand box check (content/xu_qiu_kuang_kit.h) with its committed input
// script (tests/content/data/xu_qiu_kuang.input), headless on a 1920 x 1080 screen: the delivery
// marks eight slots right and the last one wrong, then the detail view opens.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/options.h"
#include "app/runner.h"
#include "platform/base/log.h"
#include "platform/image/image_codec.h"
#include "platform/image/texture.h"
#include "platform/io/app.h"
#include "platform/io/files.h"
#include "platform/io/store.h"

namespace {
using namespace platform;
namespace fs = std::filesystem;

class XuQiuKuangRun : public ::testing::Test {
 protected:
  void SetUp() override {
    root = fs::temp_directory_path() / ("xu-qiu-kuang-" + std::to_string(::getpid()));
    fs::create_directories(root / "data");
    Folders::Set(Root::Data, root / "data");
    Prefs::Use(std::make_unique<MemoryStore>());
  }
  void TearDown() override {
    Prefs::Use(nullptr);
    App::Reset();
    Folders::Reset();
    fs::remove_all(root);
  }
  fs::path Shot(int frame) const { return root / ("frame" + std::to_string(frame) + ".png"); }

  fs::path root;
  LogCapture log;
};

bool Near(Color32 c, Color32 want) {
  return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 && std::abs(c.b - want.b) < 20;
}

// The compact slots' marks, screen centres x = 594 + 88 i, y = 974: 'R' the green right sign,
// 'W' the red wrong sign.
std::string MarksIn(const Texture2D& picture) {
  std::string marks;
  for (int i = 0; i < 9; ++i) {
    const Color32 c = picture.GetPixel32(594 + 88 * i, 974);
    marks += Near(c, {60, 200, 80, 255}) ? 'R' : Near(c, {220, 60, 50, 255}) ? 'W' : '.';
  }
  return marks;
}

TEST_F(XuQiuKuangRun, TheDeliveryMarksEachSlotAndTheDetailViewOpens) {
  app::Options options;
  options.headless = true;
  options.scene = "XuQiuKuangCheck";
  options.frames = 200;
  options.inputFile = (fs::path(TESTS_SOURCE_DIR) / "content/data/xu_qiu_kuang.input").string();
  for (int frame : {18, 130, 190}) options.screenshots.push_back({frame, Shot(frame).string()});
  ASSERT_EQ(app::Run(options), 0);
  EXPECT_EQ(log.Count("XuQiuKuangCheck: delivered"), 1);
  Texture2D before, after, detail;
  ASSERT_TRUE(ImageCodec::ReadFile(Shot(18), before));
  ASSERT_TRUE(ImageCodec::ReadFile(Shot(130), after));
  ASSERT_TRUE(ImageCodec::ReadFile(Shot(190), detail));
  EXPECT_EQ(MarksIn(before), ".........");
  EXPECT_EQ(MarksIn(after), "RRRRRRRRW");
  EXPECT_NE(detail.GetPixel32(1660, 720), after.GetPixel32(1660, 720));  // the close button
}

}  // namespace
