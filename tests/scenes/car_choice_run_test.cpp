// The car choice level (content/game/car_choice_scene.h) opened directly and played with its
// committed input script (tests/data/scripts/lv1.input): car 1's hire paid through the dialog, its
// hire choice (a wrong car), car 0 (the wanted one), then next. Fed frame by frame as the runner
// feeds it, and run by the runner itself for the two pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/input_script.h"
#include "content/game/car_choice_scene.h"
#include "content/scenes.h"
#include "levels/car_service/car_choice.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "progression/coins/coin_counters.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/scene_run_test.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/runner_fixture.h"

namespace {
using namespace platform;

class CarChoiceScript : public test_support::SceneRunTest {};

bool Opaque(const Ref<Transform>& sign) {
  return sign->GetComponent<CanvasGroup>()->alpha() > 0.5f;
}

TEST_F(CarChoiceScript, HireAWrongCarThenChooseTheWantedOneAndGoOn) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/lv1.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("Lv1");
  for (int frame = 1; frame <= 200; ++frame) {
    script->Feed(frame);
    StepFrames(1);
    if (frame != 90 && frame != 120 && frame != 160) continue;
    auto* box = game::XuQiuKuangCtrl::Instance();
    auto* next = FindObjectOfType<game::Lv1GameManager>()->nextBtn.get();
    if (frame == 90) {
      EXPECT_EQ(FindObjectOfType<game::GoldCoinDisplay>()->valueTxt->text(), "1700");
      EXPECT_TRUE(Prefs::HasKey("car11Time"));
      EXPECT_FALSE(Opaque(box->rightMark_Car->cuoWu)) << "nothing chosen yet";
    } else if (frame == 120) {
      EXPECT_EQ(box->xuQiuFenShuCtrls[0]->currentScore, 0);
      EXPECT_TRUE(Opaque(box->rightMark_Car->cuoWu));
      EXPECT_FALSE(next->gameObject()->activeSelf());
    } else {
      EXPECT_EQ(box->xuQiuFenShuCtrls[0]->currentScore, 5);
      EXPECT_TRUE(Opaque(box->rightMark_Car->zhengQue));
      EXPECT_TRUE(next->gameObject()->activeSelf());
    }
  }
  EXPECT_EQ(game::TotalGameManager::Instance()->carIndex, 0);
  // Next leads on to the car service level, through the loading page.
  for (int frame = 0; frame < 900 && world().scenes().activeScene()->name() != "Lv2"; ++frame)
    StepFrames(1);
  EXPECT_EQ(world().scenes().activeScene()->name(), "Lv2");
  EXPECT_EQ(log.Count("MySceneLoader: no scene named"), 0);
}

class CarChoiceRun : public test_support::RunnerTest {
 protected:
  CarChoiceRun() : RunnerTest("car-choice") {}
};

TEST_F(CarChoiceRun, BothPicturesAreWrittenAndShowTheScene) {
  Play("Lv1", "lv1.input", 200, {90, 160});
  for (int frame : {90, 160}) {
    const Texture2D picture = Picture(frame);
    ASSERT_EQ(picture.width(), 1920);
    EXPECT_GT(DistinctColours(picture), 8u) << "frame " << frame << " is not blank";
  }
  // The next button shows only once the wanted car is chosen.
  const Color32 green{102, 217, 102, 255};
  const Vector2 next = content::lv1::Pixel(content::lv1::kNextButton + Vector2{120, 0});
  const int x = static_cast<int>(next.x), y = static_cast<int>(next.y);
  EXPECT_FALSE(test_support::Near(Picture(90).GetPixel32(x, y), green));
  EXPECT_TRUE(test_support::Near(Picture(160).GetPixel32(x, y), green));
}

}  // namespace
