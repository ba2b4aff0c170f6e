// A world test that plays a scene in process (built by its builder, fed by an input script):
// like a runner test, it fails on an error line it does not list in `allowedErrors`, checked
// once the world is gone (so lines logged while the scene is torn down count too).
#pragma once

#include <string>
#include <vector>

#include "tests/support/platform/error_lines.h"
#include "tests/support/platform/test_world.h"

namespace test_support {

class SceneRunTest : public WorldTest {
 public:
  void TearDown() override {
    WorldTest::TearDown();
    ExpectNoUnexpectedErrors(log, allowedErrors);
  }

 protected:
  // Parts of the error lines this test expects; any other error line fails it.
  std::vector<std::string> allowedErrors;
};

}  // namespace test_support
