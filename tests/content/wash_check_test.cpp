// The car cleaning games (levels/cleaning/cleaning.h) built by the wash kit
// (content/kits/levels/wash_kit.h): the roller wash played with the pointer from `Play` to
// `finEvent`, the tray flags of the car variants, the finish throttles, the once-per-play phases,
// and washes without patches, bar or tray.
#include "content/checks/levels/cleaning/wash_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/wash_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/steps/interactive_sequence.h"
#include "interaction/steps/value_drag_steps.h"
#include "levels/cleaning/cleaning.h"
#include "levels/cleaning/foam.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content::wash {
namespace {

using namespace platform;
using game::CarWashGame;
using game::DragItem;
using game::PaoPaoItemDisplay;
using game::ProgressBar;
using game::QingJieGame2;
using game::QingJieGameCar1;
using test_support::SoundCount;

// Plays the car washes on a simulated clock and checks the tray, bar, hint, patches and pictures
// after each phase. One test works the roller wash with a real pointer; the others mostly invoke
// the drag items' events directly, to reach a phase quickly or to repeat a finish. A wash foams
// its patches with the machine, swaps the dirty picture for the clean one, then goes on to the
// roller, the gun or both before raising `finEvent`. The fixture counts those events in
// `finished`, and the waits between steps are chosen to fall just before or after the games' own
// delays.
constexpr Vector2 kCentre{960, 540};

// There are two ways in: LoadCheck opens the registered check scene, which starts its game by
// itself, while Load builds a scene around one wash and leaves calling `Play` to the test. Both
// set `game_`, which Tray, Hint, Clean and Patches read, so one of them must run first.
class WashTest : public test_support::WorldTest {
 protected:
  using Builder = std::function<CarWashGame*(Canvas*)>;

  // A scene of one wash built by `build`, with the shared bar unless `withBar`.
  template <class Game>
  Game* Load(Builder build, bool withBar = true) {
    // A fresh name for each load lets one test build several scenes in turn: "Wash1", "Wash2" and
    // so on.
    const std::string name = "Wash" + std::to_string(++loads_);
    AddScene(name, [this, build, withBar] {
      Canvas* canvas = demo::Stage();
      game_ = build(canvas);
      // Passing false leaves the scene without the shared bar that BarValue and BarShown read.
      if (withBar) rewards::BuildSharedBar(canvas, kBar);
      MakeGuide(canvas);
    });
    world().scenes().LoadScene(name);
    StepFrames(2);
    // `finished` is not reset by a load, so a test that loads several washes has to clear it
    // between them.
    game_->finEvent.AddListener([this] { ++finished; });
    // The cast is unchecked: `Game` must be the type that `build` creates or one of its bases.
    return static_cast<Game*>(game_);
  }
  QingJieGame2* LoadCheck() {
    RegisterScenes(world());
    world().scenes().LoadScene("WashCheck");
    StepFrames(2);  // its start plays the game
    game_ = FindObjectOfType<QingJieGame2>();
    game_->finEvent.AddListener([this] { ++finished; });
    return static_cast<QingJieGame2*>(game_);
  }

  static float BarValue() { return ProgressBar::Instance()->slider->value(); }
  static bool BarShown() { return ProgressBar::Instance()->isShowing; }
  bool Tray() const { return game_->gongJuView->isShowing(); }
  bool Hint() const { return game_->qingJieJiGuide->gameObject()->activeSelf(); }
  // Both halves of the swap are required, so a state with both pictures showing, or neither, does
  // not count as clean.
  bool Clean() const {
    return game_->qingJieHou->activeSelf() && !game_->qingJieQian->activeSelf();
  }
  // The patches come in the pack's child order, and the tests index them by it.
  std::vector<PaoPaoItemDisplay*> Patches() const {
    std::vector<PaoPaoItemDisplay*> patches;
    for (int i = 0; i < game_->paoPaoPack->childCount(); ++i)
      patches.push_back(
          game_->paoPaoPack->GetChild(i)->gameObject()->GetComponent<PaoPaoItemDisplay>());
    return patches;
  }
  // Canvas positions are measured from the middle of the screen: canvas x -300 becomes screen x
  // 660.
  static Vector2 Screen(Vector2 canvas) { return canvas + kCentre; }
  // One world unit is 100 pixels here, so world x 2.5 becomes 250 + 960 = 1210.
  static Vector2 Screen(Transform* t) {
    const Vector3 world = t->position();
    return Vector2{world.x * 100, world.y * 100} + kCentre;
  }

  CarWashGame* game_ = nullptr;
  int finished = 0;
  int loads_ = 0;
};

TEST_F(WashTest, TheRollerWashRunsFromTheTrayToOneFinish) {
  QingJieGame2* wash = LoadCheck();
  DragItem* machine = wash->qingJieJiDragItem.get();
  // The draggable part is a child of `gunShua`: the wash slides the parent in and out, while the
  // finger moves the child.
  DragItem* roller = wash->gunShua->gameObject()->GetComponentInChildren<DragItem>();
  game::DragWithFloatValue* gunStep = wash->shuiQiangDragItem.get();
  auto* gunSequence = gunStep->UI->gameObject()->GetComponent<game::UIInteractiveManager>();
  const std::vector<PaoPaoItemDisplay*> patches = Patches();

  // The tray shows; the machine is armed 0.5 s later.
  EXPECT_TRUE(Tray());
  EXPECT_FALSE(machine->isActive);
  Advance(0.55);
  EXPECT_TRUE(machine->isActive);
  // The flag is set on the patches while foaming and cleared for the roller phase, as checked
  // further down.
  for (PaoPaoItemDisplay* patch : patches) EXPECT_TRUE(patch->is2Display);

  // Foaming: picked up (hint, bar, tray hidden), one patch after the other.
  test_support::Pointer finger;
  finger.Press(Screen(kMachineHome));
  EXPECT_TRUE(Hint());
  EXPECT_TRUE(BarShown());
  // While held, the machine hangs under the second slot; it is parked under the first one after
  // finishing.
  EXPECT_EQ(machine->oldParent.get(), wash->qingJieJiSlot2.get());
  Advance(0.6);
  EXPECT_FALSE(Tray());
  // Three of the four patches give 0.25, 0.5 and 0.75. The fourth is left out of the loop because
  // it ends the phase and hides the bar.
  for (int k = 1; k <= 3; ++k) {
    finger.MoveTo(Screen({kPatchXs[k - 1], kCarY}), 8);
    Advance(0.25);
    EXPECT_NEAR(BarValue(), k / 4.0f, 1e-4) << k;
  }
  // The last patch: no target left, the machine heads home over the car and finishes.
  finger.MoveTo(Screen({kPatchXs[3], kCarY}), 8);
  Advance(0.1);
  // The finger is still down: reaching the last patch finishes the machine, not letting go of it.
  EXPECT_TRUE(machine->isFinish);
  EXPECT_FALSE(Hint());
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(Tray());
  // The tray is back at once, but the pictures must not swap until the delay has passed.
  EXPECT_FALSE(Clean());
  finger.Release();

  // 0.5 s later: parked with its mark, the pictures swapped, the roller slides in.
  Advance(0.45);
  EXPECT_TRUE(Clean());
  EXPECT_EQ(machine->transform()->parent(), wash->qingJieJiSlot1.get());
  EXPECT_TRUE(machine->mark->gameObject()->activeSelf());
  EXPECT_TRUE(BarShown());
  // The same bar is shown again from zero, now to count the roller's passes.
  EXPECT_EQ(BarValue(), 0);
  EXPECT_EQ(SoundCount(log, "滑入"), 1);
  for (PaoPaoItemDisplay* patch : patches) EXPECT_FALSE(patch->is2Display);
  Advance(0.6);
  EXPECT_FALSE(Tray());  // hidden once its showing has ended
  EXPECT_NEAR(wash->gunShua->position().x, wash->gunShuaPos1->position().x, 1e-3);
  // The roller can be picked up once it has arrived at its first position.
  EXPECT_TRUE(roller->isActive);

  // Three sweeps left to right: a third of the foam each.
  const Vector2 from = Screen(roller->transform());
  for (int sweep = 1; sweep <= 3; ++sweep) {
    finger.Press(from);
    EXPECT_TRUE(wash->gunShuaIsDraging);
    EXPECT_TRUE(Hint());
    EXPECT_TRUE(wash->gunShuaAnim->isPlaying);
    // The end point lies 300 beyond the last patch, so one stroke carries the roller clear over
    // all four.
    finger.MoveTo(Screen({kPatchXs[3] + 300, kCarY}), 40);
    finger.Release();
    EXPECT_FALSE(wash->gunShuaIsDraging);  // the last sweep: put down as the count fills
    EXPECT_FALSE(Hint());
    EXPECT_FALSE(wash->gunShuaAnim->isPlaying);
    // Leaves before any time passes, so the scores and the roller's state are read right at the
    // moment the count fills.
    if (sweep == 3) break;
    Advance(0.4);
    // Four patches times three passes make 12: the first sweep gives 4/12, the second 8/12.
    EXPECT_NEAR(BarValue(), sweep * 4 / 12.0f, 1e-4) << sweep;
    EXPECT_FALSE(gunSequence->isPlaying());
  }
  for (PaoPaoItemDisplay* patch : patches) EXPECT_EQ(patch->score, 3);
  EXPECT_FALSE(roller->isActive);
  // Put down, the roller is back under its sliding parent, so it leaves the scene together with
  // it.
  EXPECT_EQ(roller->transform()->parent(), wash->gunShua.get());
  Advance(0.25);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  EXPECT_FALSE(BarShown());
  EXPECT_FALSE(Hint());
  for (PaoPaoItemDisplay* patch : patches) EXPECT_FALSE(patch->view()->isShowing());

  // The water-gun step: the roller slides out, the tray shows, the gun plays.
  EXPECT_TRUE(Tray());
  EXPECT_TRUE(gunSequence->isPlaying());
  // The roller is still sliding out over the car; without this it could catch presses meant for
  // the gun.
  EXPECT_FALSE(wash->gunShua->gameObject()->GetComponent<CanvasGroup>()->blocksRaycasts);
  Advance(1.1);
  EXPECT_NEAR(wash->gunShua->position().x, wash->gunShuaPos3->position().x, 1e-3);
  finger.Press(Screen(gunStep->DragItem.get()));
  EXPECT_TRUE(Hint());
  // The step's picture and its drag handle are both moved to the slot while held, and both have to
  // be in place before the strokes begin.
  EXPECT_EQ(gunStep->UI->parent(), wash->qingJieJiSlot2.get());
  EXPECT_EQ(gunStep->DragItem->parent(), wash->qingJieJiSlot2.get());
  // Even strokes go to x 300 and odd ones to -300, rubbing back and forth over the car until the
  // step's value has filled.
  for (int stroke = 0; stroke < 30; ++stroke)
    finger.MoveTo(Screen({stroke % 2 ? -300.0f : 300.0f, kCarY}), 6);
  EXPECT_GE(gunStep->floatValue, 1);
  finger.Release();
  EXPECT_EQ(finished, 0);
  Advance(2.5);  // the step's own finish, its parts back, then the ending
  EXPECT_EQ(gunStep->UI->parent(), gunStep->transform());
  // Exact equality is meant: the part is put back on the step's own origin, not just near it.
  EXPECT_EQ(gunStep->UI->localPosition(), Vector3{});
  EXPECT_TRUE(gunSequence->mark->gameObject()->activeSelf());
  Advance(0.6);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count(kWashed), 1);
  // Waits well past the ending to show that it does not fire a second time.
  Advance(3);
  EXPECT_EQ(finished, 1);
}

TEST_F(WashTest, TheRollerPhaseWaitsForThreePassesOnEveryPatch) {
  QingJieGame2* wash = LoadCheck();
  Advance(0.6);
  // Invoking the finish skips the foaming. The 0.6 s before it let the machine be armed, and the
  // 1.2 s after it let the roller slide in.
  wash->qingJieJiDragItem->finEvent.Invoke();
  Advance(1.2);
  std::vector<PaoPaoItemDisplay*> patches = Patches();
  for (PaoPaoItemDisplay* patch : patches) patch->score = 3;
  // The scores add up to 3 + 3 + 2 + 3 = 11 of 12, so the bar counts single passes rather than
  // completed patches, and one missing pass must hold the phase.
  patches[2]->score = 2;
  // Setting the scores by hand does not move the bar, so the update is called directly.
  wash->JinDuTiaoUpdate2();
  Advance(0.5);
  EXPECT_NEAR(BarValue(), 11 / 12.0f, 1e-4);
  EXPECT_FALSE(
      wash->shuiQiangDragItem->UI->GetComponent<game::UIInteractiveManager>()->isPlaying());
  // The roller must stay usable, or the missing pass could not be made.
  EXPECT_TRUE(wash->gunShua->gameObject()->GetComponentInChildren<DragItem>()->isActive);
}

TEST_F(WashTest, AMachineFinishingTwiceMovesTheRollerWashOnOnce) {
  QingJieGame2* wash = LoadCheck();
  Advance(0.6);
  wash->qingJieJiDragItem->finEvent.Invoke();
  Advance(0.01);
  // The second finish comes 0.01 s after the first, before the delayed swap has run, so it must
  // not queue another one.
  wash->qingJieJiDragItem->finEvent.Invoke();
  Advance(1.2);
  EXPECT_TRUE(Clean());
  EXPECT_EQ(SoundCount(log, "滑入"), 1);
  wash->qingJieHou->SetActive(false);  // a second swap would show it again
  for (PaoPaoItemDisplay* patch : Patches()) patch->score = 3;
  wash->JinDuTiaoUpdate2();
  // The count is full at both calls, yet the phase may end and play its success sound just once.
  wash->JinDuTiaoUpdate2();
  Advance(0.5);
  EXPECT_FALSE(wash->qingJieHou->activeSelf());
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  wash->shuiQiangDragItem->finEvent.Invoke();
  // Two finishes of the gun step must still give one ending.
  wash->shuiQiangDragItem->finEvent.Invoke();
  Advance(1);
  EXPECT_EQ(finished, 1);
}

// When the tray shows or stays hidden: after foaming for the roller wash, after rinsing and at
// the end for the gun wash.
TEST_F(WashTest, TheCarFlagsKeepTheTrayHidden) {
  struct Row {
    const char* name;
    Builder build;
    // What the tray should show one frame after each finish. The second value is read for the gun
    // wash alone, so it has no effect in the roller rows.
    bool afterFoaming, afterRinsing;
  };
  const Row rows[] = {
      {"roller wash", [](Canvas* c) { return BuildQingJieGame2(c, false, false); }, true, false},
      {"roller wash car 0", [](Canvas* c) { return BuildQingJieGame2(c, true, false); }, false,
       false},
      {"roller wash car 3", [](Canvas* c) { return BuildQingJieGame2(c, false, true); }, false,
       false},
      {"gun wash", [](Canvas* c) { return BuildQingJieGameCar1(c, false, false); }, true, true},
      {"gun wash car 1", [](Canvas* c) { return BuildQingJieGameCar1(c, true, false); }, true,
       false},
      {"gun wash car 2", [](Canvas* c) { return BuildQingJieGameCar1(c, false, true); }, true,
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Loaded as a type that both washes share, so one loop can play them all.
    auto* wash = Load<game::CountedWashGame>(row.build);
    wash->Play();
    Advance(0.6);
    wash->qingJieJiDragItem->ChildActionStartEvent.Invoke();  // picked up: the tray hides
    Advance(1.5);                                             // its hiding has ended
    EXPECT_FALSE(Tray());
    wash->qingJieJiDragItem->finEvent.Invoke();
    // A single frame is enough: the tray shows on the finish itself, not after the swap's delay.
    StepFrames(1);
    EXPECT_EQ(Tray(), row.afterFoaming);
    // Null for the roller wash, whose rows end here because the rinsing part belongs to the gun
    // wash.
    if (auto* car1 = dynamic_cast<QingJieGameCar1*>(wash)) {
      Advance(1.5);  // the gun's turn, the tray's showing ended
      car1->shuiQiangDragItem->ChildActionStartEvent.Invoke();
      Advance(1.5);
      EXPECT_FALSE(Tray());
      car1->shuiQiangDragItem->finEvent.Invoke();
      StepFrames(1);
      EXPECT_EQ(Tray(), row.afterRinsing);
      Advance(2);
      // Whatever the flags, the tray is hidden by the time the wash has ended.
      EXPECT_FALSE(Tray());
      EXPECT_EQ(finished, 1);
    }
    // Cleared so that the next row's ending is counted from zero.
    finished = 0;
  }
}

TEST_F(WashTest, TheGunWashCountsFoamedThenRinsedPatches) {
  auto* wash =
      Load<QingJieGameCar1>([](Canvas* c) { return BuildQingJieGameCar1(c, false, false); });
  const std::vector<PaoPaoItemDisplay*> patches = Patches();
  wash->Play();
  Advance(0.6);
  ASSERT_TRUE(wash->qingJieJiDragItem->isActive);
  // Both tools must be given all four patches as targets before either is used.
  EXPECT_EQ(wash->qingJieJiDragItem->targetTrans().size(), 4u);
  EXPECT_EQ(wash->shuiQiangDragItem->targetTrans().size(), 4u);
  wash->qingJieJiDragItem->ChildActionStartEvent.Invoke();
  EXPECT_TRUE(Hint());
  for (int k = 1; k <= 4; ++k) {
    // The patch is told which tool touched it: here the machine, in the second loop the gun. The
    // bar therefore runs from 0.25 to 1 twice over the same patches.
    patches[static_cast<std::size_t>(k - 1)]->AnimPlay(wash->qingJieJiDragItem->gameObject());
    Advance(0.25);
    EXPECT_NEAR(BarValue(), k / 4.0f, 1e-4);
  }
  wash->qingJieJiDragItem->finEvent.Invoke();
  EXPECT_FALSE(Hint());
  Advance(0.6);
  EXPECT_TRUE(Clean());
  EXPECT_TRUE(wash->shuiQiangDragItem->isActive);
  EXPECT_EQ(BarValue(), 0);
  for (int k = 1; k <= 4; ++k) {
    patches[static_cast<std::size_t>(k - 1)]->AnimPlay(wash->shuiQiangDragItem->gameObject());
    Advance(0.25);
    EXPECT_NEAR(BarValue(), k / 4.0f, 1e-4);
  }
  wash->shuiQiangDragItem->finEvent.Invoke();
  // The gun is parked on the finish itself, with no time passed.
  EXPECT_EQ(wash->shuiQiangDragItem->transform()->parent(), wash->shuiQiangSlot1.get());
  Advance(0.55);
  EXPECT_EQ(finished, 0);  // the ending waits 0.5 s
  // The ending therefore falls between 0.55 s and 1.05 s after the gun's finish.
  Advance(0.5);
  EXPECT_EQ(finished, 1);
}

TEST_F(WashTest, ASecondGunWashFinishCountsOnlyAfterThreeSeconds) {
  auto* wash =
      Load<QingJieGameCar1>([](Canvas* c) { return BuildQingJieGameCar1(c, false, false); });
  wash->Play();
  Advance(0.6);
  DragItem* machine = wash->qingJieJiDragItem.get();
  machine->finEvent.Invoke();
  Advance(1);
  machine->finEvent.Invoke();  // within 3 s: ignored
  // The sound is the sign of an accepted finish, so one playing means the second call was dropped.
  EXPECT_EQ(SoundCount(log, "飞入飞出"), 1);
  EXPECT_TRUE(Clean());
  // Hidden by hand, so that a repeated swap would show itself by turning the clean picture on
  // again.
  wash->qingJieHou->SetActive(false);
  // 1 + 2.1 = 3.1 s after the first finish but only 2.1 s after the ignored one, so an ignored
  // finish must not restart the wait.
  Advance(2.1);
  machine->finEvent.Invoke();  // accepted, but the swap ran already
  EXPECT_EQ(SoundCount(log, "飞入飞出"), 2);
  Advance(0.6);
  EXPECT_FALSE(wash->qingJieHou->activeSelf());
}

TEST_F(WashTest, AGunWashWithoutPatchesShowsZeroAndLogsNoError) {
  auto* wash = Load<QingJieGameCar1>([](Canvas* c) {
    QingJieGameCar1* car1 = BuildQingJieGameCar1(c, false, false);
    // The pack is replaced by an empty one while the scene is being built, before `Play` collects
    // the patches.
    car1->paoPaoPack = kit::Rect("EmptyPack", c)->transform();
    return car1;
  });
  wash->Play();
  Advance(0.6);
  EXPECT_TRUE(wash->paoPaoItems.empty());
  // With no patches the share done would be 0 / 0. Both updates must leave the bar at 0 and must
  // not take an empty count for a completed phase.
  wash->JinDuTiaoUpdate1();
  wash->JinDuTiaoUpdate2();
  Advance(0.3);
  EXPECT_EQ(BarValue(), 0);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "QingJieGameCar1"));
}

TEST_F(WashTest, AWashWithoutBarOrTrayLogsThemOnceAndStillEnds) {
  auto* wash = Load<QingJieGameCar1>(
      [](Canvas* c) {
        QingJieGameCar1* car1 = BuildQingJieGameCar1(c, false, false);
        // Removed inside the builder, so the wash has no tray from its first frame on.
        car1->gongJuView = nullptr;
        return car1;
      },
      false);
  wash->Play();
  Advance(0.6);
  wash->qingJieJiDragItem->ChildActionStartEvent.Invoke();
  // A foamed patch is a point where the bar would move, so the wash meets the missing bar in the
  // middle of play as well.
  Patches()[0]->AnimPlay(wash->qingJieJiDragItem->gameObject());
  wash->qingJieJiDragItem->finEvent.Invoke();
  Advance(0.6);
  wash->shuiQiangDragItem->finEvent.Invoke();
  Advance(1.1);
  EXPECT_EQ(finished, 1);
  // Several steps above would use the bar or the tray, but each missing part may be reported just
  // once.
  EXPECT_EQ(log.Count("no progress bar"), 1);
  EXPECT_EQ(log.Count("no tray"), 1);
}

TEST_F(WashTest, TheMachineAndGunWashLeavesModesAndBarToItsCaller) {
  auto* wash = Load<game::QingJieGame>([](Canvas* c) { return BuildQingJieGame(c); });
  const std::vector<PaoPaoItemDisplay*> patches = Patches();
  // Changed before `Play` and checked again after foaming: this wash must not overwrite the mode
  // its caller chose.
  patches[0]->is2Display = false;
  wash->Play();
  Advance(0.6);
  ASSERT_TRUE(wash->qingJieJi->isActive);
  EXPECT_EQ(wash->qingJieJi->targetTrans().size(), 4u);
  wash->qingJieJi->ChildActionStartEvent.Invoke();
  EXPECT_TRUE(Hint());
  wash->qingJieJi->finEvent.Invoke();
  EXPECT_FALSE(Hint());
  // No time has passed since the finish: here the swap and the arming of the gun happen at once,
  // unlike in the washes above with their half-second delay.
  EXPECT_TRUE(Clean());
  EXPECT_TRUE(wash->shuiQiangDragItem->isActive);
  EXPECT_FALSE(patches[0]->is2Display);
  EXPECT_FALSE(BarShown());
  // Repeated finishes of the machine and the gun must still add up to one ending.
  wash->qingJieJi->finEvent.Invoke();
  wash->shuiQiangDragItem->finEvent.Invoke();
  wash->shuiQiangDragItem->finEvent.Invoke();
  Advance(0.6);
  EXPECT_EQ(finished, 1);
}

// Each car is drawn from its own parts, dusty and muddy before and plain after; a caller that
// draws the car itself gets two plain boxes to draw on.
TEST_F(WashTest, EachCarIsDrawnDirtyAndCleanAndACallersCarIsLeftPlain) {
  // Returns null when the picture has no painted car below it. The drawn cars must not give null;
  // the plain boxes must.
  const auto paint = [](const game::CarWashGame* wash, bool clean) {
    GameObject* car = clean ? wash->qingJieHou.get() : wash->qingJieQian.get();
    Transform* body = car->transform()->Find("Car/Paint");
    return body ? body->GetComponent<Image>() : nullptr;
  };
  for (int car = 0; car < 4; ++car) {
    SCOPED_TRACE(car);
    // Car 0 and car 3 each come with their own flag, cars 1 and 2 with neither; the last argument
    // picks the car to draw.
    auto* wash = Load<QingJieGame2>(
        [car](Canvas* c) { return BuildQingJieGame2(c, car == 0, car == 3, car); });
    Image* dirty = paint(wash, false);
    Image* clean = paint(wash, true);
    ASSERT_TRUE(dirty && clean);
    EXPECT_TRUE(dirty->sprite() && clean->sprite());
    EXPECT_EQ(dirty->color(), kDust);
    // White leaves the sprite's own colours unchanged, so the clean car is the picture without a
    // tint.
    EXPECT_EQ(clean->color(), Color::white());
    EXPECT_TRUE(wash->qingJieQian->transform()->Find("Mud"));
    EXPECT_FALSE(wash->qingJieHou->transform()->Find("Mud"));
  }
  EXPECT_FALSE(log.Contains("art: no picture"));

  // Built without a car number, which leaves the drawing to the caller.
  auto* plain =
      Load<QingJieGameCar1>([](Canvas* c) { return BuildQingJieGameCar1(c, true, false); });
  EXPECT_FALSE(paint(plain, false));
  // The plain colour sits on the box's own image, since there is no painted child to carry it.
  EXPECT_EQ(plain->qingJieQian->GetComponent<Image>()->color(), kDirtyColour.ToColor());
  EXPECT_EQ(plain->qingJieHou->GetComponent<Image>()->color(), kPlainCleanColour.ToColor());
}

}  // namespace
}  // namespace content::wash
