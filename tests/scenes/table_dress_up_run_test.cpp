// The table-driven dress-up scene (content/checks/dressup/table_dress_up.h) played with its
// committed input script (tests/data/scripts/table.input) on a 1920 x 1080 screen: through the
// runner, headless, against its reference pictures (the hair panel opened by itself; the blue shoes
// and the gold necklace worn, the model zoomed), and frame by frame as the runner feeds it, for the
// parts shown at the end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/input_script.h"
#include "content/checks/dressup/table_dress_up.h"
#include "content/scenes.h"
#include "dressup/table/table_dress_up.h"
#include "dressup/table/table_dress_up_cells.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/image/texture.h"
#include "platform/ui/canvas/rect_transform.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;

constexpr int kFrames = 430;
constexpr int kFirstShot = 240, kNecklaceShot = 420;

bool Near(Color32 c, Color32 want) {
  return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 && std::abs(c.b - want.b) < 20;
}
bool Brown(Color32 c) { return Near(c, {150, 80, 40, 255}); }
bool Gold(Color32 c) { return Near(c, {255, 199, 25, 255}); }
bool Blue(Color32 c) { return Near(c, {51, 102, 229, 255}); }
bool Green(Color32 c) { return Near(c, {102, 191, 115, 255}); }

class TableDressUpRun : public test_support::ReferenceRunTest {
 protected:
  TableDressUpRun() : ReferenceRunTest("table-dress-up") { shotsOnly = true; }
};

TEST_F(TableDressUpRun, TheHairPanelOpensByItselfAndTheTapsPutOnShoesAndANecklace) {
  Play("TableDressUp", "table.input", kFrames, {kFirstShot, kNecklaceShot});
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_EQ(log.Count("play sound:换装小件"), 2);
  EXPECT_EQ(log.Count("play sound:click_btn"), 2);

  // The panel lists the hairs, the first cell's picture the brown hair; the next-step button is
  // up.
  const Texture2D first = Picture(kFirstShot);
  EXPECT_GT(Count(first, 1540, 690, 1680, 810, Brown), 1000);
  EXPECT_GT(Count(first, 1620, 80, 1820, 120, Green), 3000);
  ExpectLikeReference(kFirstShot, "table_first.png");

  // The necklace on the zoomed model, the blue shoes at its feet.
  const Texture2D necklace = Picture(kNecklaceShot);
  EXPECT_GT(Count(necklace, 880, 560, 1040, 680, Gold), 1000);
  EXPECT_GT(Count(necklace, 860, 70, 1060, 120, Blue), 3000);
  ExpectLikeReference(kNecklaceShot, "table_necklace.png");
}

class TableDressUpScript : public test_support::WorldTest {};

TEST_F(TableDressUpScript, TheScriptLeavesTheChosenPartsOnTheModel) {
  auto script =
      app::InputScript::Load(std::filesystem::path(TESTS_SOURCE_DIR) / "data/scripts/table.input");
  ASSERT_TRUE(script) << script.error();
  content::RegisterScenes(world());
  world().scenes().LoadScene("TableDressUp");
  for (int frame = 1; frame <= kFrames; ++frame) {
    script->Feed(frame);
    StepFrames(1);
  }
  auto* model = FindObjectOfType<game::DressModelManager>();
  ASSERT_NE(model, nullptr);
  auto shown = [&](const std::string& type) {
    std::vector<int> out;
    for (int id = 0; id < 3; ++id)
      if (Transform* t = model->transform()->Find(type + "/" + type + std::to_string(id));
          t && t->gameObject()->activeSelf())
        out.push_back(id);
    return out;
  };
  EXPECT_EQ(shown("Hair"), std::vector<int>{0});
  EXPECT_EQ(shown("Shoe"), std::vector<int>{1});
  EXPECT_EQ(shown("Necklace"), std::vector<int>{0});
  EXPECT_EQ(model->dressType, game::DressType::Necklace);
  EXPECT_EQ(FindObjectOfType<game::BasicGridAdapter>()->selectedIndex, 0);
  EXPECT_EQ(RectOf(model)->localScale(), Vector3(1.25f, 1.25f, 1));
}

}  // namespace
