// The scene-state savers: shown items, the item shown in turn, a scroll bar's value and a set of
// placed objects, each kept in the stored settings.
#include "foundation/data/display_savers.h"

#include <gtest/gtest.h>

#include "platform/io/sqlite_store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::DisplaySL;
using game::GameObjectInfo;
using game::GameObjectInfoJson;
using game::GameObjectSL;
using game::RandomDisplay;
using game::ScrollViewValueSave;

class DisplaySLTest : public test_support::WorldTest {
 protected:
  // Three items A, B, C under one parent; the saver lists them.
  DisplaySL* MakeSaver(bool autoLoad = false, bool withIndex = true) {
    // The settings are made inside Build so that the saver has them when it starts up. With
    // AutoLoad on, loading already happens by the time Build returns, and it needs both the key
    // and the item list from Init.
    return Build([&] {
      GameObject* parent = Make("Items");
      for (const char* name : {"A", "B", "C"}) items.push_back(Make(name, parent));
      auto* saver = Make("Saver")->AddComponent<DisplaySL>();
      saver->keyName = "shown";
      saver->AutoLoad = autoLoad;
      saver->saveWithIndex = withIndex;
      saver->displayParents = {parent->transform()};
      saver->Init();
      return saver;
    });
  }
  // Reports which items are switched on, in the order A, B, C. This is also the order of the
  // stored indices.
  std::vector<bool> Active() const {
    std::vector<bool> out;
    for (GameObject* go : items) out.push_back(go->activeSelf());
    return out;
  }
  std::vector<GameObject*> items;
};

TEST_F(DisplaySLTest, InitListsTheChildrenOfEveryParent) {
  DisplaySL* saver = MakeSaver();
  ASSERT_EQ(saver->displayItems.size(), 3u);
  EXPECT_EQ(saver->displayItems[2]->gameObject(), items[2]);
}

// A is just below the limit and B exactly on it, while C has no CanvasGroup and counts as fully
// visible. Each index is followed by a bar, the last one included.
TEST_F(DisplaySLTest, OnlyActiveItemsAtAlphaPointNineOrMoreAreSaved) {
  DisplaySL* saver = MakeSaver();
  items[0]->AddComponent<CanvasGroup>()->SetAlpha(0.89f);
  items[1]->AddComponent<CanvasGroup>()->SetAlpha(0.9f);
  saver->Save();
  EXPECT_EQ(Prefs::GetString("shown"), "1|2|");
  items[2]->SetActive(false);
  saver->Save();
  // C is inactive now and A still too faint. The new text replaces the old one and is not added to
  // it.
  EXPECT_EQ(Prefs::GetString("shown"), "1|");
}

TEST_F(DisplaySLTest, LoadShowsExactlyTheStoredItems) {
  DisplaySL* saver = MakeSaver();
  // The indices are stored out of order on purpose, since their order must not matter. B is active
  // before and absent from the text, so loading has to switch it off.
  Prefs::SetString("shown", "2|0|");
  saver->Load();
  EXPECT_EQ(Active(), (std::vector<bool>{true, false, true}));
}

TEST_F(DisplaySLTest, NameModeStoresNames) {
  // The second false selects names in place of indices, both for writing and for reading back.
  DisplaySL* saver = MakeSaver(false, false);
  items[1]->SetActive(false);
  saver->Save();
  EXPECT_EQ(Prefs::GetString("shown"), "A|C|");
  Prefs::SetString("shown", "B|");
  saver->Load();
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
}

TEST_F(DisplaySLTest, NothingShownStoresNothingThatLoadingWouldApply) {
  DisplaySL* saver = MakeSaver();
  saver->Clear();
  EXPECT_EQ(Active(), (std::vector<bool>{false, false, false}));
  EXPECT_FALSE(Prefs::HasKey("shown"));  // Clear stores nothing
  saver->Save();
  // The fallback x would come back if the key were missing, so this shows that Save did write an
  // entry.
  EXPECT_EQ(Prefs::GetString("shown", "x"), "");
  items[1]->SetActive(true);
  saver->Load();  // the empty text changes nothing
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
}

TEST_F(DisplaySLTest, AutoLoadAppliesAtCreationAndAgainBeforeTheFirstFrame) {
  Prefs::SetString("shown", "1|");
  MakeSaver(true);
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
  // A is not in the stored text. Seeing it switched off again after one frame proves the second
  // load, since the first had already happened.
  items[0]->SetActive(true);  // changed between creation and the first frame
  StepFrames(1);
  EXPECT_EQ(Active(), (std::vector<bool>{false, true, false}));
}

class RandomDisplayTest : public test_support::WorldTest {
 protected:
  // Registers a scene whose builder runs on every load, so each load is a fresh start of the
  // component. The builder runs after this function has returned, which is why count and inOrder
  // are captured by value.
  void AddShowScene(int count, bool inOrder) {
    AddScene("Show", [count, inOrder] {
      auto* display = GameObject::Create("Display")->AddComponent<RandomDisplay>();
      display->isDisplayByOrder = inOrder;
      for (int i = 0; i < count; ++i)
        display->items.emplace_back(
            GameObject::Create("Item" + std::to_string(i), display->transform())->transform());
    });
  }
  // Loads the scene and returns the index of the one active item (-1 for none, -2 for more).
  int StartAndShown() {
    world().scenes().LoadScene("Show");
    StepFrames(2);
    // The first active item replaces -1 with its index, and a further one turns the result into
    // -2, where it stays. With items 0 and 2 active it goes -1, 0, -2.
    int shown = -1;
    for (auto* display : FindObjectsOfType<RandomDisplay>())
      for (std::size_t i = 0; i < display->items.size(); ++i)
        if (display->items[i]->gameObject()->activeSelf()) shown = shown == -1 ? int(i) : -2;
    return shown;
  }
};

TEST_F(RandomDisplayTest, OrderModeShowsTheNextItemAtEveryStart) {
  AddShowScene(3, true);
  std::vector<int> shown;
  for (int i = 0; i < 4; ++i) shown.push_back(StartAndShown());
  // The index lives in the stored settings and so survives the scene change. After the third item
  // it wraps, and the fourth start shows and stores 0 again.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0}));
  EXPECT_EQ(Prefs::GetInt("RandomDisplay"), 0);
}

TEST_F(RandomDisplayTest, WithoutItemsTheStoredIndexStillCounts) {
  AddShowScene(0, true);
  StartAndShown();
  // The fallback of -5 tells a stored 0 apart from a missing key. With no items there is no size
  // to wrap at, and the index moves from 0 to 1.
  EXPECT_EQ(Prefs::GetInt("RandomDisplay", -5), 0);
  StartAndShown();
  EXPECT_EQ(Prefs::GetInt("RandomDisplay", -5), 1);
}

TEST_F(RandomDisplayTest, RandomModeShowsOneItemAndStoresNothing) {
  AddShowScene(3, false);
  for (int i = 0; i < 5; ++i) {
    const int shown = StartAndShown();
    // The lower limit also rejects -1 for no active item and -2 for several, so exactly one item
    // is shown.
    EXPECT_GE(shown, 0);
    EXPECT_LT(shown, 3);
  }
  EXPECT_FALSE(Prefs::HasKey("RandomDisplay"));
}

class ScrollViewValueSaveTest : public test_support::WorldTest {
 protected:
  // A scroll view with a horizontal bar and the saver on the view's object.
  Scrollbar* BuildView() {
    // The scroll view gets its bar before the saver is added, and all of it happens inside Build,
    // so the saver finds the bar when it starts.
    return Build([&] {
      GameObject* view = Make("View");
      view->SetTransformType(RectTransform::StaticType());
      auto* bar = Make("Bar", view)->AddComponent<Scrollbar>();
      view->AddComponent<ScrollRect>()->horizontalScrollbar = bar;
      view->AddComponent<ScrollViewValueSave>()->defValue = 0.25f;
      return bar;
    });
  }
};

// Plays two runs against one settings file. The second opens the file anew and builds a new view,
// so the value can reach it only through the file.
TEST_F(ScrollViewValueSaveTest, TheValueSurvivesASecondRun) {
  const auto file = TempDir() / "settings.db";
  Prefs::Use(SqliteStore::Open(file));
  Scrollbar* bar = BuildView();
  StepFrames(1);
  EXPECT_FLOAT_EQ(bar->value(), 0.25f);  // the default, saved back at once
  EXPECT_FLOAT_EQ(Prefs::GetFloat("ScrollView1_floatValue"), 0.25f);
  // The test calls no save after this, so the saver must store the change by itself. 0.7 differs
  // from the default of 0.25, so a lost value would show in the second run.
  bar->SetValue(0.7f);

  Prefs::Use(nullptr);  // the run ends
  Prefs::Use(SqliteStore::Open(file));
  AddScene("Again", [&] { BuildView(); });
  world().scenes().LoadScene("Again");
  StepFrames(2);
  auto* again = FindObjectOfType<Scrollbar>();
  ASSERT_NE(again, nullptr);
  EXPECT_FLOAT_EQ(again->value(), 0.7f);
  // Removes the stored entry, so that a later run would start from the default again.
  FindObjectOfType<ScrollViewValueSave>()->ClearSave();
  EXPECT_FALSE(Prefs::HasKey("ScrollView1_floatValue"));
}

TEST_F(ScrollViewValueSaveTest, WithoutAScrollBarNothingHappens) {
  Build([&] { Make("Lonely")->AddComponent<ScrollViewValueSave>(); });
  StepFrames(1);
  // The default is not stored either when there is no bar to apply it to.
  EXPECT_FALSE(Prefs::HasKey("ScrollView1_floatValue"));
}

class GameObjectSLTest : public test_support::WorldTest {
 protected:
  // Registers two templates that carry their own name in a GameObjectInfo. The name is captured by
  // value because the builder runs later, when the loop variable is gone.
  void SetUp() override {
    for (const char* name : {"Seat", "Lamp"})
      world().resources().RegisterTemplate(name, [name] {
        auto* go = GameObject::Create(name);
        go->AddComponent<GameObjectInfo>()->valueName = name;
        return go;
      });
  }
  // Makes a saver that knows both templates and has a parent of its own. Tests call it a second
  // time with another parent, so that loaded objects do not mix with the placed ones.
  GameObjectSL* MakeSaver(const char* parentName) {
    return Build([&] {
      auto* saver = Make("Saver")->AddComponent<GameObjectSL>();
      saver->itemParent = Make(parentName)->transform();
      for (const char* name : {"Seat", "Lamp"})
        saver->prefabs.emplace_back(world().resources().LoadTemplate(name));
      return saver;
    });
  }
  // Places a copy of a template under the saver's parent. The values are local ones, as these are
  // what a record holds.
  GameObject* Place(GameObjectSL* saver, const char* templ, Vector3 pos, Vector3 angles,
                    Vector3 scale) {
    GameObject* go = Instantiate(*world().resources().LoadTemplate(templ), saver->itemParent.get());
    go->transform()->SetLocalPosition(pos);
    go->transform()->SetLocalEulerAngles(angles);
    go->transform()->SetLocalScale(scale);
    return go;
  }
};

TEST_F(GameObjectSLTest, PlacedObjectsComeBackFromTheirTemplates) {
  GameObjectSL* saver = MakeSaver("Room");
  Place(saver, "Seat", {1.5f, -2, 0}, {0, 0, 30}, {2, 2, 1});
  Place(saver, "Lamp", {0.1f, 0.2f, 0.3f}, {10, 20, 0}, {0.5f, 1, 1});
  saver->Save();
  const std::string stored = Prefs::GetString("GameObjectSLKey");
  // Position 1 means that the text starts with the opening brace and that the name is the first
  // field of the record.
  EXPECT_EQ(stored.find("\"name\":\"Seat\""), 1u);
  EXPECT_NE(stored.find("|$|{\"name\":\"Lamp\""), std::string::npos);
  // The separator also follows the last record, so reading has to accept an empty piece at the
  // end.
  EXPECT_TRUE(stored.ends_with("|$|"));

  // Starts with an empty parent, so the two children found after loading must have come from the
  // stored text. Their order is that of the records.
  GameObjectSL* loader = MakeSaver("EmptyRoom");
  loader->Load();
  const auto& children = loader->itemParent->children();
  ASSERT_EQ(children.size(), 2u);
  EXPECT_EQ(children[0]->gameObject()->name(), "Seat");
  EXPECT_EQ(children[0]->localPosition(), (Vector3{1.5f, -2, 0}));
  EXPECT_EQ(children[0]->localEulerAngles(), (Vector3{0, 0, 30}));
  EXPECT_EQ(children[0]->localScale(), (Vector3{2, 2, 1}));
  EXPECT_EQ(children[1]->gameObject()->name(), "Lamp");
  EXPECT_EQ(children[1]->localPosition(), (Vector3{0.1f, 0.2f, 0.3f}));
  EXPECT_EQ(children[1]->localEulerAngles(), (Vector3{10, 20, 0}));
  EXPECT_EQ(children[1]->localScale(), (Vector3{0.5f, 1, 1}));

  loader->Load();  // loading again adds to what is there
  EXPECT_EQ(loader->itemParent->childCount(), 4);
}

TEST_F(GameObjectSLTest, AMissingTemplateIsLoggedAndSkipped) {
  // No template is called Sofa. The Lamp record leaves out angles and scale, and a missing scale
  // has to read as one, because zero would make the object vanish.
  Prefs::SetString(
      "GameObjectSLKey",
      "{\"name\":\"Sofa\"}|$|{\"name\":\"Lamp\",\"localPos\":{\"x\":3,\"y\":0,\"z\":0}}|$|");
  GameObjectSL* loader = MakeSaver("Room");
  loader->Load();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "找不到预制件:Sofa"));
  ASSERT_EQ(loader->itemParent->childCount(), 1);
  EXPECT_EQ(loader->itemParent->GetChild(0)->localPosition(), (Vector3{3, 0, 0}));
  EXPECT_EQ(loader->itemParent->GetChild(0)->localScale(), (Vector3{1, 1, 1}));
}

TEST_F(GameObjectSLTest, ABadRecordIsLoggedAndTheRestLoads) {
  // Five records: two good ones, one that is no JSON, one whose name is a number, and an empty one
  // between two separators. The bad ones must not stop the reading, so Lamp at the end still
  // loads.
  Prefs::SetString("GameObjectSLKey",
                   "{\"name\":\"Seat\"}|$|not json|$|{\"name\":5}|$||$|{\"name\":\"Lamp\"}|$|");
  GameObjectSL* loader = MakeSaver("Room");
  loader->Load();
  EXPECT_EQ(loader->itemParent->childCount(), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not json"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "{\"name\":5}"));
}

TEST_F(GameObjectSLTest, AChildWithoutInfoIsSavedUnderItsObjectName) {
  GameObjectSL* saver = MakeSaver("Room");
  Make("Seat", saver->itemParent->gameObject());  // a plain object named like a template
  saver->Save();
  // The missing component is reported, but the object is still saved. Its name matches a template,
  // so loading can build it again.
  EXPECT_TRUE(log.Contains(LogLevel::Error, "'Seat' has no GameObjectInfo"));
  GameObjectSL* loader = MakeSaver("EmptyRoom");
  loader->Load();
  ASSERT_EQ(loader->itemParent->childCount(), 1);
  EXPECT_EQ(loader->itemParent->GetChild(0)->gameObject()->name(), "Seat");
}

TEST_F(GameObjectSLTest, RecordsReadBackExactly) {
  // The values include 0.1 and 1e-7, which have no exact binary form. The text must carry enough
  // digits to give back the very same floats, since the comparisons allow no error.
  GameObjectInfoJson info{"Seat", {0.1f, -3.25f, 1e-7f}, {0, 359.5f, 90}, {1, 2, 3}};
  const auto back = GameObjectInfoJson::FromJson(info.ToJson());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "Seat");
  EXPECT_EQ(back->localPos, info.localPos);
  EXPECT_EQ(back->localAngle, info.localAngle);
  EXPECT_EQ(back->localScale, info.localScale);
  // Valid JSON of the wrong kind, an array in place of an object, is refused as well, and the
  // result carries a message that is not empty.
  const auto bad = GameObjectInfoJson::FromJson("[1]");
  EXPECT_FALSE(bad);
  EXPECT_FALSE(bad.error().empty());
}

TEST_F(GameObjectSLTest, InfoNamesItselfOrItsParentForAPrefabObject) {
  // An object named prefab has a name that identifies no template, so its parent's name, Chair, is
  // taken. The second object has another name and keeps its own.
  auto* info = Build([&] { return Make("prefab", Make("Chair"))->AddComponent<GameObjectInfo>(); });
  info->EditorInitWithSelf();
  EXPECT_EQ(info->valueName, "Chair");
  auto* plain = Build([&] { return Make("Table")->AddComponent<GameObjectInfo>(); });
  plain->EditorInitWithSelf();
  EXPECT_EQ(plain->valueName, "Table");
}

}  // namespace
