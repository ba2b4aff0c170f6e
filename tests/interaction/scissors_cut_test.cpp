// Scissors and cuts along a path: the prop's snip and loop, the stretched line, the two
// segment-by-segment cutting managers (driven through the scissors' detector by real pointer
// input, and point by point), and the one-run cut of a whole path.
#include "interaction/canvas/scissors_cut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {

// Counts the "AnimPlay" messages it receives.
class SnipCounter : public platform::Behaviour {
  COMPONENT(SnipCounter, platform::Behaviour)
 public:
  int count = 0;
  void AnimPlay() { ++count; }
};
// AnimPlay is listed so that it can be called by name: the cutting manager is given just the
// GameObject and knows nothing of this class.
REGISTER_COMPONENT(SnipCounter, METHOD(AnimPlay))

// Scissors whose arming waits (for a show that must wait for the pick-up).
class LazyScissors : public DragItem {
  COMPONENT(LazyScissors, DragItem)
 public:
  // Doing nothing here leaves the scissors unarmed after the game's Play, which is the state the
  // pick-up test needs.
  void Play() override {}
};
REGISTER_COMPONENT(LazyScissors)

namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::AlphaOf;
using test_support::ExpectNear;

using test_support::kFrame64;
constexpr Vector2 kScissorsHome{-700, -300};

// The z angle in (-180, 180].
float AngleZ(const Transform* t) {
  // Euler angles may come back as 0 to 360, so a blade turned by -14 degrees can read as 346.
  // Taking off 360 gives -14 again, which can be compared with the expected angle. Exactly -180
  // becomes 180.
  float z = t->localRotation().EulerAngles().z;
  while (z > 180) z -= 360;
  while (z <= -180) z += 360;
  return z;
}

class ScissorsTest : public test_support::WorldTest {
 protected:
  // MakeStage has to run first, because the prop takes `bit` as its prefab.
  JianDaoCtrl* Prop(const std::string& name, Component* parent) {
    auto* prop =
        ui::Rect(name, parent, {0, 0}, {80, 80})->gameObject()->AddComponent<JianDaoCtrl>();
    prop->item1 = ui::Rect("Blade1", prop);
    prop->item2 = ui::Rect("Blade2", prop);
    prop->prefab = bit;
    // Each snip leaves one copy of the bit under this object, so its child count serves as the
    // number of snips made by this prop.
    prop->export_ = ui::Rect(name + "Bits", parent);
    return prop;
  }
  void MakeStage() {
    canvas = ui::ScreenCanvas();
    RectTransform* b = ui::Rect("Bit", canvas);
    // The bit is just a pattern to copy, so it stays inactive itself.
    b->gameObject()->SetActive(false);
    bit = b->gameObject();
  }
  DragItem* MakeScissors(Component* parent) {
    // The scissors sit at the centre of a home object of their own. What a drag changes is their
    // parent, which a test can compare with a point or with the slot.
    RectTransform* home = ui::Rect("ScissorsHome", parent, kScissorsHome, {100, 100});
    Image* icon = ui::Image("Scissors", home, {0, 0}, {90, 90});
    auto* scissors = icon->gameObject()->AddComponent<DragItem>();
    scissors->AddActionTrigger();
    return scissors;
  }

  Canvas* canvas = nullptr;
  Ref<GameObject> bit;
};

TEST_F(ScissorsTest, ASnipOpensCrossesAndClosesInTimeSquared) {
  struct Case {
    float time;
    // The legs end at 1/4, 3/4 and all of time squared. For time 1 that is 16, 48 and 64 frames.
    // For 0.5 the whole snip lasts 0.25 s, or 16 frames, with legs ending at 4, 12 and 16.
    int open, cross, close;  // frames of 1/64 s to each leg's end
  } cases[] = {{1, 16, 48, 64}, {0.5f, 4, 12, 16}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    JianDaoCtrl* prop = Build([&] {
      MakeStage();
      return Prop("Prop", canvas);
    });
    prop->time = c.time;
    // The log is not cleared between the cases, so the sound is counted from this baseline.
    const int sounds = log.Count("play sound:剪子");
    prop->AnimPlay();
    EXPECT_EQ(log.Count("play sound:剪子"), sounds + 1);
    EXPECT_EQ(prop->export_->childCount(), 1);
    // The blades turn by opposite angles: open at 14 and -14, crossed past each other at -6 and 6,
    // then back to 0. Each step below covers the difference between two leg ends.
    StepFrames(c.open, kFrame64);
    EXPECT_NEAR(AngleZ(prop->item1.get()), 14, 0.5f);
    EXPECT_NEAR(AngleZ(prop->item2.get()), -14, 0.5f);
    StepFrames(c.cross - c.open, kFrame64);
    EXPECT_NEAR(AngleZ(prop->item1.get()), -6, 0.5f);
    EXPECT_NEAR(AngleZ(prop->item2.get()), 6, 0.5f);
    StepFrames(c.close - c.cross, kFrame64);
    EXPECT_NEAR(AngleZ(prop->item1.get()), 0, 0.5f);
    EXPECT_NEAR(AngleZ(prop->item2.get()), 0, 0.5f);
    // The two test methods set the open and the crossed pose at once, with no frame stepped, which
    // is why the tolerance can be so much tighter.
    prop->TestAnim1();
    EXPECT_NEAR(AngleZ(prop->item2.get()), -14, 1e-3f);
    prop->TestAnim2();
    EXPECT_NEAR(AngleZ(prop->item1.get()), -6, 1e-3f);
    // Everything in the case hangs below the canvas, so destroying it clears the stage before the
    // next case builds another.
    Destroy(canvas->gameObject());
    StepFrames(1, kFrame64);
  }
}

TEST_F(ScissorsTest, OneLoopKeyForAllScissors) {
  JianDaoCtrl *a = nullptr, *b = nullptr;
  Build([&] {
    MakeStage();
    a = Prop("A", canvas);
    b = Prop("B", canvas);
    return 0;
  });
  StepFrames(1, kFrame64);
  a->AnimLoopPlay();
  StepFrames(2, kFrame64);
  EXPECT_EQ(a->export_->childCount(), 1);
  b->AnimLoopPlay();  // replaces the first
  // One second at a snip every half second gives snips at about 0 and 0.5 s, with the one at 1.0 s
  // falling on the edge, hence two or three. The count of `a` stays at 1 because its loop was
  // replaced.
  StepFrames(64, kFrame64);
  EXPECT_EQ(a->export_->childCount(), 1);
  EXPECT_GE(b->export_->childCount(), 2);
  EXPECT_LE(b->export_->childCount(), 3);  // a snip every 0.5 s
  // Stopping through `a` ends the loop that `b` started, since the key belongs to all props
  // together and not to one of them.
  a->AnimLoopStop();                       // either stops it
  const int snips = b->export_->childCount();
  StepFrames(64, kFrame64);
  EXPECT_EQ(b->export_->childCount(), snips);
}

TEST_F(ScissorsTest, TheLineIsLaidBetweenItsEndsOnACanvasCentredOnTheOrigin) {
  DrawLineManager *line = nullptr, *shown = nullptr;
  Build([&] {
    MakeStage();
    for (DrawLineManager** m : {&line, &shown}) {
      *m = ui::Rect("Line", canvas)->gameObject()->AddComponent<DrawLineManager>();
      (*m)->image = ui::Image("Picture", *m, {0, 0}, {12, 50});
      (*m)->startPos = ui::Rect("Start", canvas, {100, 100});
      (*m)->endPos = ui::Rect("End", canvas, {280, 340});  // 180 across, 240 up: 300 apart
    }
    // One line is asked to show from the start and the other is not, so the first frame must leave
    // one picture active and hide the other.
    shown->isShowing = true;
    return 0;
  });
  StepFrames(1, kFrame64);
  EXPECT_FALSE(line->image->gameObject()->activeSelf());
  EXPECT_TRUE(shown->image->gameObject()->activeSelf());
  // The test never assigns the canvas; the line found it by itself.
  EXPECT_EQ(shown->canvas.get(), canvas);
  line->Show();
  StepFrames(1, kFrame64);
  auto* rect = static_cast<RectTransform*>(line->image->transform());
  // The picture is centred halfway between the ends: (100 + 280) / 2 = 190 and (100 + 340) / 2 =
  // 220, at 100 canvas units to one world unit.
  ExpectNear(rect->position(), Vector3{1.9f, 2.2f, 0});
  // The picture's height becomes the distance between the ends, the root of 180² + 240², which is
  // 300, while its width stays as it was.
  EXPECT_NEAR(rect->sizeDelta().y, 300, 1e-2f);
  EXPECT_NEAR(rect->sizeDelta().x, 12, 1e-4f);
  // The picture's up axis points from the start to the end: 180 / 300 = 0.6 and 240 / 300 = 0.8.
  ExpectNear(rect->up(), Vector3{0.6f, 0.8f, 0});
  line->Hide();
  EXPECT_FALSE(line->isShowing);
  EXPECT_FALSE(line->image->gameObject()->activeSelf());
}

// A path of points 300 apart along y = 0 under a cutting manager of kind M, with the scissors
// below it, a line, a prop, a panel and `pieces` cut pieces.
template <class M>
class CutPathTest : public ScissorsTest {
 protected:
  void MakePath(int points, int pieces, bool extraReaction = false) {
    Build([&] {
      MakeStage();
      RectTransform* root = ui::Rect("Path", canvas, {0, 0}, {10, 10});
      manager = root->gameObject()->AddComponent<M>();
      for (int i = 0; i < points; ++i) {
        Image* point = ui::Image("P" + std::to_string(i), root, {-450.0f + 300 * i, 0}, {60, 60});
        // The points must not catch pointer rays, so that they cannot get in the way of the
        // scissors being pressed and dragged across them.
        point->raycastTarget = false;
        auto* reaction = point->gameObject()->AddComponent<DragDrawLineItemAnim>();
        reaction->imgNew = ui::Rect("New", point)->gameObject();
        manager->pointArray.emplace_back(point->transform());
      }
      // Made after the points and left out of pointArray, so the manager meets a reaction that has
      // no point of its own. With three points it gets number 3.
      if (extraReaction)
        extra = ui::Rect("Extra", root)->gameObject()->AddComponent<DragDrawLineItemAnim>();
      for (int i = 0; i < pieces; ++i)
        manager->displayArray.emplace_back(ui::Rect("Piece" + std::to_string(i), root));
      auto* line = ui::Rect("Line", root)->gameObject()->AddComponent<DrawLineManager>();
      line->image = ui::Image("Picture", line, {0, 0}, {10, 10});
      // The line asks to be shown from the start, so finding it at alpha 0 after set-up is the
      // manager's doing.
      line->isShowing = true;
      manager->drawLineManager = line;
      slot = ui::Rect("Slot", canvas, {700, -300});
      manager->dragItemSlot = slot;
      manager->dragItem = scissors = MakeScissors(canvas);
      manager->jianDaoMoveSlot = ui::Rect("Travelling", root);
      auto* panel = ui::Rect("Panel", canvas)->gameObject()->AddComponent<ViewItemDisplay>();
      panel->HideAtStart = false;
      panel->ShowAtStart = true;
      manager->gongJuView = panel;
      // Called inside the build once the canvas and the manager exist, so each kind can add the
      // parts it needs before the first frame runs the set-up.
      Configure();
      return 0;
    });
    StepFrames(1, kFrame64);
    manager->finEvent.AddListener([this] { ++finished; });
  }
  virtual void Configure() {}
  // The index must be below the number of points given to MakePath; nothing here checks it.
  Transform* P(int i) const { return manager->pointArray[static_cast<std::size_t>(i)].get(); }
  DragDrawLineItemAnim* R(int i) const {
    return P(i)->gameObject()->template GetComponent<DragDrawLineItemAnim>();
  }
  Transform* Travelling() const { return manager->jianDaoMoveSlot.get(); }
  Transform* Line() const { return manager->drawLineManager->transform(); }

  M* manager = nullptr;
  DragItem* scissors = nullptr;
  DragDrawLineItemAnim* extra = nullptr;
  RectTransform* slot = nullptr;
  int finished = 0;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
};

class CutPath2Test : public CutPathTest<DragDrawLineManager2> {
 protected:
  // This kind cuts with a JianDaoCtrl of its own, so the snips are counted through the prop's
  // sound.
  void Configure() override { manager->jianDaoCtrl = Prop("Prop", canvas); }
};

TEST_F(CutPath2Test, SetUpGivesThePointsTheirTimesAndHidesThePiecesThePropAndTheLine) {
  MakePath(4, 3);
  // Point 0 has no segment before it to cut and holds the scissors for just 0.1 s. The later
  // points hold them for 0.75 s, long enough for the 0.7 s cut.
  EXPECT_FLOAT_EQ(R(0)->animTime, 0.1f);
  EXPECT_FLOAT_EQ(R(3)->animTime, 0.75f);
  EXPECT_FALSE(R(2)->imgNew->activeSelf());
  EXPECT_FALSE(Travelling()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(manager->displayArray[1].get()), 0);
  EXPECT_FLOAT_EQ(AlphaOf(Line()), 0);
}

TEST_F(CutPath2Test, FourPointsCutSegmentBySegmentAndTheScissorsAreParked) {
  MakePath(4, 3);
  manager->Play();
  EXPECT_EQ(manager->index, 0);
  ASSERT_EQ(scissors->targetTrans().size(), 4u);
  EXPECT_EQ(manager->drawLineManager->startPos.get(), P(0));

  finger.Press(test_support::ScreenPointOf(scissors));
  finger.MoveTo(test_support::ScreenPointOf(P(0)), 8);
  // Point 0: no cut; the scissors' home and the line's start there; handed back at 0.1 s.
  EXPECT_EQ(manager->index, 1);
  EXPECT_EQ(scissors->oldParent.get(), P(0));
  EXPECT_TRUE(R(0)->imgNew->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(Line()), 1);
  EXPECT_FALSE(Travelling()->gameObject()->activeSelf());
  // Eight frames are 0.125 s, just past the 0.1 s hold of point 0.
  StepFrames(8, kFrame64);
  EXPECT_FALSE(scissors->isInAction);

  const int snips = log.Count("play sound:剪子");
  finger.MoveTo(test_support::ScreenPointOf(P(1)), 8);
  // Point 1: the scissors away, the prop from point 0 to point 1 in 0.7 s, two snips.
  ASSERT_EQ(manager->index, 2);
  EXPECT_FALSE(scissors->gameObject()->activeSelf());
  EXPECT_FALSE(Line()->gameObject()->activeSelf());
  EXPECT_TRUE(Travelling()->gameObject()->activeSelf());
  EXPECT_EQ(log.Count("play sound:剪子"), snips + 1);
  // 22 frames are 0.34 s, about half of the 0.7 s run, so the prop should be near the middle of
  // the segment.
  StepFrames(22, kFrame64);  // ~0.35 s
  EXPECT_NEAR(Travelling()->position().x, (P(0)->position().x + P(1)->position().x) / 2, 0.15f);
  StepFrames(12, kFrame64);  // 0.53 s
  EXPECT_EQ(log.Count("play sound:剪子"), snips + 2);
  StepFrames(14, kFrame64);  // 0.75 s: handed back while still away
  EXPECT_FALSE(scissors->isInAction);
  EXPECT_FALSE(scissors->gameObject()->activeSelf());
  const int sounds = log.Count("play sound:小成功");
  // Now 22 + 12 + 14 + 4 = 52 frames, or 0.81 s. The scissors come back slightly after their hold
  // has ended, and until then they stay inactive although they are no longer in action.
  StepFrames(4, kFrame64);  // 0.8 s: back, piece 0 revealed
  EXPECT_TRUE(scissors->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(AlphaOf(scissors->transform()), 1);
  EXPECT_FALSE(Travelling()->gameObject()->activeSelf());
  EXPECT_TRUE(Line()->gameObject()->activeSelf());
  EXPECT_EQ(log.Count("play sound:小成功"), sounds + 1);
  // Gives the revealed piece about half a second to fade in fully. Piece 1 must still be
  // invisible, since its segment has not been cut.
  StepFrames(34, kFrame64);
  EXPECT_FLOAT_EQ(AlphaOf(manager->displayArray[0].get()), 1);
  EXPECT_FLOAT_EQ(AlphaOf(manager->displayArray[1].get()), 0);

  finger.MoveTo(test_support::ScreenPointOf(P(2)), 8);
  // 56 frames are 0.875 s, past the return at 0.8 s, so the scissors are back under the finger
  // before it moves to the last point.
  StepFrames(56, kFrame64);
  EXPECT_EQ(finished, 0);
  finger.MoveTo(test_support::ScreenPointOf(P(3)), 8);
  // The finger is still down when the path finishes. The line fades, the scissors move under the
  // slot and the panel closes without waiting for the release.
  StepFrames(48, kFrame64);  // the last hand-back at 0.75 s: no target left
  EXPECT_EQ(finished, 1);
  EXPECT_FLOAT_EQ(AlphaOf(Line()), 0);
  EXPECT_EQ(scissors->transform()->parent(), slot);
  EXPECT_FALSE(manager->gongJuView->isShowing());
  finger.Release();
  // The release must not send the scissors back to a point: they settle at the centre of the slot,
  // and the finish is not raised again.
  StepFrames(40, kFrame64);
  ExpectNear(scissors->transform()->localPosition(), Vector3{});
  EXPECT_FLOAT_EQ(AlphaOf(manager->displayArray[2].get()), 1);
  EXPECT_EQ(finished, 1);
}

TEST_F(CutPath2Test, MissingPiecesAndAnExtraReactionAreLoggedAndTheScissorsStillFinish) {
  // Three points make two segments, which need pieces 0 and 1, but there is just piece 0. The
  // extra reaction later asks for a piece 2 as well.
  MakePath(3, 1, true);
  manager->Play();
  finger.Press(test_support::ScreenPointOf(scissors));
  for (int i = 0; i < 3; ++i) {
    finger.MoveTo(test_support::ScreenPointOf(P(i)), 8);
    StepFrames(56, kFrame64);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no cut piece 1"));
  // A missing piece costs the reveal and nothing else; the path still reaches its end, once.
  EXPECT_EQ(finished, 1);
  extra->AnimPlay(scissors->gameObject());  // a reaction outside the path
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no point 3"));
  // The extra reaction's missing point is reported at once, its missing piece when the cut would
  // have ended, so the test waits out that time.
  StepFrames(56, kFrame64);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no cut piece 2"));
}

class CutPath3Test : public CutPathTest<DragDrawLineManager3> {
 protected:
  void Configure() override {
    receiver = ui::Rect("Receiver", canvas)->gameObject()->AddComponent<SnipCounter>();
    // This kind has no prop. It sends "AnimPlay" to an object instead, so each message the
    // receiver counts is one snip.
    manager->dragItemAnimCtrl = receiver->gameObject();
  }
  SnipCounter* receiver = nullptr;
};

TEST_F(CutPath3Test, ASegmentTakesOneAndAHalfSecondsWithFourSnipsAndEndsOnce) {
  MakePath(3, 2);
  EXPECT_FLOAT_EQ(R(1)->animTime, 2);
  manager->Play();
  // A second Play must not double anything: the snip counts and the single finish below would both
  // show it.
  manager->Play();
  // The reactions are called directly, without a pointer, so the times below count from the call
  // itself. Point 0 makes no cut here either.
  R(0)->AnimPlay(scissors->gameObject());
  EXPECT_EQ(receiver->count, 0);
  R(1)->AnimPlay(scissors->gameObject());
  EXPECT_TRUE(scissors->gameObject()->activeSelf()) << "only faded";
  EXPECT_FLOAT_EQ(AlphaOf(scissors->transform()), 0);
  StepFrames(1, kFrame64);
  EXPECT_EQ(receiver->count, 1);
  // 49 frames in all, or 0.77 s: about half of the 1.5 s run, with the snips at 0 and 0.5 s behind
  // it.
  StepFrames(48, kFrame64);  // 0.77 s
  EXPECT_EQ(receiver->count, 2);
  EXPECT_NEAR(Travelling()->position().x, (P(0)->position().x + P(1)->position().x) / 2, 0.1f);
  // 97 frames, or 1.52 s. The snips at 1.0 and 1.5 s have been added and the prop has arrived, but
  // the scissors stay invisible until the reaction's 2 s are over.
  StepFrames(48, kFrame64);  // 1.52 s
  EXPECT_EQ(receiver->count, 4);
  ExpectNear(Travelling()->position(), P(1)->position());
  EXPECT_FLOAT_EQ(AlphaOf(scissors->transform()), 0);
  StepFrames(32, kFrame64);  // 2.02 s
  EXPECT_FLOAT_EQ(AlphaOf(scissors->transform()), 1);
  EXPECT_FALSE(Travelling()->gameObject()->activeSelf());
  // Stands for the moment when the scissors have used up their targets, which the direct calls
  // above never bring about.
  scissors->finEvent.Invoke();  // no target left
  EXPECT_EQ(finished, 1);
}

// One-run cuts of a path of three points.
class ScissorsGameTest : public ScissorsTest {
 protected:
  void MakeGame(int points, bool lazy = false) {
    Build([&] {
      MakeStage();
      RectTransform* root = ui::Rect("Game", canvas, {0, 0}, {10, 10});
      RectTransform* parent = ui::Rect("Points", root);
      for (int i = 0; i < points; ++i) {
        Image* point = ui::Image("P" + std::to_string(i), parent, {-300.0f + 300 * i, 0}, {60, 60});
        point->gameObject()->AddComponent<DragItemAnimLauncher>();
        if (i == 0) {
          auto* pulse = ui::Rect("Pulse", point)->gameObject()->AddComponent<UIScaleAnim>();
          // Kept from starting by itself, so a running pulse later is proof that the game's Play
          // started it.
          pulse->autoStart = false;
        }
      }
      travelling = ui::Rect("Travelling", root);
      game = root->gameObject()->AddComponent<DrawLineAndScissorsGame>();
      game->pointParent = parent;
      game->jianDaoMoveSlot = travelling;
      game->jianDaoCtrl = Prop("Prop", canvas);
      // With fewer than two points the game cannot take its end from the path, so the scene
      // supplies one. The test then checks that it is kept.
      if (points < 2)
        game->endPos = ui::Rect("SceneEnd", canvas)
                           ->gameObject()
                           ->AddComponent<DragItemAnimLauncher>()
                           ->transform();
      root->gameObject()->AddComponent<ViewItemDisplay>();
      if (lazy) {
        Image* icon = ui::Image("Lazy", canvas, kScissorsHome, {90, 90});
        auto* item = icon->gameObject()->AddComponent<LazyScissors>();
        item->AddActionTrigger();
        scissors = item;
      } else {
        scissors = MakeScissors(canvas);
      }
      game->jianDaoDragItem = scissors;
      return 0;
    });
    StepFrames(1, kFrame64);
    game->finEvent.AddListener([this] { ++finished; });
  }
  RectTransform* travelling = nullptr;
  DrawLineAndScissorsGame* game = nullptr;
  DragItem* scissors = nullptr;
  int finished = 0;
};

TEST_F(ScissorsGameTest, TheRunSnipsEveryHalfSecondAndFinishesAfterAnimTime) {
  struct Case {
    float animTime;
    int snips;
    int frames;  // of 1/64 s until the finish
  } cases[] = {{2, 4, 128}, {1.2f, 2, 77}, {1.25f, 2, 80}, {1.75f, 4, 112}, {0, 1, 0}};
  // The number of snips is animTime / 0.5 rounded to the nearest whole, with halves going to the
  // even number and at least one snip: 1.2 gives 2.4 and so 2, 1.25 gives 2.5 and so 2, 1.75 gives
  // 3.5 and so 4, and 0 still gives 1. The frames are animTime times 64, so 1.2 s is 76.8, taken
  // as 77.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.animTime);
    MakeGame(3);
    game->animTime = c.animTime;
    game->Play();
    StepFrames(64, kFrame64);  // the game shown (its display scales it in)
    const int snips = log.Count("play sound:剪子");
    // The run starts from the last point's finish event, so the test raises that event instead of
    // dragging the scissors along the path.
    game->endPos->GetComponent<DragItemAnimLauncher>()
        ->finEvent.Invoke();  // the last reaction ends
    // With no time to run, the finish happens inside the Invoke above, and the scissors are
    // already back.
    if (c.frames == 0) {
      EXPECT_EQ(finished, 1);
      EXPECT_TRUE(scissors->gameObject()->activeSelf());
    } else {
      EXPECT_FALSE(scissors->gameObject()->activeSelf());
      EXPECT_FLOAT_EQ(AlphaOf(travelling), 1);
      // Stops two frames short and then goes one frame past the expected end, which leaves a frame
      // of rounding on either side of the finish.
      StepFrames(c.frames - 2, kFrame64);
      EXPECT_EQ(finished, 0);
      StepFrames(3, kFrame64);
      EXPECT_EQ(finished, 1);
      EXPECT_TRUE(scissors->gameObject()->activeSelf());
      ExpectNear(travelling->position(), game->endPos->position());
      EXPECT_FLOAT_EQ(AlphaOf(travelling), 0);
    }
    EXPECT_EQ(log.Count("play sound:剪子"), snips + c.snips);
    Destroy(canvas->gameObject());
    StepFrames(1, kFrame64);
    // The counter belongs to the fixture and outlives the game, so it has to start again from 0
    // for the next case.
    finished = 0;
  }
}

TEST_F(ScissorsGameTest, PlayShowsTheGameAndPulsesTheFirstPoint) {
  MakeGame(3);
  // The test assigns neither end for a path of three points; the game took the first and last
  // child of pointParent during set-up.
  EXPECT_EQ(game->startPos.get(), game->pointParent->GetChild(0));
  EXPECT_EQ(game->endPos.get(), game->pointParent->GetChild(2));
  game->Play();
  EXPECT_EQ(scissors->targetTrans().size(), 3u);
  // These scissors are armed by Play itself, so the game is shown straight away and does not wait
  // for a pick-up.
  EXPECT_TRUE(scissors->isActive);
  EXPECT_TRUE(game->GetComponent<ViewItemDisplay>()->isShowing());
  EXPECT_TRUE(game->startPos->gameObject()->GetComponentInChildren<UIScaleAnim>()->isPlaying);
}

TEST_F(ScissorsGameTest, UnarmedScissorsShowTheGameAtThePickUp) {
  MakeGame(3, true);
  game->Play();
  EXPECT_FALSE(game->GetComponent<ViewItemDisplay>()->isShowing());
  // Raising the pick-up event by hand is enough: the game listens for it when it finds the
  // scissors still unarmed after Play.
  scissors->ChildActionStartEvent.Invoke();
  EXPECT_TRUE(game->GetComponent<ViewItemDisplay>()->isShowing());
}

TEST_F(ScissorsGameTest, TooFewPointsAndNoScissorsAreLogged) {
  MakeGame(1);
  EXPECT_TRUE(log.Contains("节点数量太少"));
  EXPECT_EQ(game->endPos->gameObject()->name(), "SceneEnd");
  // Without scissors there is nothing to arm, so Play logs an error and the test goes on.
  game->jianDaoDragItem = nullptr;
  game->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "jianDao is null"));
}

TEST_F(ScissorsGameTest, ALastPointWithoutReactionAndAMissingPropAreNamedOnceAndTheRunEnds) {
  DrawLineAndScissorsGame *bare = nullptr, *noProp = nullptr;
  Build([&] {
    MakeStage();
    RectTransform* points = ui::Rect("Points", canvas);
    // Both games share these two points, and neither point has a DragItemAnimLauncher, so each
    // game reports the gap under its own name.
    ui::Rect("A", points);
    ui::Rect("B", points);  // no reaction
    bare = ui::Rect("Bare", canvas)->gameObject()->AddComponent<DrawLineAndScissorsGame>();
    bare->pointParent = points;
    bare->jianDaoMoveSlot = ui::Rect("Travelling", canvas);
    noProp = ui::Rect("NoProp", canvas)->gameObject()->AddComponent<DrawLineAndScissorsGame>();
    noProp->pointParent = points;
    return 0;
  });
  StepFrames(1, kFrame64);
  EXPECT_EQ(log.Count("DrawLineAndScissorsGame on 'Bare': no DragItemAnimLauncher on endPos"), 1);
  EXPECT_EQ(log.Count("DrawLineAndScissorsGame on 'NoProp': no DragItemAnimLauncher on endPos"), 1);
  // The last point is still taken as the end although it has no reaction to listen to.
  EXPECT_EQ(bare->endPos.get(), bare->pointParent->GetChild(1));
  EXPECT_EQ(noProp->endPos.get(), noProp->pointParent->GetChild(1));
  // Without the prop the run is not shown, but its time passes and the game ends.
  int finished = 0;
  noProp->finEvent.AddListener([&] { ++finished; });
  // No reaction can start the run here, so DragEnd is called directly.
  noProp->DragEnd();
  Advance(noProp->animTime + 0.1, kFrame64);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count("DrawLineAndScissorsGame on 'NoProp': no jianDaoMoveSlot"), 1);
  // The missing parts must be handled by the game's own checks and not show up as exceptions
  // caught elsewhere.
  EXPECT_FALSE(log.Contains("Exception in"));
  EXPECT_FALSE(log.Contains("MySuperInvoke:"));
}

}  // namespace
}  // namespace game
