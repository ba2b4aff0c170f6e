// Cars 1 and 2 of the car service level with stand-in pop-ups and games finished on command and a
// real tow truck, call tool, seats, duster, dotted line and sweep: each car's chain timed frame by
// frame from the drive-in to "Lv3", the steps reported twice, the line's throttle and the duster's
// parents.
#include "levels/car_service/seat_cars.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "interaction/canvas/dotted_line_cut.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "platform/audio/recorder.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/game/fake_mini_game.h"
#include "tests/support/game/food_truck_request.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/timeline.h"

namespace {

using namespace platform;
using game::DragItem;
using game::Lv2Che2GameManager;
using game::Lv2Che3GameManager;
using game::Lv2SeatCarScript;
using test_support::CountingDragItem;
using test_support::FakeMiniGame;
using test_support::GroupAlphaOf;
using test_support::kFrame;
using test_support::kNoFoodTruckScene;
using test_support::SoundCount;

// A delayed step lands in the first frame at or after its time, a chained one counts from there.
constexpr double kTolerance = 3.1 * kFrame;

// Either car with stand-ins; the car's own parts are added by `BuildCar1` and `BuildCar2`.
class SeatCarTest : public test_support::TimelineTest {
 protected:
  template <class Car>
  Car* BuildShared(const std::function<void(Car*)>& own) {
    Car* built = nullptr;
    Build([&] {
      tgm = game::CreateTotalGameManager();
      canvas = kit::ScreenCanvas();
      built = Make("Car")->AddComponent<Car>();
      car = built;
      RectTransform* slot = kit::Rect("AnimSlot", canvas);
      auto* anim = kit::Rect("Skeleton", slot)->gameObject()->AddComponent<SkeletonAnimation>();
      anim->animations = {{"drive", 2}};
      anim->defaultAnimation = "drive";
      car->animSlot = slot;
      car->carView = View("CarView", false);
      car->gongJuView = View("GongJuView", false);
      car->gongJuView2 = View("GongJuView2", false);
      RectTransform* paoMian = kit::Rect("PaoMian", canvas);
      paoMian->gameObject()->AddComponent<CanvasGroup>();
      car->paoMian = paoMian;
      car->xieXiaBtn = kit::Button("XieXiaBtn", canvas, {-300, -300});
      car->xieXiaBtn3 = kit::Button("XieXiaBtn3", canvas, {300, -300});
      xieXia = Game("XieXiaGame");
      xieXia3 = Game("XieXiaGame3");
      wash = Game("QingJieGame");
      wash2 = Game("QingJieGame2");
      car->xieXiaGame = xieXia.get();
      car->xieXiaGame3 = xieXia3.get();
      car->qingJieGame = wash.get();
      car->qingJieGame2 = wash2.get();
      // The truck and its places; the call tool in the tray.
      RectTransform* truck = kit::Rect("TuoChe", canvas, {0, -100});
      truck->gameObject()->AddComponent<game::TuoCheCtrl>();
      truck->gameObject()->SetActive(false);
      car->tuoChe = truck;
      car->tuoChePos = kit::Rect("TuoChePos", canvas, {300, 0});
      car->tuoCheRightPos = kit::Rect("TuoCheRightPos", canvas, {1400, 0});
      car->tuoCheLeftPos = kit::Rect("TuoCheLeftPos", canvas, {-1400, 0});
      RectTransform* tool = kit::Rect("CallTool", car->gongJuView->transform());
      callTool = tool->gameObject()->AddComponent<DragItem>();
      callTool->AddActionTrigger()->targetTrans = {car->tuoChePos};
      auto* call = tool->gameObject()->AddComponent<game::DragItemTrigger1Time>();
      call->triggerPos = car->tuoChePos;
      car->tuoCheDragItem = call;
      seat = Item("CheZuo", truck);
      car->cheZuo = seat.get();
      car->liZi = Make("LiZi")->AddComponent<ParticleSystem>();
      car->shanLiangLiZiPart2 = Make("ShanLiangLiZiPart2")->AddComponent<ParticleSystem>();
      car->part1GO = kit::Rect("Part1", canvas)->gameObject();
      car->part2GO = kit::Rect("Part2", canvas)->gameObject();
      car->cheMenView = View("CheMenView", true);
      car->qieXiaTieBan = View("QieXiaTieBan", true);
      auto* line = kit::Rect("Line", canvas)->gameObject()->AddComponent<game::DrawDottedLine>();
      line->pointPack = kit::Rect("Dots", canvas);
      line->dragItem = Item("Cutter", nullptr).get();
      car->drawDottedLine = line;
      RectTransform* sweepRoot = kit::Rect("Sweep", canvas);
      sweep = sweepRoot->gameObject()->AddComponent<game::ArrowOrbitBtn>();
      RectTransform* arrows = kit::Rect("Arrows", sweepRoot);
      kit::Image("Arrow0", arrows, {-100, 0});
      kit::Image("Arrow1", arrows, {100, 0});
      sweep->btnParent = arrows;
      car->arrowOrbitBtn = sweep.get();
      car->finEvent.AddListener([this] {
        ++finishes;
        finishedAt = Since();
      });
      own(built);
    });
    return built;
  }
  void BuildCar1() {
    car1 = BuildShared<Lv2Che2GameManager>([this](Lv2Che2GameManager* c) {
      c->xieXiaBtn2 = kit::Button("XieXiaBtn2", canvas, {0, -300});
      xieXia2 = Game("XieXiaGame2");
      c->xieXiaGame2 = xieXia2.get();
      seat2 = Item("CheZuo2", c->tuoChe.get());
      c->cheZuo2 = seat2.get();
    });
  }
  void BuildCar2() {
    car2 = BuildShared<Lv2Che3GameManager>([this](Lv2Che3GameManager* c) {
      c->jiMaoDanSlot = kit::Rect("JiMaoDanSlot", c->gongJuView->transform(), {400, 0});
      c->qingJieJiSlot = kit::Rect("QingJieJiSlot", canvas, {0, 200});
      Image* picture = kit::Image("JiMaoDan", c->jiMaoDanSlot.get(), {0, 0}, {120, 120});
      duster = picture->gameObject()->AddComponent<CountingDragItem>();
      // A target of its own, so that a release without a drop only sends it home.
      duster->AddActionTrigger()->targetTrans = {kit::Rect("Dust", canvas, {-600, 300})};
      RectTransform* mark = kit::Rect("Mark", picture);
      mark->gameObject()->SetActive(false);
      duster->mark = mark;
      c->jiMaoDan = duster.get();
      c->dengPaoBtn = kit::Button("DengPaoBtn", canvas, {0, -300});
      lamp = Game("CheDengGame");
      c->cheDengGame = lamp.get();
    });
  }

  game::ViewItemDisplay* View(const std::string& name, bool shown) {
    auto* view = kit::Rect(name, canvas)->gameObject()->AddComponent<game::ViewItemDisplay>();
    view->displayAnimType = game::DisplayAnimType::Fade;
    view->HideAtStart = !shown;
    view->ShowAtStart = shown;
    return view;
  }
  Ref<FakeMiniGame> Game(const std::string& name) {
    return Make(name)->AddComponent<FakeMiniGame>();
  }
  Ref<CountingDragItem> Item(const std::string& name, Transform* parent) {
    auto* item = kit::Rect(name, parent ? parent : canvas->transform())
                     ->gameObject()
                     ->AddComponent<CountingDragItem>();
    item->AddActionTrigger();
    return item;
  }

  void Play() {
    car->Play();
    timeline.Start();
  }
  // Frames for `seconds` more.
  void RunFor(double seconds) { RunTo(Since() + seconds); }
  static bool Shown(const Ref<Button>& button) { return button->gameObject()->activeSelf(); }
  float TruckX() const { return car->tuoChe->position().x; }
  // The truck on `place`'s x.
  bool TruckOn(const Ref<Transform>& place) const {
    return std::abs(TruckX() - place->position().x) < 1e-4f;
  }
  bool LineShown() const { return car->drawDottedLine->pointPack->gameObject()->activeSelf(); }
  bool Lv3() const { return log.Count(kNoFoodTruckScene) > 0; }

  // From the drive-in to the truck called, the first pop-up(s) finished; returns the time of
  // `XieXiaGamePart2`.
  double ToTheTruck() {
    Play();
    RunTo(3);
    car->xieXiaBtn->onClick.Invoke();
    xieXia->Finish();
    if (car1) {
      car1->xieXiaBtn2->onClick.Invoke();
      xieXia2->Finish();
    }
    return Since();
  }
  // The truck called at `called`: the tool delivered 1 s later, the seats loaded once parked.
  void LoadTheTruck() {
    RunFor(1);
    car->tuoCheDragItem->triggerEvent.Invoke();
    RunFor(0.6);
    seat->finEvent.Invoke();
    if (seat2) seat2->finEvent.Invoke();
  }
  // From the first cleaning's end to the line played.
  void ToTheLine() {
    wash->Finish();
    RunFor(2.5);
    wash2->Finish();
    car->xieXiaBtn3->onClick.Invoke();
    xieXia3->Finish();
    RunFor(0.6);
  }

  test_support::MediaFakes fakes;
  Ref<game::TotalGameManager> tgm;
  Canvas* canvas = nullptr;
  Ref<Lv2SeatCarScript> car;
  Ref<Lv2Che2GameManager> car1;
  Ref<Lv2Che3GameManager> car2;
  Ref<FakeMiniGame> xieXia, xieXia2, xieXia3, wash, wash2, lamp;
  Ref<DragItem> callTool;
  Ref<CountingDragItem> seat, seat2, duster;
  Ref<game::ArrowOrbitBtn> sweep;
  int finishes = 0;
  double finishedAt = -1;
};

// ------------------------------------------------------------------------------------- car 1

TEST_F(SeatCarTest, Car1BeforeTheFirstFrame) {
  BuildCar1();
  Play();
  StepFrames(1);
  EXPECT_TRUE(car->part1GO->activeSelf());
  EXPECT_FALSE(car->part2GO->activeSelf());
  EXPECT_TRUE(car->carView->gameObject()->activeSelf());
  for (const auto* b : {&car->xieXiaBtn, &car1->xieXiaBtn2, &car->xieXiaBtn3})
    EXPECT_FALSE(Shown(*b));
  EXPECT_EQ(GroupAlphaOf(car->paoMian), 0);
}

TEST_F(SeatCarTest, Car1RunsItsChainOnTime) {
  BuildCar1();
  Play();
  Watch("xieXiaBtn", [this] { return Shown(car->xieXiaBtn); });
  Watch("paoMian in", [this] { return GroupAlphaOf(car->paoMian) > 0.999f; });
  RunTo(3.2);
  EXPECT_NEAR(At("xieXiaBtn"), 2.5, kTolerance);
  EXPECT_NEAR(At("paoMian in"), 3.0, kTolerance);
  EXPECT_EQ(SoundCount(*fakes.audio, "开车"), 1);

  // The two pop-ups, one button after the other.
  car->xieXiaBtn->onClick.Invoke();
  EXPECT_EQ(xieXia->Count("Play"), 1);
  EXPECT_FALSE(Shown(car1->xieXiaBtn2));
  xieXia->Finish();
  EXPECT_TRUE(Shown(car1->xieXiaBtn2));
  car1->xieXiaBtn2->onClick.Invoke();
  EXPECT_EQ(xieXia2->Count("Play"), 1);

  // XieXiaGamePart2: the tray, the truck on the right, the call tool 0.5 s later.
  const double a = Since();
  xieXia2->Finish();
  EXPECT_TRUE(car->gongJuView->isShowing());
  EXPECT_FLOAT_EQ(TruckX(), car->tuoCheRightPos->position().x);
  Watch("call tool", [this] { return callTool->isActive; });
  RunTo(a + 2);
  EXPECT_NEAR(At("call tool"), a + 0.5, kTolerance);
  EXPECT_FALSE(car->tuoChe->gameObject()->activeSelf()) << "only the delivery brings the truck";
  EXPECT_EQ(seat->plays, 0);

  // The delivery: the truck drives in and parks; the seat is offered then, not before.
  const double b = Since();
  car->tuoCheDragItem->triggerEvent.Invoke();
  EXPECT_FALSE(car->gongJuView->isShowing());
  EXPECT_TRUE(car->tuoChe->gameObject()->activeSelf());
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 1);
  Watch("parked", [this] { return TruckOn(car->tuoChePos); });
  Watch("seat", [this] { return seat->plays > 0; });
  RunTo(b + 1);
  EXPECT_NEAR(At("parked"), b + 0.5, kTolerance);
  EXPECT_NEAR(At("seat"), b + 0.5, kTolerance);
  EXPECT_TRUE(seat->isActive);
  EXPECT_EQ(seat2->plays, 0) << "the second seat waits for the first";
  callTool->finEvent.Invoke();
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

  seat->finEvent.Invoke();
  EXPECT_EQ(seat2->plays, 1);

  // XieXiaGameEnd: loaded, the truck leaves 1 s later, the first cleaning 1.5 s later.
  const double c = Since();
  seat2->finEvent.Invoke();
  EXPECT_EQ(SoundCount(*fakes.audio, "完成"), 1);
  Watch("leaves", [this] { return SoundCount(*fakes.audio, "推车") == 2; });
  Watch("gone", [this] { return TruckOn(car->tuoCheLeftPos); });
  Watch("Game2", [this] { return wash->Count("Play") > 0; });
  RunTo(c + 2);
  EXPECT_NEAR(At("leaves"), c + 1, kTolerance);
  EXPECT_NEAR(At("gone"), c + 1.5, kTolerance);
  EXPECT_NEAR(At("Game2"), c + 1.5, kTolerance);

  // Part1End, then Part2 0.8 s later: its dark point 0.5 s and the second cleaning 1.5 s later.
  const double d = Since();
  wash->Finish();
  EXPECT_TRUE(car->liZi->isPlaying());
  EXPECT_EQ(SoundCount(*fakes.audio, "小成功"), 1);
  Watch("dark point", [this] { return !car->part1GO->activeSelf() && car->part2GO->activeSelf(); });
  Watch("wash2", [this] { return wash2->Count("Play") > 0; });
  RunTo(d + 3);
  EXPECT_NEAR(At("dark point"), d + 1.3, kTolerance);
  EXPECT_NEAR(At("wash2"), d + 2.3, kTolerance);

  // The door's pop-up, the door flying off in front, the cutting tray and 0.5 s later the line.
  wash2->Finish();
  EXPECT_TRUE(Shown(car->xieXiaBtn3));
  car->xieXiaBtn3->onClick.Invoke();
  EXPECT_EQ(xieXia3->Count("Play"), 1);
  const double e = Since();
  xieXia3->Finish();
  EXPECT_FALSE(car->cheMenView->isShowing());
  auto* doorCanvas = car->cheMenView->gameObject()->GetComponent<Canvas>();
  ASSERT_NE(doorCanvas, nullptr);
  EXPECT_EQ(doorCanvas->sortingOrder(), 88);
  EXPECT_EQ(SoundCount(*fakes.audio, "飞入"), 1);
  EXPECT_TRUE(car->gongJuView2->isShowing());
  Watch("line", [this] { return LineShown(); });
  RunTo(e + 1);
  EXPECT_NEAR(At("line"), e + 0.5, kTolerance);

  // The line cut: the sweep; its finish: the plate goes, the finish 0.5 s and "Lv3" 2.5 s later.
  car->drawDottedLine->finEvent.Invoke();
  EXPECT_FALSE(car->gongJuView2->isShowing());
  EXPECT_NE(sweep->GetComponent<Canvas>(), nullptr) << "the sweep played";
  const double f = Since();
  sweep->Finish();
  EXPECT_FALSE(car->qieXiaTieBan->isShowing());
  Watch("Lv3", [this] { return Lv3(); });
  RunTo(f + 3);
  EXPECT_EQ(finishes, 1);
  EXPECT_NEAR(finishedAt, f + 0.5, kTolerance);
  EXPECT_NEAR(At("Lv3"), f + 2.5, kTolerance);
  EXPECT_TRUE(car->shanLiangLiZiPart2->isPlaying());
  EXPECT_EQ(log.Count(kNoFoodTruckScene), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "开车"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 2);
  EXPECT_EQ(SoundCount(*fakes.audio, "完成"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "飞入"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "小成功"), 2);
}

TEST_F(SeatCarTest, Car1StepsReportedTwiceMoveTheChainOnOnce) {
  BuildCar1();
  ToTheTruck();
  xieXia2->Finish();  // the truck is called once
  EXPECT_EQ(log.Count("step XieXiaGamePart2 ran already"), 1);
  RunFor(1);
  car->tuoCheDragItem->triggerEvent.Invoke();
  RunFor(0.6);
  seat->finEvent.Invoke();
  StepFrames(1, 0.01);
  seat->finEvent.Invoke();
  EXPECT_EQ(seat2->plays, 1);
  seat2->finEvent.Invoke();
  RunFor(2);
  ASSERT_EQ(wash->Count("Play"), 1);
  ToTheLine();
  car->drawDottedLine->finEvent.Invoke();
  sweep->finishEvent.Invoke();
  sweep->finishEvent.Invoke();
  RunFor(3.5);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(log.Count(kNoFoodTruckScene), 1);
  EXPECT_EQ(log.Count("step TieBanOff ran already"), 1);
}

TEST_F(SeatCarTest, ASecondLineFinishWithinTenSecondsIsIgnored) {
  BuildCar1();
  ToTheTruck();
  LoadTheTruck();
  RunFor(2);
  ToTheLine();
  car->drawDottedLine->finEvent.Invoke();
  RunFor(9);
  car->drawDottedLine->finEvent.Invoke();  // within 10 s: the throttle refuses it
  EXPECT_EQ(log.Count("step QieGeGameEnd ran already"), 0);
  RunFor(1.1);
  car->drawDottedLine->finEvent.Invoke();  // past it: the step itself refuses
  EXPECT_EQ(log.Count("step QieGeGameEnd ran already"), 1);
}

TEST_F(SeatCarTest, AMissingSeatLogsAndTheChainWaitsThere) {
  BuildCar1();
  Destroy(seat->gameObject());
  ToTheTruck();
  RunFor(1);
  car->tuoCheDragItem->triggerEvent.Invoke();
  RunFor(3);
  EXPECT_EQ(log.Count("Lv2Che2GameManager on 'Car': no cheZuo"), 2) << "set-up and the step";
  EXPECT_EQ(seat2->plays, 0);
  EXPECT_EQ(wash->Count("Play"), 0);
}

// ------------------------------------------------------------------------------------- car 2

TEST_F(SeatCarTest, Car2RunsItsChainOnTime) {
  BuildCar2();
  const double a = ToTheTruck();
  EXPECT_FALSE(Shown(car2->dengPaoBtn));
  EXPECT_TRUE(car->gongJuView->isShowing()) << "one pop-up calls the truck";
  RunTo(a + 1);
  car->tuoCheDragItem->triggerEvent.Invoke();
  RunFor(0.6);
  ASSERT_EQ(seat->plays, 1);

  // XieXiaGameEnd: loaded; the truck leaves at 1 s, the tray at 1.5 s, the duster at 2 s.
  const double b = Since();
  seat->finEvent.Invoke();
  EXPECT_EQ(SoundCount(*fakes.audio, "完成"), 1);
  Watch("leaves", [this] { return SoundCount(*fakes.audio, "推车") == 2; });
  Watch("tray", [this] { return car->gongJuView->isShowing(); });
  Watch("duster", [this] { return duster->plays > 0; });
  RunTo(b + 2.5);
  EXPECT_NEAR(At("leaves"), b + 1, kTolerance);
  EXPECT_NEAR(At("tray"), b + 1.5, kTolerance);
  EXPECT_NEAR(At("duster"), b + 2, kTolerance);
  RunFor(0.6);  // the tray's fade has ended

  // Every pick-up parks the duster under the working slot; the tray hides at the first.
  test_support::Pointer finger;
  for (int pick = 0; pick < 2; ++pick) {
    SCOPED_TRACE("pick-up " + std::to_string(pick));
    finger.Press(test_support::ScreenPointOf(duster->GetComponent<RectTransform>()));
    EXPECT_EQ(duster->oldParent.get(), car2->qingJieJiSlot.get());
    EXPECT_EQ(duster->defPos, Vector3{});
    EXPECT_FALSE(car->gongJuView->isShowing());
    finger.Release();
    RunFor(0.5);
    EXPECT_EQ(duster->transform()->parent(), car2->qingJieJiSlot.get()) << "home is there now";
  }
  EXPECT_EQ(wash->Count("Play"), 0);

  // Its finish: back in the tray with its mark; the first cleaning 0.5 s later.
  const double c = Since();
  duster->finEvent.Invoke();
  EXPECT_EQ(duster->transform()->parent(), car2->jiMaoDanSlot.get());
  EXPECT_EQ(duster->transform()->localPosition(), Vector3{});
  EXPECT_EQ(duster->defPos, Vector3{});
  EXPECT_TRUE(duster->mark->gameObject()->activeSelf());
  Watch("Game2", [this] { return wash->Count("Play") > 0; });
  RunTo(c + 1);
  EXPECT_NEAR(At("Game2"), c + 0.5, kTolerance);

  // As car 1 up to the sweep; after it the plate goes and 0.5 s later the lamp button.
  ToTheLine();
  car->drawDottedLine->finEvent.Invoke();
  const double d = Since();
  sweep->Finish();
  EXPECT_FALSE(car->qieXiaTieBan->isShowing());
  Watch("dengPaoBtn", [this] { return Shown(car2->dengPaoBtn); });
  RunTo(d + 1);
  EXPECT_NEAR(At("dengPaoBtn"), d + 0.5, kTolerance);
  EXPECT_EQ(finishes, 0);

  car2->dengPaoBtn->onClick.Invoke();
  EXPECT_FALSE(Shown(car2->dengPaoBtn));
  EXPECT_EQ(lamp->Count("Play"), 1);
  const double e = Since();
  lamp->Finish();
  EXPECT_EQ(finishes, 1);
  Watch("Lv3", [this] { return Lv3(); });
  RunTo(e + 2.5);
  EXPECT_NEAR(At("Lv3"), e + 2, kTolerance);
  EXPECT_EQ(log.Count(kNoFoodTruckScene), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "开车"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 2);
  EXPECT_EQ(SoundCount(*fakes.audio, "完成"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "飞入"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "小成功"), 2);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Lv2Che3GameManager"));
}

TEST_F(SeatCarTest, Car2TheLampButtonNeverComesBeforeTheSweep) {
  BuildCar2();
  ToTheTruck();
  LoadTheTruck();
  RunFor(3);
  duster->finEvent.Invoke();
  RunFor(1);
  ToTheLine();
  car->drawDottedLine->finEvent.Invoke();
  RunFor(5);
  EXPECT_FALSE(Shown(car2->dengPaoBtn));
  lamp->Finish();  // the lamp game finishing early still ends the car once
  lamp->Finish();
  RunFor(2.5);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(log.Count(kNoFoodTruckScene), 1);
}

}  // namespace
