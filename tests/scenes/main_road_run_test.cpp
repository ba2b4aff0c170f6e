// The main road played by the runner from the first scene with one committed input script
// (tests/data/scripts/main_road.input), headless on a 1920 x 1080 screen with a fresh data folder:
// "Start", "Map", "Lv1", "Lv2" (car 0), "Lv3" fitted with the top-grade variants, the delivery,
// the till, the victory and "Map" again. Drawn only for the screenshots (--shots-only), so the
// 11450 frames take a second or two.
//
// Checked: each screenshot shows its scene's backdrop (content/game/backdrops.h) or its view's
// panel, the loader's fade and page between two scenes, the scene changes in order, no error line,
// and what the store holds at the end: 2000 + 800 (160 stars of car 0's 500) + 6 x 20 coins, one
// job counted, car 1 wanted next, the tasks counted from this job, no purchase flag left. Two
// shorter runs of the same script show that the delivery and the till's end save at once. On a
// failure the screenshots are kept and the message names the last scene reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/art.h"
#include "content/game/backdrops.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/render/renderer.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using namespace platform;
namespace backdrop = content::backdrop;

// The script's frames (main_road.input).
constexpr int kMapShot = 990;        // the hub after its greeting
constexpr int kFadeShot = 1030;      // the loader fading the hub out (job button at 1000)
constexpr int kLoadingShot = 1195;   // its page, still up for its minimum time
constexpr int kLv1Shot = 1385;       // car 0 chosen
constexpr int kLv2Shot = 3000;       // the car service under way
constexpr int kLv3Shot = 7950;       // every demand fitted, before the end button
constexpr int kCollectTap = 8549;    // the payout's collect button
constexpr int kPayoutShot = 8450;    // the payout counted
constexpr int kTillShot = 9690;      // the till serving
constexpr int kLastTillTap = 10661;  // the sixth customer
constexpr int kVictoryShot = 10950;  // the victory view
constexpr int kEnd = 11450;          // the hub again, saved at its creation

constexpr Color32 kPayoutPanel{250, 237, 199, 255};  // content/kits/progression/payout_kit.cpp
constexpr Color32 kVictoryCard{255, 246, 223, 255};  // the victory's card (ui/victory_panel.svg)
constexpr Color32 kCar1{51, 115, 217, 255};  // content/kits/progression/xu_qiu_kuang_kit.cpp

// The demand the hub draws at the fixed seed for the first customer, which the script fits.
const std::set<std::string> kDemand = {"yinliaoji", "kaotai", "颜色", "轮胎", "招牌", "挡板"};

class MainRoad : public test_support::RunnerTest {
 protected:
  MainRoad() : RunnerTest("main-road") { shotsOnly = true; }

  void TearDown() override {
    if (HasFailure()) KeepScreenshots();
    RunnerTest::TearDown();
  }

  void Play(long long frames, std::initializer_list<int> shots = {}) {
    RunnerTest::Play("Start", "main_road.input", frames, shots);
  }

  std::string LastScene() const {
    const auto scenes = ScenesReached();
    return "last scene reached: " + (scenes.empty() ? std::string("Start") : scenes.back());
  }

  // The demanded slots, as the demand box's first score logs them in "Lv3".
  std::set<std::string> Demand() const {
    constexpr std::string_view kLine = "XuQiuKuangCtrl: ";
    std::set<std::string> keys;
    for (const auto& r : log.Records()) {
      if (!r.text.starts_with(kLine)) continue;
      const std::size_t eq = r.text.find(" = ");
      if (eq == std::string::npos) continue;
      const std::string key = r.text.substr(kLine.size(), eq - kLine.size());
      if (!keys.insert(key).second) break;  // the second score began
    }
    return keys;
  }

  // The backdrop pixel of a screenshot.
  Color32 Corner(int frame) const {
    return Picture(frame).GetPixel32(backdrop::kBackdropX, backdrop::kBackdropY);
  }

  void KeepScreenshots() const {
    const auto kept = std::filesystem::temp_directory_path() / "main-road-screenshots";
    std::filesystem::create_directories(kept);
    for (const auto& entry : std::filesystem::directory_iterator(root))
      if (entry.path().extension() == ".png")
        std::filesystem::copy_file(entry.path(), kept / entry.path().filename(),
                                   std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << LastScene() << "; the screenshots are kept in " << kept;
  }
};

std::string Text(Color32 c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

TEST_F(MainRoad, FromStartToTheMapAgainTheJobIsPaidCountedAndSaved) {
  Play(kEnd, {kMapShot, kFadeShot, kLoadingShot, kLv1Shot, kLv2Shot, kLv3Shot, kPayoutShot,
              kTillShot, kVictoryShot, kEnd});
  ASSERT_EQ(Demand(), kDemand) << "demand changed: update the script";

  EXPECT_EQ(ScenesReached(), (std::vector<std::string>{"Map", "Lv1", "Lv2", "Lv3", "Map"}));
  for (const auto& r : log.Records()) EXPECT_NE(r.level, LogLevel::Error) << r.text;
  EXPECT_TRUE(log.Contains("ran " + std::to_string(kEnd) + " frames of scene 'Map'"))
      << LastScene();

  // Each scene by its backdrop; the views by their panels.
  const std::map<int, Color32> corners = {
      {kMapShot, backdrop::kMap}, {kLoadingShot, backdrop::kLoading}, {kLv1Shot, backdrop::kLv1},
      {kLv2Shot, backdrop::kLv2}, {kLv3Shot, backdrop::kLv3},         {kTillShot, backdrop::kTill},
      {kEnd, backdrop::kMap}};
  for (const auto& [frame, colour] : corners)
    EXPECT_TRUE(test_support::Near(Corner(frame), colour))
        << "frame " << frame << ": " << Text(Corner(frame)) << ", not " << Text(colour);
  EXPECT_TRUE(test_support::Near(Picture(kPayoutShot).GetPixel32(600, 230), kPayoutPanel));
  EXPECT_TRUE(test_support::Near(Picture(kVictoryShot).GetPixel32(560, 360), kVictoryCard));
  // Half way through the loader's fade-out the hub shows darkened, neither itself nor black.
  const Color32 fading = Corner(kFadeShot);
  EXPECT_FALSE(test_support::Near(fading, backdrop::kMap)) << Text(fading);
  EXPECT_FALSE(test_support::Near(fading, {0, 0, 0, 255})) << Text(fading);

  // The store: the payout of a perfect fitting, the till's six customers, one job.
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000 + 160 * 500 / 100 + 6 * 20);
  EXPECT_EQ(Prefs::GetInt("goldCoin2"), 30);
  EXPECT_EQ(Prefs::GetInt("GamePassTime"), 1);
  // Level 1 on the return: the last car 0 plus 1, so the next customer wants car 1.
  EXPECT_EQ(Prefs::GetInt("LastCarIndex"), 1);
  EXPECT_EQ(log.Count("lastCarIndex:0,addIndex:1,carIndex_need:1"), 1);
  // The hub's demand box shows it (its car picture, as in map_run_test.cpp).
  EXPECT_TRUE(test_support::Near(Picture(kEnd).GetPixel32(440, 940), kCar1)) << "car 1 wanted";
  // Each task's score is its kind's share of this one job.
  const std::map<int, int> share = {{0, 1},   {1, 1}, {2, 1}, {3, 920},
                                    {4, 920}, {5, 6}, {6, 6}, {7, 920}};
  for (int i = 0; i < 3; ++i) {
    const std::string key = "RenWuInfoSaveKey" + std::to_string(i);
    if (!Prefs::HasKey(key)) continue;
    const std::string record = Prefs::GetString(key);
    std::vector<std::string> parts;
    for (std::size_t at = 0;;) {
      const std::size_t bar = record.find('|', at);
      parts.push_back(record.substr(at, bar - at));
      if (bar == std::string::npos) break;
      at = bar + 1;
    }
    ASSERT_EQ(parts.size(), 5u) << record;
    EXPECT_EQ(std::stoi(parts[3]), share.at(std::stoi(parts[0]))) << record;
  }
  // A bought variant serves one delivery; nothing was bought, nothing hired.
  for (const std::string& slot : kDemand)
    for (int grade = 2; grade <= 4; ++grade)
      EXPECT_FALSE(Prefs::HasKey(slot + "_" + std::to_string(grade))) << slot << grade;
  EXPECT_FALSE(Prefs::HasKey("car21Time"));
  EXPECT_FALSE(Prefs::HasKey("car31Time"));
}

// Memory follows the scene shown: on its last visit the hub holds what it held on its first, in
// the world's picture cache and in the renderer's copies, though every scene of a job came
// between (each builds its own pictures: nothing may pile up from one scene to the next).
TEST_F(MainRoad, TheHubHoldsAsManyPicturesOnItsLastVisitAsOnItsFirst) {
  struct Visit {
    std::size_t pictures = 0;  // the most the picture cache held while the hub was up
    std::size_t copies = 0;    // the renderer's copies after its screenshot
  };
  std::vector<Visit> visits;
  bool inMap = false;
  afterFrame = [&](long long frame) {
    const Scene* scene = World::Current().scenes().activeScene();
    const bool map = scene && scene->name() == "Map";
    if (map && !inMap) visits.emplace_back();
    inMap = map;
    if (!map) return;
    visits.back().pictures = std::max(visits.back().pictures, content::art::CachedBytes());
    if (frame == kMapShot || frame == kEnd)
      visits.back().copies = Renderer::Get().stats().textureBytes;
  };
  Play(kEnd, {kMapShot, kEnd});
  ASSERT_EQ(visits.size(), 2u) << LastScene();
  const Visit &first = visits.front(), &last = visits.back();
  EXPECT_GT(first.pictures, 0u);
  EXPECT_GT(first.copies, 0u);
  EXPECT_LE(last.pictures, first.pictures * 115 / 100)
      << "picture cache: " << first.pictures << " bytes on the first visit, " << last.pictures
      << " on the last";
  // What the renderer holds at a frame also depends on how much the preload copied ahead while
  // "Loading" showed, which its CPU budget decides (a slow build copies less ahead), so the copies
  // get a wider margin; piling up scene after scene tripled them.
  EXPECT_LE(last.copies, first.copies * 3 / 2)
      << "renderer's copies: " << first.copies << " bytes on the first visit, " << last.copies
      << " on the last";
}

// Stopped soon after the delivery's count, then after the till's end: each has saved already.
TEST_F(MainRoad, TheDeliveryAndTheTillSaveAtOnce) {
  Play(kCollectTap + 180);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2800) << LastScene();
  EXPECT_EQ(Prefs::GetInt("GamePassTime"), 1);
}

TEST_F(MainRoad, TheTillsEndSavesBeforeTheVictorysNext) {
  Play(kLastTillTap + 240);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2920) << LastScene();
  EXPECT_EQ(Prefs::GetInt("GamePassTime"), 1);
}

}  // namespace
