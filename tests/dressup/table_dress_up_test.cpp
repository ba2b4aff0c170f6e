// The table-driven dress-up: its data assets and shared bus record, the model's part display,
// the item panel, the zoom, the category grid, the scene controller and the grid cells.
#include "dressup/table/table_dress_up.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "dressup/table/table_dress_up_cells.h"
#include "dressup/table/table_dress_up_data.h"
#include "foundation/data/display_savers.h"
#include "interaction/canvas/image_change.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/image/texture.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {

using namespace platform;
using game::BasicGridAdapter;
using game::Class1Btn;
using game::Class1GridAdapterItem;
using game::Class2Btn;
using game::Class2GridAdapterItem;
using game::DressClass1;
using game::DressClass1Data;
using game::DressClass1Manager;
using game::DressClass2;
using game::DressClass2Data;
using game::DressClass2Manager;
using game::DressData;
using game::DressDataItem;
using game::DressModelManager;
using game::DressType;
using game::DressUpEvent;
using game::DressUpGameController;
using game::ImageChange;
using game::List1GridAdapter;
using game::ModelScaleController;
namespace ui = test_support::ui;

// What the bus carried, in order.
struct Heard {
  // Events are stored as copies. The senders share one record and change it with each send, so a
  // reference would show the latest values for every entry.
  std::vector<DressUpEvent> events;
  // Declared after the list, so the list already exists when the subscription starts. The listener
  // holds this object's address, so a Heard must stay where it was made.
  ListenerToken token;
  Heard()
      : token(EventBus::Subscribe<DressUpEvent>(
            nullptr, [this](const DressUpEvent& e) { events.push_back(e); })) {}
  // Ends the subscription with the scope; otherwise the bus would go on calling a listener whose
  // object is gone.
  ~Heard() { EventBus::Unsubscribe(token); }
};

// ------------------------------------------------------------------------------ data and bus

class TableDataTest : public test_support::WorldTest {};

TEST_F(TableDataTest, AnItemIsTheFirstWithItsIdInTheFirstListOfItsTypeHoldingOne) {
  GameObject* a = Make("A");
  GameObject* b = Make("B");
  GameObject* c = Make("C");
  DressData data;
  // Id 2 exists three times: under Shoe with a, and twice in the second Hair list with b before c.
  // Asking for Hair 2 must pass over the first Hair list, ignore the shoe and stop at b.
  data.AddItem({DressType::Hair, {{0, a}, {1, a}}});
  data.AddItem({DressType::Shoe, {{2, a}}});
  data.AddItem({DressType::Hair, {{2, b}, {2, c}}});
  EXPECT_EQ(data.GetDataCount(), 3);
  EXPECT_EQ(data.GetItemWithId(DressType::Hair, 2)->iconPrefab.get(), b);
  EXPECT_EQ(data.GetItemWithId(DressType::Hair, 1)->iconPrefab.get(), a);
  // The first Hair list had no id 2, yet nothing was logged: the message comes only when no list
  // of the type holds the id.
  EXPECT_FALSE(log.Contains("dressItem is not exist"));
  // Two ways to fail, with one log line each: Shoe has a list without id 0, and Coat has no list
  // at all.
  EXPECT_EQ(data.GetItemWithId(DressType::Shoe, 0), nullptr);
  EXPECT_EQ(data.GetItemWithId(DressType::Coat, 0), nullptr);
  EXPECT_EQ(log.Count("dressItem is not exist"), 2);
  // Three lists give the valid indices 0 to 2. A bad index throws, whereas an unknown id returns
  // null.
  EXPECT_THROW(data.GetItem(3), std::out_of_range);
  data.Clear();
  EXPECT_EQ(data.GetDataCount(), 0);

  DressClass2Data rows;
  rows.AddItem({DressType::Hair, {0, 1}});
  EXPECT_EQ(rows.GetItem(0).dressItems, (std::vector<int>{0, 1}));
  EXPECT_THROW(rows.GetItem(-1), std::out_of_range);
}

TEST_F(TableDataTest, EverySenderWritesOnlyItsOwnFieldsOfTheSharedRecord) {
  Heard heard;
  // Read before the first send, because every later send leaves its values in the record.
  EXPECT_EQ(DressUpEvent::e().dressType, DressType::Error);  // zero at first
  EXPECT_EQ(DressUpEvent::e().itemId, 0);
  DressUpEvent::ChangeType(DressType::Shoe);
  DressUpEvent::ChangeItem(3);
  // Trigger sets only the name, so this event still carries Shoe and 3 from the two sends before
  // it.
  DressUpEvent::Trigger("Other");
  ASSERT_EQ(heard.events.size(), 3u);
  EXPECT_EQ(heard.events[0].EventName, "ChangeType");
  EXPECT_EQ(heard.events[0].dressType, DressType::Shoe);
  EXPECT_EQ(heard.events[1].EventName, "ChangeItem");
  EXPECT_EQ(heard.events[1].dressType, DressType::Shoe);  // the type carried along
  EXPECT_EQ(heard.events[1].itemId, 3);
  EXPECT_EQ(heard.events[2].dressType, DressType::Shoe);
  EXPECT_EQ(heard.events[2].itemId, 3);

  // Named gives a record of its own: Coat and 0, not the Shoe and 3 that the shared record holds
  // by now.
  const DressUpEvent named = DressUpEvent::Named("X");
  EXPECT_EQ(named.dressType, DressType::Coat);
  EXPECT_EQ(named.itemId, 0);
}

TEST_F(TableDataTest, TheBaseManagerLogsWhatItHearsWhileEnabled) {
  auto* manager = Build([&] { return Make("Manager")->AddComponent<game::DressUpManagerBase>(); });
  DressUpEvent::Trigger("Hello");
  EXPECT_EQ(log.Count(" Receive message: Hello"), 1);
  // Once the manager is disabled the second message adds no line, so the count stays at 1.
  manager->SetEnabled(false);
  DressUpEvent::Trigger("Hello");
  EXPECT_EQ(log.Count(" Receive message: Hello"), 1);
}

// ------------------------------------------------------------------------------ the model

// Parts under "Hair" and "Shoe": each a child tagged with its id, some with rubbing surfaces.
class ModelTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      model = ui::Rect("Model", canvas)->gameObject()->AddComponent<DressModelManager>();
      hair = ui::Rect("Hair", model)->transform();
      shoe = ui::Rect("Shoe", model)->transform();
      shoeBack = ui::Rect("ShoeBack", model)->transform();
      // The paths name a type and up to three transforms, of which some may be null. The second
      // Shoe path points at the hair on purpose: if it were ever used, the hair parts would change
      // and give it away.
      model->entityPaths = {{DressType::Shoe, shoe, nullptr, shoeBack},
                            {DressType::Hair, hair, nullptr, nullptr},
                            {DressType::Shoe, hair, nullptr, nullptr}};  // a later path: unused
      return model;
    });
  }
  // The TypeId is what a part is matched by, not its name. The active state is set last, after all
  // components are on the object.
  GameObject* Part(Transform* parent, int id, bool active, bool surface = false) {
    GameObject* go = ui::Image("Part" + std::to_string(id), parent, {0, 0}, {8, 8})->gameObject();
    go->AddComponent<game::DataInt>()->TypeId = id;
    if (surface) {
      auto* rub = go->AddComponent<ImageChange>();
      // The surface has the same 8 x 8 size as its texture and as the image it sits on.
      rub->width = rub->height = 8;
      rub->originTexture = Texture2D::Create(8, 8);
      rub->originTexture->Fill({200, 120, 40, 255});
    }
    go->SetActive(active);
    return go;
  }
  static ImageChange* Rub(GameObject* go) { return go->GetComponent<ImageChange>(); }

  Canvas* canvas = nullptr;
  DressModelManager* model = nullptr;
  Transform* hair = nullptr;
  Transform* shoe = nullptr;
  Transform* shoeBack = nullptr;
};

TEST_F(ModelTest, TheChosenPartShowsAndTheOthersFollowTheirSurfaces) {
  struct Case {
    const char* what;
    bool active, surface, reveal;
    float completion;
    bool shown, revealAfter;  // expected
    bool reset;               // Init ran (completion back to 0)
  };
  // The chosen parts show, and a chosen surface is turned to reveal and restarted. Of the others,
  // inactive ones are left alone and plain ones hide. A reveal that has begun (0.4) turns into an
  // erase from 0 and stays shown; an erase that has begun (0.2) hides at once; untouched surfaces
  // stay as they are.
  const Case cases[] = {
      {"chosen plain", false, false, false, 0, true, false, false},
      {"chosen erase surface", false, true, false, 0.5f, true, true, true},
      {"plain", true, false, false, 0, false, false, false},
      {"untouched reveal", true, true, true, 0, true, true, false},
      {"partly revealed", true, true, true, 0.4f, true, false, true},
      {"untouched erase", true, true, false, 0, true, false, false},
      {"partly erased", true, true, false, 0.2f, false, false, false},
      {"inactive reveal", false, true, true, 0.4f, false, true, false},
      {"inactive plain", false, false, false, 0, false, false, false},
  };
  std::vector<GameObject*> parts;
  int id = 0;
  for (const Case& c : cases) {
    // The first two share the chosen id 0.
    GameObject* go = Part(hair, id < 2 ? 0 : id, c.active, c.surface);
    if (c.surface) {
      // The order matters: Init sets the completion back to 0, so the case's own value has to be
      // written after it.
      Rub(go)->Hide2Display = c.reveal;
      Rub(go)->Init();
      Rub(go)->completion = c.completion;
    }
    parts.push_back(go);
    ++id;
  }
  // This child has no DataInt and so no id to compare; the display must leave it active.
  GameObject* untagged = ui::Rect("Untagged", hair)->gameObject();

  model->EntitySetDisplay(hair, 0);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parts[i]->activeSelf(), c.shown);
    if (!c.surface) continue;
    EXPECT_EQ(Rub(parts[i])->Hide2Display, c.revealAfter);
    EXPECT_EQ(Rub(parts[i])->completion, c.reset ? 0 : c.completion);
  }
  EXPECT_TRUE(untagged->activeSelf());
}

TEST_F(ModelTest, AnItemEventShowsThePartOfTheLastTypeOnEveryTransformOfItsFirstPath) {
  std::vector<GameObject*> shoes, backs, hairs;
  // In all three places part 0 is the one showing, so any change made by an event can be seen.
  for (int i = 0; i < 4; ++i) {
    shoes.push_back(Part(shoe, i, i == 0));
    backs.push_back(Part(shoeBack, i, i == 0));
    hairs.push_back(Part(hair, i, i == 0));
  }
  // Before any type: the sound, nothing shown.
  DressUpEvent::ChangeItem(3);
  // The sound plays for the item event even though no type has been chosen and no part changes.
  EXPECT_EQ(log.Count("play sound:换装小件"), 1);
  EXPECT_TRUE(shoes[0]->activeSelf());
  EXPECT_FALSE(shoes[3]->activeSelf());

  DressUpEvent::ChangeType(DressType::Shoe);
  DressUpEvent::ChangeItem(3);
  EXPECT_EQ(model->dressType, DressType::Shoe);
  EXPECT_EQ(DressUpEvent::e().dressType, DressType::Shoe);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(shoes[static_cast<std::size_t>(i)]->activeSelf(), i == 3) << i;
    EXPECT_EQ(backs[static_cast<std::size_t>(i)]->activeSelf(), i == 3) << i;
    // Hair part 0 still shows. Had the second Shoe path been followed, hair part 3 would have
    // taken its place.
    EXPECT_EQ(hairs[static_cast<std::size_t>(i)]->activeSelf(), i == 0) << i;  // the later path
  }
  EXPECT_EQ(log.Count("play sound:换装小件"), 2);

  // A disabled model hears nothing.
  model->SetEnabled(false);
  DressUpEvent::ChangeItem(1);
  EXPECT_TRUE(shoes[3]->activeSelf());
  EXPECT_EQ(log.Count("play sound:换装小件"), 2);
  // The fixture never sets an effect position, so the model has fallen back to its own transform.
  EXPECT_EQ(model->dressUpEffectPos.get(), model->transform());
}

// ------------------------------------------------------------------------------ the panel

// An item grid 200 x 300 on a panel; icons 80 x 100 (so cells 100 high); Hair items 0-7, Shoe 0-1.
class PanelTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      RectTransform* panelRect = ui::Rect("Panel", canvas, {0, 0}, {400, 400});
      // The view sits on the same object as the panel, and the tests check that showing and hiding
      // the panel drives it.
      view = panelRect->gameObject()->AddComponent<game::ViewItemDisplay>();
      panel = panelRect->gameObject()->AddComponent<DressClass2Manager>();
      grid = Grid(panelRect);
      panel->gridAdapter = grid;
      for (int i = 0; i < 3; ++i) {
        RectTransform* icon = ui::Rect("Icon" + std::to_string(i), canvas, {0, 0}, {80, 100});
        // The icons are inactive templates; the cells hold copies of them and never these objects.
        icon->gameObject()->SetActive(false);
        icons.push_back(icon->gameObject());
      }
      data = std::make_shared<DressData>();
      std::vector<DressDataItem> hairItems;
      // Eight hairs share three icons in turn, so hair 7 has icon 7 % 3 = 1. The tests use this to
      // tell which item was found.
      for (int i = 0; i < 8; ++i) hairItems.push_back({i, icons[std::size_t(i % 3)]});
      data->AddItem({DressType::Hair, hairItems});
      data->AddItem({DressType::Shoe, {{0, icons[0]}, {1, icons[1]}}});
      rows = std::make_shared<DressClass2Data>();
      rows->AddItem({DressType::Hair, {0, 1, 2, 3, 4, 5, 6, 7}});
      rows->AddItem({DressType::Shoe, {0, 7, 1}});  // 7: no such shoe
      rows->AddItem({DressType::Hair, {2}});        // a later row of a type: ignored
      panel->dressClass2Data = rows;
      panel->dressData = data;
      return panel;
    });
  }
  // A scroll view with its item cell template: a button, a light and a cell component.
  BasicGridAdapter* Grid(Component* parent) {
    Image* frame = ui::Image("Grid", parent, {0, 0}, {200, 300});
    auto* scroll = frame->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->content = ui::Rect("Content", frame);
    Image* cell = ui::Image("Cell", canvas, {0, 0}, {200, 100});
    cell->gameObject()->AddComponent<Button>();
    auto* item = cell->gameObject()->AddComponent<Class2GridAdapterItem>();
    item->selectedLightGO = ui::Rect("Light", cell)->gameObject();
    // The cell is only a template, so it is hidden and stays outside the scrolled content; the
    // adapter makes the cells that are seen.
    cell->gameObject()->SetActive(false);
    auto* adapter = frame->gameObject()->AddComponent<BasicGridAdapter>();
    adapter->cellTemplate = cell->rectTransform();
    return adapter;
  }
  // Reads the adapter's data and not its cells, so items scrolled out of view are listed too.
  std::vector<int> ListedIds() const {
    std::vector<int> out;
    for (const DressDataItem& item : grid->Data.List()) out.push_back(item.id);
    return out;
  }
  // Returns null for an index without a cell at the moment. The cast holds because the template
  // made above carries a Class2GridAdapterItem. Fetch the cell again after a click or a scroll, as
  // cells are bound anew.
  Class2GridAdapterItem* CellOf(int index) const {
    auto* holder = static_cast<game::MyGridItemViewsHolder<Class2GridAdapterItem>*>(
        grid->GetItemViewsHolderIfVisible(index));
    return holder ? holder->item.get() : nullptr;
  }

  Canvas* canvas = nullptr;
  game::ViewItemDisplay* view = nullptr;
  DressClass2Manager* panel = nullptr;
  BasicGridAdapter* grid = nullptr;
  std::vector<GameObject*> icons;
  std::shared_ptr<DressData> data;
  std::shared_ptr<DressClass2Data> rows;
};

TEST_F(PanelTest, ATypeListsItsFirstRowJumpsToTheEndAndSweepsBackToTheFirst) {
  EXPECT_EQ(DressClass2Manager::Instance(), panel);
  DressUpEvent::ChangeType(DressType::Hair);
  EXPECT_TRUE(panel->isShow);
  EXPECT_TRUE(view->isShowing());
  EXPECT_EQ(panel->dressType, DressType::Hair);
  EXPECT_EQ(ListedIds(), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
  // Cells as high as the first icon; the last item at once, at the view's end.
  EXPECT_FLOAT_EQ(grid->cellTemplate->GetComponent<LayoutElement>()->preferredHeight, 100);
  // Eight cells of 100 make 800, and the view shows 300 of them, so 500 is the furthest offset.
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 800 - 300);
  Advance(0.09);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 500);
  // The checks lie around the sweep: 0.14 s is just after its start, 0.84 s just before its end at
  // 0.9 s, and 0.94 s past it.
  Advance(0.05);
  EXPECT_LT(grid->ScrollOffset(), 500);  // the sweep started at 0.1 s
  Advance(0.7);
  EXPECT_GT(grid->ScrollOffset(), 0);
  Advance(0.1);  // 0.1 + 0.8 s
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
  EXPECT_EQ(grid->FirstVisibleIndex(), 0);
}

TEST_F(PanelTest, TheSameTypeOnlyShowsThePanelAndAHideUndoesIt) {
  DressUpEvent::ChangeType(DressType::Hair);
  // The opening sweep has to finish first, so that item 1 is in view and has a cell to press.
  Advance(1);
  CellOf(1)->GetComponent<Button>()->Press();
  // The selection serves as a marker: a new list would set it back to -1, so finding 1 after the
  // second event proves that the list was left alone.
  ASSERT_EQ(grid->selectedIndex, 1);
  panel->Hide();
  EXPECT_FALSE(panel->isShow);
  EXPECT_FALSE(view->isShowing());
  DressUpEvent::ChangeType(DressType::Hair);
  EXPECT_TRUE(panel->isShow);
  EXPECT_EQ(grid->selectedIndex, 1);  // not listed again
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
}

TEST_F(PanelTest, AMissingIdIsSkippedWithOneLogLine) {
  DressUpEvent::ChangeType(DressType::Shoe);
  // The Shoe row asks for 0, 7 and 1. There is no shoe 7, so it drops out and the order of the
  // rest is kept.
  EXPECT_EQ(ListedIds(), (std::vector<int>{0, 1}));
  EXPECT_EQ(log.Count("dressItem is not exist"), 1);
  EXPECT_EQ(grid->VisibleHolders().size(), 2u);
}

TEST_F(PanelTest, IdsAreLookedUpUnderThePanelsOwnType) {
  // Display takes the row from its argument but looks the ids up under this field. A ChangeType
  // event sets both alike; here they are set apart on purpose.
  panel->dressType = DressType::Hair;
  panel->Display(DressType::Shoe);  // the Shoe row's ids 0, 7, 1, found among the hairs
  EXPECT_EQ(ListedIds(), (std::vector<int>{0, 7, 1}));
  EXPECT_EQ(grid->Data[1].iconPrefab.get(), icons[1]);  // hair 7's icon
  EXPECT_FALSE(log.Contains("dressItem is not exist"));
}

TEST_F(PanelTest, WithoutDataItLogsAndATypeWithoutARowClearsTheList) {
  // Without the rows Display only logs an error. The data is put back below, and the same panel
  // then works normally.
  panel->dressClass2Data = nullptr;
  panel->Display(DressType::Hair);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "data is null!"));
  panel->dressClass2Data = rows;

  DressUpEvent::ChangeType(DressType::Hair);
  // Coat has no row. The list of hairs must not stay behind: data, cells and selection are all
  // emptied, with a warning rather than an error.
  DressUpEvent::ChangeType(DressType::Coat);
  EXPECT_TRUE(grid->Data.empty());
  EXPECT_TRUE(grid->VisibleHolders().empty());
  EXPECT_EQ(grid->selectedIndex, -1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no items of type"));
}

TEST_F(PanelTest, TheTestEntriesDisplayOtherTypesAndSweepSlowly) {
  // The data assets are shared with the panel, so what is added here is seen by its next Display.
  // Other2 gets no row; Fun2 is only checked for the type it sets.
  data->AddItem({DressType::Other1, {{5, icons[0]}}});
  rows->AddItem({DressType::Other1, {5}});
  panel->Fun1();
  EXPECT_EQ(panel->dressType, DressType::Other1);
  EXPECT_EQ(ListedIds(), std::vector<int>{5});
  panel->Fun2();
  EXPECT_EQ(panel->dressType, DressType::Other2);

  // Display alone would not change the panel's own type, which is still Other2 and would find none
  // of the hair ids.
  panel->dressType = DressType::Hair;
  panel->Display(DressType::Hair);
  Advance(1);
  panel->TestShowAllItem();
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 500);
  // The sweep starts 0.1 s after the call, so 3.1 s is its middle: 250 of 500, with 10 allowed for
  // the frame steps. The second 3.1 s passes its end at 6.1 s.
  Advance(3.1);  // halfway through the 6 s
  EXPECT_NEAR(grid->ScrollOffset(), 250, 10);
  Advance(3.1);
  EXPECT_FLOAT_EQ(grid->ScrollOffset(), 0);
}

TEST_F(PanelTest, TheLatestPanelIsTheInstanceUntilItIsDestroyed) {
  auto* second = Build([&] { return Make("Second")->AddComponent<DressClass2Manager>(); });
  EXPECT_EQ(DressClass2Manager::Instance(), second);
  // The first panel is still alive here, but the instance does not go back to it.
  DestroyImmediate(second->gameObject());
  EXPECT_EQ(DressClass2Manager::Instance(), nullptr);
}

// ------------------------------------------------------------------------------ cells

TEST_F(PanelTest, TheSelectionLightFollowsTheClicksAndEachBindEmptiesTheSlotFirst) {
  DressUpEvent::ChangeType(DressType::Hair);
  Advance(1);
  // Listening starts after the type event, so only what the clicks send is counted.
  Heard heard;
  CellOf(2)->GetComponent<Button>()->Press();
  EXPECT_EQ(grid->selectedIndex, 2);
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.events[0].EventName, "ChangeItem");
  EXPECT_EQ(heard.events[0].itemId, 2);
  EXPECT_EQ(log.Count("play sound:click_btn"), 1);
  // The 300 high view holds three cells of 100 and the grid keeps one spare line, so cells 0 to 3
  // all exist. The click has to bind all of them again, or an old light would stay on.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CellOf(i)->selectedLightGO->activeSelf(), i == 2) << i;
  CellOf(0)->GetComponent<Button>()->Press();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(CellOf(i)->selectedLightGO->activeSelf(), i == 0) << i;
  // After all those re-binds each cell holds one icon copy, at the slot's centre.
  for (int i = 0; i < 4; ++i) {
    Transform* slot = CellOf(i)->transform()->Find("slot");
    ASSERT_NE(slot, nullptr);
    // A bind that did not empty the slot first would leave one more icon copy here after every
    // click.
    ASSERT_EQ(slot->childCount(), 1);
    EXPECT_EQ(CellOf(i)->iconEntity->transform(), slot->GetChild(0));
    EXPECT_EQ(RectOf(CellOf(i)->iconEntity.get())->anchoredPosition(), Vector2(0, 0));
  }

  // A new list: nothing selected.
  DressUpEvent::ChangeType(DressType::Shoe);
  EXPECT_EQ(grid->selectedIndex, -1);
  // An empty list is allowed: it leaves no cells and no selection.
  grid->SetItems({});
  EXPECT_TRUE(grid->VisibleHolders().empty());
  EXPECT_EQ(grid->selectedIndex, -1);
}

TEST_F(PanelTest, AnItemCellSizesItselfFromItsIconWithCrossedMargins) {
  auto* cell = Build([&] {
    return ui::Rect("Cell2", canvas)->gameObject()->AddComponent<Class2GridAdapterItem>();
  });
  GameObject* icon = ui::Rect("Icon", canvas, {0, 0}, {30, 80})->gameObject();
  // The margins are unequal and so are the icon's sides, so that the crossing shows: marginX goes
  // into the height and marginY into the width.
  cell->marginX = 4;
  cell->marginY = 6;
  cell->SetData({9, icon});
  EXPECT_EQ(cell->itemId, 9);
  auto* size = cell->GetComponent<LayoutElement>();
  EXPECT_FLOAT_EQ(size->preferredHeight, 84);  // max(50, 80) + 4
  EXPECT_FLOAT_EQ(size->preferredWidth, 56);   // max(50, 30) + 6
  // The slot is made once and emptied at once by the next bind.
  cell->SetData({9, icon});
  Transform* slot = cell->transform()->Find("slot");
  // No frame passes after the second bind, so the old copy must have left the slot by the time
  // SetData returns, not at the end of a frame.
  EXPECT_EQ(slot->childCount(), 1);
  EXPECT_EQ(cell->transform()->childCount(), 1);

  // The plain button sizes its own rect the same way, without margins.
  auto* btn =
      Build([&] { return ui::Rect("Btn", canvas)->gameObject()->AddComponent<Class2Btn>(); });
  btn->iconImg = ui::Image("BtnIcon", btn, {0, 0}, {30, 80});
  btn->SetData({4, nullptr});
  // 50 is the smallest side here too: the icon's width of 30 is raised to 50, and its height of 80
  // stays.
  EXPECT_EQ(RectOf(btn)->rect().size(), Vector2(50, 80));
  Heard heard;
  btn->GetComponent<Button>()->Press();
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.events[0].itemId, 4);
}

TEST_F(PanelTest, AnItemCellsEffectGoesFourLevelsUpAtTheCell) {
  DressUpEvent::ChangeType(DressType::Hair);
  Advance(1);
  GameObject* effect = Make("Sparkle");  // a root of its own
  // The template is hidden, so the copy has to be switched on by the cell.
  effect->SetActive(false);
  Class2GridAdapterItem* cell = CellOf(1);
  cell->effectPrefab = effect;
  // cell -> Content -> Grid -> Panel -> Canvas
  cell->GetComponent<Button>()->Press();
  // Find looks under the canvas, and the template is a root outside it, so what is found must be
  // the copy.
  Transform* copy = canvas->transform()->Find("Sparkle");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->gameObject(), effect);
  EXPECT_TRUE(copy->gameObject()->activeSelf());
  // The cell is fetched again, because the press has bound the cells anew and index 1 may now
  // belong to another one.
  EXPECT_LT(Vector3::Distance(copy->position(), CellOf(1)->transform()->position()), 1e-4f);

  // Less deep: "ChangeItem" goes out, the effect and the sound do not.
  auto* shallow = Build([&] {
    return ui::Rect("Shallow", canvas)->gameObject()->AddComponent<Class2GridAdapterItem>();
  });
  shallow->effectPrefab = effect;
  Heard heard;
  // Clears the sound logged by the press above, so the check for a missing sound concerns this
  // click alone.
  log.Clear();
  shallow->BtnClick();
  // The event is sent before the effect is tried, so the choice of the item goes through even when
  // the effect cannot be placed.
  EXPECT_EQ(heard.events.size(), 1u);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "fewer than four ancestors"));
  EXPECT_FALSE(log.Contains("play sound:click_btn"));
}

// ------------------------------------------------------------------------------ categories

// A category grid 600 x 200 scrolling sideways over cells 200 x 200; rows Hair, Shoe, Necklace,
// Coat, Pants; a panel, a zoom and a controller over them.
class CategoryTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      canvas = ui::ScreenCanvas();
      root = ui::Rect("DressUp", canvas, {0, 0}, {1600, 900});
      Image* frame = ui::Image("CategoryGrid", root, {0, 300}, {600, 200});
      auto* scroll = frame->gameObject()->AddComponent<ScrollRect>();
      scroll->vertical = false;
      scroll->content = ui::Rect("Content", frame);
      Image* cell = ui::Image("Category", canvas, {0, 0}, {200, 200});
      auto* item = cell->gameObject()->AddComponent<Class1GridAdapterItem>();
      // The category cell gets its click wired on the template, by method name. The item cells of
      // the panel fixture need only a Button beside them.
      cell->gameObject()->AddComponent<Button>()->onClick.AddSceneListener(item, "BtnClick");
      cell->gameObject()->SetActive(false);
      grid = frame->gameObject()->AddComponent<List1GridAdapter>();
      grid->cellTemplate = cell->rectTransform();
      categories = frame->gameObject()->AddComponent<DressClass1Manager>();
      categories->gridAdapter = grid;
      auto rows = std::make_shared<DressClass1Data>();
      // The cell template also serves as the icon of every row, since the tests check only that an
      // icon was made. Five rows of 200 give 1000 of content in a view of 600.
      for (DressType t : {DressType::Hair, DressType::Shoe, DressType::Necklace, DressType::Coat,
                          DressType::Pants})
        rows->AddItem({t, cell->gameObject()});
      categories->dressClass1Data = rows;

      panel = ui::Rect("Panel", root)->gameObject()->AddComponent<DressClass2Manager>();
      // The panel's tables are empty, so a type event sets its type and shows it but lists no
      // items.
      panel->dressClass2Data = std::make_shared<DressClass2Data>();
      panel->dressData = std::make_shared<DressData>();
      model = ui::Rect("Model", root, {0, 0}, {300, 600});
      zoom = model->gameObject()->AddComponent<ModelScaleController>();
      zoom->zoomScale = {2, 2, 1};
      zoom->zoomPos = {0, -300, 0};
      next = ui::Rect("Next", root)->gameObject()->AddComponent<game::ViewItemDisplay>();
      controller = root->gameObject()->AddComponent<DressUpGameController>();
      // Only the next-step view and the space button are handed over; the controller looks up the
      // managers and the zoom by itself.
      controller->nextStepBtn = next;
      controller->BGSpaceBtn = ui::Button("Space", root, {0, -400}, {200, 80});
      return controller;
    });
  }
  float Offset() const { return grid->ScrollOffset(); }

  Canvas* canvas = nullptr;
  RectTransform* root = nullptr;
  List1GridAdapter* grid = nullptr;
  DressClass1Manager* categories = nullptr;
  DressClass2Manager* panel = nullptr;
  RectTransform* model = nullptr;
  ModelScaleController* zoom = nullptr;
  game::ViewItemDisplay* next = nullptr;
  DressUpGameController* controller = nullptr;
};

TEST_F(CategoryTest, TheControllerFindsItsPartsAndTheCategoriesListAfterTheFirstFrame) {
  EXPECT_EQ(controller->dressClass1Manager.get(), categories);
  EXPECT_EQ(controller->dressClass2Manager.get(), panel);
  EXPECT_EQ(controller->modelScaleController.get(), zoom);
  // This scene has no category button, and the search leaves the field null.
  EXPECT_EQ(controller->class1Btn.get(), nullptr);
  EXPECT_EQ(zoom->targetRect.get(), model);
  StepFrames(1);
  // The listing is delayed: still nothing after the first frame, and all five categories after
  // another 0.12 s.
  EXPECT_EQ(grid->GetItemsCount(), 0);
  Advance(0.12);
  EXPECT_EQ(grid->GetItemsCount(), 5);
  EXPECT_FLOAT_EQ(Offset(), 1000 - 600);  // the last category at the view's end
}

TEST_F(CategoryTest, PlaySweepsAtOneSecondAndPicksTheFirstCategoryAndTheNextStepAtThree) {
  Advance(0.2);
  Heard heard;
  controller->Play();
  // Moves the grid to 200 so that both steps of the sweep can be seen: first the jump to 400, then
  // the scroll to 0.
  grid->ScrollTo(1);
  Advance(0.95);
  EXPECT_FLOAT_EQ(Offset(), 200);
  Advance(0.1);  // 1.05 s: the sweep jumps to the last
  EXPECT_FLOAT_EQ(Offset(), 400);
  Advance(0.1);  // the smooth scroll has begun
  EXPECT_LT(Offset(), 400);
  // The scroll lasts 1 s, and 2.15 s have passed since Play. The grid is back at the first
  // category, but no type has been sent yet.
  Advance(1.0);
  EXPECT_FLOAT_EQ(Offset(), 0);
  EXPECT_TRUE(heard.events.empty());
  EXPECT_FALSE(next->isShowing());
  Advance(0.8);  // 2.95 s
  EXPECT_EQ(panel->dressType, DressType::Error);
  Advance(0.1);  // 3.05 s
  EXPECT_EQ(panel->dressType, DressType::Hair);
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.events[0].EventName, "ChangeType");
  EXPECT_TRUE(next->isShowing());
  EXPECT_TRUE(panel->isShow);

  // The empty space hides the item panel.
  controller->BGSpaceBtn->Press();
  EXPECT_FALSE(panel->isShow);
}

TEST_F(CategoryTest, ATypeAlreadyShownMakesPlayDoNothing) {
  Advance(0.2);
  // The type goes to the panel before Play, which checks it and then starts neither the sweep nor
  // the pick.
  DressUpEvent::ChangeType(DressType::Shoe);
  grid->ScrollTo(1);
  controller->Play();
  // 4 s is past both of Play's steps, so a late one would show up in the checks.
  Advance(4);
  EXPECT_FLOAT_EQ(Offset(), 200);
  EXPECT_EQ(panel->dressType, DressType::Shoe);
  EXPECT_FALSE(next->isShowing());
}

TEST_F(CategoryTest, TheCategorySweepDoesNotInterruptARunningScroll) {
  Advance(0.2);
  categories->ShowAllItem();
  Advance(0.12);
  ASSERT_TRUE(grid->IsSmoothScrolling());
  // 0.62 s after the call the scroll has run for about half of its second: from 400 down to about
  // 200.
  Advance(0.5);  // halfway through its 1 s
  EXPECT_NEAR(Offset(), 200, 20);
  // A direct scroll with true as its last argument takes over from the running one, which the
  // category sweep will not do.
  ASSERT_TRUE(grid->SmoothScrollTo(4, 2, true));
  categories->ToTopShow();  // refused: the running one goes on to the end
  Advance(2.1);
  // Item 4 starts at 800, but the content ends at 1000 and the view is 600 wide, so the scroll
  // stops at 400.
  EXPECT_FLOAT_EQ(Offset(), 400);
}

TEST_F(CategoryTest, WithoutACategoryManagerPlayClicksTheCategoryButtonAtOneSecond) {
  auto* btn = Build([&] {
    return ui::Image("Class1", root, {0, 0}, {100, 100})->gameObject()->AddComponent<Class1Btn>();
  });
  btn->data.type = DressType::Necklace;
  btn->iconImg = ui::Image("Icon", btn);
  btn->SetIcon(ui::SolidSprite({255, 0, 0, 255}, 30, 20));  // at its own size
  EXPECT_EQ(btn->iconImg->rectTransform()->rect().size(), Vector2(30, 20));
  // The controller has already found the manager, so it is taken away by hand to reach the path
  // with the single button.
  controller->dressClass1Manager = nullptr;
  controller->class1Btn = btn;
  Heard heard;
  controller->Play();
  Advance(0.95);
  EXPECT_TRUE(heard.events.empty());
  // On this path everything happens at 1 s: the button is clicked, which sends its type with the
  // click sound, and the next step shows without waiting for 3 s.
  Advance(0.1);
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.events[0].dressType, DressType::Necklace);
  EXPECT_EQ(log.Count("play sound:click_btn"), 1);
  EXPECT_TRUE(next->isShowing());
  // Once the panel has a type the button is not clicked again.
  controller->ShowDefaultClass2_2();
  EXPECT_EQ(heard.events.size(), 1u);
}

// The grid keeps a spare line of cells just outside the view (before it, at the end of the
// range): the default pick is the first cell that shows, never that hidden one.
TEST_F(CategoryTest, TheDefaultCategoryIsTheFirstCellInTheView) {
  Advance(0.2);
  const struct {
    const char* name;
    float offset;
    DressType picked;
  } rows[] = {
      {"at the start", 0, DressType::Hair},
      {"one cell in", 200, DressType::Shoe},
      {"half a cell in", 300, DressType::Shoe},
      {"at the end", 400, DressType::Necklace},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The content moves left as the offset grows, hence the minus sign. The frame that follows
    // lets the grid exchange its cells before the pick.
    grid->GetComponent<ScrollRect>()->content->SetAnchoredPositionX(-row.offset);
    StepFrames(1);
    ASSERT_FLOAT_EQ(Offset(), row.offset);
    // A new listener for each row, so the count of one event starts afresh.
    Heard heard;
    categories->SelectDefaultType();
    ASSERT_EQ(heard.events.size(), 1u);
    EXPECT_EQ(heard.events[0].EventName, "ChangeType");
    EXPECT_EQ(heard.events[0].dressType, row.picked);
  }
  // At the end the hidden Shoe cell is there, kept before the view.
  EXPECT_NE(grid->GetItemViewsHolderIfVisible(1), nullptr);
}

TEST_F(CategoryTest, WithoutDataTheCategoriesLogAndSelectNothing) {
  // Taken away before time runs, because the listing is delayed and would otherwise have read the
  // rows.
  categories->dressClass1Data = nullptr;
  Advance(0.2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "data is null!"));
  Heard heard;
  categories->SelectDefaultType();
  EXPECT_TRUE(heard.events.empty());
}

TEST_F(CategoryTest, ACategoryCellShowsItsIconAndSendsItsTypeWithOrWithoutAnEffect) {
  Advance(0.2);
  // The listing leaves the grid at its end, where only cell 1 is kept before the view; cell 0
  // needs this scroll to exist.
  grid->ScrollTo(0);
  auto* first = static_cast<game::MyGridItemViewsHolder<Class1GridAdapterItem>*>(
                    grid->GetItemViewsHolderIfVisible(0))
                    ->item.get();
  EXPECT_EQ(first->data.type, DressType::Hair);
  EXPECT_NE(first->iconEntity.get(), nullptr);
  Heard heard;
  first->GetComponent<Button>()->Press();  // no effect template
  ASSERT_EQ(heard.events.size(), 1u);
  EXPECT_EQ(heard.events[0].dressType, DressType::Hair);

  GameObject* effect = ui::Rect("Burst", canvas)->gameObject();
  effect->SetActive(false);
  first->effectPrefab = effect;
  first->BtnClick();
  EXPECT_EQ(heard.events.size(), 2u);
  // The category's effect is placed directly under its cell, unlike the item cell's, which goes
  // four levels up.
  EXPECT_NE(first->transform()->Find("Burst"), nullptr);
}

TEST_F(CategoryTest, HeadTypesZoomTheModelAndOthersReturnItBothTweensAlwaysRunning) {
  DressUpEvent::ChangeType(DressType::Necklace);
  // One tween is for the scale and one for the position; both last 1 s, so 1.05 s is past their
  // end.
  EXPECT_EQ(TweenManager::Get().Count(model), 2);
  Advance(1.05);
  EXPECT_EQ(model->localScale(), Vector3(2, 2, 1));
  EXPECT_EQ(model->anchoredPosition(), Vector2(0, -300));
  DressUpEvent::ChangeType(DressType::Coat);
  Advance(1.05);
  EXPECT_EQ(model->localScale(), Vector3(1, 1, 1));
  EXPECT_EQ(model->anchoredPosition(), Vector2(0, 0));
  // Already normal: both tweens run all the same.
  DressUpEvent::ChangeType(DressType::Shoe);
  EXPECT_EQ(TweenManager::Get().Count(model), 2);
  DressUpEvent::Trigger("Other");  // other events leave it alone
  EXPECT_EQ(TweenManager::Get().Count(model), 2);
  // A disabled zoom misses the event: Hair would zoom the model, yet the scale is still 1 after
  // the full time.
  zoom->SetEnabled(false);
  DressUpEvent::ChangeType(DressType::Hair);
  Advance(1.05);
  EXPECT_EQ(model->localScale(), Vector3(1, 1, 1));
}

TEST_F(CategoryTest, AddBtnCopiesTheButtonTemplateWithTheRow) {
  GameObject* plain = ui::Rect("PlainBtn", canvas)->gameObject();
  plain->AddComponent<Class1Btn>();
  plain->SetActive(false);
  categories->btnPrefab = plain;
  // The row has no icon, which the button accepts. The copy keeps the template's name and lands
  // under the manager, where Find looks for it.
  categories->AddBtn({DressType::Pants, nullptr});
  Transform* copy = categories->transform()->Find("PlainBtn");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetComponent<Class1Btn>()->data.type, DressType::Pants);
}

}  // namespace
