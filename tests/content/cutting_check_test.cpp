// The cutting games and reactions (levels/kitchen/cutting.h), on the fruit chain builder and in the
// "CuttingCheck" scene (content/checks/levels/kitchen/cutting_check.h): the fruit's cut timeline
// and its chain, the snipping scissors' timeline, the traced cut kept, cancelled and retried with
// the pointer, the line controllers' per-line steps, the chop, the swish throttle, the cut-off
// piece, and the checked arrays.
#include "content/checks/levels/kitchen/cutting_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "levels/kitchen/cutting.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/scene_kit.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content::cutting {
namespace {

using namespace platform;
using game::DragItem;
using game::HuaXianCaiJianAnim;
using game::Lv2QieShuiGuoCtrl;
using game::Lv2QieShuiGuoItemCtrl;
using test_support::GroupAlphaOf;
using test_support::SoundCount;

constexpr Vector2 kCentre{960, 540};

bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }

class CuttingTest : public test_support::WorldTest {
 protected:
  // A scene of one fruit chain of `cuts` per fruit.
  Lv2QieShuiGuoCtrl* LoadFruits(const std::vector<int>& cuts) {
    RegisterScenes(world());  // the arrow rows' template
    AddScene("Fruits", [this, cuts] {
      Canvas* canvas = demo::Stage();
      chain_ = BuildFruitChain(canvas, kFruit, cuts);
      particles::BuildParticleManager(canvas);
      MakeGuide(canvas);
    });
    world().scenes().LoadScene("Fruits");
    StepFrames(2);
    chain_->finEvent.AddListener([this] { ++finished; });
    return chain_;
  }
  void LoadCheck() {
    RegisterScenes(world());
    world().scenes().LoadScene("CuttingCheck");
    StepFrames(2);
    flow = FindObjectOfType<CuttingCheckFlow>();
  }
  static Vector2 Screen(Transform* t) {
    const Vector3 w = t->position();
    return Vector2{w.x * 100, w.y * 100} + kCentre;
  }
  // Sweeps cut `cut` of `fruit` (its arrow control reports done).
  static void Sweep(Lv2QieShuiGuoItemCtrl* fruit, int cut) {
    fruit->BtnArray[static_cast<std::size_t>(cut)]->finishEvent.Invoke();
  }

  Lv2QieShuiGuoCtrl* chain_ = nullptr;
  CuttingCheckFlow* flow = nullptr;
  int finished = 0;
};

TEST_F(CuttingTest, AFruitWithoutCutsFinishesAfterItsDelayWhole) {
  Lv2QieShuiGuoCtrl* chain = LoadFruits({0});
  Lv2QieShuiGuoItemCtrl* fruit = chain->itemCtrls[0].get();
  chain->Play();
  Advance(0.78);
  EXPECT_EQ(finished, 0);
  Advance(0.05);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(GroupAlphaOf(fruit->DisplayArray[0]), 1);
}

TEST_F(CuttingTest, EachCutSwapsThePictureAfterItsTimeAndTheChainFinishesOnce) {
  Lv2QieShuiGuoCtrl* chain = LoadFruits({2, 1});
  Lv2QieShuiGuoItemCtrl* first = chain->itemCtrls[0].get();
  Lv2QieShuiGuoItemCtrl* second = chain->itemCtrls[1].get();
  Transform* knife = first->dao.get();
  EXPECT_EQ(GroupAlphaOf(first->DisplayArray[1]), 0);
  chain->Play();
  Advance(0.85);
  EXPECT_EQ(first->index, 1);  // the first sweep is up
  for (int cut = 0; cut < 2; ++cut) {
    SCOPED_TRACE(cut);
    Sweep(first, cut);
    Advance(0.2);
    game::UIMovePath* path = first->movePathArray[static_cast<std::size_t>(cut)].get();
    EXPECT_TRUE(Near(knife->position(), path->GetFirstPos()));
    Advance(1.95);  // the path started 2 s before the swap
    EXPECT_EQ(GroupAlphaOf(first->DisplayArray[static_cast<std::size_t>(cut) + 1]), 0);
    EXPECT_EQ(SoundCount(log, "小成功"), cut);
    Advance(0.55);
    EXPECT_EQ(GroupAlphaOf(first->DisplayArray[static_cast<std::size_t>(cut)]), 0);
    EXPECT_EQ(GroupAlphaOf(first->DisplayArray[static_cast<std::size_t>(cut) + 1]), 1);
    EXPECT_EQ(SoundCount(log, "小成功"), cut + 1);
    EXPECT_TRUE(Near(knife->localPosition(), first->defPos));
  }
  // The first fruit done, the second plays.
  EXPECT_FALSE(first->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_TRUE(second->GetComponent<game::ViewItemDisplay>()->isShowing());
  EXPECT_EQ(finished, 0);
  Advance(0.85);
  Sweep(second, 0);
  Advance(2.8);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(GroupAlphaOf(second->DisplayArray[1]), 1);  // kept after the end
  // A second play of a cut fruit finishes at once: its cuts are used up.
  int again = 0;
  second->finEvent.AddListener([&again] { ++again; });
  second->Play();
  Advance(0.85);
  EXPECT_EQ(again, 1);
}

TEST_F(CuttingTest, AFruitShortOfAPictureStillFinishesWithOneLogLine) {
  Lv2QieShuiGuoCtrl* chain = LoadFruits({2});
  Lv2QieShuiGuoItemCtrl* fruit = chain->itemCtrls[0].get();
  fruit->DisplayArray.pop_back();
  chain->Play();
  Advance(0.85);
  Sweep(fruit, 0);
  Advance(2.5);
  Sweep(fruit, 1);
  Advance(2.5);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count("no pictures for cut 1"), 1);
  EXPECT_EQ(GroupAlphaOf(fruit->DisplayArray[1]), 1);
}

TEST_F(CuttingTest, AKnifePathWithoutWaypointsStallsItsCutWithALogLine) {
  Lv2QieShuiGuoCtrl* chain = LoadFruits({1});
  Lv2QieShuiGuoItemCtrl* fruit = chain->itemCtrls[0].get();
  fruit->movePathArray[0]->posArray.clear();
  chain->Play();
  Advance(0.85);
  Sweep(fruit, 0);
  Advance(4);
  EXPECT_EQ(finished, 0);
  EXPECT_EQ(log.Count("has no waypoints"), 1);
}

TEST_F(CuttingTest, TheSnippingScissorsWaitAtEachPathThenSnipAlongIt) {
  LoadCheck();
  game::JianDaoWithArrowBtn* snips = flow->snips.get();
  int done = 0;
  snips->finEvent.AddListener([&done] { ++done; });
  Transform* scissors = snips->jianDaoTran.get();
  ASSERT_TRUE(snips->jianDaoCtrl);
  for (const auto& path : snips->movePaths) EXPECT_EQ(path->moveTran.get(), scissors);
  snips->Play();
  Advance(1.02);  // ShowNext
  for (int cut = 0; cut < 2; ++cut) {
    SCOPED_TRACE(cut);
    game::UIMovePath* path = snips->movePaths[static_cast<std::size_t>(cut)].get();
    game::ArrowOrbitBtn* sweep = snips->btns[static_cast<std::size_t>(cut)].get();
    Advance(0.55);
    EXPECT_TRUE(Near(scissors->position(), path->GetFirstPos()));
    EXPECT_FALSE(sweep->GetComponent<Canvas>());  // not played yet
    Advance(0.5);                                 // 1 s after ShowNext: the sweep is up
    EXPECT_TRUE(sweep->GetComponent<Canvas>());
    const int before = SoundCount(log, "剪子");
    sweep->finishEvent.Invoke();
    Advance(path->TotalTime() - 0.1);
    EXPECT_GT(SoundCount(log, "剪子"), before);  // snipping along the path
    Advance(0.12);                               // the next ShowNext
  }
  const int stopped = SoundCount(log, "剪子");
  Advance(1);
  EXPECT_EQ(SoundCount(log, "剪子"), stopped);  // the loop stopped with the last path
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(scissors->GetComponent<game::ViewItemDisplay>()->isShowing());
}

// Scissors whose paths are fewer than their sweeps, or with a path left empty: the cut without a
// path is skipped with one log line (its sweep still leads on), and the game still ends.
struct ShortOfAPath {
  const char* name;
  std::function<void(game::JianDaoWithArrowBtn&)> spoil;
};

class SnipsShortOfAPathTest : public CuttingTest,
                              public ::testing::WithParamInterface<ShortOfAPath> {};

TEST_P(SnipsShortOfAPathTest, TheCutIsSkippedWithOneLogLineAndTheGameEnds) {
  LoadCheck();
  game::JianDaoWithArrowBtn* snips = flow->snips.get();
  ASSERT_EQ(snips->btns.size(), 2u);
  GetParam().spoil(*snips);
  int done = 0;
  snips->finEvent.AddListener([&done] { ++done; });
  snips->Play();
  Advance(1.02);  // ShowNext: the first cut
  Advance(1.05);
  snips->btns[0]->finishEvent.Invoke();
  Advance(snips->movePaths[0]->TotalTime() + 0.05);  // ShowNext: the second cut has no path
  EXPECT_EQ(log.Count("no scissors path 1"), 1);
  Advance(1.05);  // its sweep is up all the same
  EXPECT_TRUE(snips->btns[1]->GetComponent<Canvas>());
  snips->btns[1]->finishEvent.Invoke();
  Advance(0.1);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(log.Count("no scissors path 1"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Spoilt, SnipsShortOfAPathTest,
    ::testing::Values(ShortOfAPath{"FewerPathsThanSweeps",
                                   [](game::JianDaoWithArrowBtn& s) { s.movePaths.pop_back(); }},
                      ShortOfAPath{"APathLeftEmpty",
                                   [](game::JianDaoWithArrowBtn& s) { s.movePaths[1] = nullptr; }}),
    [](const ::testing::TestParamInfo<ShortOfAPath>& info) { return info.param.name; });

// Drops the check scene's scissors on line `line` and traces it with `finger` to `to` (a share
// of the line, 0 to 1).
class TracedCutTest : public CuttingTest {
 protected:
  void SetUp() override {
    LoadCheck();
    lines = flow->lines.get();
    scissors = flow->scissors.get();
    lines->finEvent.AddListener([this] { ++linesDone; });
    lines->Play();
    StepFrames(1);
  }
  static Vector2 OnLine(int line, float share) {
    return Vector2{kLineFromX + (kLineToX - kLineFromX) * share, kLineYs[line]} + kCentre;
  }
  void Drop(int line) {
    finger.Press(Screen(scissors->transform()));
    finger.MoveTo(OnLine(line, 0), 10);
    StepFrames(5);  // taken into the cutter
  }
  HuaXianCaiJianAnim* Line(int i) {
    return lines->huaXianCaiJianAnims[static_cast<std::size_t>(i)].get();
  }

  game::HuaXianCaiJianCtrl2* lines = nullptr;
  DragItem* scissors = nullptr;
  test_support::Pointer finger;
  int linesDone = 0;
};

TEST_F(TracedCutTest, ALiftPressedAgainWithinAQuarterSecondKeepsTheCut) {
  HuaXianCaiJianAnim* line = Line(0);
  int cut = 0, finished = 0;
  line->animEvent.AddListener([&cut] { ++cut; });
  line->finEvent.AddListener([&finished] { ++finished; });
  Drop(0);
  EXPECT_TRUE(line->isPlaying);
  EXPECT_EQ(GroupAlphaOf(line->line), 1);
  EXPECT_EQ(scissors->transform()->parent(), line->slot.get());
  finger.MoveTo(OnLine(0, 0.5f), 10);
  finger.Release();
  StepFrames(8);  // 0.13 s without a press
  finger.Press(OnLine(0, 0.5f));
  EXPECT_TRUE(line->isPlaying);
  finger.MoveTo(OnLine(0, 1), 10);
  Advance(0.35);  // the cutter glides onto the end and reports
  EXPECT_EQ(cut, 1);
  EXPECT_FALSE(line->isPlaying);
  EXPECT_EQ(GroupAlphaOf(line->displayImg), 1);
  EXPECT_EQ(GroupAlphaOf(line->line), 0);
  EXPECT_EQ(GroupAlphaOf(line->slot), 0);
  // The piece flies off while the scissors are away for a second; then the hand-back.
  game::UIMovePath* flight = lines->uIMovePaths[0].get();
  EXPECT_TRUE(flight->gameObject()->activeSelf());
  EXPECT_FALSE(scissors->gameObject()->activeSelf());
  EXPECT_EQ(finished, 0);
  Advance(1);
  finger.Release();
  StepFrames(1);
  EXPECT_TRUE(scissors->gameObject()->activeSelf());
  EXPECT_FALSE(flight->gameObject()->activeSelf());
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(scissors->targetTrans().size(), 1u);  // the other line
}

TEST_F(TracedCutTest, ALongerLiftCancelsAndTheRetryCuts) {
  HuaXianCaiJianAnim* line = Line(1);
  Drop(1);
  ASSERT_TRUE(line->isPlaying);
  finger.MoveTo(OnLine(1, 0.5f), 10);
  finger.Release();
  Advance(0.2);
  EXPECT_TRUE(line->isPlaying);
  Advance(0.1);
  EXPECT_FALSE(line->isPlaying);
  EXPECT_EQ(GroupAlphaOf(line->line), 0);
  Advance(0.3);
  EXPECT_EQ(scissors->transform()->parent(), scissors->oldParent.get());  // home
  EXPECT_FALSE(scissors->isInAction);
  ASSERT_FALSE(scissors->targetTrans().empty());
  EXPECT_EQ(scissors->targetTrans().front().get(), line->transform());
  EXPECT_EQ(GroupAlphaOf(line->displayImg), 0);

  Drop(1);  // the retry
  ASSERT_TRUE(line->isPlaying);
  finger.MoveTo(OnLine(1, 1), 20);
  Advance(0.35);
  EXPECT_EQ(GroupAlphaOf(line->displayImg), 1);
  finger.Release();
  Advance(1.2);
  EXPECT_EQ(linesDone, 0);  // line 0 is still to cut
  Drop(0);
  finger.MoveTo(OnLine(0, 1), 20);
  Advance(0.35);
  finger.Release();
  Advance(1.5);
  EXPECT_EQ(linesDone, 1);
}

TEST_F(CuttingTest, TheLineControllerPlaysEachLinesAnimationAndAnEmptyNameHandsBackAtOnce) {
  GameObject* root = Build([&] {
    GameObject* go = Make("Lines");
    auto* ctrl = go->AddComponent<game::HuaXianCaiJianCtrl>();
    GameObject* actor = Make("Actor", go);
    auto* skeleton = actor->AddComponent<SkeletonAnimation>();
    skeleton->animations = {{"kouzhao_1_1_animation", 1}};
    ctrl->anim = skeleton;
    for (int i = 0; i < 7; ++i)
      ctrl->huaXianCaiJianAnims.emplace_back(
          Make("Line" + std::to_string(i), go)->AddComponent<HuaXianCaiJianAnim>());
    return go;
  });
  StepFrames(1);
  auto* ctrl = root->GetComponent<game::HuaXianCaiJianCtrl>();
  SkeletonAnimation* skeleton = ctrl->anim.get();
  ctrl->anim->gameObject()->SetActive(false);
  std::vector<int> handed(7, 0);
  for (int i = 0; i < 7; ++i)
    ctrl->huaXianCaiJianAnims[static_cast<std::size_t>(i)]->finEvent.AddListener(
        [&handed, i] { ++handed[static_cast<std::size_t>(i)]; });
  ctrl->huaXianCaiJianAnims[0]->AnimFinish();
  EXPECT_TRUE(skeleton->gameObject()->activeSelf());
  EXPECT_EQ(skeleton->current(), "kouzhao_1_1_animation");
  EXPECT_FALSE(skeleton->currentLoops());
  ctrl->huaXianCaiJianAnims[6]->AnimFinish();
  StepFrames(2);
  EXPECT_EQ(handed[6], 1);  // at once
  EXPECT_EQ(handed[0], 0);
  Advance(1);
  EXPECT_EQ(handed[0], 1);

  // Three lines but two names: the third is logged and hands back after its own time.
  ctrl->animNameArray = {"kouzhao_1_1_animation", ""};
  ctrl->huaXianCaiJianAnims.resize(3);
  ctrl->huaXianCaiJianAnims[2]->AnimFinish();
  EXPECT_EQ(log.Count("no animation name for line 2"), 1);
  Advance(1.05);
  EXPECT_EQ(handed[2], 1);
}

TEST_F(CuttingTest, TheChopEndsAfterThreeStrokes) {
  LoadCheck();
  auto* chop = FindObjectOfType<game::Lv3QieShuCaiAnim>();
  struct Row {
    std::size_t points;
    int strokes, logs;
  };
  for (const Row row : {Row{3, 3, 0}, Row{2, 2, 1}}) {
    SCOPED_TRACE(row.points);
    chop->hPosArray.resize(row.points);
    int done = 0;
    const ListenerToken token = chop->finEvent.AddListener([&done] { ++done; });
    const int before = SoundCount(log, "切");
    chop->Play();
    EXPECT_EQ(GroupAlphaOf(chop->dao), 1);
    Advance(2.15);
    EXPECT_EQ(done, 0);
    EXPECT_EQ(SoundCount(log, "切") - before, row.strokes);
    Advance(0.1);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(GroupAlphaOf(chop->dao), 0);
    EXPECT_EQ(GroupAlphaOf(chop->displayItem), 1);
    EXPECT_EQ(GroupAlphaOf(chop->hideItem), 0);
    EXPECT_EQ(log.Count("no stroke point 2"), row.logs);
    chop->finEvent.RemoveListener(token);
  }
}

TEST_F(CuttingTest, ASwishCalledEveryFrameSoundsAtMostFourTimesASecond) {
  LoadCheck();
  auto* swish = FindObjectOfType<game::KnifeAnim>();
  EXPECT_FALSE(swish->liZi->gameObject()->activeSelf());
  for (int frame = 0; frame < 60; ++frame) {
    swish->Play();
    StepFrames(1);
  }
  EXPECT_EQ(SoundCount(log, "shua"), 4);
  EXPECT_TRUE(swish->liZi->gameObject()->activeSelf());
  swish->Init();
  EXPECT_FALSE(swish->liZi->gameObject()->activeSelf());
}

TEST_F(CuttingTest, ThePieceIsCutOffAtOnceAndTheScissorsGoOn) {
  LoadCheck();
  game::Lv3_1JiandaoAnim* piece = flow->piece.get();
  DragItem* scissors = flow->scissors.get();
  int cut = 0, scissorsDone = 0;
  piece->finEvent.AddListener([&cut] { ++cut; });
  scissors->finEvent.AddListener([&scissorsDone] { ++scissorsDone; });
  scissors->ChangeTarget(std::vector<Transform*>{});
  piece->AnimPlay(scissors->gameObject());
  EXPECT_EQ(cut, 1);
  EXPECT_FALSE(piece->gameObject()->activeSelf());
  EXPECT_TRUE(scissors->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(scissorsDone, 1);  // no target left: handed back and home
}

}  // namespace
}  // namespace content::cutting
