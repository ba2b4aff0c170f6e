// The model's controller: applying and clearing items, the exclusion rules, make-up canvases,
// the change effect (and the finished reveal surface asking for it again without looping), and
// saving and loading the outfit.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "dressup/dress_up_system_create3.h"
#include "foundation/data/picture_files.h"
#include "interaction/drag/drag_item.h"
#include "platform/io/store.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "tests/dressup/model_fixture.h"
#include "tests/support/platform/probes.h"

namespace {
using namespace platform;
using game::DressUpDataItem;
using game::DressUpEntityCtrl;
using game::ImageChange;
using game::Texture2DSL;
using test_support::GroupAlphaOf;
namespace MyUGUI = game::MyUGUI;
namespace ui = test_support::ui;

// Keeps a record of the change event for the tests below. A test has to call ListenToChanges
// before it acts, because an empty record proves silence only when a listener was attached.
class DressUpOutfitTest : public test_support::DressUpModelTest {
 protected:
  void ListenToChanges() {
    // Joins both arguments as "type|item", so one string comparison checks the pair: choosing h2
    // for Hair is recorded as "Hair|h2". The lambda holds this, so the event must not be raised
    // after the fixture is gone.
    model->dressUpChangeEvent.AddListener(
        [this](std::string type, std::string item) { changes.push_back(type + "|" + item); });
  }
  std::vector<std::string> changes;
};

TEST_F(DressUpOutfitTest, AnItemShowsItsPartAndHidesTheTypesOthersWithOneEvent) {
  ListenToChanges();
  // A choice goes by type and item name: the Hair part named h2 is switched on and the other Hair
  // parts, the "Clear" part included, are switched off.
  model->ChangeItem(Button("Hair", "h2"), false);
  EXPECT_TRUE(Active(h2));
  EXPECT_FALSE(Active(h1));
  EXPECT_FALSE(Active(clear));
  EXPECT_TRUE(Active(t1));  // other types untouched
  EXPECT_EQ(changes, std::vector<std::string>{"Hair|h2"});
  EXPECT_TRUE(log.Contains("Display :h2"));
  EXPECT_EQ(Effects(), 1);
  EXPECT_EQ(log.Count("play sound:换装小件"), 1);
  EXPECT_EQ(model->currentSelectItem->itemName, "h2");

  // Moves past the 0.25 s effect window, so the second choice is not influenced by the first.
  Advance(0.3);
  model->ChangeItem(Button("Hair", "h1"), false);
  EXPECT_TRUE(Active(h1));
  EXPECT_FALSE(Active(h2));
  // The type list gains a type on its first change only, while the event is raised for each
  // choice: two choices leave one entry here and two records in changes.
  EXPECT_EQ(model->changeTypeNameList, std::vector<std::string>{"Hair"});  // listed once
  EXPECT_EQ(changes.size(), 2u);
}

TEST_F(DressUpOutfitTest, TheEffectIsThrottledAndCanBeSwitchedOff) {
  model->ChangeItem(Button("Hair", "h2"), false);
  // No time passes between the two choices. The throttle holds back only the effect; the shoe
  // itself is still put on.
  model->ChangeItem(Button("Shoe", "s1"), false);  // within 0.25 s
  EXPECT_EQ(Effects(), 1);
  EXPECT_TRUE(Active(s1));
  model->isShowParticle = false;
  // Waits out the throttle first, so that the count staying at 1 must come from isShowParticle
  // being off.
  Advance(0.3);
  model->ChangeItem(Button("Dress", "d1"), false);
  EXPECT_EQ(Effects(), 1);
}

TEST_F(DressUpOutfitTest, EveryRuleHoldingTheTypeAppliesInOrder) {
  // One choice runs through the whole rule list, and a later rule may undo an earlier one, so the
  // order of MEList decides the final alphas. The groups are faded through their parents; the
  // parts inside keep their own active state.
  model->ChangeItem(Button("Dress", "d1"), false);
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Dress"), 1);
  // The first rule hid the top, the second (own group Dress and Top) shows it again.
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Top"), 1);
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/Skirt"), 0);  // a parent without "_" goes by its whole name
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Hair"), 1);

  // Dropping the last rule removes the one that brought the top back, so the same choice now
  // leaves Top at 0. Choosing the top afterwards swaps the two, which shows that the remaining
  // rule works in both directions.
  model->MEList.pop_back();
  model->ChangeItem(Button("Dress", "d1"), false);
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Top"), 0);
  model->ChangeItem(Button("Top", "t1"), false);
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Top"), 1);
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Dress"), 0);
}

TEST_F(DressUpOutfitTest, AMakeUpItemChangesTheBrushOnly) {
  ListenToChanges();
  yanying->Play();
  // A make-up type is routed to its canvas instead of to the parts: the item name becomes the
  // brush name, and "blue" selects colour index 1. No event, type entry or effect follows.
  model->ChangeItem(Button("yanying", "blue"), false);
  EXPECT_EQ(yanying->currentBrushName, "blue");
  EXPECT_EQ(yanying->colorImgIndex, 1);
  EXPECT_TRUE(changes.empty());
  EXPECT_TRUE(model->changeTypeNameList.empty());
  // The missing tool animation is logged as an error but does not stop the choice, as the brush
  // has already been checked above.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DressUpUseToolAnim 不存在:yanying"));
  EXPECT_EQ(Effects(), 0);
}

TEST_F(DressUpOutfitTest, TheMakeUpToolHopsWhenItHasItsAnimation) {
  auto* tool = Build([&] {
    auto* go = ui::Rect("Brush", canvas, {0, 0}, {50, 50})->gameObject();
    // The animation moves the tool's own transform, which is why the jump component is looked for
    // on the tool itself below.
    go->AddComponent<game::DressUpUseToolAnim>()->item = go->transform();
    return go->AddComponent<game::DragItem>();
  });
  // Must be set before the choice, since ChangeItem reaches the tool through the canvas's
  // dragItem.
  yanying->dragItem = tool;
  model->ChangeItem(Button("yanying", "pink"), false);
  EXPECT_FALSE(log.Contains("DressUpUseToolAnim 不存在"));
  EXPECT_NE(tool->GetComponent<game::UIJumpAnim>(), nullptr);
}

TEST_F(DressUpOutfitTest, Yanying2UsesTheYanyingCanvasButClearingItLeavesIt) {
  // Two type names share one canvas. A third name with the same beginning gives nullptr, so the
  // lookup is not a prefix match.
  EXPECT_EQ(model->GetBrushType("yanying2"), yanying);
  EXPECT_EQ(model->GetBrushType("yanying"), yanying);
  EXPECT_EQ(model->GetBrushType("yanying3"), nullptr);
  yanying->Play();
  model->ChangeItem(Button("yanying2", "pink"), false);
  EXPECT_EQ(yanying->currentBrushName, "pink");
  // Finishes one picture, which raises the finished count to 1 and gives the two clears something
  // to undo.
  yanying->AutoFinish1Pic();
  // Clearing tells the two names apart although choosing a brush does not: only the plain
  // "yanying" resets the canvas.
  model->ClearType(Button("yanying2", "Clear"));
  EXPECT_EQ(yanying->CheckFinish1Time(), 1);  // left as it is
  model->ClearType(Button("yanying", "Clear"));
  EXPECT_EQ(yanying->CheckFinish1Time(), 0);  // back to the default picture
}

TEST_F(DressUpOutfitTest, ClearTypeShowsTheClearPartWithoutAnEvent) {
  ListenToChanges();
  // Clearing swaps the parts just as a choice does, but stays outside the event and the effect.
  model->ClearType(Button("Hair", "Clear"));
  EXPECT_TRUE(Active(clear));
  EXPECT_FALSE(Active(h1));
  EXPECT_FALSE(Active(h2));
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Effects(), 0);
}

TEST_F(DressUpOutfitTest, AnItemWithoutPartsStillRaisesItsEventAndRules) {
  ListenToChanges();
  // No part in the model answers to Hat. The choice is still announced and its type still listed,
  // so listeners must not assume that a visible part stands behind each event.
  model->ChangeItem(Button("Hat", "x"), false);
  EXPECT_EQ(changes, std::vector<std::string>{"Hat|x"});
  EXPECT_EQ(model->changeTypeNameList, std::vector<std::string>{"Hat"});
}

TEST_F(DressUpOutfitTest, APartWithoutItsControllerIsSkippedWithALogLine) {
  // Removes the component at once; a deferred removal would still leave it in place for the choice
  // on the next line.
  DestroyImmediate(h2->GetComponent<DressUpEntityCtrl>());
  model->ChangeItem(Button("Hair", "h2"), false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "DressUpEntityCtrl missing"));
  // The other parts of the type are hidden even though the chosen one could not be shown, so the
  // type ends up with h1 off.
  EXPECT_FALSE(Active(h1));
}

// A worn part with a reveal surface: choosing it shows it, rubbing it in finishes the surface,
// whose finish message asks for the effect; that request applies the choice once more.
TEST_F(DressUpOutfitTest, AFinishedRevealAppliesTheChoiceOnceWithOneEffect) {
  auto* surface = h2->gameObject()->AddComponent<ImageChange>();
  surface->Hide2Display = true;
  StepFrames(1);  // the part's set-up points the surface at it
  ListenToChanges();
  DressUpDataItem* button = Button("Hair", "h2");
  model->ChangeItem(button, false);  // on a surface part: no re-application
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(Effects(), 1);

  // Leaves the 0.25 s window of the first effect; otherwise the effect asked for by the finished
  // surface would be throttled and the count would stay at 1.
  Advance(0.3);
  // Finishing sends the request back to the model, which applies the current choice again. Event,
  // effect and sound each go from 1 to 2; a request that triggered itself again would push them
  // higher.
  surface->Finish();
  EXPECT_EQ(changes.size(), 2u);  // applied once more
  EXPECT_EQ(Effects(), 2);        // one effect for the request
  EXPECT_EQ(log.Count("play sound:换装小件"), 2);
  EXPECT_TRUE(h2->GetComponent<DressUpEntityCtrl>()->IsShowing());
}

TEST_F(DressUpOutfitTest, AFinishedEraseSurfaceAsksForNothing) {
  auto* surface = h2->gameObject()->AddComponent<ImageChange>();
  StepFrames(1);
  model->ChangeItem(Button("Hair", "h2"), false);
  // Rules out the throttle as the reason why no second effect appears.
  Advance(0.3);
  // Has to come after the choice, because displaying the part sets the flag to true and would
  // overwrite an earlier value.
  surface->Hide2Display = false;  // the set-up's display made it a reveal surface
  surface->Finish();
  EXPECT_EQ(Effects(), 1);
}

TEST_F(DressUpOutfitTest, ShowItemImmediateHasNoEventSoundOrParticle) {
  ListenToChanges();
  // The exclusion rules still run on this silent path: the skirt is faded out just as it is after
  // a normal choice.
  model->ShowItemImmediate(Button("Dress", "d1"));
  EXPECT_TRUE(Active(d1));
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/Skirt"), 0);
  EXPECT_TRUE(changes.empty());
  EXPECT_EQ(Effects(), 0);
  EXPECT_FALSE(log.Contains("play sound:"));
}

// --- saving and loading

TEST_F(DressUpOutfitTest, SaveWritesTheShowingPartsInListOrder) {
  // One save filter and the text it should produce. An empty saveTypes means no filter, so all
  // worn parts are written.
  struct Case {
    const char* what;
    std::vector<std::string> saveTypes;
    std::string stored;
  };
  const std::vector<Case> cases = {
      {"all", {}, "{Hair|h1}&{Shoe|s1}&{Top|t1}&"},
      {"Hair only", {"Hair"}, "{Hair|h1}&"},
  };
  // The shoe is switched on last yet is stored before the top: the order comes from the model's
  // list, not from the order of wearing.
  s1->gameObject()->SetActive(true);
  for (const Case& c : cases) {
    model->saveTypes = c.saveTypes;
    model->SaveData();
    EXPECT_EQ(Prefs::GetString("DressUpData"), c.stored) << c.what;
  }
  // A faded parent is not worn.
  model->saveTypes.clear();
  // The top's own object stays active here, so its absence from the text comes from the parent's
  // alpha alone.
  MyUGUI::FadeImmediate(GameObject::Find("Canvas/Model/P_Top"), 0);
  model->SaveData();
  EXPECT_EQ(Prefs::GetString("DressUpData"), "{Hair|h1}&{Shoe|s1}&");
}

TEST_F(DressUpOutfitTest, NamesHoldingTheOutfitMarksAreLeftOutOfTheSave) {
  // A brace inside a name would break the "{type|item}&" form on loading, so that entry is dropped
  // and logged while the rest are still saved.
  h1->itemName = "h{1";
  s1->gameObject()->SetActive(true);
  model->SaveData();
  EXPECT_EQ(Prefs::GetString("DressUpData"), "{Shoe|s1}&{Top|t1}&");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Hair|h{1"));
}

TEST_F(DressUpOutfitTest, LoadAppliesTheStoredPiecesThroughTheFilters) {
  // One stored text with its filters. hair2 tells whether h2 should replace h1, and shoe whether
  // s1 should come on.
  struct Case {
    const char* what;
    std::string stored;
    std::vector<std::string> loadTypes;
    bool displayModel;
    bool hair2, shoe;
  };
  const std::vector<Case> cases = {
      {"all", "{Hair|h2}&{Shoe|s1}&", {}, false, true, true},
      {"no trailing &", "{Hair|h2}&{Shoe|s1}", {}, false, true, true},
      {"empty pieces", "&&{Hair|h2}&&", {}, false, true, false},
      {"Shoe only", "{Hair|h2}&{Shoe|s1}&", {"Shoe"}, false, false, true},
      {"display model ignores the filter", "{Hair|h2}&{Shoe|s1}&", {"Shoe"}, true, true, true},
      {"empty item skipped", "{Hair|}&{Shoe|s1}&", {}, false, false, true},
  };
  // Each case starts from the same outfit, with h1 on and h2 and s1 off, so h1 still showing means
  // that the Hair piece was not applied.
  for (const Case& c : cases) {
    h1->gameObject()->SetActive(true);
    h2->gameObject()->SetActive(false);
    s1->gameObject()->SetActive(false);
    Prefs::SetString("DressUpData", c.stored);
    model->loadTypes = c.loadTypes;
    model->isDisplayModel = c.displayModel;
    model->LoadData();
    EXPECT_EQ(Active(h2), c.hair2) << c.what;
    EXPECT_EQ(Active(h1), !c.hair2) << c.what;
    EXPECT_EQ(Active(s1), c.shoe) << c.what;
  }
}

TEST_F(DressUpOutfitTest, AMalformedPieceAppliesThePreviousOneAgain) {
  // The second piece lacks its braces. It is logged with its raw text and s1 stays off, while the
  // valid piece before it still takes effect.
  Prefs::SetString("DressUpData", "{Hair|h2}&Shoe|s1&");
  model->LoadData();
  EXPECT_TRUE(log.Contains("Data Error:Shoe|s1"));
  EXPECT_TRUE(Active(h2));
  EXPECT_FALSE(Active(s1));
}

TEST_F(DressUpOutfitTest, ANewKeyWithoutAnOutfitKeepsTheSceneAndReloadsPictures) {
  // A saved make-up picture below the controller, on an inactive object.
  Texture2DSL* picture = Build([&] {
    auto* image = ui::Image("Face", model, {0, 0}, {8, 8});
    auto* sl = image->gameObject()->AddComponent<Texture2DSL>();
    sl->picName = "face_0";
    // Keeps the picture from loading by itself, so a sprite found at the end was put there by
    // LoadData.
    sl->autoLoad = false;
    image->gameObject()->SetActive(false);
    return sl;
  });
  Texture2D pixels(8, 8);
  // The file has to exist under the same name as picName before the load; without it the sprite
  // check would prove nothing, so the test stops here.
  ASSERT_TRUE(Texture2DSL::SaveTextureToFile(pixels, "face_0"));
  model->LoadDataKey = "Nothing";
  model->LoadData();
  EXPECT_TRUE(log.Contains("没有服装存档,使用默认服装"));
  EXPECT_TRUE(Active(h1));
  EXPECT_NE(picture->GetComponent<Image>()->sprite(), nullptr);
}

TEST_F(DressUpOutfitTest, SaveAndLoadRoundTripUnderTheirKeys) {
  model->ChangeItem(Button("Hair", "h2"), false);
  model->ChangeItem(Button("Dress", "d1"), false);
  // Saving uses DataKey and loading uses LoadDataKey. They are separate fields, so both have to be
  // set for a round trip.
  model->DataKey = "Outfit2";
  model->SaveData();
  EXPECT_EQ(Prefs::GetString("DressUpData"), "");
  // Puts h1 back on, so that h2 showing afterwards is the work of the load.
  model->ShowItemImmediate(Button("Hair", "h1"));
  model->LoadDataKey = "Outfit2";
  model->LoadData();
  EXPECT_TRUE(Active(h2));
  EXPECT_FALSE(Active(h1));
  EXPECT_TRUE(Active(d1));
}

}  // namespace
