// Fitting the food truck of "Lv3" (content/game/food_truck_scene.h): drag items dropped on the
// equipment slots, by a finger or by the drop reaction itself where the time from the drop
// matters, the tyre chain, the dotted outline and the first-install handshake with a stand-in
// mini-game.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "content/game/food_truck_scene.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/item_action_trigger.h"
#include "levels/food_truck/food_truck.h"
#include "levels/food_truck/she_bei_display.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "tests/support/game/fake_mini_game.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace {

using namespace platform;
using game::DragItem;
using test_support::AlphaOf;

class FittingTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());
    world().scenes().LoadScene("Lv3");
    StepFrames(2);
    menus = game::Lv5Class2Manager::Instance();
    truck = menus->cheCtrl.get();
    ASSERT_NE(truck, nullptr);
    // The fittings themselves are tested here: the scene's first-time games are noted and left
    // out, and a test that wants one sets a stand-in (`FirstGame`).
    for (auto* slot : FindObjectsOfType<game::SheBeiDisplay>()) {
      if (!slot->firstWithHandle) continue;
      // The slot's settings are copied before the flag is cleared, because `FirstGame` overwrites
      // `firstGameGO` and `componentName`. Slots without a first-time game were skipped above, so
      // the list holds just those that have one, in the order the search finds them.
      sceneFirstGames.push_back({slot, slot->firstGameGO, slot->componentName});
      slot->firstWithHandle = false;
    }
  }

  Transform* Slot(std::string_view key) { return truck->transform()->Find(std::string(key)); }
  // The slot key must exist, since the result of `Slot` is used without a check. Variants are
  // direct children named key, underscore, grade, such as 招牌_4.
  Transform* Variant(std::string_view slot, std::string_view name) {
    return Slot(slot)->Find(std::string(name));
  }
  static std::string Name(std::string_view key, int grade) {
    return std::string(key) + "_" + std::to_string(grade);
  }
  // Searches the menu's items of one category by object name and gives null when no item has that
  // grade. `Drag` and most tests use the result unchecked, so they must ask for a grade the menu
  // offers.
  DragItem* Item(std::string_view key, int grade) {
    for (DragItem* item : menus->GetDragItems(key))
      if (item->objectName() == Name(key, grade)) return item;
    return nullptr;
  }
  // The category open and its panel shown.
  void Open(std::string_view key) {
    menus->ChangeClass1(std::string(key));
    // 40 frames are about 0.67 s, which lets the panel settle before `Drag` reads an item's screen
    // position. Read earlier, the finger could press where the item no longer is.
    StepFrames(40);
  }
  // A finger drags the item onto the slot (the category opened first).
  void Drag(std::string_view key, int grade, std::string_view slot = {}) {
    Open(key);
    test_support::Pointer finger;
    finger.DragAlong({test_support::ScreenPointOf(Rect(Item(key, grade)->transform())),
                      test_support::ScreenPointOf(Rect(Slot(slot.empty() ? key : slot)))},
                     8);
  }
  // The cast is unchecked, so it may be given only transforms that really are RectTransforms, as
  // the items, slots and variants here are.
  static RectTransform* Rect(Transform* t) { return static_cast<RectTransform*>(t); }
  // Names of the slot's active children.
  std::vector<std::string> Shown(std::string_view key) {
    // The names follow child order, and an empty slot gives an empty list. Comparing the whole
    // list therefore also proves that no second variant is left active.
    std::vector<std::string> shown;
    for (Transform* child : Slot(key)->children())
      if (child->gameObject()->activeSelf()) shown.push_back(child->objectName());
    return shown;
  }
  // Score updates so far: every update logs each demanded slot once, the sign among them.
  int Reports() { return log.Count("XuQiuKuangCtrl: 招牌 = "); }
  // A stand-in first-time game for the slot, answering through its own component name.
  test_support::FakeMiniGame* FirstGame(std::string_view key, std::string name) {
    auto* game =
        Build([&] { return GameObject::Create(name)->AddComponent<test_support::FakeMiniGame>(); });
    if (auto* slot = Slot(key)->GetComponent<game::SheBeiDisplay>()) {
      // The three fields work together: the flag turns the handshake on, the object is the game to
      // start, and the name says which component on it to address. A slot without this display
      // component is left alone and the game is still returned.
      slot->firstWithHandle = true;
      slot->firstGameGO = game->gameObject();
      slot->componentName = "FakeMiniGame";
    }
    return game;
  }

  struct FirstGameOf {
    Ref<game::SheBeiDisplay> slot;
    Ref<GameObject> game;
    std::string componentName;
  };
  std::vector<FirstGameOf> sceneFirstGames;  // as the scene built them
  game::Lv5Class2Manager* menus = nullptr;
  game::CheCtrl* truck = nullptr;
};

// Runs one drop per kind of slot on a single timeline. The frames stepped add up to 1, 5, 16, 28
// and 32 since the drop, and a changed step shifts every later check.
TEST_F(FittingTest, EachKindFitsTheVariantNamedLikeTheItemAndReportsOnce) {
  struct Case {
    std::string_view key;
    float dropHeight;
    bool extra;  // displayGOEx shown
    std::vector<std::string> sounds;
  };
  // One row per kind: how far above its rest position the variant starts, whether the extra object
  // appears, and the sounds expected. The tyre row expects neither an extra object nor a sound.
  const std::vector<Case> cases = {
      {"招牌", 50, true, {"安装装饰"}},
      {"颜色", 0, false, {"简短喷漆", "安装装饰"}},
      {"挡板", 50, false, {"安装装饰"}},
      {"轮胎", 10, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key));
    Open(c.key);  // its items have started
    GameObject* extra = Build([&] { return GameObject::Create("Extra"); });
    extra->SetActive(false);
    auto* slot = Slot(c.key)->GetComponent<game::SheBeiDisplay>();
    // The tyre slot may lack this component, so its extra object is never hooked up and must
    // simply stay hidden, as its row says.
    if (slot) slot->displayGOEx = extra;
    DragItem* item = Item(c.key, 4);
    Transform* variant = Variant(c.key, Name(c.key, 4));
    const float rest = Rect(variant)->anchoredPosition().y;
    // Starting from alpha 0 makes the fade visible: kinds that drop in must bring it to 1, while
    // the colour kind, with drop height 0, must leave it at 0.
    variant->gameObject()->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
    // Clearing comes before the baseline, since `Reports` counts log lines. The other way round,
    // the baseline would include lines that are gone and the later comparison would fail.
    log.Clear();
    const int reports = Reports();

    Slot(c.key)->GetComponent<game::DragItemAnimLauncher>()->AnimPlay(item->gameObject());
    // Checked before any frame runs: the variant is swapped in and the dragged item hidden within
    // the call itself.
    EXPECT_EQ(Shown(c.key), std::vector<std::string>{Name(c.key, 4)});
    EXPECT_FALSE(item->gameObject()->activeSelf());
    StepFrames(1);
    // The tolerance allows for the fall having begun in this first frame: a tenth of the height
    // plus 0.01, so 5.01 for a drop of 50 and 1.01 for a drop of 10.
    EXPECT_NEAR(Rect(variant)->anchoredPosition().y, rest + c.dropHeight,
                c.dropHeight / 10 + 0.01f);
    StepFrames(4);  // 0.083 s: faded in (kind 2 leaves the alpha alone)
    EXPECT_EQ(AlphaOf(variant), c.dropHeight > 0 ? 1 : 0);
    StepFrames(11);  // 0.27 s: at rest, reported
    EXPECT_NEAR(Rect(variant)->anchoredPosition().y, rest, 0.01f);
    EXPECT_EQ(Reports(), reports + 1);
    for (const char* sound : {"安装装饰", "简短喷漆"}) {
      const bool played = std::find(c.sounds.begin(), c.sounds.end(), sound) != c.sounds.end();
      EXPECT_EQ(log.Count(std::string("play sound:") + sound), played ? 1 : 0) << sound;
    }
    EXPECT_EQ(extra->activeSelf(), c.extra);
    // 28 frames after the drop the item must still be hidden, and at 32 it must be back, which
    // puts its return at about half a second.
    StepFrames(12);  // 0.47 s
    EXPECT_FALSE(item->gameObject()->activeSelf());
    StepFrames(4);  // 0.53 s: the item back home, aimed at the slot alone
    EXPECT_TRUE(item->gameObject()->activeSelf());
    EXPECT_EQ(item->transform()->parent(), item->oldParent.get());
    EXPECT_EQ(item->transform()->localPosition(), item->defPos);
    ASSERT_EQ(item->targetTrans().size(), 1u);
    EXPECT_EQ(item->targetTrans()[0].get(), Slot(c.key));
    // The item's return must not score the truck a second time.
    EXPECT_EQ(Reports(), reports + 1);
  }
}

TEST_F(FittingTest, ASecondVariantReplacesTheFirstAndTheMenuMarksTheLastChosen) {
  auto markShown = [&](int grade) {
    return Item("招牌", grade)->transform()->Find("DragItemMark/Image")->gameObject()->activeSelf();
  };
  Drag("招牌", 4);
  StepFrames(40);
  EXPECT_EQ(Shown("招牌"), std::vector<std::string>{"招牌_4"});
  EXPECT_TRUE(markShown(4));
  const int reports = Reports();
  Drag("招牌", 2);
  StepFrames(40);
  EXPECT_EQ(Shown("招牌"), std::vector<std::string>{"招牌_2"});
  EXPECT_EQ(Reports(), reports + 1);
  EXPECT_TRUE(markShown(2));
  EXPECT_FALSE(markShown(4));
  // Dropping the item already fitted is not ignored: the variant stays and the score is updated
  // again, hence two updates above the baseline.
  Drag("招牌", 2);  // the same item again
  StepFrames(40);
  EXPECT_EQ(Shown("招牌"), std::vector<std::string>{"招牌_2"});
  EXPECT_EQ(Reports(), reports + 2);
}

TEST_F(FittingTest, ASecondDropWithinHalfASecondStillBringsTheFirstItemBack) {
  Open("招牌");
  auto* slot = Slot("招牌")->GetComponent<game::SheBeiDisplay>();
  DragItem* first = Item("招牌", 4);
  DragItem* second = Item("招牌", 2);
  slot->AnimPlay(first->gameObject());
  // Ten frames are 0.17 s, so the first item's return is still pending when the second drop
  // arrives. Both returns must survive, as a slot that remembered only the latest item would leave
  // the first one hidden for good.
  StepFrames(10);
  slot->AnimPlay(second->gameObject());
  StepFrames(40);
  for (DragItem* item : {first, second}) {
    EXPECT_TRUE(item->gameObject()->activeSelf()) << item->objectName();
    EXPECT_EQ(item->transform()->localPosition(), item->defPos) << item->objectName();
  }
  EXPECT_EQ(Shown("招牌"), std::vector<std::string>{"招牌_2"});
}

TEST_F(FittingTest, ATwoPictureVariantShowsItsFirstPictureAndSwishesHalfASecondLater) {
  Transform* variant = Variant("招牌", "招牌_4");
  // The component and both pictures are added while the variant has not yet been fitted, so they
  // are in place when the drop switches it on.
  auto* change = Build([&] {
    auto* c = variant->gameObject()->AddComponent<game::Lv5ItemChangeDisplay>();
    c->display1 = GameObject::Create("Display1", variant)->transform();
    c->display2 = GameObject::Create("Display2", variant)->transform();
    return c;
  });
  Open("招牌");
  Slot("招牌")->GetComponent<game::SheBeiDisplay>()->AnimPlay(Item("招牌", 4)->gameObject());
  StepFrames(2);  // the variant's first frame since it was switched on
  EXPECT_EQ(AlphaOf(change->display1.get()), 1);
  EXPECT_EQ(AlphaOf(change->display2.get()), 0);
  // This makes 28 frames since the drop, 0.47 s, and the next step makes 33, 0.55 s. The sound
  // must fall between the two, and once only.
  StepFrames(26);
  EXPECT_EQ(log.Count("play sound:shua"), 0);
  StepFrames(5);
  EXPECT_EQ(log.Count("play sound:shua"), 1);
  EXPECT_EQ(AlphaOf(change->display2.get()), 0) << "only the first picture is ever shown";
}

TEST_F(FittingTest, FittingOneOfAGroupEmptiesTheOthers) {
  Drag("挡板", 4);
  StepFrames(40);
  ASSERT_EQ(Shown("挡板"), std::vector<std::string>{"挡板_4"});
  // The three keys exclude one another, so each fitting must empty the slot filled before it,
  // although the drop lands on a different slot.
  Drag("卷帘", 3);
  StepFrames(40);
  EXPECT_TRUE(Shown("挡板").empty());
  EXPECT_EQ(Shown("卷帘"), std::vector<std::string>{"卷帘_3"});
  Drag("布帘", 2);
  StepFrames(40);
  EXPECT_TRUE(Shown("卷帘").empty());
}

TEST_F(FittingTest, ATyreFitsTheWholeChainReportsOnceAndTheDefaultComesBack) {
  const int reports = Reports();
  Drag("轮胎", 3);
  StepFrames(40);
  EXPECT_EQ(Shown("轮胎"), std::vector<std::string>{"轮胎_3"});
  EXPECT_EQ(Shown(content::lv3::kRearTyre), std::vector<std::string>{"轮胎_3"});
  // Two slots change, front and rear, yet the score is updated once. An update per link of the
  // chain would give two.
  EXPECT_EQ(Reports(), reports + 1);
  DragItem* item = Item("轮胎", 3);
  ASSERT_EQ(item->targetTrans().size(), 1u);
  EXPECT_EQ(item->targetTrans()[0].get(), Slot("轮胎"));
  // Clearing puts the child named def back in both tyre slots, rather than leaving them empty.
  menus->clearBtn->onClick.Invoke();
  EXPECT_EQ(Shown("轮胎"), std::vector<std::string>{"def"});
  EXPECT_EQ(Shown(content::lv3::kRearTyre), std::vector<std::string>{"def"});
}

TEST_F(FittingTest, TheOutlineShowsWhileOneOfTheSlotsItemsIsHeld) {
  Open("招牌");
  GameObject* outline = Slot("招牌")->GetComponent<game::SheBeiDisplay>()->xuXian.get();
  ASSERT_NE(outline, nullptr);
  EXPECT_FALSE(outline->activeSelf());
  test_support::Pointer finger;
  // The point is taken while the item is at rest and used again for the second press, which is why
  // the test waits for the item to get home after the first release.
  const Vector2 from = test_support::ScreenPointOf(Rect(Item("招牌", 2)->transform()));
  finger.Press(from);
  finger.MoveTo(from + Vector2{0, 60}, 3);
  EXPECT_TRUE(outline->activeSelf());
  finger.Release();
  StepFrames(2);
  EXPECT_FALSE(outline->activeSelf());
  StepFrames(20);  // home again
  finger.Press(from);
  finger.MoveTo(test_support::ScreenPointOf(Rect(Slot("招牌"))), 8);
  // The drop happens on reaching the slot, not on release, so the fitting is checked while the
  // finger is still pressed.
  EXPECT_EQ(Shown("招牌"), std::vector<std::string>{"招牌_2"});
  EXPECT_FALSE(outline->activeSelf()) << "hidden at the drop, the finger still down";
  finger.Release();
}

TEST_F(FittingTest, AFirstFittingWaitsForItsGameAndFinishesWhenTheGameEnds) {
  test_support::FakeMiniGame* game = FirstGame("招牌", "SignGame");
  auto* slot = Slot("招牌")->GetComponent<game::SheBeiDisplay>();
  auto* fade = slot->GetComponent<game::UIFadeAnim>();
  const int reports = Reports();
  Drag("招牌", 4);
  StepFrames(20);
  EXPECT_EQ(Shown("招牌"), std::vector<std::string>{"招牌_4"});
  EXPECT_TRUE(menus->nextBtn->gameObject()->activeSelf());
  EXPECT_EQ(log.Count("play sound:泡泡"), 1);
  EXPECT_EQ(Reports(), reports) << "no box update before the game";

  // Another category first: the variant goes, the slot still waits.
  Open("挡板");
  // Changing category removes the unfinished variant but does not use up the first fitting:
  // `isFirst` stays set and the game has not been called. The item has to be dragged again to
  // bring the next button back.
  EXPECT_TRUE(Shown("招牌").empty());
  EXPECT_TRUE(slot->isFirst);
  EXPECT_FALSE(menus->nextBtn->gameObject()->activeSelf());
  EXPECT_TRUE(game->calls.empty());

  Drag("招牌", 4);
  StepFrames(20);
  fade->Play();  // the slot's hint loop, which the game stops
  menus->nextBtn->onClick.Invoke();
  EXPECT_EQ(game->calls, (std::vector<std::string>{"Play", "SetFinEvent:招牌"}));
  // 46 and 50 frames lie on either side of 0.8 s after the button, when the slot is hidden and its
  // hint loop stopped.
  StepFrames(46);  // 0.77 s
  EXPECT_TRUE(fade->isPlaying);
  StepFrames(4);  // 0.83 s
  EXPECT_FALSE(fade->isPlaying);
  EXPECT_EQ(AlphaOf(Slot("招牌")), 0);
  EXPECT_EQ(Reports(), reports);

  game->Finish();
  EXPECT_FALSE(slot->isFirst);
  Transform* variant = Variant("招牌", "招牌_4");
  // Read while the slot is still hidden and the variant at rest. After the drop-in starts, the
  // same read would give a raised position and spoil the comparison below.
  const float rest = Rect(variant)->anchoredPosition().y;
  StepFrames(28);  // 0.47 s
  EXPECT_EQ(AlphaOf(Slot("招牌")), 0);
  StepFrames(4);  // 0.53 s: shown, dropping in, reported
  EXPECT_EQ(AlphaOf(Slot("招牌")), 1);
  // Four frames at most into a fall from 50 above rest, the variant must still be more than 30 up.
  EXPECT_GT(Rect(variant)->anchoredPosition().y, rest + 30);
  StepFrames(10);
  EXPECT_EQ(Reports(), reports + 1);

  // From now on a drop fits at once.
  Drag("招牌", 2);
  StepFrames(20);
  EXPECT_FALSE(menus->nextBtn->gameObject()->activeSelf());
  EXPECT_EQ(Reports(), reports + 2);
  EXPECT_EQ(game->Count("Play"), 1);
}

TEST_F(FittingTest, TheColourSlotStaysShownForItsGameAndReportsAtItsEnd) {
  test_support::FakeMiniGame* game = FirstGame("颜色", "PaintGame");
  auto* slot = Slot("颜色")->GetComponent<game::SheBeiDisplay2>();
  ASSERT_NE(slot, nullptr);
  const int reports = Reports();
  Drag("颜色", 4);
  StepFrames(20);
  menus->nextBtn->onClick.Invoke();
  EXPECT_EQ(game->calls, (std::vector<std::string>{"Play", "SetFinEvent:颜色"}));
  // A full second goes past the moment at which the sign's slot would have been hidden, so an
  // alpha of 1 here shows that the colour slot skips that step.
  StepFrames(60);
  EXPECT_EQ(AlphaOf(Slot("颜色")), 1) << "not hidden for the game";
  EXPECT_EQ(Reports(), reports);
  // The slot was never hidden, so its alpha is forced to 0 here. Otherwise the fade-in that
  // follows the game's end could not be seen.
  Slot("颜色")->gameObject()->GetOrAddComponent<CanvasGroup>()->SetAlpha(0);
  game->Finish();
  StepFrames(8);
  EXPECT_EQ(Reports(), reports + 1) << "reported at once";
  EXPECT_GT(AlphaOf(Slot("颜色")), 0);
  EXPECT_LT(AlphaOf(Slot("颜色")), 1);
  StepFrames(30);
  EXPECT_EQ(AlphaOf(Slot("颜色")), 1);
}

TEST_F(FittingTest, TheLastWaitingSlotsStartActionIsTheOneTheNextButtonRuns) {
  test_support::FakeMiniGame* sign = FirstGame("招牌", "SignGame");
  test_support::FakeMiniGame* fender = FirstGame("挡板", "FenderGame");
  Drag("招牌", 4);
  StepFrames(20);
  // Opening the second category takes the unfinished sign away, and the fender's drop then sets
  // its own start action on the shared next button.
  Drag("挡板", 4);
  StepFrames(20);
  menus->nextBtn->onClick.Invoke();
  EXPECT_TRUE(sign->calls.empty());
  EXPECT_EQ(fender->calls, (std::vector<std::string>{"Play", "SetFinEvent:挡板"}));
}

// Every slot can be hidden for a first-time game, and every slot that has one can reach it.
TEST_F(FittingTest, EverySlotCarriesAFadeAndItsFirstGameTheNamedComponent) {
  int slots = 0;
  for (auto* slot : FindObjectsOfType<game::SheBeiDisplay>()) {
    ++slots;
    EXPECT_NE(slot->GetComponent<game::UIFadeAnim>(), nullptr) << slot->objectName();
  }
  std::vector<std::string> withGames;
  for (const FirstGameOf& first : sceneFirstGames) {
    withGames.push_back(first.slot->objectName());
    ASSERT_TRUE(first.game) << first.slot->objectName();
    // The component is looked up by its name as a string, so a renamed class or a misspelt name
    // shows up here rather than at compile time.
    EXPECT_NE(first.game->GetComponent(first.componentName), nullptr) << first.slot->objectName();
  }
  EXPECT_EQ(withGames, (std::vector<std::string>{"颜色", "招牌", "挡板"}));
  // These slots are searched for separately and added to the same count, so the total of 12 covers
  // both display types.
  for (auto* slot : FindObjectsOfType<game::SheBeiDisplay3>()) {
    ++slots;
    EXPECT_NE(slot->GetComponent<game::UIFadeAnim>(), nullptr) << slot->objectName();
  }
  EXPECT_EQ(slots, 12) << "eleven slots and the rear tyre";
}

}  // namespace
