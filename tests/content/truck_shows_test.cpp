// The food truck's show effects (levels/food_truck/truck_shows.h): the flashes' timing and places,
// the stage lights' patterns, the particle objects in turn, and the stage show's cheers and end.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/kits/presentation/demo_kit.h"
#include "content/kits/progression/payout_kit.h"
#include "levels/food_truck/truck_shows.h"
#include "platform/core/clock.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {
using test_support::GroupAlphaOf;

using namespace platform;

// Builds small stages in code and checks the show effects on them by time and by button press.
// Load wraps a builder in a new scene and steps until it has run; the flash tests build their own
// objects, and the stage tests share BuildStage, which varies the number of lights and particle
// objects and can leave out the buttons. Random intervals are not seeded, so they are checked
// against their shortest and longest values. Missing parts are tested too: the effects must skip
// them and still reach their end.
class TruckShowTest : public test_support::WorldTest {
 public:
  void Load(const std::function<void(Canvas*)>& build) {
    const std::string scene = "Show" + std::to_string(++loads_);
    // The stored copy of the builder still refers to the caller's locals, such as `flash` or `s`,
    // and fills them while the frames are stepped; they can be used once Load returns.
    AddScene(scene, [build] { build(demo::Stage()); });
    world().scenes().LoadScene(scene);
    StepFrames(2);  // the switch happens at the end of the first frame
  }
  double Now() { return world().clock().time(); }

 private:
  int loads_ = 0;
};

// ------------------------------------------------------------------------------------ flashes

TEST_F(TruckShowTest, FlashesComeAtRandomTimesOnASlotGrowAndFade) {
  game::Lv5FlashCtrl* flash = nullptr;
  Load([&](Canvas* c) {
    RectTransform* root = kit::Rect("Flashes", c);
    flash = root->gameObject()->AddComponent<game::Lv5FlashCtrl>();
    flash->slots = {kit::Rect("SlotA", root, {-300, 200}), kit::Rect("SlotB", root, {300, 200})};
    flash->flashImage =
        demo::FadingPicture("Flash", root, {0, 0}, {50, 50}, {255, 255, 255, 255})->transform();
  });
  Transform* picture = flash->flashImage.get();
  EXPECT_FLOAT_EQ(GroupAlphaOf(picture), 0);
  const std::set<Transform*> slots{flash->slots[0].get(), flash->slots[1].get()};
  std::set<Transform*> used;
  const double start = Now();
  double last = 0;
  for (int n = 0; n < 6; ++n) {
    SCOPED_TRACE("flash " + std::to_string(n + 1));
    // A flash starts when the faded picture is back at full alpha, hardly grown yet.
    for (float before = GroupAlphaOf(picture); !(before < 0.5f && GroupAlphaOf(picture) > 0.99f);) {
      // Keeps the wait from running for ever if no flash comes. Six flashes start within 3 + 5 × 7
      // = 38 s at the latest, so 60 s leaves room.
      ASSERT_LT(Now() - start, 60);
      // Holds the alpha from before the step. A jump from below 0.5 to above 0.99 within one frame
      // marks a start, and a flash that merely stays bright does not.
      before = GroupAlphaOf(picture);
      StepFrames(1);
    }
    // Confirms that the flash was caught at its start, since the times below count from here.
    EXPECT_LT(picture->localScale().x, 0.15f);
    const double at = Now();
    if (n == 0) {
      EXPECT_GE(at - start, 1 - 0.02);
      EXPECT_LE(at - start, 3 + 0.02);
    } else {
      // Later gaps run from start to start, 3 to 7 s, unlike the first wait of 1 to 3 s; the 0.02
      // allows for frame steps.
      EXPECT_GE(at - last, 3 - 0.02);
      EXPECT_LE(at - last, 7 + 0.02);
    }
    last = at;
    EXPECT_TRUE(slots.count(picture->parent()));
    used.insert(picture->parent());
    // The picture is moved under the chosen slot and must sit at its centre, not keep an offset
    // from its old parent.
    EXPECT_NEAR(picture->localPosition().Magnitude(), 0, 1e-3f);
    Advance(0.52);
    EXPECT_NEAR(picture->localScale().x, 1, 1e-3f);
    Advance(0.2);  // 0.72 s
    EXPECT_FLOAT_EQ(GroupAlphaOf(picture), 1);
    Advance(0.3);  // 1.02 s: fading
    EXPECT_GT(GroupAlphaOf(picture), 0.01f);
    EXPECT_LT(GroupAlphaOf(picture), 0.99f);
    // Dark again well before the shortest gap of 3 s ends, so the next round starts its search
    // from a faded picture.
    Advance(0.25);  // 1.27 s
    EXPECT_FLOAT_EQ(GroupAlphaOf(picture), 0);
  }
  EXPECT_EQ(used.size(), 2u);  // both slots in six flashes
}

TEST_F(TruckShowTest, AFlashWithoutSlotsLogsOnceAndStops) {
  game::Lv5FlashCtrl* flash = nullptr;
  Load([&](Canvas* c) {
    flash = kit::Rect("Flashes", c)->gameObject()->AddComponent<game::Lv5FlashCtrl>();
    flash->flashImage =
        demo::FadingPicture("Flash", c, {0, 0}, {50, 50}, {255, 255, 255, 255})->transform();
  });
  // Long enough for three flashes even at the longest waits (3 + 7 + 7 = 17 s), so a retry that
  // logged each time would show up.
  Advance(20);
  EXPECT_EQ(log.Count("no slot to flash in"), 1);
  EXPECT_FLOAT_EQ(GroupAlphaOf(flash->flashImage.get()), 0);
}

// --------------------------------------------------------------------------------- stage show

struct Stage {
  game::Lv5BiaoYanCtrl* show = nullptr;
  game::ViewItemDisplay* view = nullptr;
  std::vector<ParticleSystem*> systems;
};

// A stage with `lights` lights and `particles` particle objects, both buttons under one view.
Stage BuildStage(Canvas* c, int lights, int particles, bool buttons = true) {
  Stage s;
  RectTransform* root = kit::Rect("Stage", c);
  s.show = root->gameObject()->AddComponent<game::Lv5BiaoYanCtrl>();
  for (int i = 0; i < lights; ++i)
    s.show->guangGOArray.emplace_back(kit::Rect("Light" + std::to_string(i), root)->gameObject());
  for (int i = 0; i < particles; ++i) {
    GameObject* go = kit::Rect("Sparkle" + std::to_string(i), root)->gameObject();
    s.systems.push_back(go->AddComponent<ParticleSystem>());
    s.show->liZiArray.emplace_back(go);
  }
  // Leaves the view and both buttons unset, for the show that has to run without them.
  if (!buttons) return s;
  RectTransform* panel = kit::Rect("Buttons", root);
  s.view = demo::FadingView(panel->gameObject());
  s.show->guangBtn = kit::Button("LightButton", panel, {-100, 0}, {100, 50});
  s.show->liZiBtn = kit::Button("ParticleButton", panel, {100, 0}, {100, 50});
  return s;
}

std::set<int> LightsOn(const game::Lv5BiaoYanCtrl& show) {
  std::set<int> on;
  for (std::size_t i = 0; i < show.guangGOArray.size(); ++i)
    if (show.guangGOArray[i]->activeSelf()) on.insert(static_cast<int>(i));
  return on;
}

TEST_F(TruckShowTest, TheLightButtonStepsThroughTheSevenPatterns) {
  Stage s;
  Load([&](Canvas* c) { s = BuildStage(c, 3, 0); });
  EXPECT_EQ(LightsOn(*s.show), std::set<int>{});  // all off before the first frame
  // A press steps on before it shows, so the first gives {1} and the starting pattern {0} comes
  // only at the seventh; the eighth repeats the first.
  const std::vector<std::set<int>> presses = {{1},    {2},       {0, 1}, {0, 2},
                                              {1, 2}, {0, 1, 2}, {0},    {1}};
  for (std::size_t i = 0; i < presses.size(); ++i) {
    SCOPED_TRACE("press " + std::to_string(i + 1));
    s.show->guangBtn->onClick.Invoke();
    EXPECT_EQ(LightsOn(*s.show), presses[i]);
  }
}

TEST_F(TruckShowTest, MissingLightsAndParticlesAreSkipped) {
  Stage s;
  Load([&](Canvas* c) { s = BuildStage(c, 2, 0); });
  for (int i = 0; i < 5; ++i) s.show->ChangeLight();
  EXPECT_EQ(s.show->lightIndex, 5);
  EXPECT_EQ(LightsOn(*s.show), std::set<int>{1});  // {1, 2} without light 2
  // Seven presses go once round all the patterns, including those that ask for the missing light.
  // With no particle objects the index has nowhere to go and stays at 0.
  for (int i = 0; i < 7; ++i) {
    s.show->guangBtn->onClick.Invoke();
    s.show->liZiBtn->onClick.Invoke();
  }
  EXPECT_EQ(s.show->particleIndex, 0);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(TruckShowTest, TheParticleButtonPlaysEachObjectInTurn) {
  Stage s;
  Load([&](Canvas* c) { s = BuildStage(c, 3, 3); });
  for (ParticleSystem* p : s.systems) EXPECT_FALSE(p->gameObject()->activeSelf());
  // As with the lights, the index moves first: three objects play as 1, 2, 0 and then 1 again.
  const int expected[] = {1, 2, 0, 1};
  for (int want : expected) {
    SCOPED_TRACE("object " + std::to_string(want));
    // Object 1 comes up twice, so its count is compared with the one just before the press; a
    // fixed number would not show the replay.
    const int before = s.systems[want]->playCount();
    s.show->liZiBtn->onClick.Invoke();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(s.systems[i]->gameObject()->activeSelf(), i == want);
    EXPECT_GT(s.systems[want]->playCount(), before);
    EXPECT_TRUE(s.systems[want]->isPlaying());
  }
}

TEST_F(TruckShowTest, TheShowCheersShowsItsButtonsAndEndsInVictoryAtFiveSeconds) {
  Stage s;
  Load([&](Canvas* c) {
    s = BuildStage(c, 3, 2);
    payout::BuildVictoryView(c);
  });
  int finishes = 0;
  s.show->finEvent.AddListener([&] { ++finishes; });
  EXPECT_FALSE(s.view->isShowing());
  s.show->Play();
  EXPECT_TRUE(s.view->isShowing());
  EXPECT_EQ(log.Count("play sound:2欢呼音效"), 1);
  // 4.9 s and 5.05 s bracket the end at 5 s, where the finish and the victory sound come together.
  Advance(4.9);
  EXPECT_EQ(finishes, 0);
  EXPECT_EQ(log.Count("play sound:通关"), 0);
  Advance(0.15);
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(log.Count("play sound:通关"), 1);
  // The cheers go on, 6 to 8 s apart.
  EXPECT_EQ(log.Count("play sound:2欢呼音效"), 1);
  // Just short of the earliest second cheer at 6 s; the next step goes just past the latest at 8
  // s.
  Advance(0.9);  // 5.95 s
  EXPECT_EQ(log.Count("play sound:2欢呼音效"), 1);
  Advance(2.1);  // 8.05 s
  EXPECT_EQ(log.Count("play sound:2欢呼音效"), 2);
  Advance(16);  // 24.05 s: at least three more cheers (one every 8 s at most), at most four
  // The first cheer counts as well: at the slowest they fall at 0, 8, 16 and 24 s, which makes
  // four, and at the fastest at 0, 6, 12, 18 and 24 s, which makes five.
  EXPECT_GE(log.Count("play sound:2欢呼音效"), 4);
  EXPECT_LE(log.Count("play sound:2欢呼音效"), 5);
  EXPECT_EQ(finishes, 1);
}

TEST_F(TruckShowTest, AShowWithoutButtonsOrVictoryViewStillEnds) {
  Stage s;
  Load([&](Canvas* c) { s = BuildStage(c, 3, 0, false); });
  int finishes = 0;
  s.show->finEvent.AddListener([&] { ++finishes; });
  s.show->Play();
  Advance(5.1);
  // The finish must not depend on the victory view; its absence is only logged, once.
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(log.Count("no victory view"), 1);
}

}  // namespace
}  // namespace content
