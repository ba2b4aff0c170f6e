// The check scene "StoryCheck" for the story presenters: a dialogue of two children (the game's
// customer and owner) in three speech bubbles over a sky (built by `EditorInit`, started by a
// `MyGameStart` 0.5 s in) advanced by taps anywhere; its end plays a slide projector (three
// captioned slides of 3, 2 and 4 s), whose end plays a comic with a text panel, closed by a tap
// anywhere (the log then says "StoryCheck: the story ended").
//
//   bash scripts/run.sh --headless --scene StoryCheck --frames 1400
//     --input tests/data/scripts/story.input --screenshot 200:bubble2.png
//     --screenshot 550:slide0.png --screenshot 1260:comic.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content {

// Canvas units (the screen's centre is 0, 0; 1920 x 1080).
inline constexpr platform::Vector2 kStoryChar1{-560, -200};
inline constexpr platform::Vector2 kStoryChar2{560, -200};
inline constexpr platform::Vector2 kStoryCharSize{300, 450};
inline constexpr platform::Vector2 kStoryBubbleLeft{-330, 290};
inline constexpr platform::Vector2 kStoryBubbleRight{330, 290};
inline constexpr platform::Vector2 kStoryBubbleSize{760, 220};
inline constexpr platform::Vector2 kStorySlide{0, 90};  // the picture of the slide on screen
inline constexpr platform::Vector2 kStorySlideSize{1400, 660};
inline constexpr platform::Vector2 kStoryCaption{0, -400};
inline constexpr platform::Vector2 kStoryComicText{0, -420};  // in the page's free band
inline constexpr platform::Vector2 kStoryComicTextSize{1300, 180};
inline constexpr float kStorySlideTimes[] = {3, 2, 4};
inline constexpr const char* kStoryCaptions[] = {
    "Our car gets a wash",
    "The sun is out",
    "Lunch at the food truck!",
};
inline constexpr const char* kStoryEnded = "StoryCheck: the story ended";

// The colours the pictures are drawn in, for checks of the screen.
inline constexpr platform::Color32 kStoryBubbleColour{250, 250, 245, 255};
inline constexpr platform::Color32 kStorySlideColours[] = {
    {230, 90, 80, 255}, {250, 200, 60, 255}, {90, 170, 240, 255}};
inline constexpr platform::Color32 kStoryComicTextColour{255, 244, 200, 255};

void BuildStoryCheck();

// Reports the end of the comic in the log.
class StoryCheckReport : public platform::Behaviour {
  COMPONENT(StoryCheckReport, platform::Behaviour)
 public:
  void StoryEnded();
};

}  // namespace content
