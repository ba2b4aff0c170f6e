// The text configuration read by key from the streaming-assets folder.
#include "foundation/data/config_text.h"

#include <gtest/gtest.h>

#include "platform/io/files.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::TxtHandle;

class ConfigText : public test_support::WorldTest {
 protected:
  void WriteConfig(std::string_view text) {
    ASSERT_TRUE(Files::WriteText(Folders::Assets() / "configuration.txt", text));
  }
};

TEST_F(ConfigText, TheLineAfterTheFirstMatchingTrimmedLine) {
  WriteConfig(
      "\xEF\xBB\xBFserver\r\nhttps://one.test\r\n  channel \t\nstore\nchannel\nother\nlast");
  struct Case {
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"server", "https://one.test"},
      {"channel", "store"},  // written with spaces around it; the first match wins
      {"https://one.test", "  channel \t"},
      {"last", std::nullopt},  // nothing follows it
      {"absent", std::nullopt},
      {" channel", std::nullopt},  // the key itself is not trimmed
  };
  for (const Case& c : cases) EXPECT_EQ(TxtHandle::TxtReadStr(c.key), c.value) << c.key;
}

TEST_F(ConfigText, TheFileIsReadOnceAndAMissingOneGivesNoneQuietly) {
  EXPECT_EQ(TxtHandle::TxtReadStr("server"), std::nullopt);
  EXPECT_TRUE(log.Records().empty());
  WriteConfig("server\nfirst\n");
  EXPECT_EQ(TxtHandle::TxtReadStr("server"), "first");  // looked for again
  WriteConfig("server\nsecond\n");
  EXPECT_EQ(TxtHandle::TxtReadStr("server"), "first");  // kept from the first read

  EXPECT_FALSE(TxtHandle::IOLoadTxtFile("missing.txt"));
  EXPECT_EQ(TxtHandle::configAry().size(), 2u);
  ASSERT_TRUE(Files::WriteText(Folders::Assets() / "sub" / "other.txt", "a\nb\n"));
  EXPECT_TRUE(TxtHandle::IOLoadTxtFile("sub/other.txt"));
  EXPECT_EQ(TxtHandle::configAry(), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(TxtHandle::IOLoadTxtFile("../data/anything.txt"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "file name refused"));
}

}  // namespace
