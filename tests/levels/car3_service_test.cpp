// Car 3 of the car service level with stand-ins for the pop-up, the wash and the three repair
// games, and a real tow truck, call tool, boxes, clamp, tools, foam patches, shared bar and black
// transition: the chain timed frame by frame from the drive-in to "Lv3", the bar's counts, the
// tools' parents, steps reported twice and the endless shake.
#include "levels/car_service/car3_service.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_trigger.h"
#include "levels/cleaning/foam.h"
#include "levels/repair/repair_games.h"
#include "platform/audio/recorder.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/screens/transitions.h"
#include "presentation/views/view_item_display.h"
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
using game::Lv2Che4GameManager;
using test_support::FakeMiniGame;
using test_support::GroupAlphaOf;
using test_support::kFrame;
using test_support::kNoFoodTruckScene;
using test_support::SoundCount;

// A delayed step lands in the first frame at or after its time, a chained one counts from there.
constexpr double kTolerance = 3.1 * kFrame;

using CountedItem = test_support::CountingDragItem;  // a box, clamp or tool

class Car3Test : public test_support::TimelineTest {
 protected:
  void BuildCar(int patchCount = 4) {
    Build([&] {
      canvas = kit::ScreenCanvas();
      car = Make("Car")->AddComponent<Lv2Che4GameManager>();
      RectTransform* slot = kit::Rect("AnimSlot", canvas);
      auto* anim = kit::Rect("Skeleton", slot)->gameObject()->AddComponent<SkeletonAnimation>();
      anim->animations = {{"drive", 2}};
      anim->defaultAnimation = "drive";
      car->animSlot = slot;
      car->carView = View("CarView", false);
      car->gongJuView = View("GongJuView", false);
      RectTransform* cover = kit::Rect("BiaoMian", canvas);
      cover->gameObject()->AddComponent<CanvasGroup>();
      car->biaoMian = cover;
      // The truck, its places and the boxes it carries; the call tool in the tray.
      RectTransform* truck = kit::Rect("TuoChe", canvas, {0, -100});
      truck->gameObject()->AddComponent<game::TuoCheCtrl>();
      car->tuoChe = truck;
      car->tuoChePos = kit::Rect("TuoChePos", canvas, {300, 0});
      car->tuoCheRightPos = kit::Rect("TuoCheRightPos", canvas, {1400, 0});
      car->tuoCheLeftPos = kit::Rect("TuoCheLeftPos", canvas, {-1400, 0});
      car->tuoCheContent1 = kit::Rect("TuoCheContent1", truck);
      RectTransform* tool = kit::Rect("CallTool", car->gongJuView->transform());
      callTool = tool->gameObject()->AddComponent<DragItem>();
      callTool->AddActionTrigger()->targetTrans = {car->tuoChePos};
      auto* call = tool->gameObject()->AddComponent<game::DragItemTrigger1Time>();
      call->triggerPos = car->tuoChePos;
      car->tuoCheDragItem = call;
      for (int i = 0; i < 3; ++i)
        boxes[i] = Item("XiangZi" + std::to_string(i), canvas, {}, {-800.0f + 150 * i, -300});
      car->xiangZi0 = boxes[0].get();
      car->xiangZi1 = boxes[1].get();
      car->xiangZi2 = boxes[2].get();
      car->luoSiBtn1 = kit::Button("LuoSiBtn1", canvas, {0, -300});
      popUp = Game("TanKuang1");
      car->tanKuang1 = popUp.get();
      clamp = Item("JiaZi", canvas, {}, {800, -300});
      car->jiaZiDragItem = clamp.get();
      // The tray places, the working slot and the three tools; each tool has a target of its
      // own, so that a release without a drop only sends it home.
      car->jiMaoDanSlot = kit::Rect("JiMaoDanSlot", car->gongJuView->transform(), {-400, 0});
      car->qingJieJiSlot1 = kit::Rect("QingJieJiSlot1", car->gongJuView->transform(), {0, 0});
      car->penShuiSlot1 = kit::Rect("PenShuiSlot1", car->gongJuView->transform(), {400, 0});
      car->qingJieJiSlot2 = kit::Rect("QingJieJiSlot2", canvas, {0, -300});
      duster = Item("JiMaoDan", car->jiMaoDanSlot.get(), {-600, 300});
      machine = Item("QingJieJi", car->qingJieJiSlot1.get(), {-600, 300});
      sprayer = Item("PenShui", car->penShuiSlot1.get(), {});
      car->jiMaoDan = duster.get();
      car->qingJieJiDragItem = machine.get();
      car->penShuiDragItem = sprayer.get();
      wash = Game("QingJieGame");
      car->qingJieGame = wash.get();
      RectTransform* pack = kit::Rect("PaoPaoPack", canvas);
      for (int i = 0; i < patchCount; ++i)
        patches.emplace_back(kit::Rect("Patch" + std::to_string(i), pack, {-300.0f + 200 * i, 350})
                                 ->gameObject()
                                 ->AddComponent<game::PaoPaoItemDisplay>());
      car->paoPaoPack = pack;
      Image* back = kit::Image("Bar", canvas, {0, 450}, {600, 40});
      bar = back->gameObject()->AddComponent<game::ProgressBar>();
      bar->slider = back->gameObject()->AddComponent<Slider>();
      bar->IsInstance = true;
      car->shanLianLiZi = Make("ShanLianLiZi")->AddComponent<ParticleSystem>();
      car->endLiZi = Make("EndLiZi")->AddComponent<ParticleSystem>();
      car->cheNei = kit::Rect("CheNei", canvas)->gameObject();
      car->cheNeiLunTai = kit::Rect("LunTai", car->cheNei->transform())->gameObject();
      car->cheWai = kit::Rect("CheWai", canvas)->gameObject();
      body = Game("Body");
      hood = Game("Hood");
      engine = Game("Engine");
      car->part2Game = body.get();
      car->cheGaiGame = hood.get();
      car->yinQingGame = engine.get();
      car->yinQingBtn = kit::Button("YinQingBtn", canvas, {0, -300});
      kit::Rect("BlackView", canvas)->gameObject()->AddComponent<game::BlackViewTransition>();
      car->finEvent.AddListener([this] {
        ++finishes;
        finishedAt = Since();
        loadedBeforeFinish = Lv3();
      });
    });
  }

  game::ViewItemDisplay* View(const std::string& name, bool shown) {
    auto* view = kit::Rect(name, canvas)->gameObject()->AddComponent<game::ViewItemDisplay>();
    view->displayAnimType = game::DisplayAnimType::Fade;
    view->HideAtStart = !shown;
    return view;
  }
  Ref<FakeMiniGame> Game(const std::string& name) {
    return Make(name)->AddComponent<FakeMiniGame>();
  }
  // An item at `at` with a picture (for presses) and a mark; a target at `target` unless zero.
  Ref<CountedItem> Item(const std::string& name, Component* parent, Vector2 target,
                        Vector2 at = {}) {
    Image* picture = kit::Image(name, parent, at, {120, 120});
    auto* item = picture->gameObject()->AddComponent<CountedItem>();
    auto* detector = item->AddActionTrigger();
    if (target != Vector2{}) detector->targetTrans = {kit::Rect(name + "Target", canvas, target)};
    RectTransform* mark = kit::Rect("Mark", picture);
    mark->gameObject()->SetActive(false);
    item->mark = mark;
    return item;
  }

  void Play() {
    car->Play();
    timeline.Start();
  }
  void RunFor(double seconds) { RunTo(Since() + seconds); }
  static bool Shown(const Ref<Button>& button) { return button->gameObject()->activeSelf(); }
  bool TruckOn(const Ref<Transform>& place) const {
    return std::abs(car->tuoChe->position().x - place->position().x) < 1e-4f;
  }
  bool Lv3() const { return log.Count(kNoFoodTruckScene) > 0; }
  static bool Covered() { return GameObject::Find("blackGO") != nullptr; }
  float BarValue() const { return bar->slider->value(); }
  bool IsHome(const Ref<CountedItem>& tool, const Ref<Transform>& slot) const {
    return tool->transform()->parent() == slot.get() && tool->oldParent.get() == slot.get() &&
           tool->defPos == Vector3{} && tool->transform()->localPosition() == Vector3{};
  }

  // What a pick-up does to the tool, without a pointer: parked over the car.
  void PickUp(const Ref<CountedItem>& tool) {
    tool->ChildActionStartEvent.Invoke();
    ASSERT_EQ(tool->transform()->parent(), car->qingJieJiSlot2.get());
    ASSERT_FALSE(IsHome(tool, tool == duster    ? car->jiMaoDanSlot
                              : tool == machine ? car->qingJieJiSlot1
                                                : car->penShuiSlot1));
  }
  // From the drive-in to the boxes loaded (the truck called, delivered, parked).
  void ToTheBoxes() {
    Play();
    RunTo(4.1);
    car->tuoCheDragItem->triggerEvent.Invoke();
    RunFor(0.6);
  }
  // On to the duster armed: boxes, pop-up, the truck's second visit and the clamp.
  void ToTheDuster() {
    ToTheBoxes();
    for (auto& box : boxes) box->finEvent.Invoke();
    RunFor(1.6);
    car->luoSiBtn1->onClick.Invoke();
    popUp->Finish();
    RunFor(0.6);
    clamp->finEvent.Invoke();
    RunFor(0.6);
  }

  test_support::MediaFakes fakes;
  Canvas* canvas = nullptr;
  Ref<Lv2Che4GameManager> car;
  Ref<FakeMiniGame> popUp, wash, body, hood, engine;
  Ref<DragItem> callTool;
  Ref<CountedItem> boxes[3], clamp, duster, machine, sprayer;
  std::vector<Ref<game::PaoPaoItemDisplay>> patches;
  Ref<game::ProgressBar> bar;
  int finishes = 0;
  double finishedAt = -1;
  bool loadedBeforeFinish = false;
};

TEST_F(Car3Test, BeforeTheFirstFrame) {
  BuildCar();
  Play();
  StepFrames(1);
  EXPECT_FALSE(car->tuoChe->gameObject()->activeSelf());
  EXPECT_TRUE(TruckOn(car->tuoCheRightPos));
  EXPECT_FALSE(car->cheWai->activeSelf());
  EXPECT_FALSE(Shown(car->luoSiBtn1));
  EXPECT_FALSE(Shown(car->yinQingBtn));
  const auto& targets = sprayer->targetTrans();
  ASSERT_EQ(targets.size(), patches.size());
  for (std::size_t i = 0; i < targets.size(); ++i)
    EXPECT_EQ(targets[i].get(), patches[i]->transform()) << "patch " << i;
}

TEST_F(Car3Test, TheTowTruckTakesTheBoxesAndThePartOnTime) {
  BuildCar();
  Play();
  Watch("cover fading", [this] { return GroupAlphaOf(car->biaoMian) < 0.999f; });
  Watch("cover gone", [this] { return GroupAlphaOf(car->biaoMian) < 1e-4f; });
  Watch("Game1Standby", [this] { return car->gongJuView->isShowing(); });
  Watch("call tool", [this] { return callTool->isActive; });
  RunTo(6);
  EXPECT_NEAR(At("cover fading"), 3.0, kTolerance);
  EXPECT_NEAR(At("cover gone"), 3.5, kTolerance);
  EXPECT_NEAR(At("Game1Standby"), 3.5, kTolerance);
  // Four delays in a row, each landing up to a frame late.
  EXPECT_NEAR(At("call tool"), 4.0, kTolerance + kFrame);
  EXPECT_FALSE(car->biaoMian->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_FALSE(car->tuoChe->gameObject()->activeSelf()) << "only the delivery brings the truck";
  EXPECT_EQ(boxes[0]->plays, 0);

  // The delivery: the truck drives in; 0.5 s later the first box, then each after the last.
  const double a = Since();
  car->tuoCheDragItem->triggerEvent.Invoke();
  EXPECT_FALSE(car->gongJuView->isShowing());
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 1);
  Watch("parked", [this] { return TruckOn(car->tuoChePos); });
  Watch("box 0", [this] { return boxes[0]->plays > 0; });
  RunTo(a + 1);
  EXPECT_NEAR(At("parked"), a + 0.5, kTolerance);
  EXPECT_NEAR(At("box 0"), a + 0.5, kTolerance);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(boxes[i + 1]->plays, 0) << "box " << i + 1 << " waits";
    boxes[i]->finEvent.Invoke();
    EXPECT_EQ(boxes[i + 1]->plays, 1);
  }

  // The third box: loaded; the truck leaves 1 s later and 0.5 s after that the screw button.
  const double b = Since();
  boxes[2]->finEvent.Invoke();
  EXPECT_EQ(SoundCount(*fakes.audio, "完成"), 1);
  Watch("leaves", [this] { return SoundCount(*fakes.audio, "推车") == 2; });
  Watch("gone", [this] { return TruckOn(car->tuoCheLeftPos); });
  Watch("luoSiBtn1", [this] { return Shown(car->luoSiBtn1); });
  RunTo(b + 2);
  EXPECT_NEAR(At("leaves"), b + 1, kTolerance);
  EXPECT_NEAR(At("gone"), b + 1.5, kTolerance);
  EXPECT_NEAR(At("luoSiBtn1"), b + 1.5, kTolerance);

  // The pop-up; its finish: the second visit, without the boxes, the clamp 0.5 s later.
  car->luoSiBtn1->onClick.Invoke();
  EXPECT_FALSE(Shown(car->luoSiBtn1));
  EXPECT_EQ(popUp->Count("Play"), 1);
  const double c = Since();
  popUp->Finish();
  EXPECT_FALSE(car->tuoCheContent1->gameObject()->activeSelf());
  EXPECT_TRUE(car->tuoChe->gameObject()->activeSelf());
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 3);
  Watch("parked again", [this] { return TruckOn(car->tuoChePos); });
  Watch("clamp", [this] { return clamp->plays > 0; });
  RunTo(c + 1);
  EXPECT_NEAR(At("parked again"), c + 0.5, kTolerance);
  EXPECT_NEAR(At("clamp"), c + 0.5, kTolerance);

  // The clamp's finish: the truck leaves without a sound; the tray now, the duster 0.5 s later.
  const double d = Since();
  clamp->finEvent.Invoke();
  EXPECT_TRUE(car->gongJuView->isShowing());
  Watch("gone again", [this] { return TruckOn(car->tuoCheLeftPos); });
  Watch("duster", [this] { return duster->plays > 0; });
  RunTo(d + 1);
  EXPECT_NEAR(At("gone again"), d + 0.5, kTolerance);
  EXPECT_NEAR(At("duster"), d + 0.5, kTolerance);
  EXPECT_EQ(SoundCount(*fakes.audio, "推车"), 3);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Lv2Che4GameManager"));
}

TEST_F(Car3Test, TheCleaningThenTheRepairGamesEndTheCarOnTime) {
  BuildCar();
  ToTheDuster();
  ASSERT_EQ(duster->plays, 1);

  // The duster's finish: its mark and the wash at once, its tray place 0.5 s later.
  PickUp(duster);
  const double a = Since();
  duster->finEvent.Invoke();
  EXPECT_TRUE(duster->mark->gameObject()->activeSelf());
  EXPECT_EQ(wash->Count("Play"), 1);
  Watch("duster home", [this] { return IsHome(duster, car->jiMaoDanSlot); });
  RunTo(a + 1);
  EXPECT_NEAR(At("duster home"), a + 0.5, kTolerance);

  // The machine's finish: the sprayer at once; the machine in its place 0.5 s later.
  PickUp(machine);
  const double b = Since();
  machine->finEvent.Invoke();
  EXPECT_TRUE(machine->mark->gameObject()->activeSelf());
  EXPECT_EQ(sprayer->plays, 1);
  for (const auto& patch : patches) EXPECT_FALSE(patch->is2Display) << "rinsing now";
  Watch("machine home", [this] { return IsHome(machine, car->qingJieJiSlot1); });
  RunTo(b + 1);
  EXPECT_NEAR(At("machine home"), b + 0.5, kTolerance);

  // The sprayer's finish: sparkles and the small success; 2 s later the black transition, its
  // dark point 0.5 s and the body game 1 s after that.
  PickUp(sprayer);
  const double c = Since();
  sprayer->finEvent.Invoke();
  EXPECT_TRUE(car->shanLianLiZi->isPlaying());
  EXPECT_EQ(SoundCount(*fakes.audio, "小成功"), 1);
  EXPECT_TRUE(car->gongJuView->isShowing());
  Watch("sprayer home", [this] { return IsHome(sprayer, car->penShuiSlot1); });
  Watch("black", [this] { return Covered(); });
  Watch("outside", [this] { return car->cheWai->activeSelf(); });
  Watch("body", [this] { return body->Count("Play") > 0; });
  RunTo(c + 3.6);
  EXPECT_NEAR(At("sprayer home"), c + 0.5, kTolerance);
  EXPECT_NEAR(At("black"), c + 2, kTolerance);
  EXPECT_NEAR(At("outside"), c + 2.5, kTolerance);
  EXPECT_NEAR(At("body"), c + 3, kTolerance);
  EXPECT_FALSE(car->gongJuView->isShowing());
  EXPECT_FALSE(car->cheNeiLunTai->activeSelf());
  EXPECT_FALSE(Shown(car->yinQingBtn)) << "only after the body game";

  // The body game's end: the engine button; its press hides it and plays the hood game.
  body->Finish();
  ASSERT_TRUE(Shown(car->yinQingBtn));
  car->yinQingBtn->onClick.Invoke();
  EXPECT_FALSE(Shown(car->yinQingBtn));
  EXPECT_EQ(hood->Count("Play"), 1);
  car->yinQingBtn->onClick.Invoke();  // a stray second press starts nothing more
  EXPECT_EQ(hood->Count("Play"), 1);
  hood->Finish();
  EXPECT_EQ(finishes, 0) << "the engine game's end finishes the car";

  // The engine's end: the shake for good, `endLiZi`, `finEvent` now, "Lv3" 2 s later.
  const double d = Since();
  engine->Finish();
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(loadedBeforeFinish);
  EXPECT_TRUE(car->endLiZi->isPlaying());
  Watch("Lv3", [this] { return Lv3(); });
  RunTo(d + 1.9);
  EXPECT_TRUE(Tweens::IsTweening(car->transform())) << "still shaking";
  RunTo(d + 2.5);
  EXPECT_NEAR(At("Lv3"), d + 2, kTolerance);
  EXPECT_EQ(log.Count(kNoFoodTruckScene), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "小成功"), 1) << "no small success at the end";
  EXPECT_TRUE(Tweens::IsTweening(car->transform()));
  EXPECT_FALSE(log.Contains(LogLevel::Error, "Lv2Che4GameManager"));

  // The scene gone, nothing of the shake is left.
  Destroy(car->gameObject());
  StepFrames(1);
  EXPECT_EQ(TweenManager::Get().activeCount(), 0);
}

// The shared bar through one phase: which patches show, then each patch's finish counted.
TEST_F(Car3Test, TheBarShowsTheShareOfPatches) {
  const struct {
    const char* name;
    int patches;
    bool rinsing;
    std::vector<bool> shown;  // each patch's `isDisplay` when it reports
    float expected;
  } cases[] = {
      {"foam on three of four", 4, false, {true, true, true, false}, 0.75f},
      {"two of four rinsed", 4, true, {true, false, false, true}, 0.5f},
      {"no patches", 0, false, {}, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    patches.clear();
    BuildCar(c.patches);
    StepFrames(1);
    if (c.rinsing)
      car->PenShuiGameStart();
    else
      car->QingJieGameStart();
    EXPECT_EQ(BarValue(), 0);
    for (int i = 0; i < c.patches; ++i) patches[i]->isDisplay = c.shown[i];
    if (c.patches == 0) {
      (c.rinsing ? car->JinDuTiaoUpdate2() : car->JinDuTiaoUpdate1());
    } else {
      patches[0]->finEvent.Invoke();
      Advance(0.1);
      EXPECT_GT(BarValue(), 0);
      EXPECT_LT(BarValue(), c.expected) << "over 0.2 s";
      // A patch reporting again counts the same patches: nothing more.
      patches[0]->finEvent.Invoke();
    }
    Advance(0.3);
    EXPECT_FLOAT_EQ(BarValue(), c.expected);
    EXPECT_FALSE(std::isnan(BarValue()));
    Destroy(car->gameObject());
    Destroy(canvas->gameObject());
    StepFrames(1);
  }
}

// Every pick-up parks the tool in the working slot with home zero; the bar shows for the machine
// and the sprayer; the finish puts the tool in its own tray place.
TEST_F(Car3Test, TheToolsPickUpAndHomeInTheirPlaces) {
  BuildCar();
  StepFrames(1);
  const struct {
    const char* name;
    Ref<CountedItem> tool;
    bool showsBar;
    Ref<Transform> home;
  } tools[] = {{"duster", duster, false, car->jiMaoDanSlot},
               {"machine", machine, true, car->qingJieJiSlot1},
               {"sprayer", sprayer, true, car->penShuiSlot1}};
  test_support::Pointer finger;
  for (const auto& t : tools) {
    SCOPED_TRACE(t.name);
    bar->Hide(false);
    car->gongJuView->ShowImmediately();
    t.tool->Play();
    StepFrames(1);
    for (int pick = 0; pick < 2; ++pick) {
      finger.Press(test_support::ScreenPointOf(t.tool->GetComponent<RectTransform>()));
      EXPECT_EQ(t.tool->oldParent.get(), car->qingJieJiSlot2.get());
      EXPECT_EQ(t.tool->defPos, Vector3{});
      EXPECT_FALSE(car->gongJuView->isShowing());
      EXPECT_EQ(bar->isShowing, t.showsBar);
      finger.Release();
      Advance(0.5);
      EXPECT_EQ(t.tool->transform()->parent(), car->qingJieJiSlot2.get()) << "home is there now";
    }
    t.tool->finEvent.Invoke();
    EXPECT_FALSE(bar->isShowing);
    EXPECT_TRUE(car->gongJuView->isShowing());
    Advance(0.5 + kFrame);
    EXPECT_TRUE(IsHome(t.tool, t.home));
  }
}

TEST_F(Car3Test, ToolsFinishingTwiceMoveTheChainOnOnce) {
  BuildCar();
  ToTheDuster();
  duster->finEvent.Invoke();
  machine->finEvent.Invoke();
  StepFrames(1);
  machine->finEvent.Invoke();
  EXPECT_EQ(sprayer->plays, 1) << "PenShuiGameStart once";
  EXPECT_EQ(log.Count("step QingJieJiEnd ran already"), 1);
  sprayer->finEvent.Invoke();
  Advance(0.01);
  sprayer->finEvent.Invoke();
  int covers = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    const bool before = Covered();
    StepFrames(1);
    covers += !before && Covered();
  }
  EXPECT_EQ(covers, 1) << "one black transition";
  EXPECT_EQ(body->Count("Play"), 1);
  EXPECT_EQ(SoundCount(*fakes.audio, "小成功"), 1);
}

TEST_F(Car3Test, WithoutTheHoodGameTheEngineButtonEndsThere) {
  BuildCar();
  Destroy(hood->gameObject());
  StepFrames(1);
  car->Part2End();
  car->yinQingBtn->onClick.Invoke();
  EXPECT_FALSE(Shown(car->yinQingBtn));
  EXPECT_EQ(log.Count("Lv2Che4GameManager on 'Car': no hood game"), 1);
  engine->Finish();
  Advance(2.5);
  EXPECT_EQ(finishes, 0);
  EXPECT_FALSE(Lv3());
}

TEST_F(Car3Test, UnsetTheSceneHoodAndEngineGamesAreUsed) {
  BuildCar();
  Ref<game::Lv4CheGaiGame> sceneHood;
  Ref<game::Lv4YinQingGame> sceneEngine;
  Build([&] {
    car->cheGaiGame = {};
    car->yinQingGame = {};
    RectTransform* hoodPanel = kit::Rect("HoodPanel", canvas);
    hoodPanel->gameObject()->AddComponent<CanvasGroup>();
    hoodPanel->gameObject()->AddComponent<game::ViewItemDisplay>()->HideAtStart = true;
    sceneHood = hoodPanel->gameObject()->AddComponent<game::Lv4CheGaiGame>();
    sceneEngine = Make("Engine2")->AddComponent<game::Lv4YinQingGame>();
  });
  StepFrames(1);
  car->Part2End();
  car->yinQingBtn->onClick.Invoke();
  EXPECT_TRUE(sceneHood->Panel()->isShowing()) << "the scene's hood game played";
  EXPECT_EQ(hood->Count("Play"), 0);
  sceneEngine->finEvent.Invoke();
  EXPECT_EQ(finishes, 1);
}

TEST_F(Car3Test, TheUncalledHelpers) {
  BuildCar();
  StepFrames(1);
  car->Game2();
  EXPECT_TRUE(Shown(car->luoSiBtn1));
  car->Game2End();
  EXPECT_TRUE(car->gongJuView->isShowing());
  sprayer->transform()->SetParent(canvas->transform(), true);
  sprayer->transform()->SetLocalPosition({500, 500, 0});
  car->Test();
  EXPECT_EQ(sprayer->oldParent.get(), car->penShuiSlot1.get());
  Advance(0.5 + kFrame);
  EXPECT_EQ(sprayer->transform()->parent(), car->penShuiSlot1.get());
  EXPECT_EQ(sprayer->transform()->localPosition(), Vector3{});
}

}  // namespace
