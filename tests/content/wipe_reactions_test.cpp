// The wiping, sweeping, pumping and insect props (levels/cleaning/wipe_reactions.h): the rag spots
// and their game, the broom, the web, the box, the pump, the needle, the grating game (on the
// grater of content/checks/levels/kitchen/pour_check.h) and the crawling insect.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "content/checks/levels/kitchen/pour_check.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/controls/touch_pads.h"
#include "interaction/controls/turning_controls.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "levels/cleaning/wipe_reactions.h"
#include "levels/kitchen/pour_reactions.h"
#include "platform/core/random.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {
using test_support::GroupAlphaOf;
using test_support::SoundCount;

using namespace platform;

// Shared fixture: a test loads a numbered scene built from its own lambda, drops the tool on the
// returned target with `Hit`, then steps time and checks fields, group alphas and logged sounds.
// `Load` must come first, because `Hit` uses the `tool` and `target` pointers that the scene
// builder fills in.
class WipeTest : public test_support::WorldTest {
 public:
  // A stage with the shared bar, the particles, the guide, a tool with a canvas of its own, and
  // what `build` adds (its result: the tool's target).
  void Load(const std::function<Component*(Canvas*)>& build) {
    if (loads_ == 0) RegisterScenes(world());  // the arrow templates
    // The counter gives each load its own name, "Wipes1" and then "Wipes2", so one test may load
    // several stages without reusing a scene name. It also keeps the registration above to the
    // first load.
    const std::string scene = "Wipes" + std::to_string(++loads_);
    // `build` is captured by value, so the stored builder does not depend on the caller's
    // temporary. What the test's lambda itself captured by reference must still be alive when the
    // scene is built.
    AddScene(scene, [this, build] {
      canvas = demo::Stage();
      rewards::BuildSharedBar(canvas, {0, -470});
      particles::BuildParticleManager(canvas);
      MakeGuide(canvas);
      Image* image = kit::Image("Tool", canvas, {-800, -300});
      image->gameObject()->AddComponent<Canvas>();
      tool = image->gameObject()->AddComponent<game::DragItem>();
      tool->AddActionTrigger();
      target = build(canvas);
    });
    world().scenes().LoadScene(scene);
    // Two frames are needed: the scene is built at the end of the first and its components start
    // in the next. With fewer, `tool` could still be null or stale on the lines below.
    StepFrames(2);
    // The count restarts for the new tool, so hand-backs seen in an earlier stage do not leak into
    // this one.
    toolDone = 0;
    tool->finEvent.AddListener([this] { ++toolDone; });
  }
  // The tool's detector fires the target as a drag would (its only target, so the hand-back
  // sends the tool home with its `finEvent`).
  void Hit() {
    // The target is set before the trigger is fired, and the tool is placed exactly on it, so no
    // pointer movement is needed. The closing frame lets the drop take effect before the test
    // looks at the result.
    tool->ChangeTarget(target->transform());
    tool->transform()->SetPosition(target->transform()->position());
    tool->GetItemActionTrigger()->SetActive();
    StepFrames(1);
  }
  // Tells whether the tool can be grabbed: the tests expect false while a prop is using it and
  // true once it has been handed back. The tool must have a `CanvasGroup`, as the result is
  // dereferenced unchecked.
  bool Blocking() const { return tool->GetComponent<CanvasGroup>()->blocksRaycasts; }
  // Makes a 40 x 40 rect with a `CanvasGroup`, so that a prop can fade it and `GroupAlphaOf` can
  // read the result.
  Transform* Shown(const std::string& name, Component* parent, Vector2 pos = {}) {
    Transform* t = kit::Rect(name, parent, pos, {40, 40});
    t->gameObject()->AddComponent<CanvasGroup>();
    return t;
  }

  // These pointers belong to the scene loaded last and are overwritten by the next `Load`; do not
  // keep copies of them across loads.
  Canvas* canvas = nullptr;
  game::DragItem* tool = nullptr;
  Component* target = nullptr;
  int toolDone = 0;

 private:
  int loads_ = 0;
};

// ------------------------------------------------------------------------------------- rags

class RagSpotTest : public WipeTest {
 protected:
  void SetUp() override {
    // All the wiring is done inside the builder, so the slot, the dirt and the pad are in place
    // before the spot's first frame.
    Load([this](Canvas* c) {
      Transform* root = kit::Rect("Spot", c, {0, 100}, {200, 200});
      spot = root->gameObject()->AddComponent<game::MaBuCaAnim2>();
      spot->slot = kit::Rect("Slot", root);
      spot->display = Shown("Dirt", root);
      pad = kit::Image("Pad", root)->gameObject()->AddComponent<game::MyTouchPad>();
      spot->touchPad = pad;
      spot->finEvent.AddListener([this] { ++filled; });
      return spot;
    });
  }
  // `n` touch events `gap` seconds apart; the number of the event that filled it (0: none).
  int Rub(int n, double gap) {
    // `filled` keeps growing through a test, so the fill is detected against the count at entry.
    // This is what lets a second `Rub` report its own event number.
    const int before = filled;
    for (int i = 1; i <= n; ++i) {
      pad->touchEvent.Invoke();
      // Returns before the gap is waited out, so the caller sees the state at the very moment of
      // the fill.
      if (filled > before) return i;
      Advance(gap);
    }
    return 0;
  }
  game::MaBuCaAnim2* spot = nullptr;
  game::MyTouchPad* pad = nullptr;
  int filled = 0;
};

// Each touch adds 0.1 / 3, about 0.033, so 30 touches make a full spot. The 40 passed to `Rub` is
// only an upper limit; a spot that filled too slowly would return a later number, or 0.
TEST_F(RagSpotTest, TheThirtiethTouchFillsTheSpotAndHandsTheRagBack) {
  Hit();
  EXPECT_EQ(tool->transform()->parent(), spot->slot.get());
  Advance(0.25);
  EXPECT_TRUE(pad->isPlaying);
  EXPECT_EQ(Rub(40, 0.12), 30);  // 0.1 / 3 in single precision reaches 1 at the 30th
  EXPECT_GE(spot->value, 1);
  EXPECT_FALSE(pad->isPlaying);
  // The rag's hand-back is checked one frame after the fill, not in the same call.
  StepFrames(1);
  EXPECT_EQ(toolDone, 1);
  EXPECT_FALSE(spot->GetComponent<CanvasGroup>()->blocksRaycasts);
  pad->touchEvent.Invoke();  // more rubbing within 3 s finishes nothing more
  EXPECT_EQ(filled, 1);
}

// Touches come at 0, 0.05 and so on to 0.45 s, twice as often as the dirt may fade. The alpha can
// therefore lag `value` by one step of about 0.033, which the tolerance of 0.04 covers.
TEST_F(RagSpotTest, TheDirtFollowsAtMostEveryTenthAndTheEffectsEveryHalfSecond) {
  Hit();
  Advance(0.25);
  for (int i = 0; i < 10; ++i) {
    pad->touchEvent.Invoke();
    Advance(0.05);
  }
  // Ten events over 0.5 s: five fades (each to 1 - value then), one or two effects.
  EXPECT_NEAR(GroupAlphaOf(spot->display.get()), 1 - spot->value, 0.04f);
  // The last touch of the loop came at 0.45 s, still inside the first half second. The next one
  // comes at 0.55 s, so it is the one that sounds again.
  EXPECT_EQ(SoundCount(log, "shua"), 1);
  Advance(0.05);
  pad->touchEvent.Invoke();
  EXPECT_EQ(SoundCount(log, "shua"), 2);
}

TEST_F(RagSpotTest, ASpotRubbedAgainFillsAtTheNormalRate) {
  Hit();
  Advance(0.25);
  EXPECT_EQ(Rub(40, 0.12), 30);
  Advance(3.1);  // past the 3 s guard
  spot->Play();  // dropped on again
  // The second `Play` in a row checks that the touch listener is not added twice. Two listeners
  // would count every touch double and fill the spot at about the 15th event.
  spot->Play();
  EXPECT_FLOAT_EQ(spot->value, 0);
  EXPECT_EQ(Rub(40, 0.12), 30);  // one listener: not twice as fast
  EXPECT_EQ(filled, 2);
}

TEST_F(WipeTest, TheWipingRagWipesForThreeSecondsAndComesBack) {
  game::MaBuCaAnim* wipe = nullptr;
  Load([&](Canvas* c) {
    Transform* root = kit::Rect("Spot", c, {0, 100});
    wipe = root->gameObject()->AddComponent<game::MaBuCaAnim>();
    wipe->slot = kit::Rect("Slot", root);
    wipe->display = Shown("Dirt", root);
    wipe->liZi = kit::Rect("Bubbles", root)->gameObject()->AddComponent<ParticleSystem>();
    // Starts switched off, so finding the bubbles active after the drop proves that the wipe
    // turned them on.
    wipe->liZi->gameObject()->SetActive(false);
    return wipe;
  });
  int raised = 0;
  wipe->finEvent.AddListener([&] { ++raised; });
  Hit();
  EXPECT_FALSE(Blocking());
  Advance(0.25);
  EXPECT_TRUE(wipe->liZi->gameObject()->activeSelf());
  Advance(2.9);  // 3.15 s
  EXPECT_FALSE(Blocking());
  EXPECT_EQ(SoundCount(log, "shua"), 3);
  // Now about 3.25 s after the drop, so the hand-back is pinned between 3.15 and 3.25 s. The
  // bubbles may outlast it and are checked two seconds later.
  Advance(0.1);
  EXPECT_TRUE(Blocking());
  EXPECT_EQ(toolDone, 1);
  EXPECT_NEAR(GroupAlphaOf(wipe->display.get()), 0, 0.01f);
  Advance(2.1);
  EXPECT_FALSE(wipe->liZi->gameObject()->activeSelf());
  // This prop reports its end through the tool's `finEvent` alone; its own `finEvent` stays
  // silent, so a script waiting on that would wait forever.
  EXPECT_EQ(raised, 0);
}

TEST_F(WipeTest, TheRagGameMovesTheBarOnlyOnRealChangesAndFinishesWhenTheRagIsHome) {
  game::MaBuGame* game = nullptr;
  game::MaBuCaAnim2* spots[2] = {};
  Load([&](Canvas* c) {
    Transform* root = kit::Rect("RagGame", c);
    game = root->gameObject()->AddComponent<game::MaBuGame>();
    for (int i = 0; i < 2; ++i)
      spots[i] = kit::Rect("Spot" + std::to_string(i), root)
                     ->gameObject()
                     ->AddComponent<game::MaBuCaAnim2>();
    return root;
  });
  game->maBu = tool;
  // The builder never fills this list, so a size of two shows that the game collected the spots
  // below its own object.
  ASSERT_EQ(game->maBuCaAnim2s.size(), 2u);
  int done = 0;
  game->finEvent.AddListener([&] { ++done; });
  game->Play();
  game::ProgressBar* bar = game::ProgressBar::Instance();
  StepFrames(1);
  // A copy of the bar's current tween serves as a marker: the bar was moved exactly when the
  // handle no longer compares equal.
  const Tween still = bar->tweener;
  // The bar follows the mean of the spots: (0.015 + 0) / 2 = 0.0075 is too small a change, while
  // (0.015 + 0.015) / 2 = 0.015 is enough.
  spots[0]->value = 0.015f;  // mean 0.0075: no move
  StepFrames(1);
  EXPECT_TRUE(bar->tweener == still);
  spots[1]->value = 0.015f;  // mean 0.015
  StepFrames(1);
  EXPECT_FALSE(bar->tweener == still);
  EXPECT_FLOAT_EQ(game->lastValue, 0.015f);
  // Both spots are still nearly untouched at 0.015, yet the game ends: the rag's return decides
  // the finish, not the amount wiped.
  tool->finEvent.Invoke();  // the rag went home
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(game->isPlaying);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
}

// The game listens beside whoever else waits for the rag, and once however often it is played.
TEST_F(WipeTest, TheRagGameKeepsTheRagsOtherListenersAndFinishesOncePerRagFinish) {
  game::MaBuGame* game = nullptr;
  Load([&](Canvas* c) {
    Transform* root = kit::Rect("RagGame", c);
    game = root->gameObject()->AddComponent<game::MaBuGame>();
    kit::Rect("Spot", root)->gameObject()->AddComponent<game::MaBuCaAnim2>();
    return root;
  });
  game->maBu = tool;
  int done = 0;
  game->finEvent.AddListener([&] { ++done; });
  game->Play();
  // Playing again must not subscribe a second time, or one rag finish would raise `done` to 2 and
  // play the success sound twice.
  game->Play();
  tool->finEvent.Invoke();
  EXPECT_EQ(toolDone, 1);  // the stage's own listener on the rag, as a script waiting for it
  EXPECT_EQ(done, 1);
  EXPECT_EQ(SoundCount(log, "小成功"), 1);
}

// ---------------------------------------------------------------------- broom, web, box, pump

TEST_F(WipeTest, TheBroomSweepsStrokesFadesTheRubbishAndHandsBackAt2Point2Seconds) {
  game::SaoBaAnim* broom = nullptr;
  Load([&](Canvas* c) {
    Transform* root = kit::Rect("Floor", c, {0, 0});
    broom = root->gameObject()->AddComponent<game::SaoBaAnim>();
    broom->saoBaRotateSlot = kit::Rect("Pivot", root, {-100, 0});
    broom->saoBaPos = kit::Rect("SweepTo", root, {100, 0});
    broom->boQi = kit::Rect("Dustpan", root, {300, -200});
    broom->boQiPos = kit::Rect("DustpanAt", root, {150, 0});
    for (int i = 0; i < 3; ++i)
      broom->lajiArray.emplace_back(Shown("Rubbish" + std::to_string(i), root, {20.0f * i, 0}));
    return broom;
  });
  Hit();
  EXPECT_EQ(tool->transform()->parent(), broom->saoBaRotateSlot.get());
  // 0.2 s for the broom to reach the pivot, then 0.3 s into the first stroke. The later waits add
  // up from the drop, giving checks at 1.15, 1.45, 2.15, 2.25 and 2.35 s.
  Advance(0.2 + 0.3);
  EXPECT_EQ(SoundCount(log, "shua"), 1);  // the first stroke's sound after its turn
  Advance(0.65);                          // 1.15 s
  EXPECT_FLOAT_EQ(GroupAlphaOf(broom->lajiArray[0].get()), 1);
  Advance(0.3);
  EXPECT_LT(GroupAlphaOf(broom->lajiArray[0].get()), 1);
  // All four strokes have sounded by now but the broom is still held; the hand-back falls in the
  // next tenth of a second.
  Advance(0.7);  // 2.15 s
  EXPECT_EQ(toolDone, 0);
  EXPECT_EQ(SoundCount(log, "shua"), 4);
  Advance(0.1);
  EXPECT_EQ(toolDone, 1);
  test_support::ExpectNear(broom->boQi->position(), broom->boQiPos->position(), 0.01f);
  test_support::ExpectNear(broom->saoBaRotateSlot->position(), broom->saoBaPos->position(), 0.01f);
  // The last piece of rubbish finishes fading after the broom has already gone back, so it needs
  // this extra wait.
  Advance(0.1);
  EXPECT_NEAR(GroupAlphaOf(broom->lajiArray[2].get()), 0, 0.01f);
}

TEST_F(WipeTest, TheWebGoesAndTheToolComesBackHalfASecondAfterTheDrop) {
  game::ZhiZhuWangAnim* web = nullptr;
  Load([&](Canvas* c) {
    Transform* root = kit::Rect("Corner", c, {300, 300});
    web = root->gameObject()->AddComponent<game::ZhiZhuWangAnim>();
    web->dragSlot = kit::Rect("Slot", root);
    web->zhiZhuWang = Shown("Web", root);
    web->jumpAnim = kit::Rect("Jump", root)->gameObject()->AddComponent<game::UIJumpAnim>();
    return web;
  });
  // The tool is tilted first, so the zero angle checked below shows that the drop straightens it
  // as well as centring it in the slot.
  tool->transform()->SetLocalEulerAngles({0, 0, 40});
  Hit();
  Advance(0.27);
  test_support::ExpectNear(tool->transform()->localPosition(), {0, 0, 0}, 0.01f);
  EXPECT_NEAR(tool->transform()->localEulerAngles().z, 0, 0.1f);
  EXPECT_EQ(SoundCount(log, "蜘蛛网"), 1);
  // Checks at 0.47 and 0.53 s bracket the half second of the hand-back.
  Advance(0.2);
  EXPECT_EQ(toolDone, 0);
  Advance(0.06);
  EXPECT_EQ(toolDone, 1);
  Advance(0.3);
  EXPECT_NEAR(GroupAlphaOf(web->zhiZhuWang.get()), 0, 0.01f);
}

TEST_F(WipeTest, TheDroppedItemBecomesTheBoxAndStaysOff) {
  Load([&](Canvas* c) {
    return kit::Rect("Box", c, {300, 0})->gameObject()->AddComponent<game::XiangZiDisplayAnim>();
  });
  EXPECT_FLOAT_EQ(GroupAlphaOf(target->transform()), 0);
  Hit();
  EXPECT_FALSE(tool->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(GroupAlphaOf(target->transform()), 1);
  EXPECT_EQ(SoundCount(log, "碰撞"), 1);
  Advance(0.45);
  // The tool's raycasts come back between 0.45 and 0.55 s although its object is inactive. The
  // hand-back thus runs as usual but must not switch the object on again.
  EXPECT_TRUE(tool->GetComponent<CanvasGroup>()->blocksRaycasts == false);
  Advance(0.1);
  EXPECT_TRUE(tool->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_FALSE(tool->gameObject()->activeSelf());
}

TEST_F(WipeTest, ThePumpInflatesTheTyreWithTheControlAndComesBackOnce) {
  game::DaQiTongAnim* pump = nullptr;
  Load([&](Canvas* c) {
    Transform* root = kit::Rect("Tyre", c, {300, 0});
    pump = root->gameObject()->AddComponent<game::DaQiTongAnim>();
    pump->display = Shown("PumpPicture", root);
    pump->jumpAnim = kit::Rect("Handle", root)->gameObject()->AddComponent<game::UIJumpAnim>();
    pump->rotatingTouchControl =
        kit::Image("Pad", root)->gameObject()->AddComponent<game::RotatingTouchControl>();
    pump->huaDongTiShi = kit::Rect("Hint", root)->gameObject();
    pump->showItem = Shown("Full", root);
    pump->hideItem = Shown("Flat", root);
    return pump;
  });
  EXPECT_FALSE(pump->huaDongTiShi->activeSelf());
  Hit();
  EXPECT_FALSE(tool->gameObject()->activeSelf());
  EXPECT_TRUE(pump->huaDongTiShi->activeSelf());
  EXPECT_FLOAT_EQ(GroupAlphaOf(pump->display.get()), 1);
  game::RotatingTouchControl* control = pump->rotatingTouchControl.get();
  for (int i = 0; i < 5; ++i) {
    control->RotateOneTime();
    Advance(0.12);
  }
  // Each turn is worth a tenth: after five, the full and the flat tyre are both at half alpha, and
  // the tenth turn ends the pumping.
  EXPECT_NEAR(GroupAlphaOf(pump->showItem.get()), 0.5f, 0.01f);
  EXPECT_NEAR(GroupAlphaOf(pump->hideItem.get()), 0.5f, 0.01f);
  EXPECT_EQ(SoundCount(log, "打气"), 2);  // at 0 and 0.6 s
  for (int i = 0; i < 5; ++i) {
    control->RotateOneTime();
    Advance(0.12);
  }
  EXPECT_EQ(log.Count("daqi end"), 1);
  // The end reverses the drop: the hidden tool is shown again and the control is switched off, so
  // no further turns can be made.
  EXPECT_TRUE(tool->gameObject()->activeSelf());
  EXPECT_FALSE(control->gameObject()->activeSelf());
  EXPECT_EQ(toolDone, 1);
}

TEST_F(WipeTest, TheNeedleStitchesToItsEndAndBack) {
  game::ZhenCtrl* needle = nullptr;
  Load([&](Canvas* c) {
    Transform* root = kit::Rect("Cloth", c, {0, 0});
    needle = root->gameObject()->AddComponent<game::ZhenCtrl>();
    needle->display = kit::Rect("Needle", root, {300, 300});
    needle->startPos = kit::Rect("From", root, {0, 50});
    needle->endPos = kit::Rect("To", root, {0, -50});
    return needle;
  });
  // The needle was built at (300, 300), so finding it at the start point shows that the component
  // moved it there on its own. No tool is dropped here; the stitch is started directly.
  test_support::ExpectNear(needle->display->position(), needle->startPos->position());
  needle->AnimPlay();
  EXPECT_EQ(SoundCount(log, "针缝"), 1);
  Advance(0.26);
  test_support::ExpectNear(needle->display->localPosition(), needle->endPos->localPosition(),
                           0.01f);
  Advance(0.26);
  test_support::ExpectNear(needle->display->localPosition(), needle->startPos->localPosition(),
                           0.01f);
}

// ------------------------------------------------------------------------------ the rubbing

TEST_F(WipeTest, TheRubbingGameGratesThreeTimesAndFinishesHalfASecondAfterTheThird) {
  // The arrows are finished by direct calls instead of being turned by a pointer. Each finish
  // hides the grater, runs the grating for about two seconds, raises the score, and brings the
  // grater back with the next arrow.
  game::RubbingGame* rub = nullptr;
  game::DragItemWithArrowBtn* grater = nullptr;
  Load([&](Canvas* c) {
    Transform* root = kit::Rect("Rubbing", c);
    rub = root->gameObject()->AddComponent<game::RubbingGame>();
    Image* picture = kit::Image("Grater", root, {-500, 0});
    grater = picture->gameObject()->AddComponent<game::DragItemWithArrowBtn>();
    rub->dragItem = grater;
    Transform* veg = Shown("Vegetable", root);
    veg->gameObject()->AddComponent<game::ViewItemDisplay>()->displayAnimType =
        game::DisplayAnimType::Fade;
    rub->caiView = veg->GetComponent<game::ViewItemDisplay>();
    rub->paoSiAnim = BuildGrater("Run", root, {0, 0});
    rub->arrowBtn1 = game::ArrowOrbitBtn::Create({0, 0, 0}, root);
    rub->arrowBtn2 = game::ArrowOrbitBtn::Create({0, 0, 0}, root);
    rub->arrowBtn3 = game::ArrowOrbitBtn::Create({0, 0, 0}, root);
    return rub;
  });
  int done = 0;
  rub->finEvent.AddListener([&] { ++done; });
  rub->Play();
  Advance(0.55);
  EXPECT_EQ(grater->btn.get(), rub->arrowBtn1.get());
  game::ArrowOrbitBtn* btns[] = {rub->arrowBtn1.get(), rub->arrowBtn2.get(), rub->arrowBtn3.get()};
  for (int run = 0; run < 3; ++run) {
    SCOPED_TRACE(run);
    btns[run]->Finish();
    EXPECT_FALSE(grater->gameObject()->activeSelf());
    Advance(2.05);
    EXPECT_EQ(rub->paoSiAnim->score, run + 1);
    // After the third run there is no next arrow, and `btns[run + 1]` would read past the end of
    // the array.
    if (run < 2) {
      EXPECT_TRUE(grater->gameObject()->activeSelf());
      EXPECT_EQ(grater->btn.get(), btns[run + 1]);
    }
  }
  // At 2.05 s after the third arrow the score is already 3 but the game is not over; `finEvent`
  // follows within the next half second.
  EXPECT_EQ(done, 0);
  Advance(0.5);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(rub->caiView->isShowing());
}

// ------------------------------------------------------------------------------- the insect

class InsectTest : public WipeTest {
 protected:
  void SetUp() override {
    Load([this](Canvas* c) {
      Transform* bug = kit::Rect("Bug", c, {0, 0});
      bug->gameObject()->AddComponent<CanvasGroup>();
      shadow = Shown("Shadow", c);
      // Built inactive so the durations below are drawn after the seed.
      bug->gameObject()->SetActive(false);
      insect = bug->gameObject()->AddComponent<game::ChongMove>();
      insect->OffsetX = 40;
      insect->shadow = shadow;
      return insect;
    });
  }
  Vector3 At() const { return insect->transform()->localPosition(); }
  game::ChongMove* insect = nullptr;
  Transform* shadow = nullptr;
};

TEST_F(InsectTest, BothAxesCrawlOnTheirOwnDurations) {
  // Seeding, drawing the two expected values and seeding again rewinds the generator, so the
  // insect draws the same numbers. The order matters: vertical first, then horizontal, so swapping
  // the draws in the insect would break this test.
  Random::InitState(3);
  const float vertical = Random::Range(3.0f, 5.0f), horizontal = Random::Range(3.0f, 5.0f);
  Random::InitState(3);
  insect->gameObject()->SetActive(true);
  StepFrames(1);
  EXPECT_FLOAT_EQ(insect->startY, 25);
  EXPECT_FLOAT_EQ(insect->endX, -40);
  EXPECT_FLOAT_EQ(insect->tweener1.duration(), vertical);
  EXPECT_FLOAT_EQ(insect->tweener2.duration(), horizontal);
  // Durations are at least 3 s, so after one second both first moves are still under way and
  // neither axis has turned back.
  Advance(1);
  EXPECT_GT(At().y, 0);  // diagonally: up and right at once
  EXPECT_GT(At().x, 0);
}

TEST_F(InsectTest, PickingUpStopsBothMovesAndPuttingDownRestartsThem) {
  insect->gameObject()->SetActive(true);
  Advance(0.5);
  insect->PickUp();
  EXPECT_EQ(SoundCount(log, "虫子惨叫"), 1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(shadow), 0);
  // Taken after `PickUp`, so the comparison a second later is with the point where the insect was
  // stopped. Both axes must hold still, since each has its own tween.
  const Vector3 held = At();
  Advance(1);
  test_support::ExpectNear(At(), held);
  insect->PickDown();
  EXPECT_FLOAT_EQ(GroupAlphaOf(shadow), 1);
  Advance(0.5);
  EXPECT_NE(At().y, held.y);
  EXPECT_NE(At().x, held.x);
  insect->BeKilled();
  EXPECT_TRUE(insect->isDead);
  EXPECT_FLOAT_EQ(GroupAlphaOf(insect->transform()), 0);
  const Vector3 killed = At();
  Advance(0.5);
  EXPECT_NE(At().y, killed.y);  // hidden, still crawling
}

}  // namespace
}  // namespace content
