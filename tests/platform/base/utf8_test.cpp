// Every walker over UTF-8 agrees on bad bytes: one decoder, one character per maximal ill-formed
// subsequence, seen the same by the text measurer, the typewriter, the renderer's line cutter
// and the UTF-16 conversion the Android host uses.
#include <gtest/gtest.h>

#include "platform/base/text.h"
#include "platform/scene2d/typewriter.h"
#include "platform/ui/graphics/text_measurer.h"

namespace {
using namespace platform;

struct Utf8Case {
  const char* name;
  std::string text;
  std::u32string decoded;
};

const std::vector<Utf8Case>& Cases() {
  static const std::vector<Utf8Case> cases = {
      {"ascii", "ab", U"ab"},
      {"two, three and four bytes", "\xC3\xA9\xE4\xBD\xA0\xF0\x9F\x9A\x97", U"é你🚗"},
      {"stray continuation", "\x80x", U"\uFFFDx"},
      {"cut two-byte lead at the end", "a\xC3", U"a\uFFFD"},
      {"cut three-byte sequence at the end", "\xE4\xBD", U"\uFFFD"},
      {"cut four-byte sequence before ascii",
       "\xF1\x80\x80"
       "b",
       U"\uFFFDb"},
      {"overlong two-byte slash", "\xC0\xAF", U"\uFFFD\uFFFD"},
      {"overlong three-byte nul", "\xE0\x80\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
      {"never a lead byte", "\xFF\xFE", U"\uFFFD\uFFFD"},
      {"lead followed by a lead", "\xE4\xE4\xBD\xA0", U"\uFFFD你"},
      {"a written U+FFFD is good text", "\xEF\xBF\xBD", U"\uFFFD"},
  };
  return cases;
}

TEST(Utf8, OneDecoderForEveryWalker) {
  FixedTextMeasurer measurer;
  measurer.asciiAdvance = measurer.wideAdvance = 1;  // one unit a character
  for (const Utf8Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DecodeUtf8(c.text), c.decoded);
    EXPECT_EQ(Utf8Length(c.text), c.decoded.size());
    EXPECT_EQ(Typewriter::CharacterStarts(c.text).size(), c.decoded.size());
    EXPECT_FLOAT_EQ(measurer.Measure(c.text, 1, 0, 1).x, float(c.decoded.size()));
    // The renderer's line cutter never splits what the decoder sees as one character.
    std::size_t at = 0;
    for (std::size_t n = 0; n < c.decoded.size(); ++n) {
      std::size_t next = at;
      EXPECT_EQ(Utf8Next(c.text, next), c.decoded[n]);
      EXPECT_EQ(Utf8Prefix(c.text, n + 1), next);
      at = next;
    }
    EXPECT_EQ(at, c.text.size());
    // The host's UTF-16 round trip gives the same characters, bad ones as U+FFFD.
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(c.text)), EncodeUtf8(c.decoded));
  }
}

TEST(Utf8, ValidityAndUtf16Edges) {
  EXPECT_TRUE(IsValidUtf8(""));
  EXPECT_TRUE(IsValidUtf8("\xEF\xBF\xBD"));  // U+FFFD itself
  EXPECT_FALSE(IsValidUtf8("\xC0\xAF"));
  EXPECT_FALSE(IsValidUtf8("a\xE4\xBD"));
  EXPECT_EQ(Utf8ToUtf16("\xF0\x9F\x9A\x97"), std::u16string(u"\U0001F697"));  // a pair
  EXPECT_EQ(Utf16ToUtf8(u"a\xD800"
                        "b"),
            "a\xEF\xBF\xBD"
            "b");                                                               // unpaired high
  EXPECT_EQ(Utf16ToUtf8(std::u16string(1, char16_t(0xDC00))), "\xEF\xBF\xBD");  // lone low
}

}  // namespace
