/*
 * Tests the array helpers, the text order they sort by, and the random draws. The text order is
 * pinned first because sorting and comparing of objects rest on names. Sorting returns a new
 * array, drawing by position may give equal values, and drawing distinct items goes by name.
 * WorldTest supplies the world in which the named objects and probes are made. The random tests
 * draw many times and accept a tolerance around the expected share, so they check the spread and
 * not a fixed sequence.
 */
#include "foundation/utilities/array_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "foundation/utilities/culture_text.h"
#include "platform/core/world.h"
#include "tests/support/platform/probe.h"
#include "tests/support/platform/test_world.h"

namespace game {
namespace {

using platform::Ref;
using test_support::Probe;
using test_support::Trace;

class ArrayToolsTest : public test_support::WorldTest {
 protected:
  Trace trace;  // outlives the world, whose teardown the probes still report
  std::vector<GameObject*> Objects(std::initializer_list<const char*> names) {
    std::vector<GameObject*> out;
    for (const char* n : names) out.push_back(Make(n));
    return out;
  }
};

// Reduces a comparison result to -1, 0 or 1, since only its sign is compared with the table and
// not its size.
int Sign(int v) { return (v > 0) - (v < 0); }

TEST(CultureText, OrderIsCaseInsensitiveThenLowerFirstThenByCodePoint) {
  struct Case {
    const char* a;
    const char* b;
    int order;
  };
  for (const Case& k : std::vector<Case>{{"a", "b", -1},
                                         {"apple", "Apple", -1},
                                         {"Apple", "banana", -1},  // case does not sort first
                                         {"ab", "Aa", 1},
                                         {"Zoo", "apple", 1},
                                         {"wheel", "wheel", 0},
                                         {"", "a", -1},
                                         {"car", "car2", -1},
                                         {"z", "中", -1},           // ASCII before other scripts
                                         {"丁", "中", -1},          // U+4E01 before U+4E2D
                                         {"Car10", "car9", -1}}) {  // no number sense
    EXPECT_EQ(Sign(CultureCompare(k.a, k.b)), k.order) << k.a << " vs " << k.b;
    // The swapped call must give the opposite sign. Sorting depends on this, and it saves listing
    // the mirrored pairs.
    EXPECT_EQ(Sign(CultureCompare(k.b, k.a)), -k.order) << k.b << " vs " << k.a;
  }
  // ASCII capitals are lowered while the Chinese characters between them pass through unchanged.
  EXPECT_EQ(ToLower("WheelFront_中文A"), "wheelfront_中文a");
}

TEST(ArrayToolsPlain, ContainAndToInt) {
  std::vector<int> keys{3, 7, -1};
  EXPECT_TRUE(ArrayTools::Contain(keys, -1));
  EXPECT_FALSE(ArrayTools::Contain(keys, 4));
  EXPECT_FALSE(ArrayTools::Contain({}, 0));
  // Surrounding spaces and a leading plus are accepted. Text that is no whole decimal number gives
  // 0, and so does 99999999999, which is too large for an int.
  std::vector<std::string> texts{"12", " -3 ", "+7",          "1.5",         "abc",
                                 "",   "--1",  "99999999999", "-2147483648", "0x1F"};
  EXPECT_EQ(ArrayTools::ToInt(texts),
            (std::vector<int>{12, -3, 7, 0, 0, 0, 0, 0, -2147483647 - 1, 0}));
}

TEST_F(ArrayToolsTest, CompareAndSortByName) {
  std::vector<GameObject*> objs = Objects({"b", "A", "a", "C"});
  EXPECT_LT(ArrayTools::Compare(objs[2], objs[1]), 0);  // a before A
  EXPECT_LT(ArrayTools::Compare(nullptr, objs[0]), 0);  // none first
  // The cast gives the call a GameObject pointer type, which two bare nullptrs would not.
  EXPECT_EQ(ArrayTools::Compare(static_cast<GameObject*>(nullptr), nullptr), 0);

  std::vector<GameObject*> sorted = ArrayTools::Sort(objs);
  std::vector<std::string> names;
  for (GameObject* go : sorted) names.push_back(go->name());
  EXPECT_EQ(names, (std::vector<std::string>{"a", "A", "b", "C"}));
  EXPECT_EQ(objs[0]->name(), "b");  // the input is unchanged

  EXPECT_EQ(ArrayTools::Sort(std::vector<std::string>{"b", "a", "b"}),
            (std::vector<std::string>{"a", "b", "b"}));
  // Types that are neither texts nor objects keep their order.
  EXPECT_EQ(ArrayTools::Sort(std::vector<int>{3, 1, 2}), (std::vector<int>{3, 1, 2}));
  // Ints have no name to compare, so 1 and 2 count as equal. That is also why sorting ints leaves
  // 3, 1, 2 as they are.
  EXPECT_EQ(ArrayTools::Compare<int>(1, 2), 0);
  // Handles sort by their objects' names too.
  std::vector<Ref<GameObject>> handles{objs[3], objs[0]};
  EXPECT_EQ(ArrayTools::Sort(handles)[0].get(), objs[0]);
}

TEST_F(ArrayToolsTest, RandomItemIsUniformAndDefaultWhenEmpty) {
  EXPECT_EQ(ArrayTools::GetRandomItem(std::vector<int>{}), 0);
  EXPECT_EQ(ArrayTools::GetRandomItem(std::vector<GameObject*>{}), nullptr);
  EXPECT_FALSE(ArrayTools::GetRandomItem(std::vector<Ref<GameObject>>{}));
  std::map<int, int> counts;
  std::vector<int> items{10, 20, 30, 40};
  for (int i = 0; i < 4000; ++i) ++counts[ArrayTools::GetRandomItem(items)];
  // An item that was never drawn has no entry in the map, so the loop below would pass over it.
  // The size check catches that case.
  ASSERT_EQ(counts.size(), 4u);
  // 4000 draws over four items give 1000 each on average, with a standard deviation of about 27,
  // so a tolerance of 150 is wide enough for chance.
  for (auto [value, n] : counts) EXPECT_NEAR(n, 1000, 150) << value;
  int fixed[] = {5};
  EXPECT_EQ(ArrayTools::GetRandomItem(fixed), 5);
}

TEST_F(ArrayToolsTest, RandomItemsComeFromDistinctPositionsAndStopAtTheArraySize) {
  std::vector<int> items{1, 2, 3, 4, 5, 6};
  std::set<std::vector<int>> orders;
  for (int round = 0; round < 200; ++round) {
    std::vector<int> drawn = ArrayTools::GetRandomItem(items, 3);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 3u) << "a position repeated";
    orders.insert(drawn);
  }
  // Three of six positions form only 20 sets but 6 * 5 * 4 = 120 ordered draws, so more than 50
  // different results prove that the order varies too.
  EXPECT_GT(orders.size(), 50u);  // draw order varies, not just the chosen set

  // Repeated values at distinct positions may both be drawn; positions never repeat.
  std::vector<int> twins{7, 7, 8};
  for (int round = 0; round < 50; ++round) {
    std::vector<int> all = ArrayTools::GetRandomItem(twins, 5);  // more than there are
    // The draw order is random, so the result is sorted before it is compared.
    std::ranges::sort(all);
    EXPECT_EQ(all, (std::vector<int>{7, 7, 8}));
  }
  EXPECT_TRUE(ArrayTools::GetRandomItem(items, 0).empty());
  EXPECT_TRUE(ArrayTools::GetRandomItem(items, -2).empty());
  EXPECT_TRUE(ArrayTools::GetRandomItem(std::vector<int>{}, 3).empty());
}

TEST_F(ArrayToolsTest, RandomDistinctItemsNeverDrawARepeatedName) {
  // Two different objects share the name a. The null handle added below must not be drawn either,
  // which the final count of 3 out of five entries confirms.
  std::vector<GameObject*> objs = Objects({"a", "a", "b", "c"});
  std::vector<Ref<GameObject>> handles(objs.begin(), objs.end());
  handles.push_back(nullptr);
  for (int round = 0; round < 100; ++round) {
    std::vector<Ref<GameObject>> drawn = ArrayTools::GetRandomDistinctItem(handles, 2);
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_NE(drawn[0], drawn[1]);
    for (const auto& d : drawn) EXPECT_NE(d.get(), objs[1]) << "the second a was drawn";
  }
  std::vector<Ref<GameObject>> all = ArrayTools::GetRandomDistinctItem(handles, 10);
  EXPECT_EQ(all.size(), 3u);  // the first a, b and c
  // Components count by their objects' names.
  std::vector<Probe*> probes{objs[0]->AddComponent<Probe>(), objs[1]->AddComponent<Probe>()};
  // Both probes sit on objects named a, so the second is a repeat although it is a different
  // component.
  EXPECT_EQ(ArrayTools::GetRandomDistinctItem(probes, 5), (std::vector<Probe*>{probes[0]}));
}

TEST_F(ArrayToolsTest, DestoryAllItemsLastFirst) {
  std::vector<GameObject*> objs = Objects({"a", "b", "c"});
  std::vector<Probe*> probes;
  for (GameObject* go : objs) {
    probes.push_back(go->AddComponent<Probe>());
    probes.back()->trace = &trace;
  }
  // Goes from the back: c, then the null entry, which is skipped, then a. Only the components are
  // destroyed, and b keeps its probe for the second half.
  ArrayTools::DestoryAllItems(std::vector<Probe*>{probes[0], nullptr, probes[2]});
  EXPECT_EQ(trace, (Trace{"c.OnDisable", "c.OnDestroy", "a.OnDisable", "a.OnDestroy"}));
  EXPECT_EQ(objs[0]->GetComponent<Probe>(), nullptr);  // the component is gone at once
  EXPECT_TRUE(objs[0]->alive());                       // its object is not

  trace.clear();
  std::vector<Ref<GameObject>> handles(objs.begin(), objs.end());
  ArrayTools::DestoryAllItems(handles);
  // The objects a and c lost their probes above, so only b still has one to report when the three
  // objects go.
  EXPECT_EQ(trace, (Trace{"b.OnDisable", "b.OnDestroy"}));
  for (const auto& h : handles) EXPECT_FALSE(h);
}

TEST_F(ArrayToolsTest, RandomBool) {
  for (int i = 0; i < 100; ++i) {
    EXPECT_FALSE(RandomTools::GetBool(0));
    EXPECT_TRUE(RandomTools::GetBool(1.5f));
  }
  int yes = 0;
  // Each true adds 1. With a chance of 0.25, 2000 draws give about 500, and 80 is roughly four
  // standard deviations.
  for (int i = 0; i < 2000; ++i) yes += RandomTools::GetBool(0.25f);
  EXPECT_NEAR(yes, 500, 80);
  EXPECT_TRUE(MethodExtensionForRandom::GetValue(world().random()));
}

}  // namespace
}  // namespace game
