// The story dialogue: its timeline with taps, the cases without characters, without bubbles,
// with staying characters, auto-play and hidden backgrounds, the bubble texts, the authoring name
// table, and the two fixed sequences, each of whose ends is heard once however often it plays.
#include "presentation/screens/story_dialogue.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/timeline.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using Kind = AudioRecord::Kind;
using test_support::kFrame;
using test_support::SoundCount;

constexpr double kNear = 3 * kFrame;  // a call by name runs in the frame it falls due in

// A panel of characters "Char<i>", bubbles "Txt<i>" (each with a label) and a background "BG"
// over a full-screen "Behind" button, set up by `EditorInit`.
class DialogueTest : public test_support::TimelineTest {
 protected:
  void BuildPanel(int characterCount, int bubbleCount,
                  const std::function<void(PlotDialogueDisplayCreater*)>& setUp = {},
                  bool background = true) {
    Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      ui::Button("Behind", canvas, {0, 0}, {1920, 1080});
      panel = ui::Rect("Panel", canvas, {0, 0}, {1920, 1080});
      if (background) ui::Image("BG", panel, {0, 0}, {1920, 1080});
      for (int i = 0; i < characterCount; ++i)
        ui::Image("Char" + std::to_string(i), panel, {-500.0f + 1000.0f * i, -200}, {200, 300});
      for (int i = 0; i < bubbleCount; ++i)
        ui::Text("Label", ui::Image("Txt" + std::to_string(i), panel, {0, 300}, {600, 200}),
                 "bubble " + std::to_string(i));
      plot = panel->gameObject()->AddComponent<PlotDialogueDisplayCreater>();
      if (setUp) setUp(plot);
      plot->EditorInit();
      plot->finEvent.AddListener([this] { ++finished; });
      return 0;
    });
    StepFrames(1);
  }
  void Play() {
    fakes.audio->Clear();
    plot->Play();
    timeline.Start();
  }
  ViewItemDisplay* View(const std::string& name) const {
    GameObject* go = GameObject::Find("Canvas/Panel/" + name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->GetComponent<ViewItemDisplay>() : nullptr;
  }
  bool Showing(const std::string& name) const { return View(name)->isShowing(); }
  // When `name` was first showing, and when it first went off after that.
  void WatchShowAndHide(const std::string& name) {
    Watch(name + " on", [this, name] { return Showing(name); });
    Watch(name + " off", [this, name, seen = false]() mutable {
      seen = seen || Showing(name);
      return seen && !Showing(name);
    });
  }
  // The times since the start at which `sound` was asked for.
  std::vector<double> Sounds(const std::string& sound) const {
    std::vector<double> at;
    for (const AudioRecord& r : fakes.audio->Of(Kind::Request))
      if (r.name == sound) at.push_back(r.time - timelineStart());
    return at;
  }
  double timelineStart() const { return Time::timeAsDouble() - timeline.Since(); }
  // Taps the middle of the screen (the next button, when it takes taps) so that the click lands
  // at `t` (a press frame, then the release frame).
  void TapAt(double t) {
    RunTo(t - 2 * kFrame);
    finger.Tap({960, 540});
  }
  std::string HitName() const {
    GameObject* hit = test_support::HitAt({960, 540});
    return hit ? hit->name() : "";
  }

  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  RectTransform* panel = nullptr;
  PlotDialogueDisplayCreater* plot = nullptr;
  int finished = 0;
};

void ExpectTimes(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], kNear) << i;
}

TEST_F(DialogueTest, TapsAdvanceTheBubblesAtLeastNineTenthsOfASecondApart) {
  BuildPanel(2, 3);
  EXPECT_TRUE(Showing("BG"));
  EXPECT_EQ(HitName(), "Behind");  // idle: touches pass through
  Play();
  EXPECT_TRUE(Showing("Char0"));
  EXPECT_TRUE(Showing("Char1"));
  for (const char* bubble : {"Txt0", "Txt1", "Txt2"}) WatchShowAndHide(bubble);
  Watch("chars off", [this] { return !Showing("Char0") && !Showing("Char1"); });
  Watch("bg off", [this] { return !Showing("BG"); });
  Watch("finished", [this] { return finished > 0; });

  TapAt(1.5);
  EXPECT_EQ(HitName(), "nextBtn");  // playing: the next button takes every tap
  TapAt(2.0);                       // 0.5 s after the last: refused
  TapAt(3.0);
  TapAt(4.5);
  RunTo(7);

  EXPECT_NEAR(At("Txt0 on"), 0.4, kNear);
  EXPECT_NEAR(At("Txt0 off"), 1.5, kNear);
  EXPECT_NEAR(At("Txt1 on"), 2.0, kNear);
  EXPECT_NEAR(At("Txt1 off"), 3.0, kNear);
  EXPECT_NEAR(At("Txt2 on"), 3.5, kNear);
  EXPECT_NEAR(At("Txt2 off"), 4.5, kNear);
  EXPECT_NEAR(At("chars off"), 5.0, kNear);
  EXPECT_NEAR(At("bg off"), 5.0, kNear);
  EXPECT_NEAR(At("finished"), 5.5, kNear);
  ExpectTimes(Sounds("dianji"), {0.4, 1.5, 3.0, 4.5});
  ExpectTimes(Sounds("daojuchuxian"), {0, 5.0});
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(plot->isPlaying);
  EXPECT_EQ(HitName(), "Behind");  // the end: touches pass through again
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(DialogueTest, FinishSendsItsMessageOnce) {
  BuildPanel(0, 1);
  auto* receiver = Make("Receiver")->AddComponent<ViewItemDisplay>();
  receiver->displayAnimType = DisplayAnimType::FadeFast;
  plot->finMsg = MyMessage(receiver->gameObject(), "Show", "", {});
  Play();
  TapAt(1.0);
  RunTo(2.5);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(receiver->isShowing());
}

TEST_F(DialogueTest, WithoutCharactersTheFirstBubbleComesTheNextFrame) {
  BuildPanel(0, 2);
  Play();
  EXPECT_FALSE(Showing("Txt0"));
  StepFrames(1);
  EXPECT_TRUE(Showing("Txt0"));
  ExpectTimes(Sounds("daojuchuxian"), {0});
}

TEST_F(DialogueTest, WithoutBubblesOnlyTheNextButtonShowsAndTheFirstTapEnds) {
  BuildPanel(1, 0);
  Play();
  StepFrames(1);
  EXPECT_TRUE(Showing("nextBtn"));
  EXPECT_TRUE(Showing("Char0"));
  EXPECT_TRUE(Sounds("daojuchuxian").empty());  // the dialogue's own sound needs bubbles
  TapAt(0.5);
  EXPECT_FALSE(plot->isPlaying);
  EXPECT_FALSE(Showing("nextBtn"));
  RunTo(1.5);
  EXPECT_FALSE(Showing("Char0"));  // its leave waits for its entrance to end (0.7 s)
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(HitName(), "Behind");
}

TEST_F(DialogueTest, StayingCharactersRemainAndMakeNoSecondSound) {
  BuildPanel(2, 2, [](PlotDialogueDisplayCreater* p) { p->peopleStay = true; });
  Play();
  TapAt(1.5);
  TapAt(3.0);
  RunTo(5);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(Showing("Char0"));
  EXPECT_TRUE(Showing("Char1"));
  EXPECT_FALSE(Showing("BG"));
  ExpectTimes(Sounds("daojuchuxian"), {0});
}

TEST_F(DialogueTest, AutoPlayAdvancesEveryOneAndAHalfSecondsWithoutTheButton) {
  BuildPanel(2, 3, [](PlotDialogueDisplayCreater* p) { p->isAutoPlay = true; });
  EXPECT_FALSE(plot->nextBtn->gameObject()->activeSelf());
  Play();
  Watch("finished", [this] { return finished > 0; });
  RunTo(8);
  ExpectTimes(Sounds("dianji"), {0.4, 1.5, 3.0, 4.5});
  // Each step runs in the first frame after it falls due, so the end is a few frames late.
  EXPECT_NEAR(At("finished"), 5.5, 2 * kNear);
  EXPECT_EQ(finished, 1);
}

TEST_F(DialogueTest, HiddenBackgroundsComeWithPlayAndLeaveAtTheEnd) {
  BuildPanel(0, 1, [](PlotDialogueDisplayCreater* p) { p->bgDisplay = false; });
  EXPECT_FALSE(Showing("BG"));
  EXPECT_EQ(GameObject::Find("Canvas/Panel/BG")->GetComponent<CanvasGroup>()->alpha(), 0);
  Play();
  Watch("bg off", [this] { return !Showing("BG"); });
  EXPECT_TRUE(Showing("BG"));
  RunTo(1);
  // Its resting alpha is the scene's, not the hidden one: the fade in reaches 1.
  EXPECT_EQ(GameObject::Find("Canvas/Panel/BG")->GetComponent<CanvasGroup>()->alpha(), 1);
  TapAt(1.0);
  RunTo(2.5);
  EXPECT_NEAR(At("bg off"), 1.5, kNear);
  EXPECT_EQ(finished, 1);
}

TEST_F(DialogueTest, WithoutBackgroundsFinishFollowsTheNextFrame) {
  BuildPanel(0, 1, {}, false);
  Play();
  Watch("finished", [this] { return finished > 0; });
  TapAt(1.0);
  RunTo(2);
  EXPECT_NEAR(At("finished"), 1.5 + kFrame, kNear);
}

TEST_F(DialogueTest, InitTextFillsEveryBubbleAndIgnoresTheRest) {
  BuildPanel(0, 3);
  plot->InitText({"a", "b", "c", "d", "e"});
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(GameObject::Find("Canvas/Panel/Txt" + std::to_string(i) + "/Label")
                  ->GetComponent<Text>()
                  ->text(),
              std::string(1, static_cast<char>('a' + i)));
  plot->InitText({"x"});  // fewer strings: the rest keep theirs
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Txt0/Label")->GetComponent<Text>()->text(), "x");
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Txt1/Label")->GetComponent<Text>()->text(), "b");
}

TEST_F(DialogueTest, InitTextReachesAnInactiveLabelFirst) {
  BuildPanel(0, 1);
  GameObject* bubble = GameObject::Find("Canvas/Panel/Txt0");
  Build([&] {
    Text* hidden = ui::Text("Hidden", bubble->GetComponent<RectTransform>(), "");
    hidden->transform()->SetAsFirstSibling();
    hidden->gameObject()->SetActive(false);
    return 0;
  });
  plot->InitText({"hello"});
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Txt0/Label")->GetComponent<Text>()->text(), "bubble 0");
  EXPECT_EQ(bubble->transform()->GetChild(0)->gameObject()->GetComponent<Text>()->text(), "hello");
}

TEST_F(DialogueTest, HideItemIsFalseForNegativeMissingAndHiddenBubbles) {
  BuildPanel(0, 2);
  EXPECT_FALSE(plot->HideItem(-1));
  EXPECT_FALSE(plot->HideItem(2));
  EXPECT_FALSE(plot->HideItem(0));  // not showing
  View("Txt0")->ShowImmediately();
  EXPECT_TRUE(plot->HideItem(0));
  EXPECT_FALSE(View("Txt0")->isShowing());
}

TEST_F(DialogueTest, ADestroyedBubbleIsSkipped) {
  BuildPanel(0, 3);
  Destroy(GameObject::Find("Canvas/Panel/Txt1"));
  StepFrames(1);
  Play();
  WatchShowAndHide("Txt2");
  TapAt(1.0);
  TapAt(2.5);  // after its 0.7 s entrance: a leave asked for earlier would wait for it
  RunTo(4);
  EXPECT_NEAR(At("Txt2 on"), 1.5, kNear);
  EXPECT_NEAR(At("Txt2 off"), 2.5, kNear);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(DialogueTest, ATapWhileTheDialogueEndsChangesNothing) {
  BuildPanel(2, 1);
  Play();
  TapAt(1.5);   // hides the only bubble; 0.5 s later the dialogue stops
  RunTo(2.45);  // stopped at 2.0, the finish due at 2.5; past the tap guard
  ASSERT_FALSE(plot->isPlaying);
  ASSERT_EQ(finished, 0);
  plot->nextBtn->onClick.Invoke();  // the fading button, tapped during the end
  RunTo(4);
  ExpectTimes(Sounds("dianji"), {0.4, 1.5});
  ExpectTimes(Sounds("daojuchuxian"), {0, 2.0});
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(Showing("nextBtn"));
}

TEST_F(DialogueTest, AReplayStartsAfreshAndFinishesOnce) {
  BuildPanel(0, 1);
  Play();
  TapAt(1.0);
  RunTo(1.95);  // stopped at 1.5, the finish due at 2.0; 0.9 s after the tap
  ASSERT_FALSE(plot->isPlaying);
  plot->Play();
  RunTo(2.5);
  EXPECT_EQ(finished, 0);  // the first run's finish does not end the second
  EXPECT_TRUE(Showing("Txt0"));
  TapAt(3.0);
  RunTo(4.5);
  EXPECT_EQ(finished, 1);
}

TEST_F(DialogueTest, PendingStepsDieWithTheDialogue) {
  BuildPanel(2, 2);
  Play();
  Destroy(plot);
  RunTo(2);
  EXPECT_TRUE(Sounds("dianji").empty());
  EXPECT_FALSE(Showing("Txt0"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// ------------------------------------------------------------------------------------ EditorInit

class DialogueEditorInitTest : public test_support::WorldTest {};

TEST_F(DialogueEditorInitTest, ChildrenAreSortedByNameAndSetUpSilent) {
  PlotDialogueDisplayCreater* plot = nullptr;
  RectTransform* panel = nullptr;
  Build([&] {
    Canvas* canvas = ui::ScreenCanvas();
    panel = ui::Rect("Panel", canvas, {100, 50}, {400, 300});
    Button* next = ui::Button("Next", panel);
    for (const char* name : {"Char1", "c2", "Cat", "T1", "txt", "BG", "bg2", "Button", "Bg3"})
      ui::Rect(name, panel);
    auto* own = GameObject::Find("Canvas/Panel/Cat")->AddComponent<ViewItemDisplay>();
    own->displayAnimType = DisplayAnimType::Scale;
    plot = panel->gameObject()->AddComponent<PlotDialogueDisplayCreater>();
    plot->nextBtn = next;
    plot->EditorInit();
    return 0;
  });
  auto names = [](const std::vector<Ref<Transform>>& list) {
    std::vector<std::string> out;
    for (const auto& t : list) out.push_back(t->gameObject()->name());
    return out;
  };
  EXPECT_EQ(names(plot->characters), (std::vector<std::string>{"Char1", "c2", "Cat"}));
  EXPECT_EQ(names(plot->texts), (std::vector<std::string>{"T1", "txt"}));
  EXPECT_EQ(names(plot->bgs), (std::vector<std::string>{"BG", "bg2"}));
  EXPECT_EQ(plot->nextBtn->objectName(), "Next");
  EXPECT_EQ(panel->GetChild(panel->childCount() - 1), plot->nextBtn->transform());
  EXPECT_EQ(panel->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(panel->anchorMax(), (Vector2{1, 1}));
  EXPECT_NE(panel->GetComponent<CanvasGroup>(), nullptr);

  auto view = [](const Ref<Transform>& t) { return t->GetComponent<ViewItemDisplay>(); };
  EXPECT_EQ(view(plot->characters[0])->displayAnimType, DisplayAnimType::Move);
  EXPECT_EQ(view(plot->characters[0])->SoundDelayTime, -1);
  EXPECT_EQ(view(plot->characters[2])->displayAnimType, DisplayAnimType::Scale);  // its own
  EXPECT_NE(view(plot->characters[2])->SoundDelayTime, -1);
  EXPECT_EQ(view(plot->texts[1])->displayAnimType, DisplayAnimType::Scale);
  EXPECT_EQ(view(plot->texts[1])->SoundDelayTime, -1);
  EXPECT_EQ(view(plot->bgs[1])->displayAnimType, DisplayAnimType::Fade);
  EXPECT_EQ(view(plot->bgs[1])->SoundDelayTime, -1);
  auto* next = plot->nextBtn->GetComponent<ViewItemDisplay>();
  EXPECT_EQ(next->displayAnimType, DisplayAnimType::FadeFast);
  EXPECT_EQ(next->SoundDelayTime, -1);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Button")->GetComponent<ViewItemDisplay>(), nullptr);
  EXPECT_EQ(GameObject::Find("Canvas/Panel/Bg3")->GetComponent<ViewItemDisplay>(), nullptr);
}

TEST_F(DialogueEditorInitTest, WithoutANextButtonAClearFullScreenOneIsMadeOnTop) {
  PlotDialogueDisplayCreater* plot = nullptr;
  Build([&] {
    RectTransform* panel = ui::Rect("Panel", ui::ScreenCanvas(), {0, 0}, {400, 300});
    ui::Rect("Txt1", panel);
    plot = panel->gameObject()->AddComponent<PlotDialogueDisplayCreater>();
    plot->EditorInit();
    return 0;
  });
  ASSERT_TRUE(plot->nextBtn);
  EXPECT_EQ(plot->nextBtn->objectName(), "nextBtn");
  EXPECT_EQ(plot->transform()->GetChild(1), plot->nextBtn->transform());
  auto* rect = RectOf(plot->nextBtn.get());
  EXPECT_EQ(rect->anchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(rect->anchorMax(), (Vector2{1, 1}));
  EXPECT_EQ(plot->nextBtn->GetComponent<Image>()->color().a, 0);
}

// ------------------------------------------------------------------------------------ sequences

// Two dialogues of one bubble each that advance by themselves (each ends about 2 s after its
// Play), and three views.
class SequenceTest : public test_support::TimelineTest {
 protected:
  PlotDialogueDisplayCreater* Plot(Canvas* canvas, const std::string& name) {
    RectTransform* panel = ui::Rect(name, canvas, {0, 0}, {1920, 1080});
    ui::Rect("Txt1", panel);
    auto* plot = panel->gameObject()->AddComponent<PlotDialogueDisplayCreater>();
    plot->isAutoPlay = true;
    plot->EditorInit();
    return plot;
  }
  ViewItemDisplay* View(Canvas* canvas, const std::string& name) {
    auto* view = ui::Rect(name, canvas)->gameObject()->AddComponent<ViewItemDisplay>();
    view->displayAnimType = DisplayAnimType::Fade;
    return view;
  }
  void SetUp() override {
    Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      plot1 = Plot(canvas, "Plot1");
      plot2 = Plot(canvas, "Plot2");
      a = View(canvas, "A");
      b = View(canvas, "B");
      c = View(canvas, "C");
      return 0;
    });
    StepFrames(1);
  }
  // Watches when each dialogue starts playing and each view turns on and off.
  void WatchAll() {
    for (auto [name, plot] : {std::pair{"plot1", plot1}, std::pair{"plot2", plot2}})
      Watch(std::string(name) + " plays", [plot] { return plot->isPlaying; });
    for (auto [name, view] : {std::pair{"A", a}, std::pair{"B", b}, std::pair{"C", c}}) {
      Watch(std::string(name) + " on", [view] { return view->isShowing(); });
      Watch(std::string(name) + " off", [view, seen = false]() mutable {
        seen = seen || view->isShowing();
        return seen && !view->isShowing();
      });
    }
  }
  // "daojuchuxian" is each dialogue's Play.
  int Plays() const { return SoundCount(*fakes.audio, "daojuchuxian"); }

  test_support::MediaFakes fakes;
  PlotDialogueDisplayCreater *plot1 = nullptr, *plot2 = nullptr;
  ViewItemDisplay *a = nullptr, *b = nullptr, *c = nullptr;
  int finished = 0;
};

// When plot1 and plot2 end after their Play: the first bubble the next frame, the auto advance
// 1.5 s after Play, the stop 0.5 s later and, without backgrounds, the finish the frame after.
constexpr double kPlotLength = 2.0 + 2 * kFrame;
// Every wait lands on the first frame at or after its due time: a chain of them runs late by up
// to a frame each.
constexpr double kLate = 4 * kFrame;

TEST_F(SequenceTest, TheSecondSequencePlaysBothDialoguesBetweenItsViews) {
  auto* sequence = Make("Sequence")->AddComponent<PlotDialogueDisplayCreater2>();
  sequence->BG = a;
  sequence->peopleView1 = b;
  sequence->peopleView2 = c;
  sequence->plot1 = plot1;
  sequence->plot2 = plot2;
  sequence->finEvent.AddListener([this] { ++finished; });
  WatchAll();
  Watch("finished", [this] { return finished > 0; });
  sequence->Play();
  timeline.Start();
  EXPECT_TRUE(a->isShowing());
  EXPECT_TRUE(b->isShowing());
  RunTo(8);
  EXPECT_NEAR(At("plot1 plays"), 0.5, kNear);
  EXPECT_NEAR(At("C on"), 0.5 + kPlotLength, kLate);
  EXPECT_NEAR(At("plot2 plays") - At("C on"), 0.5, kNear);
  EXPECT_NEAR(At("A off"), 1 + 2 * kPlotLength, 2 * kLate);
  for (const char* view : {"B off", "C off"}) EXPECT_EQ(At(view), At("A off"));
  EXPECT_NEAR(At("finished") - At("A off"), 0.5, kNear);
  EXPECT_EQ(finished, 1);
}

TEST_F(SequenceTest, TheThirdSequenceChangesTheCastAndHidesNothingAtTheEnd) {
  auto* sequence = Make("Sequence")->AddComponent<PlotDialogueDisplayCreater3>();
  sequence->peopleView1_1 = a;
  sequence->peopleView1_2 = b;
  sequence->peopleView2 = c;
  sequence->plot1 = plot1;
  sequence->plot2 = plot2;
  sequence->finEvent.AddListener([this] { ++finished; });
  WatchAll();
  Watch("finished", [this] { return finished > 0; });
  sequence->Play();
  timeline.Start();
  EXPECT_TRUE(a->isShowing());
  EXPECT_TRUE(b->isShowing());
  RunTo(8);
  EXPECT_NEAR(At("plot1 plays"), 0.5, kNear);
  EXPECT_NEAR(At("B off"), 0.5 + kPlotLength, kLate);
  EXPECT_NEAR(At("C on") - At("B off"), 0.5, kNear);
  EXPECT_NEAR(At("plot2 plays") - At("C on"), 0.5, kNear);
  EXPECT_NEAR(At("finished"), 2 + 2 * kPlotLength, 2 * kLate);
  EXPECT_EQ(At("A off"), -1);
  EXPECT_EQ(At("C off"), -1);
  EXPECT_EQ(finished, 1);
}

// Each Play listens to the dialogues' ends again: the listeners must not pile up.
template <class Sequence>
void PlayThreeTimes(SequenceTest& test, Sequence* sequence, int& finished,
                    const std::function<int()>& plays) {
  for (int run = 1; run <= 3; ++run) {
    const int finishedBefore = finished, playsBefore = plays();
    sequence->Play();
    test.StepFrames(60 * 8);
    EXPECT_EQ(finished - finishedBefore, 1) << "run " << run;
    EXPECT_EQ(plays() - playsBefore, 2) << "run " << run;  // plot1 once, plot2 once
  }
}

TEST_F(SequenceTest, EverySequenceFinishesOncePerPlay) {
  auto* two = Make("Two")->AddComponent<PlotDialogueDisplayCreater2>();
  two->BG = a;
  two->peopleView1 = b;
  two->peopleView2 = c;
  two->plot1 = plot1;
  two->plot2 = plot2;
  two->finEvent.AddListener([this] { ++finished; });
  PlayThreeTimes(*this, two, finished, [this] { return Plays(); });
  Destroy(two->gameObject());
  StepFrames(1);

  auto* three = Make("Three")->AddComponent<PlotDialogueDisplayCreater3>();
  three->peopleView1_1 = a;
  three->peopleView1_2 = b;
  three->peopleView2 = c;
  three->plot1 = plot1;
  three->plot2 = plot2;
  three->finEvent.AddListener([this] { ++finished; });
  PlayThreeTimes(*this, three, finished, [this] { return Plays(); });
}

TEST_F(SequenceTest, AMissingDialogueIsNamedAndStopsTheSequence) {
  auto* sequence = Make("Sequence")->AddComponent<PlotDialogueDisplayCreater2>();
  sequence->BG = a;
  sequence->plot2 = plot2;
  sequence->Play();
  StepFrames(60);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no plot1"));
  EXPECT_FALSE(plot2->isPlaying);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
}  // namespace game
