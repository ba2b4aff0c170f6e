// The reward lock check's committed input scripts, fed frame by frame as the runner feeds them,
// in AmberyHaiWai against the desktop host: the odd list entries lock and a tap on entry 1 plays
// a video to the end and unlocks it for the run (tests/data/scripts/locks.input); the add-coin
// prompt pays 1000 coins after a video (tests/data/scripts/coins.input).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/input_script.h"
#include "content/kits/host/ad_manager_start.h"
#include "content/scenes.h"
#include "host/rewards/reward_locks.h"
#include "host/rewards/reward_offers.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/device/host.h"
#include "platform/device/host_desktop.h"
#include "platform/ui/graphics/text.h"
#include "presentation/views/view_item_display.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::RewardBtn;

class RewardLockCheckScript : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Host::UseBackend(std::make_shared<DesktopHost>());
    content::SetEdition(game::AdSeam::ADType::AmberyHaiWai);
  }
  void TearDown() override {
    content::SetEdition(game::AdSeam::ADType::Quillon);
    Host::UseBackend(nullptr);
    WorldTest::TearDown();
  }
  std::optional<app::InputScript> Start(const char* script) {
    auto loaded =
        app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts" / script);
    EXPECT_TRUE(loaded) << loaded.error();
    if (!loaded) return std::nullopt;
    content::RegisterScenes(world());
    world().scenes().LoadScene("RewardLockCheck");
    return std::move(*loaded);
  }
  // Which of the named items carry an overlay: 'L' locked, '.' free.
  static std::string Locks(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& name : names) {
      GameObject* item = GameObject::Find(name);
      auto* lock = item ? item->GetComponent<RewardBtn>() : nullptr;
      out += !lock ? '?' : lock->overlay() ? 'L' : '.';
    }
    return out;
  }
};

TEST_F(RewardLockCheckScript, EntryOneUnlocksAfterTheVideo) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/locks.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("RewardLockCheck");
  const std::vector<std::string> entries{"Entry1", "Entry2", "Entry3", "Entry4"};
  for (int frame = 1; frame <= 200; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame == 30) {
      EXPECT_EQ(Locks(entries), "L.L.");
      EXPECT_EQ(Locks({"HatRed", "HatBlue"}), "LL");
    }
  }
  EXPECT_EQ(RewardBtn::UsedKeys(),
            std::vector<std::string>{"RewardLockCheck_Canvas_List__Entry1_1_0"});
  // Entry 3 is untyped like entry 1, so it is free for the moment too; the hats keep theirs.
  EXPECT_EQ(Locks(entries), "....");
  EXPECT_EQ(Locks({"HatRed", "HatBlue"}), "LL");
}

TEST_F(RewardLockCheckScript, TheCoinPromptPaysAfterTheVideo) {
  auto script = Start("coins.input");
  ASSERT_TRUE(script);
  game::AddGoldCoinAlert* prompt = nullptr;
  for (int frame = 1; frame <= 200; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame == 60) {
      prompt = FindObjectOfType<game::AddGoldCoinAlert>();
      ASSERT_NE(prompt, nullptr);
      EXPECT_TRUE(prompt->GetComponent<game::ViewItemDisplay>()->isShowing());
      EXPECT_EQ(game::TotalGameManager::Instance()->goldCoin, 2000);
    }
  }
  EXPECT_EQ(game::TotalGameManager::Instance()->goldCoin, 3000);
  EXPECT_EQ(game::GoldCoinDisplay::Instance()->valueTxt->text(), "3000");
  EXPECT_FALSE(prompt->GetComponent<game::ViewItemDisplay>()->isShowing());
}

}  // namespace
