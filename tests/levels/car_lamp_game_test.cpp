// The headlight game (levels/repair/car_lamp_game.h) on the lamp content
// (content/kits/levels/car_lamp.h): the cover screws offered, the timeline from the first sweep to
// the end, the single way into the bulb swap in type 1, the second wrench after the end, and the
// key F at every stage.
#include "levels/repair/car_lamp_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/car_lamp.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "interaction/controls/arrow_orbit_btn.h"
#include "interaction/drag/drag_item.h"
#include "levels/food_truck/food_truck.h"
#include "levels/repair/screw_reactions.h"
#include "platform/core/scene.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/game/first_game_slot.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;
using content::lamp::LampLayout;
using game::ArrowOrbitBtn;
using game::CheDengGame;
using test_support::FirstGameSlot;
using test_support::SoundCount;

using Tweak = std::function<void(CheDengGame*)>;

// Tests load a scene with Load, then push the game forward by finishing its rows by hand and
// advancing the clock. The refs below are set again on each load, so one test can loop over
// several cases.
class LampTest : public test_support::WorldTest {
 public:
  void SetUp() override { content::RegisterScenes(world()); }  // the arrow templates

  void Load(const LampLayout& layout = {}, const Tweak& tweak = {}) {
    // The counter gives each load a new scene name, "Lamp1" and then "Lamp2", so a looping test
    // can add and load scenes repeatedly.
    const std::string scene = "Lamp" + std::to_string(++loads_);
    AddScene(scene, [this, layout, tweak] {
      Canvas* canvas = content::demo::Stage();
      content::particles::BuildParticleManager(canvas);
      content::MakeGuide(canvas);
      lamp = content::lamp::BuildCarLamp("Lamp", canvas, layout);
      // The tweak runs while the scene is being built, before the frames stepped below, so it can
      // replace what the builder has just wired.
      if (tweak) tweak(lamp.get());
      if (withMenus) menus = test_support::BuildTruckMenus(canvas);
      slot = GameObject::Create("Slot")->AddComponent<FirstGameSlot>();
    });
    world().scenes().LoadScene(scene);
    StepFrames(2);
    // Counting restarts here because a test may load more than once; the listener goes on the
    // newly built lamp.
    finEvents = 0;
    lamp->finEvent.AddListener([this] { ++finEvents; });
    cover = lamp->leftMoveBtn;
    out = lamp->btn1;
    in = lamp->btn2;
  }
  void LoadPlaying(const LampLayout& layout = {}) {
    Load(layout);
    lamp->Play();
  }

  // A sweep done: the row reports its finish.
  static void Swept(const Ref<ArrowOrbitBtn>& row) { row->Finish(); }
  // A row counts as played once it has a Canvas that overrides sorting at the row's own order. A
  // null row or one without a Canvas gives false, so this can be asked before the sweep starts.
  static bool Played(const Ref<ArrowOrbitBtn>& row) {
    auto* canvas = row ? row->GetComponent<Canvas>() : nullptr;
    return canvas && canvas->overrideSorting() &&
           canvas->sortingOrder() == ArrowOrbitBtn::kSortingOrder;
  }
  static bool Showing(const Ref<game::ViewItemDisplay>& view) { return view->isShowing(); }
  bool PanelShowing() const { return lamp->GetComponent<game::ViewItemDisplay>()->isShowing(); }
  // The game's "Finish" lines.
  int Ends() const {
    // The count covers the whole log, earlier loads of the same test included, so looping tests
    // subtract a count taken before they play.
    int n = 0;
    for (const LogRecord& r : log.Records()) n += r.text == "Finish" ? 1 : 0;
    return n;
  }
  static bool On(const Ref<game::DragItem>& item) { return item->gameObject()->activeSelf(); }
  double Now() { return world().clock().time(); }
  // The target is measured from `from`, not from the last check, so checkpoints don't add up:
  // going from 0.47 to 0.53 advances just the 0.06 s between them. Offsets after one `from` must
  // therefore rise.
  void AdvanceTo(double from, double seconds) { Advance(from + seconds - Now()); }
  std::vector<Transform*> Screws() const { return lamp->luoSiPack->children(); }
  // Hiding is read from the alpha of the screw that the place refers to, as its object may stay
  // active. Each place passed in must carry the screw component.
  static bool Hidden(Transform* place) {
    auto* screw = place->GetComponent<game::BanShouAnimType2Ctrl1>();
    return screw->luoSi->GetComponent<CanvasGroup>()->alpha() < 0.01f;
  }

  Ref<CheDengGame> lamp;
  Ref<ArrowOrbitBtn> cover, out, in;  // the three rows
  Ref<FirstGameSlot> slot;
  int finEvents = 0;
  // Set it before Load; it keeps its value for later loads until a test changes it.
  bool withMenus = false;  // the next load has the truck's menu manager
  // Assigned just by a load with withMenus set, so read it only in those cases.
  Ref<game::Lv5Class2Manager> menus;

 private:
  int loads_ = 0;
};

// ------------------------------------------------------------------ the cover screws

TEST_F(LampTest, ARandomSetOfTheCoverScrewsStaysAndTheOthersHide) {
  struct Row {
    const char* name;
    int show;
    int hidden;
  };
  // Asking for 6 of 4 must hide none instead of failing, and asking for 0 must hide all four.
  const Row rows[] = {{"2 of 4", 2, 2}, {"6 of 4", 6, 0}, {"0 of 4", 0, 4}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Load({.showLuoSiNum = row.show});
    int hidden = 0;
    for (Transform* screw : Screws()) hidden += Hidden(screw) ? 1 : 0;
    EXPECT_EQ(hidden, row.hidden);
    EXPECT_FALSE(On(lamp->banShou2));                   // off until the new bulb is in
    EXPECT_TRUE(lamp->banShou->targetTrans().empty());  // type 2 aims no wrench
  }
}

TEST_F(LampTest, InTypeOneTheChosenScrewsAreTheFirstWrenchsTargets) {
  Load({.showLuoSiNum = 2, .isType2 = false});
  std::vector<Transform*> shown;
  for (Transform* screw : Screws())
    if (!Hidden(screw)) shown.push_back(screw);
  ASSERT_EQ(shown.size(), 2u);
  std::vector<Transform*> targets;
  for (const auto& t : lamp->banShou->targetTrans()) targets.push_back(t.get());
  // Both lists are sorted by pointer because the test asks for the same set of screws, not the
  // same order.
  std::ranges::sort(targets);
  std::ranges::sort(shown);
  EXPECT_EQ(targets, shown);
}

// The tweak aims the wrench at the cover's transform. With no screws to choose from, that one
// target has to survive instead of being replaced by an empty list.
TEST_F(LampTest, AnEmptyPackChoosesNothingAndTypeOneKeepsTheSceneTargets) {
  Load({.screws = {}, .isType2 = false},
       [](CheDengGame* l) { l->banShou->ChangeTarget(l->gaiZi->transform()); });
  ASSERT_EQ(lamp->banShou->targetTrans().size(), 1u);
  EXPECT_EQ(lamp->banShou->targetTrans()[0].get(), lamp->gaiZi->transform());
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

// ------------------------------------------------------------------ the timeline

TEST_F(LampTest, FromTheFirstSweepToTheEnd) {
  for (const test_support::MenuRow& row : test_support::kMenuRows) {
    SCOPED_TRACE(row.name);
    const bool lv5 = row.lv5;
    withMenus = row.menus;
    Load({.isLv5 = lv5});
    const auto menusShowing = [this] { return menus->class1View->isShowing(); };
    const int ends = Ends(), flown = SoundCount(log, "飞入"), bulb = SoundCount(log, "螺丝落下");
    // With isLv5 the panel and the first sweep wait half a second after Play; without it they come
    // at once.
    const double wait = lv5 ? 0.5 : 0;
    double t0 = Now();
    lamp->Play();
    EXPECT_EQ(PanelShowing(), !lv5);
    if (row.menus) {
      EXPECT_FALSE(menusShowing());
    }
    AdvanceTo(t0, wait + 0.03);
    EXPECT_TRUE(PanelShowing());
    EXPECT_TRUE(Played(cover));

    Swept(cover);  // Part2
    // t0 restarts at each sweep's finish, so the offsets that follow count from that step. Checks
    // sit 0.03 s either side of a delay: 0.47 and 0.53 bracket a step due at 0.5 s.
    t0 = Now();
    EXPECT_EQ(SoundCount(log, "飞入") - flown, 1);
    EXPECT_FALSE(Showing(lamp->gaiZi));
    AdvanceTo(t0, 0.47);
    EXPECT_FALSE(Played(out));
    AdvanceTo(t0, 0.53);
    EXPECT_TRUE(Played(out));

    Swept(out);  // the old bulb out
    t0 = Now();
    EXPECT_EQ(SoundCount(log, "螺丝落下") - bulb, 1);
    EXPECT_FALSE(Showing(lamp->dengPao1));
    // The old bulb goes at once, the new one shows after 1 s, and its row plays after 2 s.
    AdvanceTo(t0, 0.97);
    EXPECT_FALSE(Showing(lamp->dengPao2));
    AdvanceTo(t0, 1.03);
    EXPECT_TRUE(Showing(lamp->dengPao2));
    AdvanceTo(t0, 1.97);
    EXPECT_FALSE(Played(in));
    AdvanceTo(t0, 2.03);
    EXPECT_TRUE(Played(in));

    const int success = SoundCount(log, "小成功");
    Swept(in);  // ZhuangDengPao
    t0 = Now();
    EXPECT_EQ(SoundCount(log, "螺丝落下") - bulb, 2);
    AdvanceTo(t0, 0.47);
    EXPECT_EQ(SoundCount(log, "小成功"), success);
    AdvanceTo(t0, 0.53);  // the new bulb's sparkle
    EXPECT_EQ(SoundCount(log, "小成功") - success, 1);
    AdvanceTo(t0, 0.97);
    EXPECT_FALSE(Showing(lamp->gaiZi));
    EXPECT_TRUE(On(lamp->banShou));
    AdvanceTo(t0, 1.03);  // the cover and the new screws back, the wrenches swapped
    EXPECT_TRUE(Showing(lamp->gaiZi));
    EXPECT_TRUE(Showing(lamp->luoSiPack2));
    EXPECT_FALSE(On(lamp->banShou));
    EXPECT_TRUE(On(lamp->banShou2));
    // The second wrench is visible half a second before it can be used: its object comes on at 1
    // s, isActive at 1.5 s.
    EXPECT_FALSE(lamp->banShou2->isActive);
    AdvanceTo(t0, 1.47);
    EXPECT_TRUE(lamp->isPlaying);
    AdvanceTo(t0, 1.53);  // the end, and the second wrench armed
    EXPECT_FALSE(lamp->isPlaying);
    EXPECT_EQ(Ends() - ends, 1);
    EXPECT_FALSE(Showing(lamp->daoJuView));
    EXPECT_EQ(SoundCount(log, "小成功") - success, 2);
    EXPECT_TRUE(lamp->banShou2->isActive);
    // The game stops playing at 1.5 s but reports its finish at 1.7 s, so no event may have
    // arrived yet.
    EXPECT_EQ(finEvents, 0);
    AdvanceTo(t0, 1.73);  // 0.2 s after the end
    EXPECT_EQ(finEvents, 1);
    EXPECT_FALSE(PanelShowing());
    if (row.menus) {
      // The menus are due at 1.5 + 1.2 = 2.7 s, which 2.67 and 2.73 bracket.
      AdvanceTo(t0, 2.67);
      EXPECT_FALSE(menusShowing());
      AdvanceTo(t0, 2.73);  // 1.2 s after the end
      EXPECT_TRUE(menusShowing());
    }
    Advance(2);
    EXPECT_EQ(finEvents, 1);
    if (!row.menus) {
      // Ending without a menu manager in the scene must not create the singleton on demand.
      EXPECT_EQ(GameObject::Find("(singleton) Lv5Class2Manager"), nullptr);
      EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    }
  }
}

TEST_F(LampTest, TheSecondWrenchFinishingAfterTheEndChangesNothing) {
  LoadPlaying();
  lamp->SetFinEvent(slot->gameObject());
  Swept(cover);
  // The waits in this test just outlast the game's own delays: 0.6 s for the 0.5 s before the next
  // row, 2.1 s for the 2 s bulb change, and 2 s for the finish report at 1.7 s.
  Advance(0.6);
  Swept(out);
  Advance(2.1);
  Swept(in);
  Advance(2);
  ASSERT_EQ(slot->answers, 1);
  lamp->banShou2->finEvent.Invoke();
  Advance(1);
  EXPECT_EQ(slot->answers, 1);
  EXPECT_EQ(Ends(), 1);
}

TEST_F(LampTest, InTypeOneTheBulbSwapStartsOnceFromEitherWay) {
  Load({.isType2 = false});
  lamp->Play();
  Advance(0.1);
  Swept(cover);
  // Both ways in are taken here: the cover's sweep first, then the wrench. The 1 s advance
  // outlasts the wrench's 0.8 s delay, so a second start would show as a second sound.
  lamp->banShou->finEvent.Invoke();  // the first wrench's way, 0.8 s later
  Advance(1);
  EXPECT_EQ(SoundCount(log, "飞入"), 1);
  Swept(out);  // one set of listeners: one removal
  Advance(0.1);
  EXPECT_EQ(SoundCount(log, "螺丝落下"), 1);
}

// ------------------------------------------------------------------ the key F

TEST_F(LampTest, TheKeyFEndsTheGameOnceAtEveryStage) {
  struct Stage {
    const char* name;
    std::function<void(LampTest&)> reach;
  };
  // Each stage stops while a later step is still pending: 0.2 s into a 0.5 s wait, 1.5 s into a 2
  // s one, or 1.2 s after the last sweep, before the end at 1.5 s.
  const Stage stages[] = {
      {"before the first sweep", [](LampTest& t) { t.Advance(0.3); }},
      {"cover off",
       [](LampTest& t) {
         Swept(t.cover);
         t.Advance(0.2);
       }},
      {"bulb out",
       [](LampTest& t) {
         Swept(t.cover);
         t.Advance(0.6);
         Swept(t.out);
         t.Advance(1.5);
       }},
      {"bulb in",
       [](LampTest& t) {
         Swept(t.cover);
         t.Advance(0.6);
         Swept(t.out);
         t.Advance(2.1);
         Swept(t.in);
         t.Advance(1.2);
       }},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    LoadPlaying();
    // Each load makes a new slot, so its answers belong to this stage alone, while the "Finish"
    // lines run on across the loop and need the count taken below.
    lamp->SetFinEvent(slot->gameObject());
    const int ends = Ends();
    stage.reach(*this);
    test_support::TapKey(KeyCode::F);
    EXPECT_FALSE(lamp->isPlaying);
    EXPECT_FALSE(lamp->gameObject()->activeSelf());
    // Three seconds outlast the delays left at any of the stages, so a step that survived the key
    // would show up as a second answer, a second "Finish" or an armed wrench.
    Advance(3);
    EXPECT_EQ(slot->answers, 1);
    EXPECT_EQ(Ends() - ends, 1);
    EXPECT_FALSE(lamp->banShou2->isActive);  // the steps after the end did not run
  }
}

}  // namespace
