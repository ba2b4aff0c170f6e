// The mixing games (levels/kitchen/mixing.h) in their check scene
// (content/checks/levels/kitchen/mix_check.h): the stirring cross-fade and its upright cap, the
// blender that runs while held, the egg's timeline, the star chase (places, one star at a time,
// each touch's steps, the end with and without a view on the stick, counts that do not divide
// evenly, few or no places, a second game) and the pan flip.
#include "content/checks/levels/kitchen/mix_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "levels/kitchen/mixing.h"
#include "platform/audio/audio.h"
#include "platform/audio/recorder.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/tweens/picture_cycles.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content::mix {
namespace {

using namespace platform;
using game::BeatEggsAnim;
using game::JiaoBanCtrl;
using game::JiaoBanJiAnimWithDragItem;
using game::MixGame;
using game::MixTurnBottomAnim;
using test_support::GroupAlphaOf;

// The object must carry a RectTransform, because the screen point is worked out from that
// component. The result is in the coordinates that finger.Press and finger.MoveTo take.
Vector2 Screen(const Transform* t) {
  return test_support::ScreenPointOf(t->gameObject()->GetComponent<RectTransform>());
}

class MixTest : public test_support::WorldTest {
 protected:
  // Runs before each test. The two frames let the scene's components start, so the lookups below
  // and the tests find a running scene.
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("MixCheck");
    StepFrames(2);
    stars = FindObjectOfType<MixGame>();
    // Added once per test, so starsDone adds up over the games played in it. Tests that play
    // several games save the count first and compare with done + 1.
    stars->finEvent.AddListener([this] { ++starsDone; });
  }
  static float Bar() { return game::ProgressBar::Instance()->slider->value(); }
  static bool BarShowing() { return game::ProgressBar::Instance()->isShowing; }
  game::ItemActionTrigger* Detector() const { return stars->starActionTrigger.get(); }
  // The star waiting for the stick: the last one listed.
  Transform* WaitingStar() const {
    // An empty list means that no star is up, which the tests use as the sign of a finished or
    // starless game.
    const auto& targets = Detector()->targetTrans;
    return targets.empty() ? nullptr : targets.back().get();
  }
  // Drags the held stick onto the waiting star (picking it up first).
  void TouchStar() {
    // A failed assertion leaves this helper alone, not the calling test, so a loop of touches goes
    // on after it and reports each missing star.
    Transform* star = WaitingStar();
    ASSERT_NE(star, nullptr);
    // Pressing just when the stick is not held makes a row of touches one continuous drag. After
    // the last star has sent the stick home, the next game's first touch presses again.
    if (!stars->jiaoBanBang->isPickUp) finger.Press(Screen(stars->jiaoBanBang->transform()));
    finger.MoveTo(Screen(star), 2);
  }
  // `count` places in a row, replacing the scene's four.
  void Places(int count) {
    // The places stand 130 units apart from x = -700, so place 3 is at -310. A count of 0 leaves
    // the list empty.
    stars->starPosArray.clear();
    for (int i = 0; i < count; ++i)
      stars->starPosArray.emplace_back(
          kit::Rect("Place" + std::to_string(i), stars, {-700 + 130.0f * i, -80})->transform());
  }
  // A star is matched to its place by world position, so ask before it is touched and flies off.
  // The answer is -1 when no place lies within 0.01 of it.
  int PlaceOf(const Transform* star) const {
    for (std::size_t i = 0; i < stars->starPosArray.size(); ++i)
      if (Vector3::Distance(stars->starPosArray[i]->position(), star->position()) < 0.01f)
        return static_cast<int>(i);
    return -1;
  }

  MixGame* stars = nullptr;
  test_support::Pointer finger;
  int starsDone = 0;
};

// ------------------------------------------------------------------------------------ stirring

TEST_F(MixTest, StirringShowsTheStirrerArmsTheControlAndCrossFadesWithItsProgress) {
  auto* stirring = FindObjectOfType<JiaoBanCtrl>();
  int finished = 0;
  stirring->finEvent.AddListener([&] { ++finished; });
  for (const auto& picture : stirring->displayImgArray) EXPECT_EQ(GroupAlphaOf(picture.get()), 0);
  auto* view = stirring->jiaoBanBangView->jiaoBanBangView.get();
  EXPECT_TRUE(view->isShowing());  // played at the first frame
  auto* control = stirring->touchControl.get();
  auto* group = control->GetComponent<CanvasGroup>();
  // The waits of 0.75 s and then 0.1 s fall on either side of the control's start at 0.8 s. They
  // run on from the two frames of SetUp, so the margins are small.
  Advance(0.75);
  EXPECT_EQ(group->alpha(), 0);
  Advance(0.1);
  EXPECT_GT(group->alpha(), 0);  // the control plays from 0.8 s
  EXPECT_TRUE(group->blocksRaycasts);

  struct Row {
    float value, shown, hidden;
  };
  // The two alphas add up to 1: progress 0.3 gives 0.3 on the shown pictures and 0.7 on the hidden
  // ones. The second row goes on from there, so it also proves a change from a half-faded state.
  for (const Row row : {Row{0.3f, 0.3f, 0.7f}, Row{1, 1, 0}}) {
    SCOPED_TRACE(row.value);
    stirring->ValueChange(row.value);
    // The alphas have to settle on the new progress within this time, as the tolerance below
    // leaves no room for a fade still under way.
    Advance(0.12);
    for (const auto& picture : stirring->displayImgArray)
      EXPECT_NEAR(GroupAlphaOf(picture.get()), row.shown, 1e-4);
    for (const auto& picture : stirring->hideImgArray)
      EXPECT_NEAR(GroupAlphaOf(picture.get()), row.hidden, 1e-4);
  }

  // Raises the control's finish directly instead of turning it with the finger. The view must hide
  // in the same call, while the game's own finish follows between 0.45 s and 0.55 s later.
  control->finEvent.Invoke();
  EXPECT_FALSE(view->isShowing());
  Advance(0.45);
  EXPECT_EQ(finished, 0);
  Advance(0.1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count(kStirred), 1);
}

TEST_F(MixTest, TheStirrersCapStaysUprightWhileATweenTurnsIt) {
  auto* stirring = FindObjectOfType<JiaoBanCtrl>();
  Transform* cap = stirring->jiaoBanBangView->UnRotateSlot.get();
  Transform* spoon = cap->parent();
  // The cap is a child of the spoon, so this turn would carry it along if nothing corrected its
  // world rotation.
  Tweens::LocalRotate(spoon, Vector3{0, 0, 300}, 1, RotateMode::Full);
  for (int frame = 0; frame < 30; ++frame) {
    // Checked after each frame and not just at the end: a cap corrected before the tween's step
    // would be off by one frame's turn, far more than 1e-3 degrees.
    StepFrames(1);
    EXPECT_NEAR(Quaternion::Angle(cap->rotation(), Quaternion::identity()), 0, 1e-3) << frame;
  }
  // Without this the test would also pass if the spoon had never moved.
  EXPECT_GT(spoon->localEulerAngles().z, 100);  // the parent did turn
}

// ------------------------------------------------------------------------------------- blender

TEST_F(MixTest, TheBlenderRunsExactlyWhileItsHandleIsHeld) {
  // The recording backend notes starts and stops, so the loop sound can be counted without playing
  // anything. It goes in before the first press.
  auto recorder = std::make_shared<RecordingAudio>();
  Audio::UseBackend(recorder);
  Audio::AddClip(AudioClip(JiaoBanJiAnimWithDragItem::kLoopSound, true));
  auto* machine = FindObjectOfType<JiaoBanJiAnimWithDragItem>();
  ParticleSystem* spray = machine->liZi.get();
  EXPECT_FALSE(spray->gameObject()->activeSelf());
  // Measured once, with the item at home. The second round presses the same point, so it needs the
  // item to be back there by then.
  const Vector2 handle = Screen(machine->dragItem->transform());
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    finger.Press(handle);
    finger.MoveTo(handle + Vector2{20, 0}, 3);
    EXPECT_TRUE(machine->anim->isPlaying);
    EXPECT_TRUE(spray->gameObject()->activeSelf());
    EXPECT_TRUE(spray->isPlaying());
    // The count equals the round: a hold of several frames starts the loop once, not once per
    // frame. The stop count below follows the same rule.
    EXPECT_EQ(recorder->Count(RecordingAudio::Kind::Start, JiaoBanJiAnimWithDragItem::kLoopSound),
              round);
    finger.Release();
    // The stop is looked for one frame after the lift, not in the lift's own frame.
    StepFrames(1);
    EXPECT_FALSE(machine->anim->isPlaying);
    EXPECT_FALSE(spray->isPlaying());
    EXPECT_EQ(recorder->Count(RecordingAudio::Kind::Stop, JiaoBanJiAnimWithDragItem::kLoopSound),
              round);
    Advance(0.5);  // home again
  }
  // Raises the two events by hand, with no finger involved, to show that the stop event alone is
  // enough to end the animation.
  machine->dragItem->ChildActionStartEvent.Invoke();  // the item's finish stops it too
  machine->dragItem->ChildActionStopEvent.Invoke();
  EXPECT_FALSE(machine->anim->isPlaying);
}

// ----------------------------------------------------------------------------------------- egg

TEST_F(MixTest, TheEggKnocksOpensPoursLeavesAndNeverFinishes) {
  auto* egg = FindObjectOfType<BeatEggsAnim>();
  int finished = 0;
  egg->finEvent.AddListener([&] { ++finished; });
  EXPECT_EQ(GroupAlphaOf(egg->transform()), 0);
  egg->Play();
  EXPECT_EQ(GroupAlphaOf(egg->transform()), 1);
  EXPECT_TRUE(egg->GetComponent<Canvas>()->overrideSorting());
  // Each move starts at the frame the last one ends: the links of the chain run a frame apart.
  Advance(0.48);
  EXPECT_EQ(log.Count("play sound:敲鸡蛋"), 0);
  // The waits add up to 0.54 s here, so the knock sounds between 0.48 s and 0.54 s. The opening
  // sound is held between 0.96 s and 1.04 s in the same way.
  Advance(0.06);
  EXPECT_EQ(log.Count("play sound:敲鸡蛋"), 1);
  Advance(0.42);
  EXPECT_EQ(log.Count("play sound:开鸡蛋"), 0);
  Advance(0.08);  // 1.04 s
  EXPECT_EQ(log.Count("play sound:开鸡蛋"), 1);
  // By the opening the egg has given up its raised sorting and is back at its start position, so
  // the knocking has left no offset behind.
  EXPECT_FALSE(egg->GetComponent<Canvas>()->overrideSorting());
  EXPECT_NEAR(Vector3::Distance(egg->jiDanTran->position(), egg->startPos->position()), 0, 1e-3);
  Advance(0.44);  // 1.48 s: cracked
  // The tolerance of 0.05 allows for a fade that is a frame or so short of its end, since the
  // chain's links add frames to the nominal times.
  EXPECT_NEAR(GroupAlphaOf(egg->display2.get()), 1, 0.05);
  EXPECT_EQ(GroupAlphaOf(egg->display3.get()), 0);
  EXPECT_FALSE(egg->liZi->gameObject()->activeSelf());
  Advance(0.6);  // 2.08 s: opened
  EXPECT_NEAR(GroupAlphaOf(egg->display1.get()), 0, 0.05);
  EXPECT_NEAR(GroupAlphaOf(egg->display2.get()), 0, 0.05);
  EXPECT_NEAR(GroupAlphaOf(egg->display3.get()), 1, 0.05);
  EXPECT_TRUE(egg->liZi->isPlaying());
  EXPECT_GT(GroupAlphaOf(egg->jiDanYe.get()), 0.85);  // the pour has just begun
  Advance(1);                                         // 3.08 s: pouring
  // Wide limits on purpose: this proves that the yolk fades gradually, with the exact end values
  // checked a second later.
  const float yolk = GroupAlphaOf(egg->jiDanYe.get());
  EXPECT_GT(yolk, 0.1);
  EXPECT_LT(yolk, 0.9);
  EXPECT_EQ(log.Count("play sound:daojuchuxian"), 0);
  Advance(1);  // 4.08 s
  EXPECT_NEAR(GroupAlphaOf(egg->jiDanYe.get()), 0, 1e-4);
  EXPECT_NEAR(GroupAlphaOf(egg->jiDanInWan.get()), 1, 1e-4);
  EXPECT_EQ(log.Count("play sound:daojuchuxian"), 1);
  EXPECT_EQ(GroupAlphaOf(egg->transform()), 1);
  Advance(0.5);
  EXPECT_EQ(GroupAlphaOf(egg->transform()), 0);
  // About 6.6 s in all, two seconds after the egg has vanished, so a late finish would still be
  // caught.
  Advance(2);
  EXPECT_EQ(finished, 0);
}

// --------------------------------------------------------------------------------------- stars

TEST_F(MixTest, StarsComeUpOneAtATimeFromTheFourthPlaceRound) {
  struct Row {
    int places;
    std::vector<int> order;
  };
  // Each game starts at index 3 and wraps at the number of places. With 6 places that gives 3, 4,
  // 5, 0 and so on; with 2 places, 3 wraps to 1, then 0, 1, 0.
  const Row rows[] = {{6, {3, 4, 5, 0, 1, 2, 3}}, {4, {3, 0, 1, 2, 3}}, {2, {1, 0, 1, 0}}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.places);
    Places(row.places);
    // Play does not reset starCount, so a game after a finished one would make no star without
    // this line.
    stars->starCount = 0;
    // The limit equals the length of the order, so the game ends just as the listed places run
    // out.
    stars->starCountMax = static_cast<int>(row.order.size());
    stars->Play();
    for (const int place : row.order) {
      ASSERT_EQ(Detector()->targetTrans.size(), 1u);  // one star on the table
      EXPECT_EQ(PlaceOf(WaitingStar()), place);
      TouchStar();
    }
    finger.Release();
    // Touched stars live for 2 s and the finish comes after about 0.5 s, so this wait clears both
    // before the next row.
    Advance(2.5);
  }
  EXPECT_EQ(starsDone, 3);
}

TEST_F(MixTest, EachTouchCountsAtOnceAndTheStarFliesAwayWhileTheStickStaysArmed) {
  stars->Play();
  Transform* first = WaitingStar();
  ASSERT_NE(first, nullptr);
  // The star is destroyed later in the test. A Ref turns false then, while the raw pointer serves
  // just for the comparison made while the star is alive.
  const Ref<Transform> touched = first;
  TouchStar();
  EXPECT_EQ(stars->touchedCount, 1);
  EXPECT_NE(WaitingStar(), first);  // the next one is up
  EXPECT_TRUE(Detector()->isActive);
  EXPECT_TRUE(stars->jiaoBanBang->isPickUp);
  EXPECT_FALSE(stars->jiaoBanBang->isInAction);
  // The batter is told the share done so far, which is 1 / kStars after one touch.
  EXPECT_EQ(log.Count(std::string(kBatterShown) + std::to_string(1.0f / kStars)), 1);
  EXPECT_EQ(log.Count("play sound:shua"), 1);
  EXPECT_EQ(log.Count("play sound:4气球碰撞"), 1);
  Advance(0.22);
  EXPECT_NEAR(Bar(), 1.0f / kStars, 1e-4);
  Advance(0.8);  // 1 s after the touch
  const Vector3 fly = touched->GetComponent<game::MixStarItem>()->flyPos->position();
  EXPECT_NEAR(Vector3::Distance(touched->position(), fly), 0, 1e-3);
  // Now 1.52 s after the touch: the star has reached its fly position and is nearly faded, but
  // still exists.
  Advance(0.5);
  EXPECT_NEAR(GroupAlphaOf(touched.get()), 0.15f, 0.01);
  ASSERT_TRUE(touched);
  Advance(0.5);
  EXPECT_FALSE(touched);  // gone 2 s after the touch
  TouchStar();            // the stick still chases
  EXPECT_EQ(stars->touchedCount, 2);
}

TEST_F(MixTest, TheLastTouchFillsTheBarSendsTheStickHomeAndFinishes) {
  struct Row {
    const char* name;
    bool view;
    double finishAt;
  };
  for (const Row row : {Row{"no view", false, 0.5}, Row{"a view", true, 1.3}}) {
    SCOPED_TRACE(row.name);
    // The component stays on the stick once added, so the row without a view has to come first.
    if (row.view)
      stars->jiaoBanBang->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
          game::DisplayAnimType::Fade;
    stars->starCount = 0;
    stars->Play();
    if (row.view) Advance(0.85);  // the stick arms 0.8 s after it shows
    const int done = starsDone;
    for (int i = 0; i < kStars; ++i) TouchStar();
    EXPECT_EQ(stars->touchedCount, kStars);
    EXPECT_TRUE(Detector()->targetTrans.empty());
    // Either state will do: the stick may still be on its way home or may already have been let
    // go.
    EXPECT_TRUE(stars->jiaoBanBang->isBackHomeAniming || !stars->jiaoBanBang->isPickUp);
    Advance(0.22);
    EXPECT_NEAR(Bar(), 1, 1e-4);
    EXPECT_FALSE(BarShowing());
    // Together with the 0.22 s above this stops 0.03 s before the finish, and the next wait ends
    // 0.03 s after it: 0.47 s and 0.53 s without a view, 1.27 s and 1.33 s with one.
    Advance(row.finishAt - 0.25);
    EXPECT_EQ(starsDone, done);
    Advance(0.06);
    EXPECT_EQ(starsDone, done + 1);
    if (row.view) {
      EXPECT_FALSE(stars->jiaoBanBang->GetComponent<game::ViewItemDisplay>()->isShowing());
    }
    finger.Release();
    Advance(2);
  }
  EXPECT_EQ(log.Count(kStarsDone), 2);
}

TEST_F(MixTest, CountsThatDoNotDivideEvenlyEndAtTheirLastStar) {
  for (const int max : {12, 19, 40}) {
    SCOPED_TRACE(max);
    stars->starCount = 0;
    stars->starCountMax = max;
    stars->Play();
    const int done = starsDone;
    for (int i = 0; i < max; ++i) {
      TouchStar();
      // This holds after the last touch too, because the finish is raised after a delay and not
      // inside the touch.
      EXPECT_EQ(starsDone, done) << i;
    }
    EXPECT_EQ(stars->touchedCount, max);
    // An exact comparison on purpose. Adding 1/12 twelve times in float need not give exactly 1,
    // so a plain running sum could fail here.
    EXPECT_EQ(stars->value, 1);
    EXPECT_EQ(WaitingStar(), nullptr);
    Advance(0.22);
    EXPECT_NEAR(Bar(), 1, 1e-4);
    Advance(0.35);
    EXPECT_EQ(starsDone, done + 1);
    finger.Release();
    Advance(2);
  }
}

TEST_F(MixTest, WithoutPlacesNoStarComesUpAndOneLineSaysSo) {
  Places(0);
  stars->Play();
  EXPECT_EQ(log.Count("no places for stars"), 1);
  EXPECT_TRUE(Detector()->targetTrans.empty());
  EXPECT_EQ(stars->starCount, 0);
  // The extra frames give anything left waiting on the empty list of places a chance to run.
  StepFrames(5);
}

TEST_F(MixTest, WithoutABatterReceiverTheErrorIsLoggedAndTheGameStillEnds) {
  // A bare rectangle has nothing that answers Show, so each touch logs one error. The count of
  // touches must not depend on the batter.
  stars->mianHuDisplay = kit::Rect("PlainBatter", stars)->gameObject();
  stars->Play();
  for (int i = 0; i < kStars; ++i) TouchStar();
  EXPECT_EQ(log.Count("SendMessage Show has no receiver"), kStars);
  EXPECT_EQ(log.Count(kBatterShown), 0);
  Advance(0.6);
  EXPECT_EQ(starsDone, 1);
}

TEST_F(MixTest, ASecondGameAfterAFinishedOneResetsTheShareButMakesNoStar) {
  stars->Play();
  for (int i = 0; i < kStars; ++i) TouchStar();
  finger.Release();
  Advance(1);
  ASSERT_EQ(starsDone, 1);
  // Any value other than 3 would do: the check below shows that Play sets the index back to 3.
  stars->starPosIndex = 2;
  stars->Play();
  EXPECT_EQ(stars->value, 0);
  EXPECT_EQ(stars->touchedCount, 0);
  EXPECT_EQ(stars->starPosIndex, 3);
  EXPECT_EQ(WaitingStar(), nullptr);
  // The used-up count survives Play, which is why no star comes up. Tests that want a second game
  // set starCount to 0 first.
  EXPECT_EQ(stars->starCount, kStars);
}

// ---------------------------------------------------------------------------------------- flip

TEST_F(MixTest, RubbingFlipsThePanAtMostTenTimesASecondAndNeverCompletesIt) {
  auto* pan = FindObjectOfType<MixTurnBottomAnim>();
  float last = pan->target->localEulerAngles().y;
  // Calls the action directly and counts the frames in which the angle changed. The last angle is
  // captured by reference, so it carries over from one call to the next.
  const auto rub = [&](int frames, int callsPerFrame) {
    int flips = 0;
    for (int f = 0; f < frames; ++f) {
      for (int c = 0; c < callsPerFrame; ++c) EXPECT_FALSE(pan->Action1Time(nullptr));
      const float now = pan->target->localEulerAngles().y;
      if (now != last) {
        ++flips;
        EXPECT_NEAR(std::abs(now - last), 180, 1e-3);
        EXPECT_TRUE(now == 0 || now == 180) << now;
      }
      last = now;
      StepFrames(1);
    }
    return flips;
  };
  const int once = rub(60, 1);
  // A gap of six frames between flips gives 10 in 60 frames (0, 6, up to 54); a gap of seven gives
  // 9 (0, 7, up to 56). Both are accepted.
  EXPECT_GE(once, 9);
  EXPECT_LE(once, 10);
  EXPECT_EQ(rub(60, 3), once);  // rubbing faster flips no more
  EXPECT_EQ(pan->value, 0);
  EXPECT_FALSE(game::ProgressBar::Instance()->isShowing);

  // Through the spatula's own detector: flipped, never dropped from its list.
  auto* spatula = GameObject::Find("Spatula")->GetComponent<game::DragItem>();
  finger.Press(Screen(spatula->transform()));
  finger.MoveTo(Screen(pan->transform()), 5);
  const float before = pan->target->localEulerAngles().y;
  bool flipped = false;
  for (int f = 0; f < 60; ++f) {
    // Swings 20 units to either side of the pan's centre, so the pointer moves in each frame while
    // staying near the pan.
    finger.MoveTo(Screen(pan->transform()) + Vector2{f % 2 ? 20.0f : -20.0f, 0}, 1);
    // The result is latched, because every second flip brings the angle back to where it began.
    flipped = flipped || pan->target->localEulerAngles().y != before;
  }
  EXPECT_TRUE(flipped);
  // Action1Time returns false, so the detector keeps the pan as a target and rubbing can go on.
  EXPECT_EQ(spatula->targetTrans().size(), 1u);
  finger.Release();
}

}  // namespace
}  // namespace content::mix
