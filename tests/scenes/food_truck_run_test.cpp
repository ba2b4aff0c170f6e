// The food truck level (content/game/food_truck_scene.h) opened directly and played with its
// committed input scripts (tests/data/scripts/): lv3.input opens a decoration category and taps its
// finish, delivering the bare truck (20 stars, 100 coins); lv3_first.input drags the demanded
// variants onto their slots, plays the colour's, the sign's and the fender's first-time games (the
// spray paint, the headlight game and the screw pop-up) and delivers them (160 stars, 800 coins).
// Both collect and go back to the map. Fed frame by frame as the runner feeds them, and run by the
// runner itself for the pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <utility>

#include "app/input_script.h"
#include "content/game/food_truck_scene.h"
#include "content/kits/levels/car_lamp.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/scenes.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/pen_se_game.h"
#include "levels/food_truck/she_bei_display.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/game/first_game_slot.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class FoodTruckScript : public test_support::SceneRunTest {
 protected:
  std::optional<app::InputScript> Script(const char* name) {
    auto script =
        app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts" / name);
    EXPECT_TRUE(script) << script.error();
    if (!script) return std::nullopt;
    return std::move(*script);
  }
  void ToMap() {
    for (int i = 0; i < 600 && world().scenes().activeScene()->name() != "Map"; ++i) StepFrames();
    EXPECT_EQ(world().scenes().activeScene()->name(), "Map");
  }
};

TEST_F(FoodTruckScript, TheBareTruckIsDeliveredPaidCountedAndTheMapFollows) {
  auto script = Script("lv3.input");
  ASSERT_TRUE(script);
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv3");
  for (int frame = 1; frame <= 1100; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame == 1019) {
      // Stored by the level itself, before the map's own save.
      EXPECT_EQ(Prefs::GetInt("goldCoin"), 2100);
      EXPECT_EQ(Prefs::GetInt("GamePassTime"), 1);
    }
  }
  ToMap();
}

TEST_F(FoodTruckScript, TheFirstFittingsWaitForTheirGamesAndTheTruckIsDelivered) {
  auto script = Script("lv3_first.input");
  ASSERT_TRUE(script);
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv3");
  StepFrames(1);  // built: the slots' answers are counted from here
  auto* menus = game::Lv5Class2Manager::FindInLoadedScenes();
  ASSERT_TRUE(menus && menus->penSeGame);
  game::CheCtrl* truck = menus->cheCtrl.get();
  ASSERT_NE(truck, nullptr);
  struct FirstFitting {
    const char* slot;
    Ref<test_support::FirstGameSlot> answers;  // counts the game's "FirstGameEnd"
  };
  FirstFitting fittings[] = {{"颜色", {}}, {"招牌", {}}, {"挡板", {}}};
  for (FirstFitting& f : fittings)
    f.answers =
        truck->transform()->Find(f.slot)->gameObject()->AddComponent<test_support::FirstGameSlot>();
  // Score updates so far: every update logs each demanded slot once.
  const auto reports = [this](const char* slot) {
    return log.Count(std::string("XuQiuKuangCtrl: ") + slot + " = ");
  };
  int signReports = 0;
  for (int frame = 2; frame <= 3890; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame == 420) {
      // The colour goes through the spray paint: the slot hidden while the body is sprayed.
      EXPECT_TRUE(menus->penSeGame->isPlaying);
      EXPECT_FALSE(truck->yanSeParent->gameObject()->activeSelf());
      EXPECT_FALSE(menus->class1View->isShowing());
    }
    if (frame == 600) {  // the paint answered once and the colour is fitted
      EXPECT_FALSE(menus->penSeGame->isPlaying);
      EXPECT_EQ(fittings[0].answers->answers, 1);
      Transform* colour = truck->yanSeParent.get();
      EXPECT_TRUE(colour->gameObject()->activeSelf());
      EXPECT_FALSE(colour->GetComponent<game::SheBeiDisplay2>()->isFirst);
      EXPECT_TRUE(colour->Find("颜色_4")->gameObject()->activeSelf());
      EXPECT_TRUE(menus->class1View->isShowing());
    }
    if (frame == 690) {  // the sign's game started: the menus away, the sign not reported
      EXPECT_FALSE(menus->class1View->isShowing());
      signReports = reports("招牌");
    }
    if (frame == 1205) {  // the lamp has answered once; the report waits half a second
      EXPECT_EQ(fittings[1].answers->answers, 1);
      EXPECT_EQ(reports("招牌"), signReports);
    }
    if (frame == 1290) {
      EXPECT_GT(reports("招牌"), signReports);
      EXPECT_TRUE(menus->class1View->isShowing());
      EXPECT_EQ(fittings[2].answers->answers, 0);
    }
    if (frame == 3760) {  // the job done: no game answered again
      for (const FirstFitting& f : fittings) EXPECT_EQ(f.answers->answers, 1) << f.slot;
    }
    if (frame != 2860) continue;
    // Every game answered once, every demand met, each mark right, the end button shown.
    for (const FirstFitting& f : fittings) EXPECT_EQ(f.answers->answers, 1) << f.slot;
    EXPECT_TRUE(menus->class1View->isShowing());
    auto* box = game::XuQiuKuangCtrl::Instance();
    ASSERT_EQ(box->targetTranList.size(), 6u);
    for (const auto& icon : box->targetTranList) {
      game::ZhengQueMark* mark = game::XuQiu::MarkUnder(icon->parent());
      ASSERT_NE(mark, nullptr);
      EXPECT_GT(mark->zhengQue->GetComponent<CanvasGroup>()->alpha(), 0.5f)
          << game::XuQiu::SlotKey(icon.get());
    }
    EXPECT_EQ(box->starCount, 20 + 6 * 10 + 80);
    EXPECT_TRUE(game::Lv5GameManager::Instance()->part1EndBtn->gameObject()->activeSelf());
  }
  EXPECT_EQ(game::TotalGameManager::Instance()->goldCoin, 2000 + 160 * 5);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2000 + 160 * 5);
  ToMap();
}

class FoodTruckRun : public test_support::RunnerTest {
 protected:
  FoodTruckRun() : RunnerTest("food-truck") { shotsOnly = true; }
};

TEST_F(FoodTruckRun, TheBareTrucksPicturesAreWritten) {
  Play("Lv3", "lv3.input", 1100, {740, 1010});
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2100);
  for (int frame : {740, 1010})
    EXPECT_GT(DistinctColours(Picture(frame)), 8u) << "frame " << frame << " is not blank";
}

TEST_F(FoodTruckRun, TheFittedTrucksPicturesShowTheGamesAndTheExits) {
  Play("Lv3", "lv3_first.input", 3890, {168, 420, 870, 1660, 3800});
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 2800);
  for (int frame : {168, 420, 870, 1660, 3800})
    EXPECT_GT(DistinctColours(Picture(frame)), 8u) << "frame " << frame << " is not blank";
  const auto at = [](const Texture2D& picture, Vector2 canvas) {
    return picture.GetPixel32(static_cast<int>(canvas.x + 960), static_cast<int>(canvas.y + 540));
  };
  // The lamp game with its cover off, then the pop-up with the part under its screws.
  EXPECT_TRUE(test_support::Near(at(Picture(870), content::lamp::kLamp), content::lamp::kOldBulb));
  EXPECT_TRUE(test_support::Near(at(Picture(1660), {-200, 120}), content::pop_up::kPartColour));
  EXPECT_FALSE(test_support::Near(at(Picture(3800), {-200, 120}), content::pop_up::kPartColour));
}

}  // namespace
