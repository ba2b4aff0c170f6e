// The guide check scene (content/checks/interaction/steps/guide_check.h) fed its committed input
// script (tests/data/scripts/guide_check.input) frame by frame, as the runner feeds it: the hand
// moves from A to B, a press on B ends the hint, and after the release it comes back at the next
// run.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "app/input_script.h"
#include "content/checks/interaction/steps/guide_check.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/scenes.h"
#include "interaction/guide.h"
#include "platform/core/world.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class GuideCheckScript : public test_support::WorldTest {
 protected:
  void SetUp() override {
    auto loaded = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                         "data/scripts/guide_check.input");
    ASSERT_TRUE(loaded) << loaded.error();
    script.emplace(std::move(*loaded));
    content::RegisterScenes(world());
    world().scenes().LoadScene("GuideCheck");
  }
  // Runs frames up to and including `last`, feeding the script as the runner does.
  void PlayTo(int last) {
    for (; frame <= last; ++frame) {
      script->Feed(frame);
      StepFrames(1);
    }
  }
  bool HandShown() const { return game::Guide::Instance()->hand->gameObject()->activeSelf(); }

  std::optional<app::InputScript> script;
  int frame = 1;
};

TEST_F(GuideCheckScript, APressOnBEndsTheHintAndItComesBack) {
  PlayTo(16);
  game::Guide* guide = game::Guide::Instance();
  ASSERT_NE(guide, nullptr);
  const float a = GameObject::Find("Canvas/A")->transform()->position().x;
  const float b = GameObject::Find("Canvas/B")->transform()->position().x;
  ASSERT_TRUE(HandShown());
  EXPECT_GT(guide->hand->position().x, a + 0.5f);
  EXPECT_LT(guide->hand->position().x, b - 0.5f);
  EXPECT_TRUE(Tweens::IsTweening(guide->finger.get()));  // the tap loop runs from the start
  EXPECT_EQ(log.Count("点上了"), 0);

  PlayTo(26);  // pressed on B at frame 24, during the move
  EXPECT_EQ(log.Count("点上了"), 1);
  EXPECT_FALSE(HandShown());
  EXPECT_FALSE(guide->isLineGuide);

  PlayTo(110);  // released at 30; no run until 2 s after the first
  EXPECT_FALSE(HandShown());
  PlayTo(140);
  EXPECT_TRUE(HandShown());
  EXPECT_TRUE(guide->isLineGuide);
  EXPECT_EQ(log.Count("点上了"), 1);
}

TEST_F(GuideCheckScript, TheGuideStartsWithEveryHintHidden) {
  PlayTo(1);
  game::Guide* guide = game::Guide::Instance();
  ASSERT_NE(guide, nullptr);
  for (const Ref<Transform>* part : {&guide->circle, &guide->arrow, &guide->particleCircle})
    EXPECT_FALSE((*part)->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(guide->arrowLeft->gameObject()->GetComponent<CanvasGroup>()->alpha(), 0);
  const Vector2 area = guide->ClickPosition->sizeDelta();
  EXPECT_FLOAT_EQ(area.x, content::kGuideClickSize);
  EXPECT_FLOAT_EQ(area.y, content::kGuideClickSize);
}

}  // namespace
