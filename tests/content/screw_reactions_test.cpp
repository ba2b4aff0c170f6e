// The wrench and screwdriver reactions (levels/repair/screw_reactions.h) on the screws of the screw
// content (content/kits/levels/screw_kit.h): how each kind takes the wrench and hands it back, the
// timelines of the control-driven kinds, the turn throttle of the held kinds, the timed full turn,
// the chain, and the kinds run without a tool.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/screw_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "levels/repair/screw_reactions.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::DragItemAnimLauncher;
using test_support::GroupAlphaOf;
using test_support::SoundCount;

using Builder = std::function<DragItemAnimLauncher*(Canvas*)>;

// Where the single-screw tests put their screw; the chain has a place of its own.
constexpr Vector2 kAt{0, 150};

// Runs one screw reaction at a time on a small stage and follows it in test time. Load must come
// first: it builds the scene, fills wrench and screw, and counts their finish events. A test then
// starts the reaction, either through Hit, which goes by way of the wrench's trigger, or by
// calling the reaction directly. After that it alternates Advance with reads of angles, alphas,
// sounds and the two counters, often just before and just after a step is due, which pins the
// step's time from both sides.
class ScrewTest : public test_support::WorldTest {
 public:
  // A stage with the shared bar, the particles, the guide, the wrench and what `build` adds.
  void Load(const Builder& build) {
    // Reset for each load, so a test that loads several kinds in a loop counts each one from zero.
    wrenchDone = screwDone = 0;
    if (loads_ == 0) RegisterScenes(world());  // the arrow templates
    // Each load gets a new name, "Screws1", then "Screws2", so a later builder is never mixed up
    // with a scene added earlier in the same test.
    const std::string scene = "Screws" + std::to_string(++loads_);
    // The builder is captured by value, so the scene's function holds its own copy and does not
    // depend on the caller's argument staying alive.
    AddScene(scene, [this, build] {
      Canvas* canvas = demo::Stage();
      rewards::BuildSharedBar(canvas, {0, -470});
      particles::BuildParticleManager(canvas);
      MakeGuide(canvas);
      wrench = BuildWrench("Wrench", canvas, {-800, -400});
      screw = build(canvas);
    });
    world().scenes().LoadScene(scene);
    StepFrames(2);
    // Only possible after the load, because the scene's function is what sets wrench and screw.
    wrench->finEvent.AddListener([this] { ++wrenchDone; });
    if (screw) screw->finEvent.AddListener([this] { ++screwDone; });
  }
  // The wrench's detector fires the screw as a drag would: the screw is its only target, so the
  // hand-back finds none left and sends the wrench home with its `finEvent`.
  void Hit() {
    wrench->ChangeTarget(screw->transform());
    wrench->transform()->SetPosition(screw->transform()->position());
    // Switched on by hand so that GuideEnded can tell whether the reaction switched it off.
    game::Guide::Instance()->isPointGuide = true;
    wrench->GetItemActionTrigger()->SetActive();
    StepFrames(1);
  }
  bool GuideEnded() const { return !game::Guide::Instance()->isPointGuide; }
  // Brings the z angle into 0 to 360: -60 becomes 300, and 420 becomes 60. The small tolerance
  // keeps a rounding error such as -0.0005 near 0 instead of turning it into almost 360, which
  // would fail a check against 0.
  static float Angle(const Ref<Transform>& t) {
    const float z = std::fmod(t->localEulerAngles().z, 360.0f);
    return z < -0.001f ? z + 360 : z;
  }
  // A component with no canvas on its object counts as not raised.
  static bool Raised(Component* c) {
    auto* canvas = c->GetComponent<Canvas>();
    return canvas && canvas->overrideSorting();
  }
  // `n` counts of a touch control, `gap` seconds apart.
  void Circle(game::RotatingTouchControl* control, int n, double gap = 0.1) {
    // The gap also follows the last count, so ten counts at the default gap take 1 s in all.
    for (int i = 0; i < n; ++i) {
      control->RotateOneTime();
      Advance(gap);
    }
  }
  bool WrenchOn() const { return wrench->gameObject()->activeSelf(); }

  game::DragItem* wrench = nullptr;
  DragItemAnimLauncher* screw = nullptr;
  int wrenchDone = 0, screwDone = 0;

 private:
  int loads_ = 0;
};

// An unchecked cast: T must be the kind that the test's builder made, or a base of it.
template <class T>
T* As(DragItemAnimLauncher* screw) {
  return static_cast<T*>(screw);
}

// Both sweeps of an arrow screw.
void Sweeps(ScrewTest& t, game::ArrowOrbitBtn* btn1, game::ArrowOrbitBtn* btn2) {
  btn1->Finish();
  // The second arrow is raised only 1 s after the first sweep ends, so the wait has to be longer
  // than that. No time passes after the second sweep, which lets the caller measure from it.
  t.Advance(1.2);
  btn2->Finish();
}

// ------------------------------------------------------------------ hand-over and hand-back

struct KindRow {
  const char* name;
  Builder build;
  std::function<void(ScrewTest&, DragItemAnimLauncher*)> finish;  // from the hit to the end
  bool toolOnWhileWorking;
  // Whether the reaction must have switched off the point guide that Hit switched on.
  bool endsGuide;
  // How many times the screw's own finEvent fires, as opposed to the wrench's, which is expected
  // once for every row.
  int finEvents;
  // How many "daojuchuxian" sounds are added between the hit and the end of the row.
  int toolBackSounds;
  bool viewHidden;  // the screw's own view at the end
};

// A template because btn1 and btn2 are read from the concrete kind, not from the launcher the row
// holds.
template <class T>
void ArrowFinish(ScrewTest& t, DragItemAnimLauncher* screw) {
  T* s = As<T>(screw);
  Sweeps(t, s->btn1.get(), s->btn2.get());
}

// The caller has already let 0.3 s pass, so the first count comes 1.3 s after the hit, past the
// 0.8 s at which the slower gesture kind shows its control. Ten counts make the full turn.
template <class T>
void GestureFinish(ScrewTest& t, DragItemAnimLauncher* screw) {
  t.Advance(1);  // the control shows
  t.Circle(As<T>(screw)->rotatingTouchControl.get(), 10);
}

// Needs a shorter wait than the gesture kinds. The tenth count brings the control to the value
// that finishes the screw.
template <class T>
void HeldFinish(ScrewTest& t, DragItemAnimLauncher* screw) {
  t.Advance(0.3);
  t.Circle(As<T>(screw)->rotatingTouchControl.get(), 10);
}

TEST_F(ScrewTest, EachKindTakesTheWrenchAndHandsItBackOnce) {
  using namespace game;
  // The one row that keeps its screw on show: with HideWhenFinish off, the view must still be
  // visible at the end.
  auto tight = [](Canvas* c) {
    auto* s = BuildHeldTightScrew("Screw", c, kAt);
    s->HideWhenFinish = false;
    return s;
  };
  const KindRow rows[] = {
      {"BanShouAnimCtrl",
       [](Canvas* c) {
         return BuildArrowScrew("Screw", c, kAt, {0, -60}, {0, -260});
       },
       ArrowFinish<BanShouAnimCtrl>, false, true, 0, 0, false},
      {"BanShouAnimCtrl2",
       [](Canvas* c) {
         return BuildArrowTightScrew("Screw", c, kAt, {0, -60}, {0, -260});
       },
       ArrowFinish<BanShouAnimCtrl2>, false, true, 0, 0, false},
      {"BanShouAnimType2Ctrl1", [](Canvas* c) { return BuildGestureScrew("Screw", c, kAt); },
       GestureFinish<BanShouAnimType2Ctrl1>, false, true, 0, 0, false},
      {"BanShouAnimType2Ctrl2", [](Canvas* c) { return BuildGestureFitScrew("Screw", c, kAt); },
       GestureFinish<BanShouAnimType2Ctrl2>, false, true, 0, 0, false},
      {"BanShouLuoSiAnim", [](Canvas* c) { return BuildHeldScrew("Screw", c, kAt); },
       HeldFinish<BanShouLuoSiAnim>, true, false, 0, 1, true},
      {"BanShouLuoSiAnim2 kept", tight, HeldFinish<BanShouLuoSiAnim2>, true, false, 0, 1, false},
      {"Lv2ShuGuiLuoSiAnim", [](Canvas* c) { return BuildDriverScrew("Screw", c, kAt); },
       HeldFinish<Lv2ShuGuiLuoSiAnim>, true, false, 1, 1, true},
      {"Lv2ShuGuiLuoSiAnim2", [](Canvas* c) { return BuildDriverTightScrew("Screw", c, kAt); },
       HeldFinish<Lv2ShuGuiLuoSiAnim2>, true, false, 1, 1, true},
  };
  for (const KindRow& row : rows) {
    SCOPED_TRACE(row.name);
    Load(row.build);
    // The log carries on through all the rows, so the sounds of earlier rows are subtracted.
    const int toolBack = SoundCount(log, "daojuchuxian");
    Hit();
    Advance(0.3);
    // Arrow and gesture kinds switch the wrench off and show a picture of their own, while held
    // kinds keep the real wrench on.
    EXPECT_EQ(WrenchOn(), row.toolOnWhileWorking);
    EXPECT_FALSE(wrench->GetItemActionTrigger()->isActive);  // in action: nothing else fires
    EXPECT_EQ(GuideEnded(), row.endsGuide);
    row.finish(*this, screw);
    // Long enough for the slowest hand-back among the rows, the arrow screw's, which comes 1 s
    // after its second sweep.
    Advance(2);
    EXPECT_TRUE(WrenchOn());
    // The wrench must take the pointer again, or it could not be dragged to another screw.
    EXPECT_TRUE(wrench->GetComponent<CanvasGroup>()->blocksRaycasts);
    EXPECT_EQ(wrenchDone, 1);  // one hand-back: no target left, home and finished
    EXPECT_EQ(screwDone, row.finEvents);
    EXPECT_EQ(SoundCount(log, "daojuchuxian") - toolBack, row.toolBackSounds);
    // The end view is compared only for kinds that have a ViewItemDisplay; for the others the
    // row's viewHidden is not looked at.
    if (screw->GetComponent<game::ViewItemDisplay>()) {
      EXPECT_EQ(screw->GetComponent<CanvasGroup>()->alpha() < 0.01f, row.viewHidden);
    }
  }
}

TEST_F(ScrewTest, AHeldToolWithoutACanvasOfItsOwnIsNotTakenAndTheStepIsLogged) {
  Load([](Canvas* c) { return BuildHeldScrew("Screw", c, kAt); });
  DestroyImmediate(wrench->GetComponent<GraphicRaycaster>());
  DestroyImmediate(wrench->GetComponent<Canvas>());
  Transform* home = wrench->transform()->parent();
  // Called directly instead of through Hit, so the wrench has not been moved and any change of
  // parent would come from the reaction itself.
  screw->AnimPlay(wrench->gameObject());
  Advance(1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no canvas of its own"));
  EXPECT_EQ(wrench->transform()->parent(), home);
  // The control stays hidden, so the refused tool leaves no half-started step on the screen.
  EXPECT_LT(GroupAlphaOf(As<game::BanShouLuoSiAnim>(screw)->rotatingTouchControl->transform()),
            0.01f);
}

// ------------------------------------------------------------------------------- timelines

TEST_F(ScrewTest, ArrowScrewTurnsTwiceAndLeavesTheScreen) {
  Load([](Canvas* c) { return BuildArrowScrew("Screw", c, kAt, {0, -60}, {0, -260}); });
  auto* s = As<game::BanShouAnimCtrl>(screw);
  Hit();
  EXPECT_TRUE(Raised(s));
  EXPECT_EQ(s->GetComponent<Canvas>()->sortingOrder(), 10);
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSiDao), 1);
  game::ArrowOrbitBtn* btn2 = s->btn2.get();
  s->btn1->Finish();
  Advance(0.5);
  EXPECT_NEAR(Angle(s->rotateSlot1), 300, 0.5f);  // -60: clockwise
  Advance(0.4);
  EXPECT_FALSE(Raised(btn2));  // the second row waits for 1 s
  Advance(0.15);
  EXPECT_TRUE(Raised(btn2));
  EXPECT_NEAR(Angle(s->rotateSlot2), 0.01f, 0.01f);
  btn2->Finish();
  Advance(0.95);
  // 0.95 s after the second sweep, just short of the 1 s step; the next advance crosses it.
  EXPECT_FALSE(WrenchOn());
  Advance(0.1);  // Part2 at 1 s: the hand-back
  EXPECT_TRUE(WrenchOn());
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSiDao), 0);
  // Two sweeps of -60 make -120, which Angle gives as 240.
  EXPECT_NEAR(Angle(s->rotateSlot1), 240, 0.5f);
  Advance(1.2);
  // 2.25 s after the second sweep the screw has reached its place off the screen but has not fully
  // faded. The fade ends later than the move, within the next 0.3 s.
  test_support::ExpectNear(s->luoSi->position(), s->luoSiOutScreenPos->position(), 0.05f);
  EXPECT_GT(GroupAlphaOf(s->luoSi), 0.05f);
  Advance(0.3);
  EXPECT_LT(GroupAlphaOf(s->luoSi), 0.01f);
  EXPECT_TRUE(Raised(s));  // the canvas stays raised
}

TEST_F(ScrewTest, ArrowTightScrewSettlesHalfASecondAfterTheSecondSweep) {
  Load([](Canvas* c) { return BuildArrowTightScrew("Screw", c, kAt, {0, -60}, {0, -260}); });
  auto* s = As<game::BanShouAnimCtrl2>(screw);
  const Vector3 place = s->luoSi->position();
  Hit();
  Sweeps(*this, s->btn1.get(), s->btn2.get());
  // Sweeps ends exactly on the second finish, so 0.45 s and then 0.55 s lie on either side of the
  // half-second step.
  Advance(0.45);
  EXPECT_FALSE(WrenchOn());
  Advance(0.1);
  EXPECT_TRUE(WrenchOn());
  EXPECT_NEAR(Angle(s->rotateSlot1), 120, 0.5f);  // +60 twice
  EXPECT_FALSE(Raised(s));
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  Advance(1);
  test_support::ExpectNear(s->luoSi->position(), place);  // the screw stays
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSi), 1);
}

TEST_F(ScrewTest, GestureScrewSlidesInFollowsTheControlAndFliesOut) {
  Load([](Canvas* c) { return BuildGestureScrew("Screw", c, kAt); });
  auto* s = As<game::BanShouAnimType2Ctrl1>(screw);
  auto* picture = static_cast<RectTransform*>(s->luoSiDao.get());
  const Vector2 rest = picture->anchoredPosition();
  Hit();
  EXPECT_EQ(SoundCount(log, "咔"), 1);
  // One frame has already run inside Hit, so the picture has begun to slide from its 50, 50
  // offset; the wide tolerance allows for that.
  test_support::ExpectNear(picture->anchoredPosition(), rest + Vector2{50, 50}, 4);
  Advance(0.3);
  test_support::ExpectNear(picture->anchoredPosition(), rest, 0.5f);
  Advance(0.15);
  game::RotatingTouchControl* control = s->rotatingTouchControl.get();
  // 0.45 s after the hit the control is still off; the check 0.1 s later finds it on.
  EXPECT_FALSE(control->gameObject()->activeSelf());
  Advance(0.1);
  EXPECT_TRUE(control->gameObject()->activeSelf());
  EXPECT_TRUE(Raised(s));
  // One count of ten is a tenth of a turn, 36 degrees. The 0.55 s gap lets the turn settle before
  // it is measured.
  Circle(control, 1, 0.55);
  EXPECT_NEAR(Angle(s->rotateSlot), 36, 0.5f);
  // Eight quick counts take the value from 0.1 to 0.9 without waiting for each turn to end. The
  // slot must still arrive at 0.9 * 360 = 324.
  Circle(control, 8, 0.01);  // 0.9: to 324
  Advance(0.55);
  EXPECT_NEAR(Angle(s->rotateSlot), 324, 0.5f);
  Circle(control, 1, 0.25);  // 1.0: 324 to 360 turns +36, not -324
  // Read 0.25 s into the last turn. Going on from 324 towards 360 keeps the angle above 330,
  // whereas a turn back to 0 would pass through the smaller angles.
  EXPECT_GT(Angle(s->rotateSlot), 330);
  EXPECT_FALSE(WrenchOn());
  Advance(0.3);  // Part2 0.5 s after the finish
  EXPECT_TRUE(WrenchOn());
  EXPECT_TRUE(Raised(s));
  Advance(0.55);
  EXPECT_FALSE(Raised(s));  // lowered 0.5 s later
  EXPECT_EQ(SoundCount(log, "飞入飞出"), 1);
}

TEST_F(ScrewTest, FittingScrewDropsInThenTheHoleAndTheToolShow) {
  Load([](Canvas* c) { return BuildGestureFitScrew("Screw", c, kAt); });
  auto* s = As<game::BanShouAnimType2Ctrl2>(screw);
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSi), 0);
  Hit();
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSi), 1);
  // Already visible but enlarged in the first frame; the drop is the scale shrinking to 1, which
  // is over by 0.27 s.
  EXPECT_GT(s->luoSi->localScale().x, 1.25f);
  EXPECT_EQ(SoundCount(log, "螺丝落下"), 1);
  Advance(0.27);
  EXPECT_NEAR(s->luoSi->localScale().x, 1, 0.01f);
  // At 0.27 s the tool's picture is still hidden. By 0.32 s the hole and the tool both show, so
  // they follow the drop and do not overlap it.
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSiDao), 0);
  Advance(0.05);
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSiKong), 1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSiDao), 1);
  EXPECT_EQ(SoundCount(log, "咔"), 1);
  Advance(0.45);
  EXPECT_FALSE(s->rotatingTouchControl->gameObject()->activeSelf());
  Advance(0.05);  // the control at 0.8 s
  EXPECT_TRUE(s->rotatingTouchControl->gameObject()->activeSelf());
  Circle(s->rotatingTouchControl.get(), 1, 0.55);
  // This kind turns the other way: one count gives -36, read as 324.
  EXPECT_NEAR(Angle(s->rotateSlot), 324, 0.5f);  // -36
}

TEST_F(ScrewTest, HideLuoSiHidesTheScrewAtOnce) {
  Load([](Canvas* c) { return BuildGestureScrew("Screw", c, kAt); });
  auto* s = As<game::BanShouAnimType2Ctrl1>(screw);
  s->HideLuoSi();
  // Checked with no Advance in between, so a fade would fail here.
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSi), 0);
}

// --------------------------------------------------------------------------- held kinds

TEST_F(ScrewTest, FastCirclingTurnsAtMostEveryHalfSecondAndFinishesOnce) {
  Load([](Canvas* c) { return BuildHeldScrew("Screw", c, kAt); });
  auto* s = As<game::BanShouLuoSiAnim>(screw);
  Hit();
  Advance(0.2);
  EXPECT_EQ(wrench->transform()->parent(), s->dragItemSlot.get());
  test_support::ExpectNear(wrench->transform()->localPosition(), {0, 0, 0}, 0.01f);
  // Nine calls, at 0, 0.1 and so on up to 0.8 s, with values from 0.1 to 0.9. All stay below 1, so
  // none of them finishes the screw, and only two get past the throttle.
  for (int i = 1; i <= 9; ++i) {
    s->HandleEventAction(0.1f * static_cast<float>(i));
    Advance(0.1);
  }
  EXPECT_EQ(SoundCount(log, "转螺丝"), 2);  // at 0 and 0.6 s
  s->HandleEventAction(1);
  s->HandleEventAction(1.1f);  // the control counts on while the finger stays
  // The value 1.1 also lies past the finish, yet the success sound is heard once: the first value
  // to reach 1 closes the reaction.
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
  Advance(0.6);
  EXPECT_NEAR(Angle(s->luoSiFuShi), 0, 0.5f);  // two half turns
  EXPECT_EQ(wrenchDone, 1);
  EXPECT_EQ(SoundCount(log, "daojuchuxian"), 1);
  EXPECT_LT(GroupAlphaOf(s->luoSiFuShi), 0.01f);  // loosened: the side view
  EXPECT_GT(GroupAlphaOf(s->luoSiCeShi), 0.99f);
}

TEST_F(ScrewTest, TheTimedFullTurnHandsBackWithoutAFinishEvent) {
  Load([](Canvas* c) { return BuildDriverScrew("Screw", c, kAt); });
  auto* s = As<game::Lv2ShuGuiLuoSiAnim>(screw);
  Hit();
  Advance(0.3);
  EXPECT_GT(GroupAlphaOf(s->luoSiDao), 0.99f);
  EXPECT_EQ(s->rotatingTouchControl->GetComponent<Canvas>()->sortingOrder(), 88);
  // Starts the timed turn directly, with no counts from the control; the times below are measured
  // from here.
  s->ArrowOrbitBtnEnd();
  EXPECT_TRUE(s->luoSiDaoAnim->isPlaying);
  Advance(1.95);
  EXPECT_EQ(SoundCount(log, "转螺丝"), 4);
  // The side view is still hidden just before the 2 s swap, while the turning sounds have already
  // played.
  EXPECT_FLOAT_EQ(GroupAlphaOf(s->luoSiCeShi), 0);
  Advance(0.1);  // the swap at 2 s
  EXPECT_FALSE(s->luoSiDaoAnim->isPlaying);
  EXPECT_GT(GroupAlphaOf(s->luoSiCeShi), 0);
  EXPECT_EQ(SoundCount(log, "daojuchuxian"), 0);
  Advance(0.1);  // the hand-back at 2.1 s
  EXPECT_EQ(SoundCount(log, "daojuchuxian"), 1);
  EXPECT_EQ(wrenchDone, 1);
  // The same kind fires its finEvent once when the control's counts finish it, as its row in the
  // table of kinds shows. This timed path hands the wrench back without it.
  EXPECT_EQ(screwDone, 0);
}

TEST_F(ScrewTest, TheTighteningDriverRunsWithoutATool) {
  for (const bool hide : {true, false}) {
    SCOPED_TRACE(hide ? "hide when finished" : "kept");
    Load([](Canvas* c) { return BuildDriverTightScrew("Screw", c, kAt); });
    auto* s = As<game::Lv2ShuGuiLuoSiAnim2>(screw);
    s->HideWhenFinish = hide;
    // The second pass adds to the same log, so each pass counts from its own start.
    const int toolBack = SoundCount(log, "daojuchuxian");
    s->PlayTest();
    Advance(0.3);
    EXPECT_GT(GroupAlphaOf(s->luoSiDao), 0.99f);
    // Half of the control's way is half a turn. -180 and 180 are the same angle, so the direction
    // does not show in this check.
    s->HandleEventAction(0.5f);
    Advance(0.55);
    EXPECT_NEAR(Angle(s->luoSiFuShi), 180, 0.5f);  // -180
    s->HandleEventAction(1);
    Advance(1);
    // The finish event comes whether or not the screw is hidden, while the sound checked below
    // belongs to the hiding case only.
    EXPECT_EQ(screwDone, 1);
    EXPECT_NEAR(s->luoSiFuShi->localScale().x, 1, 0.01f);
    EXPECT_EQ(SoundCount(log, "daojuchuxian") - toolBack, hide ? 1 : 0);
    EXPECT_EQ(s->GetComponent<CanvasGroup>()->alpha() > 0.99f, !hide);
    EXPECT_TRUE(wrench->gameObject()->activeSelf());  // never touched
  }
}

// ----------------------------------------------------------------------------------- chain

class ScrewChainTest : public ScrewTest {
 protected:
  // The builder returns the chain itself as the launcher, so screwDone counts the finish of the
  // whole chain and not that of a member.
  void SetUp() override {
    Load([](Canvas* c) { return BuildScrewChain("Chain", c, {-300, 150}); });
    chain = As<game::LuoSiDaoTotalCtrl>(screw);
  }
  game::Lv2ShuGuiLuoSiAnim* Member(int i) const {
    // The members are four separate fields, so a table of pointers to them allows an index from 0
    // to 3. The cast relies on the chain being built from this one kind.
    const Ref<DragItemAnimLauncher>* members[] = {&chain->anim1, &chain->anim2, &chain->anim3,
                                                  &chain->anim4};
    return static_cast<game::Lv2ShuGuiLuoSiAnim*>(members[i]->get());
  }
  // The member's control shown: it has been started.
  bool Started(int i) const {
    // Read from the alpha of the member's tool picture, which fades in after the start. Callers
    // therefore wait 0.3 s before expecting true.
    return Member(i)->luoSiDao->GetComponent<CanvasGroup>()->alpha() > 0.5f;
  }
  game::LuoSiDaoTotalCtrl* chain = nullptr;
};

TEST_F(ScrewChainTest, MembersFollowEachOther1Point5SecondsApartAndTheToolComesBack) {
  chain->AnimPlay(wrench->gameObject());
  EXPECT_FALSE(WrenchOn());
  // One round lasts 0.3 + 1.45 + 0.15 = 1.9 s. The member is finished at 0.3 s, its event comes at
  // 0.4 s, and the next member is due 1.5 s later, at 1.9 s, where the next round begins.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Advance(0.3);
    EXPECT_TRUE(Started(i));
    if (i < 3) {
      EXPECT_FALSE(Started(i + 1));
    }
    Member(i)->HandleEventAction(1);  // its finEvent 0.1 s later, the next 1.5 s after that
    Advance(1.45);
    // 1.45 s after the finishing count is still short of the 1.6 s due. The last member has no
    // successor to look at.
    if (i < 3) {
      EXPECT_FALSE(Started(i + 1));
    }
    Advance(0.15);
  }
  // The chain waits after its last member as well: 1.6 s after that member's finishing count it
  // has not yet finished, and 0.1 s later it has.
  EXPECT_EQ(screwDone, 0);
  EXPECT_FALSE(WrenchOn());
  Advance(0.1);
  EXPECT_TRUE(WrenchOn());
  EXPECT_EQ(screwDone, 1);
}

TEST_F(ScrewChainTest, WithoutAToolEveryToolStepIsSkipped) {
  chain->AnimPlay(nullptr);
  for (int i = 0; i < 4; ++i) {
    Advance(0.3);
    Member(i)->HandleEventAction(1);
    // A little more than the 1.6 s a member needs to pass the turn on, so the next round finds its
    // member started.
    Advance(1.7);
  }
  EXPECT_EQ(screwDone, 1);
  // With no tool passed in, the wrench on the stage is left as it was.
  EXPECT_TRUE(WrenchOn());
}

TEST_F(ScrewChainTest, AMemberThatNeverFinishesStopsTheChainWithTheToolOff) {
  chain->AnimPlay(wrench->gameObject());
  Advance(0.3);
  Member(0)->HandleEventAction(1);
  Advance(2);
  // The first hand-over works, so the halt checked below is due to the second member and not to a
  // chain that never moved.
  EXPECT_TRUE(Started(1));
  Advance(10);  // the second never finishes
  EXPECT_FALSE(Started(2));
  // The tool returns only at the end of the whole chain, so a halt part of the way leaves it
  // switched off.
  EXPECT_FALSE(WrenchOn());
  EXPECT_EQ(screwDone, 0);
}

}  // namespace
}  // namespace content
