// The scripted input player, through the engine's input.
#include <gtest/gtest.h>

#include "app/input_script.h"
#include "platform/ui/input/input.h"
#include "tests/support/platform/test_world.h"

namespace {
using app::InputScript;
using namespace platform;

class InputScriptTest : public test_support::WorldTest {
 protected:
  // Runs frames 1..n, feeding the script before each, and records what each frame saw.
  struct Seen {
    bool down = false, held = false, up = false, back = false, w = false;
    Vector3 mouse;
    int touches = 0;
  };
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
  InputScript Parse(std::string_view text) {
    auto s = InputScript::Parse(text);
    EXPECT_TRUE(s) << s.error();
    return s ? *s : *InputScript::Parse("");
  }
};

TEST_F(InputScriptTest, PressDragReleaseAndKeysArriveInTheirFrames) {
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
  auto seen = Run(script, 5);
  EXPECT_TRUE(seen[2].down);
  EXPECT_TRUE(seen[3].up);  // the input spreads them over two frames
}

TEST_F(InputScriptTest, TouchesDriveThePointerAndEndWhereTheyAre) {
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
  InputScript script = Parse("5 move 1 1\n2 move 7 7\n");
  ASSERT_EQ(script.events().size(), 2u);
  EXPECT_EQ(script.events()[0].frame, 2);
  script.Feed(10);  // a frame skipped: both arrive, in frame order
  StepFrames(1);
  EXPECT_EQ(Input::mousePosition(), Vector3(1, 1, 0));
}

TEST_F(InputScriptTest, BadLinesAreNamed) {
  const char* bad[] = {"0 press 1 1", "x press 1 1",  "3",          "3 jump",
                       "3 press 1",   "3 press a b",  "3 key zz",   "3 touch 1 2",
                       "3 touchend",  "3 move 1 inf", "3 release 5"};
  for (const char* line : bad) {
    auto s = InputScript::Parse(std::string("1 move 0 0\n") + line + "\n");
    EXPECT_FALSE(s) << line;
    EXPECT_NE(s.error().find("line 2"), std::string::npos) << line << ": " << s.error();
  }
  auto missing = InputScript::Load(TempDir() / "missing.txt");
  EXPECT_FALSE(missing);
  EXPECT_NE(missing.error().find("missing.txt"), std::string::npos);
  EXPECT_NE(missing.error().find("No such file"), std::string::npos) << missing.error();
  auto key = InputScript::Parse("1 key zz\n");
  EXPECT_NE(key.error().find("unknown key 'zz'; the keys are a, back, d,"), std::string::npos)
      << key.error();
}

}  // namespace
