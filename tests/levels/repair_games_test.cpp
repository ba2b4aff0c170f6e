// The repair games (levels/repair/repair_games.h) on the repair content
// (content/kits/levels/repair_kit.h), their tools and controls reporting by hand: the body's
// timeline and its throttles, the dent and the crack, the hammer's swing, the hood handing over to
// the engine, the engine's timeline and its endless shake, and steps reported twice.
#include "levels/repair/repair_games.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/repair_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/steps/value_drag_steps.h"
#include "levels/cleaning/cleaning.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"

namespace {

using namespace platform;
using game::ArrowOrbitBtn;
using game::Lv4CheGaiGame;
using game::Lv4CheXing4Game;
using game::Lv4YinQingGame;
using game::ViewItemDisplay;
using test_support::GroupAlphaOf;
using test_support::SoundCount;

// Fixture for the three repair games. `Load` builds the games asked for into a new scene, and the
// members of the others stay null. The tests then play the part of tools and controls by invoking
// their events, and check each timed step just before and just after it is due. `finEvents` is one
// counter for all the games loaded.
class RepairTest : public test_support::WorldTest {
 public:
  // A tray's show has ended by then (a hide asked for earlier waits for it).
  static constexpr double kShown = 0.75;

  void SetUp() override { content::RegisterScenes(world()); }  // the arrow templates

  // A scene with the games asked for, the bar, the particles and the guide.
  void Load(bool withBody, bool withHood, bool withEngine) {
    const std::string scene = "Repair" + std::to_string(++loads_);
    AddScene(scene, [this, withBody, withHood, withEngine] {
      Canvas* canvas = content::demo::Stage();
      if (withBody) body = content::repair::BuildBodyGame(canvas);
      if (withHood) hood = content::repair::BuildHoodGame(canvas);
      if (withEngine) engine = content::repair::BuildEngineGame(canvas);
      content::rewards::BuildSharedBar(canvas, {0, 440});
      content::particles::BuildParticleManager(canvas);
      content::MakeGuide(canvas);
    });
    world().scenes().LoadScene(scene);
    StepFrames(2);
    finEvents = 0;
    // Games that were not asked for are null here and skipped. The listeners come after the first
    // two frames, with the counter already at 0.
    for (game::RepairGame* g :
         {static_cast<game::RepairGame*>(body.get()), static_cast<game::RepairGame*>(hood.get()),
          static_cast<game::RepairGame*>(engine.get())})
      if (g) g->finEvent.AddListener([this] { ++finEvents; });
  }

  // A played row is recognised by its canvas, which then overrides sorting with the row's own
  // order. A missing row or canvas reads as not played instead of failing.
  static bool Played(const Ref<ArrowOrbitBtn>& row) {
    auto* canvas = row ? row->GetComponent<Canvas>() : nullptr;
    return canvas && canvas->overrideSorting() &&
           canvas->sortingOrder() == ArrowOrbitBtn::kSortingOrder;
  }
  static bool Showing(const Ref<ViewItemDisplay>& view) { return view->isShowing(); }
  static bool Showing(const game::RepairGame* g) {
    return g->GetComponent<ViewItemDisplay>()->isShowing();
  }
  static bool On(const Component* c) { return c->gameObject()->activeSelf(); }
  // Counts the log lines of steps refused because they had run already, which is how the tests see
  // a double report being absorbed.
  int Repeats(const std::string& step) const { return log.Count("step " + step + " ran already"); }
  double Now() { return world().clock().time(); }
  // Runs just the time left until `from` plus `seconds`, so a series of checks keeps to one
  // starting point. The offsets must rise within a series.
  void AdvanceTo(double from, double seconds) { Advance(from + seconds - Now()); }

  Ref<Lv4CheXing4Game> body;
  Ref<Lv4CheGaiGame> hood;
  Ref<Lv4YinQingGame> engine;
  int finEvents = 0;

 private:
  int loads_ = 0;
};

// ------------------------------------------------------------------------------------ the body

class BodyTest : public RepairTest {
 public:
  void SetUp() override {
    RepairTest::SetUp();
    Load(true, false, false);
    body->Play();
  }
  // These helpers report a stage's end by hand: the wash, then the cut along the line. The wash
  // has to come first for the line to be in play.
  void Washed() { body->qingJieGame2->finEvent.Invoke(); }
  void LineDone() { body->drawDottedLine->finEvent.Invoke(); }
  game::DragItem* Cutter() { return body->drawDottedLine->dragItem.get(); }
  game::DragItem* Pump() { return body->daQiTong.get(); }
};

TEST_F(BodyTest, FromTheWashToThePump) {
  ASSERT_FALSE(On(Pump()));  // off until its stage
  Washed();
  double t = Now();
  EXPECT_FLOAT_EQ(GroupAlphaOf(body->biaoMian), 0);
  EXPECT_TRUE(Showing(body->gongJuView));
  Transform* dots = body->drawDottedLine->pointPack.get();
  AdvanceTo(t, 0.47);
  EXPECT_FALSE(dots->gameObject()->activeSelf());
  AdvanceTo(t, 0.53);
  EXPECT_TRUE(dots->gameObject()->activeSelf());  // the line plays
  // Waits out the tray's show, so that the hide which follows takes effect at once and can be
  // checked without a delay.
  AdvanceTo(t, kShown);

  // Switched off by hand so that finding it on after the cut proves the step itself switches it
  // on.
  Cutter()->gameObject()->SetActive(false);
  LineDone();
  t = Now();
  EXPECT_TRUE(On(Cutter()));
  EXPECT_FLOAT_EQ(GroupAlphaOf(Cutter()->mark), 1);
  EXPECT_FALSE(Showing(body->gongJuView));
  EXPECT_TRUE(Played(body->arrowOrbitBtn));
  AdvanceTo(t, kShown);

  const int flown = SoundCount(log, "飞入");
  // The sweep's end leads on to the pump in steps of 0.5 s: the plate leaves at once, the pump and
  // the tray appear at 0.5 s and the pump can be used at 1 s.
  body->arrowOrbitBtn->Finish();
  t = Now();
  EXPECT_EQ(SoundCount(log, "飞入") - flown, 1);
  EXPECT_FALSE(Showing(body->qieXiaTieBan));
  AdvanceTo(t, 0.47);
  EXPECT_FALSE(On(Pump()));
  AdvanceTo(t, 0.53);  // Game3
  EXPECT_TRUE(On(Pump()));
  EXPECT_TRUE(Showing(body->gongJuView));
  EXPECT_FALSE(Pump()->isActive);
  AdvanceTo(t, 1.03);
  EXPECT_TRUE(Pump()->isActive);
  // The tray began to show at 0.5 s, so its show is over 0.75 s after that, at 1.25 s.
  AdvanceTo(t, 0.5 + kShown);

  // The game reports its end at once, while the pump stays in view for another 0.5 s.
  Pump()->finEvent.Invoke();
  t = Now();
  EXPECT_FALSE(Showing(body->gongJuView));
  EXPECT_EQ(finEvents, 1);
  AdvanceTo(t, 0.47);
  EXPECT_TRUE(On(Pump()));
  AdvanceTo(t, 0.53);
  EXPECT_FALSE(On(Pump()));
}

TEST_F(BodyTest, EveryStepReportedTwiceMovesTheGameOnOnce) {
  Washed();
  Washed();
  Advance(0.6);
  LineDone();
  LineDone();  // no second sweep: the plate is swept off once
  const int flown = SoundCount(log, "飞入");
  body->arrowOrbitBtn->Finish();
  Advance(1.1);
  EXPECT_EQ(SoundCount(log, "飞入") - flown, 1);
  // Both double reports leave a single refusal each in the log, one for each step concerned.
  EXPECT_EQ(Repeats("LineCut"), 1);
  EXPECT_EQ(Repeats("Game2"), 1);
  Pump()->finEvent.Invoke();
  // The second report comes a moment later than the first, not in the same instant, and must still
  // not count.
  Advance(0.01);
  Pump()->finEvent.Invoke();
  Advance(0.6);
  EXPECT_EQ(finEvents, 1);
  EXPECT_FALSE(On(Pump()));
}

// Two guards with different reach are told apart here. The pump stage may run again after a
// second, while the sweep's stage does not run again in the same scene, even after a new `Play`.
TEST_F(BodyTest, TheSweepRunsOncePerSceneAndThePumpStageOncePerSecond) {
  Washed();
  Advance(0.6);
  LineDone();
  ASSERT_TRUE(Played(body->arrowOrbitBtn));
  body->arrowOrbitBtn->Finish();
  Advance(0.6);  // Game3
  ASSERT_TRUE(On(Pump()));

  // A new play reaches the line's finish again: the sweep's stage passes once per scene.
  Pump()->gameObject()->SetActive(false);
  body->Play();
  body->Game3();  // within 1 s of the last: refused
  EXPECT_FALSE(On(Pump()));
  // Now more than 1 s has gone by since the last accepted run, and the same call works.
  Advance(1.1);
  body->Game3();
  EXPECT_TRUE(On(Pump()));
  Washed();
  Advance(0.6);
  LineDone();
  EXPECT_TRUE(Showing(body->gongJuView));  // Game2End refused: the tray stays
}

// ------------------------------------------------------------------------------------ the hood

class HoodTest : public RepairTest {
 public:
  // The hood is loaded with the engine because it hands over to it at its end. Nothing is played
  // here: some tests call `Play`, others drive the control directly.
  void SetUp() override {
    RepairTest::SetUp();
    Load(false, true, true);
  }
  game::RotatingTouchControl* Control() { return hood->rotatingTouchControl.get(); }
  void Value(float v) { Control()->ValueChangeEvent.Invoke(v); }
  // The hammer's angle is read from the slot it hangs in. Angles are compared through `SameAngle`
  // because the same direction can be written as different numbers.
  float Slot() { return hood->chuiZiRotateSlot->localEulerAngles().z; }
};

TEST_F(HoodTest, FromPlayToTheControl) {
  EXPECT_FALSE(On(hood->chuiZiDragItem.get()));
  EXPECT_FALSE(hood->guide->activeSelf());
  EXPECT_FALSE(On(hood->dragWithFloatValue.get()));
  double t = Now();
  // The panel shows at once, the hammer and the tray follow at 0.5 s and the hammer can be dragged
  // at 1 s.
  hood->Play();
  EXPECT_TRUE(Showing(hood.get()));
  AdvanceTo(t, 0.47);
  EXPECT_FALSE(On(hood->chuiZiDragItem.get()));
  AdvanceTo(t, 0.53);
  EXPECT_TRUE(On(hood->chuiZiDragItem.get()));
  EXPECT_TRUE(Showing(hood->gongJuView));
  AdvanceTo(t, 1.03);
  EXPECT_TRUE(hood->chuiZiDragItem->dragItem()->isActive);
  AdvanceTo(t, 0.5 + kShown);

  // Stands in for the hammer dropped on its place. The tray gives way to the mounted hammer at
  // once, and the guide and the control follow 0.5 s later.
  hood->chuiZiDragItem->triggerEvent.Invoke();
  t = Now();
  EXPECT_EQ(SoundCount(log, "放上锤子"), 1);
  EXPECT_FALSE(Showing(hood->gongJuView));
  EXPECT_TRUE(Showing(hood->chuiZiView));
  AdvanceTo(t, 0.47);
  EXPECT_FALSE(hood->guide->activeSelf());
  AdvanceTo(t, 0.53);
  EXPECT_TRUE(hood->guide->activeSelf());
  EXPECT_TRUE(Control()->GetComponent<CanvasGroup>()->blocksRaycasts);  // playing
}

TEST_F(HoodTest, TheDentFadesAsTheCrackShows) {
  struct Row {
    float v, dent, crack;
  };
  // The crack's alpha is the control's value and the dent's is 1 minus it, so 0.1 gives 0.1 and
  // 0.9. Both are held between 0 and 1: a value of 1.1 gives the same 1 and 0 as a value of 1.
  for (const Row& row :
       {Row{0.1f, 0.9f, 0.1f}, Row{0.5f, 0.5f, 0.5f}, Row{1.0f, 0, 1}, Row{1.1f, 0, 1}}) {
    SCOPED_TRACE(row.v);
    Value(row.v);
    Advance(0.6);
    EXPECT_NEAR(GroupAlphaOf(hood->aoXian), row.dent, 1e-4f);
    EXPECT_NEAR(GroupAlphaOf(hood->lieHen), row.crack, 1e-4f);
  }
}

TEST_F(HoodTest, TheHammerSwingsAtMostEveryPointFourSecondsWhileEveryValueCounts) {
  std::vector<int> knocksAfter;
  // Eleven values arrive 0.1 s apart, at 0 to 1 s. The swings start with the values at 0, 0.5 and
  // 1 s, as the one at 0.4 s is not yet past the limit. Each knock comes 0.25 s after its start,
  // at 0.25, 0.75 and 1.25 s. That gives a first knock after the third value, a second after the
  // eighth and a third after the loop.
  for (int i = 1; i <= 11; ++i) {
    const float v = 0.1f * static_cast<float>(i);
    Value(v);
    // Read right after the new value arrives, so the alphas are those of the value before. At the
    // third value, 0.3, the dent stands at 0.8 and the crack at 0.2. The fades are thus not
    // throttled along with the hammer.
    if (i > 1) {  // the fade before is completed by the new one: every value is followed
      EXPECT_NEAR(GroupAlphaOf(hood->aoXian), 1 - 0.1f * static_cast<float>(i - 1), 1e-4f) << i;
      EXPECT_NEAR(GroupAlphaOf(hood->lieHen), 0.1f * static_cast<float>(i - 1), 1e-4f) << i;
    }
    StepFrames(6);  // 0.1 s
    knocksAfter.push_back(SoundCount(log, "敲引擎"));
  }
  // The swing up takes 0.25 s, the knock comes with the swing down: one per swing.
  EXPECT_EQ(knocksAfter, (std::vector<int>{0, 0, 1, 1, 1, 1, 1, 2, 2, 2, 2}));
  Advance(0.3);
  EXPECT_EQ(SoundCount(log, "敲引擎"), 3);
  // After its knock the hammer stays down. It returns to rest when the control ends.
  EXPECT_TRUE(test_support::SameAngle(Slot(), Lv4CheGaiGame::kSwingDown));
}

TEST_F(HoodTest, TheControlsEndLeadsToTheCrackToolAndTheEngine) {
  hood->Play();
  // Past the moment at 1 s when the hammer can be used. The 0.6 s after the trigger likewise pass
  // the start of the control at 0.5 s.
  Advance(1.1);
  hood->chuiZiDragItem->triggerEvent.Invoke();
  Advance(0.6);
  // The control's end hides the guide at once. The hammer is back at rest and hidden by 0.8 s, the
  // crack tool and the tray appear at 1 s, and the tool plays from 1.5 s.
  Control()->finEvent.Invoke();
  double t = Now();
  EXPECT_FALSE(hood->guide->activeSelf());
  AdvanceTo(t, 0.47);
  EXPECT_TRUE(Showing(hood->chuiZiView));
  AdvanceTo(t, 0.8);
  EXPECT_TRUE(test_support::SameAngle(Slot(), Lv4CheGaiGame::kRest));
  EXPECT_FALSE(Showing(hood->chuiZiView));
  EXPECT_FALSE(On(hood->dragWithFloatValue.get()));
  AdvanceTo(t, 1.03);
  EXPECT_TRUE(On(hood->dragWithFloatValue.get()));
  EXPECT_TRUE(Showing(hood->gongJuView));
  EXPECT_FALSE(hood->dragWithFloatValue->isPlaying);
  AdvanceTo(t, 1.53);
  EXPECT_TRUE(hood->dragWithFloatValue->isPlaying);
  AdvanceTo(t, 1 + kShown);

  // The crack tool reports twice: one sweep, one end.
  hood->dragWithFloatValue->finEvent.Invoke();
  t = Now();
  Advance(0.01);
  hood->dragWithFloatValue->finEvent.Invoke();
  EXPECT_FALSE(Showing(hood->gongJuView));
  AdvanceTo(t, 0.47);
  EXPECT_FALSE(Played(hood->arrowOrbitBtn));
  AdvanceTo(t, 0.53);
  EXPECT_TRUE(Played(hood->arrowOrbitBtn));
  EXPECT_EQ(Repeats("Game2End"), 1);

  // Checked before the hood ends, so that the engine's panel showing afterwards can be put down to
  // the hand-over.
  EXPECT_FALSE(Showing(engine.get()));
  const int flown = SoundCount(log, "飞入");
  hood->arrowOrbitBtn->Finish();
  t = Now();
  EXPECT_FALSE(Showing(hood.get()));
  EXPECT_EQ(SoundCount(log, "飞入") - flown, 1);
  EXPECT_EQ(finEvents, 1);
  // The engine's panel is there at once, fully, a second before its game starts.
  EXPECT_TRUE(Showing(engine.get()));
  EXPECT_FLOAT_EQ(engine->GetComponent<CanvasGroup>()->alpha(), 1);
  AdvanceTo(t, 0.97);
  EXPECT_FALSE(Showing(engine->gongJuView));
  AdvanceTo(t, 1.03);
  EXPECT_TRUE(Showing(engine->gongJuView));  // the engine game plays
}

TEST_F(RepairTest, AHoodWithoutAnEngineGameEndsAllTheSame) {
  Load(false, true, false);
  // Finished directly, without playing through, as the hand-over alone matters here. The hood logs
  // the missing engine as an error and still raises its end event.
  hood->Finish();
  EXPECT_EQ(finEvents, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no engine game"));
  EXPECT_EQ(Lv4YinQingGame::FindInLoadedScenes(), nullptr);  // none made
  // Runs past the second after which the engine game would have started, to show that none is made
  // at that point either.
  Advance(1.5);
  EXPECT_EQ(Lv4YinQingGame::FindInLoadedScenes(), nullptr);
}

// ---------------------------------------------------------------------------------- the engine

class EngineTest : public RepairTest {
 public:
  void SetUp() override {
    RepairTest::SetUp();
    Load(false, false, true);
    engine->Play();
    // The first wrench is ready for use by now, so the test begins at the first real step.
    Advance(0.6);
  }
  Transform* Cap() { return engine->gaiZiView->transform(); }
};

// Follows the entire engine game in one run, since each stage needs the state the one before left:
// old engine out, new engine in, second wrench, cap, oil can, cover. Its time origin `t` is set
// anew at each report, and the offsets below it count from there.
TEST_F(EngineTest, FromTheFirstWrenchToTheCover) {
  EXPECT_TRUE(engine->banShou->isActive);
  EXPECT_FALSE(On(engine->banShou2.get()));
  EXPECT_FALSE(On(engine->qiYou.get()));
  engine->banShou->finEvent.Invoke();  // Game2
  EXPECT_TRUE(Played(engine->arrowOrbitBtn));

  engine->arrowOrbitBtn->Finish();
  double t = Now();
  EXPECT_EQ(SoundCount(log, "飞入"), 1);
  EXPECT_FALSE(Showing(engine->yinQingOld));
  AdvanceTo(t, 0.47);
  EXPECT_FALSE(Showing(engine->yinQingNew));
  AdvanceTo(t, 0.53);
  EXPECT_TRUE(Showing(engine->yinQingNew));
  EXPECT_EQ(SoundCount(log, "飞入"), 2);
  AdvanceTo(t, 0.98);
  EXPECT_FALSE(Showing(engine->luoSiView));
  EXPECT_FALSE(On(engine->banShou2.get()));
  AdvanceTo(t, 1.0 + 1.0 / 60);  // the frame at 1 s: the new screws, the wrenches swapped
  EXPECT_TRUE(Showing(engine->luoSiView));
  EXPECT_FALSE(On(engine->banShou.get()));
  EXPECT_TRUE(On(engine->banShou2.get()));
  AdvanceTo(t, 1.05);
  EXPECT_TRUE(engine->banShou2->isActive);  // armed 1.01 s after the sweep

  // The second wrench reports twice: one Game3.
  engine->banShou2->finEvent.Invoke();
  t = Now();
  // Refused at the wrench's own step, so just one `Game3` is scheduled and that step never sees a
  // repeat.
  engine->banShou2->finEvent.Invoke();
  EXPECT_FALSE(Showing(engine->gongJuView));
  AdvanceTo(t, 0.47);
  EXPECT_TRUE(On(engine->banShou2.get()));
  AdvanceTo(t, 0.53);
  EXPECT_FALSE(On(engine->banShou2.get()));
  EXPECT_TRUE(Played(engine->arrowOrbitBtn2));
  EXPECT_EQ(Repeats("SecondWrenchDone"), 1);
  EXPECT_EQ(Repeats("Game3"), 0);

  // The cap.
  const float start = Cap()->localEulerAngles().z;
  engine->arrowOrbitBtn2->Finish();
  t = Now();
  EXPECT_EQ(SoundCount(log, "拧盖子"), 1);
  AdvanceTo(t, 0.3);
  EXPECT_FALSE(test_support::SameAngle(Cap()->localEulerAngles().z, start, 1));
  AdvanceTo(t, 0.97);
  // The cap grows after the turn is over: its scale is still 1 at 0.97 s and reaches 1.15 at about
  // 1.5 s, when it is hidden and flies off.
  EXPECT_FLOAT_EQ(Cap()->localScale().x, 1);
  AdvanceTo(t, 1.03);
  EXPECT_TRUE(test_support::SameAngle(Cap()->localEulerAngles().z, start));
  AdvanceTo(t, 1.25);
  EXPECT_GT(Cap()->localScale().x, 1.01f);
  EXPECT_TRUE(Showing(engine->gaiZiView));
  AdvanceTo(t, 1.53);
  EXPECT_NEAR(Cap()->localScale().x, 1.15f, 1e-3f);
  EXPECT_FALSE(Showing(engine->gaiZiView));
  EXPECT_EQ(SoundCount(log, "飞入"), 3);
  AdvanceTo(t, 1.97);
  EXPECT_FALSE(On(engine->qiYou.get()));
  AdvanceTo(t, 2.03);
  EXPECT_TRUE(On(engine->qiYou.get()));
  EXPECT_TRUE(Showing(engine->gongJuView));
  EXPECT_FALSE(engine->qiYou->isActive);
  AdvanceTo(t, 2.53);
  EXPECT_TRUE(engine->qiYou->isActive);
  // The tray appeared at 2 s, and its show has to end before the can's finish hides it.
  AdvanceTo(t, 2 + kShown);

  // The can: the cap back, then the engine starts and shakes.
  const Vector3 tankAt = engine->youXiang->localPosition();
  engine->qiYou->finEvent.Invoke();
  t = Now();
  // The cap grew to 1.15 on its way out, so its scale must be back at 1 as it shows again.
  EXPECT_FLOAT_EQ(Cap()->localScale().x, 1);
  EXPECT_TRUE(Showing(engine->gaiZiView));
  EXPECT_FALSE(Showing(engine->gongJuView));
  EXPECT_EQ(SoundCount(log, "飞入"), 4);
  AdvanceTo(t, 0.47);
  EXPECT_EQ(SoundCount(log, "车引擎发动"), 0);
  EXPECT_FALSE(Tweens::IsTweening(engine->youXiang.get()));
  AdvanceTo(t, 0.53);
  EXPECT_EQ(SoundCount(log, "拧盖子"), 2);
  EXPECT_EQ(SoundCount(log, "车引擎发动"), 1);
  EXPECT_TRUE(Tweens::IsTweening(engine->youXiang.get()));
  // Tank and new engine shake as two separate tweens, and both are checked again after the long
  // wait.
  EXPECT_TRUE(Tweens::IsTweening(engine->yinQingNew->transform()));
  AdvanceTo(t, 1.47);
  EXPECT_FALSE(Played(engine->arrowOrbitBtn3));
  AdvanceTo(t, 1.53);
  EXPECT_TRUE(Played(engine->arrowOrbitBtn3));

  // The cover shows at once, and the game ends and hides its panel 0.5 s later.
  engine->arrowOrbitBtn3->Finish();
  t = Now();
  EXPECT_TRUE(Showing(engine->yinQingGaiView));
  AdvanceTo(t, 0.47);
  EXPECT_EQ(finEvents, 0);
  AdvanceTo(t, 0.53);
  EXPECT_EQ(finEvents, 1);
  EXPECT_FALSE(Showing(engine.get()));

  // The shake has no end in the scene, and goes with it.
  Advance(30);
  EXPECT_TRUE(Tweens::IsTweening(engine->youXiang.get()));
  EXPECT_TRUE(Tweens::IsTweening(engine->yinQingNew->transform()));
  EXPECT_NE(engine->youXiang->localPosition(), tankAt);
  AddScene("Empty", [] {});
  // Loading another scene is what ends the shake. A tween left behind on a destroyed object would
  // keep the count above 0, and the frames after the load give it the chance to show up there or
  // in the log.
  world().scenes().LoadScene("Empty");
  StepFrames(3);
  EXPECT_EQ(TweenManager::Get().activeCount(), 0);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_EQ(log.Count("ran already"), 1);  // the second wrench's second report
}

}  // namespace
