// The committed data tables are embedded byte for byte and read as the game reads them.
#include <gtest/gtest.h>

#include "content/resources.h"
#include "foundation/data/read_csv.h"
#include "foundation/language/mul_language_manager.h"
#include "tests/support/platform/test_world.h"

namespace {
using game::MyReadCSV;

// Registers the embedded resources in a test world before each test, then reads them back through
// the game's own readers. Tables go through LoadText for the raw bytes and MyReadCSV for the
// cells, and the translation list goes through a typed Load. One test pins known cells, one walks
// the embedded csv files, and one checks that the asset arrives with usable font sizes.
class TablesTest : public test_support::WorldTest {
 protected:
  void SetUp() override { content::RegisterResources(world()); }
};

TEST_F(TablesTest, TheDialogueTableKeepsItsRowBreaksAndRows) {
  const auto text = world().resources().LoadText("ConstData/duihua");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("\r\n"), std::string::npos);
  // The reader is given a leading slash and the extension, while LoadText above takes the bare
  // path; both forms must reach the table.
  const auto rows = MyReadCSV::Read("/ConstData/duihua.csv");
  ASSERT_EQ(rows.size(), 6u);  // the header and five lines
  EXPECT_EQ(rows[0], (game::CsvRow{"关卡", "序号", "角色", "对话"}));
  EXPECT_EQ(rows[3][3], "没问题，\"马上\"就好！");
}

TEST_F(TablesTest, EveryTableParsesAndItsEnglishVariantHasTheSameShape) {
  for (const content::EmbeddedFile& file : content::EmbeddedFiles()) {
    if (file.extension != "csv") continue;
    const std::string path(file.path);
    game::CsvTable rows;
    ASSERT_NO_THROW(rows = MyReadCSV::Read(path)) << path;
    EXPECT_FALSE(rows.empty()) << path;
    // The English variant is optional: a table without one is only checked for parsing.
    if (world().resources().LoadText(path + "_eng")) {
      const auto english = MyReadCSV::Read(path + "_eng");
      // Stops here on a mismatch, because the loop below indexes both tables with the same row
      // number.
      ASSERT_EQ(english.size(), rows.size()) << path;
      for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(english[i].size(), rows[i].size()) << path << " row " << i;
    }
  }
}

TEST_F(TablesTest, TheTranslationAssetLoadsWithItsFontSizes) {
  const auto asset =
      world().resources().Load<game::MulLanguageScriptableObject>("ConstData/通用翻译");
  ASSERT_TRUE(asset);
  ASSERT_FALSE(asset->dataList.empty());
  EXPECT_EQ(asset->dataList[0].key, "开始");
  EXPECT_EQ(asset->dataList[0].englishValue, "Start");
  EXPECT_GT(asset->dataList[0].englishFontSize, 0);
  EXPECT_GT(asset->dataList[0].chineseFontSize, 0);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Warning, "no asset type"));
}

}  // namespace
