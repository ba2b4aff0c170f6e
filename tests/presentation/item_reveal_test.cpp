// The ordered reveal (a row shown one element at a time, by hand and by itself) and the two show
// effects: the "new item" flourish and the cross-fade.
#include "presentation/tweens/item_reveal.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/tweens/tween_anims.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::AlphaOf;
using test_support::ExpectNear;
namespace ui = test_support::ui;

using test_support::kFrame64;

// Tests share one `finished` counter, raised by the finishEvent of rows set up with Fill. A test
// that runs several rows or phases has to zero it before it counts again.
class ItemRevealTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    canvas = Build([] { return ui::ScreenCanvas(); });
    owner = Build([&] { return Make("Owner"); });
  }
  // `n` elements in a row under a fresh parent, each at alpha 1.
  Transform* RowParent(int n) {
    return Build([&] {
      RectTransform* parent = ui::Rect("Row", canvas, {0, 0}, {600, 100});
      for (int i = 0; i < n; ++i)
        ui::Rect("Digit" + std::to_string(i), parent, {-200.0f + 200 * i, 0}, {100, 100});
      return static_cast<Transform*>(parent);
    });
  }
  // A template, so that it serves the hand-stepped row and the self-playing one alike. It has to
  // run before Init, which works on the elements put in here. The listener holds the fixture's
  // pointer, so a row must not outlive its test.
  template <class Row>
  void Fill(Row& row, int n) {
    row.owner = owner;
    for (Transform* child : RowParent(n)->children()) row.displayArray.emplace_back(child);
    row.finishEvent.AddListener([this] { ++finished; });
  }
  // The one element at alpha 1 with all others at 0; -1 for none; -2 for anything else.
  static int Shown(const ItemDisplayInOrder& row) {
    int shown = -1;
    for (int i = 0; i < row.count(); ++i) {
      const float a = AlphaOf(row.displayArray[static_cast<std::size_t>(i)]);
      // A second alpha of 1 fails the `shown == -1` half and falls into the branch below. So 1, 0,
      // 0 gives 0, while 1, 1, 0 gives -2, and so does an element still at 0.5.
      if (a == 1 && shown == -1)
        shown = i;
      else if (a != 0)
        return -2;
    }
    return shown;
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }

  Canvas* canvas = nullptr;
  GameObject* owner = nullptr;
  int finished = 0;
};

// ---------------------------------------------------------------------------------- the row

TEST_F(ItemRevealTest, StepsThroughARowOfThreeWithAndWithoutKeepingTheLast) {
  struct Step {
    int shown;
    bool result;
    int finished;
  };
  struct Case {
    bool displayLastItem;
    std::vector<Step> steps;  // after each of four ShowNext calls
  };
  // Keeping the last, the third call reaches element 2, returns false and fires the event; a
  // fourth changes nothing on screen but returns false and fires again. Hiding the last, the third
  // call still returns true, and the fourth clears the row and fires once.
  const std::vector<Case> cases = {
      {true, {{0, true, 0}, {1, true, 0}, {2, false, 1}, {2, false, 2}}},
      {false, {{0, true, 0}, {1, true, 0}, {2, true, 0}, {-1, false, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.displayLastItem ? "keeping the last" : "hiding the last");
    finished = 0;
    ItemDisplayInOrder row;
    Fill(row, 3);
    row.displayLastItem = c.displayLastItem;
    // RowParent leaves the elements at alpha 1, so Init has to hide them. The index then stands at
    // -1, one before the first, which is why the first ShowNext lands on 0.
    row.Init();
    EXPECT_EQ(Shown(row), -1);
    EXPECT_EQ(row.currentIndex, -1);
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      SCOPED_TRACE("call " + std::to_string(k + 1));
      EXPECT_EQ(row.ShowNext(), c.steps[k].result);
      // Long enough for the fades to end; Shown compares with exactly 0 and 1 and would give -2 in
      // the middle of one.
      Run(0.5);
      EXPECT_EQ(Shown(row), c.steps[k].shown);
      EXPECT_EQ(finished, c.steps[k].finished);
    }
  }
}

TEST_F(ItemRevealTest, StepsBackAndTakesTheRowFromTheParent) {
  ItemDisplayInOrder row(owner);
  // displayArray is left empty here, so Init has to fill it from this parent's children, in their
  // order.
  row.displayTranParent = RowParent(3);
  row.finishEvent.AddListener([this] { ++finished; });
  row.autoDisplayFirstItem = true;
  row.Init();
  ASSERT_EQ(row.count(), 3);
  EXPECT_EQ(row.displayArray[2]->gameObject()->name(), "Digit2");
  Run(0.5);
  EXPECT_EQ(Shown(row), 0);
  row.ShowNext();
  row.ShowNext();
  Run(0.5);
  // Drops whatever the two forward steps counted, so that the checks below see the events of
  // ShowFinal alone.
  finished = 0;

  // ShowFinal goes one element back and mirrors ShowNext at the other end: 2 to 1 returns true
  // without an event, 1 to 0 reaches the first element, returns false and fires.
  EXPECT_TRUE(row.ShowFinal());
  Run(0.5);
  EXPECT_EQ(Shown(row), 1);
  EXPECT_EQ(finished, 0);
  EXPECT_FALSE(row.ShowFinal());
  Run(0.5);
  EXPECT_EQ(Shown(row), 0);
  EXPECT_EQ(finished, 1);

  // Play starts over from the first element.
  row.ShowNext();
  // The step just before has moved the index to 1 and started fades. Play must put the index back
  // to 0 at once and still leave element 0 alone on screen when everything has settled.
  row.Play();
  EXPECT_EQ(row.currentIndex, 0);
  Run(0.5);
  EXPECT_EQ(Shown(row), 0);
}

TEST_F(ItemRevealTest, EachKindAnimatesItsOwnWayOrNotAtAll) {
  struct Case {
    DisplayAnimType kind;
    double showTime;  // 0: the alpha never changes after Init
    double hideTime;
  };
  const std::vector<Case> cases = {
      {DisplayAnimType::Fade, 0.5, 0.5},
      {DisplayAnimType::FadeFast, 0.1, 0.1},
      {DisplayAnimType::Scale, 0, 0.1},  // shown at alpha 1 at once, growing out-back
      {DisplayAnimType::Move, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    ItemDisplayInOrder row;
    Fill(row, 2);
    row.displayAnimType = c.kind;
    row.Init();
    const Ref<Transform> first = row.displayArray[0];
    row.ShowNext();
    // Move starts no change of alpha, so the element stays at the 0 that Init gave it, and there
    // is nothing to hide afterwards.
    if (c.kind == DisplayAnimType::Move) {
      Run(1);
      EXPECT_EQ(AlphaOf(first), 0);
      continue;
    }
    if (c.kind == DisplayAnimType::Scale) {
      EXPECT_EQ(AlphaOf(first), 1);
      EXPECT_FLOAT_EQ(first->localScale().x, 0.1f);
      float largest = 0;
      // Looked at after each frame, because a single look at the end would find the settled size
      // of 1 and miss the peak.
      for (int f = 0; f < 32; ++f) {
        StepFrames(1, kFrame64);
        largest = std::max(largest, first->localScale().x);
      }
      EXPECT_GT(largest, 1.02f);  // overshoots, then settles
      EXPECT_NEAR(first->localScale().x, 1, 1e-4f);
    } else {
      // Stopping two frames short and then running those two brackets the length from both sides:
      // the fade must still be under way at the first stop and exactly at 1 by the second.
      Run(c.showTime - 2 * kFrame64);
      EXPECT_GT(AlphaOf(first), 0);
      EXPECT_LT(AlphaOf(first), 1);
      Run(2 * kFrame64);
      EXPECT_EQ(AlphaOf(first), 1);
    }
    row.ShowNext();  // hides the first
    // The same bracket for hiding. Scale takes part too: it grows in by size, but goes out through
    // its alpha in 0.1 s.
    Run(c.hideTime - 2 * kFrame64);
    EXPECT_GT(AlphaOf(first), 0);
    Run(2 * kFrame64);
    EXPECT_EQ(AlphaOf(first), 0);
  }
}

TEST_F(ItemRevealTest, AStepMidFadeTakesOverWithoutCompletingIt) {
  ItemDisplayInOrder row;
  Fill(row, 2);
  row.Init();
  row.ShowNext();
  Run(0.25);
  const Ref<Transform> first = row.displayArray[0];
  const float midway = AlphaOf(first);
  // Both bounds matter: at 0 or 1 the comparison with `midway` below could not tell a fade taken
  // over from one completed or not begun.
  ASSERT_GT(midway, 0);
  ASSERT_LT(midway, 1);
  row.ShowNext();
  EXPECT_EQ(AlphaOf(first), midway);  // not completed to 1
  Run(kFrame64);
  EXPECT_LT(AlphaOf(first), midway);
  row.HideAllImmediate();
  EXPECT_EQ(AlphaOf(row.displayArray[1]), 0);
  // Runs past the end the second element's fade would have had; if it were still alive it would
  // bring the alpha back up.
  Run(0.5);
  EXPECT_EQ(AlphaOf(row.displayArray[1]), 0);  // its fade was ended, not left to finish
}

TEST_F(ItemRevealTest, OutsideTheRowNothingHappens) {
  ItemDisplayInOrder empty;
  empty.Init();
  EXPECT_FALSE(empty.ShowNext());
  EXPECT_FALSE(empty.ShowFinal());

  ItemDisplayInOrder row;
  Fill(row, 2);
  row.Init();
  EXPECT_FALSE(row.ShowFinal());  // from before the first: nothing to show
  Run(0.5);
  EXPECT_EQ(Shown(row), -1);
  // A destroyed element is skipped.
  row.currentIndex = -1;
  DestroyImmediate(row.displayArray[0]->gameObject());
  // A dead element still takes up a step: the first call lands on index 0, shows nothing and
  // returns true, and the second call brings up element 1.
  EXPECT_TRUE(row.ShowNext());
  row.ShowNext();
  Run(0.5);
  EXPECT_EQ(AlphaOf(row.displayArray[1]), 1);
}

// ---------------------------------------------------------------------------------- the walk

TEST_F(ItemRevealTest, TheWalkStepsAtAnEvenPaceToTheLast) {
  ItemDisplayInOrderAuto row;
  Fill(row, 4);
  // 2 s over four elements makes a step every 0.5 s. Init shows element 0 and Play moves to 1 at
  // once, so 2 comes at 0.5 s and the last at 1 s, where the event fires.
  row.duration = 2;
  row.Init();
  EXPECT_EQ(AlphaOf(row.displayArray[0]), 1);
  EXPECT_EQ(AlphaOf(row.displayArray[1]), 0);
  row.Play();
  EXPECT_EQ(row.currentIndex, 1);
  Run(0.5 - kFrame64);
  EXPECT_EQ(row.currentIndex, 1);
  Run(kFrame64);
  EXPECT_EQ(row.currentIndex, 2);
  Run(0.5);
  EXPECT_EQ(row.currentIndex, 3);
  EXPECT_EQ(finished, 1);
  // Time for several more steps, to show that the walk has ended at the last element and does not
  // wrap or hide it.
  Run(2);
  EXPECT_EQ(row.currentIndex, 3);
  EXPECT_EQ(Shown(row), 3);
}

TEST_F(ItemRevealTest, TheWalkWithoutTimeStepsOncePerFrame) {
  ItemDisplayInOrderAuto row;
  Fill(row, 4);
  row.AutoShowFirstItem = false;
  row.Init();
  EXPECT_EQ(Shown(row), -1);
  // With duration left alone there is no wait between steps: Play itself takes the step from -1 to
  // 0, then one frame each brings 1, 2 and 3.
  row.Play();
  EXPECT_EQ(row.currentIndex, 0);
  for (int expected = 1; expected <= 3; ++expected) {
    StepFrames(1, kFrame64);
    EXPECT_EQ(row.currentIndex, expected);
  }
  StepFrames(3, kFrame64);
  EXPECT_EQ(row.currentIndex, 3);
}

TEST_F(ItemRevealTest, TheWalkNeedsAnOwnerAndDiesWithIt) {
  ItemDisplayInOrderAuto loose;
  Fill(loose, 3);
  // Has to come after Fill, which sets the owner. Without one, Play logs an error but still takes
  // its immediate step from 0 to 1; what is lost is the timed part.
  loose.owner = nullptr;
  loose.Init();
  loose.Play();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "ItemDisplayInOrderAuto"));
  Run(1);
  EXPECT_EQ(loose.currentIndex, 1);

  ItemDisplayInOrderAuto row;
  Fill(row, 4);
  row.duration = 2;
  row.Init();
  row.Play();
  // The elements hang under the canvas, not under the owner, so they survive. The index stays at 1
  // because the walk itself ends with the owner.
  Destroy(owner);
  Run(2);
  EXPECT_EQ(row.currentIndex, 1);
}

TEST_F(ItemRevealTest, PlayingTheWalkTwiceDoublesItsPace) {
  ItemDisplayInOrderAuto row;
  Fill(row, 4);
  row.duration = 2;
  row.Init();
  // Each Play steps at once and starts a walk of its own: the index goes 0, 1, 2 here and reaches
  // 3 by 0.5 s, where a single walk would be at 2.
  row.Play();
  row.Play();
  Run(0.5);
  EXPECT_EQ(row.currentIndex, 3);
}

// ---------------------------------------------------------------------------------- show effects

class ItemShowEffectsTest : public ItemRevealTest {
 protected:
  // An element with a picture child "Image" (and a UIRotate unless told not to) carrying T.
  template <class T>
  T* Effect(bool withRotate = true) {
    // The group starts at alpha 0 so that a fade-in can be seen. T is added last, when the picture
    // and the UIRotate are already in place, and AutoStart is off so that any spin comes from
    // Show.
    return Build([&] {
      RectTransform* rect = ui::Rect("Effect", canvas, {0, 0}, {120, 120});
      rect->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
      ui::Rect("Image", rect, {0, 0}, {100, 100});
      if (withRotate) rect->gameObject()->AddComponent<UIRotate>()->AutoStart = false;
      return rect->gameObject()->AddComponent<T>();
    });
  }
};

TEST_F(ItemShowEffectsTest, TheFlourishFadesInSpinsJumpsAndEndsWithTheLevelUpSound) {
  auto* effect = Effect<ItemShowAnim>();
  effect->image = effect->transform()->Find("Image");
  effect->gameObject()->SendMessage("Show");
  Run(0.25);
  EXPECT_EQ(AlphaOf(effect->transform()), 1);
  EXPECT_NE(effect->transform()->localEulerAngles().z, 0);  // spinning
  Run(0.25);
  ExpectNear(effect->image->localPosition(), {0, 150, 0});
  // Brings the total to one frame short of 2 s: the picture is still in the air and the sound has
  // not played. The next frame must both land it and play the sound.
  Run(1.5 - kFrame64);
  EXPECT_EQ(log.Count("play sound:小升级"), 0);
  EXPECT_GT(effect->image->localPosition().y, 0);
  Run(kFrame64);
  EXPECT_EQ(log.Count("play sound:小升级"), 1);
  ExpectNear(effect->image->localPosition(), {0, 0, 0});
  // Compared exactly half a second later, so even a slow leftover spin would show.
  const float stopped = effect->transform()->localEulerAngles().z;
  Run(0.5);
  EXPECT_EQ(effect->transform()->localEulerAngles().z, stopped);
}

TEST_F(ItemShowEffectsTest, TheFlourishWithoutASpinStillJumps) {
  auto* effect = Effect<ItemShowAnim>(false);
  effect->image = effect->transform()->Find("Image");
  effect->Show();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no UIRotate"));
  // Same times as with the spin, top at 0.5 s and landing with the sound at 2 s: the missing
  // UIRotate costs a warning and nothing else.
  Run(0.5);
  ExpectNear(effect->image->localPosition(), {0, 150, 0});
  Run(1.5);
  EXPECT_EQ(log.Count("play sound:小升级"), 1);
}

TEST_F(ItemShowEffectsTest, TheCrossFadeAnswersEveryNameAndFindsItsPictures) {
  auto* change = Build([&] {
    RectTransform* rect = ui::Rect("Change", canvas, {0, 0}, {120, 120});
    ui::Rect("new", rect, {0, 0}, {100, 100});
    ui::Rect("old", rect, {0, 0}, {100, 100});
    ui::Rect("mine", rect, {0, 0}, {100, 100});
    return rect->gameObject()->AddComponent<ItemFadeChange>();
  });
  Transform* mine = change->transform()->Find("mine");
  change->itemOld = mine;  // one reference set: only the missing one is looked up
  change->EditorInit();
  EXPECT_EQ(change->itemNew.get(), change->transform()->Find("new"));
  EXPECT_EQ(change->itemOld.get(), mine);
  EXPECT_EQ(AlphaOf(change->itemOld), 1);
  EXPECT_EQ(AlphaOf(change->itemNew), 0);

  for (const std::string name : {"Play", "Show", "AnimPlay", "PlayAnim"}) {
    SCOPED_TRACE(name);
    // Puts the alphas back to 1 for the old picture and 0 for the new one. Without it the later
    // names would start from a finished cross-fade and pass without doing anything.
    change->EditorInit();
    change->gameObject()->SendMessage(name);
    Run(0.25);
    EXPECT_GT(AlphaOf(change->itemNew), 0);
    EXPECT_LT(AlphaOf(change->itemNew), 1);
    Run(0.25);
    EXPECT_EQ(AlphaOf(change->itemOld), 0);
    EXPECT_EQ(AlphaOf(change->itemNew), 1);
  }

  auto* bare = Build([&] {
    return ui::Rect("Bare", canvas, {0, 0}, {10, 10})->gameObject()->AddComponent<ItemFadeChange>();
  });
  bare->EditorInit();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ItemFadeChange"));
  bare->Play();  // nothing to fade, nothing fails
}

}  // namespace
}  // namespace game
