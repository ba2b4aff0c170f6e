// The authoring tools of the table-driven dress-up: the type correspondence, the scan of a
// hierarchy named by convention, the data made from it, the wiring of the dress-up onto it and
// the price table export.
#include "dressup/table/dress_up_authoring.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "dressup/dress_up_data_item.h"
#include "dressup/dress_up_system_create3.h"
#include "dressup/table/table_dress_up.h"
#include "dressup/table/table_dress_up_cells.h"
#include "dressup/table/table_dress_up_data.h"
#include "foundation/data/display_savers.h"
#include "foundation/data/read_csv.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {

using namespace platform;
using game::DressType;
using game::DressTypeCorrespondence;
using game::DressUpSystemCreate;
namespace ui = test_support::ui;

using Map = DressTypeCorrespondence::Relationship;

// ------------------------------------------------------------------------------ correspondence

class CorrespondenceTest : public test_support::WorldTest {};

TEST_F(CorrespondenceTest, TheDefaultsComeInOrderAndNamesFindTheirTypes) {
  DressTypeCorrespondence c;
  // With no rows in the list yet, this call fills in the defaults.
  c.OnEnable();
  const Map expected = {{"衣服", DressType::Coat},      {"耳环", DressType::Earring},
                        {"眉毛", DressType::Eyebrow},   {"睫毛", DressType::Eyelash},
                        {"眼影", DressType::EyeShadow}, {"头发", DressType::Hair},
                        {"项链", DressType::Necklace},  {"裤子", DressType::Pants},
                        {"美瞳", DressType::Pupil},     {"鞋", DressType::Shoe}};
  EXPECT_EQ(c.GetAllRelationship(), expected);
  EXPECT_EQ(c.GetDress("鞋"), DressType::Shoe);
  // A name that no row lists gives Error, so callers can tell it from a real type.
  EXPECT_EQ(c.GetDress("帽子"), DressType::Error);
  c.OnEnable();  // rows there: left alone
  EXPECT_EQ(c.dataList.size(), 10u);
}

TEST_F(CorrespondenceTest, ANameListedTwiceLogsOnceAndKeepsItsFirstType) {
  DressTypeCorrespondence c;
  // The second row repeats a name of the first. Only that name is refused; the other name of the
  // same row still gets its type.
  c.dataList = {{DressType::Hair, {"头发"}}, {DressType::Coat, {"衣服", "头发"}}};
  c.result = {{"旧", DressType::Pants}};  // emptied first
  const Map expected = {{"头发", DressType::Hair}, {"衣服", DressType::Coat}};
  EXPECT_EQ(c.GetAllRelationship(), expected);
  // The message names the type that was kept first and the refused one second.
  EXPECT_EQ(log.Count("定义错误，有重复的customName:头发,dressType1:Hair,dressType2:Coat"), 1);
  // Counting the bare prefix as well shows that no other name was reported as a duplicate.
  EXPECT_EQ(log.Count("定义错误"), 1);
  EXPECT_EQ(c.GetDress("头发"), DressType::Hair);
}

TEST_F(CorrespondenceTest, TypesHaveTheirMemberNames) {
  EXPECT_EQ(game::DressTypeName(DressType::EyeShadow), "EyeShadow");
  EXPECT_EQ(game::DressTypeName(DressType::Other16), "Other16");
  // A number outside the named types gives an empty name, so the cast does not have to be guarded
  // by the caller.
  EXPECT_EQ(game::DressTypeName(static_cast<DressType>(27)), "");
}

// ------------------------------------------------------------------------------ the scan

// The hierarchy of the scan: category pictures, icon parents and part sets named by convention.
class AuthoringTest : public test_support::WorldTest {
 protected:
  // Registers the correspondence asset that the scan falls back on, then builds a hierarchy with
  // one example of each naming case. The creator's own correspondence is left unset, so the tests
  // go through the fallback.
  void SetUp() override {
    world().resources().Register<DressTypeCorrespondence>(
        DressUpSystemCreate::kCorrespondenceBase, [] {
          auto c = std::make_shared<DressTypeCorrespondence>();
          c->OnEnable();
          return c;
        });
    creator = Build([&] {
      canvas = ui::ScreenCanvas();
      root = ui::Rect("Authoring", canvas, {0, 0}, {1600, 900});
      auto* c = root->gameObject()->AddComponent<DressUpSystemCreate>();
      // One picture names a single type, one holds two type names, and one names something the
      // correspondence does not list.
      for (const char* name : {"Class1_头发", "Class1_鞋头发", "Class1_帽子"})
        ui::Image(name, root, {0, 0}, {80, 80});
      // A type gets its package from its Class2 set; the Entity sets are then attached to that
      // package by type.
      Set("Class2_头发", 3, {40, 60});
      Set("Class2_鞋", 2, {40, 60});
      Set("Entity1_头发", 3, {100, 50});
      Set("Entity1_鞋", 2, {100, 30});
      // Eye shadow has parts but no Class2 set, so it ends up without a package.
      Set("Entity1_眼影", 1, {20, 20});
      Set("Entity2_头发", 3, {120, 60});
      return c;
    });
  }
  // Makes a set of pictures directly under the root. The order of the children matters, because
  // the index of a child becomes the id of its item when the data is made.
  RectTransform* Set(const std::string& name, int count, Vector2 size) {
    RectTransform* set = ui::Rect(name, root);
    for (int i = 0; i < count; ++i) ui::Image("Piece" + std::to_string(i), set, {0, 0}, size);
    return set;
  }
  // Paths are relative to the root, which holds the sets and, after AddUI, the grids too.
  Transform* Find(const std::string& path) const { return root->transform()->Find(path); }
  // The templates the wiring loads.
  void RegisterTemplates() {
    // Kept out of SetUp so that a test can run AddUI with no templates first and see how each step
    // ends.
    Resources& res = world().resources();
    res.RegisterTemplate(DressUpSystemCreate::kClass2Grid, [] {
      Image* frame = ui::Image("Class2Grid", nullptr, {0, 0}, {200, 600});
      auto* scroll = frame->gameObject()->AddComponent<ScrollRect>();
      scroll->horizontal = false;
      scroll->content = ui::Rect("Content", frame);
      Image* cell = ui::Image("Cell", frame, {0, 0}, {200, 100});
      cell->gameObject()->AddComponent<game::Class2GridAdapterItem>();
      // The cell is a pattern for the grid to work from, so it stays inactive and is not drawn as
      // an item itself.
      cell->gameObject()->SetActive(false);
      auto* grid = frame->gameObject()->AddComponent<game::BasicGridAdapter>();
      grid->cellTemplate = cell->rectTransform();
      // The panel's link to its grid is made inside the template; the tests reach the grid through
      // the panel after AddUI has placed it.
      frame->gameObject()->AddComponent<game::DressClass2Manager>()->gridAdapter = grid;
      return frame->gameObject();
    });
    res.RegisterTemplate(DressUpSystemCreate::kClass2Btn,
                         [] { return ui::Image("Class2Btn", nullptr)->gameObject(); });
    res.RegisterTemplate(DressUpSystemCreate::kClass1Grid, [] {
      RectTransform* grid = ui::Rect("Class1Grid", nullptr);
      grid->gameObject()->AddComponent<game::DressClass1Manager>();
      return grid->gameObject();
    });
    res.RegisterTemplate(DressUpSystemCreate::kClass1Btn,
                         [] { return ui::Image("Class1Btn", nullptr)->gameObject(); });
  }

  Canvas* canvas = nullptr;
  // Carries the creator and is the parent of the scanned sets.
  RectTransform* root = nullptr;
  DressUpSystemCreate* creator = nullptr;
};

TEST_F(AuthoringTest, FindAllChildTransformWalksDepthFirstParentsFirst) {
  Transform* a = Make("A_top")->transform();
  // X lacks the prefix, yet the search goes on below it: A_1 and A_2 are found through X, and both
  // come before A_3 because a branch is finished before its next sibling.
  GameObject* x = Make("X", a->gameObject());
  GameObject* a1 = Make("A_1", x);
  GameObject* a2 = Make("A_2", a1);
  GameObject* a3 = Make("A_3", a->gameObject());
  std::vector<Transform*> found;
  game::FindAllChildTransform(a, "A_", found);
  EXPECT_EQ(found, (std::vector<Transform*>{a, a1->transform(), a2->transform(), a3->transform()}));
  found.clear();
  game::FindAllChildTransform(x->transform(), "A_", found);  // its own only when it matches
  EXPECT_EQ(found, (std::vector<Transform*>{a1->transform(), a2->transform()}));
}

TEST_F(AuthoringTest, TheScanSortsTheHierarchyByTypeInTheCorrespondencesOrder) {
  creator->typePackageList.push_back({DressType::Coat, nullptr});  // emptied first
  creator->SetFilePath();
  ASSERT_NE(creator->correspondence, nullptr);  // the base asset, loaded
  // Three category pictures give two entries: the hat is skipped with a warning, and the Coat
  // entry put in above is gone.
  ASSERT_EQ(creator->typePackageList.size(), 2u);
  EXPECT_EQ(creator->typePackageList[0].dressType, DressType::Hair);
  EXPECT_EQ(creator->typePackageList[0].spriteTran.get(), Find("Class1_头发"));
  // "鞋头发" holds both names: "头发" comes first in the correspondence.
  EXPECT_EQ(creator->typePackageList[1].dressType, DressType::Hair);
  EXPECT_EQ(creator->typePackageList[1].spriteTran.get(), Find("Class1_鞋头发"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Class1_帽子' names no dress-up type"));

  // Hair and Shoe have icon sets. Eye shadow has only a first part set, which is passed over and
  // does not end the scan.
  ASSERT_EQ(creator->PackageList.size(), 2u);
  const game::DressUpResourcePackage* hair = creator->GetDressUpResourcePackage(DressType::Hair);
  ASSERT_NE(hair, nullptr);
  EXPECT_EQ(hair->iconPackage.get(), Find("Class2_头发"));
  EXPECT_EQ(hair->prefab1Package.get(), Find("Entity1_头发"));
  EXPECT_EQ(hair->prefab2Package.get(), Find("Entity2_头发"));
  // The hierarchy has no Entity3 set, so the third slot stays null; callers must expect that.
  EXPECT_EQ(hair->prefab3Package.get(), nullptr);
  const game::DressUpResourcePackage* shoe = creator->GetDressUpResourcePackage(DressType::Shoe);
  ASSERT_NE(shoe, nullptr);
  EXPECT_EQ(shoe->prefab1Package.get(), Find("Entity1_鞋"));
  EXPECT_EQ(creator->GetDressUpResourcePackage(DressType::EyeShadow), nullptr);
  // The message comes from the lookup just made. A count of one shows that the scan had not logged
  // it for the eye shadow parts.
  EXPECT_EQ(log.Count("dressUpResourcePackage is null:EyeShadow"), 1);
}

TEST_F(AuthoringTest, ASecondSetWithoutItsPackageEndsTheScan) {
  // Pants is a known type, but there is no Class2 set for it and so no package to attach this
  // second set to.
  Build([&] { return Set("Entity2_裤子", 1, {10, 10}); });
  // This set would be valid for Hair, so its absence from the package afterwards proves that the
  // scan stopped before the third sets.
  Build([&] { return Set("Entity3_头发", 3, {10, 10}); });
  creator->SetFilePath();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "dressUpResourcePackage is null:Pants"));
  EXPECT_TRUE(log.Contains("the scan ends"));
  const game::DressUpResourcePackage* hair = creator->GetDressUpResourcePackage(DressType::Hair);
  ASSERT_NE(hair, nullptr);
  EXPECT_EQ(hair->prefab3Package.get(), nullptr);  // never reached

  // The scan alone, on its own component, the same way.
  auto* scan = Build([&] { return root->gameObject()->AddComponent<game::MyDressUpManager>(); });
  // This component has no correspondence of its own either, and scans the same root.
  scan->SetFilePath();
  EXPECT_EQ(scan->typePackageList.size(), 2u);
  // Ending the scan early does not undo it: the packages made from the icon sets before the fault
  // are kept.
  EXPECT_EQ(scan->PackageList.size(), 2u);
}

TEST_F(AuthoringTest, WithoutACorrespondenceAnywhereTheScanStopsWithTheError) {
  // Replaces the asset registered in SetUp with null. As the creator's own field is unset too,
  // both sources of the correspondence are gone.
  world().resources().Add<DressTypeCorrespondence>(DressUpSystemCreate::kCorrespondenceBase,
                                                   nullptr);
  // The scan empties this list when it runs, so the entry shows whether it stopped before changing
  // anything.
  creator->typePackageList.push_back({DressType::Coat, nullptr});
  creator->SetFilePath();
  EXPECT_TRUE(log.Contains(LogLevel::Error,
                           "找不到参照关系数据,请手动设置 \n correspondence can't find,please "
                           "manual setting"));
  EXPECT_EQ(creator->typePackageList.size(), 1u);  // untouched
}

// ------------------------------------------------------------------------------ the data

TEST_F(AuthoringTest, CreateDataNeedsAPathAndFillsTheAssetsFromThePackages) {
  // CreateData works on the packages of the scan, so the scan has to come first.
  creator->SetFilePath();
  creator->path = "";
  // The scan has already warned about the hat; without clearing, the count of records below would
  // include it.
  log.Clear();
  creator->CreateData();
  ASSERT_EQ(log.Records().size(), 1u);
  EXPECT_EQ(log.Records()[0].text, "Path is empty");
  // The path is checked before the assets are made, so a refused call leaves none behind.
  EXPECT_EQ(creator->dressData, nullptr);

  // A part tagged already keeps its tag.
  Find("Entity1_鞋")->GetChild(1)->gameObject()->AddComponent<game::DataInt>()->TypeId = 7;
  creator->path = "Out";
  log.Clear();
  creator->CreateData();
  std::vector<std::string> lines;
  for (const LogRecord& r : log.Records()) lines.push_back(r.text);
  // The whole log is compared, so an extra warning or a change in the order of the steps fails
  // here.
  EXPECT_EQ(lines, (std::vector<std::string>{"Start CreateDressClass1Data",
                                             "Start CreateDressClass2Data", "Finish"}));

  ASSERT_NE(creator->dressData, nullptr);
  // One list for each package, in the order of the packages: Hair at 0, Shoe at 1.
  ASSERT_EQ(creator->dressData->GetDataCount(), 2u);
  const game::DressDataList& hair = creator->dressData->GetItem(0);
  EXPECT_EQ(hair.type, DressType::Hair);
  ASSERT_EQ(hair.dressItems.size(), 3u);
  // The sets of a type are matched by child index alone: child 2 of the icon set, of Entity1 and
  // of Entity2 together make item 2. Reordering one set without the others would pair the wrong
  // parts.
  for (int k = 0; k < 3; ++k) {
    const game::DressDataItem& item = hair.dressItems[std::size_t(k)];
    EXPECT_EQ(item.id, k);
    EXPECT_EQ(item.iconPrefab.get(), Find("Class2_头发")->GetChild(k)->gameObject());
    EXPECT_EQ(item.prefab.get(), Find("Entity1_头发")->GetChild(k)->gameObject());
    EXPECT_EQ(item.prefab2.get(), Find("Entity2_头发")->GetChild(k)->gameObject());
    EXPECT_EQ(item.prefab3.get(), nullptr);
    // The part itself is tagged with the id, on the scene object that the item refers to.
    EXPECT_EQ(item.prefab->GetComponent<game::DataInt>()->TypeId, k);
    EXPECT_EQ(item.prefab2->GetComponent<game::DataInt>()->TypeId, k);
  }
  const game::DressDataList& shoe = creator->dressData->GetItem(1);
  EXPECT_EQ(shoe.type, DressType::Shoe);
  ASSERT_EQ(shoe.dressItems.size(), 2u);
  // Without the earlier tag this second child would have got 1.
  EXPECT_EQ(shoe.dressItems[1].prefab->GetComponent<game::DataInt>()->TypeId, 7);

  // One entry for each sorted category picture, not for each type, so Hair appears twice: once for
  // its plain picture and once for the one with two names.
  ASSERT_EQ(creator->dressClass1Data->GetDataCount(), 2);
  EXPECT_EQ(creator->dressClass1Data->GetItem(1).type, DressType::Hair);
  EXPECT_EQ(creator->dressClass1Data->GetItem(1).iconPrefab.get(),
            Find("Class1_鞋头发")->gameObject());
  ASSERT_EQ(creator->dressClass2Data->GetDataCount(), 2);
  // The second level keeps ids only; they are the ids of the items in the dress data, which a
  // reader needs to reach the parts.
  EXPECT_EQ(creator->dressClass2Data->GetItem(0).dressItems, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(creator->dressClass2Data->GetItem(1).type, DressType::Shoe);
  EXPECT_EQ(creator->dressClass2Data->GetItem(1).dressItems, (std::vector<int>{0, 1}));

  // A list of its own: ids by child order, templates unset.
  const game::DressDataList made = DressUpSystemCreate::CreateDataList(
      DressType::Pupil, Find("Class2_鞋"), nullptr, nullptr, nullptr);
  EXPECT_EQ(made.type, DressType::Pupil);
  ASSERT_EQ(made.dressItems.size(), 2u);
  EXPECT_EQ(made.dressItems[1].id, 1);
  // CreateDataList leaves the picture unset even when given a set, whereas the items made through
  // CreateData above have theirs.
  EXPECT_EQ(made.dressItems[1].iconPrefab.get(), nullptr);
}

// ------------------------------------------------------------------------------ the wiring

TEST_F(AuthoringTest, AddUIWiresTheModelTheCategoryButtonsAndTheItemGrid) {
  // The order is fixed: templates and scan first, then the data from the packages, and AddUI last,
  // since it hands the made assets to the components.
  RegisterTemplates();
  creator->SetFilePath();
  creator->CreateData();
  creator->AddUI();
  auto* model = creator->GetComponent<game::DressModelManager>();
  ASSERT_NE(model, nullptr);
  // The model, the panel and the creator share one data asset, so they agree on ids.
  EXPECT_EQ(model->dressData, creator->dressData);
  // One entry for each package: the first part set becomes transform1 and the second transform2.
  ASSERT_EQ(model->entityPaths.size(), 2u);
  EXPECT_EQ(model->entityPaths[0].dressType, DressType::Hair);
  EXPECT_EQ(model->entityPaths[0].transform1.get(), Find("Entity1_头发"));
  EXPECT_EQ(model->entityPaths[0].transform2.get(), Find("Entity2_头发"));
  EXPECT_EQ(model->entityPaths[1].transform1.get(), Find("Entity1_鞋"));

  // The button goes onto the existing picture in the hierarchy; no new object is made for it.
  auto* button = Find("Class1_头发")->GetComponent<game::Class1Btn>();
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->data.type, DressType::Hair);
  // The scan did not sort the hat, so AddUI has no type to give it and passes it by.
  EXPECT_EQ(Find("Class1_帽子")->GetComponent<game::Class1Btn>(), nullptr);
  EXPECT_EQ(Find("Class1Grid"), nullptr);  // no category grid unless asked
  Transform* grid = Find("Class2Grid");
  ASSERT_NE(grid, nullptr);
  auto* panel = grid->GetComponent<game::DressClass2Manager>();
  EXPECT_EQ(panel->dressClass2Data, creator->dressClass2Data);
  EXPECT_EQ(panel->dressData, creator->dressData);
  // The panel holds the template itself, the same object that loading it again returns, and not a
  // placed copy.
  EXPECT_EQ(panel->btnPrefab.get(),
            world().resources().LoadTemplate(DressUpSystemCreate::kClass2Btn));

  // Leaves the first part of each set showing, which gives the later change a known start.
  creator->SetDefaultModel();
  // Lists the indexes of the children switched on by themselves, whatever the state of their
  // parents.
  auto shown = [&](const std::string& set) {
    std::vector<int> out;
    Transform* t = Find(set);
    for (int i = 0; i < t->childCount(); ++i)
      if (t->GetChild(i)->gameObject()->activeSelf()) out.push_back(i);
    return out;
  };
  EXPECT_EQ(shown("Entity1_头发"), std::vector<int>{0});
  EXPECT_EQ(shown("Entity2_头发"), std::vector<int>{0});
  EXPECT_EQ(shown("Entity1_鞋"), std::vector<int>{0});

  // The dress-up runs on what was built: the picture opens Hair, the third item shows.
  button->BtnClick();
  EXPECT_EQ(panel->dressType, DressType::Hair);
  EXPECT_EQ(panel->gridAdapter->GetItemsCount(), 3);
  // The event carries just an item id. The type is the one the panel opened last, here Hair, so
  // both hair sets change and the shoes keep their first part.
  game::DressUpEvent::ChangeItem(2);
  EXPECT_EQ(shown("Entity1_头发"), std::vector<int>{2});
  EXPECT_EQ(shown("Entity2_头发"), std::vector<int>{2});
  EXPECT_EQ(shown("Entity1_鞋"), std::vector<int>{0});
}

TEST_F(AuthoringTest, TheCategoryGridComesOnlyWhenAskedAndAMissingTemplateEndsItsStep) {
  creator->SetFilePath();
  creator->CreateData();
  // Asks for the category grid and turns off the buttons on the pictures, so AddUI now attempts
  // both grids.
  creator->CreateList1 = true;
  creator->CreateAllButton1 = false;
  creator->AddUI();  // no templates at all
  // One message for each grid. A missing template ends only its own step, as the model added to
  // the creator shows below.
  EXPECT_EQ(log.Count("不存在的prefab"), 2);
  EXPECT_EQ(Find("Class1_头发")->GetComponent<game::Class1Btn>(), nullptr);
  EXPECT_NE(creator->GetComponent<game::DressModelManager>(), nullptr);

  RegisterTemplates();
  // The same creator can be wired again once the templates exist; the failed attempt does not
  // block it.
  creator->AddUI();
  Transform* grid = Find("Class1Grid");
  ASSERT_NE(grid, nullptr);
  auto* categories = grid->GetComponent<game::DressClass1Manager>();
  EXPECT_EQ(categories->dressClass1Data, creator->dressClass1Data);
  EXPECT_EQ(categories->btnPrefab.get(),
            world().resources().LoadTemplate(DressUpSystemCreate::kClass1Btn));

  GameObject* go = Find("Class1_帽子")->gameObject();
  creator->DisableGameObject(go);
  EXPECT_FALSE(go->activeSelf());
  EXPECT_EQ(creator->CreatePrefab(), nullptr);
}

TEST_F(AuthoringTest, TheBuilderNamesItselfBeforeItsFirstFrame) {
  StepFrames(1);
  // The message carries the name of the object the component sits on, and appears once.
  EXPECT_EQ(log.Count("DressUpSystemCreate on Authoring"), 1);
}

// ------------------------------------------------------------------------------ prices

// Two controllers' item buttons: Hair h1-h3, Shoe s1 on the first, Coat c1 on the second.
class PricesTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    Build([&] {
      first = Make("First")->AddComponent<game::DressUpSystemCreate3>();
      second = Make("Second")->AddComponent<game::DressUpSystemCreate3>();
      for (const char* item : {"h1", "h2", "h3"}) Button(first, "Hair", item);
      Button(first, "Shoe", "s1");
      Button(second, "Coat", "c1");
      csv = Make("Csv")->AddComponent<game::ItemInfo2CSV>();
      // The export goes through the controllers in this order, and through each one's items in
      // list order, which fixes the row numbers the tests read.
      csv->dressUpSystemCreates = {first, second};
      return csv;
    });
  }
  // Makes a record under its owner and appends it to the owner's list. Tests call it after SetUp
  // as well, because the export reads the list when it runs.
  void Button(game::DressUpSystemCreate3* owner, const std::string& type, const std::string& item) {
    auto* record =
        Make(type + "_" + item, owner->gameObject())->AddComponent<game::DressUpDataItem>();
    record->typeName = type;
    record->itemName = item;
    owner->class2DataList.push_back(record);
  }
  // Reads the exported file with the game's own line parser, so a test checks that writer and
  // reader agree and not just the raw text.
  std::vector<game::CsvRow> ReadBack() const {
    auto text = Files::ReadText(Folders::Assets() / "ConstData/fuzhuangprice.csv");
    // This check does not stop the helper: an unreadable file fails the test and then counts as
    // empty text.
    EXPECT_TRUE(text) << text.error();
    std::vector<game::CsvRow> rows;
    std::string all = text ? *text : "";
    std::size_t start = 0;
    while (start < all.size()) {
      // Rows are split before quotes are looked at, so a row break inside a name would cut its row
      // in two.
      std::size_t end = all.find("\r\n", start);
      // A last row without a line ending runs to the end of the text; the step of two then ends
      // the loop.
      if (end == std::string::npos) end = all.size();
      rows.push_back(game::MyReadCSV::ParseLine(std::string_view(all).substr(start, end - start)));
      start = end + 2;
    }
    return rows;
  }

  game::DressUpSystemCreate3* first = nullptr;
  game::DressUpSystemCreate3* second = nullptr;
  game::ItemInfo2CSV* csv = nullptr;
};

TEST_F(PricesTest, EachItemGetsAPriceFromItsTypesFirstRange) {
  // The maximum is left out of a range, so 100 to 101 can only give 100. The second Hair range
  // would give 7, which makes a wrong choice of range visible.
  csv->itemInfoList = {{"Hair", 100, 101}, {"Shoe", 50, 51}, {"Hair", 7, 8}};
  csv->ToCsv();
  const auto rows = ReadBack();
  ASSERT_EQ(rows.size(), 6u);
  EXPECT_EQ(rows[0], (game::CsvRow{"typeName", "itemName", "描述", "价格"}));
  // The item name fills the description column as well.
  EXPECT_EQ(rows[1], (game::CsvRow{"Hair", "h1", "h1", "100"}));
  EXPECT_EQ(rows[3], (game::CsvRow{"Hair", "h3", "h3", "100"}));
  EXPECT_EQ(rows[4], (game::CsvRow{"Shoe", "s1", "s1", "50"}));
  EXPECT_EQ(rows[5], (game::CsvRow{"Coat", "c1", "c1", "0"}));  // no range
}

TEST_F(PricesTest, ARangeDrawsFromItsMinimumUpToBelowItsMaximum) {
  // A fixed seed makes the drawn prices the same on each run.
  world().random().Seed(7);
  for (int i = 0; i < 60; ++i) Button(first, "Hair", "x" + std::to_string(i));
  // A range with equal ends has nothing below its maximum; it gives the minimum, 5.
  csv->itemInfoList = {{"Hair", 100, 200}, {"Shoe", 5, 5}};
  csv->ToCsv();
  bool low = false, high = false;
  for (const auto& row : ReadBack()) {
    if (row[0] == "Shoe") {
      EXPECT_EQ(row[3], "5");
    }
    // This also skips the header, whose price cell is not a number and would make stoi throw.
    if (row[0] != "Hair") continue;
    const int price = std::stoi(row[3]);
    EXPECT_GE(price, 100);
    EXPECT_LE(price, 199);
    // With 63 hair prices both halves of the range should turn up; a draw stuck at the minimum
    // would leave high false.
    low = low || price < 150;
    high = high || price >= 150;
  }
  EXPECT_TRUE(low && high);
}

TEST_F(PricesTest, NamesHoldingSeparatorsOrQuotesReadBackAsWritten) {
  Button(second, "Coat", "a,b");
  Button(second, "Coat", "\"x");
  csv->itemInfoList = {{"Coat", 3, 3}};
  csv->ToCsv();
  const auto rows = ReadBack();
  // The header, the five items of SetUp and the two added here. The new ones belong to the second
  // controller and come after c1, at 6 and 7.
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[6], (game::CsvRow{"Coat", "a,b", "a,b", "3"}));
  EXPECT_EQ(rows[7], (game::CsvRow{"Coat", "\"x", "\"x", "3"}));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));

  // A name holding a row break cannot be read back: said, as the table's writer says it.
  Button(second, "Coat", "two\r\nlines");
  csv->ToCsv();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be read back"));
}

}  // namespace
