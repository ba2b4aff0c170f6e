// The scene "Lv2" (content/game/car_service_scene.h): its game state opened directly or reached
// with one, the preset scenes, its pop-ups set up for this level, a reload during the drive-in,
// the drive-in held back while the scene runs under the loading page, and its bursts (each car's
// sparkles, a pop-up's success stars) gone once they have played.
#include "content/game/car_service_scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/scenes.h"
#include "foundation/services/scene_loader.h"
#include "levels/car_service/car3_service.h"
#include "levels/car_service/car_service.h"
#include "levels/car_service/seat_cars.h"
#include "levels/repair/part_pop_up.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/particle_manager.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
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

// Through the loader the scene runs under the loading page for a while: the car waits for the
// page to go before it drives in, so the player sees it come.
TEST_F(CarServiceSceneTest, ReachedThroughTheLoaderTheCarDrivesInOnceThePageIsGone) {
  Load("Lv2", 10);
  EXPECT_EQ(log.Count("play sound:开车"), 1) << "opened directly: at once";
  game::MySceneLoader::LoadScene("Lv2");
  game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
  ASSERT_NE(loader, nullptr);
  bool passedLoading = false;
  int underPage = 0;
  for (int frame = 0; frame < 900 && loader->Loading; ++frame) {
    StepFrames(1);
    passedLoading = passedLoading || Active() == "Loading";
    if (passedLoading && Active() == "Lv2" && loader->Loading) {
      ASSERT_EQ(log.Count("play sound:开车"), 1) << "driving in under the page";
      // (Made at the end of a frame, the scene's scripts go off in its first.)
      if (underPage++ > 0) {
        ASSERT_FALSE(FindObjectOfType<game::Lv2Che1GameManager>()) << "not played yet";
      }
    }
  }
  ASSERT_FALSE(loader->Loading);
  EXPECT_GT(underPage, 30) << "the scene ran under the page";
  Advance(0.2);  // the scene's own 0.1 s
  EXPECT_EQ(log.Count("play sound:开车"), 2);
  auto* car = FindObjectOfType<game::Lv2Che1GameManager>();
  ASSERT_NE(car, nullptr);
  EXPECT_TRUE(car->gameObject()->activeInHierarchy());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// Every car's sparkles are one-off bursts its steps play through the particle manager: once a
// burst is over nothing of it is drawn, though its object stays active.
TEST_F(CarServiceSceneTest, EachCarsSparklesShowNothingOnceTheirBurstIsOver) {
  using Bursts = std::vector<ParticleSystem*>;
  const std::function<Bursts()> bursts[] = {
      [] {
        auto* c = FindObjectOfType<game::Lv2Che1GameManager>(true);
        if (!c) return Bursts{};
        return Bursts{c->liZi.get(), c->cheXiangPinZhuangLiZi.get(), c->shanLiangLiZiPart2.get()};
      },
      [] {
        auto* c = FindObjectOfType<game::Lv2Che2GameManager>(true);
        if (!c) return Bursts{};
        return Bursts{c->liZi.get(), c->shanLiangLiZiPart2.get()};
      },
      [] {
        auto* c = FindObjectOfType<game::Lv2Che3GameManager>(true);
        if (!c) return Bursts{};
        return Bursts{c->liZi.get(), c->shanLiangLiZiPart2.get()};
      },
      [] {
        auto* c = FindObjectOfType<game::Lv2Che4GameManager>(true);
        if (!c) return Bursts{};
        return Bursts{c->shanLianLiZi.get(), c->endLiZi.get()};
      }};
  for (int index = 0; index < 4; ++index) {
    SCOPED_TRACE(content::lv2::kCarSceneNames[index]);
    Load(content::lv2::kCarSceneNames[index], 30);
    const Bursts played = bursts[index]();
    ASSERT_FALSE(played.empty()) << "no car script";
    for (ParticleSystem* burst : played) {
      ASSERT_NE(burst, nullptr);
      game::ParticleManager::Play(burst);
      EXPECT_TRUE(burst->isPlaying()) << burst->objectName();
    }
    Advance(1.5);
    for (ParticleSystem* burst : played) {
      EXPECT_TRUE(burst->gameObject()->activeInHierarchy()) << burst->objectName();
      EXPECT_EQ(test_support::StillPlaying(*burst->gameObject()), 0) << burst->objectName();
      EXPECT_EQ(test_support::ShownUnder(*burst->gameObject()), 0) << burst->objectName();
    }
  }
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// A pop-up's close fires the big success; its stars end with their fireworks, and the spent
// effect is still removed 10 s after it came.
TEST_F(CarServiceSceneTest, APopUpsSuccessStarsEndWithTheirBurst) {
  Load("Lv2");
  const auto before = FindObjectsOfType<game::ParticleAutoStart>().size();
  game::ParticleManager::BigSuccess();
  const auto spawned = FindObjectsOfType<game::ParticleAutoStart>();
  ASSERT_EQ(spawned.size(), before + 1);
  Ref<GameObject> stars;
  for (game::ParticleAutoStart* s : spawned)
    if (s->objectName().starts_with("BigSuccess_Fireworks")) stars = s->gameObject();
  ASSERT_TRUE(stars);
  Advance(0.5);
  EXPECT_GT(test_support::StillPlaying(*stars), 0);
  Advance(2.2);  // the last firework has faded
  ASSERT_TRUE(stars);
  EXPECT_EQ(test_support::StillPlaying(*stars), 0);
  EXPECT_EQ(test_support::ShownUnder(*stars), 0);
  Advance(7.5);
  EXPECT_FALSE(stars);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

}  // namespace
