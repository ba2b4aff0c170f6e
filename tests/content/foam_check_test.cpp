// Foam patches, blobs and the foam-everything game in the check scene
// (content/checks/levels/cleaning/foam_check.h): what a hit does to a patch in each mode, the
// shared sound throttle, the roller's three passes and its re-arming, the tool finishing once, the
// blobs and the game's bar.
#include "content/checks/levels/cleaning/foam_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "levels/cleaning/foam.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/slider.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::PaoPaoDisplayAnim;
using game::PaoPaoDisplayGameCtrl;
using game::PaoPaoItemDisplay;
using game::ProgressBar;
using test_support::GroupAlphaOf;
using test_support::SoundCount;

// Loads the check scene and keeps plain pointers to its patches and two tools. `patchEvents` adds
// up the finish events of all patches together, so a test that needs one hit's share compares the
// count before and after.
class FoamCheckTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("FoamCheck");
    StepFrames(2);
    flow = FindObjectOfType<FoamCheckFlow>();
    for (const auto& patch : flow->patches) {
      patches.push_back(patch.get());
      patch->finEvent.AddListener([this] { ++patchEvents; });
    }
    foam = GameObject::Find("Canvas/FoamToolTray/FoamTool")->GetComponent<game::DragItem>();
    gun = flow->gun.get();
  }
  // The patch's own flag and its view's state are separate, so both are set; with only one
  // changed, the next hit would start from a patch that disagrees with its picture.
  static void ShowNow(PaoPaoItemDisplay* patch) {
    patch->isDisplay = true;
    patch->view()->ShowImmediately();
  }

  FoamCheckFlow* flow = nullptr;
  std::vector<PaoPaoItemDisplay*> patches;
  game::DragItem* foam = nullptr;
  game::DragItem* gun = nullptr;
  int patchEvents = 0;
};

TEST_F(FoamCheckTest, AHitChangesThePatchOnlyWhenTheModeDisagreesWithIt) {
  // In each row the patch ends up as the mode says (`shownAfter` equals `foaming`), and an event
  // is due only if that changed it. The tool picks the sound and nothing else: the last two rows
  // foam with the spray and rinse with the foam tool to show it.
  struct Row {
    bool foaming, shown, spray;
    bool shownAfter;
    int events;
    const char* sound;
  };
  const Row rows[] = {
      {true, false, false, true, 1, "doudou"},    {true, true, false, true, 0, "doudou"},
      {false, true, true, false, 1, "喷水short"}, {false, false, true, false, 0, "喷水short"},
      {true, false, true, true, 1, "喷水short"},  {false, true, false, false, 1, "doudou"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.foaming ? "foam" : "rinse") + (row.shown ? " shown" : " hidden") +
                 (row.spray ? " spray" : ""));
    PaoPaoItemDisplay* patch = patches[0];
    patch->is2Display = row.foaming;
    if (row.shown) ShowNow(patch);
    game::DragItem* tool = row.spray ? gun : foam;
    // The log and the event count run on through all six rows, so each row is judged by the
    // difference.
    const int before = SoundCount(log, row.sound), events = patchEvents;
    patch->AnimPlay(tool->gameObject());
    EXPECT_EQ(patch->isDisplay, row.shownAfter);
    EXPECT_EQ(patch->view()->isShowing(), row.shownAfter);
    EXPECT_EQ(patchEvents - events, row.events);
    EXPECT_EQ(SoundCount(log, row.sound) - before, 1);
    if (row.spray) {
      GameObject* spray = GameObject::Find("Canvas/WaterGunTray/WaterGun/Spray");
      EXPECT_TRUE(spray->activeSelf());  // the tool's inactive system played
      // Switched off again so that the next spray row proves anew that the hit turns it on.
      spray->SetActive(false);
    }
    // Without this wait the next row's hit would fall inside the shared tenth of a second and make
    // no sound, and its difference would be 0 instead of 1.
    Advance(0.2);  // past the throttle and the hand-back
    EXPECT_TRUE(tool->GetComponent<CanvasGroup>()->blocksRaycasts);
    patch->isDisplay = false;
    patch->view()->HideImmediately();
  }
}

TEST_F(FoamCheckTest, PatchesShareOneSoundEveryTenthOfASecond) {
  // Three different patches are hit in the same frame; a throttle kept by each patch would give
  // three sounds here, not one.
  for (int i = 0; i < 3; ++i) patches[static_cast<std::size_t>(i)]->AnimPlay(foam->gameObject());
  EXPECT_EQ(SoundCount(log, "doudou"), 1);
  Advance(0.12);
  patches[3]->AnimPlay(foam->gameObject());
  EXPECT_EQ(SoundCount(log, "doudou"), 2);
}

TEST_F(FoamCheckTest, WithoutAParticleManagerThePatchIsSilentButStillWorks) {
  Destroy(FindObjectOfType<game::ParticleManager>()->gameObject());
  // Gives the destruction a frame to take effect before the patches are hit.
  StepFrames(1);
  patches[0]->AnimPlay(foam->gameObject());
  patches[1]->AnimPlay(foam->gameObject());
  EXPECT_TRUE(patches[0]->isDisplay);
  EXPECT_TRUE(patches[1]->isDisplay);
  EXPECT_EQ(SoundCount(log, "doudou"), 0);
  EXPECT_EQ(log.Count("no ParticleManager"), 1);
}

// Uses a bare object as the roller, since these tests need only its position. It starts right over
// the second patch; `At` moves it and `Pass` makes one rolling hit.
class FoamRollerTest : public FoamCheckTest {
 protected:
  void SetUp() override {
    FoamCheckTest::SetUp();
    patch = patches[1];
    roller = GameObject::Create("Roller");
    At(0);
  }
  // The roller `dx` world units right of the patch, one frame.
  void At(float dx) {
    // The frame matters: the patch notices that the roller has left during its own update, so a
    // move without a step would not re-arm it.
    roller->transform()->SetPosition(patch->transform()->position() + Vector3{dx, 0, 0});
    StepFrames(1);
  }
  void Pass() {
    patch->AnimPlayFromGunShua(roller);
    Advance(0.15);  // the fade ends
  }
  PaoPaoItemDisplay* patch = nullptr;
  GameObject* roller = nullptr;
};

TEST_F(FoamRollerTest, ThreePassesFromFullThinAndHideThePatch) {
  ShowNow(patch);
  // Each counted pass takes 0.34 off the alpha: 1, then 0.66, then 0.32. The third hides the patch
  // instead of thinning it further.
  const float alphas[] = {0.66f, 0.32f};
  for (const float alpha : alphas) {
    Pass();
    EXPECT_NEAR(GroupAlphaOf(patch), alpha, 1e-4);
    EXPECT_TRUE(patch->isDisplay);
    At(0.6f);  // leaves to the right: re-armed
    EXPECT_FALSE(patch->gunShuaGO);
    At(0);
  }
  Pass();
  EXPECT_FALSE(patch->isDisplay);
  EXPECT_FALSE(patch->view()->isShowing());
  EXPECT_EQ(patch->score, 3);
  EXPECT_EQ(patchEvents, 3);
}

TEST_F(FoamRollerTest, OnlyAPassEndingFarEnoughRightReArms) {
  ShowNow(patch);
  // The patch remembers the roller in `gunShuaGO` after the first pass, so the other four hits are
  // ignored until it is cleared.
  for (int frame = 0; frame < 5; ++frame) Pass();  // held still
  EXPECT_EQ(patch->score, 1);
  At(0.4f);  // not far enough
  // Distance alone is not enough: 3 units to the left leaves the patch unarmed, while 0.6 to the
  // right, below, re-arms it. The limit on the right lies between 0.4 and 0.6.
  At(-3);    // to the left
  At(0);
  Pass();
  EXPECT_EQ(patch->score, 1);
  EXPECT_TRUE(patch->gunShuaGO);
  At(0.6f);
  At(0);
  Pass();
  EXPECT_EQ(patch->score, 2);
}

TEST_F(FoamRollerTest, WithoutARollerNothingIsCounted) {
  ShowNow(patch);
  // A null roller is logged on each call, hence three lines for three hits, and leaves the score
  // and the patch alone.
  for (int frame = 0; frame < 3; ++frame) patch->AnimPlayFromGunShua(nullptr);
  EXPECT_EQ(patch->score, 0);
  EXPECT_TRUE(patch->isDisplay);
  EXPECT_EQ(log.Count("no roller"), 3);
}

// The roller is remembered even though the patch is hidden, but there is no foam to thin, so
// neither the score nor the events move.
TEST_F(FoamRollerTest, APassOnAHiddenPatchRegistersButCountsNothing) {
  Pass();
  EXPECT_EQ(patch->gunShuaGO.get(), roller);
  EXPECT_EQ(patch->score, 0);
  EXPECT_EQ(patchEvents, 0);
}

TEST_F(FoamCheckTest, TwoPatchesHitTogetherAfterTheLastTargetFinishTheToolOnce) {
  int finished = 0;
  foam->finEvent.AddListener([&finished] { ++finished; });
  // With no targets left, both hits below find the tool's work done, and each could finish it;
  // only one finish event may come out.
  foam->ChangeTarget(std::vector<Transform*>{});  // the detector's list has run empty
  patches[0]->AnimPlay(foam->gameObject());
  patches[1]->AnimPlay(foam->gameObject());
  Advance(0.5);
  EXPECT_EQ(finished, 1);
}

TEST_F(FoamCheckTest, SweepingTheFoamToolShowsEveryPatchAndSendsItHomeOnce) {
  int finished = 0;
  foam->finEvent.AddListener([&finished] { ++finished; });
  test_support::Pointer finger;
  const Vector2 centre{960, 540};
  // The tool's home and the patch positions are measured from the canvas centre, while the pointer
  // works in screen points, so half of 1920 x 1080 is added to each.
  std::vector<Vector2> path{kFoamToolHome + centre};
  for (const float x : kFoamPatchXs) path.push_back(Vector2{x, kFoamPatchY} + centre);
  finger.DragAlong(path, 6);
  Advance(0.5);
  for (PaoPaoItemDisplay* patch : patches) EXPECT_TRUE(patch->isDisplay);
  // One event for each of the four patches: foam passing again over a patch already shown raises
  // none.
  EXPECT_EQ(patchEvents, 4);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(foam->isFinish);
}

TEST_F(FoamCheckTest, TheBlobGameFillsTheBarInThirdsAndFinishesOnceAfterTwoPlays) {
  PaoPaoDisplayGameCtrl* game = flow->blobs.get();
  ASSERT_EQ(game->paoPaoDisplayAnims.size(), 3u);
  for (const auto& blob : game->paoPaoDisplayAnims) EXPECT_FALSE(blob->paoPao->isShowing());
  int done = 0;
  game->finEvent.AddListener([&done] { ++done; });
  game->Play();
  // If the second call added the listeners again, one blob would score twice and the bar would
  // read 2/3 after the first hit instead of 1/3.
  game->Play();  // listeners once
  EXPECT_EQ(game->scoreMax, 3);
  ProgressBar* bar = ProgressBar::Instance();
  const float steps[] = {1.f / 3, 2.f / 3, 1};
  for (int i = 0; i < 3; ++i) {
    PaoPaoDisplayAnim* blob = game->paoPaoDisplayAnims[static_cast<std::size_t>(i)].get();
    blob->AnimPlay(game->dragItem->gameObject());
    EXPECT_TRUE(blob->paoPao->isShowing());
    EXPECT_EQ(done, i == 2 ? 1 : 0);
    Advance(0.1);
    EXPECT_FALSE(game->dragItem->isInAction);  // handed back
    Advance(0.15);
    EXPECT_NEAR(bar->slider->value(), steps[i], 1e-4);
  }
  EXPECT_EQ(game->score, 3);
  EXPECT_FALSE(bar->isShowing);  // hidden 0.2 s after the last
  // A blob hit after the end must neither push the score past `scoreMax` nor raise the finish
  // event a second time.
  game->paoPaoDisplayAnims[0]->AnimPlay(game->dragItem->gameObject());
  EXPECT_EQ(done, 1);
  EXPECT_EQ(game->score, 3);
}

TEST_F(FoamCheckTest, AnEmptyBlobGameShowsZeroAndRaisesNothing) {
  auto* game = GameObject::Create("Empty")->AddComponent<PaoPaoDisplayGameCtrl>();
  int done = 0;
  game->finEvent.AddListener([&done] { ++done; });
  StepFrames(1);
  game->Play();
  // Scoring by hand with a `scoreMax` of 0 leaves no meaningful share to show: the bar must stay
  // at 0, and the game must not count as finished.
  game->AddScore();
  Advance(0.5);
  EXPECT_EQ(game->scoreMax, 0);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(ProgressBar::Instance()->slider->value(), 0);
}

TEST_F(FoamCheckTest, AFoamElementShowsWithItsSound) {
  // Only the foam element is added here, so the view read below has to come along with it.
  auto* item = GameObject::Create("Foam")->AddComponent<game::PaoPaoItem>();
  StepFrames(1);
  item->AnimPlay();
  EXPECT_TRUE(item->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_EQ(SoundCount(log, "doudou"), 1);
}

}  // namespace
}  // namespace content
