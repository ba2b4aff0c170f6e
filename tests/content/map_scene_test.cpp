// The scene "Map" (content/game/map_scene.h) reached the player's way, from "Start" and its start
// button through the scene loader: the hub greets with a drawn demand; its level-up button (a test
// button, shown with the runner's --test-buttons) and then the key R reload it, drawing the wanted
// cars 1 and then 0; the decoration mode through its buttons.
#include "content/game/map_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "content/kits/platform/test_buttons.h"
#include "content/scenes.h"
#include "foundation/services/scene_loader.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/input/input.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/map/map_hub.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using game::MapCtrl2;

class MapSceneTest : public test_support::WorldTest {
 protected:
  ~MapSceneTest() override { SetTestButtons(false); }  // process-wide: the next test's default
  void SetUp() override {
    Prefs::SetInt("Privacy consent", 1);  // consented in an earlier run: no privacy page
    RegisterScenes(world());
    world().scenes().LoadScene("Start");
    StepFrames(2);
  }
  std::string Active() {
    const Scene* scene = world().scenes().activeScene();
    return scene ? scene->name() : "";
  }
  // Runs frames until a hub other than `old` is up and the loader's change has ended (the hub
  // starts under the loading page), at most 15 s; that hub, or none.
  MapCtrl2* NextHub(const Ref<MapCtrl2>& old = {}) {
    for (int i = 0; i < 900; ++i) {
      StepFrames(1);
      MapCtrl2* hub = FindObjectOfType<MapCtrl2>();
      const game::MySceneLoader* loader = game::MySceneLoader::SceneLoaderInstance.get();
      if (hub && Ref<MapCtrl2>(hub) != old && loader && !loader->Loading) return hub;
    }
    return nullptr;
  }
  void Tap(Vector2 canvasPos) { test_support::Pointer().Tap(map::Pixel(canvasPos)); }
};

TEST_F(MapSceneTest, FromStartTheHubGreetsAndItsLevelButtonAndKeyRDrawTheWantedCars) {
  SetTestButtons(true);  // the runner's --test-buttons
  Advance(7.6);          // the start screen has played and the loading overlay faded
  test_support::Pointer().Tap(
      test_support::ScreenPointOf(GameObject::Find("StartBtn")->GetComponent<RectTransform>()));
  MapCtrl2* hub = NextHub();
  ASSERT_NE(hub, nullptr);
  Advance(2.3);
  game::XuQiuKuangCtrl* box = game::XuQiuKuangCtrl::Instance();
  EXPECT_TRUE(box->view1->isShowing());
  EXPECT_EQ(box->carIndex, 0);  // before the first job: the first scene's wanted car
  EXPECT_FALSE(log.Contains("lastCarIndex:"));
  EXPECT_EQ(log.Count("play sound:hi") + log.Count("play sound:打招呼_女"), 1);

  Tap(map::kLevelUpButton);
  hub = NextHub(hub);
  ASSERT_NE(hub, nullptr);
  EXPECT_EQ(game::TotalGameManager::Instance()->level(), 1);
  EXPECT_EQ(log.Count("lastCarIndex:0,addIndex:1,carIndex_need:1"), 1);
  Advance(2.3);
  EXPECT_EQ(game::XuQiuKuangCtrl::Instance()->carIndex, 1);

  InputFeed::Key(KeyCode::R, true);
  StepFrames(1);
  InputFeed::Key(KeyCode::R, false);
  ASSERT_NE(NextHub(hub), nullptr);
  EXPECT_EQ(log.Count("lastCarIndex:1,addIndex:1,carIndex_need:0"), 1);
  EXPECT_EQ(game::TotalGameManager::Instance()->carIndex_need, 0);
}

TEST_F(MapSceneTest, TheDecorationButtonsSwapTheControlsForThePanelAndBack) {
  game::MySceneLoader::LoadScene("Map");
  MapCtrl2* hub = NextHub();
  ASSERT_NE(hub, nullptr);
  Advance(2.5);
  Tap(map::kDecorateButton);
  Advance(2);
  EXPECT_FALSE(hub->UIPack->gameObject()->activeSelf());
  EXPECT_TRUE(hub->huanZhuangPack->gameObject()->activeSelf());
  Tap(map::kDecorationClose);
  Advance(2);
  EXPECT_TRUE(hub->UIPack->gameObject()->activeSelf());
  EXPECT_FALSE(hub->huanZhuangPack->gameObject()->activeSelf());
  for (const auto& view : hub->ScaleAnimArray) EXPECT_TRUE(view->isShowing());
}

}  // namespace
}  // namespace content
