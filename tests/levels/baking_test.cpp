// The baking games: the oven's buttons, doors, start and stop (and its delayed loop stopped in
// time), the knob's turn, range, sound throttle, indicator and release, the sieve's timeline, the
// dough's strokes and the tweezers' turns.
#include "levels/kitchen/baking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/guide_hints.h"
#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;
using test_support::GroupAlphaOf;

// Converts a position measured from the canvas centre to a screen point: the canvas origin {0, 0}
// becomes {960, 540}.
Vector2 Screen(Vector2 canvasPos) { return canvasPos + Vector2{960, 540}; }
bool Active(const Ref<Button>& b) { return b->gameObject()->activeSelf(); }

class BakingTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
    // The two short sounds are registered as 0.3 s clips that do not loop; the running sound is a
    // looping clip. They are added before any oven is built.
    for (const char* clip : {KaoXiangCtrl::kDoorSound, KaoXiangCtrl::kSwitchSound})
      Audio::AddClip(AudioClip(clip, false, 0.3));
    Audio::AddClip(AudioClip(KaoXiangCtrl::kLoopSound, true, 1));
  }
  // Counts starts recorded by the audio fake since the test began, so a sound that has already
  // ended or been stopped still counts.
  int Started(const std::string& clip) const {
    const auto started = fakes.audio->Started();
    return static_cast<int>(std::count(started.begin(), started.end(), clip));
  }
  ParticleSystem* Particles(const std::string& name, Component* parent) {
    GameObject* go = ui::Rect(name, parent)->gameObject();
    auto* p = go->AddComponent<ParticleSystem>();
    // The system neither plays on its own nor starts active, so a test that finds it playing or
    // active knows that the oven did it.
    p->playOnAwake = false;
    go->SetActive(false);
    return p;
  }

  Canvas* canvas = nullptr;
  test_support::MediaFakes fakes;
  test_support::Pointer mouse = test_support::Pointer::Mouse();
  LogCapture log;
};

// --- the oven

class OvenTest : public BakingTest {
 protected:
  // Without the start button `startBtn` stays null, which the stand-by test uses. The two door
  // pictures lie on the same spot, since opening and closing is a cross-fade between them. The
  // counters belong to the fixture and add up over several ovens in one test.
  KaoXiangCtrl* Oven(bool withStart = true) {
    return Build([&] {
      RectTransform* root = ui::Rect("Oven", canvas);
      auto* oven = root->gameObject()->AddComponent<KaoXiangCtrl>();
      oven->openBtn = ui::Button("Open", root, {-200, 0});
      oven->closeBtn = ui::Button("Close", root, {0, 0});
      if (withStart) oven->startBtn = ui::Button("Start", root, {200, 0});
      oven->menClose = ui::Image("DoorClosed", root, {0, 200})->transform();
      oven->menOpen = ui::Image("DoorOpen", root, {0, 200})->transform();
      oven->liZi = Particles("Heat", root);
      oven->guang = ui::Image("Light", root)->gameObject();
      oven->effectWhenOpen = Particles("Puff", root);
      oven->doorChangeEvent.AddListener([this] { ++doorChanges; });
      oven->startWorkEvent.AddListener([this] { ++starts; });
      oven->stopWorkEvent.AddListener([this] { ++stops; });
      return oven;
    });
  }
  int doorChanges = 0, starts = 0, stops = 0;
};

TEST_F(OvenTest, StandByOperationsShowTheirButtonsOnly) {
  struct Case {
    const char* name;
    void (KaoXiangCtrl::*op)();
    bool open, close, start;
  } cases[] = {
      {"StandByOpen", &KaoXiangCtrl::StandByOpen, true, false, false},
      {"StandByOpenWithEffect", &KaoXiangCtrl::StandByOpenWithEffect, true, false, false},
      {"StandByClose", &KaoXiangCtrl::StandByClose, false, true, false},
      {"StandbyStartWork", &KaoXiangCtrl::StandbyStartWork, false, false, true},
      {"StandbyStopWork", &KaoXiangCtrl::StandbyStopWork, false, false, true},
  };
  // A fresh oven is built for each case and destroyed at its end, so no button shown by one
  // operation carries over into the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KaoXiangCtrl* oven = Oven();
    // The first frame runs the oven's start-up, which hides the buttons, puts the light out and
    // shows the door closed. The operation is called after it, or its button would be hidden
    // again.
    StepFrames(1);
    EXPECT_FALSE(Active(oven->openBtn) || Active(oven->closeBtn) || Active(oven->startBtn));
    EXPECT_FALSE(oven->guang->activeSelf());
    EXPECT_EQ(GroupAlphaOf(oven->menClose), 1);  // closed at the start
    EXPECT_EQ(GroupAlphaOf(oven->menOpen), 0);
    (oven->*c.op)();
    EXPECT_EQ(Active(oven->openBtn), c.open);
    EXPECT_EQ(Active(oven->closeBtn), c.close);
    EXPECT_EQ(Active(oven->startBtn), c.start);
    Destroy(oven->gameObject());
  }
  KaoXiangCtrl* bare = Oven(false);
  StepFrames(1);
  bare->StandbyStartWork();  // no start button: nothing
  bare->StandbyStopWork();
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(OvenTest, TheDoorFadesOverAQuarterSecondAndReportsOnce) {
  struct Case {
    bool withEffect;
    bool open;
  } cases[] = {{true, true}, {false, true}, {false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.withEffect) + std::to_string(c.open));
    doorChanges = 0;
    KaoXiangCtrl* oven = Oven();
    // Closing is tested from an open door. The flag has to change before the first frame, because
    // start-up takes the door's initial state from it.
    if (!c.open) oven->defClose = false;
    StepFrames(1);
    // The second stand-by must not lose the effect asked for by the first: the puff is still
    // expected when the door moves. Calling both also gives DoorOpen two buttons to hide.
    c.withEffect ? oven->StandByOpenWithEffect() : oven->StandByOpen();
    oven->StandByClose();
    log.Clear();
    oven->DoorOpen(c.open);
    // The event fires inside DoorOpen, before the fade has run. The same count is checked again at
    // the end, so the end of the fade must not report a second time.
    EXPECT_EQ(doorChanges, 1);
    EXPECT_EQ(log.Count("play sound:冰箱门"), 1);
    EXPECT_FALSE(Active(oven->openBtn));
    EXPECT_FALSE(Active(oven->closeBtn));
    EXPECT_EQ(oven->effectWhenOpen->gameObject()->activeSelf(), c.withEffect);
    // 0.12 s is about half of the quarter second, where both pictures are partly visible; the wide
    // bounds leave room for the easing. At 0.27 s the fade is over and the alphas must be exact.
    Advance(0.12);
    EXPECT_GT(GroupAlphaOf(oven->menOpen), 0.05f);
    EXPECT_LT(GroupAlphaOf(oven->menOpen), 0.95f);
    Advance(0.15);
    EXPECT_FLOAT_EQ(GroupAlphaOf(oven->menOpen), c.open ? 1 : 0);
    EXPECT_FLOAT_EQ(GroupAlphaOf(oven->menClose), c.open ? 0 : 1);
    EXPECT_EQ(doorChanges, 1);
    Destroy(oven->gameObject());
  }
}

TEST_F(OvenTest, TheStartButtonStartsThenStopsTheOven) {
  KaoXiangCtrl* oven = Oven();
  StepFrames(1);
  oven->StandbyStartWork();
  oven->startBtn->Press();
  EXPECT_FALSE(Active(oven->startBtn));
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(Started(KaoXiangCtrl::kSwitchSound), 1);
  EXPECT_EQ(Started(KaoXiangCtrl::kLoopSound), 0);
  EXPECT_TRUE(oven->liZi->isPlaying());
  EXPECT_TRUE(oven->guang->activeSelf());
  Advance(0.3);
  EXPECT_EQ(Started(KaoXiangCtrl::kLoopSound), 1);  // 0.25 s later

  // One button serves both directions. This stand-by shows it again and swaps its listener, so the
  // second press stops the oven and leaves the count of starts at one. The switch sounds on both
  // presses.
  oven->StandbyStopWork();
  oven->startBtn->Press();
  EXPECT_EQ(starts, 1);  // the start listener was replaced
  EXPECT_EQ(stops, 1);
  EXPECT_EQ(Started(KaoXiangCtrl::kSwitchSound), 2);
  EXPECT_FALSE(oven->guang->activeSelf());
  EXPECT_FALSE(oven->liZi->isPlaying());
  EXPECT_FALSE(Active(oven->startBtn));
}

TEST_F(OvenTest, AStopBeforeTheLoopIsDueKeepsTheLoopSilent) {
  KaoXiangCtrl* oven = Oven();
  StepFrames(1);
  oven->StartWork();
  // The loop is due 0.25 s after the start. Stopping at 0.1 s has to cancel that pending start,
  // and the one-second wait goes well past the moment it would have sounded.
  Advance(0.1);
  oven->StopWork();
  Advance(1);
  EXPECT_EQ(Started(KaoXiangCtrl::kLoopSound), 0);
}

// --- the knob

class KnobTest : public BakingTest {
 protected:
  void SetUp() override {
    BakingTest::SetUp();
    knob = Build([&] {
      RectTransform* root = ui::Rect("KnobGame", canvas);
      auto* k = root->gameObject()->AddComponent<OvenKnobCtrl>();
      k->rotateSlot = ui::Image("Knob", root, {0, 0}, {200, 200})->transform();
      k->biaoShiPack = ui::Rect("Pack", root);
      Image* mark = ui::Image("Mark", k->biaoShiPack.get(), {0, 300});
      // The blink must not run by itself: whether it plays is what the tests read to tell if the
      // knob is inside its range.
      mark->gameObject()->AddComponent<UIFadeAnim>()->AutoStart = false;
      k->biaoShi = mark->transform();
      k->startPos = ui::Rect("Start", root);
      k->endPos = ui::Rect("End", root);
      k->finEvent.AddListener([this] { ++finished; });
      return k;
    });
    // The range is set before the first frame; tests that need another one call SetRange again.
    // The end mark comes first in the arguments and is the lower bound, so the default range is 40
    // to 120 degrees.
    SetRange(40, 120);
    StepFrames(1);
  }
  void SetRange(float end, float start) {
    knob->endPos->SetEulerAngles({0, 0, end});
    knob->startPos->SetEulerAngles({0, 0, start});
  }
  float Angle() const { return knob->rotateSlot->eulerAngles().z; }
  UIFadeAnim* Blink() const { return knob->biaoShi->GetComponent<UIFadeAnim>(); }
  // The screen point at `degrees` of knob angle, 300 canvas units out.
  static Vector2 At(float degrees) {
    // Knob angles count from straight up, while cosine and sine count from the right, hence the 90
    // degrees. At(0) gives the canvas point (0, 300), which is (960, 840) on the screen.
    const float r = (degrees + 90) * 3.14159265f / 180;
    return Screen({300 * std::cos(r), 300 * std::sin(r)});
  }

  OvenKnobCtrl* knob = nullptr;
  int finished = 0;
};

// Angles grow counter-clockwise from up and are read back between 0 and 360, so a point on the
// right gives 270 and not -90. The x angle must stay 0, as a turn about any other axis would tilt
// the flat picture.
TEST_F(KnobTest, LookAtPointsTheKnobsUpAxisAtThePoint) {
  struct Case {
    Vector3 point;
    float angle;
  } cases[] = {{{1, 0, 0}, 270}, {{0, 1, 0}, 0}, {{-1, 0, 0}, 90}, {{0, -1, 0}, 180}};
  const Vector3 centre = knob->rotateSlot->position();
  for (const Case& c : cases) {
    OvenKnobCtrl::LookAt(knob->rotateSlot.get(), {}, centre + c.point * 2);
    EXPECT_NEAR(Angle(), c.angle, 0.01f) << c.angle;
    EXPECT_EQ(knob->rotateSlot->eulerAngles().x, 0);
  }
}

// Check is a plain comparison, end <= angle <= start, with the start mark itself inside. With end
// 40 and start 20 nothing fits. A range of 350 to 10 is not read as crossing zero: 355 is above
// 10, and 5 is below 350.
TEST_F(KnobTest, TheRangeRunsFromTheEndMarkToTheStartMarkWithoutWrapping) {
  struct Case {
    float end, start, knob;
    bool inside;
  } cases[] = {{40, 120, 60, true},   {40, 120, 30, false}, {40, 120, 120, true},
               {40, 20, 30, false},   {40, 20, 40, false},  {350, 10, 0, false},
               {350, 10, 355, false}, {350, 10, 5, false}};
  for (const Case& c : cases) {
    SetRange(c.end, c.start);
    knob->rotateSlot->SetEulerAngles({0, 0, c.knob});
    EXPECT_EQ(knob->Check(), c.inside) << c.end << " " << c.start << " " << c.knob;
  }
  // Check also logs the three angles it compared. The marks expected here are those of the last
  // case, 350 and 10.
  EXPECT_TRUE(log.Contains("rotateSlot:"));
  EXPECT_TRUE(log.Contains("startPos:10"));
  EXPECT_TRUE(log.Contains("endPos:350"));
}

TEST_F(KnobTest, TurningBlinksInsideSoundsAtMostTenTimesASecondAndALetGoInsideFinishes) {
  knob->Play();
  Advance(0.6);
  EXPECT_FLOAT_EQ(GroupAlphaOf(knob->biaoShiPack), 1);
  // Fast turns: a new angle every frame for a second, outside the range.
  mouse.Press(At(200));
  // The pointer jumps between 195 and 205 degrees, so the angle differs on every frame and each
  // one would ask for the sound. The throttle lets about ten through in that second, and the
  // bounds allow one more or less for frame timing.
  for (int i = 0; i < 60; ++i) mouse.MoveTo(At(200 + (i % 2 ? 5.0f : -5.0f)));
  EXPECT_LE(log.Count("play sound:旋钮"), 11);
  EXPECT_GE(log.Count("play sound:旋钮"), 9);
  EXPECT_FALSE(Blink()->isPlaying);
  // Outside the range the blink is stopped and the mark goes back to full alpha, so it cannot be
  // left half faded.
  EXPECT_EQ(GroupAlphaOf(knob->biaoShi), 1);  // steady
  mouse.Release();
  EXPECT_TRUE(log.Contains("UnFinish"));
  EXPECT_TRUE(knob->isPlaying);  // turning goes on

  // The second drag starts and ends inside 40 to 120. Letting go there is what finishes the game;
  // the release at about 200 only logged and left the knob playing.
  mouse.Press(At(60));
  mouse.MoveTo(At(70), 3);
  EXPECT_NEAR(Angle(), 70, 0.5f);
  EXPECT_TRUE(Blink()->isPlaying);
  mouse.Release();
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Finish"));
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(knob->isPlaying);
  Advance(0.6);
  EXPECT_FLOAT_EQ(GroupAlphaOf(knob->biaoShiPack), 0);
  // After the finish the pointer must no longer turn the knob, so the angle stays at 70 although
  // the press is at 200.
  mouse.Press(At(200));  // no longer listening
  mouse.Release();
  EXPECT_NEAR(Angle(), 70, 0.5f);
}

TEST_F(KnobTest, BackToZeroTurnsForwardInOneAndAHalfSeconds) {
  knob->rotateSlot->SetEulerAngles({0, 0, 300});
  knob->Back0Test();
  Advance(0.75);
  EXPECT_NEAR(Angle(), 330, 1);  // linear: half way
  Advance(0.8);
  EXPECT_NEAR(std::fmod(Angle(), 360.0f), 0, 0.1f);
}

// --- the sieve

class SieveTest : public BakingTest {
 protected:
  void SetUp() override {
    BakingTest::SetUp();
    game = Build([&] {
      RectTransform* root = ui::Rect("Sieving", canvas);
      auto* g = root->gameObject()->AddComponent<FlourSieveGame>();
      g->mianFenShaiView = root->gameObject()->AddComponent<ViewItemDisplay>();
      g->mianFenPanDragItem = Item("Bowl", root);
      g->mianFenPanDragItem->gameObject()->AddComponent<ViewItemDisplay>();
      g->mianFenShai = ui::Rect("Sieve", root, {0, 300});
      g->mianFenShaiPos2 = ui::Rect("SievePlace", root, {0, -100});
      g->mianFenShaiDragItem = Item("SieveItem", g->mianFenShai.get());
      RectTransform* hint = ui::Rect("Hint", root);
      hint->gameObject()->AddComponent<ViewItemDisplay>();
      auto* path = ui::Rect("Hand", hint)->gameObject()->AddComponent<UIMovePath>();
      // The hint's hand moves between two points in one second. The hint needs both a path and a
      // view, since the game shows and hides it as a whole.
      path->posArray = {ui::Rect("A", hint, {-100, 0}), ui::Rect("B", hint, {100, 0})};
      path->timeArray = {1};
      g->mianFenHuaDongTiShi = hint->gameObject()->AddComponent<SliderGuideCtrl>();
      g->mianFenHuaDongTiShi->movePath = path;
      g->finEvent.AddListener([this] { ++finished; });
      return g;
    });
    StepFrames(1);
    // Lets the hint's start-up run out first, so that it cannot overlap with the delays the tests
    // measure from Play.
    Advance(1);  // the hint's own start is over
  }
  static DragItem* Item(const std::string& name, Component* parent) {
    auto* item = ui::Image(name, parent)->gameObject()->AddComponent<DragItem>();
    // With AutoPlay off, an item becomes active when the game arms it and not before, which is
    // what the `isActive` checks rely on.
    item->AutoPlay = false;
    return item;
  }
  // The component must have a ViewItemDisplay, as the result of the lookup is used without a
  // check. The test that removes the bowl's view therefore looks at `isActive` instead.
  bool Shown(Component* c) const { return c->GetComponent<ViewItemDisplay>()->isShowing(); }

  FlourSieveGame* game = nullptr;
  int finished = 0;
};

// Counted from Play, the bowl shows at about 0.8 s and can be dragged from 1.6 s. The checkpoints
// at 0.7, 0.85 and 1.65 s fall around those moments.
TEST_F(SieveTest, TheBowlThenTheSieveAndTheFinishFollowTheirDelays) {
  game->Play();
  game->Play();  // twice: the listeners still once
  EXPECT_TRUE(game->mianFenShaiView->isShowing());
  Advance(0.7);
  EXPECT_FALSE(Shown(game->mianFenPanDragItem.get()));
  Advance(0.15);
  EXPECT_TRUE(Shown(game->mianFenPanDragItem.get()));
  EXPECT_FALSE(game->mianFenPanDragItem->isActive);
  Advance(0.8);
  EXPECT_TRUE(game->mianFenPanDragItem->isActive);                   // armed at 1.6 s
  EXPECT_EQ(game->mianFenPanDragItem->finEvent.listenerCount(), 1);  // once for both plays

  // Invoking the event stands in for the drag and starts the second half: the sieve has reached
  // its place by 0.55 s, and by 0.85 s it is armed and the hint is visible.
  game->mianFenPanDragItem->finEvent.Invoke();  // the flour is in
  EXPECT_FALSE(Shown(game->mianFenHuaDongTiShi.get()));
  Advance(0.55);
  ExpectNear(game->mianFenShai->position(), game->mianFenShaiPos2->position(), 1e-3f);
  EXPECT_FALSE(game->mianFenShaiDragItem->isActive);
  Advance(0.3);
  EXPECT_TRUE(game->mianFenShaiDragItem->isActive);
  EXPECT_TRUE(Shown(game->mianFenHuaDongTiShi.get()));
  EXPECT_EQ(game->mianFenShaiDragItem->finEvent.listenerCount(), 1);

  Advance(1);                                    // the hint's show over
  game->mianFenShaiDragItem->finEvent.Invoke();  // shaken
  EXPECT_FALSE(Shown(game->mianFenHuaDongTiShi.get()));
  EXPECT_FALSE(game->mianFenShaiView->isShowing());
  // The finish must come between 0.45 and 0.55 s after the shake. The further two seconds would
  // reveal a second finish left over from the doubled Play.
  Advance(0.45);
  EXPECT_EQ(finished, 0);
  Advance(0.1);
  EXPECT_EQ(finished, 1);
  Advance(2);
  EXPECT_EQ(finished, 1);
}

// A bowl without a view is logged once and only its show skipped: it is still armed.
TEST_F(SieveTest, ABowlWithoutAViewIsLoggedAndStillArmed) {
  // The view is removed after start-up and before Play. The wait of 1.7 s goes past the 1.6 s at
  // which the bowl is armed, so the missing view must not break the chain of delays.
  DestroyImmediate(game->mianFenPanDragItem->GetComponent<ViewItemDisplay>());
  game->Play();
  Advance(1.7);
  EXPECT_EQ(log.Count("FlourSieveGame on 'Sieving': no ViewItemDisplay on the flour bowl"), 1);
  EXPECT_TRUE(game->mianFenPanDragItem->isActive);
}

// --- the dough

class DoughTest : public BakingTest {
 protected:
  GanMianCtrl* Dough(int pictures, bool hideWhenFinish = false) {
    return Build([&] {
      RectTransform* root = ui::Rect("Dough", canvas);
      auto* g = root->gameObject()->AddComponent<GanMianCtrl>();
      for (int i = 0; i < pictures; ++i)
        g->displayArray.emplace_back(ui::Image("Dough" + std::to_string(i), root)->transform());
      g->ganMianZhang = ui::Image("Pin", root, {0, 300})->transform();
      // The pin is part of the scene from the start, so its view must not hide it during start-up.
      g->ganMianZhang->gameObject()->AddComponent<ViewItemDisplay>()->HideAtStart = false;
      g->UpPos = ui::Rect("Up", root, {0, 300});
      g->BottomPos = ui::Rect("Bottom", root, {0, -300});
      g->ToBottomBtnPrefab = Arrows("ToBottom", root, {300, 0});
      g->ToUpBtnPrefab = Arrows("ToUp", root, {-300, 0});
      g->IsGanMianZhangHideWhenFinish = hideWhenFinish;
      // Records times rather than a count, because one test measures how long the finish lags
      // behind Play.
      g->finEvent.AddListener([this] { finishedAt.push_back(Time::timeAsDouble()); });
      return g;
    });
  }
  static GameObject* Arrows(const std::string& name, Component* parent, Vector2 at) {
    RectTransform* row = ui::Rect(name, parent, at);
    auto* arrows = row->gameObject()->AddComponent<ArrowOrbitBtn>();
    arrows->btnParent = row;
    for (int i = 0; i < 2; ++i) ui::Image("Arrow" + std::to_string(i), row, {0, 100.0f * i});
    return row->gameObject();
  }
  // The arrow copies made by the game (direct children carrying an `ArrowOrbitBtn` that are
  // not the templates).
  std::vector<ArrowOrbitBtn*> Copies(GanMianCtrl* g) const {
    // The game clones its arrow templates next to them under the same parent, so the templates
    // have to be left out by identity. Copies placed deeper in the tree would not be found.
    std::vector<ArrowOrbitBtn*> out;
    for (Transform* child : g->transform()->children())
      if (auto* a = child->GetComponent<ArrowOrbitBtn>();
          a && child->gameObject() != g->ToUpBtnPrefab.get() &&
          child->gameObject() != g->ToBottomBtnPrefab.get())
        out.push_back(a);
    return out;
  }

  std::vector<double> finishedAt;
};

// Each stroke leads from one picture to the next, so four pictures need three strokes. Even
// strokes go down and odd ones up, which decides both the template copied and the place where the
// pin ends.
TEST_F(DoughTest, FourPicturesTakeThreeStrokesDownUpDown) {
  GanMianCtrl* dough = Dough(4);
  StepFrames(1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(dough->displayArray[0]), 1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(dough->displayArray[1]), 0);
  ExpectNear(dough->ganMianZhang->position(), dough->UpPos->position());
  dough->Play();
  const Vector3 expected[] = {dough->BottomPos->position(), dough->UpPos->position(),
                              dough->BottomPos->position()};
  for (int stroke = 0; stroke < 3; ++stroke) {
    SCOPED_TRACE(stroke);
    std::vector<ArrowOrbitBtn*> copies = Copies(dough);
    // Exactly one copy may exist when a stroke begins: the swept one has to be gone by the time
    // the next appears, or the player would see two sets of arrows.
    ASSERT_EQ(copies.size(), 1u);
    const GameObject* pattern =
        stroke % 2 == 0 ? dough->ToBottomBtnPrefab.get() : dough->ToUpBtnPrefab.get();
    ExpectNear(copies[0]->transform()->position(), pattern->transform()->position());
    Advance(0.12);        // played 0.1 s after
    // Finish is called directly in place of a real sweep over the arrows. The wait before it lets
    // the copy start playing first, and the later times of the stroke count from here.
    copies[0]->Finish();  // swept
    Advance(1.02);
    ExpectNear(dough->ganMianZhang->position(), expected[stroke], 1e-3f);
    EXPECT_EQ(log.Count("play sound:小成功"), stroke + 1);
    EXPECT_FLOAT_EQ(GroupAlphaOf(dough->displayArray[stroke]), 1);
    // This point is 1.52 s after the sweep. The new picture is nearly opaque before the old one
    // has faded far, so the dough never disappears in between.
    Advance(0.5);
    EXPECT_LT(GroupAlphaOf(dough->displayArray[stroke]), 0.99f);  // the old one fading from 1.5 s
    EXPECT_GT(GroupAlphaOf(dough->displayArray[stroke + 1]), 0.9f);
  }
  Advance(0.6);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(GroupAlphaOf(dough->displayArray[i]), 0, 1e-3f) << i;
  ASSERT_EQ(finishedAt.size(), 1u);  // the last stroke's next is the finish
  EXPECT_EQ(dough->index, 3);
}

// A single picture leaves no stroke to make, so Play finishes inside the call. With the hide flag
// set the pin is hidden first, and the same finish is held back for 0.8 s.
TEST_F(DoughTest, OnePictureFinishesAtPlayAndTheHideFlagWaitsForThePin) {
  GanMianCtrl* single = Dough(1);
  StepFrames(1);
  single->Play();
  EXPECT_EQ(finishedAt.size(), 1u);
  Destroy(single->gameObject());

  finishedAt.clear();
  GanMianCtrl* hiding = Dough(1, true);
  StepFrames(1);
  const double t0 = Time::timeAsDouble();
  hiding->Play();
  EXPECT_FALSE(hiding->ganMianZhang->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_TRUE(finishedAt.empty());
  Advance(0.85);
  ASSERT_EQ(finishedAt.size(), 1u);
  EXPECT_NEAR(finishedAt[0] - t0, 0.8, 0.02);
}

// A pin without a view is logged once; the game still finishes after the pin's time.
TEST_F(DoughTest, APinWithoutAViewIsLoggedAndTheGameStillFinishes) {
  // The pin's view is gone but the hide flag is set. Play logs the missing view at once, and the
  // finish must still come after the same 0.8 s.
  GanMianCtrl* hiding = Dough(1, true);
  DestroyImmediate(hiding->ganMianZhang->GetComponent<ViewItemDisplay>());
  StepFrames(1);
  hiding->Play();
  EXPECT_EQ(log.Count("GanMianCtrl on 'Dough': no ViewItemDisplay on the rolling pin"), 1);
  Advance(0.85);
  EXPECT_EQ(finishedAt.size(), 1u);
}

// --- the tweezers

TEST_F(BakingTest, TweezersCloseAndOpenFromWhereTheyAre) {
  NieZiCtrl* tweezers = Build([&] {
    RectTransform* root = ui::Rect("Tweezers", canvas);
    auto* t = root->gameObject()->AddComponent<NieZiCtrl>();
    t->n0 = ui::Rect("N0", root);
    t->n1 = ui::Rect("N1", root);
    return t;
  });
  StepFrames(1);
  // Both methods are reached by name here, as an animation event or message would reach them, so
  // the names themselves are part of what is tested. Later calls go straight to the method.
  tweezers->gameObject()->SendMessage("AnimPlay", {}, true);
  Advance(0.12);
  // The two arms turn in opposite directions by 1.5 degrees. The second goes to -1.5, which reads
  // back as 358.5.
  ExpectNear(tweezers->n0->localEulerAngles(), {0, 0, 1.5f}, 1e-3f);
  ExpectNear(tweezers->n1->localRotation().EulerAngles(), {0, 0, 358.5f}, 1e-3f);
  tweezers->gameObject()->SendMessage("AnimStop", {}, true);
  Advance(0.05);         // half way back
  tweezers->AnimPlay();  // closes again from there
  // Read before another frame runs, so it shows the angle at which AnimPlay picked the arm up. A
  // value strictly between open and closed means that the call neither snapped it shut nor reset
  // it to open.
  const float mid = tweezers->n0->localEulerAngles().z;
  EXPECT_GT(mid, 0.1f);
  EXPECT_LT(mid, 1.4f);
  Advance(0.12);
  ExpectNear(tweezers->n0->localEulerAngles(), {0, 0, 1.5f}, 1e-3f);
  // The two Show methods set the pose at once, with no wait before the checks: ShowAngle2 is the
  // open pose at zero, ShowAngle1 the closed one.
  tweezers->ShowAngle2();
  EXPECT_EQ(tweezers->n0->localEulerAngles(), Vector3());
  tweezers->ShowAngle1();
  ExpectNear(tweezers->n1->localRotation().EulerAngles(), {0, 0, 358.5f}, 1e-3f);
  // AnimPlay logs its name on both calls, the one sent as a message and the direct one. The Show
  // methods add nothing to these counts.
  EXPECT_EQ(log.Count("AnimPlay"), 2);
  EXPECT_EQ(log.Count("AnimStop"), 1);
}

}  // namespace
}  // namespace game
