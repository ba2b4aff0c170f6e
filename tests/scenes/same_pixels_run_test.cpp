// The same scripted run shows the same pixels whether or not an earlier run left pictures in the
// cache folder: the main road's start (tests/data/scripts/main_road.input) played twice, as two
// new processes would play it, first with an empty cache folder (every picture rasterised in the
// frame that builds its scene, no scene's list of pictures kept yet), then with the one the first
// run filled (pictures read back, and made while "Loading" shows from the lists kept). Screenshots
// while the loader prepares "Map", at the hub's first frame and its thirtieth (the loader's
// advert page still over it, counting), after its greeting, the page to "Lv1" and "Lv1" itself;
// drawn only for the screenshots (--shots-only).
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>

#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "tests/support/platform/render_support.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using namespace platform;

constexpr int kPreparing = 560;  // "Loading" up, making the hub's pictures
constexpr int kMapOpens = 614;   // the hub's first frame, under the loader's page
constexpr int kMapThirty = 644;  // its thirtieth, the page counting
constexpr int kGreeting = 990;   // after its greeting
constexpr int kToLv1 = 1195;     // the loader's page to "Lv1"
constexpr int kLv1 = 1385;       // car 0 chosen
constexpr int kShots[] = {kPreparing, kMapOpens, kMapThirty, kGreeting, kToLv1, kLv1};

class SamePixels : public test_support::RunnerTest {
 protected:
  SamePixels() : RunnerTest("same-pixels") { shotsOnly = true; }
  void SetUp() override {
    RunnerTest::SetUp();
    cache = root / "cache";
    Folders::Set(Root::Cache, cache);
  }

  // One run as a new process of the game would play it: a fresh store and data folder and
  // nothing noted in memory; only the cache folder is what the runs before left.
  std::map<int, Texture2D> PlayRoad() {
    std::filesystem::remove_all(root / "data");
    std::filesystem::create_directories(root / "data");
    Prefs::Use(std::make_unique<MemoryStore>());
    Play("Start", "main_road.input", kLv1,
         {kPreparing, kMapOpens, kMapThirty, kGreeting, kToLv1, kLv1});
    std::map<int, Texture2D> shots;
    for (int frame : kShots) shots.emplace(frame, Picture(frame));
    return shots;
  }

  std::filesystem::path cache;
};

TEST_F(SamePixels, AFreshAndAWarmCacheFolderShowTheSameScreenshots) {
  const std::map<int, Texture2D> fresh = PlayRoad();
  ASSERT_TRUE(std::filesystem::exists(cache / "art" / "scenes" / "Map.list"))
      << "the first run keeps the hub's list, so the second prepares it";
  const std::map<int, Texture2D> warm = PlayRoad();
  for (int frame : kShots) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const Texture2D &a = fresh.at(frame), &b = warm.at(frame);
    ASSERT_EQ(a.width(), b.width());
    ASSERT_EQ(a.height(), b.height());
    EXPECT_GT(DistinctColours(a), 2u) << "a picture, not a blank screen";
    // Every pixel within what a reference picture allows one (8 a channel).
    EXPECT_EQ(test_support::PixelsApart(a, b), 0u);
  }
}

}  // namespace
