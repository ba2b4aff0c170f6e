// What covers what: the food-truck level's first-time games pop up over the level's own coin
// counter, level badge and "Clear" button, the hub's panels over its coin counter, and the hub's
// captions stay clear of the customer who stops in front of them; the back key's exit dialog
// shows its games' pictures with no spinner over them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/scenes.h"
#include "host/more_games/promo_tiles.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "progression/map/map_hub.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

class PopUpLayeringTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Prefs::SetInt("Privacy consent", 1);
    RegisterScenes(world());
  }
  void Open(const std::string& scene) {
    world().scenes().LoadScene(scene);
    StepFrames(3);
  }
  // Where the object's own graphic is drawn among this frame's (later is above); -1: not drawn.
  static int DrawnAt(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    EXPECT_NE(go, nullptr) << path;
    const DrawList list = CollectDrawList();
    for (std::size_t i = 0; i < list.items.size(); ++i)
      if (list.items[i].graphic->gameObject() == go) return int(i);
    ADD_FAILURE() << path << " is not drawn";
    return -1;
  }
  // The world box of a rect; a text's only as wide and high as what it says.
  static Rect WorldBox(const RectTransform* rect) {
    const auto corners = rect->GetWorldCorners();
    Rect box(corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y);
    if (auto* text = rect->gameObject()->GetComponent<Text>()) {
      const float scale = box.width / std::max(rect->rect().width, 1e-6f);
      const float w = std::min(box.width, text->preferredWidth() * scale);
      const float h = std::min(box.height, text->preferredHeight() * scale);
      const Vector2 c = box.center();
      box = Rect(c.x - w / 2, c.y - h / 2, w, h);
    }
    return box;
  }

  test_support::MediaFakes fakes;
};

TEST_F(PopUpLayeringTest, TheFirstTimeGamesOfTheFoodTruckPopUpOverItsCountersAndButtons) {
  Open("Lv3");
  for (const char* popUp : {"Canvas_Lv3/CheDengGame/Back", "Canvas_Lv3/Lv2CheXing4TanKuang1/Back"})
    for (const char* below :
         {"Canvas_Lv3/GoldCounter", "Canvas_Lv3/LevelUp/Corner", "Canvas_Lv3/Clear"}) {
      SCOPED_TRACE(std::string(popUp) + " over " + below);
      EXPECT_GT(DrawnAt(popUp), DrawnAt(below));
    }
}

TEST_F(PopUpLayeringTest, TheHubsLevelPanelCoversItsCoinCounter) {
  Open("Start");
  Open("Map");
  EXPECT_GT(DrawnAt("Canvas_Map/DengJiView/BG"), DrawnAt("Canvas_Map/GoldCounter"));
}

TEST_F(PopUpLayeringTest, TheCustomerStopsClearOfTheBenchCaption) {
  Open("Start");
  Open("Map");
  auto* customer = FindObjectOfType<game::GuKeCtrl>();
  ASSERT_NE(customer, nullptr);
  Advance(3 + 1.5);  // the walk starts 3 s in and takes 1 s
  ASSERT_NEAR(customer->transform()->position().x, customer->movePos->position().x, 1e-3f);
  const Rect body = WorldBox(RectOf(customer));
  const Rect pay = WorldBox(RectOf(customer->btn->gameObject()));
  GameObject* bench = GameObject::Find("Canvas_Map/Garage/gongzuotai");
  ASSERT_NE(bench, nullptr);
  for (Text* label : bench->GetComponentsInChildren<Text>()) {
    SCOPED_TRACE(label->text());
    const Rect caption = WorldBox(RectOf(label));
    EXPECT_FALSE(caption.Overlaps(body));
    EXPECT_FALSE(caption.Overlaps(pay));
  }
}

// With nothing loading (no publisher here), each tile shows its game's picture clear: a
// spinner is for a picture on its way.
TEST_F(PopUpLayeringTest, TheExitDialogsTilesShowTheirPicturesWithNoSpinner) {
  Open("Start");
  Open("Lv3");
  auto* dialog = FindObjectOfType<game::ExitWithRecommendedGame_AmberyOverseas>();
  ASSERT_NE(dialog, nullptr);
  dialog->Show();
  StepFrames(30);
  ASSERT_EQ(dialog->displayItems.size(), 3u);
  for (const auto& tile : dialog->displayItems) {
    ASSERT_TRUE(tile);
    EXPECT_FALSE(tile->waitImage->activeInHierarchy()) << tile->objectName();
    ASSERT_TRUE(tile->image->gameObject()->activeInHierarchy());
    EXPECT_NE(tile->image->sprite(), nullptr);
    EXPECT_GT(DrawnAt(test_support::PathOf(tile->image->gameObject())), 0);
  }
  // Asked for its picture, a tile waits with its spinner on.
  dialog->displayItems.front()->ShowWait();
  EXPECT_TRUE(dialog->displayItems.front()->waitImage->activeInHierarchy());
}

}  // namespace
}  // namespace content
