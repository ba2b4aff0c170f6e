/*
 * Checks the JSON library from the outside, starting with parsing and lookups, then records
 * written and read back, then exact number round trips. Two local structs act as the records, and
 * WriteJson and ReadJson reach their ToJson and FromJson overloads by argument-dependent lookup,
 * so those stay in the same namespace as the structs. Parse, lookup and read failures come back as
 * false values carrying an error text, and many cases compare that text word for word. Problems
 * that don't stop the work, such as a bad record in a list, are logged instead and counted through
 * LogCapture.
 */
#include "platform/io/json.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>

#include "platform/base/log.h"

namespace {

using platform::Json;
using platform::JsonReader;
using platform::JsonWriter;
using platform::LogCapture;
using platform::ReadJson;
using platform::Status;
using platform::Vector3;
using platform::WriteJson;

// Records like the game's own, with the terse field lists game code writes.
struct ObjectInfo {
  std::string name;
  // The {1, 1, 1} initializes localScale alone; the other two vectors start from Vector3's own
  // default.
  Vector3 localPos, localAngle, localScale{1, 1, 1};
};
// The order of the chained calls is the order of members in the text, which
// WriteInFieldOrderWithShortestNumbers compares whole.
void ToJson(JsonWriter& w, const ObjectInfo& o) {
  w.Field("name", o.name)
      .Field("localPos", o.localPos)
      .Field("localAngle", o.localAngle)
      .Field("localScale", o.localScale);
}
// Each name must match the one in ToJson: a misspelt one would count as a missing field and leave
// the old value without an error.
void FromJson(JsonReader& r, ObjectInfo& o) {
  r.Field("name", o.name)
      .Field("localPos", o.localPos)
      .Field("localAngle", o.localAngle)
      .Field("localScale", o.localScale);
}

// Mixes the kinds of field a record can hold: text, a nested record, float, int, a list and an
// optional. The defaults matter, because a field absent from the text keeps them.
struct PuzzleItem {
  std::string key;
  Vector3 position;
  float angle = 0;
  Vector3 scale{1, 1, 1};
  int count = 0;
  std::vector<std::string> tags;
  // An empty optional writes no member at all, not a null, and text without the member leaves it
  // empty.
  std::optional<double> score;
};
void ToJson(JsonWriter& w, const PuzzleItem& p) {
  w.Field("key", p.key).Field("position", p.position).Field("angle", p.angle);
  w.Field("scale", p.scale).Field("count", p.count).Field("tags", p.tags).Field("score", p.score);
}
void FromJson(JsonReader& r, PuzzleItem& p) {
  r.Field("key", p.key).Field("position", p.position).Field("angle", p.angle);
  r.Field("scale", p.scale).Field("count", p.count).Field("tags", p.tags).Field("score", p.score);
}

// ---- Parsing and lookups ----

TEST(JsonParse, FailuresAreObservableNeverThrown) {
  struct Case {
    const char* text;
    // Only the start of the message is compared, so whatever detail follows "not JSON" is free to
    // change.
    const char* error_start;
  };
  const Case cases[] = {
      {"", "empty text"},      {" \n\t", "empty text"},     {"not json", "not JSON"},
      {"{\"a\":", "not JSON"}, {"{} trailing", "not JSON"}, {"[1,2", "not JSON"},
      {"{'a':1}", "not JSON"}, {"\"\xFF\"", "not JSON"},  // invalid UTF-8 in a string
  };
  for (const Case& c : cases) {
    Json j = Json::Parse(c.text);
    EXPECT_FALSE(j) << c.text;
    EXPECT_TRUE(j.error().starts_with(c.error_start)) << c.text << " -> " << j.error();
    EXPECT_FALSE(j["status"]) << c.text;  // lookups on a failure stay failures
    EXPECT_EQ(j.Text(), "");
  }
}

TEST(JsonParse, AbsurdNestingIsAFailureNotACrash) {
  // One level per bracket, 100000 deep: code that recursed once per level without a limit could
  // exhaust the stack, either while parsing or while freeing the result.
  std::string deep = std::string(100000, '[') + std::string(100000, ']');
  Json j = Json::Parse(deep);
  EXPECT_FALSE(j);
  EXPECT_NE(j.error().find("nested deeper"), std::string::npos) << j.error();
  std::string fine = std::string(50, '[') + std::string(50, ']');
  EXPECT_TRUE(Json::Parse(fine));
}

// One limit for arrays and objects: kMaxDepth levels are read, one more is refused.
TEST(JsonParse, ArraysAndObjectsShareOneDepthLimit) {
  auto arrays = [](int n) { return std::string(n, '[') + std::string(n, ']'); };
  // For n = 2 this builds {"k":{"k":1}}. The innermost 1 is a plain value and adds no level, so
  // objects(n) and arrays(n) are equally deep.
  auto objects = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += "{\"k\":";
    return text + "1" + std::string(n, '}');
  };
  const int limit = Json::kMaxDepth;
  EXPECT_TRUE(Json::Parse(arrays(limit)));
  EXPECT_TRUE(Json::Parse(objects(limit)));
  EXPECT_FALSE(Json::Parse(arrays(limit + 1)));
  EXPECT_FALSE(Json::Parse(objects(limit + 1)));
  EXPECT_TRUE(Json::Parse("[\"" + std::string(500, '[') + "\"]"));  // brackets in a string
}

// The second app has no app_link on purpose: it supplies the missing-member case in the lookup
// test.
const char* kAppList = R"({
  "status": "success",
  "data": {"num": "3", "apps": [
    {"app_name": "Trucks", "app_link": "market://details?id=a", "is_recommend": 1},
    {"app_name": "Cakes"},
    {"app_name": "Boats", "app_link": "https://example.com/b"}
  ]}
})";

TEST(JsonLookup, NestedPathsAndTheirFailures) {
  Json reply = Json::Parse(kAppList);
  ASSERT_TRUE(reply) << reply.error();
  Json apps = reply["data"]["apps"];
  ASSERT_TRUE(apps.IsArray());
  EXPECT_EQ(apps.Size(), 3u);
  EXPECT_EQ(apps[0]["app_link"].String(), "market://details?id=a");
  // The index is a std::size_t here and a plain int elsewhere, so both must resolve without
  // ambiguity. The path starts at the first member name, with no mark for the root.
  EXPECT_EQ(apps[std::size_t{2}]["app_link"].Where(), "data.apps[2].app_link");

  struct Case {
    Json value;
    const char* error;
  };
  // Each message gives the place where the lookup stopped, not the place it was heading for:
  // apps[1]["app_link"] reports data.apps[1]. Later lookups on a failed value keep its error, so
  // "deeper" and [2] never show up in the last case.
  const Case failures[] = {
      {apps[1]["app_link"], "missing member \"app_link\" at data.apps[1]"},
      {apps[3]["app_link"], "index 3 out of range (3 elements) at data.apps"},
      {apps[-1], "negative index -1 at data.apps"},
      {reply["data"][0], "no element [0]: an object at data, not an array"},
      {reply["status"]["x"], "no member \"x\": a string at status, not an object"},
      {reply["nope"]["deeper"][2], "missing member \"nope\" at the top"},  // the first failure
  };
  for (const Case& c : failures) {
    EXPECT_FALSE(c.value);
    EXPECT_EQ(c.value.error(), c.error);
  }
  EXPECT_TRUE(reply.Has("data"));
  EXPECT_FALSE(reply.Has("nope"));
  EXPECT_EQ(reply.Keys(), (std::vector<std::string>{"status", "data"}));  // document order
}

TEST(JsonLookup, ValuesKeptInListsOutliveTheirDocument) {
  std::vector<Json> kept;
  {
    // reply is destroyed at the closing brace, before the kept elements are read. Elements that
    // merely pointed into it would dangle here, so each has to keep its data and its path usable
    // by itself.
    Json reply = Json::Parse(kAppList);
    kept = reply["data"]["apps"].Items();
  }
  ASSERT_EQ(kept.size(), 3u);
  EXPECT_EQ(kept[2]["app_name"].Text(), "Boats");
  EXPECT_EQ(kept[2].Where(), "data.apps[2]");
}

TEST(JsonValues, TextForm) {
  Json j = Json::Parse(R"({"int":200,"str":"200","whole":200.0,"half":2.5,"yes":true,"none":null,)"
                       R"("list":[1,"a"],"obj":{"k":1},"neg":-7,"big":1e300,"utf":"汽车"})");
  // Text() drops the quotes of a string, so 200 and "200" look the same, and a whole 200.0 loses
  // its fraction. Null gives "null" while a missing member gives an empty text, which keeps the
  // two apart.
  const std::pair<const char*, const char*> cases[] = {
      {"int", "200"},  {"str", "200"},    {"whole", "200"},      {"half", "2.5"},
      {"yes", "true"}, {"none", "null"},  {"list", "[1,\"a\"]"}, {"obj", "{\"k\":1}"},
      {"neg", "-7"},   {"big", "1e+300"}, {"utf", "汽车"},       {"missing", ""},
  };
  for (const auto& [member, text] : cases) EXPECT_EQ(j[member].Text(), text) << member;
}

TEST(JsonValues, IntegerReadsOfNumbersAndNumericStrings) {
  Json j = Json::Parse(
      R"([12, "12", " -3 ", "12a", "", 2.5, 3.0, true, 1e30, "99999999999999999999", null,
          9223372036854775807, 18446744073709551615])");
  // Entry i is the expected result for element i. Spaces around a numeric string are accepted, and
  // 3.0 counts as whole while 2.5 does not. The last two elements are 2^63 - 1, which just fits,
  // and 2^64 - 1, which doesn't and gives nothing instead of wrapping.
  const std::optional<long long> expected[] = {12,
                                               12,
                                               -3,
                                               std::nullopt,
                                               std::nullopt,
                                               std::nullopt,
                                               3,
                                               std::nullopt,
                                               std::nullopt,
                                               std::nullopt,
                                               std::nullopt,
                                               std::numeric_limits<long long>::max(),
                                               std::nullopt};
  // Must stop the test on a mismatch, since the loop below indexes expected by j's size.
  ASSERT_EQ(j.Size(), std::size(expected));
  for (std::size_t i = 0; i < j.Size(); ++i) EXPECT_EQ(j[i].Int(), expected[i]) << j[i].Dump();
  EXPECT_EQ(j[1].Number(), std::nullopt);  // only Int reads strings as numbers
  EXPECT_EQ(j[0].String(), std::nullopt);
  EXPECT_EQ(j[7].Bool(), true);
}

// ---- Records ----

TEST(JsonRecords, WriteInFieldOrderWithShortestNumbers) {
  ObjectInfo info{"Car", {1.5f, -2, 0}, {0, 0, 90}, {1, 1, 1}};
  EXPECT_EQ(WriteJson(info),
            R"({"name":"Car","localPos":{"x":1.5,"y":-2,"z":0},"localAngle":{"x":0,"y":0,)"
            R"("z":90},"localScale":{"x":1,"y":1,"z":1}})");
  // 0.1f has to come out as 0.1, not as the longer digits of its double value. Negative zero keeps
  // its sign and a fraction, unlike other whole numbers such as 165.
  PuzzleItem item{"wheel", {0.1f, 165, -0.0f}, 2.5f, {1, 1, 1}, 3, {"a", "b"}, std::nullopt};
  EXPECT_EQ(WriteJson(item), R"({"key":"wheel","position":{"x":0.1,"y":165,"z":-0.0},"angle":2.5,)"
                             R"("scale":{"x":1,"y":1,"z":1},"count":3,"tags":["a","b"]})");
  EXPECT_EQ(WriteJson(std::vector<int>{1, 2}), "[1,2]");

  ObjectInfo back;
  ASSERT_TRUE(ReadJson(WriteJson(info), back));
  EXPECT_EQ(back.name, "Car");
  EXPECT_EQ(back.localPos, info.localPos);
  EXPECT_EQ(back.localAngle, info.localAngle);
}

TEST(JsonRecords, RoundTripWholeRecordsAndLists) {
  PuzzleItem item{"键", {0.3f, -1e-7f, 12345.678f}, 359.99f, {2, 2, 1}, -4, {"x"}, 0.1};
  // The second element is all defaults, so the list also covers empty strings, an empty list and
  // an absent score.
  std::vector<PuzzleItem> items{item, PuzzleItem{}};
  std::vector<PuzzleItem> back;
  Status read = ReadJson(WriteJson(items, 2), back);
  ASSERT_TRUE(read) << read.error();
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].key, "键");
  // Exact comparison is intended: the written digits must identify each float uniquely, even for
  // values like -1e-7f.
  EXPECT_EQ(back[0].position, item.position);
  EXPECT_EQ(back[0].angle, item.angle);
  EXPECT_EQ(back[0].scale, item.scale);
  EXPECT_EQ(back[0].count, -4);
  EXPECT_EQ(back[0].tags, item.tags);
  EXPECT_EQ(back[0].score, 0.1);
  EXPECT_EQ(back[1].score, std::nullopt);
}

TEST(JsonRecords, IndentedText) {
  // The explicit {} given for scale replaces its {1, 1, 1} default, which is why the expected text
  // shows zeros there.
  EXPECT_EQ(WriteJson(PuzzleItem{"k", {}, 1, {}, 0, {"t"}, std::nullopt}, 2),
            "{\n  \"key\": \"k\",\n  \"position\": {\n    \"x\": 0,\n    \"y\": 0,\n"
            "    \"z\": 0\n  },\n  \"angle\": 1,\n  \"scale\": {\n    \"x\": 0,\n"
            "    \"y\": 0,\n    \"z\": 0\n  },\n  \"count\": 0,\n  \"tags\": [\n    \"t\"\n"
            "  ]\n}");
  // An empty list stays on one line even when indenting.
  EXPECT_EQ(WriteJson(std::vector<int>{}, 2), "[]");
}

TEST(JsonRecords, MissingAndNullFieldsAreTolerated) {
  PuzzleItem item;
  item.angle = 7;
  // Covers four cases at once: position has only y, so x and z keep their zeros; a null angle
  // counts as absent; scale is missing; and the unknown member is ignored.
  Status read = ReadJson(R"({"key":"k","position":{"y":2},"angle":null,"unknown":[1]})", item);
  ASSERT_TRUE(read) << read.error();
  EXPECT_EQ(item.key, "k");
  EXPECT_EQ(item.position, Vector3(0, 2, 0));
  EXPECT_EQ(item.angle, 7.0f);  // kept its value
  EXPECT_EQ(item.scale, Vector3(1, 1, 1));
}

TEST(JsonRecords, BadRecordsAreReported) {
  struct Case {
    const char* text;
    const char* error;
  };
  // Every error inside a record gives the full path to the bad value, as in position.x or tags[1].
  // A number of the wrong kind is quoted by value, other values by type. 3000000000 is whole but
  // above the int maximum of 2147483647, and 1e300 is a valid double but far beyond float range.
  const Case cases[] = {
      {"", "empty text"},
      {"[1]", "expected an object at the top, got an array"},
      {R"({"key":5})", "expected a string at key, got 5"},
      {R"({"angle":"90"})", "expected a number at angle, got a string"},
      {R"({"position":{"x":"s"}})", "expected a number at position.x, got a string"},
      {R"({"position":[1,2,3]})", "expected an object at position, got an array"},
      {R"({"count":2.5})", "expected a whole number at count, got 2.5"},
      {R"({"count":3000000000})", "expected a whole number in range at count, got 3000000000"},
      {R"({"angle":1e300})", "expected a number in float range at angle, got 1e+300"},
      {R"({"tags":["a",1]})", "expected a string at tags[1], got 1"},
      {R"({"tags":"a"})", "expected an array at tags, got a string"},
  };
  for (const Case& c : cases) {
    // A fresh item for each case, so nothing read from an earlier text carries over.
    PuzzleItem item;
    Status read = ReadJson(c.text, item);
    EXPECT_FALSE(read) << c.text;
    EXPECT_EQ(read.error(), c.error) << c.text;
  }
}

TEST(JsonRecords, ReadRecordsSkipsTheBadOnes) {
  LogCapture log;
  // Two elements are dropped, {"key":1} for its type and "text" for not being an object. The good
  // ones close up, so "b" moves from index 3 to index 1.
  auto items = platform::ReadRecords<PuzzleItem>(
      Json::Parse(R"([{"key":"a"},{"key":1},"text",{"key":"b"}])"), "puzzle items");
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].key, "a");
  EXPECT_EQ(items[1].key, "b");
  EXPECT_EQ(log.Count("puzzle items: skipped a bad record"), 2);
  // An object in place of the list yields an empty result, not a failure the caller must handle.
  EXPECT_TRUE(platform::ReadRecords<PuzzleItem>(Json::Parse("{}"), "puzzle items").empty());
}

TEST(JsonRecords, ValuesWithoutAJsonFormNeverThrow) {
  LogCapture log;
  JsonWriter w;
  w.Field("nan", std::nanf("")).Field("inf", std::numeric_limits<double>::infinity());
  // The literal is split because a hex escape takes every hex digit after it: "\xFFb" would be
  // read as one escape. The expected text below is split for the same reason.
  w.Field("bad utf8",
          "a\xFF"
          "b");
  w.Push(1);  // an element pushed onto an object: logged, ignored
  // The invalid byte FF becomes EF BF BD, the UTF-8 form of the replacement character U+FFFD, and
  // the refused Push leaves no trace in the object.
  EXPECT_EQ(w.Dump(),
            "{\"nan\":null,\"inf\":null,\"bad utf8\":\"a\xEF\xBF\xBD"
            "b\"}");
  EXPECT_EQ(log.Count("not a finite number"), 2);
  EXPECT_TRUE(log.Contains("no array"));
}

// ---- Numbers round-trip exactly ----

TEST(JsonNumbers, FloatsReadBackBitIdentical) {
  std::vector<float> values = {0.1f,
                               1.0f / 3.0f,
                               -0.0f,
                               16777216.0f,
                               3.4e38f,
                               std::numeric_limits<float>::max(),
                               std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(),
                               1e20f,
                               -123.456f};
  // A fixed seed keeps the values the same on each run, so a failure can be repeated.
  std::mt19937 random(12345);
  while (values.size() < 20000) {
    // Reinterpreting random bits spreads the values over all exponents, including subnormals.
    // Infinities and NaNs are left out because they are written as null and could not be read
    // back.
    float f = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(f)) values.push_back(f);
  }
  std::string text = WriteJson(values);
  std::vector<float> back;
  Status read = ReadJson(text, back);
  ASSERT_TRUE(read) << read.error();
  ASSERT_EQ(back.size(), values.size());
  // Counting the differences gives one failure in place of up to 20000. Bits are compared because
  // == would let -0.0 pass for 0.0.
  int different = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    different += std::bit_cast<std::uint32_t>(back[i]) != std::bit_cast<std::uint32_t>(values[i]);
  EXPECT_EQ(different, 0);

  // Apart from small whole numbers (plain digits), each is the shortest text for its float.
  int longer = 0;
  for (float f : values) {
    // Small whole numbers are exempt because std::to_chars may choose an exponent for them: 100000
    // becomes 1e+05 there, while the writer uses plain digits. Negative zero is skipped here too,
    // as it equals its own truncation.
    if (f == std::trunc(f) && std::fabs(f) < 16777216.0f) continue;
    char text[32];
    // std::to_chars adds no terminator, so the string is built from the returned end pointer.
    auto end = std::to_chars(text, text + sizeof text, f).ptr;
    longer += WriteJson(f) != std::string(text, end);
  }
  EXPECT_EQ(longer, 0);
}

TEST(JsonNumbers, ShortestForms) {
  // The switch away from plain digits shows in two entries: 16777215, just below 2^24, is written
  // out in full, while 1e10 takes an exponent.
  const std::pair<float, const char*> floats[] = {
      {165.0f, "165"},
      {2.5f, "2.5"},
      {0.1f, "0.1"},
      {-0.0f, "-0.0"},
      {1e-45f, "1e-45"},
      {0.3f, "0.3"},
      {1e10f, "1e+10"},
      {16777215.0f, "16777215"},
      {3.4028235e38f, "3.4028235e+38"},
  };
  for (const auto& [f, text] : floats) EXPECT_EQ(WriteJson(f), text) << f;
  const std::pair<double, const char*> doubles[] = {
      {165.0, "165"}, {0.1, "0.1"}, {1.0 / 3.0, "0.3333333333333333"}, {-2.0, "-2"}};
  for (const auto& [d, text] : doubles) EXPECT_EQ(WriteJson(d), text) << d;
  EXPECT_EQ(WriteJson(std::numeric_limits<long long>::min()), "-9223372036854775808");
  // Integers must not pass through double on the way out: 2^64 - 1 would round up to
  // 18446744073709551616.
  EXPECT_EQ(WriteJson(std::numeric_limits<unsigned long long>::max()), "18446744073709551615");
}

TEST(JsonNumbers, DoublesReadBackBitIdentical) {
  // The 64-bit generator fills a whole double with one draw.
  std::mt19937_64 random(99);
  // Includes both ends of the range: 5e-324 is the smallest subnormal double and
  // 1.7976931348623157e308 the largest finite one.
  std::vector<double> values = {0.1, 1e-300, 5e-324, 1.7976931348623157e308, -0.0};
  while (values.size() < 5000) {
    double d = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
    if (std::isfinite(d)) values.push_back(d);
  }
  std::vector<double> back;
  ASSERT_TRUE(ReadJson(WriteJson(values), back));
  ASSERT_EQ(back.size(), values.size());
  int different = 0;
  for (std::size_t i = 0; i < values.size(); ++i)
    different += std::bit_cast<std::uint64_t>(back[i]) != std::bit_cast<std::uint64_t>(values[i]);
  EXPECT_EQ(different, 0);
}

}  // namespace
