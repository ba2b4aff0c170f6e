// The scripted input player, through the engine's input.
#include <gtest/gtest.h>

#include "app/input_script.h"
#include "platform/core/screen.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/test_world.h"

namespace {
using app::InputScript;
using namespace platform;

// Plays parsed scripts into a test world and checks what the engine's input reports in each frame.
// `Parse` builds a script, `Run` feeds it and steps the world, and the recorded `Seen` entries are
// compared with the script's lines. The derived fixtures add a changed screen size, and then a
// canvas with a pinned button, to check how positions and object names become pixels. Scripts
// count frames from 1, while the recorded entries are indexed from 0.
class InputScriptTest : public test_support::WorldTest {
 protected:
  // Runs frames 1..n, feeding the script before each, and records what each frame saw.
  struct Seen {
    bool down = false, held = false, up = false, back = false, w = false;
    Vector3 mouse;
    int touches = 0;
  };
  // Feeding comes before the step so that an event is visible in its own frame. Entry i describes
  // frame i + 1. Counting starts at 1 on each call, so tests that run twice parse a new script for
  // each run.
  std::vector<Seen> Run(InputScript& script, int n) {
    std::vector<Seen> seen;
    for (int frame = 1; frame <= n; ++frame) {
      script.Feed(frame);
      StepFrames(1);
      seen.push_back({Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
                      Input::GetMouseButtonUp(0), Input::GetKeyDown(kBackKey),
                      Input::GetKey(KeyCode::W), Input::mousePosition(), Input::touchCount()});
    }
    return seen;
  }
  // A parse failure is recorded without stopping the test, and an empty script is returned in its
  // place, so the caller never dereferences a failed result.
  InputScript Parse(std::string_view text) {
    auto s = InputScript::Parse(text);
    EXPECT_TRUE(s) << s.error();
    return s ? *s : *InputScript::Parse("");
  }
};

TEST_F(InputScriptTest, PressDragReleaseAndKeysArriveInTheirFrames) {
  // Comment lines, trailing comments and blank lines are skipped. `key` lasts one frame, whereas
  // `keydown` holds until `keyup`: W is still down in frame 7, which has no event, and up in frame
  // 8. Key names are accepted in either case.
  InputScript script = Parse(
      "# a drag\n"
      "2 press 100 50\n"
      "3 move 140 50   # dragging\n"
      "\n"
      "4 release\n"
      "5 key back\n"
      "6 keydown W\n"
      "8 keyup w\n");
  auto seen = Run(script, 9);
  EXPECT_FALSE(seen[0].held);
  EXPECT_TRUE(seen[1].down);
  EXPECT_EQ(seen[1].mouse, Vector3(100, 50, 0));
  EXPECT_TRUE(seen[2].held);
  EXPECT_EQ(seen[2].mouse, Vector3(140, 50, 0));
  EXPECT_TRUE(seen[3].up);
  EXPECT_FALSE(seen[3].held);
  EXPECT_TRUE(seen[4].back);
  EXPECT_FALSE(seen[5].back);
  EXPECT_TRUE(seen[5].w && seen[6].w);
  EXPECT_FALSE(seen[7].w);
  EXPECT_TRUE(script.finished());
}

TEST_F(InputScriptTest, APressAndReleaseInOneFrameStillClicks) {
  InputScript script = Parse("3 press 10 10\n3 release\n");
  // Five frames leave room for the release, which arrives in frame 4 although the script puts it
  // in frame 3.
  auto seen = Run(script, 5);
  EXPECT_TRUE(seen[2].down);
  EXPECT_TRUE(seen[3].up);  // the input spreads them over two frames
}

TEST_F(InputScriptTest, TouchesDriveThePointerAndEndWhereTheyAre) {
  // The number after the verb is the touch's id. `touchend` takes no position here, so the pointer
  // must keep the last one, (220, 310).
  InputScript script = Parse("1 touch 3 200 300\n2 touchmove 3 220 310\n3 touchend 3\n");
  auto seen = Run(script, 4);
  EXPECT_EQ(seen[0].touches, 1);
  EXPECT_TRUE(seen[0].down);
  EXPECT_EQ(seen[1].mouse, Vector3(220, 310, 0));
  EXPECT_TRUE(seen[2].up);
  EXPECT_EQ(seen[2].mouse, Vector3(220, 310, 0));  // not moved to the origin by the end
  EXPECT_EQ(seen[3].touches, 0);
}

TEST_F(InputScriptTest, EventsOutOfOrderPlayByFrameAndLateFeedsCatchUp) {
  // The events are sorted by frame when parsed. Played in file order, the pointer would end at (7,
  // 7) instead of (1, 1).
  InputScript script = Parse("5 move 1 1\n2 move 7 7\n");
  ASSERT_EQ(script.events().size(), 2u);
  EXPECT_EQ(script.events()[0].frame, 2);
  script.Feed(10);  // a frame skipped: both arrive, in frame order
  StepFrames(1);
  EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0));
}

TEST_F(InputScriptTest, BadLinesAreNamed) {
  // The rows cover bad frame numbers, missing or unknown verbs, wrong argument counts, numbers
  // that are not finite, and unknown keys. An `@name` stands for both coordinates, so a bare `@`
  // or a further number after the name is refused.
  const char* bad[] = {"0 press 1 1",     "x press 1 1", "3",
                       "3 jump",          "3 press 1",   "3 press a b",
                       "3 key zz",        "3 touch 1 2", "3 touchend",
                       "3 move 1 inf",    "3 release 5", "3 press @",
                       "3 press @a 5",    "3 touch 1 @", "3 touchend 1 @a b",
                       "screen 1920 1080"};  // only before the first event
  for (const char* line : bad) {
    // A valid event comes first, so each bad line is the second and the error must give its place
    // in the file.
    auto s = InputScript::Parse(std::string("1 move 0 0\n") + line + "\n");
    EXPECT_FALSE(s) << line;
    EXPECT_NE(s.error().find("line 2"), std::string::npos) << line << ": " << s.error();
  }
  auto missing = InputScript::Load(TempDir() / "missing.txt");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("missing.txt"), std::string::npos);
  EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
  // The screen the positions are pixels of: once, a real size.
  for (const char* line :
       {"screen 0 1080", "screen 1920", "screen 1920 99999", "screen a b", "screen 1920 1080 1"}) {
    // The directive stands before the first event here, so only its arguments can be at fault. The
    // comment line above it still counts towards the line number.
    auto s = InputScript::Parse(std::string("# a script\n") + line + "\n1 move 0 0\n");
    EXPECT_FALSE(s) << line;
    EXPECT_NE(s.error().find("line 2: 'screen' takes a width and a height"), std::string::npos)
        << line << ": " << s.error();
  }
  // A second `screen` is refused even when it repeats the same size.
  EXPECT_FALSE(InputScript::Parse("screen 800 600\nscreen 800 600\n"));
  auto key = InputScript::Parse("1 key zz\n");
  EXPECT_NE(key.error().find("unknown key 'zz'; the keys are a, back, d,"), std::string::npos)
      << key.error();
}

// --- scripts written for another screen

class ScreenMappingTest : public InputScriptTest {
 protected:
  // The screen size is static state and would carry over into later tests, so the usual 1920 x
  // 1080 is put back.
  void TearDown() override {
    Screen::SetSize(1920, 1080);
    InputScriptTest::TearDown();
  }
  // Where the mouse is after `script` moved it, on a game screen of `w` x `h` whose picture
  // starts at `origin` (the runner's letterbox).
  Vector2 MovedTo(std::string_view script, int w, int h, Vector2 origin = {}) {
    Screen::SetSize(w, h);
    InputScript s = Parse(script);
    // The origin matters only to scripts that name no screen: (540, 960) in the picture, less (0,
    // 656), is (540, 304) in the game. A script with a named screen is mapped straight onto the
    // game's screen.
    s.SetScreenOrigin(origin);
    Run(s, 1);
    return Input::mousePosition().xy();
  }
};

TEST_F(ScreenMappingTest, PositionsOfANamedScreenLandWhereTheScreenCanvasShowsThem) {
  // `want` is in pixels of the game's screen, and `what` labels a failure.
  struct Case {
    const char* what;
    const char* script;
    int w, h;
    Vector2 origin, want;
  };
  // A named position keeps its offset from the centre, scaled by the smaller of the width and
  // height ratios. For 3440 x 1440 these are 1.79 and 1.33; the offset (700, -380) becomes
  // (933.33, -506.67), and added to the centre (1720, 720) that gives (2653.33, 213.33). Taking
  // the larger ratio would push positions off the screen.
  const Case cases[] = {
      {"the same screen", "screen 1920 1080\n1 move 1660 160", 1920, 1080, {}, {1660, 160}},
      {"21:9: wider, centred", "screen 1920 1080\n1 move 1660 160", 2400, 1080, {}, {1900, 160}},
      {"4:3: scaled by the width, centred in height",
       "screen 1920 1080\n1 move 1660 160",
       1024,
       768,
       {},
       {512 + 700 * 8 / 15.0f, 384 - 380 * 8 / 15.0f}},
      {"larger and wider",
       "screen 1920 1080\n1 move 1660 160",
       3440,
       1440,
       {},
       {2653.33f, 213.33f}},
      {"smaller, same shape",
       "screen 1920 1080\n1 move 1660 160",
       1280,
       720,
       {},
       {1106.67f, 106.67f}},
      {"a 4:3 script on 16:9: the centre stays",
       "screen 1024 768\n1 move 512 384",
       1920,
       1080,
       {},
       {960, 540}},
      {"a 4:3 script's corner on 16:9",
       "screen 1024 768\n1 move 0 0",
       1920,
       1080,
       {},
       {960 - 512 * 1.40625f, 0}},
      // The runner's portrait letterbox: the game's screen is 1080 x 608 inside the picture.
      {"the letterbox's own screen",
       "screen 1920 1080\n1 move 960 540",
       1080,
       608,
       {0, 656},
       {540, 304}},
      {"no screen named: pixels of the picture", "1 move 540 960", 1080, 608, {0, 656}, {540, 304}},
      {"no screen named: no scaling", "1 move 1660 160", 2400, 1080, {}, {1660, 160}},
  };
  for (const Case& c : cases) {
    const Vector2 at = MovedTo(c.script, c.w, c.h, c.origin);
    EXPECT_NEAR(at.x, c.want.x, 0.01f) << c.what;
    EXPECT_NEAR(at.y, c.want.y, 0.01f) << c.what;
  }
}

// A screen canvas with a button pinned to its bottom-right corner at (1660, 160) of the 1920 x
// 1080 reference, on a 2400 x 1080 screen: the pinned button is 480 px right of the reference
// place, 240 px beyond where the centred mapping puts it.
class NamedTargetTest : public ScreenMappingTest {
 protected:
  void SetUp() override {
    // Set before the canvas is built, so that the pinned button is placed for the wide screen.
    Screen::SetSize(2400, 1080);
    Build([&] {
      Canvas* canvas = kit::ScreenCanvas("Canvas");
      // The position is an offset from the canvas centre: 960 + 700 = 1660 and 540 - 380 = 160.
      button = kit::Button("Go", canvas, {700, -380}, {300, 140});
      // Pinning keeps the 260 px to the right edge, so the centre lands at 2400 - 260 = 2140. The
      // button then spans 1990 to 2290, and the mapped x of 1900 falls outside it.
      kit::PinToEdge(button, {1, 0});
      kit::Rect("Hidden", canvas, {0, 0}, {100, 100})->gameObject()->SetActive(false);
      Make("Marker")->transform()->SetPosition({-2.4f, 0, 0});  // 240 canvas units left
      return canvas;
    });
    button->onClick.AddListener([&] { ++clicks; });
    StepFrames(1);
  }
  Button* button = nullptr;
  // Counts clicks through the listener added in `SetUp`, across all runs within one test.
  int clicks = 0;
};

TEST_F(NamedTargetTest, ATapByNameFollowsAPinnedButtonWhereTheMappedPlaceMisses) {
  InputScript byPlace = Parse("screen 1920 1080\n1 press 1660 160\n2 release\n");
  Run(byPlace, 3);
  EXPECT_EQ(clicks, 0) << "the centred mapping misses a pinned button";

  // The name is a path through the hierarchy and resolves to the centre of the button's rect in
  // actual pixels. The screen mapping is not applied to it, although the script names a screen.
  // The count was still 0, so the single click comes from this run.
  InputScript byName = Parse("screen 1920 1080\n1 touch 0 @Canvas/Go\n2 touchend 0\n");
  auto seen = Run(byName, 3);
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(seen[0].mouse.x, 2140, 0.5f);
  EXPECT_NEAR(seen[0].mouse.y, 160, 0.5f);
}

TEST_F(NamedTargetTest, AnObjectWithoutARectIsTappedAtItsPosition) {
  InputScript script = Parse("1 move @Marker\n");
  auto seen = Run(script, 1);
  // The centre of the 2400 px screen is 1200, and the marker lies 240 px to its left.
  EXPECT_NEAR(seen[0].mouse.x, 960, 0.5f);
  EXPECT_NEAR(seen[0].mouse.y, 540, 0.5f);
}

TEST_F(NamedTargetTest, AMissingOrInactiveObjectIsAnErrorAndItsEventIsDropped) {
  // Names are looked up when the event plays, so the script parses without error. An inactive
  // object is reported just like one that does not exist.
  InputScript script = Parse(
      "1 move 10 10\n"
      "2 press @Hidden\n"     // inactive
      "3 release @Nowhere\n"  // a release still releases, where the pointer is
      "4 touch 0 @Nowhere\n");
  auto seen = Run(script, 5);
  EXPECT_FALSE(seen[1].down);
  // The dropped press leaves the pointer where the first line moved it.
  EXPECT_EQ(seen[1].mouse, Vector3(10, 10, 0));
  EXPECT_EQ(seen[3].touches, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(log.Contains("input script line 2: no active object 'Hidden' in frame 2"));
  EXPECT_TRUE(log.Contains("input script line 3: no active object 'Nowhere' in frame 3"));
  EXPECT_TRUE(log.Contains("input script line 4: no active object 'Nowhere' in frame 4"));
}

}  // namespace
