// Story dialogues: a background, characters and a row of speech bubbles shown one after another,
// advanced by a tap on a full-screen clear button or by themselves. `PlotDialogueDisplayCreater`
// plays one panel; `PlotDialogueDisplayCreater2` and `PlotDialogueDisplayCreater3` chain two
// panels with character views into fixed two-part sequences.
//
//   auto* plot = panel->AddComponent<PlotDialogueDisplayCreater>();
//   plot->EditorInit();            // in the builder: children "Char…", "Txt…", "BG…", a "nextBtn"
//   plot->finMsg = MyMessage(next, "Play", "", {});
//   ...                            // later, from a MyGameStart or a step: "Play"
//
// Every picture, character, bubble and the next button appears and leaves through its own
// `ViewItemDisplay` (got or added at first use), so each look is that display's preset. Waits are
// calls by name or `MySuperInvoke` on scaled game time, bound to the component: they die with it.
// Taps are accepted 0.9 s apart at the least, and only while the dialogue plays, so a tap on the
// next button while it fades out after the end changes nothing; `Finish` runs once per `Play`.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class GameObject;
class Transform;
}  // namespace platform

namespace game {

class ViewItemDisplay;

// Authoring: `go` stretched over its parent with a clear image and a button (each added when
// missing; an image already there keeps its colour), so it takes every tap and shows nothing.
platform::Button* ClearFullScreenButton(platform::GameObject* go);

class PlotDialogueDisplayCreater : public platform::Behaviour {
  COMPONENT(PlotDialogueDisplayCreater, platform::Behaviour)
 public:
  static constexpr float kTapGuard = 0.9f;       // least time between two accepted advances
  static constexpr float kCharacterLead = 0.4f;  // characters come in before the first bubble
  static constexpr float kSwapDelay = 0.5f;      // a bubble's hide to the next one's show
  static constexpr float kFinishDelay = 0.5f;    // backgrounds fade before `Finish`
  static constexpr const char* kAppearSound = "daojuchuxian";
  static constexpr const char* kTapSound = "dianji";

  // --- scene settings
  bool peopleStay = false;  // the characters stay on screen at the end
  bool bgDisplay = true;    // backgrounds on screen from creation; else shown by `Play`
  bool isAutoPlay = false;  // advance every `autoPlayWaitTime`; the next button is switched off
  float autoPlayWaitTime = 1.5f;
  MyMessage finMsg;
  platform::Event<> finEvent;
  std::vector<platform::Ref<platform::Transform>> characters;
  std::vector<platform::Ref<platform::Transform>> texts;  // the bubbles, in order
  std::vector<platform::Ref<platform::Transform>> bgs;
  platform::Ref<platform::Button> nextBtn;  // full-screen and clear, above everything

  // --- state
  int index = 0;  // the next bubble to show
  float lastClickTime = std::numeric_limits<float>::lowest();
  bool isPlaying = false;

  // Starts the dialogue: the panel blocks touches, characters come in, the first bubble follows.
  void Play();
  // One bubble on (ignored while not playing and within 0.9 s of the last accepted advance).
  void ShowNextText();
  // `txtArray[i]` into the first text inside bubble i, for i below both counts.
  void InitText(const std::vector<std::string>& txtArray);
  // Starts bubble `itemIndex`'s hide when it is showing; false when it is not (or no such bubble).
  bool HideItem(int itemIndex);
  // Bubble `index` on and `index` up; past the last bubble, `Stop()`. Destroyed bubbles are
  // skipped.
  void ShowItem();
  // Ends a playing dialogue: everything leaves, `Finish` follows once the backgrounds faded.
  void Stop();
  // Every character leaves; "daojuchuxian" when there is one.
  void HideChar();
  // Touches pass through again; `finMsg` and `finEvent` (once per `Play`).
  void Finish();
  void ShowBG() {}

  // Authoring (scene builders call it before creation): canvas group and full-screen panel, a
  // clear full-screen "nextBtn" when none is set (moved on top), the lists filled from the
  // children by name ("C"/"Char" characters, else "T"/"Txt"/"Text" bubbles, else "BG"
  // backgrounds, each also lower case) and their displays set up silent.
  void EditorInit();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void ShowNextButton();
  // Backgrounds on or off at once, as `bgDisplay` says. Runs before the first frame (when every
  // display under the panel has taken its resting values) or at the first `Play` before that.
  void SetUpBackgrounds();

  bool backgroundsSet_ = false;
  bool finished_ = false;  // `Finish` has run for this `Play`
};

// Two dialogues in a row: `BG` and `peopleView1` come in, `plot1` plays; then `peopleView2` comes
// in and `plot2` plays; then all three views leave and `finEvent` follows 0.5 s later. Each
// dialogue's end is listened to once, however often the sequence is played.
class PlotDialogueDisplayCreater2 : public platform::Behaviour {
  COMPONENT(PlotDialogueDisplayCreater2, platform::Behaviour)
 public:
  static constexpr float kStepDelay = 0.5f;

  platform::Ref<ViewItemDisplay> BG;
  platform::Ref<ViewItemDisplay> peopleView1;
  platform::Ref<ViewItemDisplay> peopleView2;
  platform::Ref<PlotDialogueDisplayCreater> plot1;
  platform::Ref<PlotDialogueDisplayCreater> plot2;
  platform::Event<> finEvent;

  void Play();
  void Finish();

 private:
  void PlayPlot1();
  void PlayPlot2();
  void Plot1Finished();
  void Plot2Finished();
};

// Two dialogues with a change of cast: `peopleView1_1` and `peopleView1_2` come in, `plot1`
// plays; then `peopleView1_2` leaves, `peopleView2` comes in 0.5 s later and `plot2` plays 0.5 s
// after that; `finEvent` 0.5 s after `plot2` ends (nothing leaves).
class PlotDialogueDisplayCreater3 : public platform::Behaviour {
  COMPONENT(PlotDialogueDisplayCreater3, platform::Behaviour)
 public:
  static constexpr float kStepDelay = 0.5f;

  platform::Ref<ViewItemDisplay> peopleView1_1;
  platform::Ref<ViewItemDisplay> peopleView1_2;
  platform::Ref<ViewItemDisplay> peopleView2;
  platform::Ref<PlotDialogueDisplayCreater> plot1;
  platform::Ref<PlotDialogueDisplayCreater> plot2;
  platform::Event<> finEvent;

  void Play();
  void Finish();

 private:
  void PlayPlot1();
  void ShowPeople2();
  void PlayPlot2();
  void Plot1Finished();
  void Plot2Finished();
};

}  // namespace game
