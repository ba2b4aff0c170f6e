// Which camera is the main one: the cameras' own list, in the order they were enabled.
#include <gtest/gtest.h>

#include "platform/core/world.h"
#include "platform/ui/screen/camera.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class MainCameraTest : public test_support::WorldTest {
 protected:
  Camera* NewCamera(const std::string& name, bool tagged = false) {
    GameObject* go = Make(name);
    if (tagged) go->tag = "MainCamera";
    return go->AddComponent<Camera>();
  }
};

TEST_F(MainCameraTest, NoneWithoutCameras) { EXPECT_EQ(Camera::main(), nullptr); }

TEST_F(MainCameraTest, TaggedWinsElseTheFirstEnabled) {
  Camera* first = NewCamera("First");
  Camera* second = NewCamera("Second");
  EXPECT_EQ(Camera::main(), first);
  Camera* tagged = NewCamera("Tagged", true);
  EXPECT_EQ(Camera::main(), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  first->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), second);
  // Enabled again: back in the list, after the cameras enabled meanwhile.
  first->gameObject()->SetActive(true);
  EXPECT_EQ(Camera::main(), second);
  Destroy(second->gameObject());
  EXPECT_EQ(Camera::main(), first);
  tagged->SetEnabled(true);
  EXPECT_EQ(Camera::main(), tagged);
}

}  // namespace
