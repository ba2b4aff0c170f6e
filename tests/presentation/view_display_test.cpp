// The grouped view display: groups from child names, staggered items, chaining between groups,
// the missing-tween hand-over and overlapping runs.
#include "presentation/views/view_display.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/recorder.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/tween_support.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;
using test_support::GroupAlphaOf;
using test_support::Near;

using test_support::kFrame128;

// Presets compared by what they play.
::testing::AssertionResult SameAnim(const ViewAnim& a, const ViewAnim& b) {
  // Covers the kind, which parts are on, the move direction, the eases of move and scale and the
  // durations of move and fade. The rotation's own settings, the delays and the curves are not
  // compared, so presets that differ only there count as the same.
  const bool same = a.animationType == b.animationType && a.move.enabled == b.move.enabled &&
                    a.move.moveDirection == b.move.moveDirection && a.move.ease == b.move.ease &&
                    a.rotate.enabled == b.rotate.enabled && a.scale.enabled == b.scale.enabled &&
                    a.scale.ease == b.scale.ease && a.fade.enabled == b.fade.enabled &&
                    a.fade.duration == b.fade.duration && a.move.duration == b.move.duration;
  return same ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << "other preset";
}

class ViewDisplayTest : public test_support::WorldTest {
 protected:
  struct Group {
    std::string name;
    int items = 2;
  };
  // A view named `name` on a screen canvas with the given children, each holding `items`
  // rects, set up by `setup` before its creation.
  ViewDisplay* View(const std::vector<Group>& children,
                    const std::function<void(ViewDisplay&)>& setup = {},
                    const std::string& name = "View") {
    return Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      RectTransform* view = ui::Rect(name, canvas, {50, 50}, {1920, 1080});
      for (const Group& g : children) {
        RectTransform* group = ui::Rect(g.name, view);
        // Items are named after their group and index, such as group_move_0, the name that one
        // test looks for in the log.
        for (int i = 0; i < g.items; ++i)
          ui::Rect(g.name + "_" + std::to_string(i), group, {150.0f * i, 0});
      }
      auto* d = view->gameObject()->AddComponent<ViewDisplay>();
      if (setup) setup(*d);
      return d;
    });
  }
  std::vector<float> Alphas(ViewDisplay* d, int group) {
    std::vector<float> out;
    for (const auto& go : d->viewItems.at(group).itemGameObjects) out.push_back(GroupAlphaOf(go));
    return out;
  }
  void ExpectAlphas(ViewDisplay* d, int group, std::vector<float> expected) {
    const std::vector<float> got = Alphas(d, group);
    ASSERT_EQ(got.size(), expected.size());
    // A tolerance of 0.02 allows a 0.7 s linear fade to be about 0.014 s off its time. The sizes
    // are asserted first because this loop indexes both lists.
    for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], expected[i], 0.02f) << i;
  }
  void Run(double seconds) { Advance(seconds, kFrame128); }
  void Count(ViewDisplay* d) {
    d->finishDelegate = {[this] { ++finished; }};
  }

  int finished = 0;
  test_support::MediaFakes fakes;
};

TEST_F(ViewDisplayTest, GroupsFromChildNames) {
  using namespace DefaultUIAnim;
  struct Expected {
    const ViewAnim* in;
    const ViewAnim* out;
    int items;
  };
  // Records with every part off, expected where index 2 gives a move group no animation. The table
  // keeps pointers to them, so they have to live as long as the cases.
  const ViewAnim noneIn(ViewAnimType::In), noneOut(ViewAnimType::Out);
  // The ending of a name picks the presets, and a name with no known ending gets the scale pair.
  // Children without the group_ prefix are ignored while at least one has it; with none, the view
  // itself is the single group and its children are the items. So Group_a and GROUP_b, in the
  // wrong case, become two items instead of two groups.
  struct Case {
    const char* what;
    std::string viewName;
    std::vector<Group> children;
    int defaultAnimIndex;
    std::vector<Expected> groups;
  } cases[] = {
      {"groups and another child",
       "View",
       {{"group_1fade"}, {"group_2"}, {"Other", 1}},
       0,
       {{&FadeInAnim(), &FadeOutAnim(), 2}, {&ScaleInAnim(), &ScaleOutAnim(), 2}}},
      {"the prefix is case-sensitive",
       "View",
       {{"Group_a"}, {"GROUP_b"}},
       0,
       {{&ScaleInAnim(), &ScaleOutAnim(), 2}}},
      {"endings in any case",
       "View",
       {{"group_aFADE"},
        {"group_bFadeFast"},
        {"group_cMOVE"},
        {"group_dMoveRight"},
        {"group_eSpRiNg"},
        {"group_fOther"}},
       0,
       {{&FadeInAnim(), &FadeOutAnim(), 2},
        {&FadeFastInAnim(), &FadeFastOutAnim(), 2},
        {&MoveInAnim2(), &MoveOutAnim2(), 2},
        {&ListMoveInRightAnim(), &ListMoveOutRightAnim(), 2},
        {&ListMoveInRightAnim(), &ListMoveOutRightAnim(), 2},
        {&ScaleInAnim(), &ScaleOutAnim(), 2}}},
      {"no group child: the view by its own name",
       "PanelFade",
       {{"a"}, {"b"}, {"c"}},
       0,
       {{&FadeInAnim(), &FadeOutAnim(), 3}}},
      {"an empty first group takes the view's children",
       "View",
       {{"group_empty", 0}, {"group_b"}},
       0,
       {{&ScaleInAnim(), &ScaleOutAnim(), 2}, {&ScaleInAnim(), &ScaleOutAnim(), 2}}},
      {"move, index 1", "View", {{"group_move"}}, 1, {{&MoveInAnim(), &MoveOutAnim(), 2}}},
      {"move, index 2", "View", {{"group_move"}}, 2, {{&noneIn, &noneOut, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ViewDisplay* d = View(
        c.children, [&](ViewDisplay& d) { d.defaultAnimIndex = c.defaultAnimIndex; }, c.viewName);
    ASSERT_EQ(d->viewItems.size(), c.groups.size());
    for (std::size_t i = 0; i < c.groups.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_TRUE(SameAnim(d->viewItems[i].inAnim, *c.groups[i].in));
      EXPECT_TRUE(SameAnim(d->viewItems[i].outAnim, *c.groups[i].out));
      EXPECT_EQ(d->viewItems[i].itemGameObjects.size(),
                static_cast<std::size_t>(c.groups[i].items));
      EXPECT_EQ(d->viewItems[i].itemInfos.size(), static_cast<std::size_t>(c.groups[i].items));
    }
  }
}

TEST_F(ViewDisplayTest, CreationHidesTheItemsOnlyAndUpdateItemAppends) {
  ViewDisplay* d = View({{"group_a"}});
  EXPECT_TRUE(Near(RectOf(d)->anchoredPosition3D(), {0, 0, 0}));
  ExpectAlphas(d, 0, {0, 0});
  // Holds in both cases: the view has no canvas group of its own, or it has one that does not take
  // the pointer.
  EXPECT_FALSE(d->GetComponent<CanvasGroup>() && d->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_TRUE(d->isShowing());  // only the items went transparent

  d->GetItems();  // not empty: nothing
  EXPECT_EQ(d->viewItems.size(), 1u);
  d->UpdateItem();  // appended, not replaced
  ASSERT_EQ(d->viewItems.size(), 2u);
  EXPECT_EQ(d->viewItems[1].itemInfos.size(), 2u);
}

TEST_F(ViewDisplayTest, FourItemsStaggerInAndOutByAQuarterSecond) {
  ViewDisplay* d = View({{"group_fade", 4}});
  Count(d);
  d->Show();
  Run(0.8);  // linear 0.7 s fades after 0, 0.25, 0.5, 0.75 s
  // Item i has been fading for 0.8 - 0.25 x i seconds: the second for 0.55 s, so its opacity is
  // 0.55 / 0.7 = 0.79.
  ExpectAlphas(d, 0, {1, 0.55f / 0.7f, 0.3f / 0.7f, 0.05f / 0.7f});
  Run(1);
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(d->isShowing());

  d->Hide();
  // The hide runs the stagger backwards: the last item goes first and is clear after 0.7 s, while
  // the first has only begun, 0.05 s into its fade.
  Run(0.8);  // after 0.75, 0.5, 0.25, 0 s
  ExpectAlphas(d, 0, {1 - 0.05f / 0.7f, 1 - 0.3f / 0.7f, 1 - 0.55f / 0.7f, 0});
  Run(1);
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(d->isShowing());
  EXPECT_FALSE(d->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(ViewDisplayTest, TheNextGroupStartsWithTheLastItemOrAfterIt) {
  for (bool whenFinish : {false, true}) {
    SCOPED_TRACE(whenFinish ? "playNextGroupWhenFinish" : "overlapping");
    ViewDisplay* d = View({{"group_afade", 4}, {"group_bfade", 1}},
                          [&](ViewDisplay& d) { d.playNextGroupWhenFinish = whenFinish; });
    d->Show();
    // Four items put the last one's start at 3 x 0.25 = 0.75 s. Without the flag the next group
    // starts with it; with the flag it waits for the 0.7 s fade as well, until 1.45 s.
    const double starts = whenFinish ? 0.75 + 0.7 : 0.75;
    Run(starts - 0.05);
    ExpectAlphas(d, 1, {0});
    Run(0.12);  // 0.07 s in
    ExpectAlphas(d, 1, {0.1f});
    Run(2);
  }
}

TEST_F(ViewDisplayTest, AViewWithoutItemsCompletesAtOnce) {
  BoxCollider2D* box = nullptr;
  ViewDisplay* d =
      View({}, [&](ViewDisplay& d) { box = d.gameObject()->AddComponent<BoxCollider2D>(); });
  Count(d);
  EXPECT_FALSE(box->enabled());
  d->Show();
  // No frame is stepped between the call and the check: with no item to wait for, the run
  // completes inside Show, collider included.
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(box->enabled());
  d->Hide();
  EXPECT_EQ(finished, 2);
  EXPECT_FALSE(box->enabled());
}

TEST_F(ViewDisplayTest, AGroupWithoutTweensLogsAndHandsOver) {
  // At index 2 the middle group has every part off and makes no tween. With no tween to start the
  // next group, it has to hand over by another way, or group_c would stay hidden and the run would
  // not finish.
  ViewDisplay* d = View({{"group_a"}, {"group_move"}, {"group_c"}},
                        [](ViewDisplay& d) { d.defaultAnimIndex = 2; });
  Count(d);
  d->Show();
  Run(2);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(log.Count("tween 缺失，动画会中断执行，可能会影响之后的FSM运行"), 1);
  ExpectAlphas(d, 2, {1, 1});

  d->Hide();
  Run(2);
  EXPECT_EQ(finished, 2);
  EXPECT_TRUE(log.Contains("tween 缺失，动画会中断执行，可能会影响之后的FSM运行 :group_move_0"));
}

TEST_F(ViewDisplayTest, ADestroyedItemIsSkippedAndTheGroupStillHandsOver) {
  ViewDisplay* d = View({{"group_afade", 3}, {"group_bfade", 1}});
  Count(d);
  // The list keeps its entry for the dead object. With the third item gone, the second, starting
  // at 0.25 s, becomes the last, so the next group starts then and is 0.05 s into its fade at 0.3
  // s.
  Destroy(d->viewItems[0].itemGameObjects[2].get());
  d->Show();
  Run(0.3);  // the last remaining item (delay 0.25) has started: the second group too
  ExpectAlphas(d, 1, {0.05f / 0.7f});
  Run(2);
  EXPECT_EQ(finished, 1);
}

TEST_F(ViewDisplayTest, ALaterRunTakesOverAndOnlyItCompletes) {
  BoxCollider2D* box = nullptr;
  int shows = 0, hides = 0;
  ViewDisplay* d = View({{"group_a", 3}, {"group_b", 2}}, [&](ViewDisplay& d) {
    box = d.gameObject()->AddComponent<BoxCollider2D>();
  });
  // Sorts each completion by the state at that moment. The show is overtaken after 0.1 s and must
  // not report, or one of the two counts would be too high.
  d->finishDelegate = {[&] { (d->isShowing() ? shows : hides)++; }};
  d->Show();
  Run(0.1);
  d->Hide();
  Run(4);
  EXPECT_EQ(shows, 0);
  EXPECT_EQ(hides, 1);
  EXPECT_FALSE(box->enabled());
  EXPECT_FALSE(d->isShowing());
}

TEST_F(ViewDisplayTest, SoundParticlesAndTheController) {
  ParticleSystem* sparks = nullptr;
  ViewDisplay* d = View({{"group_afadefast", 1}}, [&](ViewDisplay& d) {
    sparks = ui::Rect("Sparks", &d)->gameObject()->AddComponent<ParticleSystem>();
    // Kept from starting on its own, so that playing below can only come from the display.
    sparks->playOnAwake = false;
    d.gameObject()->AddComponent<ViewController>();
  });
  auto* controller = d->GetComponent<ViewController>();
  controller->Play();
  const auto requests = fakes.audio->Of(AudioRecord::Kind::Request);
  // The sound is requested as soon as the show starts; the 0.1 s wait travels with the request.
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].name, "chuxian");
  EXPECT_FLOAT_EQ(requests[0].delay, 0.1f);
  EXPECT_FALSE(sparks->isPlaying());
  Run(0.1);
  EXPECT_TRUE(sparks->isPlaying());  // at the show's completion
  controller->End();
  // Particles stop with the call itself, not at the end of the hide.
  EXPECT_FALSE(sparks->isPlaying());
  Run(0.1);
  EXPECT_FALSE(d->isShowing());
}

}  // namespace
}  // namespace game
