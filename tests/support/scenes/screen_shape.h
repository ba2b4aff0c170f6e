// A screen size a run is played on, with the name its test cases and pictures carry.
#pragma once

#include <ostream>

namespace test_support {

struct ScreenShape {
  const char* name;
  int width, height;
};
inline void PrintTo(const ScreenShape& s, std::ostream* out) { *out << s.name; }

}  // namespace test_support
