// The part removal pop-up (levels/repair/part_pop_up.h) on the pop-up content
// (content/kits/levels/part_pop_up.h): the screws offered, the opening and closing timelines, the
// key F at every stage, the end answered once, and the answer sent to the last slot that asked for
// it.
#include "levels/repair/part_pop_up.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "content/kits/interaction/guide_kit.h"
#include "content/kits/levels/part_pop_up.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/kits/presentation/rewards.h"
#include "content/scenes.h"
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
using content::pop_up::PopUpLayout;
using game::Lv2CheXing4TanKuang1;
using test_support::FirstGameSlot;
using test_support::SoundCount;

using Tweak = std::function<void(Lv2CheXing4TanKuang1*)>;

// One row of four places, 300 apart, so a request for six screws exceeds what is there.
const std::vector<Vector2> kFourPlaces{{-450, 120}, {-150, 120}, {150, 120}, {450, 120}};

// Fixture for the pop-up tests. `Load` builds a new scene and repoints the members at it, so a
// test can load once per row. `finEvents` counts the pop-up's own end event, while the two slots
// count the answers sent to them. The helpers read the state from the views and from the wrench,
// not from the pop-up's internals.
class PopUpTest : public test_support::WorldTest {
 protected:
  void SetUp() override { content::RegisterScenes(world()); }

  // A stage with the bar, the particles, the guide, the pop-up and two slots.
  void Load(const PopUpLayout& layout, const Tweak& tweak = {}) {
    // A number per load keeps the scene names distinct when one test loads several times.
    const std::string scene = "PopUp" + std::to_string(++loads_);
    AddScene(scene, [this, layout, tweak] {
      Canvas* canvas = content::demo::Stage();
      content::rewards::BuildSharedBar(canvas, {0, 440});
      content::particles::BuildParticleManager(canvas);
      content::MakeGuide(canvas);
      popUp = content::pop_up::BuildPartPopUp("PopUp", canvas, layout);
      // Kept apart from the pop-up because a tweak may clear `luoSiPack`, and `Places` must still
      // find the screws afterwards.
      pack = popUp->luoSiPack;
      // The tweak runs while the scene is being built, ahead of the first frames, so the pop-up
      // already sees the changed fields when it chooses its screws.
      if (tweak) tweak(popUp.get());
      if (withMenus) menus = test_support::BuildTruckMenus(canvas);
      slotA = GameObject::Create("SlotA")->AddComponent<FirstGameSlot>();
      slotB = GameObject::Create("SlotB")->AddComponent<FirstGameSlot>();
    });
    world().scenes().LoadScene(scene);
    StepFrames(2);
    finEvents = 0;
    // Added after the first frames and the reset of the counter. `SetFinEvent` replaces the
    // listeners, this one included, so `finEvents` stays 0 in the tests where a slot asks for the
    // answer.
    popUp->finEvent.AddListener([this] { ++finEvents; });
  }
  void LoadPlaying(const PopUpLayout& layout = {}) {
    Load(layout);
    popUp->Play();
  }

  game::DragItem* Wrench() const { return popUp->banShou.get(); }
  std::vector<Transform*> Places() const { return pack->children(); }
  std::vector<Transform*> Targets() const {
    std::vector<Transform*> out;
    for (const auto& t : Wrench()->targetTrans()) out.push_back(t.get());
    return out;
  }
  // On a removal the places are not switched off. A screw that was not chosen is made invisible
  // through its canvas group, so alpha is what tells the two apart.
  static bool Hidden(Transform* place) {
    auto* screw = place->GetComponent<game::BanShouAnimType2Ctrl1>();
    return screw->luoSi->GetComponent<CanvasGroup>()->alpha() < 0.01f;
  }
  bool PanelShowing() const { return popUp->GetComponent<game::ViewItemDisplay>()->isShowing(); }
  bool TrayShowing() const { return popUp->daoJuView->isShowing(); }
  bool Armed() const { return Wrench()->isActive; }
  // Runs frames until `seconds` after `from` (a time read from `Now`).
  void AdvanceTo(double from, double seconds) { Advance(from + seconds - Now()); }
  double Now() { return world().clock().time(); }

  Ref<Lv2CheXing4TanKuang1> popUp;
  Ref<Transform> pack;     // the screw places, as built
  bool withMenus = false;  // the next load has the truck's menu manager
  Ref<game::Lv5Class2Manager> menus;
  Ref<FirstGameSlot> slotA, slotB;
  int finEvents = 0;

 private:
  int loads_ = 0;
};

// ------------------------------------------------------------------ the screws offered

struct ScrewRow {
  const char* name;
  bool fitting;
  int show;
  int offered;  // active fitting places, or removal places keeping their screw
};

// The choice is random, so the test fixes the number offered and requires that the wrench aims at
// exactly those places. A request above the number of places is capped: 6 of 4 offers 4. A request
// for 0 offers none.
TEST_F(PopUpTest, ARandomSetOfTheScrewsIsOfferedAndAimedAt) {
  const ScrewRow rows[] = {
      {"fitting 2 of 4", true, 2, 2},  {"fitting 6 of 4", true, 6, 4},
      {"removal 2 of 4", false, 2, 2}, {"removal 6 of 4", false, 6, 4},
      {"removal 0 of 4", false, 0, 0}, {"fitting 0 of 4", true, 0, 0},
  };
  for (const ScrewRow& row : rows) {
    SCOPED_TRACE(row.name);
    // An inactive place is a candidate like the others.
    Load({.places = kFourPlaces, .fitting = row.fitting, .showLuoSiNum = row.show},
         [](Lv2CheXing4TanKuang1* p) {
           // Switched off before the choice is made. In the row "fitting 6 of 4" all four places
           // must come out active, so this one has to be switched on again.
           p->luoSiPack->children()[1]->gameObject()->SetActive(false);
         });
    std::vector<Transform*> offered;
    for (Transform* place : Places()) {
      const bool on = row.fitting ? place->gameObject()->activeSelf() : !Hidden(place);
      if (on) offered.push_back(place);
    }
    EXPECT_EQ(static_cast<int>(offered.size()), row.offered);
    std::vector<Transform*> targets = Targets();
    // Both lists are sorted by address because the order of a random choice carries no meaning.
    // What counts is the same set on either side.
    std::ranges::sort(targets);
    std::ranges::sort(offered);
    EXPECT_EQ(targets, offered);
  }
}

// Nothing chosen: the wrench is left with no target, not with the scene's (here a place the
// choice hides or switches off, which it could never finish), and one pick-up ends the pop-up.
TEST_F(PopUpTest, NothingChosenLeavesTheWrenchNoTargetAndOnePickUpEndsThePopUp) {
  for (const bool fitting : {false, true}) {
    SCOPED_TRACE(fitting ? "fitting" : "removal");
    // The scene's own target is set on purpose, so that an empty list afterwards means the choice
    // removed it.
    Load({.places = kFourPlaces, .fitting = fitting, .showLuoSiNum = 0},
         [](Lv2CheXing4TanKuang1* p) { p->banShou->ChangeTarget(p->luoSiPack->children()[3]); });
    EXPECT_TRUE(Targets().empty());
    popUp->Play();
    // The wrench is armed 1 s after `Play`, and 1.1 s is just past that.
    Advance(1.1);
    ASSERT_TRUE(Armed());
    const Vector2 home = test_support::ScreenPointOf(Wrench());
    test_support::Pointer finger;
    finger.Sweep(home, home + Vector2{200, 300});
    // Long enough for the closing, which takes 0.8 s to the finish and another 0.7 s to the end
    // event.
    Advance(2);
    EXPECT_FALSE(popUp->isPlaying);
    EXPECT_EQ(finEvents, 1);
  }
}

TEST_F(PopUpTest, WithoutTheRandomChoiceOrAPackTheSceneTargetsStay) {
  struct Row {
    const char* name;
    Tweak tweak;
  };
  const Row rows[] = {
      {"no random choice",
       [](Lv2CheXing4TanKuang1* p) {
         p->isRandomLuoSi = false;
         p->banShou->ChangeTarget(p->luoSiPack->children()[3]);
       }},
      {"no pack",
       [](Lv2CheXing4TanKuang1* p) {
         p->banShou->ChangeTarget(p->luoSiPack->children()[3]);
         // Cleared last, as the line above still reaches the target through the pack.
         p->luoSiPack = nullptr;
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // One screw is asked for, so a choice that ran would leave its mark on the others. Finding
    // every screw visible and the single scene target intact shows that it did not run.
    Load({.places = kFourPlaces, .showLuoSiNum = 1}, row.tweak);
    const Transform* scene = Places()[3];
    EXPECT_EQ(Targets(), std::vector<Transform*>{const_cast<Transform*>(scene)});
    for (Transform* place : Places()) EXPECT_FALSE(Hidden(place));
  }
}

// ------------------------------------------------------------------ timelines

TEST_F(PopUpTest, OpensStepByStepAndClosesAfterTheWrench) {
  // Each moment is checked about 0.03 s before and after it is due. After the optional wait the
  // panel opens at 0, the tray at 0.5 s and the wrench is armed at 1 s. With the truck's wait of
  // 0.5 s these become 0.5, 1 and 1.5 s after `Play`.
  for (const test_support::MenuRow& row : test_support::kMenuRows) {
    SCOPED_TRACE(row.name);
    withMenus = row.menus;
    Load({.isLv5 = row.lv5});
    const auto menusShowing = [this] { return menus->class1View->isShowing(); };
    // The log is shared by all rows, so sounds are counted from where the row begins.
    const int opened = SoundCount(log, "弹出框"), slid = SoundCount(log, "滑入"),
              success = SoundCount(log, "小成功");
    const double wait = row.lv5 ? 0.5 : 0;  // the truck's menus hide first
    const double start = Now();
    popUp->Play();
    EXPECT_TRUE(popUp->isPlaying);
    EXPECT_EQ(PanelShowing(), !row.lv5);
    if (row.menus) {
      EXPECT_FALSE(menusShowing());
    }
    AdvanceTo(start, wait + 0.03);
    EXPECT_TRUE(PanelShowing());
    EXPECT_EQ(SoundCount(log, "弹出框") - opened, 1);
    AdvanceTo(start, wait + 0.47);
    EXPECT_FALSE(TrayShowing());
    AdvanceTo(start, wait + 0.53);
    EXPECT_TRUE(TrayShowing());
    EXPECT_EQ(SoundCount(log, "滑入") - slid, 1);
    AdvanceTo(start, wait + 0.97);
    EXPECT_FALSE(Armed());
    AdvanceTo(start, wait + 1.03);
    EXPECT_TRUE(Armed());

    Wrench()->finEvent.Invoke();  // every screw done and the wrench home
    // The closing is timed from here: the finish at 0.8 s, the panel hiding at 1 s, the end event
    // at 1.5 s and the truck's menus back at 2 s.
    const double done = Now();
    AdvanceTo(done, 0.77);
    EXPECT_TRUE(popUp->isPlaying);
    AdvanceTo(done, 0.83);  // the finish
    EXPECT_FALSE(popUp->isPlaying);
    EXPECT_FALSE(TrayShowing());
    EXPECT_EQ(SoundCount(log, "小成功") - success, 1);
    EXPECT_TRUE(PanelShowing());
    AdvanceTo(done, 1.03);  // the panel hides, in 0.2 s
    EXPECT_FALSE(PanelShowing());
    AdvanceTo(done, 1.25);
    EXPECT_LT(popUp->GetComponent<CanvasGroup>()->alpha(), 0.01f);
    AdvanceTo(done, 1.47);
    EXPECT_EQ(finEvents, 0);
    AdvanceTo(done, 1.53);  // 0.7 s after the finish
    EXPECT_EQ(finEvents, 1);
    if (row.menus) {
      AdvanceTo(done, 1.97);
      EXPECT_FALSE(menusShowing());
      AdvanceTo(done, 2.03);  // 1.2 s after the finish
      EXPECT_TRUE(menusShowing());
    }
    // Runs on past the last step to show that the end is not reported again.
    Advance(2);
    EXPECT_EQ(finEvents, 1);
    // Where the scene has no menu manager none is made, and nothing complains.
    if (!row.menus) {
      EXPECT_EQ(GameObject::Find("(singleton) Lv5Class2Manager"), nullptr);
      EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
    }
  }
}

// ------------------------------------------------------------------ the key F and the answer

TEST_F(PopUpTest, TheKeyFEndsThePopUpOnceAtEveryStage) {
  struct Stage {
    const char* name;
    double at;            // seconds after `Play`
    bool wrenchFinished;  // the delayed finish is pending too
  };
  // The times fall into different gaps of the opening, whose tray comes at 0.5 s and whose wrench
  // is armed at 1 s. In the last row the wrench finishes at 1.2 s, so its own finish would come at
  // 2 s and the key arrives 0.3 s into that delay.
  const Stage stages[] = {
      {"opening", 0.2, false},
      {"tray shown", 0.7, false},
      {"wrench armed", 1.2, false},
      {"inside the delayed finish", 1.5, true},
  };
  for (const Stage& stage : stages) {
    SCOPED_TRACE(stage.name);
    LoadPlaying();
    const int smallSuccess = SoundCount(log, "小成功");
    popUp->SetFinEvent(slotA->gameObject());
    Advance(stage.wrenchFinished ? 1.2 : stage.at);
    if (stage.wrenchFinished) {
      Wrench()->finEvent.Invoke();
      Advance(stage.at - 1.2);
    }
    test_support::TapKey(KeyCode::F);
    EXPECT_FALSE(popUp->isPlaying);
    EXPECT_FALSE(popUp->gameObject()->activeSelf());
    // In the last row the pending finish would fall due 0.5 s into this wait. One answer and one
    // success sound at the end show that it added nothing to what the key had done.
    Advance(2.5);
    EXPECT_EQ(finEvents, 0);  // the slot's answer replaced the listeners
    EXPECT_EQ(slotA->answers, 1);
    EXPECT_EQ(SoundCount(log, "小成功") - smallSuccess, 1);
    test_support::TapKey(KeyCode::F);  // inactive: nothing more
    Advance(1);
    EXPECT_EQ(slotA->answers, 1);
  }
}

TEST_F(PopUpTest, TheOpeningStopsWhenTheKeyFEndsIt) {
  LoadPlaying();
  Advance(0.2);
  test_support::TapKey(KeyCode::F);
  // Covers the times at which the tray would have come and the wrench would have been armed, so
  // their absence means the opening was stopped and not merely late.
  Advance(2);
  EXPECT_FALSE(TrayShowing());
  EXPECT_FALSE(Armed());
  EXPECT_EQ(SoundCount(log, "滑入"), 0);
}

TEST_F(PopUpTest, OnlyTheLastSlotThatAskedGetsTheAnswer) {
  LoadPlaying();
  popUp->SetFinEvent(slotA->gameObject());
  // The second request replaces the first instead of joining it.
  popUp->SetFinEvent(slotB->gameObject());
  Advance(1.2);
  popUp->Finish();
  Advance(1);
  EXPECT_EQ(slotA->answers, 0);
  EXPECT_EQ(slotB->answers, 1);
}

TEST_F(PopUpTest, AnAnswerToASlotThatIsGoneIsDroppedQuietly) {
  LoadPlaying();
  popUp->SetFinEvent(slotA->gameObject());
  // Destroyed at once, before the finish, so the answer comes due when its receiver no longer
  // exists.
  DestroyImmediate(slotA->gameObject());
  popUp->Finish();
  Advance(1);
  EXPECT_FALSE(popUp->isPlaying);
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(PopUpTest, MissingPiecesAreLoggedAndTheGameStillEnds) {
  Load({}, [](Lv2CheXing4TanKuang1* p) {
    p->daoJuView = nullptr;
    p->banShou = nullptr;
  });
  popUp->Play();
  // Past both steps that miss their object. Each logs and lets the opening go on, and the finish
  // then reports as usual to the pop-up's own listener.
  Advance(1.2);
  EXPECT_TRUE(log.Contains("no tool tray"));
  EXPECT_TRUE(log.Contains("no wrench"));
  popUp->Finish();
  Advance(1);
  EXPECT_EQ(finEvents, 1);
}

}  // namespace
