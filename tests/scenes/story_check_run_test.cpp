// The runner plays the story check (content/checks/presentation/screens/story_check.h) with its
// committed input script (tests/data/scripts/story.input), headless on a 1920 x 1080 screen, as
// `scripts/run.sh --scene StoryCheck --input ... --screenshot 200:... --screenshot 550:...
// --screenshot 1260:...` would: bubble 2 on the sky, slide 0 in place under its caption being
// typed, and the comic with its text panel.
#include <gtest/gtest.h>

#include "content/checks/presentation/screens/story_check.h"
#include "platform/image/texture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class StoryCheckRun : public test_support::RunnerTest {
 protected:
  StoryCheckRun() : RunnerTest("story-check") {}
  // The screen pixel at a canvas point (canvas units are pixels on this screen).
  static Color32 At(const Texture2D& p, Vector2 canvasPoint) {
    return p.GetPixel32(static_cast<int>(canvasPoint.x + 960),
                        static_cast<int>(canvasPoint.y + 540));
  }
  static constexpr Color32 kSky{150, 205, 245, 255};
};

TEST_F(StoryCheckRun, TheBubbleTheSlideAndTheComicShowOnScreen) {
  shotsOnly = true;
  Play("StoryCheck", "story.input", 1400, {200, 550, 1260});
  const Texture2D bubble = Picture(200), slide = Picture(550), comic = Picture(1260);
  ASSERT_EQ(bubble.width(), 1920);
  ASSERT_EQ(comic.height(), 1080);

  // Bubble 2 on the right, above its text; bubble 1's place on the left shows the sky again.
  const Vector2 aboveText{0, content::kStoryBubbleSize.y / 2 - 15};
  EXPECT_TRUE(test_support::Near(At(bubble, content::kStoryBubbleRight + aboveText),
                                 content::kStoryBubbleColour));
  EXPECT_TRUE(test_support::Near(At(bubble, content::kStoryBubbleLeft + aboveText), kSky));

  // Slide 0 in place, left of its car; the caption under it is part typed.
  const Vector2 besideCar{-content::kStorySlideSize.x / 2 + 60, 0};
  EXPECT_TRUE(test_support::Near(At(slide, content::kStorySlide + besideCar),
                                 content::kStorySlideColours[0]));
  const int captionInk =
      Count(slide, 160, 80, 1760, 200, [](Color32 c) { return c.r > 200 && c.g > 200; });
  EXPECT_GT(captionInk, 0);

  // The comic's text panel over the page.
  const Vector2 panelEdge{-content::kStoryComicTextSize.x / 2 + 40, 0};
  EXPECT_TRUE(test_support::Near(At(comic, content::kStoryComicText + panelEdge),
                                 content::kStoryComicTextColour));

  EXPECT_EQ(log.Count("play sound:dianji"), 4);  // bubble 1, then three of the four taps
  EXPECT_EQ(log.Count(content::kStoryEnded), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
