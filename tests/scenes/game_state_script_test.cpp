// The game-state demo's committed input script (tests/data/scripts/game_state.input), fed frame
// by frame as the runner feeds it.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/input_script.h"
#include "content/checks/progression/game_state.h"
#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/shared_views.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class GameStateScript : public test_support::SceneRunTest {};

// Only the state left after the last frame is checked, so the script's steps must all have taken
// effect by frame 100.
TEST_F(GameStateScript, EarnsBuysWorksSavesAndIsRefusedTheCrown) {
  auto script = app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) /
                                       "data/scripts/game_state.input");
  ASSERT_TRUE(script) << script.error();
  // Set before the scene loads; 0 is English, which the alert's expected wording below depends on.
  Prefs::SetInt("MyAppLanguage", 0);
  content::RegisterScenes(world());
  world().scenes().LoadScene("GameState");
  for (int frame = 1; frame <= 100; ++frame) {
    // Fed before the step, so that a frame's input is in place when that frame runs; frames count
    // from 1.
    script->Feed(frame);
    StepFrames(1);
  }
  // The counters' "+N"/"-N" words have their manager in the scene.
  EXPECT_FALSE(log.Contains("no word template"));
  game::TotalGameManager* tgm = game::TotalGameManager::Instance();
  ASSERT_NE(tgm, nullptr);
  // The same 1950 is checked in the manager, in the store and on the canvas, so a missed save or a
  // stale counter fails.
  EXPECT_EQ(tgm->goldCoin, 1950);
  EXPECT_EQ(tgm->level(), 1);
  // The whole list is compared, so a second item added despite the refusal would fail here.
  EXPECT_EQ(tgm->GetDressUpKeyList(), std::vector<std::string>{"Hat_1"});
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1950);
  EXPECT_EQ(Prefs::GetString("RenWuInfoSaveKey2"), "5|服务12位客人|Serve 12 customers|6|12");
  EXPECT_EQ(GameObject::Find("Canvas/Gold")->GetComponent<Text>()->text(), "1950");
  auto* alert = game::WordAlertView::Instance();
  EXPECT_EQ(alert->contentTxt->text(), "Insufficient golds");
  // The text alone would not show that the alert is still up at frame 100.
  EXPECT_TRUE(alert->content->isShowing());
}

}  // namespace
