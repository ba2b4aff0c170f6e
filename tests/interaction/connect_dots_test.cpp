// Connect-the-dots drawings: a pen dragged through the points by real pointer input (fill,
// guides, particles, the finish), drawings of one and no point, the pen's targets and draw
// order, the curve twin, and the manager playing several drawings with one pen.
#include "interaction/canvas/connect_dots.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interaction/drag/drag_item.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::ExpectNear;

using test_support::kFrame64;
// Canvas units from the centre. The drawings' points start at x = -500, so the 80-wide pen resting
// here touches none of them before a drag.
constexpr Vector2 kPenHome{-700, -300};

// Scenes are built by calling MakeStage first and Drawing after it, since Drawing copies `spark`
// into the drawing. One stepped frame must follow before a test reads the gathered points or plays
// the drawing.
class ConnectDotsTest : public test_support::WorldTest {
 protected:
  // A drawing of `points` points 200 apart in a row at height `y` under `parent`.
  template <class T = DragDrawLine>
  T* Drawing(const std::string& name, Transform* parent, int points, float y) {
    // The line picture is a sibling of the drawing, while the points are its children. The line
    // has to be of the Filled type because the tests read progress from its fillAmount.
    auto* drawing = ui::Rect(name, parent, {0, 0}, {10, 10})->gameObject()->AddComponent<T>();
    Image* line = ui::Image(name + "Line", parent, {0, y}, {1000, 20});
    line->imageType = Image::Type::Filled;
    drawing->lineImg = line;
    drawing->liZiPrefab = spark;
    for (int i = 0; i < points; ++i) {
      // Centres lie at x = -500 + 200 * i, so five points stand at -500, -300, -100, 100 and 300.
      // With a width of 60 that leaves gaps of 140, and the pen meets them one at a time.
      Image* dot =
          ui::Image(name + "P" + std::to_string(i), drawing, {-500.0f + 200 * i, y}, {60, 60});
      // Taken out of hit testing, so a dot cannot catch the pointer in place of the pen.
      dot->raycastTarget = false;
      auto* point = dot->gameObject()->AddComponent<DrawPointAnim>();
      point->frameGO = ui::Rect("Frame", dot)->gameObject();
      // Left empty on purpose: the number a test reads later comes from the drawing's set-up,
      // which counts from 1.
      point->numTxt = ui::Text("Num", dot, "", {0, 0}, {60, 60}, 30);
      dot->gameObject()->AddComponent<ViewItemDisplay>();
    }
    return drawing;
  }
  void MakeStage() {
    canvas = ui::ScreenCanvas();
    RectTransform* sparkRect = ui::Rect("Spark", canvas);
    sparkRect->gameObject()->AddComponent<ParticleSystem>();
    // The template stays inactive under the canvas. Copies share its name and parent, which is how
    // Sparks finds them.
    sparkRect->gameObject()->SetActive(false);
    spark = sparkRect->gameObject();
    slot = ui::Rect("PenSlot", canvas, kPenHome, {100, 100});
    Image* icon = ui::Image("Pen", slot, {0, 0}, {80, 80});
    pen = icon->gameObject()->AddComponent<DragItem>();
    pen->AddActionTrigger();
  }
  // Frame flags of the drawing's points.
  static std::vector<bool> Frames(const DragDrawLine* d) {
    std::vector<bool> on;
    for (const auto& p : d->drawPointAnims) on.push_back(p->frameGO->activeSelf());
    return on;
  }
  int Sparks() const {
    int n = 0;
    // Looks at direct children of the canvas and leaves out the template itself. The boolean adds
    // 1 for an active copy and 0 otherwise.
    for (int i = 0; i < canvas->transform()->childCount(); ++i) {
      GameObject* go = canvas->transform()->GetChild(i)->gameObject();
      n += go != spark.get() && go->name() == "Spark" && go->activeSelf();
    }
    return n;
  }
  void Reach(DragDrawLine* d, int point) {
    // Reports the pen's arrival straight to the point, without pointer input or any movement of
    // the pen, so the order of touches is entirely the caller's.
    d->drawPointAnims[static_cast<std::size_t>(point)]->AnimPlay(pen->gameObject());
  }

  Canvas* canvas = nullptr;
  Ref<GameObject> spark;
  RectTransform* slot = nullptr;
  DragItem* pen = nullptr;
  test_support::Pointer finger{test_support::Pointer::Mode::Touch, 0, kFrame64};
};

// The pen stays pressed through all five points. After each one the test checks the count at once,
// then the fill, the spark, the guide frame and the pen's state once the fill has had time to end.
TEST_F(ConnectDotsTest, FivePointsDrawnWithThePenFillTheLineInQuartersAndFinishOnce) {
  DragDrawLine* d = nullptr;
  Build([&] {
    MakeStage();
    d = Drawing("Drawing", canvas->transform(), 5, 200);
    d->dragItem = pen;
    return 0;
  });
  StepFrames(1, kFrame64);
  ASSERT_EQ(d->pointCount, 5);
  EXPECT_EQ(d->drawPointAnims[3]->numTxt->text(), "4");
  EXPECT_FLOAT_EQ(d->lineImg->fillAmount(), 0);
  int finished = 0;
  d->finEvent.AddListener([&] { ++finished; });
  d->Play();
  // A frame marks the point to touch next, so right after Play it is the first one alone.
  EXPECT_EQ(Frames(d), (std::vector<bool>{true, false, false, false, false}));
  ASSERT_EQ(pen->targetTrans().size(), 5u);
  EXPECT_TRUE(pen->isActive);

  finger.Press(test_support::ScreenPointOf(pen));
  // Five points have four gaps, so point i brings the fill to i / 4. The first touch draws nothing
  // and the fifth completes the line.
  const float fills[] = {0, 0.25f, 0.5f, 0.75f, 1};
  for (int i = 0; i < 5; ++i) {
    finger.MoveTo(test_support::ScreenPointOf(d->drawPointAnims[static_cast<std::size_t>(i)].get()),
                  6);
    EXPECT_EQ(d->count, i + 1);
    // 14 frames of 1/64 s make about 0.219 s, just past the end of the fill.
    StepFrames(14, kFrame64);  // the 0.2 s fill
    EXPECT_NEAR(d->lineImg->fillAmount(), fills[i], 1e-4f) << "point " << i;
    EXPECT_EQ(Sparks(), i + 1);
    // After point i the guide has moved to i + 1. After the last point no frame is left on.
    std::vector<bool> want(5, false);
    if (i < 4) want[static_cast<std::size_t>(i + 1)] = true;
    EXPECT_EQ(Frames(d), want) << "point " << i;
    EXPECT_FALSE(pen->isInAction) << "handed back";
    EXPECT_TRUE(pen->GetComponent<Canvas>()->overrideSorting());
  }
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);
  for (const auto& p : d->drawPointAnims)
    EXPECT_FALSE(p->GetComponent<ViewItemDisplay>()->isShowing());
  // Lifting the finger and waiting about half a second must not raise the finish a second time.
  finger.Release();
  StepFrames(30, kFrame64);
  EXPECT_EQ(finished, 1);
}

// The i / (n - 1) rule has no value for a single point, so that case is checked on its own: one
// touch fills the whole line. Neither drawing is given a pen, so Play also has to work without
// one.
TEST_F(ConnectDotsTest, OnePointFillsTheLineAndNoPointFinishesAtPlay) {
  DragDrawLine *one = nullptr, *none = nullptr;
  Build([&] {
    MakeStage();
    one = Drawing("One", canvas->transform(), 1, 200);
    none = Drawing("None", canvas->transform(), 0, -200);
    return 0;
  });
  StepFrames(1, kFrame64);
  int oneDone = 0, noneDone = 0;
  one->finEvent.AddListener([&] { ++oneDone; });
  none->finEvent.AddListener([&] { ++noneDone; });
  // No frame is stepped before the check, so the finish is raised inside Play itself. A listener
  // added after the call would miss it.
  none->Play();
  EXPECT_EQ(noneDone, 1);
  one->Play();
  Reach(one, 0);
  StepFrames(14, kFrame64);
  EXPECT_FLOAT_EQ(one->lineImg->fillAmount(), 1);
  EXPECT_EQ(oneDone, 1);
}

TEST_F(ConnectDotsTest, PlayReplacesThePensTargetsAndOnlyTheLineOverridesItsDrawOrder) {
  DragDrawLine* line = nullptr;
  DragDrawCurve* curve = nullptr;
  Build([&] {
    MakeStage();
    line = Drawing("Line", canvas->transform(), 3, 200);
    curve = Drawing<DragDrawCurve>("Curve", canvas->transform(), 2, -200);
    return 0;
  });
  StepFrames(1, kFrame64);
  // Gives the pen an older target. The size of exactly 2 after the curve's Play shows that the
  // list was replaced rather than extended.
  pen->ChangeTarget(slot);
  curve->dragItem = pen;
  curve->Play();
  ASSERT_EQ(pen->targetTrans().size(), 2u);
  EXPECT_EQ(pen->targetTrans()[1].get(), curve->drawPointAnims[1]->transform());
  // Has to be checked before the line plays, because both share this pen and the line switches the
  // override on.
  EXPECT_FALSE(pen->GetComponent<Canvas>()->overrideSorting());
  Reach(curve, 0);
  EXPECT_EQ(curve->count, 1) << "a curve's points report to it";

  line->dragItem = pen;
  line->Play();
  ASSERT_EQ(pen->targetTrans().size(), 3u);
  EXPECT_EQ(pen->targetTrans()[0].get(), line->drawPointAnims[0]->transform());
  EXPECT_TRUE(pen->GetComponent<Canvas>()->overrideSorting());
}

// Three drawings under one manager, with 2, 0 and 2 points. The empty one in the middle tests that
// the manager passes through a drawing that finishes during its own Play.
class DrawLineManagerTest : public ConnectDotsTest {
 protected:
  void SetUp() override {
    Build([&] {
      MakeStage();
      RectTransform* root = ui::Rect("Drawings", canvas, {0, 0}, {10, 10});
      manager = root->gameObject()->AddComponent<DragDrawLineManager>();
      manager->dragItem = pen;
      for (int i = 0; i < 3; ++i)
        drawings.push_back(Drawing("D" + std::to_string(i), root, i == 1 ? 0 : 2, 0));
      return 0;
    });
    StepFrames(1, kFrame64);
    manager->finEvent.AddListener([this] { ++finished; });
  }
  // Frames until the pen is armed (at most `limit`), counted.
  int FramesToArm(int limit = 20) {
    // Returns 0 if the pen is already active, so a test must clear the flag before timing a new
    // arming. The limit turns a pen that is not armed into a failed count instead of an endless
    // loop.
    int n = 0;
    while (!pen->isActive && n < limit) {
      StepFrames(1, kFrame64);
      ++n;
    }
    return n;
  }

  DragDrawLineManager* manager = nullptr;
  std::vector<DragDrawLine*> drawings;
  int finished = 0;
};

TEST_F(DrawLineManagerTest, PlaysItsDrawingsInTurnArmsThePenAfterEachStartAndParksIt) {
  ASSERT_EQ(manager->dragDrawLines.size(), 3u);
  // The fixture sets the pen but no slot, so the manager's set-up has taken the pen's parent.
  EXPECT_EQ(manager->dragItemSlot.get(), slot);
  // Played twice: its listener on the first drawing is replaced, not stacked.
  manager->Play();
  manager->Play();
  EXPECT_EQ(manager->index, 0);
  EXPECT_FALSE(pen->isActive);
  // Six frames are 0.094 s, short of the delay; the seventh reaches 0.109 s.
  EXPECT_EQ(FramesToArm(), 7);  // 0.1 s
  ASSERT_EQ(pen->targetTrans().size(), 2u);
  EXPECT_EQ(pen->targetTrans()[0].get(), drawings[0]->drawPointAnims[0]->transform());
  EXPECT_TRUE(pen->GetComponent<Canvas>()->overrideSorting());

  Reach(drawings[0], 0);
  Reach(drawings[0], 1);
  // The drawing without points finished inside its play; the third one is armed 0.1 s later
  // (the pending arming of the empty one is skipped).
  EXPECT_EQ(manager->index, 2);
  // Cleared by hand, since the pen is still active from the first drawing and the count would come
  // back as 0.
  pen->isActive = false;
  EXPECT_EQ(FramesToArm(), 7);
  EXPECT_EQ(pen->targetTrans()[0].get(), drawings[2]->drawPointAnims[0]->transform());
  EXPECT_EQ(finished, 0);

  Reach(drawings[2], 0);
  Reach(drawings[2], 1);
  // The manager's finish comes one frame after the last touch, hence 0 here and 1 after the step.
  EXPECT_EQ(finished, 0);
  StepFrames(1, kFrame64);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(pen->isInAction);
  EXPECT_EQ(pen->transform()->parent(), slot);
  StepFrames(40, kFrame64);
  ExpectNear(pen->transform()->localPosition(), Vector3{});
  EXPECT_EQ(finished, 1);
  // A drawing it has moved past finishing again does not move it on.
  drawings[0]->Finish();
  EXPECT_EQ(finished, 1);
  // The index equals the number of drawings once all are done, so a late finish of the first one
  // finds nothing to advance.
  EXPECT_EQ(manager->index, 3);
}

}  // namespace
}  // namespace game
