// The customer demand box on the content's box: drawing a demand per car, the layout and its
// store round trip, the star score, the marks, the delivery check's pace, the score displays
// and the detail view's buttons.
#include "progression/customer/xu_qiu_kuang.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/kits/progression/xu_qiu_kuang_kit.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::TotalGameManager;
using game::XuQiuKuangCtrl;
using game::XuQiuResult;
using game::ZhengQueMark;
using test_support::AlphaOf;
namespace ui = test_support::ui;
namespace XuQiu = game::XuQiu;

// Which sign a mark shows: 'R' right, 'W' wrong, '-' none, '?' both.
char SignOf(const ZhengQueMark* mark) {
  // The blank is reserved for a missing mark object, so a test string tells "no mark here" apart
  // from '-', a mark that is there but shows nothing.
  if (!mark) return ' ';
  // The cut at half opacity lets a sign count while it is still fading in, so the timed tests need
  // not wait for the full fade.
  const bool right = AlphaOf(mark->zhengQue.get()) > 0.5f;
  const bool wrong = AlphaOf(mark->cuoWu.get()) > 0.5f;
  return right && wrong ? '?' : right ? 'R' : wrong ? 'W' : '-';
}
// Unset references come out as "(none)" instead of being dropped, so a hole in the list shows up
// at its own position.
std::vector<std::string> Names(const std::vector<Ref<GameObject>>& items) {
  std::vector<std::string> names;
  for (const auto& item : items) names.push_back(item ? item->name() : "(none)");
  return names;
}

class XuQiuKuangTest : public test_support::WorldTest {
 protected:
  // The game state has to exist before any box does: an auto-loading box reads the stored demand
  // from it in its first frame.
  void SetUp() override {
    tgm = Build([] { return game::CreateTotalGameManager(); });
  }
  // The content's box, started (its Start ran).
  XuQiuKuangCtrl* MakeBox(bool isAutoLoad = false) {
    // With isAutoLoad the box lays out the demand already stored in the state when it starts;
    // without it the box stays empty until Init draws a new one.
    XuQiuKuangCtrl* box =
        Build([&] { return content::BuildXuQiuKuang(ui::ScreenCanvas(), isAutoLoad); });
    StepFrames(1);
    return box;
  }
  // A box showing a fresh demand for `need`, served with `served`.
  XuQiuKuangCtrl* Demand(int need, int served) {
    // The wanted car must be set before Init, which draws for it. The served car is only compared
    // at scoring time, so a test may still change it after this helper returns.
    tgm->carIndex_need = need;
    tgm->carIndex = served;
    XuQiuKuangCtrl* box = MakeBox();
    box->Init();
    return box;
  }
  // Slot key of placed icon i -> value(i, key).
  static XuQiuResult Result(const XuQiuKuangCtrl* box,
                            const std::function<std::string(int, const std::string&)>& value) {
    // A value of "(absent)" leaves the slot's key out of the map altogether. That is a different
    // input from "", which is stored under the key and has to be rejected by its content.
    XuQiuResult result;
    for (int i = 0; i < static_cast<int>(box->targetTranList.size()); ++i) {
      const std::string key(XuQiu::SlotKey(box->targetTranList[i].get()));
      const std::string v = value(i, key);
      if (v != "(absent)") result[key] = v;
    }
    return result;
  }
  // One character per placed icon, in layout order: the foods first, then the parts. The mark is
  // looked up under the icon's slot, not under the icon itself.
  std::string CompactSigns(const XuQiuKuangCtrl* box) {
    std::string signs;
    for (const auto& icon : box->targetTranList) signs += SignOf(XuQiu::MarkUnder(icon->parent()));
    return signs;
  }
  // The detail view's copies follow the same order as the compact icons, so both strings can be
  // compared position by position.
  std::string CopySigns(const XuQiuKuangCtrl* box) {
    std::string signs;
    for (const auto& copy : box->targetTranList2) signs += SignOf(XuQiu::MarkUnder(copy->parent()));
    return signs;
  }

  // Not owned by the fixture; the pointer must not be used once a test has destroyed the state's
  // object.
  TotalGameManager* tgm = nullptr;
};

// --- the result map

TEST(XuQiuResultTest, SatisfiedGradeAndPoints) {
  // Only "e" counts as satisfied: an empty value and "def" in any mix of cases stand for an unmet
  // demand, and a missing key gives the same null.
  const XuQiuResult result = {{"a", ""}, {"b", "def"}, {"c", "DEF"}, {"d", "DeF"}, {"e", "x_3"}};
  EXPECT_EQ(XuQiu::SatisfiedValue(result, "missing"), nullptr);
  for (const char* key : {"a", "b", "c", "d"})
    EXPECT_EQ(XuQiu::SatisfiedValue(result, key), nullptr) << key;
  // Asserted, not just expected, because the next line dereferences the pointer.
  ASSERT_NE(XuQiu::SatisfiedValue(result, "e"), nullptr);
  EXPECT_EQ(*XuQiu::SatisfiedValue(result, "e"), "x_3");

  // Without "_" there is no grade at all, while "x_y" has a grade part that is not a number and
  // reads as 0. Callers can tell the two apart.
  EXPECT_EQ(XuQiu::Grade("abc"), std::nullopt);
  EXPECT_EQ(XuQiu::Grade("x_y"), 0);
  EXPECT_EQ(XuQiu::Grade("x_4"), 4);
  EXPECT_EQ(XuQiu::Grade("x_2_b"), 2);  // the part up to the next "_"
  struct Case {
    const char* key;
    const char* value;
    int points;
  };
  // The points depend on the part as well as on the grade: grade 3 earns 5 for 轮胎 but 10 for 挡板,
  // whose 5 starts lower, at grade 2. Zero, negative, unreadable and missing grades earn nothing.
  for (const Case& c : {Case{"轮胎", "t_4", 10}, Case{"轮胎", "t_3", 5}, Case{"颜色", "t_3", 5},
                        Case{"招牌", "t_1", 5}, Case{"挡板", "t_3", 10}, Case{"挡板", "t_2", 5},
                        Case{"挡板", "t_0", 0}, Case{"挡板", "t_x", 0}, Case{"挡板", "abc", 0},
                        Case{"挡板", "t_-2", 0}})
    EXPECT_EQ(XuQiu::GradePoints(c.key, c.value), c.points) << c.key << " " << c.value;
}

// --- drawing a demand

TEST_F(XuQiuKuangTest, InitDrawsTheCarsFoodsPartsAndTarget) {
  // foods lists every food combination the car may get, in stored order; lo and hi bound the star
  // target, both included.
  struct Case {
    int car;
    std::set<std::vector<std::string>> foods;
    int lo, hi;
  };
  const std::vector<std::string> fixed = {"YinLiao", "BingQiLin", "KaoTai", "JianGuo", "JiangLiao"};
  // Each car adds four parts to its foods, giving 6, 7, 8 and 9 slots. The upper bounds match 2 x
  // slots + 3: 15, 17, 19 and 21.
  const std::vector<Case> cases = {
      {0, {{"YinLiao", "KaoTai"}, {"YinLiao", "JianGuo"}}, 8, 15},
      {1, {{"YinLiao", "BingQiLin", "KaoTai"}, {"YinLiao", "BingQiLin", "JianGuo"}}, 10, 17},
      {2,
       {{"YinLiao", "BingQiLin", "JiangLiao", "KaoTai"},
        {"YinLiao", "BingQiLin", "JiangLiao", "JianGuo"}},
       10,
       19},
      {3, {fixed}, 12, 21}};
  // A fixed seed makes the draws repeatable, so the checks below on which variants and extremes
  // turn up cannot pass or fail by chance from run to run.
  Random::InitState(7);
  for (const Case& c : cases) {
    tgm->carIndex_need = c.car;
    XuQiuKuangCtrl* box = MakeBox();
    std::set<std::vector<std::string>> foods;
    std::set<std::string> closing;
    std::set<int> targets;
    // Many draws on one box also show that Init replaces the previous demand: the part list stays
    // at four entries instead of growing.
    for (int draw = 0; draw < 150; ++draw) {
      box->Init();
      foods.insert(tgm->xuQiuType0Value);
      // Must stop the test on failure, since the lines below read the first three entries and
      // index the fourth.
      ASSERT_EQ(tgm->xuQiuType1Value.size(), 4u);
      EXPECT_EQ(
          std::vector<std::string>(tgm->xuQiuType1Value.begin(), tgm->xuQiuType1Value.begin() + 3),
          (std::vector<std::string>{"YanSe", "LunTai", "ZhaoPai"}));
      closing.insert(tgm->xuQiuType1Value[3]);
      targets.insert(tgm->starCountTarget);
      EXPECT_EQ(box->starCountTarget(), tgm->starCountTarget);
    }
    // Comparing whole sets fails in both directions, on a combination that is not allowed and on
    // an allowed one that never came up.
    EXPECT_EQ(foods, c.foods) << "car " << c.car;
    EXPECT_EQ(closing, (std::set<std::string>{"DangBan", "JinShuJuanLian", "FanBuLian"}));
    EXPECT_GE(*targets.begin(), c.lo) << "car " << c.car;
    EXPECT_LE(*targets.begin(), c.lo + 1)  // the lower end needs exactly 0.5 x
        << "car " << c.car;
    // The set is sorted, so its last entry is the highest target drawn; unlike the lower end, the
    // upper one has to be reached exactly.
    EXPECT_EQ(*targets.rbegin(), c.hi) << "car " << c.car;
    EXPECT_EQ(box->xuQiuFenShuCtrls[0]->targetScoreTxt->text(),
              "/" + std::to_string(box->starCountTarget()));
    Destroy(box->gameObject());
  }
}

TEST_F(XuQiuKuangTest, TheLayoutPutsFoodsFirstWithCopiesInTheSameOrder) {
  // Car 2 has four foods and four parts, hence the eight slots and the split at index 4 below.
  XuQiuKuangCtrl* box = Demand(2, 2);
  Transform* compact = box->posPack1Array[2].get();
  Transform* detail = box->posPack2Array[2].get();
  ASSERT_EQ(box->targetTranList.size(), 8u);
  ASSERT_EQ(box->targetTranList2.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    Transform* icon = box->targetTranList[i].get();
    EXPECT_EQ(icon->parent(), compact->GetChild(i));
    EXPECT_EQ(icon->localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(box->targetTranList2[i]->parent(), detail->GetChild(i));
    EXPECT_EQ(box->targetTranList2[i]->gameObject()->name(), icon->gameObject()->name());
    // Slots named "0" take foods. The comparison holds for i = 0 to 3 and must fail for 4 to 7, so
    // a part in a food slot is caught as well as the reverse.
    EXPECT_EQ(icon->parent()->gameObject()->name() == "0", i < 4);
  }
  // Every pack holds one layout per car, and only the wanted car's layout may stay active.
  for (const auto& pack : box->carPacks)
    for (int car = 0; car < 4; ++car)
      EXPECT_EQ(pack->GetChild(car)->gameObject()->activeSelf(), car == 2);
}

TEST_F(XuQiuKuangTest, LoadTakesTheFixedOrderAndLeavesExtraSlotsEmpty) {
  tgm->carIndex_need = 1;
  // Both lists are stored in reverse of the fixed order, so the expected names can only come from
  // sorting on load, not from copying the stored order.
  tgm->xuQiuType0Value = {"KaoTai", "YinLiao"};
  tgm->xuQiuType1Value = {"LunTai", "YanSe"};
  tgm->starCountTarget = 13;
  XuQiuKuangCtrl* box = MakeBox(true);
  EXPECT_EQ(Names(box->type0Array), (std::vector<std::string>{"YinLiao", "KaoTai"}));
  EXPECT_EQ(Names(box->type1Array), (std::vector<std::string>{"YanSe", "LunTai"}));
  Transform* compact = box->posPack1Array[1].get();
  // food slots 0-2, part slots 3-6: one food slot and two part slots stay empty
  std::string filled;
  // A slot counts as filled from two children up, so a lone child that is not an icon, such as a
  // mark, does not make it look filled.
  for (Transform* slot : compact->children()) filled += slot->childCount() > 1 ? '#' : '.';
  EXPECT_EQ(filled, "##.##..");
  EXPECT_EQ(box->starCountTarget(), 13);
  EXPECT_EQ(box->xuQiuFenShuCtrls[1]->targetScoreTxt->text(), "/13");
}

TEST_F(XuQiuKuangTest, NoStoredDemandGivesAnEmptyBox) {
  // The state's demand lists are left untouched, so this is the start of a game in which nothing
  // has been drawn yet.
  XuQiuKuangCtrl* box = MakeBox(true);
  EXPECT_TRUE(box->type0Array.empty());
  EXPECT_TRUE(box->type1Array.empty());
  EXPECT_TRUE(box->targetTranList.empty());
  EXPECT_EQ(box->starCountTarget(), 0);
  EXPECT_EQ(box->xuQiuFenShuCtrls[0]->targetScoreTxt->text(), "/0");
}

TEST_F(XuQiuKuangTest, AWantedCarOutsideTheRangeLeavesTheBoxEmpty) {
  // The cars run from 0 to 3, so 4 is the first index past the end. Init has to report it and
  // return before it picks a layout.
  tgm->carIndex_need = 4;
  XuQiuKuangCtrl* box = MakeBox();
  box->Init();
  EXPECT_TRUE(box->targetTranList.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no demand for car 4"));
}

TEST_F(XuQiuKuangTest, AnUnsetIconIsSkippedWithALog) {
  tgm->carIndex_need = 0;
  XuQiuKuangCtrl* box = MakeBox();
  // Cleared before Init, since the icons are taken from these fields while the demand is drawn.
  // The part is then dropped from the stored demand too: two foods and three parts leave five
  // icons.
  box->lunTaiPrefab = {};
  box->Init();
  EXPECT_EQ(tgm->xuQiuType1Value.size(), 3u);
  EXPECT_EQ(box->targetTranList.size(), 5u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "1 demanded icon(s) not set"));
}

TEST_F(XuQiuKuangTest, WithoutTheGameStateTheBoxLogsAndStaysEmpty) {
  Destroy(tgm->gameObject());
  // The frame lets the destruction finish, so the box really starts without a state. Both its
  // start and the later Init have to cope with that.
  StepFrames(1);
  XuQiuKuangCtrl* box = MakeBox(true);
  box->Init();
  EXPECT_TRUE(box->targetTranList.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no TotalGameManager"));
}

// --- scores

TEST_F(XuQiuKuangTest, UpdateScoreTable) {
  using Value = std::function<std::string(int, const std::string&)>;
  // The key is part of the value, but only the text after "_" sets the grade; 4 earns the full 10
  // points for every slot used here.
  const Value top = [](int, const std::string& k) { return k + "_4"; };
  struct Case {
    const char* what;
    int need, served;
    Value value;
    int score;
  };
  // The score is 20 for the right car, plus the grade points, plus 80 x filled / slots rounded to
  // the nearest whole. All top for car 0 gives 20 + 60 + 80 = 160. Five of nine gives 20 + 50 + 44
  // = 114, as 44.4 rounds down, while 6 of 7 is 68.6 and gives 69. "x_y" and "abc" earn no points
  // but still count as filled: 20 + 80 = 100.
  const std::vector<Case> cases = {
      {"car 0, all top", 0, 0, top, 160},
      {"car 3, all top", 3, 3, top, 190},
      {"car 2, all grade 3", 2, 2, [](int, const std::string& k) { return k + "_3"; }, 165},
      {"car 3, five of nine", 3, 3,
       [](int i, const std::string& k) { return i < 5 ? k + "_4" : "(absent)"; }, 114},
      {"def in any case", 0, 0,
       [](int i, const std::string&) { return i % 3 == 0   ? "def"
                                              : i % 3 == 1 ? "DEF"
                                                           : "DeF"; },
       20},
      {"empty values", 0, 0, [](int, const std::string&) { return ""; }, 20},
      {"no number after _", 0, 0, [](int, const std::string&) { return "x_y"; }, 100},
      {"no _", 0, 0, [](int, const std::string&) { return "abc"; }, 100},
      // the share divides by the served car's slot count: 6 of 7
      {"wrong car", 0, 1, top, 60 + 69},
  };
  for (const Case& c : cases) {
    // Each case gets its own box, so no star count carries over from the case before.
    XuQiuKuangCtrl* box = Demand(c.need, c.served);
    EXPECT_EQ(box->UpdateScore(Result(box, c.value)), c.score) << c.what;
    EXPECT_EQ(box->starCount, c.score) << c.what;
    Destroy(box->gameObject());
  }
}

TEST_F(XuQiuKuangTest, AServedCarOutsideTheRangeAddsNoShare) {
  XuQiuKuangCtrl* box = Demand(0, 0);
  // Changed after the demand was drawn, so only the scoring sees it. The car is wrong, which costs
  // the bonus, and has no slot count to divide by, which costs the share: 6 x 10 = 60 remains.
  tgm->carIndex = 9;
  EXPECT_EQ(box->UpdateScore(Result(box, [](int, const std::string& k) { return k + "_4"; })), 60);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "served car 9"));
}

TEST_F(XuQiuKuangTest, UpdateStarCountAddsTheBonusEachTime) {
  XuQiuKuangCtrl* box = Demand(1, 1);
  // The bonus is not guarded against repeats: two calls with the right car give 20 + 20 = 40, so a
  // caller must call it once per delivery.
  box->UpdateStarCount();
  box->UpdateStarCount();
  EXPECT_EQ(box->starCount, 40);
  EXPECT_EQ(box->xuQiuFenShuCtrls[0]->currentScoreTxt->text(), "40");
  tgm->carIndex = 0;
  // Served car 0 no longer matches wanted car 1, so the count is left alone; it is neither raised
  // nor reset.
  box->UpdateStarCount();
  EXPECT_EQ(box->starCount, 40);
}

// --- marks

TEST_F(XuQiuKuangTest, ShowRightMarkCases) {
  const auto top = [](int, const std::string& k) { return k + "_4"; };
  {
    XuQiuKuangCtrl* box = Demand(0, 0);
    // Marks the compact icons and the copies within the call itself, with no time passing, whereas
    // CheckResult spreads them out over frames.
    EXPECT_TRUE(box->ShowRightMark(Result(box, top)));
    EXPECT_EQ(box->starCount, 80);  // bonus + points, no filled share
    EXPECT_EQ(CompactSigns(box), "RRRRRR");
    EXPECT_EQ(CopySigns(box), "RRRRRR");
    Transform* mark = XuQiu::MarkUnder(box->targetTranList[0]->parent())->transform();
    // The mark must come after the icon among the slot's children, even though the icon was placed
    // in the slot later.
    EXPECT_EQ(mark->GetSiblingIndex(), mark->parent()->childCount() - 1);
    Destroy(box->gameObject());
  }
  {
    XuQiuKuangCtrl* box = Demand(0, 0);
    XuQiuResult result = Result(box, top);
    // Spoils a single slot, so the test can show that the result turns false while the
    // neighbouring slots keep their marks.
    result[std::string(XuQiu::SlotKey(box->targetTranList[2].get()))] = "def";
    EXPECT_FALSE(box->ShowRightMark(result));
    for (Transform* icon : {box->targetTranList[2].get(), box->targetTranList2[2].get()}) {
      Transform* mark = XuQiu::MarkUnder(icon->parent())->transform();
      // An unmet slot gets its whole mark made transparent here, not a wrong sign as in
      // CheckResult, yet the mark is still moved to the end.
      EXPECT_EQ(AlphaOf(mark), 0.0f);
      EXPECT_EQ(mark->GetSiblingIndex(), mark->parent()->childCount() - 1);
    }
    EXPECT_EQ(AlphaOf(XuQiu::MarkUnder(box->targetTranList[1]->parent())->transform()), 1.0f);
    Destroy(box->gameObject());
  }
  {
    XuQiuKuangCtrl* box = Demand(0, 0);
    Transform* icon = box->targetTranList[3].get();
    DestroyImmediate(XuQiu::MarkUnder(icon->parent())->gameObject());
    XuQiuResult result = Result(box, top);
    // The slot now lacks both its mark and its result. The call still returns true, so a slot
    // without a mark is logged and passed over before its result can count against the delivery.
    result.erase(std::string(XuQiu::SlotKey(icon)));
    EXPECT_TRUE(box->ShowRightMark(result));
    // Logged once, not twice, because only the compact slot lost its mark; the copy still has its
    // own.
    EXPECT_EQ(log.Count("找不到rightMark:" + icon->gameObject()->name()), 1);
  }
}

TEST_F(XuQiuKuangTest, CheckResultMarksTheSlotsOneByOneThenTheCopies) {
  XuQiuKuangCtrl* box = Demand(3, 3);
  // Index 4 is the last of car 3's five foods, which puts the one wrong sign in the middle of the
  // row.
  XuQiuResult result =
      Result(box, [](int i, const std::string& k) { return i == 4 ? "def" : k + "_2"; });
  box->CheckResult(result);
  // The car's mark is there before any time has passed; only the slots wait their turn.
  EXPECT_EQ(SignOf(box->carRightMark.get()), 'R');
  // The marks come 0.15 s apart, so a step this small keeps each check clearly before or after the
  // mark it is about.
  const double dt = 0.005;
  Advance(0.14, dt);
  EXPECT_EQ(CompactSigns(box), "---------");
  Advance(0.02, dt);  // 0.16 s
  EXPECT_EQ(CompactSigns(box), "R--------");
  Advance(0.15, dt);  // 0.31 s
  EXPECT_EQ(CompactSigns(box), "RR-------");
  Advance(1.13, dt);  // 1.44 s: the ninth at 1.35 s
  EXPECT_EQ(CompactSigns(box), "RRRRWRRRR");
  EXPECT_EQ(CopySigns(box), "---------");
  Advance(0.16, dt);  // 1.6 s: the copies at 1.5 s, all at once
  EXPECT_EQ(CopySigns(box), "RRRRWRRRR");
}

TEST_F(XuQiuKuangTest, CheckResultMarksAWrongCar) {
  XuQiuKuangCtrl* box = Demand(2, 1);
  // An empty result is enough here, since the car is judged from the state's two indices and not
  // from the map.
  box->CheckResult({});
  EXPECT_EQ(SignOf(box->carRightMark.get()), 'W');
  // One call sets both car marks, whatever CheckResult decided before.
  box->ShowRightMark_Car(true);
  EXPECT_EQ(SignOf(box->rightMark_Car.get()), 'R');
  EXPECT_EQ(SignOf(box->rightMark_Car2.get()), 'R');
  box->HideAllRightMark();
  EXPECT_EQ(SignOf(box->rightMark_Car.get()), '-');
}

TEST_F(XuQiuKuangTest, ShowZhengQueSpringsOnlyFromBelowHalfOpaque) {
  XuQiuKuangCtrl* box = Demand(0, 0);
  ZhengQueMark* mark = box->rightMark_Car.get();
  mark->ShowZhengQue();
  EXPECT_EQ(log.Count("play sound:泡泡"), 1);
  // The sign was transparent, so the first call springs it: its scale is still off 1 after 0.1 s
  // and has settled by 0.7 s.
  Advance(0.1);
  EXPECT_NE(mark->zhengQue->localScale(), (Vector3{1, 1, 1}));
  Advance(0.6);
  EXPECT_EQ(mark->zhengQue->localScale(), (Vector3{1, 1, 1}));
  // The sign is opaque now, so the spring is skipped and the scale stays at 1, but the sound plays
  // again.
  mark->ShowZhengQue();
  Advance(0.1);
  EXPECT_EQ(mark->zhengQue->localScale(), (Vector3{1, 1, 1}));
  EXPECT_EQ(log.Count("play sound:泡泡"), 2);
  // Showing the wrong sign must also hide the right one; otherwise SignOf would give '?'.
  mark->ShowCuoWu();
  EXPECT_EQ(SignOf(mark), 'W');
}

// --- displays

TEST_F(XuQiuKuangTest, ChangeValueAnimStepsTheTextTo8) {
  XuQiuKuangCtrl* box = Demand(0, 0);
  game::XuQiuFenShuCtrl* display = box->xuQiuFenShuCtrls[0].get();
  std::vector<std::string> texts;
  display->TestAdd2();
  // The value jumps to its end at once and only the text runs behind, so code reading currentScore
  // never sees a step in between.
  EXPECT_EQ(display->currentScore, 8);
  texts.push_back(display->currentScoreTxt->text());
  // Only changes are recorded. Each number lasts two or three of the 20 steps (8 x 3 / 20 = 1.2
  // shows 1), so sampling once a frame misses none.
  for (int i = 0; i < 40; ++i) {
    StepFrames(1, 0.015);
    if (texts.back() != display->currentScoreTxt->text())
      texts.push_back(display->currentScoreTxt->text());
  }
  // floor(8 i / 20) for i = 0..19, then 8
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "1", "2", "3", "4", "5", "6", "7", "8"}));
  // Passing false skips the counting, so the text is right without a frame passing, and both
  // displays take the value.
  box->SetStarCount(3, false);
  EXPECT_EQ(display->currentScoreTxt->text(), "3");
  EXPECT_EQ(box->xuQiuFenShuCtrls[1]->currentScore, 3);
}

// --- views

TEST_F(XuQiuKuangTest, TheDetailButtonsShareOneThrottle) {
  XuQiuKuangCtrl* box = Demand(0, 0);
  box->view2ShowBtn->onClick.Invoke();
  // The compact view goes inactive at once, while the detail view follows between 0.05 s and 0.15
  // s after the click.
  EXPECT_FALSE(box->view1->gameObject()->activeSelf());
  Advance(0.05);
  EXPECT_FALSE(box->view2->isShowing());
  Advance(0.1);
  EXPECT_TRUE(box->view2->isShowing());
  box->view2CloseBtn->onClick.Invoke();  // within 0.5 s of the opening: nothing
  // Waiting this long shows that the ignored click was dropped, not queued, and brings the next
  // click past the throttle.
  Advance(0.5);
  EXPECT_TRUE(box->view2->isShowing());
  box->view2CloseBtn2->onClick.Invoke();
  // On the way back the compact view waits longer, becoming active between 0.25 s and 0.35 s after
  // the click.
  Advance(0.25);
  EXPECT_FALSE(box->view1->gameObject()->activeSelf());
  Advance(0.1);
  EXPECT_TRUE(box->view1->gameObject()->activeSelf());
  Advance(1.5);
  EXPECT_TRUE(box->view1->isShowing());
  EXPECT_FALSE(box->view2->isShowing());
}

TEST_F(XuQiuKuangTest, ShowMenu3SwapsTheBackgroundsAndPulses) {
  XuQiuKuangCtrl* box = Demand(0, 0);
  // Hiding everything first makes sure that ShowMenu3 itself brings the compact view back.
  box->HideAllMenu();
  EXPECT_FALSE(box->view1->isShowing());
  box->ShowMenu3(true);
  EXPECT_TRUE(box->view1->isShowing());
  EXPECT_FALSE(box->view2->isShowing());
  EXPECT_FALSE(box->xuQiuBG1->gameObject()->activeSelf());
  EXPECT_TRUE(box->xuQiuBG3->gameObject()->activeSelf());
  EXPECT_TRUE(box->scaleAnim->isPlaying);
  EXPECT_EQ(log.Count("play sound:按钮弹出"), 1);
}

TEST_F(XuQiuKuangTest, ShaiXuanKeepsOneVariant) {
  XuQiuKuangCtrl* box = Demand(0, 0);
  Transform* icon = box->targetTranList[0].get();
  box->ShaiXuan(icon);
  // Read with no frame in between, so the surplus variants under the icon's second child have to
  // be gone when ShaiXuan returns.
  ASSERT_EQ(icon->GetChild(1)->childCount(), 1);
  box->ShaiXuan(nullptr);  // nothing
}

}  // namespace
