// The salon around the model: the controller's set-up, opening categories, the menus, the end,
// the helpers, the category and item buttons and the finish checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "dressup/dress_up_buttons.h"
#include "dressup/dress_up_system_create2.h"
#include "foundation/scene_components/pointer_down.h"
#include "interaction/drag/drag_item.h"
#include "interaction/lists/list_drag_out.h"
#include "interaction/lists/scroll_list_drags.h"
#include "interaction/steps/follow_mouse.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/io/files.h"
#include "platform/io/store.h"
#include "platform/ui/controls/button.h"
#include "presentation/lists/sample_scroll_view2.h"
#include "presentation/lists/scroll_rect_table.h"
#include "presentation/my_ugui.h"
#include "presentation/views/scale_controller.h"
#include "presentation/views/view_item_display.h"
#include "tests/dressup/model_fixture.h"
#include "tests/support/platform/probes.h"

namespace {
using namespace platform;
using game::DressUpDataItem;
using game::DressUpSystemCreate3;
using game::ViewItemDisplay;
using test_support::GroupAlphaOf;
namespace ui = test_support::ui;
namespace MyUGUI = game::MyUGUI;

// Adds a menu set to the model fixture. AddMenus has to run before ItemButton, because ItemButton
// searches class2DataList, which AddMenus fills.
class DressUpSalonTest : public test_support::DressUpModelTest {
 protected:
  // The menus: the category view, the item list with one button per item, the hide-all area,
  // the menu button and the finish button.
  void AddMenus() {
    Build([&] {
      model->Class1View =
          ui::Rect("Categories", canvas)->gameObject()->AddComponent<ViewItemDisplay>();
      auto* list = ui::Rect("Items", canvas)->gameObject();
      list->AddComponent<ViewItemDisplay>();
      model->class2View = list->AddComponent<game::SampleScrollView2>();
      // The order of these pairs matters to several tests: "Clear" leads the Hair buttons, so it
      // is the first button of its type, while a tool type skips it and opens on h1. The price
      // table is written in this order too.
      for (const auto& [type, item] :
           std::vector<std::pair<std::string, std::string>>{{"Hair", "Clear"},
                                                            {"Hair", "h1"},
                                                            {"Hair", "h2"},
                                                            {"Shoe", "s1"},
                                                            {"Dress", "d1"}}) {
        auto* go = ui::Rect("Item_" + type + "_" + item, list->transform())->gameObject();
        auto* data = go->AddComponent<DressUpDataItem>();
        data->typeName = type;
        data->itemName = item;
        // Gives the button the object that holds the controller; a click finds its model through
        // this reference.
        go->AddComponent<game::DressUpClass2BtnClick>()->modelManager = model->gameObject();
        model->class2DataList.push_back(data);
      }
      model->classAllHideBtn = ui::Rect("HideAll", canvas)->transform();
      auto* menu = ui::Button("Menu", canvas);
      model->class1ShowBtn = menu;
      model->class1ShowBtnView = menu->gameObject()->AddComponent<ViewItemDisplay>();
      auto* finish = ui::Button("Finish", canvas);
      finish->gameObject()->AddComponent<ViewItemDisplay>();
      model->finishBtn = finish->transform();
      return model;
    });
  }
  // The match is exact, including upper and lower case. Callers use the result without checking
  // it, so the pair must be one of those built in AddMenus or a name set later by the test.
  DressUpDataItem* ItemButton(const std::string& type, const std::string& item) {
    for (const auto& button : model->class2DataList)
      if (button->typeName == type && button->itemName == item) return button.get();
    return nullptr;
  }
  bool Shown(const ViewItemDisplay* view) { return view->isShowing(); }
};

TEST_F(DressUpSalonTest, SetUpLogsWhatIsMissingAndShowsTheWornPartsNextFrame) {
  // Covers three kinds of entry: "P_Hair" yields the type after the underscore, "x" has no
  // underscore and yields its whole name, and the null entry is logged and adds nothing. That
  // leaves two special types.
  model->brushChangeEntityArray = {GameObject::Find("Canvas/Model/P_Hair")->transform(),
                                   Build([&] { return Make("x")->transform(); }), nullptr};
  t1->gameObject()->SetActive(false);
  // The first frame runs the set-up, which reports each absent menu object and carries on; the
  // worn parts are shown a frame later.
  StepFrames(1);
  EXPECT_TRUE(log.Contains("缺少classAllHideBtn"));
  EXPECT_TRUE(log.Contains("缺少class1ShowBtn"));
  EXPECT_TRUE(log.Contains("FinishBtn is null"));
  EXPECT_TRUE(log.Contains("缺失item"));
  EXPECT_EQ(model->specialTypeNames, (std::vector<std::string>{"Hair", "x"}));
  StepFrames(1);
  EXPECT_EQ(h1->GetComponent<game::ImageDisplay>(), nullptr);  // ShowImmediate adds none
  EXPECT_TRUE(Active(h1));
  EXPECT_FALSE(Active(t1));  // inactive parts are not searched
}

TEST_F(DressUpSalonTest, ADisplayModelHidesItsMenusAndLetsInputThrough) {
  AddMenus();
  // Set before the first frame, so that the set-up already finds the flag. All the menu objects
  // exist here, which is why no line about a missing one may be logged.
  model->isDisplayModel = true;
  StepFrames(1);
  EXPECT_FALSE(model->Class1View->gameObject()->activeSelf());
  EXPECT_FALSE(model->class2View->gameObject()->activeSelf());
  EXPECT_FALSE(model->finishBtn->gameObject()->activeSelf());
  // With raycasts no longer blocked, clicks pass through the model to whatever lies behind it.
  EXPECT_FALSE(model->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_FALSE(log.Contains("缺少"));
}

TEST_F(DressUpSalonTest, OpeningCategories) {
  AddMenus();
  Build([&] {
    model->scaleController1 =
        ui::Rect("Zoom1", canvas)->gameObject()->AddComponent<game::ScaleController>();
    model->scaleController2 =
        ui::Rect("Zoom2", canvas)->gameObject()->AddComponent<game::ScaleController>();
    return model;
  });
  // Puts the two categories in different zoom lists, so the openings below go through both zoom
  // groups.
  model->scale1TypeNames = {"Hair"};
  model->scale2TypeNames = {"Shoe"};
  std::vector<std::string> opened;
  model->dressUpClassChangeEvent.AddListener([&](std::string t) { opened.push_back(t); });
  StepFrames(1);
  auto* list = model->class2View.get();

  model->ChangeClass1("Hair");  // first open: shown, scrolled to the top 0.5 s later
  EXPECT_TRUE(list->isShowing());
  // The list is already visible but has not been scrolled yet; only the first opening waits. The
  // 0.55 s step then just clears the 0.5 s delay.
  EXPECT_EQ(list->toTopCount, 0);
  Advance(0.55);
  EXPECT_EQ(list->toTopCount, 1);
  // Opening a category filters the shared item list: buttons of the opened type are active and the
  // others are switched off.
  EXPECT_TRUE(ItemButton("Hair", "h2")->gameObject()->activeSelf());
  EXPECT_FALSE(ItemButton("Shoe", "s1")->gameObject()->activeSelf());

  model->ChangeClass1("Shoe");  // another type: at once
  EXPECT_EQ(list->toTopCount, 2);
  model->ChangeClass1("Shoe");  // the same again: no scroll, the rest runs again
  EXPECT_EQ(list->toTopCount, 2);
  EXPECT_TRUE(ItemButton("Shoe", "s1")->gameObject()->activeSelf());
  EXPECT_FALSE(ItemButton("Hair", "h2")->gameObject()->activeSelf());
  // The event is raised on each call, also when the same category is opened again, so a listener
  // can receive the same type twice in a row.
  EXPECT_EQ(opened, (std::vector<std::string>{"Hair", "Shoe", "Shoe"}));
  EXPECT_EQ(model->currentTypeName, "Shoe");
}

TEST_F(DressUpSalonTest, AToolTypeOpensOnItsFirstItemAndKeepsTheChoiceWhenReopened) {
  AddMenus();
  // The underscore name makes Hair a tool type, and it has to be in the array before the first
  // frame, when the type names are read.
  model->brushChangeEntityArray = {Build([&] { return Make("brush_Hair")->transform(); })};
  StepFrames(1);
  model->ChangeItem(ItemButton("Shoe", "s1"), false);  // the last choice is another type's
  // The last choice belongs to Shoe, so it cannot be kept for Hair and the first real Hair item is
  // chosen instead.
  model->ChangeClass1("Hair");
  EXPECT_EQ(model->currentItemName->FullKey(), "Hair|h1");  // "Clear" skipped
  // Now the last choice is of the type being opened, so reopening leaves it alone rather than
  // going back to h1.
  model->ChangeItem(ItemButton("Hair", "h2"), false);
  model->ChangeClass1("Hair");
  EXPECT_EQ(model->currentItemName->FullKey(), "Hair|h2");
  // A "Clear" does not count as a choice worth keeping: reopening falls back to h1 although the
  // type matches.
  model->ChangeItem(ItemButton("Hair", "Clear"), false);
  model->ChangeClass1("Hair");
  EXPECT_EQ(model->currentItemName->FullKey(), "Hair|h1");
}

TEST_F(DressUpSalonTest, HideAllIsAcceptedOncePerSecond) {
  AddMenus();
  StepFrames(1);
  Advance(1.1);
  model->Play();
  Advance(1.5);
  // An accepted call hides the categories, brings up the button that reopens them and stores the
  // time in lastClickTime, against which later calls are measured.
  model->HideClassAll();
  EXPECT_FALSE(Shown(model->Class1View.get()));
  EXPECT_TRUE(Shown(model->class1ShowBtnView.get()));
  const float accepted = model->lastClickTime;
  Advance(0.5);
  // Only 0.5 s after the accepted call, so it is ignored and the stored time stays as it was.
  model->HideClassAll();
  EXPECT_EQ(model->lastClickTime, accepted);
  // This makes 1.1 s since the accepted call but only 0.6 s since the ignored one. The next call
  // passes, which shows that an ignored call does not restart the wait.
  Advance(0.6);
  model->HideClassAll();
  EXPECT_GT(model->lastClickTime, accepted);
}

TEST_F(DressUpSalonTest, OneFinishPerClickStoresTheOutfitAndLetsInputThrough) {
  AddMenus();
  // Added before the first frame, so the button component and the controller are both set up on
  // the same button when it is pressed.
  Build([&] { return model->finishBtn->gameObject()->AddComponent<game::DressUpFinishBtn>(); });
  int finished = 0;
  model->finEvent.AddListener([&] { ++finished; });
  auto* receiver = Build([&] { return Make("Receiver")->AddComponent<ViewItemDisplay>(); });
  // The finish message names a method to call on the receiver, so the receiver showing proves that
  // the message was delivered along with the event.
  model->finMsg = game::MyMessage(receiver->gameObject(), "ShowImmediately", "", nullptr);
  StepFrames(1);
  model->ChangeItem(ItemButton("Hair", "h2"), false);
  // One press has to give one finish: the event counter and the sound would both read 2 if the
  // click were handled twice.
  model->finishBtn->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(finished, 1);
  EXPECT_TRUE(receiver->isShowing());
  EXPECT_EQ(log.Count("play sound:变身音效"), 1);
  // The finish saves the outfit by itself, without a call to SaveData. The top is in the text
  // because it was worn from the start.
  EXPECT_EQ(Prefs::GetString("DressUpData"), "{Hair|h2}&{Top|t1}&");
  EXPECT_FALSE(model->GetComponent<CanvasGroup>()->blocksRaycasts);
}

TEST_F(DressUpSalonTest, TheFinishButtonIsShownOnce) {
  AddMenus();
  StepFrames(1);
  auto* view = model->finishBtn->GetComponent<ViewItemDisplay>();
  int shows = 0;
  // Counts completed shows rather than calls, so a repeated show animation would be noticed even
  // though the button looks the same afterwards.
  view->finishDelegate.AddListener([&] { ++shows; });
  model->ShowFinishBtn();
  // Lets the first show run to its end, so the second call meets a button that is already up;
  // isfinishBtnShow records that state.
  Advance(1);
  model->ShowFinishBtn();
  Advance(1);
  EXPECT_TRUE(model->isfinishBtnShow);
  EXPECT_TRUE(view->isShowing());
  EXPECT_EQ(shows, 1);
}

TEST_F(DressUpSalonTest, DefaultOutfitFromTheListOrFromEachTypesFirstButton) {
  AddMenus();
  // A filled DefItemList decides the default outfit. The null entry is logged and passed over
  // without stopping the rest.
  model->DefItemList = {Button("Hair", "h2"), nullptr};
  model->DefTypeList = {GameObject::Find("Canvas/Model/P_Top")->transform()};
  model->SetDefModel();
  EXPECT_TRUE(Active(h2));
  EXPECT_FALSE(Active(h1));
  EXPECT_FALSE(Active(t1));  // hidden with every part first
  EXPECT_EQ(GroupAlphaOf("Canvas/Model/P_Top"), 0);
  EXPECT_TRUE(log.Contains("dataItem is null"));

  // With the list empty, the defaults come from the item buttons instead, taking the first of each
  // type in list order. For Hair that is "Clear", so the model ends up without h1 or h2.
  model->DefItemList.clear();
  model->SetDefModel();  // the first button per type: Hair "Clear", Shoe s1, Dress d1
  EXPECT_TRUE(Active(clear));
  EXPECT_TRUE(Active(s1));
  EXPECT_TRUE(Active(d1));
}

TEST_F(DressUpSalonTest, RandomShowDrawsOnePartPerLoadType) {
  // Hat has no parts in the model, so the draw has to cope with a type that offers nothing to
  // pick.
  model->loadTypes = {"Hair", "Hat"};
  Random::InitState(7);
  model->RandomShow();
  // Each Active result counts as 0 or 1, so the sum is the number of Hair parts showing.
  const int shown = Active(h1) + Active(h2) + Active(clear);
  EXPECT_EQ(shown, 1);
  // The same seed repeats the same sequence, so this draw equals the one made inside RandomShow.
  // It only holds while Hair takes the first random number and its parts are drawn from in the
  // order h1, h2, clear, as indexes 0 to 2.
  Random::InitState(7);
  const int expected = Random::Range(0, 3);
  EXPECT_TRUE(Active(std::vector<DressUpDataItem*>{h1, h2, clear}[expected]));
}

TEST_F(DressUpSalonTest, DisplayedItemNames) {
  EXPECT_EQ(model->GetDisplayItemName("Hair"), "h1");
  // The part stays active and is only faded, so the lookup must judge by alpha as well as by the
  // active state.
  MyUGUI::FadeImmediate(h1->gameObject(), 0.2f);
  EXPECT_EQ(model->GetDisplayItemName("Hair"), "");  // faded to 0.2: skipped
  h2->gameObject()->SetActive(true);
  EXPECT_EQ(model->GetDisplayItemName("Hair"), "h2");
  // For a make-up type the name comes from the canvas's current item, before any part is
  // considered.
  yanying->currentItemName = "pink";
  EXPECT_EQ(model->GetDisplayItemName("yanying"), "pink");  // the canvas first
  // This list is less strict than the name lookup: h1 is still included at alpha 0.2, although
  // GetDisplayItemName skips it.
  EXPECT_EQ(model->GetCurrentDressUp(), (std::vector<DressUpDataItem*>{h1, h2, t1}));
}

TEST_F(DressUpSalonTest, TheItemListWritesThePriceTableSkeleton) {
  AddMenus();
  // Stops the test if writing fails, since the comparison below would then read a missing or an
  // older file.
  ASSERT_TRUE(model->Class2ToCsv());
  std::ifstream file(Folders::Assets() / "ConstData/fuzhuangprice.csv");
  std::stringstream text;
  text << file.rdbuf();
  // The header has four columns but each row fills only the first two, leaving description and
  // price to be entered by hand. Rows follow the button order and end in CR LF.
  EXPECT_EQ(text.str(),
            "typeName,itemName,描述,价格\r\nHair,Clear\r\nHair,h1\r\nHair,h2\r\nShoe,s1\r\n"
            "Dress,d1\r\n");
}

// --- buttons

TEST_F(DressUpSalonTest, ItemButtonsShareOneGateAndClearWithTheirSound) {
  AddMenus();
  StepFrames(1);
  // Calls the button component directly, so the time gate under test is the one inside Click.
  auto click = [&](const std::string& type, const std::string& item) {
    ItemButton(type, item)->GetComponent<game::DressUpClass2BtnClick>()->Click();
  };
  click("Hair", "h2");
  // The shoe click comes 0.05 s after the accepted hair click and is dropped even though it is
  // another button: the gate is shared. After a further 0.1 s, 0.15 s have passed and the next
  // click counts.
  Advance(0.05);
  click("Shoe", "s1");  // within 0.1 s of any item button
  EXPECT_TRUE(Active(h2));
  EXPECT_FALSE(Active(s1));
  Advance(0.1);
  click("Hair", "Clear");
  EXPECT_TRUE(Active(clear));
  EXPECT_EQ(log.Count("play sound:click_btn"), 1);
  // The clear name is recognised whatever its case: "CLEAR" plays the click sound as "Clear" did,
  // bringing the count to 2.
  ItemButton("Hair", "Clear")->itemName = "CLEAR";
  Advance(0.2);
  click("Hair", "CLEAR");
  EXPECT_EQ(log.Count("play sound:click_btn"), 2);
  Advance(0.2);
  click("Shoe", "s1");
  EXPECT_TRUE(Active(s1));
  // An ordinary item adds no click sound, so the count stays at 2.
  EXPECT_EQ(log.Count("play sound:click_btn"), 2);
}

TEST_F(DressUpSalonTest, TheTableDrivenVariantWinsOnASharedObject) {
  AddMenus();
  // Puts both controllers on the object that the buttons refer to, so a click has to decide
  // between them.
  auto* v2 = Build([&] { return model->gameObject()->AddComponent<game::DressUpSystemCreate2>(); });
  StepFrames(1);
  ItemButton("Hair", "h2")->GetComponent<game::DressUpClass2BtnClick>()->Click();
  EXPECT_FALSE(Active(h2));  // variant 2 took it
  (void)v2;
}

TEST_F(DressUpSalonTest, ACategoryOpensOnThePressAndOnASwipeAcrossItsList) {
  AddMenus();
  auto* category = Build([&] {
    auto* go = ui::Rect("Class_Shoe", canvas)->gameObject();
    auto* data = go->AddComponent<DressUpDataItem>();
    data->typeName = "Shoe";
    // Marks the list as vertical, so a vertical drag is a scroll and only a horizontal one may
    // open the category.
    go->AddComponent<game::DragDirectionCheckBtn>()->checkVertical = true;
    go->AddComponent<game::DressUpClass1BtnClick>()->modelManager = model->gameObject();
    return go;
  });
  StepFrames(1);
  // The test adds no PointerDown itself; it is expected on the button after the first frame, and
  // its trigger opens the category on the press without waiting for a release.
  category->GetComponent<game::PointerDown>()->trigger.Invoke();
  EXPECT_EQ(model->currentTypeName, "Shoe");
  // Emptied so that a later opening of the same type can be seen.
  model->currentTypeName.clear();
  auto* direction = category->GetComponent<game::DragDirectionCheckBtn>();
  direction->HorizontalEvent.Invoke();  // not bound yet
  EXPECT_EQ(model->currentTypeName, "");
  // The swipe is bound a short time after the set-up. The same event that did nothing above opens
  // the category once this wait is over.
  Advance(0.15);
  direction->VerticalEvent.Invoke();  // a scroll of the list
  EXPECT_EQ(model->currentTypeName, "");
  direction->HorizontalEvent.Invoke();
  EXPECT_EQ(model->currentTypeName, "Shoe");
}

// --- finish checks

TEST_F(DressUpSalonTest, FinishCheckCountsEachListedTypeOnce) {
  // The listed types, the changes sent in order, and whether the finish button should then be due.
  struct Case {
    const char* what;
    std::vector<std::string> targets;
    std::vector<std::string> changes;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"three of one type", {"Hair", "Shoe", "Coat"}, {"Hair", "Hair", "Hair"}, false},
      {"one each", {"Hair", "Shoe", "Coat"}, {"Hair", "Shoe", "Coat"}, true},
      {"two types, three needed", {"Hair", "Shoe"}, {"Hair", "Shoe", "Hair", "Shoe"}, false},
  };
  for (const Case& c : cases) {
    // Reset for each case, since the flag lives on the shared model and would carry over from the
    // case before.
    model->isfinishBtnShow = false;
    // A new component per case starts with nothing counted, and HandleEventAction is called
    // directly, so no frame is needed to attach it to the event.
    auto* check = model->gameObject()->AddComponent<game::DressUpFinishCheck>();
    check->targetTypeNames = c.targets;
    // Repeats add nothing: Hair three times counts as 1 and Hair, Shoe, Hair, Shoe counts as 2,
    // both below the 3 needed, while Hair, Shoe, Coat reaches it.
    for (const std::string& type : c.changes) check->HandleEventAction(type, "x");
    EXPECT_EQ(model->isfinishBtnShow, c.shown) << c.what;
    DestroyImmediate(check);
  }
}

TEST_F(DressUpSalonTest, FinishCheckListensToTheModelsChanges) {
  Build([&] {
    model->gameObject()->AddComponent<game::DressUpFinishCheck>()->targetTypeNames = {
        "Hair", "Shoe", "Dress"};
    return model;
  });
  // Gives the check a frame to attach itself to the model's change event; changes made earlier
  // would not reach it.
  StepFrames(1);
  // "x" names no part, but the event is raised all the same, so both types count and the total
  // stands at 2, one short.
  for (const char* type : {"Hair", "Shoe"}) model->ChangeItem(Button(type, "x"), false);
  EXPECT_FALSE(model->isfinishBtnShow);
  model->ChangeItem(Button("Dress", "d1"), false);
  EXPECT_TRUE(model->isfinishBtnShow);
}

TEST_F(DressUpSalonTest, TheThirdChangeShowsTheVariant2FinishButtons) {
  auto* v2 = Build([&] {
    auto* root = ui::Rect("Model2", canvas)->gameObject();
    auto* controller = root->AddComponent<game::DressUpSystemCreate2>();
    auto* finish = ui::Button("Finish", root->transform());
    finish->gameObject()->AddComponent<ViewItemDisplay>();
    finish->gameObject()->AddComponent<game::DressUpFinishBtn>();
    controller->finishBtn = finish->transform();
    // Only Hair is listed here. Unlike the first check, this one counts repeated changes of the
    // same type, so three Hair changes are enough.
    root->AddComponent<game::DressUpFinishCheck2>()->targetTypeNames = {"Hair"};
    return controller;
  });
  StepFrames(1);
  auto* button = v2->finishBtn->GetComponent<game::DressUpFinishBtn>();
  auto* check = v2->GetComponent<game::DressUpFinishCheck2>();
  // Raises the event directly, so the counters are tested without going through the controller's
  // own item handling.
  for (int i = 0; i < 2; ++i) v2->dressUpChangeEvent.Invoke("Hair", "h1");
  EXPECT_FALSE(button->isShow);
  EXPECT_FALSE(v2->isfinishBtnShow);
  v2->dressUpChangeEvent.Invoke("Hair", "h2");
  EXPECT_TRUE(button->isShow);
  EXPECT_TRUE(v2->isfinishBtnShow);
  // The two counters differ in what they accept: the button counts each change and reaches 4,
  // while the check ignores the unlisted Shoe and stays at 3.
  v2->dressUpChangeEvent.Invoke("Shoe", "s1");
  EXPECT_EQ(button->count, 4);
  EXPECT_EQ(check->count, 3);  // unlisted types do not count
  int finished = 0;
  v2->finEvent.AddListener([&] { ++finished; });
  v2->finishBtn->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(finished, 1);
}

}  // namespace

namespace {

// Adds nothing to its base; it only groups the tests that run the salon through Play under a name
// of their own.
class DressUpSalonPlayTest : public DressUpSalonTest {};

TEST_F(DressUpSalonPlayTest, TheCarouselIsSweptAfter0_8SecondsWhileItLasts) {
  AddMenus();
  auto* carousel = Build([&] {
    return ui::Rect("Carousel", model->Class1View.get())
        ->gameObject()
        ->AddComponent<game::ScrollRectTable>();
  });
  model->ShowAllClass1 = true;
  StepFrames(1);
  // The test never fills in this message. The set-up finds the carousel below the category view
  // and directs its index changes to the model's HideClass2.
  EXPECT_EQ(carousel->changeIndexMsg.TargetGO.get(), model->gameObject());
  EXPECT_EQ(carousel->changeIndexMsg.MessageName, "HideClass2");
  model->Play();
  Advance(0.7);
  // At 0.7 s the sweep is still pending, so the group it would add is absent; the next step brings
  // the total to 0.85 s, just past the 0.8 s delay.
  EXPECT_EQ(carousel->GetComponent<CanvasGroup>(), nullptr);
  Advance(0.15);
  // The sweep has run: it switches the carousel's touches through a group it adds.
  EXPECT_NE(carousel->GetComponent<CanvasGroup>(), nullptr);

  // Starts a second delayed sweep and removes its target before it is due. The wait then runs past
  // 0.8 s, and the sweep has to notice the missing carousel rather than log an error.
  model->Play();
  Destroy(carousel->gameObject());
  Advance(1);
  for (const LogRecord& r : log.Records()) EXPECT_NE(r.level, LogLevel::Error) << r.text;
}

TEST_F(DressUpSalonPlayTest, ToolsAimAtTheirTypesPartsAndDragsOpenTheirTypes) {
  AddMenus();
  game::FollowMouse *hairTool = nullptr, *shoeTool = nullptr;
  game::DragItem* drag = nullptr;
  Build([&] {
    auto* tools = ui::Rect("Tools", canvas);
    model->brushDragItemParent = tools->transform();
    // The tool sits one level below the object carrying the type name, and that name has a suffix;
    // the shoe tool carries its name itself. Both forms have to lead to the right type.
    hairTool = ui::Rect("Sponge", ui::Rect("brush_Hair_1", tools))
                   ->gameObject()
                   ->AddComponent<game::FollowMouse>();
    shoeTool = ui::Rect("brush_Shoe", tools)->gameObject()->AddComponent<game::FollowMouse>();
    model->brushChangeEntityArray = {ui::Rect("brush_Hair", canvas)->transform(),
                                     ui::Rect("brush_Shoe", canvas)->transform(),
                                     ui::Rect("plain", canvas)->transform()};
    auto* go = ui::Rect("ShoeDrag", canvas)->gameObject();
    // The drag item learns its type from the data component on the same object, which is what lets
    // a drag open the Shoe category.
    go->AddComponent<DressUpDataItem>()->typeName = "Shoe";
    drag = go->AddComponent<game::DragItem>();
    model->dragItemList = {drag};
    return model;
  });
  StepFrames(2);
  model->Play();
  // Three targets for the three Hair parts, "Clear" included, with h1 first; the shoe tool gets s1
  // alone. Parts count as targets even when they are not showing.
  EXPECT_EQ(hairTool->targetTriggers.size(), 3u);
  EXPECT_EQ(hairTool->targetTriggers[0].get(), h1->transform());
  ASSERT_EQ(shoeTool->targetTriggers.size(), 1u);
  EXPECT_EQ(shoeTool->targetTriggers[0].get(), s1->transform());

  std::vector<std::string> opened;
  model->dressUpClassChangeEvent.AddListener([&](std::string t) { opened.push_back(t); });
  // The test does not add this component, so finding it shows that the model has equipped the
  // listed drag item. The assertion stops the test before the pointer is used.
  auto* creater = drag->GetComponent<game::DragItemWithScrollRectCreater>();
  ASSERT_NE(creater, nullptr);
  creater->dragStartEvent.Invoke();
  EXPECT_EQ(opened, std::vector<std::string>{"Shoe"});
  model->Play();  // every Play adds the listeners again
  // Two listeners are now attached, so this one drag start opens the category twice: 1 opening
  // from before plus 2 makes 3.
  creater->dragStartEvent.Invoke();
  EXPECT_EQ(opened.size(), 3u);
}

}  // namespace
