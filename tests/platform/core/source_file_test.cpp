// A registration records its source file from the project root, whichever way the compiler was
// handed the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>
#include <vector>

#include "platform/core/component.h"

namespace {
using namespace platform;

class Recorded : public Behaviour {
  COMPONENT(Recorded, Behaviour)
};
REGISTER_COMPONENT(Recorded)

TEST(SourceFile, ProjectPathDropsWhatLeadsToTheRoot) {
  struct Case {
    std::string_view compiled, expected;
  };
  const Case cases[] = {
      {"levels/repair/repair_games.cpp",
       "levels/repair/repair_games.cpp"},  // root mapped away (ninja)
      {"../levels/repair/repair_games.cpp",
       "levels/repair/repair_games.cpp"},  // build folder in the root
      {"../../levels/repair/repair_games.cpp",
       "levels/repair/repair_games.cpp"},  // a folder deeper
      {"./levels/repair/repair_games.cpp", "levels/repair/repair_games.cpp"},
      {"./.././levels/repair/repair_games.cpp", "levels/repair/repair_games.cpp"},
      {"levels/../levels/x.cpp", "levels/../levels/x.cpp"},  // only the leading steps go
      {"..levels/x.cpp", "..levels/x.cpp"},                  // a name, not a step
      {".hidden/x.cpp", ".hidden/x.cpp"},
      {"x.cpp", "x.cpp"},
      {"../", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ProjectPath(c.compiled), c.expected) << c.compiled;
}

TEST(SourceFile, ARegistrationRecordsItsFileFromTheRoot) {
  EXPECT_EQ(TypeOf<Recorded>().file, "tests/platform/core/source_file_test.cpp");
  EXPECT_EQ(TypeOf<Behaviour>().file, "platform/core/component.cpp");
}

TEST(SourceFile, AllListsEveryTypeOnceByName) {
  const std::vector<const TypeInfo*> all = TypeInfo::All();
  ASSERT_FALSE(all.empty());
  EXPECT_NE(std::find(all.begin(), all.end(), &TypeOf<Recorded>()), all.end());
  EXPECT_TRUE(std::is_sorted(all.begin(), all.end(), [](const TypeInfo* a, const TypeInfo* b) {
    return a->name < b->name;
  }));
  for (std::size_t i = 1; i < all.size(); ++i) EXPECT_NE(all[i - 1], all[i]);
}

}  // namespace
