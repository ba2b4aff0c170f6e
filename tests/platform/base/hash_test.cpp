#include "platform/base/hash.h"

#include <gtest/gtest.h>

#include "platform/base/text.h"

namespace {

using platform::DecodeUtf8;
using platform::Md5Hex;
using platform::Utf8ToUtf32Le;

TEST(Md5, Rfc1321TestSuite) {
  const std::pair<const char*, const char*> cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
       "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Md5Hex(text), digest) << text;
  EXPECT_EQ(Md5Hex(std::string("a\0b", 3)), Md5Hex(std::string_view("a\0b", 3)));
  EXPECT_NE(Md5Hex(std::string("a\0b", 3)), Md5Hex("a"));  // bytes after a NUL count
}

// The picture cache's file names. Expected digests come from the shell:
//   printf '%s' "$text" | iconv -f utf-8 -t utf-32le | md5sum
TEST(Md5, OfUtf32LeEncodedText) {
  const std::pair<const char*, const char*> cases[] = {
      {"https://example.com/img/汽车.png", "50e8c079c12999b77617fd6d8f52eb1a"},
      {"权限获取", "5ce77d268ff1bfad576d300defe32b5e"},
      {"A€😀", "ecc40881cf3ad46feb0a28e04c1e904c"},
      // Invalid UTF-8 hashes as if U+FFFD stood there (Python: decode(errors='replace')).
      {"a\xFF"
       "b",
       "790c8e74fc6bcf1ad6c4b6cb89a3e801"},
  };
  for (const auto& [text, digest] : cases) EXPECT_EQ(Md5Hex(Utf8ToUtf32Le(text)), digest) << text;
}

TEST(Utf32Le, FourLittleEndianBytesPerCodePoint) {
  EXPECT_EQ(Utf8ToUtf32Le(""), "");
  EXPECT_EQ(Utf8ToUtf32Le("A€😀"), std::string("A\0\0\0\xAC\x20\0\0\x00\xF6\x01\0", 12));
}

// Each maximal ill-formed subsequence becomes one U+FFFD, as browsers and Python decode.
TEST(Utf8, InvalidSequencesBecomeReplacementCharacters) {
  const std::pair<const char*, std::u32string> cases[] = {
      // The example of the Unicode standard, section 3.9 ("U+FFFD substitution of maximal
      // subparts").
      {"\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
       U"\x61\xFFFD\xFFFD\xFFFD\x62\xFFFD\x63\xFFFD\xFFFD\x64"},
      {"\xED\xA0\x80", U"\xFFFD\xFFFD\xFFFD"},            // a surrogate
      {"\xC0\xAF", U"\xFFFD\xFFFD"},                      // an overlong '/'
      {"\xF4\x90\x80\x80", U"\xFFFD\xFFFD\xFFFD\xFFFD"},  // above U+10FFFF
      {"\xE2\x82", U"\xFFFD"},                            // truncated at the end
      {"\xF0\x9F\x98", U"\xFFFD"},
      {"\xFF\xFE", U"\xFFFD\xFFFD"},
      {"ok 汽车 \xF0\x9F\x98\x80", U"ok 汽车 \U0001F600"},
      {"\xEF\xBF\xBD", U"\xFFFD"},  // a real U+FFFD is well-formed
  };
  for (const auto& [bytes, code_points] : cases) EXPECT_EQ(DecodeUtf8(bytes), code_points) << bytes;
  EXPECT_TRUE(platform::IsValidUtf8("ok 汽车 \xEF\xBF\xBD"));
  EXPECT_FALSE(platform::IsValidUtf8("\xC0\xAF"));
  EXPECT_FALSE(platform::IsValidUtf8("\xE2\x82"));
  EXPECT_EQ(platform::EncodeUtf8(U"汽车\U0001F600"), "汽车\xF0\x9F\x98\x80");
  EXPECT_EQ(platform::EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

TEST(UrlEncoding, PercentAndFormEncoding) {
  const struct {
    const char* text;
    const char* percent;
    const char* form;
  } cases[] = {
      {"", "", ""},
      {"AZaz09-._~", "AZaz09-._~", "AZaz09-._%7E"},
      {"a b+c&d=e", "a%20b%2Bc%26d%3De", "a+b%2Bc%26d%3De"},
      {"*/?#%", "%2A%2F%3F%23%25", "*%2F%3F%23%25"},
      {"图", "%E5%9B%BE", "%E5%9B%BE"},
      {"\xFF\n", "%FF%0A", "%FF%0A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::PercentEncode(c.text), c.percent) << c.text;
    EXPECT_EQ(platform::FormEncode(c.text), c.form) << c.text;
  }
  platform::TextFields fields{{"country", "US"}, {"app code", "a&b"}, {"名", "值 1"}};
  EXPECT_EQ(platform::FormBody(fields), "country=US&app+code=a%26b&%E5%90%8D=%E5%80%BC+1");
  EXPECT_EQ(platform::QueryString(fields), "country=US&app%20code=a%26b&%E5%90%8D=%E5%80%BC%201");
  EXPECT_EQ(platform::FormBody({}), "");
}

}  // namespace
