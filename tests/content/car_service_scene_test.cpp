// The scene "Lv2" (content/game/car_service_scene.h): its game state opened directly or reached
// with one, the preset scenes, its pop-ups set up for this level, and a reload during the drive-in.
#include "content/game/car_service_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "foundation/services/scene_loader.h"
#include "levels/car_service/car_service.h"
#include "levels/car_service/seat_cars.h"
#include "levels/repair/part_pop_up.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class CarServiceSceneTest : public test_support::WorldTest {
 protected:
  void SetUp() override { content::RegisterScenes(world()); }
  void Load(const std::string& scene, int frames = 3) {
    world().scenes().LoadScene(scene);
    StepFrames(frames);
  }
  std::string Active() { return world().scenes().activeScene()->name(); }
};

TEST_F(CarServiceSceneTest, OpenedDirectlyItServesCarZeroWithAGameStateOfItsOwn) {
  Load("Lv2", 30);
  auto* tgm = game::TotalGameManager::Instance();
  ASSERT_NE(tgm, nullptr);
  EXPECT_EQ(tgm->carIndex, 0);
  auto* car = FindObjectOfType<game::Lv2Che1GameManager>();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->gameObject()->activeInHierarchy()) << "played 0.1 s in";
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(CarServiceSceneTest, ReachedWithAGameStateItKeepsThatOne) {
  Ref<game::TotalGameManager> kept = Build([] { return game::CreateTotalGameManager(); });
  kept->carIndex = 2;
  Load("Lv2", 30);
  EXPECT_EQ(FindObjectsOfType<game::TotalGameManager>().size(), 1u);
  EXPECT_EQ(game::TotalGameManager::Instance(), kept.get());
  auto* car = FindObjectOfType<game::Lv2Che3GameManager>();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->gameObject()->activeInHierarchy()) << "car 2's script played";
  EXPECT_EQ(FindObjectOfType<game::Lv2Che1GameManager>(true), nullptr) << "car 0's destroyed";
  EXPECT_EQ(FindObjectOfType<game::Lv2Che2GameManager>(true), nullptr) << "car 1's destroyed";
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(CarServiceSceneTest, EveryPopUpAndTheLampGameAreSetUpForThisLevel) {
  Load("Lv2");
  // Two for car 0, three for car 1, two for car 2, one for car 3.
  EXPECT_EQ(FindObjectsOfType<game::Lv2CheXing4TanKuang1>(true).size(), 8u);
  const auto popUps = FindObjectsOfType<game::ScrewPanelGame>(true);
  ASSERT_EQ(popUps.size(), 9u) << "and car 2's lamp game";
  for (const auto* popUp : popUps) {
    EXPECT_FALSE(popUp->isLv5) << popUp->objectName() << ": the food truck's menus are not here";
    EXPECT_FALSE(popUp->isPlaying);
  }
}

TEST_F(CarServiceSceneTest, EachPresetSceneServesItsCarInLv2) {
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(content::lv2::kCarSceneNames[index]);
    Load(content::lv2::kCarSceneNames[index]);
    EXPECT_EQ(Active(), "Lv2");
    ASSERT_NE(game::TotalGameManager::Instance(), nullptr);
    EXPECT_EQ(game::TotalGameManager::Instance()->carIndex, index);
    EXPECT_EQ(FindObjectsOfType<game::TotalGameManager>().size(), 1u) << "the kept one only";
  }
}

TEST_F(CarServiceSceneTest, AReloadDuringTheDriveInDropsItsPendingStep) {
  Load("Lv2", 10);  // played 0.1 s in
  auto* car = FindObjectOfType<game::Lv2Che1GameManager>();
  ASSERT_NE(car, nullptr);
  Ref<Button> button = car->xieXiaBtn;
  Advance(1.9);
  test_support::TapKey(KeyCode::R);
  ASSERT_NE(game::MySceneLoader::SceneLoaderInstance.get(), nullptr);
  EXPECT_TRUE(game::MySceneLoader::SceneLoaderInstance->Loading) << "the scene reloads";
  bool shown = false;
  for (int frame = 0; frame < 120 && button; ++frame) {
    StepFrames(1);
    shown = shown || (button && button->gameObject()->activeSelf());
  }
  EXPECT_FALSE(shown) << "the step 2.5 s in never ran";
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
