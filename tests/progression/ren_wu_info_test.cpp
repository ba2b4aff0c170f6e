// The task record: what each kind counts, and its stored text.
#include "progression/state/ren_wu_info.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "platform/base/log.h"

namespace {
using game::RenWuInfo;

struct Report {
  const char* name;
  bool isPass, isPassPerfect;
  int gold, customers;
};
constexpr Report kPassOnly{"pass only", true, false, 0, 0};
constexpr Report kPerfectOnly{"perfect only", false, true, 0, 0};
constexpr Report kGold50{"gold 50", false, false, 50, 0};
constexpr Report kSixCustomers{"6 customers", false, false, 0, 6};

// One kind and the points it adds for each of the four reports, in the order of the reports array,
// so gains[r] pairs with reports[r].
struct KindRow {
  int kind;
  int gains[4];  // after pass only, perfect only, gold 50, 6 customers
};

TEST(RenWuInfoTest, EachKindCountsOnlyItsOwnReports) {
  const Report reports[] = {kPassOnly, kPerfectOnly, kGold50, kSixCustomers};
  // Kinds 0 and 2 count a pass of either sort, 3 and 7 add the gold, 5 adds the customers. The
  // kinds -1 and 8 leave the score alone.
  const KindRow rows[] = {
      {-1, {0, 0, 0, 0}}, {0, {1, 1, 0, 0}},  {2, {1, 1, 0, 0}}, {3, {0, 0, 50, 0}},
      {5, {0, 0, 0, 6}},  {7, {0, 0, 50, 0}}, {8, {0, 0, 0, 0}},
  };
  for (const KindRow& row : rows)
    for (int r = 0; r < 4; ++r) {
      // A fresh record for each report keeps gains from piling up, and the start at 10 tells
      // adding from overwriting: kind 3 after 50 gold must read 60, not 50.
      RenWuInfo task{row.kind, "", "", 10, 20};
      const Report& report = reports[r];
      task.GameOver(report.isPass, report.isPassPerfect, report.gold, report.customers);
      EXPECT_EQ(task.score, 10 + row.gains[r]) << "kind " << row.kind << ", " << report.name;
    }
}

TEST(RenWuInfoTest, AScorePastItsTargetKeepsCountingAndSaturates) {
  // The first report sets both pass flags yet counts once, so two reports take 3 to 5. Reaching
  // scoreMax doesn't stop the count.
  RenWuInfo jobs{1, "", "", 3, 3};
  jobs.GameOver(true, true, 0, 0);
  jobs.GameOver(true, false, 0, 0);
  EXPECT_EQ(jobs.score, 5);
  EXPECT_TRUE(jobs.IsComplete());

  // INT_MAX - 10 plus 50 would overflow, so the sum is held at INT_MAX. Adding INT_MIN to that
  // fits in an int and gives exactly -1, so no clamp applies.
  RenWuInfo gold{4, "", "", INT_MAX - 10, 100};
  gold.GameOver(false, false, 50, 0);
  EXPECT_EQ(gold.score, INT_MAX);
  gold.GameOver(false, false, INT_MIN, 0);
  EXPECT_EQ(gold.score, -1);
}

TEST(RenWuInfoTest, TheStoredTextJoinsTheFiveFields) {
  RenWuInfo task{
      .index = -2, .content = "赚金币", .content_eng = "Earn golds", .score = -3, .scoreMax = 100};
  EXPECT_EQ(task.ToSaveString(), "-2|赚金币|Earn golds|-3|100");
  EXPECT_EQ(RenWuInfo{}.ToSaveString(), "0|||0|0");
}

struct ReadRow {
  const char* text;
  RenWuInfo expected;
  bool logged;
};

TEST(RenWuInfoTest, FromSaveStringReadsFivePartsAndLogsFewer) {
  // No field is at its default, so a row expecting this value proves that a text with too few
  // parts changes nothing, not even the fields it could fill.
  const RenWuInfo before{
      .index = 9, .content = "old", .content_eng = "old", .score = 1, .scoreMax = 2};
  // Parts after the fifth are ignored, and a number that can't be read becomes 0 without a log
  // entry. Empty parts between bars still count as parts, which keeps the later fields in their
  // places.
  const ReadRow rows[] = {
      {"3|a|b|4", before, true},  // four parts: left as it was
      {"", before, true},
      {"3|a|b|4|5|extra|7", {3, "a", "b", 4, 5}, false},
      {"x|a|b|y|5", {0, "a", "b", 0, 5}, false},
      {"-3|a|b|-4|-5", {-3, "a", "b", -4, -5}, false},
      {" 6 |a|b|+7|99999999999", {6, "a", "b", 7, 0}, false},  // out of range reads 0
      {"1||||2", {1, "", "", 0, 2}, false},
  };
  for (const ReadRow& row : rows) {
    platform::LogCapture log;
    RenWuInfo task = before;
    task.FromSaveString(row.text);
    EXPECT_EQ(task, row.expected) << row.text;
    EXPECT_EQ(log.Contains("存储数据错误"), row.logged) << row.text;
  }
}

TEST(RenWuInfoTest, AMalformedTextLeavesAFreshRecordComplete) {
  RenWuInfo task;
  task.FromSaveString("1|2|3|4");
  EXPECT_EQ(task, RenWuInfo{});
  EXPECT_TRUE(task.IsComplete());  // 0 >= 0
}

TEST(RenWuInfoTest, TextsRoundTripEmptyOrNot) {
  for (const RenWuInfo& task : {RenWuInfo{}, RenWuInfo{5, "服务6位客人", "Serve 6", -1, 6}}) {
    // Each field starts with a value the text doesn't hold, so one that FromSaveString skipped
    // would show. The empty record matters because its text, 0|||0|0, has to split into five
    // parts.
    RenWuInfo back{.index = 1, .content = "x", .content_eng = "y", .score = 2, .scoreMax = 3};
    back.FromSaveString(task.ToSaveString());
    EXPECT_EQ(back, task);
  }
}

}  // namespace
