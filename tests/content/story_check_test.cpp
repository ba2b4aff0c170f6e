// The story check scene (content/checks/presentation/screens/story_check.h) with the taps of its
// input script (tests/data/scripts/story.input), frame by frame at 60 frames a second: the
// dialogue's bubbles and the refused tap, the projector's slides and caption, the comic and the end
// of the story.
#include "content/checks/presentation/screens/story_check.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/scene2d/typewriter.h"
#include "platform/ui/graphics/text.h"
#include "presentation/screens/story_dialogue.h"
#include "presentation/screens/story_shows.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::SoundCount;

class StoryCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("StoryCheck");
    StepFrames(1);
    frame = 1;
  }
  void RunTo(int to) {
    for (; frame < to; ++frame) StepFrames(1);
  }
  // The script's tap: pressed in frame `at`, released in the next.
  void TapAt(int at) {
    RunTo(at - 1);
    finger.Press({960, 540});
    finger.Release();
    frame += 2;
  }
  static bool Showing(const std::string& path) {
    GameObject* go = GameObject::Find("Canvas/" + path);
    EXPECT_NE(go, nullptr) << path;
    return go && go->GetComponent<game::ViewItemDisplay>()->isShowing();
  }
  int Taps() const { return SoundCount(log, "dianji"); }

  test_support::Pointer finger = test_support::Pointer::Mouse();
  int frame = 0;
};

TEST_F(StoryCheckTest, TheScriptTellsTheWholeStory) {
  auto* dialogue = FindObjectOfType<game::PlotDialogueDisplayCreater>();
  auto* projector = FindObjectOfType<game::SlideProjector>();
  ASSERT_NE(dialogue, nullptr);
  ASSERT_NE(projector, nullptr);
  RunTo(30);
  EXPECT_FALSE(dialogue->isPlaying);
  EXPECT_TRUE(Showing("Dialogue/BG"));
  RunTo(100);
  EXPECT_TRUE(dialogue->isPlaying);
  EXPECT_TRUE(Showing("Dialogue/Char1"));
  EXPECT_TRUE(Showing("Dialogue/Txt1"));
  EXPECT_EQ(Taps(), 1);  // the first bubble's own advance

  TapAt(120);
  TapAt(150);  // half a second after the last: refused
  EXPECT_EQ(Taps(), 2);
  RunTo(200);
  EXPECT_FALSE(Showing("Dialogue/Txt1"));
  EXPECT_TRUE(Showing("Dialogue/Txt2"));
  EXPECT_EQ(GameObject::Find("Canvas/Dialogue/Txt2/Label")->GetComponent<Text>()->text(),
            "Let's wash it, then eat!");

  TapAt(240);
  RunTo(300);
  EXPECT_TRUE(Showing("Dialogue/Txt3"));
  TapAt(330);
  EXPECT_EQ(Taps(), 4);
  RunTo(400);
  EXPECT_FALSE(dialogue->isPlaying);
  EXPECT_FALSE(Showing("Dialogue/Char1"));
  EXPECT_FALSE(Showing("Dialogue/BG"));
  EXPECT_TRUE(Showing("Projector"));

  RunTo(550);
  EXPECT_EQ(projector->currentIndex, 0);
  const std::string caption(projector->typewriter->shown());
  EXPECT_FALSE(caption.empty());
  EXPECT_LT(caption.size(), std::string(kStoryCaptions[0]).size());  // mid-caption
  EXPECT_EQ(std::string(kStoryCaptions[0]).substr(0, caption.size()), caption);
  EXPECT_EQ(log.Count("play sound:放映机"), 1);

  RunTo(1260);
  EXPECT_EQ(projector->currentIndex, 2);
  EXPECT_FALSE(Showing("Projector"));
  EXPECT_TRUE(Showing("Comic"));
  EXPECT_TRUE(Showing("Comic/WenZi"));
  EXPECT_FALSE(log.Contains(kStoryEnded));

  TapAt(1300);
  EXPECT_FALSE(Showing("Comic/WenZi"));
  RunTo(1400);
  EXPECT_FALSE(Showing("Comic"));
  EXPECT_EQ(log.Count(kStoryEnded), 1);
  EXPECT_EQ(Taps(), 4);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_FALSE(log.Contains(LogLevel::Warning, ""));
}

}  // namespace
}  // namespace content
