// The truck's spray paint (levels/food_truck/pen_se_game.h): the colour read from the colour slot,
// the coverage check once a second against the bar and the 85 % finish, the finish itself and the
// slot handshake.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "content/checks/interaction/canvas/colouring_check.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/rewards.h"
#include "interaction/canvas/colouring_canvas.h"
#include "interaction/drag/drag_item.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/pen_se_game.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/game/first_game_slot.h"
#include "tests/support/platform/test_world.h"

namespace content {

namespace {

using namespace platform;

// One pixel is 0.1 % of the mask, which lets the rows below sit exactly on the 85 % limit (850)
// and one step past it (851).
constexpr int kW = 100, kH = 10;  // 1000 mask pixels

// Builds a small paint scene in code and drives the game through Play, painted mask pixels and
// elapsed time. No brush stroke is simulated: coverage is set by writing the mask, and the game's
// own check, once a second, has to notice it.
class PenSeGameTest : public test_support::WorldTest {
 public:
  // The paint game on a 100 x 10 canvas with brushes "yanse_1" to "yanse_3", a colour slot whose
  // children are shown as `shown` says (alpha per child; below 0 inactive), the tool, its tray
  // and the shared bar.
  void Load(std::vector<float> shown = {0.3f, 1, -1}, bool withMenus = false) {
    // A test may load several times, so every load registers its scene under a new name: Paint1,
    // Paint2 and so on.
    const std::string scene = "Paint" + std::to_string(++loads_);
    // The arguments are captured by value, so the builder does not depend on Load's own variables;
    // it refills the fixture's references each time it runs.
    AddScene(scene, [this, shown, withMenus] {
      Canvas* canvas = demo::Stage();
      if (withMenus) BuildMenus(canvas);
      RectTransform* face = kit::Rect("Truck", canvas, {0, 0}, {float(kW), float(kH)});
      canvasComp = face->gameObject()->AddComponent<game::ImageChange3>();
      canvasComp->width = kW;
      canvasComp->height = kH;
      canvasComp->imageCanvas = kit::Image("Picture", face, {0, 0}, {float(kW), float(kH)});
      canvasComp->imageCanvas->SetSprite(kit::SolidSprite({255, 255, 255, 255}, kW, kH));
      slot = kit::Rect("ColourSlot", canvas, {0, 0}, {float(kW), float(kH)});
      for (int i = 0; i < 3; ++i) {
        const std::string name = "yanse_" + std::to_string(i + 1);
        // Brush and slot child share a name and a position, which is how a shown child can be
        // matched to a brush: the second child is yanse_2 at index 1.
        canvasComp->brushNameArray.push_back(name);
        canvasComp->brushSpriteArray.push_back(kit::SolidSprite({200, 0, 0, 255}, kW, kH));
        // All three brushes exist even if fewer alphas are given; only the slot's children are
        // left out.
        if (i >= static_cast<int>(shown.size())) continue;
        Image* variant = demo::FadingPicture(name, slot.get(), {0, 0}, {10, 10}, {1, 2, 3, 255});
        if (shown[i] < 0)
          variant->gameObject()->SetActive(false);
        else
          variant->GetComponent<CanvasGroup>()->SetAlpha(shown[i]);
      }
      tool = BuildColouringBrush(canvas, {-400, -300}, 60);
      canvasComp->dragItem = tool;
      // The tray view goes on the tool's parent object, so the brush has to be built with a parent
      // of its own.
      tray = demo::FadingView(tool->transform()->parent()->gameObject());
      paint = face->gameObject()->AddComponent<game::Lv5PenSeGame>();
      paint->yanSeParent = slot;
      paint->imageChange = canvasComp;
      paint->huaShua = tool;
      paint->gongJuView = tray;
      bar = rewards::BuildSharedBar(canvas, {0, 400});
    });
    world().scenes().LoadScene(scene);
    StepFrames(2);
  }
  // The truck's menu manager: its own panel, the category view and one truck.
  void BuildMenus(Canvas* canvas) {
    RectTransform* truck = kit::Rect("Truck0", canvas);
    truck->gameObject()->AddComponent<game::CheCtrl>();
    RectTransform* panel = kit::Rect("ItemPanel", canvas);
    demo::FadingView(panel->gameObject());
    menus = panel->gameObject()->AddComponent<game::Lv5Class2Manager>();
    menus->cheCtrlArray = {truck};
    menus->class1View = demo::FadingView(kit::Rect("Class1View", canvas)->gameObject());
  }
  // The first `n` mask pixels painted.
  void PaintPixels(int n) {
    Texture2D& mask = *canvasComp->canvasMaskTexture2D;
    std::fill_n(mask.pixels().begin(), n, Color32::From(canvasComp->colorWhite));
  }
  float BarValue() const { return bar->slider->value(); }

  Ref<game::ImageChange3> canvasComp;
  Ref<Transform> slot;
  Ref<game::DragItem> tool;
  Ref<game::ViewItemDisplay> tray;
  Ref<game::Lv5PenSeGame> paint;
  Ref<game::ProgressBar> bar;
  Ref<game::Lv5Class2Manager> menus;

 private:
  int loads_ = 0;
};

// With the default alphas the first child is too faint (0.3), the second is fully shown and the
// third is inactive, so the second one wins.
TEST_F(PenSeGameTest, PlayTakesTheFirstShownColourAndHidesTheSlot) {
  Load();
  paint->Play();
  EXPECT_TRUE(paint->isPlaying);
  EXPECT_EQ(canvasComp->currentBrushName, "yanse_2");  // yanse_1 at alpha 0.3 is passed over
  EXPECT_EQ(canvasComp->colorImgIndex, 1);
  EXPECT_FALSE(slot->gameObject()->activeSelf());
  EXPECT_TRUE(tray->isShowing());
  EXPECT_TRUE(bar->isShowing);
  EXPECT_FLOAT_EQ(BarValue(), 0);
  EXPECT_EQ(canvasComp->dragItem->transform(), tool->transform());
}

TEST_F(PenSeGameTest, ASlotShowingNothingLeavesTheBrushAndTheGameStillRuns) {
  // Two inactive children and one at 0.2 leave nothing to choose, so the brush index and name keep
  // their starting values.
  Load({-1, 0.2f, -1});
  paint->Play();
  EXPECT_EQ(log.Count("the colour slot shows no colour"), 1);
  EXPECT_EQ(canvasComp->colorImgIndex, 0);
  EXPECT_EQ(canvasComp->currentBrushName, "");
  EXPECT_TRUE(paint->isPlaying);
  StepFrames(1);
  // 900 of 1000 is 90 %, above the limit, so the check after one second ends the game.
  PaintPixels(900);
  Advance(1.1);
  EXPECT_FALSE(paint->isPlaying);  // finished all the same
}

struct CoverageRow {
  const char* name;
  int painted;  // of 1000
  float bar;    // 1 s after the check
  bool finished;
};

TEST_F(PenSeGameTest, CoverageMovesTheBarAndFinishesOnlyAbove85Percent) {
  // The bar shows coverage as a share of the 85 % goal: 500 pixels give 0.5 / 0.85, about 0.59. At
  // 850 the bar is full yet the game goes on, because finishing needs more than 85 %; 851 is the
  // first count that passes.
  const CoverageRow rows[] = {
      {"half", 500, 0.5f / 0.85f, false},
      {"exactly 85 %", 850, 1, false},
      {"85.1 %", 851, 1, true},
  };
  for (const CoverageRow& row : rows) {
    SCOPED_TRACE(row.name);
    Load();
    int finishes = 0;
    paint->finEvent.AddListener([&] { ++finishes; });
    paint->Play();
    // This frame uses up the immediate check while the mask is still empty. Painting before it
    // would let that check see the pixels, and the wait below would no longer measure the
    // one-second gap.
    StepFrames(1);  // the first check, at once: nothing painted
    PaintPixels(row.painted);
    Advance(0.9);  // no second check within the second
    EXPECT_FLOAT_EQ(BarValue(), 0);
    EXPECT_TRUE(paint->isPlaying);
    // 0.9 + 0.2 = 1.1 s, just past the one-second mark.
    Advance(0.2);  // the second check
    if (row.finished) {
      EXPECT_EQ(finishes, 1);
      EXPECT_FALSE(paint->isPlaying);
      // Only 851 pixels were painted here, so a full result shows that finishing fills in the
      // rest.
      EXPECT_FLOAT_EQ(canvasComp->CheckFinish1Time(), 1);  // every pixel painted
      EXPECT_TRUE(bar->isShowing);                         // hidden 0.1 s later
      Advance(0.12);
      EXPECT_FALSE(bar->isShowing);
      EXPECT_NEAR(BarValue(), 1, 1e-4f);
    } else {
      // Gives the bar time to travel to its new value, and lets another check pass over the same
      // coverage without finishing.
      Advance(1.0);
      EXPECT_EQ(finishes, 0);
      EXPECT_TRUE(paint->isPlaying);
      EXPECT_NEAR(BarValue(), row.bar, 2e-3f);
      EXPECT_TRUE(bar->isShowing);
      EXPECT_TRUE(canvasComp->isFinish1Pic);  // marked at every check
    }
  }
}

TEST_F(PenSeGameTest, TheCheckRunsOncePerSecondWithItsPictureMark) {
  Load();
  paint->Play();
  StepFrames(1);
  ASSERT_TRUE(canvasComp->isFinish1Pic);
  // Clearing the mark turns it into a probe: it can only come back once another check has run.
  canvasComp->ChangeBrush("yanse_3");  // clears the mark
  ASSERT_FALSE(canvasComp->isFinish1Pic);
  Advance(0.9);
  EXPECT_FALSE(canvasComp->isFinish1Pic);
  Advance(0.2);
  EXPECT_TRUE(canvasComp->isFinish1Pic);
  EXPECT_EQ(canvasComp->currentItemName, "yanse_3");
}

TEST_F(PenSeGameTest, TheTrucksMenusHideWhileItPlaysAndComeBack) {
  Load({0.3f, 1, -1}, true);
  menus->ShowClass12();
  Advance(1);
  game::ViewItemDisplay* panel = menus->GetComponent<game::ViewItemDisplay>();
  // Both views must really be up first, or finding them hidden later would prove nothing.
  ASSERT_TRUE(panel->isShowing() && menus->class1View->isShowing());
  paint->Play();
  Advance(1);
  EXPECT_FALSE(panel->isShowing());
  EXPECT_FALSE(menus->class1View->isShowing());
  // Called directly, so the menus' return is tested without any coverage.
  paint->Finish();
  Advance(1);
  EXPECT_TRUE(panel->isShowing());
  EXPECT_TRUE(menus->class1View->isShowing());
}

TEST_F(PenSeGameTest, WithoutTheTrucksMenusNoneAreMade) {
  Load();
  paint->Play();
  paint->Finish();
  StepFrames(1);
  // Searched for after a whole play and finish, so a manager created along the way would be found.
  EXPECT_EQ(FindObjectOfType<game::Lv5Class2Manager>(), nullptr);
}

TEST_F(PenSeGameTest, FinishPutsTheSlotBackAndPacksTheToolAway) {
  Load();
  paint->Play();
  Advance(0.6);  // the tray's show is done
  paint->Finish();
  // The tool goes inactive at once, whereas the tray is given 0.6 s to hide.
  EXPECT_FALSE(tool->gameObject()->activeSelf());
  EXPECT_TRUE(slot->gameObject()->activeSelf());
  EXPECT_FALSE(paint->isPlaying);
  Advance(0.6);
  EXPECT_FALSE(tray->isShowing());
}

TEST_F(PenSeGameTest, OnlyTheLastSlotGivenIsToldTheGameEndedOnceAndTheSceneWiringStays) {
  Load();
  // All three listeners hang under the colour slot, which is switched off during play and is back
  // on after the finish.
  auto* scene = kit::Rect("SceneListener", slot.get())
                    ->gameObject()
                    ->AddComponent<test_support::FirstGameSlot>();
  paint->finEvent.AddSceneListener(scene, "FirstGameEnd");
  int coded = 0;
  paint->finEvent.AddListener([&] { ++coded; });
  auto* first =
      kit::Rect("Slot1", slot.get())->gameObject()->AddComponent<test_support::FirstGameSlot>();
  auto* second =
      kit::Rect("Slot2", slot.get())->gameObject()->AddComponent<test_support::FirstGameSlot>();
  paint->SetFinEvent(first->gameObject());
  // The second call replaces the first slot and also the lambda added above; the listener
  // registered by name is kept.
  paint->SetFinEvent(second->gameObject());
  paint->Play();
  StepFrames(1);
  PaintPixels(1000);
  Advance(1.1);
  EXPECT_FALSE(paint->isPlaying);
  EXPECT_EQ(first->answers, 0);
  EXPECT_EQ(second->answers, 1);
  EXPECT_EQ(coded, 0);           // code listeners replaced
  EXPECT_EQ(scene->answers, 1);  // the scene's own stay
  // Two more seconds would cover further checks, so unchanged counts show that the finish is not
  // repeated on a full mask.
  Advance(2);
  EXPECT_EQ(second->answers, 1);
  EXPECT_EQ(scene->answers, 1);
}

}  // namespace
}  // namespace content
