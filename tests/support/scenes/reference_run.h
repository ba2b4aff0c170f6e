// A runner test whose screenshots are also compared with committed reference pictures in
// tests/data/reference/: a pixel differs beyond 8 in a channel (`PixelsApart`), and at most 1 % of
// them may (fonts and rounding vary a little between machines). Run with UPDATE_REFERENCE=1 to
// write the references from the screenshots instead, then look at them before committing them;
// on a mismatch the picture drawn is kept in the temp folder under the reference's name.
#pragma once

#include <string>

#include "tests/support/scenes/reference_picture.h"
#include "tests/support/scenes/runner_fixture.h"

namespace test_support {

class ReferenceRunTest : public RunnerTest {
 protected:
  using RunnerTest::RunnerTest;

  void ExpectLikeReference(int frame, const std::string& reference) const {
    ExpectLooksLikeReference(Shot(frame), reference);
  }
};

}  // namespace test_support
