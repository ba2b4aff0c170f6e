// The screenshot check scene: the panel where the in-game buttons look for it, the mode hiding
// the level buttons and showing its own pieces, and the capture resolution it adds.
#include "content/checks/presentation/screens/screenshot_check.h"

#include <gtest/gtest.h>

#include "content/kits/presentation/screenshot_kit.h"
#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/capture.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/controls/button.h"
#include "presentation/screenshot/screenshot_mode.h"
#include "presentation/screenshot/screenshot_preview.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

// Loads the real "ScreenshotCheck" scene into a test world and checks it through game objects
// found by path. Load registers the scenes and must run first in a test, since the paths and the
// Instance() pointers are looked up in the loaded scene. One test switches the photo mode on with
// its button and off with the panel's Hide, reading through Piece which views show at each stage.
// The other loads the scene twice and counts the capture resolutions.
class ScreenshotCheckTest : public test_support::WorldTest {
 protected:
  void Load() {
    content::RegisterScenes(world());
    world().scenes().LoadScene("ScreenshotCheck");
    StepFrames(2);
  }
  static game::ViewItemDisplay* Piece(const char* path) {
    GameObject* go = GameObject::Find(path);
    // EXPECT rather than ASSERT, because a fatal gtest assertion can only stand in a function
    // returning void. The path is streamed so a failure names the piece that was not found.
    EXPECT_NE(go, nullptr) << path;
    return go ? go->GetComponent<game::ViewItemDisplay>() : nullptr;
  }
};

TEST_F(ScreenshotCheckTest, TheModeHidesTheLevelButtonsAndShowsItsOwnPieces) {
  Load();
  GameObject* package = GameObject::Find(content::kScreenshotPanelPath);
  ASSERT_NE(package, nullptr);
  auto* panel = package->GetComponent<game::ScreenShotManager>();
  ASSERT_EQ(game::ScreenShotManager::Instance(), panel);
  ASSERT_NE(game::MyValidationCanvas::Instance(), nullptr);
  EXPECT_EQ(panel->validationCanvas.get(), game::MyValidationCanvas::Instance());
  EXPECT_NE(panel->screenshotTaker, nullptr);
  EXPECT_FALSE(game::MyValidationCanvas::Instance()->m_Canvas->enabled());

  const char* buttons[] = {"Canvas/Level1", "Canvas/Level2", "Canvas/PhotoMode"};
  // Kept as strings for the whole test, so the c_str() pointers handed to Piece stay valid.
  const std::string frame = std::string(content::kScreenshotPanelPath) + "/PhotoFrame";
  const std::string camera = std::string(content::kScreenshotPanelPath) + "/CameraButton";
  // The state before the click is checked too, so the later checks prove a change and not a state
  // that was there from the start.
  for (const char* b : buttons) EXPECT_TRUE(Piece(b)->isShowing()) << b;
  EXPECT_FALSE(Piece(frame.c_str())->isShowing());
  EXPECT_FALSE(Piece(camera.c_str())->isShowing());

  // The click event is invoked directly, with no pointer involved. PhotoMode is itself one of the
  // buttons that must then be hidden.
  GameObject::Find("Canvas/PhotoMode")->GetComponent<Button>()->onClick.Invoke();
  Advance(1);
  for (const char* b : buttons) EXPECT_FALSE(Piece(b)->isShowing()) << b;
  EXPECT_TRUE(Piece(frame.c_str())->isShowing());
  EXPECT_TRUE(Piece(camera.c_str())->isShowing());
  EXPECT_TRUE(panel->GetComponent<game::ViewDisplay>()->isShowing());

  panel->Hide();
  Advance(1);
  for (const char* b : buttons) EXPECT_TRUE(Piece(b)->isShowing()) << b;
  EXPECT_FALSE(Piece(frame.c_str())->isShowing());
}

TEST_F(ScreenshotCheckTest, AScreenResolutionIsAddedOnlyWhenThereIsNone) {
  Load();
  // Fatal, because the next lines index the first entry.
  ASSERT_EQ(ScreenCapture::resolutions().size(), 1u);
  EXPECT_EQ(ScreenCapture::resolutions()[0]->width, 0);
  EXPECT_TRUE(ScreenCapture::resolutions()[0]->active);
  world().scenes().LoadScene("ScreenshotCheck");  // again: the one there stays alone
  StepFrames(2);
  EXPECT_EQ(ScreenCapture::resolutions().size(), 1u);
}

}  // namespace
