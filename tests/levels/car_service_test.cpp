// The car service level: the manager keeping one car script, the drive-in every script shares,
// and car 0's chain of steps with stand-in games finished on command, timed frame by frame.
#include "levels/car_service/car_service.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/repeated_drags.h"
#include "platform/audio/recorder.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/game/fake_mini_game.h"
#include "tests/support/game/food_truck_request.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/timeline.h"

namespace {

using namespace platform;
using game::Lv2CarScript;
using game::Lv2Che1GameManager;
using game::Lv2GameManager;
using test_support::FakeMiniGame;
using test_support::kFrame;
using test_support::kNoFoodTruckScene;
using test_support::SoundCount;

// A delayed step lands in the first frame at or after its time, and a chained one counts from
// there: up to a frame late per link (two links at most here).
constexpr double kTolerance = 2.1 * kFrame;

// A car script that only counts its plays.
class RecordingScript : public Lv2CarScript {
  COMPONENT(RecordingScript, Lv2CarScript)
 public:
  int plays = 0;
  // The base Play is not called, so no drive-in runs and the manager is tested by itself.
  void Play() override { ++plays; }
};

// A drag sequence that counts its plays.
class RecordingPart : public game::UniversalGame {
  COMPONENT(RecordingPart, game::UniversalGame)
 public:
  int plays = 0;
  // Playing starts no drags; a test ends the sequence by invoking its finish event by hand.
  void Play() override { ++plays; }
};

}  // namespace

// The unnamed namespace is closed before the registrations and reopened after them, so they stand
// at global scope.
REGISTER_COMPONENT(RecordingScript)
REGISTER_COMPONENT(RecordingPart)

namespace {

// ------------------------------------------------------------------------------------ manager

struct ManagerCase {
  // Indices 0 to 3 have a script; the cases also try -1 and 4, just outside that range.
  int carIndex;
  int kept;  // the script kept and played; -1: none, and none destroyed
};

// A manager over four counting scripts, past its first frame.
class ManagerRig : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      tgm = game::CreateTotalGameManager();
      manager = Make("Lv2GameManager")->AddComponent<Lv2GameManager>();
      manager->testBtn = kit::Button("TestBtn", kit::ScreenCanvas());
      for (int i = 0; i < 4; ++i) {
        scripts[i] = Make("Car" + std::to_string(i))->AddComponent<RecordingScript>();
        *Slot(i) = scripts[i].get();
      }
    });
    // Tests start one frame after the build, when the scripts' objects are expected to be
    // inactive.
    StepFrames(1);
  }
  // Returns the address of the manager's own field, so assigning through it rewires or clears that
  // car. `i` must be 0 to 3; it is not checked.
  Ref<Lv2CarScript>* Slot(int i) {
    Ref<Lv2CarScript>* slots[] = {&manager->lv2Che1GameManager, &manager->lv2Che2GameManager,
                                  &manager->lv2Che3GameManager, &manager->lv2Che4GameManager};
    return slots[i];
  }

  Ref<game::TotalGameManager> tgm;
  Ref<Lv2GameManager> manager;
  // These refs turn false once their component is destroyed, which is how the tests tell a dropped
  // script from a kept one.
  Ref<RecordingScript> scripts[4];
};

class CarManagerTest : public ManagerRig, public ::testing::WithParamInterface<ManagerCase> {};

TEST_P(CarManagerTest, TheCarIndexKeepsItsScriptAndDestroysTheOthers) {
  const ManagerCase c = GetParam();
  for (const auto& script : scripts) EXPECT_FALSE(script->gameObject()->activeSelf());
  // The index is set after the manager's first frame, so Play has to read it when called, not at
  // start-up.
  tgm->carIndex = c.carIndex;
  manager->Play();
  // The frame lets the destruction take effect before the refs are tested.
  StepFrames(1);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("script " + std::to_string(i));
    // An index outside the range must leave all four scripts alive, inactive and unplayed, with
    // one log line.
    if (c.kept < 0) {
      ASSERT_TRUE(scripts[i]);
      EXPECT_FALSE(scripts[i]->gameObject()->activeSelf());
      EXPECT_EQ(scripts[i]->plays, 0);
    } else if (i == c.kept) {
      ASSERT_TRUE(scripts[i]);
      EXPECT_TRUE(scripts[i]->gameObject()->activeSelf());
      EXPECT_EQ(scripts[i]->plays, 1);
    } else {
      EXPECT_FALSE(scripts[i]) << "destroyed";
    }
  }
  EXPECT_EQ(log.Count("no car script for car index"), c.kept < 0 ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Indices, CarManagerTest,
                         ::testing::Values(ManagerCase{-1, -1}, ManagerCase{0, 0},
                                           ManagerCase{1, 1}, ManagerCase{2, 2}, ManagerCase{3, 3},
                                           ManagerCase{4, -1}));

class CarManagerEdgeTest : public ManagerRig {};

TEST_F(CarManagerEdgeTest, WithoutAGameStateNothingStarts) {
  Destroy(tgm->gameObject());
  StepFrames(1);
  manager->Play();
  StepFrames(1);
  for (const auto& script : scripts) {
    // The assertion stops the test before the next line dereferences a destroyed script.
    ASSERT_TRUE(script);
    EXPECT_EQ(script->plays, 0);
  }
  EXPECT_EQ(log.Count("no game state, the car service skipped"), 1);
}

// The index is valid but its field is empty, so the manager must find that out before it destroys
// the others. Script 2 still exists in the scene and is left out of the loop because the manager
// no longer refers to it.
TEST_F(CarManagerEdgeTest, AnUnsetScriptLogsAndStartsNothing) {
  *Slot(2) = nullptr;
  tgm->carIndex = 2;
  manager->Play();
  StepFrames(1);
  for (int i : {0, 1, 3}) {
    ASSERT_TRUE(scripts[i]) << "nothing destroyed";
    EXPECT_EQ(scripts[i]->plays, 0);
  }
  EXPECT_EQ(log.Count("the script of car 2 is not set"), 1);
}

TEST_F(CarManagerEdgeTest, TheTestButtonDropsCarsZeroAndThreeAndLoadsTheFoodTruck) {
  manager->testBtn->onClick.Invoke();
  StepFrames(1);
  EXPECT_FALSE(scripts[0]);
  EXPECT_TRUE(scripts[1]);
  EXPECT_TRUE(scripts[2]);
  EXPECT_FALSE(scripts[3]);
  // The request to load the food truck is observed through this log line, not through a change of
  // scene.
  EXPECT_EQ(log.Count(kNoFoodTruckScene), 1);
}

// ---------------------------------------------------------------------------------- car 0 rig

// Car 0 with stand-ins: fake pop-ups and cleaning game, a counting drag sequence and pump, a real
// sweep (two arrows) finished through its own `Finish`, real views, buttons and particles.
class Car0Test : public test_support::TimelineTest {
 protected:
  // `animSeconds`: the drive-in animation's length; none: no animation under the slot.
  void BuildCar(std::optional<float> animSeconds = 2.0f) {
    Build([&] {
      tgm = game::CreateTotalGameManager();
      Canvas* canvas = kit::ScreenCanvas();
      car = Make("Car0")->AddComponent<Lv2Che1GameManager>();
      RectTransform* slot = kit::Rect("AnimSlot", canvas);
      if (animSeconds) {
        anim = kit::Rect("Skeleton", slot)->gameObject()->AddComponent<SkeletonAnimation>();
        anim->animations = {{"drive", *animSeconds}};
        anim->defaultAnimation = "drive";
      }
      car->animSlot = slot;
      car->carView = View("CarView", canvas, false);
      car->cheWaiGO = kit::Rect("Outside", canvas)->gameObject();
      xieXia = Make("XieXiaGame")->AddComponent<FakeMiniGame>();
      anZhuang = Make("AnZhuangGame")->AddComponent<FakeMiniGame>();
      wash = Make("QingJieGame")->AddComponent<FakeMiniGame>();
      car->xieXiaGame = xieXia.get();
      car->anZhuangGame = anZhuang.get();
      car->qingJieGame = wash.get();
      // The old part starts visible and the new one hidden; the sweep's finish and the delay after
      // it swap them.
      car->xieXiaView = View("XieXiaView", canvas, true);
      car->anZhuangView = View("AnZhuangView", canvas, false);
      car->gongJuView = View("GongJuView", canvas, false);
      RectTransform* sweepRoot = kit::Rect("Sweep", canvas);
      sweep = sweepRoot->gameObject()->AddComponent<game::ArrowOrbitBtn>();
      RectTransform* arrows = kit::Rect("Arrows", sweepRoot);
      kit::Image("Arrow0", arrows, {-100, 0});
      kit::Image("Arrow1", arrows, {100, 0});
      sweep->btnParent = arrows;
      car->arrowOrbitBtn1 = sweep.get();
      car->xieXiaBtn = kit::Button("XieXiaBtn", canvas, {-300, -300});
      car->anZhuangBtn = kit::Button("AnZhuangBtn", canvas, {300, -300});
      car->liZi = Particle("LiZi");
      car->cheXiangPinZhuangLiZi = Particle("CheXiangPinZhuangLiZi");
      car->shanLiangLiZiPart2 = Particle("ShanLiangLiZiPart2");
      part = Make("Sequence")->AddComponent<RecordingPart>();
      car->repeatedlyDragItemToChange = part.get();
      pump =
          kit::Rect("Pump", canvas)->gameObject()->AddComponent<test_support::CountingDragItem>();
      // The pump starts switched off, so a test can see the end of the wash turn it on.
      pump->gameObject()->SetActive(false);
      car->daQiTong = pump.get();
      car->finEvent.AddListener([this] {
        ++finishes;
        // The time is kept so a test can check that the finish came in the same moment as the
        // pump's.
        finishedAt = Since();
      });
    });
  }
  game::ViewItemDisplay* View(const std::string& name, Canvas* canvas, bool shown) {
    auto* view = kit::Rect(name, canvas)->gameObject()->AddComponent<game::ViewItemDisplay>();
    view->displayAnimType = game::DisplayAnimType::Fade;
    // HideAtStart is the reverse of `shown`.
    view->HideAtStart = !shown;
    return view;
  }
  ParticleSystem* Particle(const std::string& name) {
    return Make(name)->AddComponent<ParticleSystem>();
  }
  // As the manager does: `Play` right after the build, so the set-up runs the next frame.
  void Play() {
    car->Play();
    // The timeline starts straight after Play, so times given to RunTo and returned by At count
    // from Play: the first button is due at 2.5.
    timeline.Start();
  }
  static bool Shown(const Ref<Button>& button) { return button->gameObject()->activeSelf(); }
  // The count runs from the start of the test: 1 after the fitting, 2 after the drag sequence, 3
  // after the pump.
  int SmallSuccesses() const { return SoundCount(*fakes.audio, "小成功"); }

  test_support::MediaFakes fakes;
  Ref<game::TotalGameManager> tgm;
  Ref<Lv2Che1GameManager> car;
  // Stays null when the car is built without an animation, so check it before use.
  Ref<SkeletonAnimation> anim;
  Ref<FakeMiniGame> xieXia, anZhuang, wash;
  Ref<game::ArrowOrbitBtn> sweep;
  Ref<RecordingPart> part;
  Ref<test_support::CountingDragItem> pump;
  int finishes = 0;
  // Stays at -1 until the car finishes.
  double finishedAt = -1;
};

// ------------------------------------------------------------------------------------ drive-in

class DriveInTest : public Car0Test, public ::testing::WithParamInterface<std::optional<float>> {};

// The wait is fixed at 2.5 s: a 0.5 s animation is over long before it, a 4 s one is still running
// when the slot goes off, and a missing one changes nothing.
TEST_P(DriveInTest, TheFirstButtonComesAfterTwoAndAHalfSecondsWhateverTheAnimation) {
  BuildCar(GetParam());
  Play();
  EXPECT_EQ(SoundCount(*fakes.audio, "开车"), 1) << "at once";
  if (anim) {
    EXPECT_TRUE(anim->isPlaying());
    EXPECT_FALSE(anim->currentLoops());
  }
  // Watches are registered before the run whose frames they have to catch.
  Watch("button", [this] { return Shown(car->xieXiaBtn); });
  Watch("slot off", [this] { return !car->animSlot->gameObject()->activeSelf(); });
  Watch("car shown", [this] { return car->carView->isShowing(); });
  // Running to 5 s passes the end of the 4 s animation too, so a button tied to the animation's
  // end would appear near 4 and miss the expected 2.5.
  RunTo(5);
  EXPECT_NEAR(At("button"), 2.5, kTolerance);
  EXPECT_NEAR(At("slot off"), 2.5, kTolerance);
  EXPECT_NEAR(At("car shown"), 2.5, kTolerance);
  EXPECT_EQ(SoundCount(*fakes.audio, "开车"), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "")) << "car 0 may come without an animation";
}

INSTANTIATE_TEST_SUITE_P(Animations, DriveInTest,
                         ::testing::Values(std::optional<float>(0.5f), std::optional<float>(4.0f),
                                           std::nullopt));

// ------------------------------------------------------------------------------------ timeline

TEST_F(Car0Test, BeforeTheFirstFrameTheCarShowsAndTheButtonsHide) {
  BuildCar();
  Play();
  StepFrames(1);
  // The object is already active while the view itself is not showing, so activeSelf and isShowing
  // differ here until the drive-in ends.
  EXPECT_TRUE(car->carView->gameObject()->activeSelf());
  EXPECT_FALSE(car->cheWaiGO->activeSelf());
  EXPECT_FALSE(Shown(car->xieXiaBtn));
  EXPECT_FALSE(Shown(car->anZhuangBtn));
  EXPECT_FALSE(car->carView->isShowing()) << "only the animation before 2.5 s";
}

TEST_F(Car0Test, TheStepsFollowEachOtherOnTime) {
  BuildCar();
  Play();
  Watch("xieXiaBtn", [this] { return Shown(car->xieXiaBtn); });
  // RunTo takes a time on the timeline, not a duration, so this stops half a second after the
  // button is due.
  RunTo(3);
  EXPECT_NEAR(At("xieXiaBtn"), 2.5, kTolerance);
  EXPECT_EQ(xieXia->Count("Play"), 0);

  // A: the button starts the removal pop-up and hides.
  car->xieXiaBtn->onClick.Invoke();
  EXPECT_EQ(xieXia->Count("Play"), 1);
  EXPECT_FALSE(Shown(car->xieXiaBtn));

  // B: its finish plays the sweep.
  RunTo(4);
  xieXia->Finish();
  // The rig builds the sweep without a Canvas, so finding one shows that the sweep was played.
  EXPECT_NE(sweep->GetComponent<Canvas>(), nullptr) << "the sweep shows over its neighbours";

  // C: the sweep's finish swaps the part's views, then offers the fitting.
  RunTo(5);
  // The time is read just before the finish and the later delays are measured from it: with c at
  // about 5, the view is due near 5.5 and the button near 6.5, both inside the run to 7.
  const double c = Since();
  sweep->Finish();
  EXPECT_FALSE(car->xieXiaView->isShowing());
  Watch("anZhuangView", [this] { return car->anZhuangView->isShowing(); });
  Watch("anZhuangBtn", [this] { return Shown(car->anZhuangBtn); });
  RunTo(7);
  EXPECT_NEAR(At("anZhuangView"), c + 0.5, kTolerance);
  EXPECT_NEAR(At("anZhuangBtn"), c + 1.5, kTolerance);
  car->anZhuangBtn->onClick.Invoke();
  EXPECT_EQ(anZhuang->Count("Play"), 1);

  // E: the fitting's end: sparkles and the small success, then the outside of the car.
  RunTo(8);
  // With e at about 8, the swap is due near 9.5 and the drag sequence near 10.5, before the run
  // ends at 12.
  const double e = Since();
  anZhuang->Finish();
  EXPECT_TRUE(car->liZi->isPlaying());
  EXPECT_EQ(SmallSuccesses(), 1);
  // Both halves must hold in the same frame, so the inside going off without the outside coming on
  // does not count.
  Watch("dark point", [this] {
    return !car->carView->gameObject()->activeSelf() && car->cheWaiGO->activeSelf();
  });
  Watch("sequence", [this] { return part->plays > 0; });
  RunTo(12);
  EXPECT_NEAR(At("dark point"), e + 1.5, kTolerance);
  EXPECT_NEAR(At("sequence"), e + 2.5, kTolerance);

  // F: the sequence's end: its particle and the small success, the wash 1.3 s later.
  const double f = Since();
  part->GetFinEvent().Invoke();
  EXPECT_TRUE(car->cheXiangPinZhuangLiZi->isPlaying());
  EXPECT_EQ(SmallSuccesses(), 2);
  // With f at about 12, the wash is due near 13.3.
  Watch("wash", [this] { return wash->Count("Play") > 0; });
  RunTo(15);
  EXPECT_NEAR(At("wash"), f + 1.3, kTolerance);

  // G: the wash's end: the tray and the pump, armed 0.5 s later.
  const double g = Since();
  wash->Finish();
  EXPECT_TRUE(car->gongJuView->isShowing());
  EXPECT_TRUE(pump->gameObject()->activeSelf());
  // The pump is visible at once but must not be played until its 0.5 s delay has passed, near
  // 15.5.
  EXPECT_EQ(pump->plays, 0);
  Watch("pump armed", [this] { return pump->plays > 0; });
  RunTo(17);
  EXPECT_NEAR(At("pump armed"), g + 0.5, kTolerance);
  EXPECT_TRUE(pump->isActive);

  // H: the pump's end finishes the car; the food truck 2 s later.
  const double h = Since();
  pump->finEvent.Invoke();
  EXPECT_FALSE(car->gongJuView->isShowing());
  EXPECT_TRUE(car->shanLiangLiZiPart2->isPlaying());
  EXPECT_EQ(SmallSuccesses(), 3);
  EXPECT_EQ(finishes, 1);
  // The near-zero margin, in place of kTolerance, requires the car's finish to fire within the
  // pump's own event, without waiting for a frame.
  EXPECT_NEAR(finishedAt, h, 1e-9);
  // With h at about 17, the pump goes off near 17.5 and the food truck request comes near 19, so
  // the run to 20 covers both.
  Watch("pump off", [this] { return !pump->gameObject()->activeSelf(); });
  Watch("Lv3", [this] { return log.Count(kNoFoodTruckScene) > 0; });
  RunTo(20);
  EXPECT_NEAR(At("pump off"), h + 0.5, kTolerance);
  EXPECT_NEAR(At("Lv3"), h + 2, kTolerance);
  EXPECT_EQ(log.Count(kNoFoodTruckScene), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "开车"), 1);
  EXPECT_EQ(SmallSuccesses(), 3) << "Part1End, the sequence's end, the finish";
}

// Runs car 0 to the cleaning game with every stand-in finished at once.
class Car0EndTest : public Car0Test {
 protected:
  // Finishing the removal and the sweep together at 3 s brings the fitting button at 4.5, before
  // the stop at 5. The fitting ended at 5 starts the sequence at 7.5, and the sequence ended at 8
  // starts the wash at 9.3, so 10 is late enough.
  void ToTheWash() {
    BuildCar();
    Play();
    RunTo(3);
    car->xieXiaBtn->onClick.Invoke();
    xieXia->Finish();
    sweep->Finish();
    RunTo(5);
    car->anZhuangBtn->onClick.Invoke();
    anZhuang->Finish();
    RunTo(8);
    part->GetFinEvent().Invoke();
    RunTo(10);
    // A failed ASSERT in a helper returns from the helper alone; the calling test carries on.
    ASSERT_EQ(wash->Count("Play"), 1);
  }
};

TEST_F(Car0EndTest, AGameOrToolFinishingTwiceMovesTheChainOnOnce) {
  ToTheWash();
  wash->Finish();
  RunTo(11.2);  // past the one-second throttle
  wash->Finish();
  RunTo(12);
  // The first finish at 10 s armed the pump near 10.5. The second came at 11.2, so a repeated step
  // would have had until 12 to play the pump again.
  ASSERT_EQ(pump->plays, 1);
  pump->finEvent.Invoke();
  // The second finish comes 0.01 s after the first, well before the pump is switched off at 0.5 s.
  StepFrames(1, 0.01);
  pump->finEvent.Invoke();
  // The food truck is due near 14, so the extra 2 s leave room for a wrong second request to
  // appear.
  RunTo(16);
  EXPECT_EQ(pump->plays, 1);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(log.Count(kNoFoodTruckScene), 1);
  // These lines show that the repeats reached the chain and were refused there, not lost on the
  // way.
  EXPECT_EQ(log.Count("step Part2Game3 ran already"), 1);
  EXPECT_EQ(log.Count("step Part2Game3End ran already"), 1);
}

TEST_F(Car0EndTest, TheOtherButtonsAndGamesRepeatedDoNothingMore) {
  ToTheWash();
  // The counts are taken once the wash has begun, so the check covers just the repeats.
  const int sparkles = car->liZi->playCount();
  const int trays = car->cheXiangPinZhuangLiZi->playCount();
  // Everything before the wash once more: each step was taken already.
  car->xieXiaBtn->onClick.Invoke();
  xieXia->Finish();
  anZhuang->Finish();
  part->GetFinEvent().Invoke();
  // The repeats come at 10 s. A restarted sequence end would bring the wash again at 11.3 and a
  // restarted fitting would play the sequence at 12.5, both before 14.
  RunTo(14);
  EXPECT_EQ(xieXia->Count("Play"), 1);
  EXPECT_EQ(car->liZi->playCount(), sparkles);
  EXPECT_EQ(car->cheXiangPinZhuangLiZi->playCount(), trays);
  EXPECT_EQ(wash->Count("Play"), 1);
  EXPECT_EQ(SmallSuccesses(), 2);
}

TEST_F(Car0Test, AMissingGameLogsAndTheChainWaitsThere) {
  BuildCar();
  // The game is destroyed before Play, so the set-up finds the field empty first and the button's
  // step finds it empty again, giving two log lines.
  Destroy(xieXia->gameObject());
  Play();
  RunTo(3);
  car->xieXiaBtn->onClick.Invoke();
  RunTo(4);
  EXPECT_EQ(log.Count("Lv2Che1GameManager on 'Car0': no xieXiaGame"), 2)
      << "at set-up and at the step";
  EXPECT_EQ(sweep->GetComponent<Canvas>(), nullptr) << "nothing else started";
}

TEST_F(Car0Test, DestroyedMidChainItsDelaysDie) {
  BuildCar();
  Play();
  // At 2 s the drive-in's 2.5 s delay is still pending; the run to 3 passes the moment it would
  // have fired.
  RunTo(2);
  // The refs are copied first because the car's fields can't be read once it is destroyed. The
  // button and the view hang under the canvas, so they outlive the car and can still be checked.
  const Ref<Button> button = car->xieXiaBtn;
  const Ref<game::ViewItemDisplay> carView = car->carView;
  Destroy(car->gameObject());
  RunTo(3);
  EXPECT_FALSE(Shown(button));
  EXPECT_FALSE(carView->isShowing());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
