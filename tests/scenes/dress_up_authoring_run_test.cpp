// The dress-up authoring scene (content/checks/dressup/dress_up_authoring.h) played with its
// committed input script (tests/data/scripts/author.input) through the runner, headless, on a new
// assets folder: scanned, built, the third hair chosen through the built item grid, the price table
// written. The table is read back through the table reader and the picture compared with its
// reference (tests/data/reference/authoring_built.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/data/read_csv.h"
#include "platform/image/texture.h"
#include "platform/io/files.h"
#include "tests/support/scenes/reference_run.h"

namespace {
using namespace platform;

constexpr int kFrames = 310, kShot = 300;

bool Near(Color32 c, Color32 want) {
  return std::abs(c.r - want.r) < 20 && std::abs(c.g - want.g) < 20 && std::abs(c.b - want.b) < 20;
}

class DressUpAuthoringRun : public test_support::ReferenceRunTest {
 protected:
  DressUpAuthoringRun() : ReferenceRunTest("dress-up-authoring") { shotsOnly = true; }
};

TEST_F(DressUpAuthoringRun, TheBuiltDressUpWorksAndThePriceTableReadsBack) {
  Folders::Set(Root::Assets, root / "assets");
  Play("DressUpAuthoring", "author.input", kFrames, {kShot});
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
  EXPECT_EQ(log.Count("Finish"), 1);
  EXPECT_EQ(log.Count("play sound:换装小件"), 1);

  auto text = Files::ReadText(root / "assets/ConstData/fuzhuangprice.csv");
  ASSERT_TRUE(text) << text.error();
  std::vector<game::CsvRow> rows;
  for (std::size_t start = 0; start < text->size();) {
    std::size_t end = text->find("\r\n", start);
    if (end == std::string::npos) end = text->size();
    rows.push_back(game::MyReadCSV::ParseLine(std::string_view(*text).substr(start, end - start)));
    start = end + 2;
  }
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], (game::CsvRow{"typeName", "itemName", "描述", "价格"}));
  for (std::size_t i = 1; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(rows[i].size(), 4u);
    EXPECT_EQ(rows[i][1], rows[i][2]);
    const int price = std::stoi(rows[i][3]);
    if (rows[i][0] == "Shoe") {
      EXPECT_EQ(price, 50);
    } else {
      EXPECT_EQ(rows[i][0], "Hair");
      EXPECT_GE(price, 100);
      EXPECT_LE(price, 199);
    }
  }

  // The third hair (red) and bow (green) on the model.
  const Texture2D shot = Picture(kShot);
  EXPECT_GT(Count(shot, 900, 740, 1020, 790,
                  [](Color32 c) {
                    return Near(c, {230, 51, 51, 255});
                  }),
            3000);
  EXPECT_GT(Count(shot, 1015, 770, 1045, 790,
                  [](Color32 c) {
                    return Near(c, {102, 217, 102, 255});
                  }),
            300);
  ExpectLikeReference(kShot, "authoring_built.png");
}

}  // namespace
