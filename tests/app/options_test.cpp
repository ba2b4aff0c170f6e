// The runner's command line.
#include <gtest/gtest.h>

#include "app/options.h"

namespace {
using app::Options;
using app::ParseOptions;

// Parses command lines given as lists of words and checks the resulting options or the reason for
// refusal. This helper passes the result on and, when asked, copies the error text for tests that
// inspect it. The tests go from defaults and accepted forms, through values that depend on each
// other such as frames, seconds and portrait, to refused input and the help text. No scene is run.
platform::Result<Options> Parse(std::vector<std::string_view> args, std::string* error = nullptr) {
  auto o = ParseOptions(args);
  if (error) *error = o.error();
  return o;
}

TEST(RunnerOptions, DefaultsAndEveryOptionInBothForms) {
  auto d = Parse({});
  ASSERT_TRUE(d);
  EXPECT_FALSE(d->headless);
  EXPECT_FALSE(d->shotsOnly);
  EXPECT_FALSE(d->frameStats);
  EXPECT_FALSE(d->softwareRenderer);
  EXPECT_FALSE(d->testButtons);
  // The first argument is the frame rate and the second the limit used when neither `--frames` nor
  // `--seconds` is given. A fallback of -1 is passed through unchanged.
  EXPECT_EQ(d->FrameLimit(60, 600), 600);
  EXPECT_EQ(d->FrameLimit(60, -1), -1);
  EXPECT_EQ(d->width, 1920);
  EXPECT_EQ(d->height, 1080);
  EXPECT_EQ(d->scene, "Start");
  EXPECT_EQ(d->edition, game::AdSeam::ADType::Quillon);

  // Values are given both as the next word and after an equals sign, mixed in one command line.
  auto o = Parse({"--headless", "--software-renderer", "--shots-only", "--frame-stats", "--frames",
                  "120", "--screen=800x600", "--scene", "VisualCheck", "--input=script.txt",
                  "--screenshot", "60:shot.png", "--screenshot=90:a/b.png", "--font", "f.ttf",
                  "--data-dir=/tmp/d", "--edition=AmberyHaiWai", "--test-buttons"});
  ASSERT_TRUE(o);
  EXPECT_TRUE(o->testButtons);
  EXPECT_TRUE(o->headless);
  EXPECT_TRUE(o->shotsOnly);
  EXPECT_TRUE(o->frameStats);
  EXPECT_TRUE(o->softwareRenderer);
  EXPECT_EQ(o->FrameLimit(60, 600), 120);
  EXPECT_EQ(o->width, 800);
  EXPECT_EQ(o->height, 600);
  EXPECT_EQ(o->scene, "VisualCheck");
  EXPECT_EQ(o->inputFile, "script.txt");
  // Repeating `--screenshot` adds to the list in the order given, and each value is split into a
  // frame and a path at the colon.
  ASSERT_EQ(o->screenshots.size(), 2u);
  EXPECT_EQ(o->screenshots[0].frame, 60);
  EXPECT_EQ(o->screenshots[0].path, "shot.png");
  EXPECT_EQ(o->screenshots[1].frame, 90);
  EXPECT_EQ(o->screenshots[1].path, "a/b.png");
  EXPECT_EQ(o->fontFile, "f.ttf");
  EXPECT_EQ(o->edition, game::AdSeam::ADType::AmberyHaiWai);
  EXPECT_EQ(Parse({"--edition", "Lunet"})->edition, game::AdSeam::ADType::Lunet);
}

TEST(RunnerOptions, EachPublisherServerHasItsOwnBaseOption) {
  EXPECT_EQ(Parse({})->publisherBase, "");
  auto o = Parse({"--publisher-base=http://127.0.0.1:8080", "--stats-base", "https://s.example",
                  "--ca-file=certs/server.pem"});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->publisherBase, "http://127.0.0.1:8080");
  EXPECT_EQ(o->statsBase, "https://s.example");
  EXPECT_EQ(o->caFile, "certs/server.pem");
  EXPECT_EQ(Parse({})->caFile, "") << "the system's certificates";
  // The option is the last word, so nothing follows that could be its value.
  EXPECT_FALSE(Parse({"--stats-base"})) << "a value is needed";
  // An explicit empty value is refused here, unlike for `--host-apps`, where empty is a meaningful
  // answer.
  EXPECT_FALSE(Parse({"--ca-file="})) << "a file is needed";
}

TEST(RunnerOptions, TheDesktopHostsAnswersMayBeGivenEmptyOrNotAtAll) {
  // These are optional values: unset means that the option was not given, which differs from an
  // empty string.
  EXPECT_FALSE(Parse({})->hostPara);
  EXPECT_FALSE(Parse({})->hostApps);
  // The value is kept whole, including the bar, and is not split by the parser.
  auto o = Parse({"--host-para=code7|com.example.own", "--host-apps", ""});
  ASSERT_TRUE(o);
  EXPECT_EQ(o->hostPara, "code7|com.example.own");
  EXPECT_EQ(o->hostApps, "") << "no installed apps, not the sample device's";
  EXPECT_EQ(Parse({"--host-country=TW"})->hostCountry, "TW");
  EXPECT_FALSE(Parse({"--host-apps"})) << "a value is needed";
}

TEST(RunnerOptions, SecondsCountFramesAndPortraitStandsTheScreenUp) {
  auto o = Parse({"--seconds", "2.5", "--portrait"});
  ASSERT_TRUE(o);
  // 2.5 seconds at 60 frames a second make 150 frames, which replace the fallback of 600.
  EXPECT_EQ(o->FrameLimit(60, 600), 150);
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 1920);
  // Portrait swaps the sides only when the width is the larger; swapping here would lay the screen
  // on its side.
  auto upright = Parse({"--screen", "1080x2400", "--portrait"});
  EXPECT_EQ(upright->width, 1080);  // already upright: kept
  EXPECT_EQ(upright->height, 2400);
  // The seconds alone would give 300 frames.
  EXPECT_EQ(Parse({"--frames", "10", "--seconds", "5"})->FrameLimit(60, 600), 10);  // frames win
}

TEST(RunnerOptions, NowStartsTheWallClockAtALocalTime) {
  auto o = Parse({"--now=2025-03-01T20:00:00"});
  ASSERT_TRUE(o.ok());
  ASSERT_TRUE(o->now);
  // Formatting the parsed time back must give the same text, so no offset creeps in between
  // reading and writing local time.
  EXPECT_EQ(platform::WallClock::Format(*o->now), "2025-03-01T20:00:00");
  EXPECT_FALSE(Parse({}).value().now);  // the system's time
  // The first has the right form but names a day that does not exist, the second has a space in
  // place of the T, and the third is no time at all.
  for (const char* bad : {"2025-02-30T20:00:00", "2025-03-01 20:00:00", "tomorrow"}) {
    std::string error;
    EXPECT_FALSE(Parse({"--now", bad}, &error).ok()) << bad;
    EXPECT_NE(error.find("YYYY-MM-DDTHH:MM:SS"), std::string::npos) << error;
  }
}

TEST(RunnerOptions, BadValuesAreRefusedWithAReason) {
  // Besides missing and malformed values, the rows cover limits: 16384 x 16384 is 2^28 pixels,
  // screenshots count frames from 1 and need a path, and edition names must match in case. Plain
  // switches refuse any value, even `yes` or `1`.
  const std::vector<std::vector<std::string_view>> bad = {{"--frames"},
                                                          {"--frames", "-1"},
                                                          {"--frames", "ten"},
                                                          {"--seconds", "nan"},
                                                          {"--seconds", "-2"},
                                                          {"--screen", "800"},
                                                          {"--screen", "0x600"},
                                                          {"--screen", "800x99999"},
                                                          {"--screen", "16384x16384"},  // > 2^26
                                                          {"--screenshot", "shot.png"},
                                                          {"--screenshot", "0:a.png"},
                                                          {"--screenshot", "5:"},
                                                          {"--scene", ""},
                                                          {"--edition", "quillon"},
                                                          {"--edition", "All"},
                                                          {"--edition="},
                                                          {"--data-dir", "/tmp"},
                                                          {"--headless=yes"},
                                                          {"--shots-only=1"},
                                                          {"--frame-stats=1"},
                                                          {"--test-buttons=1"},
                                                          {"--what"}};
  for (const auto& args : bad) {
    // Fresh for each row, so a message left by an earlier row cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(Parse(args, &error)) << args[0];
    EXPECT_FALSE(error.empty()) << args[0];
  }
}

TEST(RunnerOptions, HelpNamesEveryOptionItsDefaultsAndTheScenes) {
  for (std::string_view flag : {"--help", "-h"}) {
    auto o = Parse({flag});
    ASSERT_TRUE(o) << flag;
    EXPECT_TRUE(o->help);
  }
  EXPECT_FALSE(Parse({})->help);
  // The largest area accepted, the counterpart of the 16384 x 16384 refused above.
  EXPECT_TRUE(Parse({"--screen", "8192x8192"}));  // 2^26 pixels: what a texture can hold

  // The scene names come from the caller and are listed in the order given, joined by commas.
  const std::string help = app::Help({"Start", "Map"});
  for (const char* part :
       {"--headless",     "--shots-only", "--frame-stats",     "--frames",   "--seconds",
        "--screen",       "--portrait",   "--scene",           "--input",    "--screenshot",
        "--font",         "--edition",    "AmberyHaiWai",      "--data-dir", "--assets-dir",
        "--cache-dir",    "--help",       "--art-sheet",       "1920x1080",  "600",
        "--test-buttons", "settings.db",  "scenes: Start, Map"})
    EXPECT_NE(help.find(part), std::string::npos) << part;
}

}  // namespace
