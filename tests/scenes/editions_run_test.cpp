// Every edition played by the runner from "Start" to "Map" and out through the back key, as a
// player on a device would: a fresh data folder, a FakeHost that answers like a cooperative
// device, and an https publisher server with eight games of each kind (g0 installed) and a house
// advert without pictures. The first run consents on the consent or personalisation page; the
// second, in the same folder, starts from the stored consent. Each run is checked for the host
// calls in order (start-up, the change to "Map", the back key) with the start-up's game times,
// the publisher requests, the pictures of "Map" and of the back key, how the run ends and what
// it stored. On a mismatch the shots are kept in the temp folder (the message names it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/adverts/ad_host.h"
#include "platform/device/host_fake.h"
#include "platform/io/store.h"
#include "tests/support/platform/fake_publisher_server.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/promo_games.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {

using ADType = game::AdSeam::ADType;
using Names = std::vector<std::string>;
using platform::Color32;
using platform::HostCall;

// The frames of the scripts (tests/data/scripts/start_*.input, second_run.input).
constexpr int kStartTap = 480, kBackKey = 1080, kQuitTap = 1140;
constexpr int kFrames = 1200, kMapShot = 1030, kBackShot = 1135;
using test_support::kFrame;
constexpr Color32 kMapBackground{199, 189, 158, 255};  // the hub's wall

// A host call expected at a game time counted from the scene's creation, after `delays` delayed
// steps: each step ends in the frame after its time has passed, so it may add a frame.
struct Timed {
  std::string name;
  double time;
  int delays = 0;
};

struct Edition {
  ADType type;
  const char* name;
  const char* script;             // the first run's
  bool overseas;                  // the host parameters' form, the overseas lists
  Names startUp;                  // host calls before the start tap
  std::vector<Timed> startTimes;  // ... some of them with their game times
  Names toMap, backKey;           // host calls of the change to "Map" and of the back key
  bool dialog;                    // the back key opens the game's exit dialog
  Names requests;                 // publisher requests (path and the query that tells them apart)
  Names backRequests;             // ... made at the back key
  Names storedOnce;               // keys stored as 1 besides the consent and the map count
  // The second run: host calls before the start tap that it makes and those it does not.
  Names secondStartUp, secondAbsent;
};

void PrintTo(const Edition& e, std::ostream* os) { *os << e.name; }

std::string Join(const Names& names) {
  std::string out;
  for (const std::string& n : names) out += (out.empty() ? "" : ", ") + ('"' + n + '"');
  return "[" + out + "]";
}

const Edition kEditions[] = {
    {ADType::Quillon,
     "Quillon",
     "start_consent.input",
     true,
     {"IsBannerReady", "showOpen", "GetPara", "ShowBanner"},
     {{"IsBannerReady", 0}, {"showOpen", 0}, {"GetPara", 0}, {"ShowBanner", 0.1, 1}},
     {"HideBanner", "showNative", "closeNative", "addFirebaseInfo", "closeNative", "ShowBanner"},
     {"HideBanner"},
     true,
     {"/v1/api/appList", "/v1/api/checkCode"},
     {},
     {},
     {"IsBannerReady", "showOpen", "GetPara", "UMengStart", "ShowBanner", "showOpen", "GetPara",
      "ShowBanner", "showOpen"},
     {}},
    {ADType::Tovarin,
     "Tovarin",
     "start_back2.input",
     true,
     {"IsBannerReady", "UMengStart", "showOpen"},
     {{"IsBannerReady", 0}, {"UMengStart", 2}, {"showOpen", 2.3, 2}},
     {"HideBanner", "ShowBanner"},
     {"ShowCommon", "ShowExit"},
     false,
     {},
     {},
     {},
     {"IsBannerReady", "UMengStart", "showOpen"},
     {}},
    {ADType::Ambery,
     "Ambery",
     "start_personalise.input",
     false,
     {"IsBannerReady", "GetQuanXian", "UMengStart", "GetPara", "GetAppList", "showOpen"},
     {{"IsBannerReady", 0},
      {"GetQuanXian", 2},
      {"UMengStart", 2},
      {"GetPara", 2.2, 1},
      {"GetAppList", 2.2, 1},
      {"showOpen", 2.3, 2}},
     {"HideBanner", "showNative", "closeNative", "closeNative"},
     {"HideBanner"},
     true,
     {"/port/api/setIp?app_id=199", "/port/api/appList?type=2", "/port/api/appList?type=5"},
     {"/port/api/appList?type=1"},
     {"权限获取GetQuanXian"},
     {"IsBannerReady", "UMengStart", "GetPara", "GetAppList", "showOpen"},
     {"GetQuanXian"}},
    {ADType::AmberyHaiWai,
     "AmberyHaiWai",
     "start_consent.input",
     true,
     {"GetCountry", "IsBannerReady", "showOpen", "GetPara", "GetAppList"},
     {{"GetCountry", 0}, {"IsBannerReady", 0}, {"showOpen", 0}, {"GetPara", 0}, {"GetAppList", 0}},
     {"HideBanner", "IsNativeReady", "closeNative"},
     {"HideBanner"},
     true,
     {"/v1/api/appList", "/v1/api/checkCode", "/v1/api/advert", "/v1/api/Advert"},
     {},
     {},
     {"GetCountry", "IsBannerReady", "showOpen", "GetPara", "GetAppList", "UMengStart", "showOpen",
      "GetPara", "GetAppList", "showOpen"},
     {}},
    {ADType::Fenwick,
     "Fenwick",
     "start_back2.input",
     false,
     {"IsBannerReady", "showAuthority", "UMengStart", "GetPara", "GetAppList", "showOpen"},
     {{"IsBannerReady", 0},
      {"showAuthority", 2},
      {"UMengStart", 2.5, 1},
      {"GetPara", 2.7, 2},
      {"GetAppList", 2.7, 2},
      {"showOpen", 2.8, 3}},
     {"HideBanner"},
     {"ExitGame", "ExitGame"},
     false,
     {"/port/api/appList?type=2&source_id=3", "/port/api/appList?type=5&source_id=3"},
     {},
     {"权限获取"},
     {"IsBannerReady", "UMengStart", "GetPara", "GetAppList", "showOpen"},
     {"showAuthority"}},
    {ADType::Lunet,
     "Lunet",
     "start_personalise.input",
     false,
     {"IsBannerReady", "showAuthority", "UMengStart", "GetPara", "GetAppList", "showOpen"},
     {{"IsBannerReady", 0},
      {"showAuthority", 2},
      {"UMengStart", 2},
      {"GetPara", 2.2, 1},
      {"GetAppList", 2.2, 1},
      {"showOpen", 2.3, 2}},
     {"HideBanner"},
     {"HideBanner"},
     true,
     {"/port/api/appList?type=2&source_id=4", "/port/api/appList?type=5&source_id=4"},
     {"/port/api/appList?type=1&source_id=4"},
     {"权限获取"},
     {"IsBannerReady", "UMengStart", "GetPara", "GetAppList", "showOpen"},
     {"showAuthority"}},
};

class EditionRun : public test_support::RunnerTest, public ::testing::WithParamInterface<Edition> {
 protected:
  EditionRun() : RunnerTest(std::string("edition-") + GetParam().name) {}

  void TearDown() override {
    if (HasFailure()) {
      const std::filesystem::path kept = std::filesystem::temp_directory_path() /
                                         (std::string("edition-shots-") + GetParam().name);
      std::filesystem::create_directories(kept);
      for (const auto& file : std::filesystem::directory_iterator(root))
        if (file.path().extension() == ".png")
          std::filesystem::copy_file(file.path(), kept / file.path().filename(),
                                     std::filesystem::copy_options::overwrite_existing);
      ADD_FAILURE() << GetParam().name << ": the shots are kept in " << kept;
    }
    RunnerTest::TearDown();
  }

  // A device that answers like a cooperative one, with the app's parameters and one installed
  // game, each one frame after the call.
  std::shared_ptr<platform::FakeHost> Device() const {
    auto host = std::make_shared<platform::FakeHost>();
    host->Script("GetPara", {{"SetZentariPara", GetParam().overseas ? "1001|com.example.carservice"
                                                                    : "com.example.carservice"}});
    host->Script("GetAppList", {{"SetAppList", "com.example.g0"}});
    return host;
  }

  // One run from "Start" with the script against the publisher at `base` (the server's when
  // ""); the runner's exit code.
  int Run(const std::string& script, const std::shared_ptr<platform::FakeHost>& host,
          const std::string& base = "") {
    app::Options options;
    options.headless = true;
    options.shotsOnly = true;
    options.edition = GetParam().type;
    options.frames = kFrames;
    options.inputFile =
        (std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts" / script).string();
    options.publisherBase = options.statsBase = base.empty() ? server.url() : base;
    options.caFile = server.caFile();
    options.host = host;
    for (int frame : {kMapShot, kBackShot})
      options.screenshots.push_back({frame, Shot(frame).string()});
    return app::Run(options);
  }

  // The names of the calls made in [from, to) seconds of game time.
  static Names Between(const platform::FakeHost& host, double from, double to) {
    Names out;
    for (const HostCall& c : host.calls())
      if (c.time >= from && c.time < to) out.push_back(c.name);
    return out;
  }

  // "the edition, the first differing call, the last scene reached", for a mismatch.
  std::string Mismatch(const std::string& what, const Names& want, const Names& got) const {
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    const std::string wanted = i < want.size() ? '"' + want[i] + '"' : "nothing more";
    const std::string found = i < got.size() ? '"' + got[i] + '"' : "nothing more";
    return std::string(GetParam().name) + ", " + what + ": call " + std::to_string(i + 1) + " is " +
           found + " where " + wanted + " was expected (all: " + Join(got) +
           "); last scene: " + LastScene();
  }
  std::string LastScene() const {
    std::string last = "?";
    for (const auto& r : log.Records())
      if (const auto at = r.text.find("frames of scene '"); at != std::string::npos)
        last = r.text.substr(at + 17, r.text.find('\'', at + 17) - at - 17);
    return last;
  }
  void ExpectNoErrorLine() const {
    for (const auto& r : log.Records())
      EXPECT_NE(r.level, platform::LogLevel::Error) << GetParam().name << ": " << r.text;
  }
  int FramesRun() const {
    for (const auto& r : log.Records())
      if (r.text.starts_with("Runner: ran ")) return std::stoi(r.text.substr(12));
    return -1;
  }

  // The requests to the publisher, pictures aside: the path, with the query of the lists.
  Names Requests() const {
    Names out;
    for (const auto& r : server.Requests()) {
      if (r.path.starts_with("/img/")) continue;
      std::string query;
      for (const auto& [name, value] : r.query)
        query += (query.empty() ? "?" : "&") + name + "=" + value;
      out.push_back(r.path + query);
    }
    return out;
  }

  // Pixels of the eight games' colour bands in the row of the dialog's three tiles: those whose
  // 3 x 3 block is all of one band, as tiles are (a smooth edge's blended pixels may come near a
  // band's colour, one or two pixels wide).
  int TilePixels(const platform::Texture2D& picture) const {
    const auto channel = [](float v) { return static_cast<std::uint8_t>(v * 255 + 0.5f); };
    auto band = [&](Color32 c) {
      for (int i = 0; i < 8; ++i)
        if (test_support::Near(c, {channel(0.2f + 0.1f * i), channel(0.9f - 0.1f * i),
                                   channel(0.3f + 0.08f * i), 255}))
          return i;
      return -1;
    };
    int n = 0;
    for (int y = 450; y < 650 && y + 2 < picture.height(); ++y)
      for (int x = 540; x < 1380 && x + 2 < picture.width(); ++x) {
        const int b = band(picture.GetPixel32(x, y));
        bool block = b >= 0;
        for (int k = 1; k < 9 && block; ++k)
          block = band(picture.GetPixel32(x + k % 3, y + k / 3)) == b;
        n += block;
      }
    return n;
  }

  test_support::FakePublisherServer server{{.tls = true}};
};

TEST_P(EditionRun, FromStartToMapAndOutThroughTheBackKey) {
  const Edition& e = GetParam();
  test_support::ServeEightGames(server);
  test_support::PublisherData data = server.data();
  data.advert = {"", "", "com.example.house", "", "a1"};  // no pictures: the card never shows
  server.SetData(data);

  // --- the first run
  auto host = Device();
  ASSERT_EQ(Run(e.script, host), 0) << e.name;
  const double tap = (kStartTap - 1) * kFrame, back = (kBackKey - 1) * kFrame;
  const Names startUp = Between(*host, 0, tap), toMap = Between(*host, tap, back),
              backKey = Between(*host, back, 1e9);
  EXPECT_EQ(startUp, e.startUp) << Mismatch("start-up", e.startUp, startUp);
  EXPECT_EQ(toMap, e.toMap) << Mismatch("the change to \"Map\"", e.toMap, toMap);
  EXPECT_EQ(backKey, e.backKey) << Mismatch("the back key", e.backKey, backKey);
  ASSERT_FALSE(host->calls().empty());
  const double created = host->calls().front().time;  // "IsBannerReady" (or "GetCountry")
  for (const Timed& t : e.startTimes) {
    const auto it = std::find_if(host->calls().begin(), host->calls().end(),
                                 [&](const HostCall& c) { return c.name == t.name; });
    ASSERT_NE(it, host->calls().end()) << e.name << ": no " << t.name;
    EXPECT_NEAR(it->time - created, t.time, (1.5 + t.delays) * kFrame) << e.name << ": " << t.name;
  }
  for (const HostCall& c : host->calls()) {
    EXPECT_TRUE(game::ADManager::IsCall(c.name)) << e.name << ": " << c.name;
    if (c.name == "onApp" || c.name == "onDownApp" || c.name == "ShowNewGame") {
      EXPECT_TRUE(c.text.starts_with("market:") || c.text.starts_with("https:"))
          << e.name << ": " << c.name << " with " << c.text;
    }
  }
  if (e.type == ADType::Quillon) {
    const HostCall* info = host->Last("addFirebaseInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->text, "SceneLoadEnd:Map");
  }

  // Publisher requests: those of the start (asynchronous ones may arrive in either order), then
  // those of the back key; Ambery's start report blocks before the first frame, so it is first.
  const Names requests = Requests();
  Names paths;
  for (const std::string& r : requests)
    paths.push_back(r.starts_with("/v1/") ? r.substr(0, r.find('?')) : r);
  const auto split = paths.begin() + std::min(paths.size(), e.requests.size());
  Names start(paths.begin(), split), wantStart = e.requests;
  std::sort(start.begin(), start.end());
  std::sort(wantStart.begin(), wantStart.end());
  EXPECT_EQ(start, wantStart) << e.name << ": publisher requests " << Join(requests);
  EXPECT_EQ(Names(split, paths.end()), e.backRequests)
      << e.name << ": publisher requests " << Join(requests);
  if (e.type == ADType::Ambery) {
    EXPECT_EQ(paths.at(0), e.requests.front());
  }
  if (e.overseas && !e.requests.empty()) {
    const auto lists = server.RequestsTo("/v1/api/appList");
    ASSERT_EQ(lists.size(), 1u) << e.name;
    EXPECT_EQ(lists[0].Field("id"), e.type == ADType::Quillon ? "2" : "3");
    EXPECT_EQ(lists[0].Field("country"), "en-US");
  }

  // The log, the pictures and the end.
  EXPECT_EQ(log.Count("StartSceneTemplate: to scene \"Map\""), 1) << e.name;
  ExpectNoErrorLine();
  EXPECT_EQ(LastScene(), "Map") << e.name;
  const platform::Texture2D map = Picture(kMapShot), backShot = Picture(kBackShot);
  const Color32 mapColour = map.GetPixel32(40, 540);
  EXPECT_TRUE(test_support::Near(mapColour, kMapBackground))
      << e.name << ": map.png at (40, 540) is " << int(mapColour.r) << " " << int(mapColour.g)
      << " " << int(mapColour.b);
  if (e.dialog) {
    EXPECT_GT(TilePixels(backShot), 1000) << e.name << ": the exit dialog's three tiles";
    EXPECT_LE(FramesRun(), kQuitTap + 3) << e.name << ": the quit tap ends the run";
  } else {
    EXPECT_EQ(TilePixels(backShot), 0) << e.name << ": no dialog of the game's own";
    EXPECT_TRUE(test_support::Near(backShot.GetPixel32(40, 540), kMapBackground)) << e.name;
    EXPECT_EQ(FramesRun(), kFrames) << e.name;
  }
  EXPECT_EQ(platform::Prefs::GetInt("Privacy consent"), 1) << e.name;
  EXPECT_EQ(platform::Prefs::GetInt("MapLoadTime"), 1) << e.name;
  for (const char* key : {"权限获取", "权限获取GetQuanXian"}) {
    const bool stored =
        std::find(e.storedOnce.begin(), e.storedOnce.end(), key) != e.storedOnce.end();
    EXPECT_EQ(platform::Prefs::GetInt(key, 0), stored ? 1 : 0) << e.name << ": " << key;
  }
  if (e.type == ADType::Quillon || e.type == ADType::AmberyHaiWai) {
    EXPECT_TRUE(platform::Prefs::HasKey("MyAppLanguage"));
    EXPECT_EQ(platform::Prefs::GetInt("MyAppLanguage", -1), 0) << e.name;
  }

  // --- the second run, in the same folder
  log.Clear();
  platform::App::Reset();  // a new process
  auto again = Device();
  const int secondEnd = Run("second_run.input", again);
  ExpectNoErrorLine();
  ASSERT_EQ(secondEnd, 0) << e.name;
  const Names secondStart = Between(*again, 0, tap);
  EXPECT_EQ(secondStart, e.secondStartUp)
      << Mismatch("second start-up", e.secondStartUp, secondStart);
  const auto umeng = std::find_if(again->calls().begin(), again->calls().end(),
                                  [](const HostCall& c) { return c.name == "UMengStart"; });
  ASSERT_NE(umeng, again->calls().end()) << e.name;
  EXPECT_LT(umeng->time - again->calls().front().time, 1.5 * kFrame)
      << e.name << ": the stored consent starts the adverts in the first frame";
  for (const std::string& absent : e.secondAbsent)
    EXPECT_EQ(again->Count(absent), 0) << e.name << ": " << absent << " asked once per install";
  const Names secondBack = Between(*again, back, 1e9);
  ASSERT_FALSE(secondBack.empty()) << e.name;
  EXPECT_EQ(secondBack.front(), e.backKey.front()) << e.name;
  EXPECT_EQ(platform::Prefs::GetInt("MapLoadTime"), 2) << e.name;
  EXPECT_EQ(LastScene(), "Map") << e.name;
}

// Nothing answers at the publisher's address: the same first run still reaches "Map", and the
// exit dialog opens with its tiles unfilled.
TEST_P(EditionRun, WithTheServersUnreachableTheRunStillReachesTheMap) {
  const Edition& e = GetParam();
  // What an edition says when the publisher's server does not answer.
  allowedErrors = {"获取数据Error"};
  auto host = Device();
  const std::string nowhere =
      "https://127.0.0.1:" + std::to_string(test_support::UnusedLocalPort());
  ASSERT_EQ(Run(e.script, host, nowhere), 0) << e.name;
  const double tap = (kStartTap - 1) * kFrame, back = (kBackKey - 1) * kFrame;
  EXPECT_EQ(Between(*host, 0, tap), e.startUp) << e.name;
  EXPECT_EQ(Between(*host, tap, back), e.toMap) << e.name;
  EXPECT_EQ(Between(*host, back, 1e9), e.backKey) << e.name;
  EXPECT_EQ(LastScene(), "Map") << e.name;
  EXPECT_EQ(FramesRun() < kFrames, e.dialog) << e.name << ": the quit tap ends the dialog's runs";
  EXPECT_EQ(TilePixels(Picture(kBackShot)), 0) << e.name;
  EXPECT_TRUE(server.Requests().empty());
}

INSTANTIATE_TEST_SUITE_P(Editions, EditionRun, ::testing::ValuesIn(kEditions),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
