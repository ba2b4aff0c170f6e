// The wiring game in its check scene (content/checks/levels/repair/wiring_check.h): plugs matched
// to posts by name and pictures by index, a wrong post, the drag sound's loop, the guide, the
// finish, and the short per-plug arrays of a badly authored scene.
#include "content/checks/levels/repair/wiring_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "content/scenes.h"
#include "foundation/services/execution.h"
#include "interaction/canvas/scissors_cut.h"
#include "interaction/drag/drag_item.h"
#include "levels/repair/wiring.h"
#include "platform/core/clock.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::DianXianGame;
using game::DragItem;
using game::JieXianZhuAnim;
using test_support::GroupAlphaOf;

constexpr const char* kCrackle = "play sound:电流";
constexpr const char* kWrong = "play sound:错误音";

// Screen point of a canvas position on the 1920 x 1080 screen.
Vector2 Screen(float x, float y) { return {960 + x, 540 + y}; }
Vector2 Socket(int row) { return Screen(kWiringSocketX, kWiringRows[row]); }
Vector2 Post(int row) { return Screen(kWiringPostX, kWiringRows[row]); }

class WiringCheckTest : public test_support::WorldTest {
 protected:
  // Loads the scene; `author` may change the game's settings before its first frame.
  void Load(const std::function<void(DianXianGame&)>& author = {}) {
    RegisterScenes(world());
    world().scenes().LoadScene("WiringCheck");
    StepFrames(1);  // built at the end of this frame, started in the next
    game = FindObjectOfType<DianXianGame>();
    ASSERT_NE(game, nullptr);
    ASSERT_FALSE(game->guidePos1);
    if (author) author(*game);
    game->finEvent.AddListener([this] {
      ++finished;
      finishFrame = Time::frameCount();
    });
    StepFrames(1);
  }
  DragItem* PlugOf(int row) const { return game->dragItems[row].get(); }
  // The post row a plug row belongs to.
  static int PostFor(int plugRow) {
    for (int k = 0; k < 3; ++k)
      if (std::string(kWiringPosts[k]) == kWiringPlugs[plugRow]) return k;
    return -1;
  }
  // Drags plug `plugRow` from its socket to post `postRow` and lets go there.
  void Connect(int plugRow, int postRow) {
    finger.Press(Socket(plugRow));
    finger.MoveTo(Post(postRow), 8);
    finger.Release();
  }
  bool GuideLooping() const {
    const auto& actions = game::LoopExec::Instance()->GetActions();
    return std::any_of(actions.begin(), actions.end(), [](const game::LoopExec::Entry& e) {
      return e->key == DianXianGame::kGuideKey;
    });
  }

  DianXianGame* game = nullptr;
  test_support::Pointer finger;
  int finished = 0;
  int finishFrame = -1;
};

TEST_F(WiringCheckTest, AWrongPostSendsThePlugHomeWithItsLineAndCountsNothing) {
  Load();
  const int wrongPost = 0;  // "Blue"
  ASSERT_NE(std::string(kWiringPosts[wrongPost]), kWiringPlugs[0]);
  finger.Press(Socket(0));
  finger.MoveTo(Post(wrongPost), 8);
  EXPECT_EQ(log.Count(kWrong), 1);
  EXPECT_FALSE(PlugOf(0)->isPickUp);
  EXPECT_EQ(game->score, 0);
  finger.Release();
  Advance(0.3);  // the return home
  EXPECT_EQ(PlugOf(0)->transform()->localPosition(), Vector3{});
  EXPECT_TRUE(game->drawLineManager->isShowing);
  EXPECT_EQ(game->drawLineManager->endPos.get(), PlugOf(0)->transform());
  EXPECT_EQ(GroupAlphaOf(game->beforeDianXianArray[wrongPost]), 1);
  EXPECT_EQ(GroupAlphaOf(game->afterDianXianArray[wrongPost]), 0);
  EXPECT_FALSE(game->jieXianZhuArray[wrongPost]->GetComponent<JieXianZhuAnim>()->isFinish);

  // The line follows the plug when it is picked up again.
  finger.Press(Socket(0));
  finger.MoveTo(Screen(0, 300), 4);
  StepFrames(1);  // the line is laid in the frame after the plug moved
  const Vector3 line = game->drawLineManager->image->transform()->position();
  const Vector3 middle =
      (PlugOf(0)->transform()->position() + PlugOf(0)->oldParent->position()) * 0.5f;
  EXPECT_NEAR(line.x, middle.x, 1e-3);
  EXPECT_NEAR(line.y, middle.y, 1e-3);
  EXPECT_EQ(game->drawLineManager->image->color(), game->colors[0]);
}

TEST_F(WiringCheckTest, TheRightPostConnectsAtOnceAndSwapsThePicturesOfItsIndex) {
  Load();
  const int post = PostFor(0);
  finger.Press(Socket(0));
  finger.MoveTo(Post(post), 8);
  DragItem* plug = PlugOf(0);
  EXPECT_EQ(game->score, 1);
  EXPECT_TRUE(plug->isFinish);
  EXPECT_EQ(plug->GetComponent<CanvasGroup>()->alpha(), 0);
  EXPECT_FALSE(plug->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_FALSE(game->drawLineManager->isShowing);
  EXPECT_TRUE(game->jieXianZhuArray[post]->GetComponent<JieXianZhuAnim>()->isFinish);
  EXPECT_EQ(log.Count(kWrong), 0);
  EXPECT_EQ(log.Count("play sound:小成功"), 1);
  finger.Release();
  Advance(0.55);
  EXPECT_NEAR(GroupAlphaOf(game->beforeDianXianArray[post]), 0, 1e-4);
  EXPECT_NEAR(GroupAlphaOf(game->afterDianXianArray[post]), 1, 1e-4);
  for (int other = 0; other < 3; ++other) {
    if (other == post) continue;
    EXPECT_EQ(GroupAlphaOf(game->beforeDianXianArray[other]), 1) << other;
    EXPECT_EQ(GroupAlphaOf(game->afterDianXianArray[other]), 0) << other;
  }
  EXPECT_EQ(finished, 0);
}

TEST_F(WiringCheckTest, TheLastConnectionFinishesInItsFrameAndThePanelHidesLater) {
  Load();
  int lastPlugFrame = -2;
  PlugOf(2)->finEvent.AddListener([&] { lastPlugFrame = Time::frameCount(); });
  for (const int row : {1, 0, 2}) Connect(row, PostFor(row));
  EXPECT_EQ(game->score, 3);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(finishFrame, lastPlugFrame);
  EXPECT_EQ(log.Count(kWiringDone), 1);
  auto* panel = game->GetComponent<game::ViewItemDisplay>();
  const int framesSince = Time::frameCount() - finishFrame;
  Advance(1.1 - framesSince * test_support::kFrame);
  EXPECT_TRUE(panel->isShowing());
  Advance(0.15);
  EXPECT_FALSE(panel->isShowing());
}

TEST_F(WiringCheckTest, TheCrackleRepeatsWhileHeldAndStopsWhenLetGo) {
  struct Case {
    const char* name;
    int plugRow;
    std::string sound;
    bool connect;  // ends on the right post instead of a release
    int held;      // crackles while held 1.6 s (and none after)
  };
  const Case cases[] = {
      {"held, then let go", 0, "电流", false, 4},
      {"held, then connected", 1, "电流", true, 4},
      {"silent", 2, "", false, 0},
  };
  Load();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    game->dragSoundName = c.sound;
    finger.Press(Socket(c.plugRow));
    StepFrames(1);  // due at the first pass after the pick-up
    EXPECT_EQ(log.Count(kCrackle), c.sound.empty() ? 0 : 1);
    Advance(1.6);
    EXPECT_EQ(log.Count(kCrackle), c.held);
    if (c.connect) {
      finger.MoveTo(Post(PostFor(c.plugRow)), 4);
      EXPECT_TRUE(PlugOf(c.plugRow)->isFinish);
    }
    finger.Release();
    Advance(1.5);
    EXPECT_EQ(log.Count(kCrackle), c.held);
  }
}

TEST_F(WiringCheckTest, TheGuideComesAfterASecondAndAnyFirstConnectionEndsItForGood) {
  Load();
  EXPECT_EQ(game->guidePos1.get(), PlugOf(0)->transform()->parent());
  EXPECT_EQ(game->guidePos2.get(), game->jieXianZhuArray[PostFor(0)].get());
  Advance(0.9);
  EXPECT_FALSE(GuideLooping());
  Advance(0.2);
  EXPECT_TRUE(GuideLooping());
  Connect(2, PostFor(2));  // not the plug the hand shows
  EXPECT_FALSE(GuideLooping());
  Advance(3);
  EXPECT_FALSE(GuideLooping());
}

TEST_F(WiringCheckTest, AConnectionBeforeTheGuideIsDueKeepsItAway) {
  Load();
  Connect(1, PostFor(1));
  Advance(2);
  EXPECT_FALSE(GuideLooping());
}

TEST_F(WiringCheckTest, ShortArraysLeaveThatPlugWithoutLineOrPicturesAndLogOnce) {
  Load([](DianXianGame& g) {
    g.colors.resize(1);
    g.beforeDianXianArray.resize(2);
    g.afterDianXianArray.resize(2);
  });
  for (int attempt = 0; attempt < 2; ++attempt) {
    finger.Press(Socket(1));
    finger.MoveTo(Screen(0, -100), 3);
    EXPECT_FALSE(game->drawLineManager->isShowing);
    finger.Release();
    Advance(0.3);
  }
  EXPECT_EQ(log.Count("no colour for plug 1"), 1);
  EXPECT_EQ(log.Count("no wire pictures for post 2"), 1);
  EXPECT_FALSE(game->jieXianZhuArray[2]->GetComponent<JieXianZhuAnim>()->afterXian);
  // The plug whose post has no pictures still connects and counts.
  const int greenPost = PostFor(1);
  ASSERT_EQ(greenPost, 2);
  Connect(1, greenPost);
  EXPECT_EQ(game->score, 1);
}

TEST_F(WiringCheckTest, NoPostNamedLikeTheFirstPlugMeansNoGuide) {
  Load([](DianXianGame& g) { g.jieXianZhuArray[PostFor(0)]->gameObject()->SetName("Purple"); });
  EXPECT_FALSE(game->guidePos2);
  Advance(1.5);
  EXPECT_FALSE(GuideLooping());
  EXPECT_EQ(log.Count("no guide path"), 1);
}

}  // namespace
}  // namespace content
