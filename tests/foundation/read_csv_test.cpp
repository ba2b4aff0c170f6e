// The table reader: line parsing, table reads from text resources, writing fields and lines
// back, the export file and the per-language tables.
#include "foundation/data/read_csv.h"

#include <gtest/gtest.h>

#include <random>

#include "foundation/language/app_language.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::CsvFormatError;
using game::CsvRow;
using game::CsvTable;
using game::MyReadCSV;

class ReadCsvTest : public test_support::WorldTest {
 protected:
  void TearDown() override {
    // trimColumns is static and outlives the test, so a test that turns it on would change the
    // parsing in the ones after it.
    MyReadCSV::trimColumns = false;
    WorldTest::TearDown();
  }
  // The path has no leading slash and no extension, the form in which Read looks a table up.
  void AddTable(const std::string& path, const std::string& text) {
    world().resources().AddText(path, text);
  }
};

struct LineCase {
  const char* line;
  CsvRow fields;
};

// A quote opens a quoted field only as the field's first character; inside such a field two quotes
// stand for one, so four quotes in a row read as a single one. A field still open at the end of
// the line gets the "\r\n" that ended the line. An empty line gives two empty fields, not one,
// which the round-trip test below has to allow for.
TEST_F(ReadCsvTest, ParseLineSplitsFieldsAndReadsQuotes) {
  const LineCase cases[] = {
      {"a,b,c", {"a", "b", "c"}},
      {"a,,b", {"a", "", "b"}},
      {"a,", {"a", ""}},
      {",", {"", ""}},
      {"\"a,b\",c", {"a,b", "c"}},
      {"\"a\"\"b\"", {"a\"b"}},
      {"a\"b", {"a\"b"}},
      {"a,\"\"", {"a", ""}},
      {"\"a\",", {"a", ""}},
      {"\"abc", {"abc\r\n"}},
      {"x,\"ab,c", {"x", "ab,c\r\n"}},
      {"\"\"\"\"", {"\""}},
      {"", {"", ""}},
      {" a , b ", {" a ", " b "}},
      {"中文,\"引号,逗号\"", {"中文", "引号,逗号"}},
  };
  for (const auto& c : cases) EXPECT_EQ(MyReadCSV::ParseLine(c.line), c.fields) << c.line;
}

// After the closing quote only a comma or the end of the line may follow. Even a single space
// counts as a bad escape.
TEST_F(ReadCsvTest, ABadQuoteEscapeThrowsTheFormatError) {
  for (const char* line : {"\"a\"x", "b,\"a\"x,c", "\"a\" "}) {
    // Caught by hand instead of with EXPECT_THROW, because the message text is checked as well.
    try {
      MyReadCSV::ParseLine(line);
      ADD_FAILURE() << "no error for " << line;
    } catch (const CsvFormatError& e) {
      EXPECT_STREQ(e.what(), "格式错误，错误的双引号转义") << line;
    }
  }
}

TEST_F(ReadCsvTest, TrimColumnsTrimsSpacesOfEveryField) {
  MyReadCSV::trimColumns = true;
  // Quotes do not protect spaces here: " c " in quotes is trimmed too, and the last field, three
  // spaces, becomes empty.
  EXPECT_EQ(MyReadCSV::ParseLine(" a , b ,\" c \",   "), (CsvRow{"a", "b", "c", ""}));
}

TEST_F(ReadCsvTest, ReadNamesTheResourceWithoutSlashAndExtension) {
  AddTable("ConstData/dangao", "id,name\r\n1,蛋糕\r\n");
  const CsvTable expected{{"id", "name"}, {"1", "蛋糕"}};
  // Both spellings lead to "ConstData/dangao".
  EXPECT_EQ(MyReadCSV::Read("/ConstData/dangao.csv", "UTF-8"), expected);
  EXPECT_EQ(MyReadCSV::Read("ConstData/dangao"), expected);
}

// In "lf" the single "\n" breaks are ordinary characters, so the text is one row of three fields:
// "a", "b\nc" and "d\n".
TEST_F(ReadCsvTest, ReadSplitsAtCrLfOnlyAndDropsEmptyRows) {
  AddTable("lf", "a,b\nc,d\n");
  AddTable("gaps", "\r\n\r\na\r\n\r\nb\r\n");
  AddTable("open", "\"one\r\ntwo\",x\r\n");
  EXPECT_EQ(MyReadCSV::Read("lf"), (CsvTable{{"a", "b\nc", "d\n"}}));
  EXPECT_EQ(MyReadCSV::Read("gaps"), (CsvTable{{"a"}, {"b"}}));
  // A quoted row break is a row break all the same: the open field keeps "\r\n" and the rest is
  // a row of its own.
  EXPECT_EQ(MyReadCSV::Read("open"), (CsvTable{{"one\r\n"}, {"two\"", "x"}}));
}

// A missing table only logs a warning under the shortened name. One bad row makes the whole read
// throw, even though the row before it was fine.
TEST_F(ReadCsvTest, AMissingTableGivesNoRowsAndABadOneThrows) {
  EXPECT_TRUE(MyReadCSV::Read("/ConstData/nothing.csv").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ConstData/nothing"));
  AddTable("bad", "a,b\r\n\"x\"y\r\n");
  EXPECT_THROW(MyReadCSV::Read("bad"), CsvFormatError);
}

// Quoting happens only where reading needs it, for a comma or a leading quote. For "a"b both inner
// quotes are doubled and an outer pair is added, giving """a""b".
TEST_F(ReadCsvTest, FormattedFieldsReadBackUnchanged) {
  const CsvRow awkward = {"plain",   "a,b",     "\"a\"b", "a\"b", "a\"\"b", "\"",
                          "x,\"y\"", "\"a,b\"", "末尾\"", " sp ", "a\nb"};
  for (const std::string& field : awkward) {
    const std::string written = MyReadCSV::GetCSVFormat(field);
    EXPECT_EQ(MyReadCSV::ParseLine(written), CsvRow{field}) << field << " -> " << written;
  }
  EXPECT_EQ(MyReadCSV::GetCSVFormat("a\"b"), "a\"b");  // a middle quote stays bare
  EXPECT_EQ(MyReadCSV::GetCSVFormat("\"a\"b"), "\"\"\"a\"\"b\"");
  EXPECT_EQ(MyReadCSV::GetCSVFormat("x,\"y\""), "\"x,\"\"y\"\"\"");
  EXPECT_FALSE(log.Contains(LogLevel::Error, "MyReadCSV"));
}

// Random rows over the characters that matter (separator, quote, space, "\r", "\n", a Chinese
// character) written with GetCSVFormatLine read back as the same rows.
TEST_F(ReadCsvTest, RandomRowsReadBackThroughALine) {
  const std::string_view alphabet[] = {"a", ",", "\"", " ", "\r", "\n", "中"};
  // The fixed seed gives the same rows on each run. A row has 1 to 4 fields of 0 to 5 pieces.
  std::mt19937 random(7);
  for (int n = 0; n < 2000; ++n) {
    CsvRow row(1 + random() % 4);
    for (std::string& field : row)
      for (int len = random() % 6; len > 0; --len) field += alphabet[random() % 7];
    if (row.size() == 1 && row[0].empty()) continue;  // the empty line reads as two fields
    std::string line = MyReadCSV::GetCSVFormatLine(row);
    // The first "\r\n" must be the line's own ending. A "\r" piece followed by a "\n" piece can
    // form another one inside a field.
    if (line.find("\r\n") != line.size() - 2) continue;  // a row break inside: cannot be read
    // ParseLine takes a line without its ending.
    line.resize(line.size() - 2);
    EXPECT_EQ(MyReadCSV::ParseLine(line), row) << line;
  }
}

// Quoting would not help here, because the reader splits at each "\r\n" even between quotes.
TEST_F(ReadCsvTest, AFieldWithARowBreakIsLoggedAndWrittenUnchanged) {
  EXPECT_EQ(MyReadCSV::GetCSVFormat("a\r\nb"), "a\r\nb");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "row break"));
}

TEST_F(ReadCsvTest, FormatLineJoinsAndEndsTheLine) {
  const std::vector<std::string> fields = {"1", "a,b", "c"};
  EXPECT_EQ(MyReadCSV::GetCSVFormatLine(fields), "1,\"a,b\",c\r\n");
  // No fields still give a finished, empty line, along with a warning.
  EXPECT_EQ(MyReadCSV::GetCSVFormatLine({}), "\r\n");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "at least one field"));
}

TEST_F(ReadCsvTest, AnExportReadsBackAsTheSameRows) {
  const CsvTable rows = {{"类型", "名字", "价格"}, {"Coat", "a,b", "\"5\""}, {"Hair", "x\"y", ""}};
  std::vector<std::string> lines;
  for (const CsvRow& row : rows) lines.push_back(MyReadCSV::GetCSVFormatLine(row));
  ASSERT_TRUE(MyReadCSV::WriteCsv(lines, "/ConstData/fuzhuangprice.csv"));

  // The path is joined from its parts because "/ConstData" with its leading slash would replace
  // the assets folder when joined as a path. WriteCsv takes that same slash as relative to the
  // assets folder.
  const auto file = Folders::Assets() / "ConstData" / "fuzhuangprice.csv";
  const auto text = Files::ReadText(file);
  ASSERT_TRUE(text);
  EXPECT_EQ(MyReadCSV::ReadText(*text), rows);

  // Written again: replaced, not appended.
  ASSERT_TRUE(
      MyReadCSV::WriteCsv(std::vector<std::string>{"only"}, "/ConstData/fuzhuangprice.csv"));
  // The bare line "only" comes out with a row break at its end.
  EXPECT_EQ(Files::ReadText(file), "only\r\n");
}

// The slash in front does not hide the step upwards: the call returns false, logs an error and
// creates nothing beside the assets folder.
TEST_F(ReadCsvTest, AnExportOutsideTheAssetsFolderIsRefused) {
  EXPECT_FALSE(MyReadCSV::WriteCsv(std::vector<std::string>{"x"}, "/../escape.csv"));
  EXPECT_FALSE(Files::Exists(Folders::Assets().parent_path() / "escape.csv"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "refused"));
}

TEST_F(ReadCsvTest, LanguageTablesFollowTheStoredLanguage) {
  AddTable("ConstData/zhuti", "主题\r\n");
  AddTable("ConstData/zhuti_eng", "Theme\r\n");
  // A stored 1 selects the plain table and 0 the one ending in "_eng". The setting is looked up on
  // each call, so the second read follows the change at once.
  Prefs::SetInt("MyAppLanguage", 1);
  EXPECT_EQ(MyReadCSV::GetZhuTi(), (CsvTable{{"主题"}}));
  Prefs::SetInt("MyAppLanguage", 0);
  EXPECT_EQ(MyReadCSV::GetZhuTi(), (CsvTable{{"Theme"}}));
}

// Levels count from 0 in the call and from 1 in the table, so level 0 takes the rows whose first
// field is "1" and level 9 those with "10". The first field is compared as a whole: level 0 gets
// three rows, not four, although "10" also begins with 1.
TEST_F(ReadCsvTest, DialogueRowsOfALevel) {
  AddTable("ConstData/duihua",
           "1,0,老板,你好\r\n2,0,顾客,我要车\r\n1,1,顾客,谢谢\r\n1,2\r\n10,0,x,y\r\n");
  Prefs::SetInt("MyAppLanguage", 1);
  EXPECT_EQ(MyReadCSV::GetDuiHua(0).size(), 3u);
  EXPECT_EQ(MyReadCSV::GetDuiHua(9), (CsvTable{{"10", "0", "x", "y"}}));
  EXPECT_TRUE(MyReadCSV::GetDuiHua(4).empty());
  // The row "1,2" belongs to the level and is counted above, but it has no speaker and no text.
  // The formatted dialogue leaves it out and logs a warning.
  EXPECT_EQ(MyReadCSV::GetDuiHuaWithFormat(0), "老板:你好\n\n顾客:谢谢\n\n");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "csv解析"));
}

}  // namespace
