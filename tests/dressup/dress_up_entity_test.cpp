// Worn parts: when a part counts as worn, clearing (the clear part shows, the others hide with
// their surfaces reset), showing and hiding through the remembered picture, the surface's finish
// message, and the tool's single hop.
#include "dressup/dress_up_entity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "interaction/canvas/image_change.h"
#include "platform/core/game_object.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::DressUpDataItem;
using game::DressUpEntityCtrl;
using game::ImageChange;
using game::ImageDisplay;
namespace ui = test_support::ui;

class DressUpEntityTest : public test_support::WorldTest {
 protected:
  // A part "Hair_<item>" under the group "P_Hair".
  DressUpEntityCtrl* Part(const std::string& item, bool surface = false) {
    return Build([&] {
      // The group is made for the first part and shared by later ones; setting parent to null
      // beforehand gives the next part a fresh group.
      if (!parent) parent = ui::Group("P_Hair", ui::ScreenCanvas(), {0, 0}, {200, 200});
      Image* image = ui::Image("Hair_" + item, parent, {0, 0}, {50, 50});
      auto* data = image->gameObject()->AddComponent<DressUpDataItem>();
      data->typeName = "Hair";
      data->itemName = item;
      if (surface) image->gameObject()->AddComponent<ImageChange>();
      return image->gameObject()->AddComponent<DressUpEntityCtrl>();
    });
  }
  CanvasGroup* parent = nullptr;
};

TEST_F(DressUpEntityTest, IsShowingNeedsAShownParentAnActivePartAndAFullReveal) {
  struct Case {
    const char* what;
    float parentAlpha;
    bool active, surface, reveal;
    float completion;
    bool showing;
  };
  // The parent's alpha must be above 0.3, not equal to it. A surface must reveal and have reached
  // 1: at 0.99 it does not count yet, and a finished erase means that the part is gone.
  const std::vector<Case> cases = {
      {"plain part", 1, true, false, false, 0, true},
      {"parent at 0.3", 0.3f, true, false, false, 0, false},
      {"parent at 0.31", 0.31f, true, false, false, 0, true},
      {"inactive part", 1, false, false, false, 0, false},
      {"reveal at 0.99", 1, true, true, true, 0.99f, false},
      {"reveal at 1", 1, true, true, true, 1, true},
      {"erase surface done", 1, true, true, false, 1, false},
  };
  for (const Case& c : cases) {
    // Each case gets its own group, so the alpha of the last one does not carry over.
    parent = nullptr;
    DressUpEntityCtrl* part = Part("h1", c.surface);
    parent->SetAlpha(c.parentAlpha);
    part->gameObject()->SetActive(c.active);
    if (auto* surface = part->GetComponent<ImageChange>()) {
      surface->Hide2Display = c.reveal;
      surface->completion = c.completion;
    }
    EXPECT_EQ(part->IsShowing(), c.showing) << c.what;
  }
}

TEST_F(DressUpEntityTest, AnInactiveParentHidesThePart) {
  DressUpEntityCtrl* part = Part("h1");
  // The part's own switch stays on here, so IsShowing has to look at the parent too.
  parent->gameObject()->SetActive(false);
  EXPECT_FALSE(part->IsShowing());
}

TEST_F(DressUpEntityTest, ClearShowsTheClearPartAndHidesTheOthersWithTheirSurfacesReset) {
  DressUpEntityCtrl* clear = Part("CLEAR");
  DressUpEntityCtrl* worn = Part("h1", true);
  ImageChange* affected = Build([&] { return Make("Shadow")->AddComponent<ImageChange>(); });
  auto* surface = worn->GetComponent<ImageChange>();
  surface->completion = 1;
  // The worn surface drives a second one on another object, which Clear has to reset as well.
  surface->affectImg = affected;
  affected->completion = 0.5f;
  // Switched off first, so that Clear has something to turn on.
  clear->gameObject()->SetActive(false);

  // The same call does opposite things by item name: the clear part is shown, other parts are
  // hidden. The capitals show that the case of the name does not matter.
  clear->Clear();
  worn->Clear();
  EXPECT_TRUE(clear->gameObject()->activeSelf());
  EXPECT_FALSE(worn->gameObject()->activeSelf());
  // Both surfaces go back to the start, from 1 and from 0.5, so a part worn again does not begin
  // half revealed.
  EXPECT_EQ(surface->completion, 0);
  EXPECT_EQ(affected->completion, 0);
  EXPECT_FALSE(worn->IsShowing());
}

TEST_F(DressUpEntityTest, ClearOnAnInactivePartLeavesTheDrivenSurface) {
  DressUpEntityCtrl* worn = Part("h1", true);
  ImageChange* affected = Build([&] { return Make("Shadow")->AddComponent<ImageChange>(); });
  worn->GetComponent<ImageChange>()->affectImg = affected;
  affected->completion = 0.5f;
  worn->gameObject()->SetActive(false);
  worn->Clear();
  // Clear resets the driven surface only through a part that is active; from an inactive one it
  // keeps its 0.5.
  EXPECT_EQ(affected->completion, 0.5f);
}

TEST_F(DressUpEntityTest, ShowImmediateRevealsTheSurfaceInFull) {
  DressUpEntityCtrl* worn = Part("h1", true);
  worn->gameObject()->SetActive(false);
  // Switches the part on and sets the reveal direction and full completion together; IsShowing
  // needs all three.
  worn->ShowImmediate();
  auto* surface = worn->GetComponent<ImageChange>();
  EXPECT_TRUE(surface->Hide2Display);
  EXPECT_EQ(surface->completion, 1);
  EXPECT_TRUE(worn->IsShowing());
}

TEST_F(DressUpEntityTest, HidingAnInactivePartChangesNothing) {
  DressUpEntityCtrl* part = Part("h1");
  part->gameObject()->SetActive(false);
  // Hiding returns before the picture helper is added, so an inactive part gains no component.
  // Showing adds it when it is missing.
  part->Show(false);
  EXPECT_EQ(part->GetComponent<ImageDisplay>(), nullptr);
  part->Show(true);
  EXPECT_TRUE(part->gameObject()->activeSelf());
  EXPECT_NE(part->GetComponent<ImageDisplay>(), nullptr);
}

TEST_F(DressUpEntityTest, ImageDisplayGivesBackTheRememberedSprite) {
  DressUpEntityCtrl* part = Part("h1");
  auto* image = part->GetComponent<Image>();
  auto first = ui::SolidSprite({255, 0, 0, 255});
  image->SetSprite(first);
  auto* display = part->gameObject()->AddComponent<ImageDisplay>();
  // The display must remember the sprite before the picture is emptied below, or Show would have
  // nothing to give back.
  display->EditorInit();
  display->Hide();
  image->SetSprite(nullptr);
  image->SetEnabled(false);
  display->Show();
  EXPECT_EQ(image->sprite(), first);
  EXPECT_TRUE(image->enabled());
  // The first sprite remembered stays: a later one does not replace it.
  image->SetSprite(ui::SolidSprite({0, 255, 0, 255}));
  display->Hide();
  EXPECT_EQ(display->sprite, first);
}

TEST_F(DressUpEntityTest, InitPointsTheSurfacesFinishAtTheParticleRequest) {
  DressUpEntityCtrl* worn = Part("h1", true);
  // The finish message is read after a frame, by which time the part has set it.
  StepFrames(1);
  const game::MyMessage& message = worn->GetComponent<ImageChange>()->finishMessage;
  EXPECT_EQ(message.TargetGO.get(), worn->gameObject());
  // Method and component are held as text, so renaming either in code does not update the message.
  EXPECT_EQ(message.MessageName, "ShowParticle");
  EXPECT_EQ(message.ComponentName, "DressUpEntityCtrl");
  EXPECT_FALSE(message.value);
}

TEST_F(DressUpEntityTest, TheToolHopsOnceWithoutLooping) {
  auto* tool = Build([&] {
    GameObject* go = ui::Rect("Tool", ui::ScreenCanvas(), {0, 0}, {50, 50})->gameObject();
    auto* anim = go->AddComponent<game::DressUpUseToolAnim>();
    // The tool is its own item here, so the jump animation can be looked up on the tool.
    anim->item = go->transform();
    return anim;
  });
  tool->Play();
  auto* jump = tool->GetComponent<game::UIJumpAnim>();
  ASSERT_NE(jump, nullptr);
  EXPECT_FALSE(jump->isLoop);
  // Play has added the jump and started it; three seconds later it must have ended, as a looping
  // hop would still be active.
  EXPECT_TRUE(jump->tweener.IsActive());
  Advance(3);
  EXPECT_FALSE(jump->tweener.IsActive());  // landed, and no second hop at its first frame

  game::DressUpUseToolAnim* idle =
      Build([&] { return Make("Idle")->AddComponent<game::DressUpUseToolAnim>(); });
  idle->Play();  // no item: nothing
  EXPECT_EQ(idle->GetComponent<game::UIJumpAnim>(), nullptr);
}

}  // namespace
