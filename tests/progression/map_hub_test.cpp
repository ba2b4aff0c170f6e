// The map hub on the content's "Map" scene (the wanted car, the shop owner, the opening, the level
// display and its test buttons, the decorations and the decoration mode) and its smaller parts on
// small fixtures (the owner's greeting, the walking customer, the path walker, the car picture).
#include "progression/map/map_hub.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/game/map_scene.h"
#include "content/scenes.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/lists/group_btn.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/map/collection.h"
#include "progression/map/zhuang_shi.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace game {
namespace {
using test_support::AlphaOf;
using test_support::SoundCount;

using namespace platform;

// Most checks turn a group's active flags into a string of ones and zeros, so one comparison
// covers the whole group and a failure prints its state. The hub tests load the content's scene
// through Open, while the smaller fixtures build just the objects they need. Whatever a component
// reads as it starts (jobs passed, stored car, saved decorations) has to be in place before Open
// or the first frame. The log gathers over a whole test, so sounds are compared as differences or
// the log is cleared first. Times add up over consecutive Advance calls.
bool Active(const Ref<Transform>& t) { return t && t->gameObject()->activeSelf(); }
// The active flags of the elements, as '1' and '0'.
std::string Flags(const std::vector<Ref<Transform>>& items) {
  std::string flags;
  // An empty or destroyed reference counts as '0' here, because Active tests the reference before
  // following it.
  for (const auto& item : items) flags += Active(item) ? '1' : '0';
  return flags;
}
std::string ChildFlags(const Transform* parent) {
  std::string flags;
  // Read in child order, so the position in the string is the child's index: "001" means that only
  // the third of three children is active.
  for (int i = 0; i < parent->childCount(); ++i)
    flags += parent->GetChild(i)->gameObject()->activeSelf() ? '1' : '0';
  return flags;
}

// --- the hub on the content's scene

class MapHubTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());
    // Built apart from the scene: the tests keep using this object after one or several loads of
    // "Map".
    tgm = Build([] { return CreateTotalGameManager(); });
    // Rated already: the rate-us prompt never covers the hub, however often it opens.
    Prefs::SetInt("RateUs1Time", 1);
  }
  // Opens "Map" with `passedJobs`; its Start has run when this returns.
  MapCtrl2* Open(int passedJobs = 0) {
    // Written before the load because the hub reads it while opening. A test that has destroyed
    // the state sets tgm to null, and this step is skipped.
    if (tgm) tgm->GamePassTime = passedJobs;
    world().scenes().LoadScene("Map");
    StepFrames(2);
    MapCtrl2* hub = FindObjectOfType<MapCtrl2>();
    // A gtest ASSERT can return only from a void function, so a missing hub is recorded here and
    // the null pointer is still returned.
    EXPECT_NE(hub, nullptr);
    return hub;
  }
  XuQiuKuangCtrl* Box() { return FindObjectOfType<XuQiuKuangCtrl>(); }
  MapBGDisplayCtrl* Garage() { return FindObjectOfType<MapBGDisplayCtrl>(); }
  // The name must exist in the open scene, since the found object is used without a check.
  Transform* Group(const std::string& name) { return GameObject::Find(name)->transform(); }
  ViewItemDisplay* JobView(MapCtrl2* hub) {
    // The view that animates the job button sits on the button's parent, not on the button itself.
    return hub->btn->transform()->parent()->gameObject()->GetComponent<ViewItemDisplay>();
  }
  static std::string Line(int last, int add, int need) {
    // Line(0, 1, 1) gives "lastCarIndex:0,addIndex:1,carIndex_need:1", which must match the hub's
    // log text exactly.
    return "lastCarIndex:" + std::to_string(last) + ",addIndex:" + std::to_string(add) +
           ",carIndex_need:" + std::to_string(need);
  }

  TotalGameManager* tgm = nullptr;
};

TEST(MapCtrl2WantedCar, NextCarTable) {
  struct Case {
    int maxCar, last, add, need;
  };
  // Cars run from 0 to maxCar and the sum wraps round: with maxCar 3, last 2 and add 3, 5 becomes
  // 1. The final row starts from a car beyond the range: 3 + 1 = 4 wraps to 0 over two cars.
  const Case cases[] = {{1, 0, 1, 1}, {1, 1, 1, 0}, {3, 2, 1, 3}, {3, 2, 2, 0},
                        {3, 2, 3, 1}, {2, 0, 2, 2}, {1, 3, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(MapCtrl2::NextCarIndex(c.last, c.add, c.maxCar), c.need)
        << c.maxCar << ", " << c.last << ", " << c.add;
}

TEST_F(MapHubTest, AfterOneJobTheWantedCarAlternatesAndIsLoggedAndStored) {
  // With one job passed there are just cars 0 and 1, so the step can only be 1 and the result
  // needs no random seed. Nothing is stored yet, which reads as car 0.
  Open(1);
  EXPECT_EQ(log.Count(Line(0, 1, 1)), 1);
  // The default of -9 tells a missing key from a stored 0.
  EXPECT_EQ(Prefs::GetInt(MapCtrl2::kLastCarKey, -9), 1);
  EXPECT_EQ(tgm->carIndex_need, 1);
  EXPECT_EQ(Box()->carIndex, 1);  // the box lays out the new demand
  EXPECT_EQ(Box()->targetTranList.size(), 7u);

  // The second visit starts from the 1 that the first one stored, and 1 + 1 wraps back to 0.
  Open(1);
  EXPECT_EQ(log.Count(Line(1, 1, 0)), 1);
  EXPECT_EQ(tgm->carIndex_need, 0);
  EXPECT_EQ(Prefs::GetInt(MapCtrl2::kLastCarKey, -9), 0);
}

TEST_F(MapHubTest, BeforeTheFirstJobNoCarIsDrawn) {
  // A demand set beforehand must pass through untouched: without a passed job the hub neither
  // draws nor stores a car, and the box shows what it finds.
  tgm->carIndex_need = 2;
  Open(0);
  EXPECT_FALSE(log.Contains("lastCarIndex:"));
  EXPECT_FALSE(Prefs::HasKey(MapCtrl2::kLastCarKey));
  EXPECT_EQ(tgm->carIndex_need, 2);
  EXPECT_EQ(Box()->carIndex, 2);
}

TEST_F(MapHubTest, ANegativeStoredCarReadsAsZero) {
  // The bad value is replaced before the sum, so the logged last car is 0 and the next is 1, just
  // as on a first visit.
  Prefs::SetInt(MapCtrl2::kLastCarKey, -4);
  Open(1);
  EXPECT_TRUE(log.Contains("is negative; read as 0"));
  EXPECT_EQ(log.Count(Line(0, 1, 1)), 1);
  EXPECT_EQ(tgm->carIndex_need, 1);
}

TEST_F(MapHubTest, SeededVisitsNeverRepeatTheLastCar) {
  // Fixed seeds make a failure repeatable. The stored car carries over from one seed to the next.
  for (std::uint32_t seed : {1u, 7u, 99u}) {
    Random::InitState(seed);
    // Read the way the hub does, with 0 for a missing key, so that the first comparison holds too.
    int last = Prefs::GetInt(MapCtrl2::kLastCarKey, 0);
    for (int visit = 0; visit < 8; ++visit) {
      Open(4);
      // Four cars allow steps of 1 to 3, and none of them can wrap back to the same car: from 2
      // they lead to 3, 0 and 1.
      EXPECT_NE(tgm->carIndex_need, last) << "seed " << seed << " visit " << visit;
      EXPECT_GE(tgm->carIndex_need, 0);
      EXPECT_LE(tgm->carIndex_need, 3);
      last = tgm->carIndex_need;
    }
  }
}

TEST_F(MapHubTest, OpeningStoresTheWholeProgress) {
  // The gold has nothing to do with the hub's own work; finding it in the prefs shows that the
  // whole state is saved, not just the car.
  tgm->goldCoin = 1234;
  Open(2);
  EXPECT_EQ(Prefs::GetInt("GamePassTime"), 2);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1234);
  EXPECT_TRUE(Prefs::HasKey(MapCtrl2::kLastCarKey));
}

TEST_F(MapHubTest, WithFourFiguresTheOwnerAlwaysChanges) {
  for (int visit = 0; visit < 12; ++visit) {
    // The previous figure is read before each opening because the draw happens during it, and the
    // state object keeps the figure between visits.
    const int before = tgm->laoBanIndex;
    Open(0);
    EXPECT_NE(tgm->laoBanIndex, before);
    EXPECT_GE(tgm->laoBanIndex, 0);
    EXPECT_LT(tgm->laoBanIndex, content::map::kOwnerFigures);
    StepFrames(2);  // 0.01 s on: exactly the drawn figure shows
    auto* owner = FindObjectOfType<NanGuKeDisplay>();
    std::string want(content::map::kOwnerFigures, '0');
    // The state's index is also the figure's place in the display: figure 2 of four gives "0010".
    want[tgm->laoBanIndex] = '1';
    EXPECT_EQ(Flags(owner->displayArray), want);
  }
}

TEST_F(MapHubTest, TheOpeningTimeline) {
  MapCtrl2* hub = Open(1);
  ASSERT_EQ(FindObjectsOfType<XuQiuKuangCtrl>(true).size(), 1u);  // the scene's box, no other
  XuQiuKuangCtrl* box = Box();
  // before the first frame the box is hidden; the shop owner's view is on its way in
  EXPECT_FALSE(box->view1->isShowing());
  EXPECT_FALSE(box->view2->isShowing());
  EXPECT_FALSE(box->xingXingPack->gameObject()->activeSelf());
  // The owner comes first. The demand box and the job button wait until a little after 2 s.
  EXPECT_TRUE(hub->renView->isShowing());
  EXPECT_FALSE(JobView(hub)->isShowing());
  Advance(0.9);
  // The sound is checked on both sides of the one-second mark, so a shift of more than a tenth of
  // a second fails.
  EXPECT_EQ(SoundCount(log, "daojuchuxian"), 0);
  Advance(0.2);
  EXPECT_EQ(SoundCount(log, "daojuchuxian"), 1);
  Advance(0.9);  // 2.0 s
  EXPECT_FALSE(box->view1->isShowing());
  // Which greeting plays depends on the figure drawn at random, so the two counts are added and
  // the sum must go from 0 to 1.
  const int greetings = SoundCount(log, "hi") + SoundCount(log, "打招呼_女");
  EXPECT_EQ(greetings, 0);
  Advance(0.2);  // 2.2 s
  EXPECT_TRUE(box->view1->isShowing());
  EXPECT_TRUE(JobView(hub)->isShowing());
  EXPECT_EQ(SoundCount(log, "hi") + SoundCount(log, "打招呼_女"), 1);
  EXPECT_EQ(SoundCount(log, "按钮弹出"), 2);  // the box's animated show and the job button's
}

TEST_F(MapHubTest, TheLevelDisplayForEveryLevel) {
  for (int level = 0; level <= TotalGameManager::kMaxLevel; ++level) {
    MapCtrl2* hub = Open(level);
    // One place per level, 0 to 4. Opening with three jobs passed gives level 3 and "00010".
    std::string want = "00000";
    want[level] = '1';
    EXPECT_EQ(Flags(hub->dengJiImageArray), want) << level;
    EXPECT_EQ(Flags(hub->dengJiDisplayArray), want) << level;
    EXPECT_EQ(hub->dengJiJinDu->fillAmount(), 0);
    EXPECT_EQ(hub->dengJiBtn->enabled(), level < TotalGameManager::kMaxLevel) << level;
    // A real tap instead of Invoke, because the point is that the disabled button at the top level
    // doesn't respond and the panel stays closed.
    test_support::Pointer().Tap(content::map::Pixel(content::map::kLevelButton));
    EXPECT_EQ(hub->dengJiView->isShowing(), level < TotalGameManager::kMaxLevel) << level;
  }
}

TEST_F(MapHubTest, TheLevelPanelOpensAndCloses) {
  MapCtrl2* hub = Open(1);
  hub->dengJiBtn->onClick.Invoke();
  EXPECT_TRUE(hub->dengJiView->isShowing());
  // Gives the opening animation time to finish before the panel is closed.
  Advance(1);
  hub->dengJiCloseBtn->onClick.Invoke();
  EXPECT_FALSE(hub->dengJiView->isShowing());
}

TEST_F(MapHubTest, TheTestButtonsChangeTheLevelAndReload) {
  struct Case {
    const char* button;
    int from, to;
  };
  // The last case presses up at the top level: the level stays at 4, yet the hub is still loaded
  // again.
  for (const Case& c : {Case{"up", 1, 2}, Case{"down", 3, 2}, Case{"up", 4, 4}}) {
    MapCtrl2* hub = Open(c.from);
    // This reference turns empty when the old hub is destroyed, which tells a real reload from the
    // same hub still standing there.
    const Ref<MapCtrl2> before = hub;
    (std::string(c.button) == "up" ? hub->levelUpBtn : hub->levelReduceBtn)->onClick.Invoke();
    EXPECT_EQ(tgm->level(), c.to) << c.button << " from " << c.from;
    Advance(5);  // through the loader's fades and its loading page
    MapCtrl2* reloaded = FindObjectOfType<MapCtrl2>();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_FALSE(before) << "the hub opened again";
    std::string want = "00000";
    want[c.to] = '1';
    EXPECT_EQ(Flags(reloaded->dengJiImageArray), want);
  }
}

TEST_F(MapHubTest, TheJobAndCollectionButtonsAskForTheirScenes) {
  // The hub pointer belongs to one loaded scene. The first button replaces that scene, so the hub
  // is opened again before the second button is pressed.
  MapCtrl2* hub = Open(1);
  hub->btn->onClick.Invoke();
  Advance(5);  // through the loader's fades and its loading page
  EXPECT_FALSE(log.Contains("no scene named 'Lv1'"));
  EXPECT_EQ(platform::FindObjectOfType<MapCtrl2>(), nullptr) << "the car choice replaced the hub";
  hub = Open(1);
  hub->collectionBtn->onClick.Invoke();
  Advance(3);
  EXPECT_FALSE(log.Contains("no scene named 'Collection'"));
  EXPECT_NE(platform::FindObjectOfType<game::CollectionGameManager>(), nullptr);
}

// --- decorations

TEST_F(MapHubTest, AFirstVisitStoresTheThreeDefaultsAndMarksTheirEntries) {
  MapCtrl2* hub = Open(0);
  // The defaults are not written during the opening itself but shortly after, so right now the
  // choice still reads as empty.
  EXPECT_EQ(MapBGDisplayCtrl::Load("diban"), "");
  Advance(0.1);
  EXPECT_EQ(MapBGDisplayCtrl::Load("gongzuojia"), "gongzuojia_1");
  EXPECT_EQ(MapBGDisplayCtrl::Load("gongzuotai"), "gongzuotai_1");
  EXPECT_EQ(MapBGDisplayCtrl::Load("diban"), "diban_0");
  // The posters have no default; their choice stays empty until the player makes one.
  EXPECT_EQ(MapBGDisplayCtrl::Load("haibao"), "");
  // the garage still shows the scene's own choices
  EXPECT_EQ(ChildFlags(Group("gongzuojia")), "100");
  // every entry (the panel is inactive) selected exactly when it is its group's stored choice
  const auto entries = hub->huanZhuangBtnPack->GetComponentsInChildren<ZhuangShiBuyItem>(true);
  ASSERT_EQ(entries.size(), 15u);
  for (const ZhuangShiBuyItem* entry : entries) {
    const bool chosen = entry->itemName == "gongzuojia_1" || entry->itemName == "gongzuotai_1" ||
                        entry->itemName == "diban_0";
    const GroupBtn* look = entry->selectBtn->GetComponent<GroupBtn>();
    // The two looks must be exact opposites, so an entry that shows both or neither fails as well.
    EXPECT_EQ(AlphaOf(look->selectedDisplay.get()), chosen ? 1 : 0) << entry->itemName;
    EXPECT_EQ(AlphaOf(look->unselectedDisplay.get()), chosen ? 0 : 1) << entry->itemName;
  }
}

TEST_F(MapHubTest, StoredChoicesShowBeforeTheFirstFrameAndAreNotOverwritten) {
  // Saved before the scene opens, one valid name and one that matches no child, because the garage
  // applies the stored choices as it starts.
  MapBGDisplayCtrl::Save("diban", "diban_2");
  MapBGDisplayCtrl::Save("haibao", "no_such_poster");
  Open(0);
  EXPECT_EQ(ChildFlags(Group("diban")), "001");
  EXPECT_EQ(ChildFlags(Group("haibao")), "000");  // a name matching no child: the group empty
  // Nothing is stored for this group, so the scene's own first child stays on.
  EXPECT_EQ(ChildFlags(Group("gongzuotai")), "100");
  // Long enough for the defaults to have been written. The stored floor must still be there, not
  // diban_0.
  Advance(0.2);
  EXPECT_EQ(MapBGDisplayCtrl::Load("diban"), "diban_2");
}

// Spawned particle effects whose object name contains `part`.
int Effects(std::string_view part) {
  // Effects from earlier changes may still be alive, so callers take the count before and after
  // and compare the difference.
  int n = 0;
  for (const ParticleSystem* p : FindObjectsOfType<ParticleSystem>())
    if (p->gameObject()->name().find(part) != std::string::npos) ++n;
  return n;
}

TEST_F(MapHubTest, ChangeDisplayTable) {
  struct Case {
    std::string type, item, group, flags;
    bool stored;
    int fireworks, twinkles;
  };
  // The floor brings fireworks and the workbench a twinkle. The last row has a type that the
  // garage doesn't know: nothing is stored or played, and the workbench must keep the "001" that
  // the row before it gave, so the order of the rows matters.
  const Case cases[] = {
      {"diban", "diban_1", "diban", "010", true, 1, 0},
      {"gongzuotai", "gongzuotai_2", "gongzuotai", "001", true, 0, 1},
      {"chuanghu", "chuanghu_1", "gongzuotai", "001", false, 0, 0},
  };
  Open(0);
  for (const Case& c : cases) {
    // Taken before the change, since the sound of an earlier row is still in the log.
    const int done = SoundCount(log, "完成");
    const int fireworks = Effects("BigSuccess"), twinkles = Effects(MapBGDisplayCtrl::kTwinkle);
    Garage()->ChangeDisplay(c.type, c.item);
    EXPECT_EQ(ChildFlags(Group(c.group)), c.flags) << c.type;
    EXPECT_EQ(MapBGDisplayCtrl::IsSelected(c.type, c.item), c.stored) << c.type;
    EXPECT_EQ(SoundCount(log, "完成") - done, c.stored ? 1 : 0) << c.type;
    EXPECT_EQ(Effects("BigSuccess") - fireworks, c.fireworks) << c.type;
    EXPECT_EQ(Effects(MapBGDisplayCtrl::kTwinkle) - twinkles, c.twinkles) << c.type;
  }
}

// --- decoration mode

TEST_F(MapHubTest, EnteringAndLeavingTheDecorationMode) {
  MapCtrl2* hub = Open(1);
  Advance(2.5);  // the opening has run: every hub control shows
  const auto showing = [](const std::vector<Ref<ViewItemDisplay>>& views) {
    std::string s;
    for (const auto& v : views) s += v->isShowing() ? '1' : '0';
    return s;
  };
  // Everything below counts controls disappearing from this full row, so the test stops here if
  // the opening hasn't finished.
  ASSERT_EQ(showing(hub->ScaleAnimArray), "1111");
  // The opening has already played this sound, so only the increase tells about the button.
  const int sounds = SoundCount(log, "daojuchuxian");
  hub->huanZhuangBtn->onClick.Invoke();
  StepFrames(1);
  EXPECT_EQ(SoundCount(log, "daojuchuxian"), sounds + 1);
  // The controls leave one after another from the left: the first at once, the second by 0.3 s.
  EXPECT_EQ(showing(hub->ScaleAnimArray), "0111");
  Advance(0.3);  // 0.3 s
  EXPECT_EQ(showing(hub->ScaleAnimArray), "0011");
  // The packs may not swap yet. Turning the hub's pack off now would cut short the controls that
  // are still leaving.
  EXPECT_TRUE(hub->UIPack->gameObject()->activeSelf());
  EXPECT_FALSE(hub->huanZhuangPack->gameObject()->activeSelf());
  Advance(0.25);  // 0.55 s: the packs swap, the panel's elements one every 0.2 s
  EXPECT_FALSE(hub->UIPack->gameObject()->activeSelf());
  EXPECT_TRUE(hub->huanZhuangPack->gameObject()->activeSelf());
  EXPECT_EQ(showing(hub->ScaleAnimArray2), "1000000");
  Advance(0.2);  // 0.75 s
  EXPECT_EQ(showing(hub->ScaleAnimArray2), "1100000");
  Advance(2.0);  // every element shown and at rest
  EXPECT_EQ(showing(hub->ScaleAnimArray2), "1111111");

  hub->huanZhuangCloseBtn->onClick.Invoke();
  EXPECT_EQ(SoundCount(log, "收起"), 1);
  // Leaving isn't staggered as entering is: all seven elements start to hide in the same call.
  EXPECT_EQ(showing(hub->ScaleAnimArray2), "0000000");
  Advance(0.45);
  // The panel's pack stays active for about half a second so that the hiding can be seen; only
  // then does the hub's pack return.
  EXPECT_TRUE(hub->huanZhuangPack->gameObject()->activeSelf());
  Advance(0.1);  // 0.55 s
  EXPECT_FALSE(hub->huanZhuangPack->gameObject()->activeSelf());
  EXPECT_TRUE(hub->UIPack->gameObject()->activeSelf());
  // The hub's controls come back one by one from the left, in the same order as they left.
  EXPECT_EQ(showing(hub->ScaleAnimArray), "1000");
  Advance(0.25);  // 0.8 s
  EXPECT_EQ(showing(hub->ScaleAnimArray), "1100");
  Advance(0.5);
  EXPECT_EQ(showing(hub->ScaleAnimArray), "1111");
}

TEST_F(MapHubTest, LeavingEarlyStopsThePanelsElementsStillToCome) {
  MapCtrl2* hub = Open(1);
  hub->HuanZhuangBtnClick();
  // Leaves while the panel is still filling up, with later elements waiting for their turn.
  Advance(0.65);  // two elements shown
  hub->HuanZhuangCloseBtnClick();
  // Two seconds would be enough for all the waiting elements to appear, so any show that was not
  // cancelled would be caught here.
  Advance(2);
  for (const auto& view : hub->ScaleAnimArray2) EXPECT_FALSE(view->isShowing());
  EXPECT_TRUE(hub->UIPack->gameObject()->activeSelf());
}

TEST_F(MapHubTest, PackDisplayShowsOrHidesThePanel) {
  MapCtrl2* hub = Open(1);
  // The panel starts inactive and this call handles just its elements, so the pack has to be
  // switched on by hand.
  hub->huanZhuangPack->gameObject()->SetActive(true);
  hub->HuanZhuangPackDisplay(true);
  // Checked without advancing the clock: the elements all count as showing at once, unlike the
  // staggered entry through the button.
  for (const auto& view : hub->ScaleAnimArray2) EXPECT_TRUE(view->isShowing());
  Advance(1);
  hub->HuanZhuangPackDisplay(false);
  for (const auto& view : hub->ScaleAnimArray2) EXPECT_FALSE(view->isShowing());
}

TEST_F(MapHubTest, WithoutTheGameStateTheHubLogsAndStillRuns) {
  Destroy(tgm->gameObject());
  // Clearing the pointer makes Open skip the job count; the frame after it lets the destruction
  // take effect before the scene loads.
  tgm = nullptr;
  StepFrames(1);
  MapCtrl2* hub = Open(0);
  EXPECT_TRUE(log.Contains("MapCtrl2: no TotalGameManager in the scene"));
  // With no state there is no progress to save, so the key must not appear.
  EXPECT_FALSE(Prefs::HasKey("GamePassTime"));
  Advance(3.5);  // the greeting, the box and the customer's walk
  EXPECT_TRUE(JobView(hub)->isShowing());
  // The decorations keep their choices in the prefs, so their defaults are stored even without the
  // game state.
  EXPECT_EQ(MapBGDisplayCtrl::Load("diban"), "diban_0");
  hub->levelUpBtn->onClick.Invoke();
  EXPECT_TRUE(log.Contains("the level change is skipped"));
}

// --- the hub alone: the shop-owner count

class ShopOwnerTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    tgm = Build([] { return CreateTotalGameManager(); });
  }
  void Visit(int figures) {
    GameObject* go = Build([&] {
      GameObject* hub = Make("Hub");
      // The owner is drawn while Build finishes, before any frame, so the count must be set inside
      // the lambda.
      hub->AddComponent<MapCtrl2>()->laoBanIndexMax = figures;
      return hub;
    });
    Destroy(go);
  }
  TotalGameManager* tgm = nullptr;
};

TEST_F(ShopOwnerTest, OneFigureStaysAndBelowOneIsAnError) {
  // With a single figure there is nothing to change to; repeated visits must end and stay at 0.
  for (int visit = 0; visit < 5; ++visit) Visit(1);
  EXPECT_EQ(tgm->laoBanIndex, 0);
  // A value other than 0 shows that the failing visit leaves the index alone and doesn't reset it.
  tgm->laoBanIndex = 2;
  Visit(0);
  EXPECT_EQ(tgm->laoBanIndex, 2);
  EXPECT_TRUE(log.Contains("laoBanIndexMax is 0"));
  Visit(3);  // from a figure beyond the count, still one of the three
  EXPECT_GE(tgm->laoBanIndex, 0);
  EXPECT_LT(tgm->laoBanIndex, 3);
}

// --- the owner's greeting

class NanGuKeDisplayTest : public test_support::WorldTest {
 protected:
  // Figures: 'a' active, 'f' active at alpha 0.2, '-' inactive.
  NanGuKeDisplay* Make(const std::string& figures) {
    return Build([&] {
      // The base class's Make is named in full because this fixture's own Make hides it.
      GameObject* root = WorldTest::Make("Owner");
      auto* owner = root->AddComponent<NanGuKeDisplay>();
      for (std::size_t i = 0; i < figures.size(); ++i) {
        GameObject* figure = WorldTest::Make("Figure" + std::to_string(i), root);
        // The other figures get no canvas group at all, so the display must also treat a figure
        // without one as fully visible.
        if (figures[i] == 'f') figure->AddComponent<CanvasGroup>()->SetAlpha(0.2f);
        figure->SetActive(figures[i] != '-');
        owner->displayArray.emplace_back(figure->transform());
      }
      return owner;
    });
  }
};

TEST_F(NanGuKeDisplayTest, GreetingByTheFigureShown) {
  struct Case {
    std::string figures, sound;
  };
  // The first active figure that isn't faint decides. In "f-a-" figure 0 is passed over for its
  // alpha and figure 2 says "hi"; in "a--a" figure 0 wins over figure 3. With four faint ones
  // nobody greets and the log says so.
  const Case cases[] = {{"--a-", "hi"},        {"---a", "打招呼_女"}, {"f-a-", "hi"},
                        {"f--a", "打招呼_女"}, {"a--a", "hi"},        {"ffff", ""}};
  for (const Case& c : cases) {
    // Owners from earlier cases are still in the world, and the counts below are absolute, so each
    // case starts with an empty log.
    log.Clear();
    Make(c.figures)->Hi();
    EXPECT_EQ(SoundCount(log, "hi"), c.sound == "hi" ? 1 : 0) << c.figures;
    EXPECT_EQ(SoundCount(log, "打招呼_女"), c.sound == "打招呼_女" ? 1 : 0) << c.figures;
    if (c.sound.empty()) {
      EXPECT_TRUE(log.Contains("no figure shown"));
    }
  }
}

TEST_F(NanGuKeDisplayTest, ShowsTheDrawnOwnerJustAfterItsStart) {
  TotalGameManager* tgm = Build([] { return CreateTotalGameManager(); });
  tgm->laoBanIndex = 2;
  NanGuKeDisplay* owner = Make("aaaa");
  StepFrames(1);  // its Start
  // The start itself changes nothing yet. The short wait leaves the hub time to draw the owner
  // before the display reads the index.
  EXPECT_EQ(Flags(owner->displayArray), "1111");
  Advance(0.05);
  EXPECT_EQ(Flags(owner->displayArray), "0010");
}

// --- the walking customer

class GuKeCtrlTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    tgm = Build([] { return CreateTotalGameManager(); });
    customer = Build([&] {
      GameObject* root = Make("Street");
      // All positions lie on one line: it enters at x = 10, stops at 4 and leaves towards -10, so
      // X() alone tells where the customer is.
      const auto point = [&](const char* name, float x) {
        GameObject* p = Make(name, root);
        p->transform()->SetPosition({x, 0, 0});
        return p->transform();
      };
      GameObject* body = Make("GuKe", root);
      auto* c = body->AddComponent<GuKeCtrl>();
      c->btn = Make("Btn", body)->AddComponent<Button>();
      c->display1 = Make("Look1", body)->transform();
      c->display2 = Make("Look2", body)->transform();
      c->startPos = point("Start", 10);
      c->movePos = point("Stop", 4);
      c->endPos = point("End", -10);
      return c;
    });
    StepFrames(1);
    // Noted after the first frame, so the tests compare what was earned and don't depend on the
    // starting amount.
    gold = tgm->goldCoin;
  }
  bool ButtonOn() const { return customer->btn->gameObject()->activeSelf(); }
  float X() const { return customer->transform()->position().x; }

  TotalGameManager* tgm = nullptr;
  GuKeCtrl* customer = nullptr;
  int gold = 0;
};

TEST_F(GuKeCtrlTest, WalksInAndItsButtonComesOnAsItArrives) {
  // Before Move it waits unseen, with its button off and its first look already chosen.
  EXPECT_FALSE(ButtonOn());
  EXPECT_EQ(AlphaOf(customer->transform()), 0);
  EXPECT_EQ(AlphaOf(customer->display1.get()), 1);
  EXPECT_EQ(AlphaOf(customer->display2.get()), 0);
  customer->Move();
  // With no fade time set, it is opaque from the moment it sets off.
  EXPECT_EQ(AlphaOf(customer->transform()), 1);
  EXPECT_NEAR(X(), 10, 1e-4);
  Advance(0.9);
  // The walk takes a second. The button has to wait for the arrival, so the customer can't be
  // tapped on the way.
  EXPECT_FALSE(ButtonOn());
  Advance(0.2);
  EXPECT_TRUE(ButtonOn());
  EXPECT_NEAR(X(), 4, 1e-4);
}

TEST_F(GuKeCtrlTest, TwoTapsPayAHundredAndItComesBackOnlyOnce) {
  customer->Move();
  Advance(1.1);
  customer->btn->onClick.Invoke();
  // The button goes off in the same call as the tap, so one stop can't be paid twice.
  EXPECT_FALSE(ButtonOn());
  EXPECT_EQ(customer->playTime, 1);
  Advance(0.6);  // the second look
  EXPECT_EQ(AlphaOf(customer->display1.get()), 0);
  EXPECT_EQ(AlphaOf(customer->display2.get()), 1);
  // The look changes first; the 50 coins follow about a second after the tap, as it starts to walk
  // out.
  EXPECT_EQ(tgm->goldCoin, gold);
  Advance(0.5);  // 1.1 s: paid, walking out
  EXPECT_EQ(tgm->goldCoin, gold + 50);
  Advance(1.1);  // 2.2 s: out and transparent
  EXPECT_NEAR(X(), -10, 1e-4);
  EXPECT_EQ(AlphaOf(customer->transform()), 0);
  Advance(2.7);  // 4.9 s: not back yet
  EXPECT_EQ(AlphaOf(customer->transform()), 0);
  // The latest return starts 7 s after the tap and the walk takes 1 s more, so by 8.1 s it must be
  // standing there whatever delay was drawn.
  Advance(3.2);  // 8.1 s: back (5 to 7 s after the tap) with its button
  EXPECT_EQ(AlphaOf(customer->transform()), 1);
  EXPECT_TRUE(ButtonOn());
  EXPECT_EQ(AlphaOf(customer->display2.get()), 1);  // it keeps its second look

  customer->btn->onClick.Invoke();
  Advance(2.2);
  EXPECT_EQ(tgm->goldCoin, gold + 100);
  // Longer than the latest possible return and its walk together, so a third visit would show up
  // here.
  Advance(10);
  EXPECT_EQ(AlphaOf(customer->transform()), 0);
  EXPECT_FALSE(ButtonOn());
  EXPECT_EQ(tgm->goldCoin, gold + 100);
}

// With a fade time it comes and goes on the screen: it fades in as it sets off and out over the
// end of its walk away, and it is transparent where it stops, as without one.
TEST_F(GuKeCtrlTest, WithAFadeTimeItFadesInAsItSetsOffAndOutAsItLeaves) {
  customer->fadeTime = 0.5f;
  customer->Move();
  // The fade starts from zero, so unlike the case without a fade time it is still transparent
  // right after Move.
  EXPECT_EQ(AlphaOf(customer->transform()), 0);
  EXPECT_NEAR(X(), 10, 1e-4);
  Advance(0.25);
  // Halfway through the half-second fade. The wide bounds leave room for the shape of the curve.
  EXPECT_GT(AlphaOf(customer->transform()), 0.2f);
  EXPECT_LT(AlphaOf(customer->transform()), 0.9f);
  Advance(0.3);
  EXPECT_EQ(AlphaOf(customer->transform()), 1);
  Advance(0.6);
  // The tap makes sense only once it has arrived, so a missing button ends the test here.
  ASSERT_TRUE(ButtonOn());
  customer->btn->onClick.Invoke();
  // The walk out lasts from 1 s to 2 s after the tap and the fade fills its last half second, so
  // at 1.45 s it hasn't begun.
  Advance(1.45);  // walking away since 1 s after the tap, still opaque
  EXPECT_EQ(AlphaOf(customer->transform()), 1);
  EXPECT_EQ(tgm->goldCoin, gold + 50);
  Advance(0.3);
  EXPECT_LT(AlphaOf(customer->transform()), 0.9f);
  EXPECT_GT(AlphaOf(customer->transform()), 0.1f);
  Advance(0.35);  // 2.1 s: at the end and transparent
  EXPECT_NEAR(X(), -10, 1e-4);
  EXPECT_EQ(AlphaOf(customer->transform()), 0);
}

// --- the path walker

class PathMovementItemTest : public test_support::WorldTest {
 protected:
  // `segments[i]` points in segment i, laid out along x one unit apart.
  PathMovementItem* Make(const std::vector<int>& segments, float totalTime = 6) {
    return Build([&] {
      GameObject* root = WorldTest::Make("Map");
      auto* walker = WorldTest::Make("Walker", root)->AddComponent<PathMovementItem>();
      auto* path = walker->gameObject()->AddComponent<UIMovePath>();
      // A single entry holds the time for the whole path; the walker has to divide it over however
      // many points a move uses.
      path->timeArray = {totalTime};
      walker->movePath = path;
      // The position runs on across the segments: for {2, 2, 2} the points P00 to P21 stand at x =
      // 0 to 5.
      float x = 0;
      for (std::size_t s = 0; s < segments.size(); ++s) {
        GameObject* segment = WorldTest::Make("Segment" + std::to_string(s), root);
        walker->pathPackArray.emplace_back(segment->transform());
        for (int p = 0; p < segments[s]; ++p) {
          GameObject* point = WorldTest::Make("P" + std::to_string(s) + std::to_string(p), segment);
          point->transform()->SetPosition({x, 0, 0});
          x += 1;
        }
      }
      return walker;
    });
  }
  static std::string Names(const UIMovePath* path) {
    std::string names;
    for (const auto& p : path->posArray) names += (names.empty() ? "" : " ") + p->objectName();
    return names;
  }
};

TEST_F(PathMovementItemTest, MovingBackWalksTheSegmentsBetweenReversed) {
  PathMovementItem* walker = Make({2, 2, 2});
  walker->currentPathIndex = 3;
  walker->MoveTo(1);
  // An index is a stop between segments, so going from 3 to 1 crosses segments 2 and 1, each
  // backwards. The way back crosses the same two forwards.
  EXPECT_EQ(Names(walker->movePath.get()), "P21 P20 P11 P10");
  EXPECT_EQ(walker->currentPathIndex, 1);
  walker->MoveTo(3);
  EXPECT_EQ(Names(walker->movePath.get()), "P10 P11 P20 P21");
}

TEST_F(PathMovementItemTest, TheSameIndexDoesNothing) {
  PathMovementItem* walker = Make({2, 2});
  walker->currentPathIndex = 1;
  walker->MoveTo(1);
  // No path is set at all, so the walker also stays at x = 0 as time passes.
  EXPECT_TRUE(walker->movePath->posArray.empty());
  Advance(1);
  EXPECT_NEAR(walker->transform()->position().x, 0, 1e-5);
}

TEST_F(PathMovementItemTest, AnIndexBeyondTheSegmentsIsClamped) {
  PathMovementItem* walker = Make({2, 2, 2});
  // Three segments have stops 0 to 3, so 7 counts as 3 and the path begins in the last segment. In
  // the same way the target -2 below counts as 0.
  walker->currentPathIndex = 7;
  walker->MoveTo(1);
  EXPECT_EQ(Names(walker->movePath.get()), "P21 P20 P11 P10");
  EXPECT_EQ(walker->currentPathIndex, 1);
  walker->MoveTo(-2);
  EXPECT_EQ(Names(walker->movePath.get()), "P01 P00");
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(PathMovementItemTest, EveryNewPathIsTimedWithTheSameTotal) {
  PathMovementItem* walker = Make({1, 2, 3, 2}, 6);
  UIMovePath* path = walker->movePath.get();
  walker->MoveTo(2);  // three points
  ASSERT_EQ(path->posArray.size(), 3u);
  // The single total of 6 s has been divided into one time per point, and the parts must still add
  // up to it.
  EXPECT_EQ(path->timeArray.size(), 3u);
  EXPECT_NEAR(path->TotalTime(), 6, 1e-4);
  Advance(6.2);
  EXPECT_NEAR(walker->transform()->position().x, 2, 1e-4);
  walker->MoveTo(0);
  // Called right after MoveTo(0), with no time between. All eight points are on the path, so the
  // index had already moved to 0 when that walk was asked for, not when it arrived.
  walker->MoveTo(4);  // eight points
  ASSERT_EQ(path->posArray.size(), 8u);
  EXPECT_EQ(path->timeArray.size(), 8u);
  EXPECT_NEAR(path->TotalTime(), 6, 1e-4);
  Advance(3);
  // Halfway in time the walker must be well along the path; the bounds are wide because only the
  // total time is fixed.
  EXPECT_GT(walker->transform()->position().x, 1);
  EXPECT_LT(walker->transform()->position().x, 6);
  Advance(3.2);
  EXPECT_NEAR(walker->transform()->position().x, 7, 1e-4);
  EXPECT_FALSE(log.Contains("no duration"));
}

TEST_F(PathMovementItemTest, PointsOfNoLengthKeepTheTotalForTheNextPath) {
  PathMovementItem* walker = Make({1, 1, 1}, 3);
  // With every point in one place there is no distance to divide the time by. The total must
  // survive that, because the next path takes its time from this one.
  for (const auto& segment : walker->pathPackArray) segment->GetChild(0)->SetPosition({5, 0, 0});
  walker->MoveTo(2);
  EXPECT_NEAR(walker->movePath->TotalTime(), 3, 1e-4);
  walker->MoveTo(0);
  EXPECT_NEAR(walker->movePath->TotalTime(), 3, 1e-4);
}

// --- the car picture

class DisplayWithCarIndexTest : public test_support::WorldTest {
 protected:
  Transform* Make() {
    return Build([&] {
      GameObject* root = WorldTest::Make("Cars");
      root->AddComponent<DisplayWithCarIndex>();
      // The children are made after the component but within the same Build, so all four exist
      // when it starts.
      for (int i = 0; i < 4; ++i) WorldTest::Make("Car" + std::to_string(i), root);
      return root->transform();
    });
  }
};

TEST_F(DisplayWithCarIndexTest, ShowsExactlyTheServedCar) {
  TotalGameManager* tgm = Build([] { return CreateTotalGameManager(); });
  tgm->carIndex = 2;
  Transform* cars = Make();
  // All four cars show until the first frame; the choice is made in the component's start.
  EXPECT_EQ(ChildFlags(cars), "1111");
  StepFrames(1);
  EXPECT_EQ(ChildFlags(cars), "0010");
}

TEST_F(DisplayWithCarIndexTest, WithoutTheGameStateNothingChanges) {
  Transform* cars = Make();
  StepFrames(1);
  // Without a state there is no index to go by, so all the cars stay as the scene left them and
  // the reason is logged.
  EXPECT_EQ(ChildFlags(cars), "1111");
  EXPECT_TRUE(log.Contains("DisplayWithCarIndex: no TotalGameManager"));
}

}  // namespace
}  // namespace game
