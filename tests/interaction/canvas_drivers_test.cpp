// The painting step drivers around small painting surfaces: one finish per play, the sequences
// they start and advance, the delayed start behind a view, and the picture chooser's switches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "interaction/canvas/canvas_drivers.h"
#include "interaction/canvas/image_change.h"
#include "interaction/steps/interactive_sequence.h"
#include "platform/core/transform.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/views/view_item_display.h"
#include "tests/interaction/step_probes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

using test_support::kFrame64;

// Each test starts from a screen canvas carrying a ParticleManager whose one success path is the
// template registered here. Surfaces and sequences are built on demand by the helpers, so a test
// holds just what it names.
class CanvasDriversTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    world().resources().RegisterTemplate("fx/win", [this] {
      // The name matters: Wins() finds played effects by this prefix among the canvas's direct
      // children.
      GameObject* root = Make("Win");
      root->AddComponent<ParticleSystem>();
      return root;
    });
    canvas = Build([] { return ui::ScreenCanvas(); });
    Build([&] {
      auto* particles =
          ui::Rect("Particles", canvas)->gameObject()->AddComponent<ParticleManager>();
      particles->SuccessPathArray = {"fx/win"};
      return 0;
    });
  }
  // A 20 x 20 painting surface `name` (radius 30 paints it whole from its centre).
  ImageChange2* Picture(const std::string& name) {
    return Build([&] {
      auto* s =
          ui::Image(name, canvas, {0, 0}, {20, 20})->gameObject()->AddComponent<ImageChange2>();
      s->width = s->height = 20;
      s->AutoConnect = false;
      return s;
    });
  }
  // A sequence of three probe steps that waits for Play.
  UIInteractiveManager* Sequence(const std::string& name) {
    return Build([&] {
      RectTransform* root = ui::Rect(name, canvas);
      auto* seq = root->gameObject()->AddComponent<UIInteractiveManager>();
      // Without this the index could leave -1 before a driver plays the sequence, and the tests
      // read -1 as "not started".
      seq->AutoPlayFirst = false;
      for (int i = 0; i < 3; ++i)
        Make(name + std::to_string(i), root->gameObject())->AddComponent<ProbeStep>();
      return seq;
    });
  }
  // `share` picks between two radii and is not a fraction: 0.4 paints with radius 4, about 50 of
  // the 400 pixels. The corners lie about 14 from the centre, so 30 reaches them with room to
  // spare.
  static void Stroke(ImageChange2* s, float share = 1) {
    // A disc of radius 30 at the centre covers the whole surface; a smaller radius a part.
    s->drawRange = share >= 1 ? 30 : 4;
    s->DisplayOriginColor(s->transform()->position(), nullptr);
  }
  // Counts by name prefix, adding each comparison as 0 or 1. Another canvas child whose name
  // starts with "Win" would be counted too.
  int Wins() {
    int n = 0;
    for (int i = 0; i < canvas->transform()->childCount(); ++i)
      n += canvas->transform()->GetChild(i)->gameObject()->name().starts_with("Win");
    return n;
  }
  void Run(double seconds) { Advance(seconds, kFrame64); }

  Canvas* canvas = nullptr;
};

TEST_F(CanvasDriversTest, TheManagerActsOnTheFirstFinishUntilPlayedAgain) {
  ImageChange2* surface = Picture("Surface");
  UIInteractiveManager* startUI = Sequence("Start");
  UIInteractiveManager* tool = Sequence("Tool");
  auto* manager = Build([&] {
    auto* m = Make("Step")->AddComponent<ImageChangeManager>();
    m->imageTran = surface->transform();
    m->startUI = startUI->transform();
    m->dragTool = tool->transform();
    return m;
  });
  int finishes = 0;
  manager->finEvent.AddListener([&] { ++finishes; });
  StepFrames(1, kFrame64);
  manager->Play();
  // The test starts this sequence itself, putting it at 0; the finish then advances it to 1.
  tool->Play();
  EXPECT_EQ(startUI->currentIndex, 0);
  // The surface is complete after the first stroke. The other two finish it again, and the manager
  // must let neither reach the event, the log or the sequences.
  for (int i = 0; i < 3; ++i) Stroke(surface);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(log.Count(ImageChangeManager::kFinishLog), 1);
  EXPECT_EQ(startUI->currentIndex, 1);
  EXPECT_EQ(tool->currentIndex, 1);

  // Playing again rearms the finish and restarts startUI at 0, but leaves the tool's sequence
  // where it stood. The next finish therefore takes startUI to 1 and the tool from 1 to 2.
  manager->Play();
  EXPECT_EQ(startUI->currentIndex, 0);
  Stroke(surface);
  EXPECT_EQ(finishes, 2);
  EXPECT_EQ(startUI->currentIndex, 1);
  EXPECT_EQ(tool->currentIndex, 2);
}

TEST_F(CanvasDriversTest, AManagerWithoutItsSurfaceOrSequencesLogs) {
  auto* manager = Build([&] {
    auto* m = Make("Step")->AddComponent<ImageChangeManager>();
    // A plain rect has no ImageChange2, and startUI and dragTool stay null. The surface error is
    // due by the end of the first frame, before any Play.
    m->imageTran = ui::Rect("Plain", canvas)->transform();
    return m;
  });
  StepFrames(1, kFrame64);
  EXPECT_TRUE(
      log.Contains(LogLevel::Error, "ImageChangeManager on 'Step': no ImageChange2 on imageTran"));
  manager->Play();
  // Called directly, because with no surface no stroke can bring the finish about.
  manager->Finish();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no UIInteractiveManager on startUI"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no UIInteractiveManager on dragTool"));
}

TEST_F(CanvasDriversTest, TheBrushStepStartsAtOnceOrAfterItsViewAndFinishesOncePerPlay) {
  // Both rounds share one world, so the second builds a fresh set of objects next to the first and
  // works through its own pointers.
  for (const bool withView : {false, true}) {
    UIInteractiveManager* start = Sequence("Start");
    UIInteractiveManager* brush = Sequence("Brush");
    GameObject* target = Build([&] {
      return ui::Image("Paint", canvas, {0, 0}, {20, 20})->gameObject();
    });
    auto* receiver = Build([&] { return Make("Level")->AddComponent<MessageCounter>(); });
    auto* step = Build([&] {
      auto* s = ui::Rect("Step", canvas)->gameObject()->AddComponent<BrushChangeImage>();
      if (withView) s->gameObject()->AddComponent<ViewItemDisplay>();
      s->StartBtn = start->transform();
      s->BrushDragItem = brush->transform();
      s->ImageTrigger = target->transform();
      s->finMsg = MyMessage(receiver->gameObject(), "Poke", receiver);
      return s;
    });
    int finishes = 0;
    step->finEvent.AddListener([&] { ++finishes; });
    StepFrames(1, kFrame64);
    // The target was built as a bare image; the step has added the surface by the end of its first
    // frame. Its size can therefore be set only now, followed by Init.
    auto* surface = target->GetComponent<ImageChange2>();
    ASSERT_NE(surface, nullptr);  // added
    surface->width = surface->height = 20;
    surface->Init();

    step->Play();
    if (withView) {
      EXPECT_EQ(start->currentIndex, -1);
      // The two runs bracket the delay: not started at 0.75 s, started by 0.85 s. Without a view
      // the sequence is at 0 straight after Play.
      Run(0.75);
      EXPECT_EQ(start->currentIndex, -1);
      Run(0.1);
    }
    EXPECT_EQ(start->currentIndex, 0) << withView;
    brush->Play();
    Stroke(surface);
    Stroke(surface);
    EXPECT_EQ(finishes, 1);
    EXPECT_EQ(receiver->pokes, 1);
    EXPECT_EQ(start->currentIndex, 1);
    EXPECT_EQ(brush->currentIndex, 1);
    step->Play();
    // One second outlasts the delayed start in the round with a view, so the same lines serve both
    // rounds.
    Run(1);
    Stroke(surface);
    EXPECT_EQ(finishes, 2);
  }
}

// Adds a chooser with three thumbnails and three pictures, matched by index. The two counters keep
// apart a picture completed by painting (completions) and one completed by switching away
// (startNews).
class PictureChooserTest : public CanvasDriversTest {
 protected:
  void SetUp() override {
    CanvasDriversTest::SetUp();
    chooser = Build([&] {
      auto* c = ui::Rect("Chooser", canvas)->gameObject()->AddComponent<MulImageChangeCreater>();
      for (int i = 0; i < 3; ++i)
        c->imageSelectArray.emplace_back(
            ui::Image("Thumb" + std::to_string(i), canvas, {0, 0}, {10, 10})->transform());
      return c;
    });
    // The pictures join after the chooser is built but before its first frame, which comes at the
    // end of this set-up.
    for (int i = 0; i < 3; ++i)
      chooser->imageDisplayArray.emplace_back(Picture("Pic" + std::to_string(i)));
    chooser->startNewEvent.AddListener([&] { ++startNews; });
    chooser->completionEvent.AddListener([&] { ++completions; });
    StepFrames(1, kFrame64);
  }
  bool Active(int i) { return chooser->imageDisplayArray[i]->gameObject()->activeSelf(); }
  ImageChange2* Pic(int i) { return chooser->imageDisplayArray[i].get(); }

  MulImageChangeCreater* chooser = nullptr;
  int startNews = 0, completions = 0;
};

TEST_F(PictureChooserTest, EachThumbnailPressesSelectsItsPicture) {
  for (int i = 0; i < 3; ++i)
    ASSERT_NE(chooser->imageSelectArray[i]->GetComponent<PointerDown>(), nullptr);
  // The trigger is invoked directly, so the test covers the wiring from thumbnail to picture
  // without a pointer.
  chooser->imageSelectArray[1]->GetComponent<PointerDown>()->trigger.Invoke();
  EXPECT_EQ(chooser->currentImageIndex, 1);
  EXPECT_EQ(chooser->currentImage(), Pic(1));
  // The last sibling is drawn over the others, so the chosen picture is on top.
  EXPECT_EQ(Pic(1)->transform()->GetSiblingIndex(), canvas->transform()->childCount() - 1);
}

TEST_F(PictureChooserTest, SwitchingKeepsThePreviousPictureUnderTheNewOne) {
  chooser->ChangeImage(0);
  chooser->ChangeImage(1);
  chooser->ChangeImage(2);
  EXPECT_FALSE(Active(0));
  EXPECT_TRUE(Active(1));
  EXPECT_TRUE(Active(2));
  // Treated as a real switch, this would make picture 2 its own predecessor and hide picture 1,
  // which should stay visible beneath it.
  chooser->ChangeImage(2);  // the selected one again: nothing
  EXPECT_TRUE(Active(1));
  EXPECT_EQ(startNews, 0);
}

TEST_F(PictureChooserTest, LeavingAHalfPaintedPictureCompletesItButNotAnUntouchedOne) {
  chooser->ChangeImage(0);
  chooser->ChangeImage(1);  // 0 untouched
  EXPECT_EQ(startNews, 0);
  EXPECT_EQ(Wins(), 0);
  EXPECT_EQ(Pic(0)->completion, 0);
  Stroke(Pic(1), 0.4f);
  // The switch completes a picture only when it is strictly between untouched and finished, so
  // both bounds are checked first.
  ASSERT_GT(Pic(1)->completion, 0);
  ASSERT_LT(Pic(1)->completion, 1);
  chooser->ChangeImage(2);
  EXPECT_EQ(startNews, 1);
  EXPECT_EQ(Pic(1)->completion, 1);
  // The corner lies outside the small disc of the stroke, so full alpha here shows that the switch
  // filled the picture.
  EXPECT_EQ(Pic(1)->map->GetPixel32(0, 0).a, 255);
  EXPECT_EQ(Wins(), 1);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);
  EXPECT_EQ(completions, 0);  // completed by the switch, not painted
}

TEST_F(PictureChooserTest, APaintedPictureReportsItsCompletionOnce) {
  chooser->ChangeImage(0);
  Stroke(Pic(0));
  Stroke(Pic(0));  // the surface finishes again
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.Count(MulImageChangeCreater::kCompletionLog), 1);
  chooser->ChangeImage(1);  // finished: left as it is
  EXPECT_EQ(startNews, 0);
}

// Index 5 of three pictures leaves the selection null. Picture 1 stays active as the one just
// left.
TEST_F(PictureChooserTest, AnIndexPastThePicturesSelectsNone) {
  chooser->ChangeImage(1);
  chooser->ChangeImage(5);
  EXPECT_EQ(chooser->currentImage(), nullptr);
  EXPECT_FALSE(Active(0));
  EXPECT_TRUE(Active(1));
  EXPECT_FALSE(Active(2));
  chooser->Finish();  // nothing selected: nothing to complete
  EXPECT_EQ(Wins(), 0);
}

TEST_F(PictureChooserTest, FinishCompletesTheSelectionHidesThePanelsAndEndsHalfASecondLater) {
  auto* views = Build([&] {
    auto* v = ui::Rect("Select", canvas)->gameObject()->AddComponent<ViewItemDisplay>();
    chooser->imageSelectView = v->transform();
    return v;
  });
  int finishes = 0;
  chooser->finEvent.AddListener([&] { ++finishes; });
  // Gives the view its own first frame, since the chooser already had its own in SetUp.
  StepFrames(1, kFrame64);
  chooser->Play();
  Run(1);
  EXPECT_TRUE(views->isShowing());
  chooser->ChangeImage(0);
  Stroke(Pic(0), 0.4f);
  chooser->Finish();
  // The picture and its effect complete within the call; finEvent alone waits. It has not fired at
  // 0.45 s and has by 0.55 s.
  EXPECT_EQ(Pic(0)->completion, 1);
  EXPECT_EQ(Wins(), 1);
  Run(0.45);
  EXPECT_EQ(finishes, 0);
  Run(0.1);
  EXPECT_EQ(finishes, 1);
  // The panel is checked later than the event, leaving it time to finish hiding.
  Run(1);
  EXPECT_FALSE(views->isShowing());
}

}  // namespace
}  // namespace game
