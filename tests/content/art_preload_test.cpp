// Pictures made before their scene is built: a scene's pictures are noted while it is up and
// kept in the cache folder once it ends; the next run makes them from that list a few at a time,
// the builder then gets the very sprites made; what preparing asks for is not noted for the
// scene that prepares; a damaged list is only a shorter hint.
#include "content/art_preload.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <utility>

#include "content/art.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/image/sprite.h"
#include "platform/io/files.h"
#include "platform/render/renderer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
namespace preload = art::preload;

// Each world stands for a run of the game; the cache folder outlives them.
class ArtPreloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = std::filesystem::temp_directory_path() / ("art-preload-" + std::to_string(::getpid()));
    Folders::Set(Root::Cache, folder);
  }
  void TearDown() override {
    Folders::Reset();
    std::filesystem::remove_all(folder);
  }

  // A run: a world with scene "Bay", which asks for two pictures (one twice), and "Wait", which
  // asks for none, made active in turn.
  struct Run {
    std::unique_ptr<World> world = std::make_unique<World>();
    std::shared_ptr<Sprite> wheel, coin;
    Run() {
      Screen::SetSize(1920, 1080);
      world->scenes().Register("Wait", [] {});
      world->scenes().Register("Bay", [this] {
        wheel = art::Picture("cars/car0_wheel", {120, 120});
        coin = art::Picture("ui/coin", {64, 64});
        art::Picture("cars/car0_wheel", {120, 120});
      });
    }
    void Open(const std::string& scene) {
      world->scenes().LoadScene(scene);
      world->Step(1.0 / 60);
    }
  };

  std::filesystem::path List(const std::string& scene) const {
    return folder / "art" / "scenes" / (scene + ".list");
  }
  std::filesystem::path folder;
};

TEST_F(ArtPreloadTest, AScenesPicturesAreNotedKeptAndMadeBeforeTheNextRunBuildsIt) {
  {
    Run first;
    first.Open("Bay");
    const std::vector<preload::Entry> noted = preload::Noted("Bay");
    ASSERT_EQ(noted.size(), 2u);
    EXPECT_EQ(noted[0].name, "cars/car0_wheel");
    EXPECT_EQ(noted[1].name, "ui/coin");
    EXPECT_EQ(noted[1].canvasSize, (Vector2{64, 64}));
    EXPECT_FALSE(std::filesystem::exists(List("Bay")));  // kept once the scene has ended
    first.Open("Wait");
    EXPECT_TRUE(preload::Prepare("Bay", 1));
    EXPECT_TRUE(std::filesystem::exists(List("Bay")));
  }
  // A new run (a new world): only the kept list is left.

  Run second;
  second.Open("Wait");
  // The smallest budget still makes one picture a call.
  EXPECT_FALSE(preload::Prepare("Bay", 0));
  EXPECT_TRUE(preload::Prepare("Bay", 0));
  // Preparing noted nothing for the scene that prepared.
  EXPECT_TRUE(preload::Noted("Wait").empty());
  const std::shared_ptr<Sprite> wheel = art::Picture("cars/car0_wheel", {120, 120});
  second.Open("Bay");
  EXPECT_EQ(second.wheel, wheel);  // the builder got the sprite made before it
  EXPECT_EQ(preload::Noted("Bay").size(), 2u);
}

// Each run prepares anew, also one whose world is made where the last one's was (two runs in
// one process): nothing of the preparing is told apart by a world's address.
TEST_F(ArtPreloadTest, AWorldMadeWhereTheLastOneWasPreparesAnew) {
  {
    Run first;
    first.Open("Bay");
    first.Open("Wait");
    preload::KeepNoted();
  }
  alignas(World) std::byte place[sizeof(World)];
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    World* world = new (place) World;
    world->scenes().Register("Wait", [] {});
    world->scenes().LoadScene("Wait");
    world->Step(1.0 / 60);
    EXPECT_FALSE(preload::Prepare("Bay", 0)) << "one picture a call: two to make";
    EXPECT_TRUE(preload::Prepare("Bay", 0));
    world->~World();
  }
}

// A run that ends in a scene keeps that scene's list too, and the next run makes its pictures.
TEST_F(ArtPreloadTest, TheSceneStillUpWhenTheRunEndsKeepsItsList) {
  {
    Run first;
    first.Open("Bay");
    preload::KeepNoted();
    EXPECT_TRUE(std::filesystem::exists(List("Bay")));
  }
  Run second;  // a new world: only the kept list is left
  second.Open("Wait");
  EXPECT_EQ(preload::Noted("Bay").size(), 2u) << "read from the kept list";
  EXPECT_FALSE(preload::Prepare("Bay", 0)) << "one picture a call: two to make";
}

// The budget's clock only moves when pictures are made: one that stands still makes the list in
// one call, one that leaps an hour (or back) at every read still makes a picture a call, and
// whatever it does the builder gets the pixels a run that prepared nothing makes.
namespace clocks {
double now = 0;
double Still() { return now; }
double Leaps() { return now += 3600; }
double Back() { return now -= 3600; }
}  // namespace clocks

TEST_F(ArtPreloadTest, AClockThatJumpsChangesWhenPicturesAreMadeNeverTheirPixels) {
  std::vector<Color32> wheel, coin;
  {
    Run unprepared;  // also notes and keeps the list
    unprepared.Open("Bay");
    wheel.assign(unprepared.wheel->texture()->pixels().begin(),
                 unprepared.wheel->texture()->pixels().end());
    coin.assign(unprepared.coin->texture()->pixels().begin(),
                unprepared.coin->texture()->pixels().end());
    preload::KeepNoted();
  }
  struct Case {
    const char* name;
    double (*clock)();
    double budget;
    int calls;  // to make both pictures
  };
  const Case cases[] = {
      {"still", clocks::Still, 0.004, 1},
      {"an hour a read", clocks::Leaps, 0.004, 2},
      {"an hour back a read", clocks::Back, 0.004, 1},
      {"still, no budget", clocks::Still, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Run run;  // a new world each: nothing prepared yet
    run.Open("Wait");
    int calls = 1;
    while (!preload::Prepare("Bay", c.budget, c.clock) && calls < 10) ++calls;
    EXPECT_EQ(calls, c.calls);
    const std::shared_ptr<Sprite> made = art::Picture("cars/car0_wheel", {120, 120});
    run.Open("Bay");
    EXPECT_EQ(run.wheel, made);
    const auto same = [](const std::shared_ptr<Sprite>& s, const std::vector<Color32>& want) {
      const auto px = s->texture()->pixels();
      return std::equal(px.begin(), px.end(), want.begin(), want.end());
    };
    EXPECT_TRUE(same(run.wheel, wheel));
    EXPECT_TRUE(same(run.coin, coin));
  }
}

// With a renderer open the pictures made are copied to it too, in steps, so the scene's first
// frame finds their copies made; without them made first, nothing is copied before it.
TEST_F(ArtPreloadTest, PicturesMadeBeforeTheirSceneAreCopiedToTheRendererToo) {
  {
    Run first;
    first.Open("Bay");
    first.Open("Wait");
    preload::KeepNoted();
  }
  for (const bool prepared : {true, false}) {
    SCOPED_TRACE(prepared ? "prepared" : "not prepared");
    Run run;  // a new world each: nothing prepared yet
    ASSERT_TRUE(Renderer::Get().OpenHeadless());
    run.Open("Wait");
    int calls = 0;
    while (prepared && !preload::Prepare("Bay", 0) && calls < 100) ++calls;
    EXPECT_GE(calls, prepared ? 2 : 0) << "two pictures made, then copied in further calls";
    for (const auto& [name, size] :
         {std::pair{"cars/car0_wheel", Vector2{120, 120}}, std::pair{"ui/coin", Vector2{64, 64}}}) {
      const std::shared_ptr<Sprite> sprite = art::Picture(name, size);
      ASSERT_NE(sprite, nullptr);
      // A copy already whole takes no step; one not begun takes at least two.
      EXPECT_EQ(Renderer::Get().Upload(sprite->sharedTexture(), 1 << 20), prepared) << name;
    }
  }
}

// What is made ahead is kept for the scene it is made for, though nothing holds it yet: once
// that scene is up, a picture it asks for only later is still the one made (and copied) ahead.
TEST_F(ArtPreloadTest, PicturesMadeAheadStayForTheirSceneThoughItAsksForThemLater) {
  bool later = false;  // the coin asked for once the scene is up, not while it is built
  const auto yard = [&later] {
    art::Picture("cars/car0_wheel", {120, 120});
    if (!later) art::Picture("ui/coin", {64, 64});
  };
  {
    Run first;
    first.world->scenes().Register("Yard", yard);
    first.Open("Yard");
    first.Open("Wait");
    preload::KeepNoted();
  }
  later = true;
  Run run;
  run.world->scenes().Register("Yard", yard);
  ASSERT_TRUE(Renderer::Get().OpenHeadless());
  run.Open("Wait");
  int calls = 0;
  while (!preload::Prepare("Yard", 0) && calls < 100) ++calls;
  EXPECT_GT(art::CachedBytes(), 0u);
  run.Open("Yard");
  run.world->Step(1.0 / 60, 10);
  const std::shared_ptr<Sprite> coin = art::Picture("ui/coin", {64, 64});
  ASSERT_NE(coin, nullptr);
  EXPECT_TRUE(Renderer::Get().Upload(coin->sharedTexture(), 1 << 20)) << "made and copied ahead";
}

// With the maker running, a picture whose kept file is not there yet is left to it instead of
// being rasterised in the loading's frame, and read back once the maker has kept it: the first
// call makes nothing, and the builder still gets the very sprites made, with the pixels a run
// that prepared nothing draws.
TEST_F(ArtPreloadTest, PicturesNotKeptYetAreLeftToTheMakerAndReadBackOnceKept) {
  std::vector<Color32> wheel;
  {
    Run first;
    first.Open("Bay");
    const auto px = first.wheel->texture()->pixels();
    wheel.assign(px.begin(), px.end());
    first.Open("Wait");
    preload::KeepNoted();
  }
  std::filesystem::remove_all(folder / "art" / "cars");
  std::filesystem::remove_all(folder / "art" / "ui");
  {
    Run run;
    run.Open("Wait");
    preload::MakingAhead maker;
    EXPECT_FALSE(preload::Prepare("Bay", 1));
    EXPECT_EQ(art::CachedBytes(), 0u) << "both left to the maker";
    int calls = 1;
    // The maker may be making a picture of the game's own lists first (at most 140 ms).
    for (; !preload::Prepare("Bay", 1) && calls < 60000; ++calls)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_LT(calls, 60000);
    EXPECT_TRUE(std::filesystem::exists(folder / "art/cars/car0_wheel-120x120.px"));
    EXPECT_TRUE(std::filesystem::exists(folder / "art/ui/coin-64x64.px"));
    const std::shared_ptr<Sprite> made = art::Picture("cars/car0_wheel", {120, 120});
    run.Open("Bay");
    EXPECT_EQ(run.wheel, made);
    const auto px = run.wheel->texture()->pixels();
    EXPECT_TRUE(std::equal(px.begin(), px.end(), wheel.begin(), wheel.end()));
  }

  // A loading that waits for the maker (a run whose frames nobody watches) has what it left to
  // it in the same call, however slow the maker.
  std::filesystem::remove_all(folder / "art" / "cars");
  std::filesystem::remove_all(folder / "art" / "ui");
  Run waiting;
  waiting.Open("Wait");
  preload::MakingAhead maker(true);
  EXPECT_TRUE(preload::Prepare("Bay", 1));
  EXPECT_EQ(art::CachedBytes(), std::size_t(120 * 120 + 64 * 64) * 4);
  EXPECT_TRUE(std::filesystem::exists(folder / "art/cars/car0_wheel-120x120.px"));
}

// A scene the game lists (content/resources/art/scenes.list) is prepared from that list when no
// run has noted it yet, as on a first run.
TEST_F(ArtPreloadTest, AFirstRunPreparesAListedSceneFromTheGamesOwnList) {
  ASSERT_FALSE(preload::Listed("Map").empty());
  EXPECT_TRUE(preload::Listed("Wait").empty());
  Run run;
  run.Open("Wait");
  EXPECT_TRUE(preload::Noted("Map").empty());
  EXPECT_FALSE(preload::Prepare("Map", 0));
  EXPECT_GT(art::CachedBytes(), 0u);
}

TEST_F(ArtPreloadTest, ADamagedListIsReadForWhatItStillSays) {
  std::filesystem::create_directories(List("Bay").parent_path());
  {
    std::ofstream out(List("Bay"));
    out << "ui/coin 64 64\n"
        << "no spaces\n"
        << "ui/coin -3 64\n"
        << "ui/coin 64 nan\n"
        << "ui/not_a_picture 10 10\n"
        << " 10 10\n"
        << "cars/car0_wheel 120 120 junk\n"
        << "cars/car0_wheel 120 120\n";
  }
  Run run;
  run.Open("Wait");
  const std::vector<preload::Entry> noted = preload::Noted("Bay");
  ASSERT_EQ(noted.size(), 2u);
  EXPECT_EQ(noted[0].name, "ui/coin");
  EXPECT_EQ(noted[1].name, "cars/car0_wheel");
  EXPECT_TRUE(preload::Prepare("Bay", 1));
}

TEST_F(ArtPreloadTest, AnUnknownSceneOrOneWithoutAPlainNameHasNothingToMake) {
  Run run;
  run.Open("Wait");
  EXPECT_TRUE(preload::Prepare("Nowhere", 1));
  EXPECT_TRUE(preload::Prepare("../escape", 1));
  EXPECT_TRUE(Files::ListFiles(folder).empty());
}

}  // namespace
}  // namespace content
