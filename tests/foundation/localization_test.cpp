// Localised items following the language event, and the translation table.
#include <gtest/gtest.h>

#include "foundation/language/app_language.h"
#include "foundation/language/localization_items.h"
#include "foundation/language/mul_language_manager.h"
#include "foundation/services/singleton.h"
#include "platform/image/sprite.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::MulLanguageManager;
using game::MulLanguageScriptableObject;
using game::MyAppLanguageType;
using game::MyLanguageEvent;
using game::MyLocalizationGOItem;
using game::MyLocalizationImageItem;
using game::MyLocalizationNull;
using game::MyLocalizationTextItem;
using game::MyLocalizationTextItem2;
using Row = MulLanguageManager::MulLanguageClass;

// Starts each test with Chinese stored and no translation table registered. A test that needs rows
// calls AddTable before the manager is first used, because the manager has its rows by the time
// Instance() returns.
class LocalizationTest : public test_support::WorldTest {
 protected:
  void SetUp() override { SetLanguage(MyAppLanguageType::Chinese); }
  // Writes the stored preference and nothing else. Items already on screen keep their old content
  // until an UpdateValue reaches them.
  static void SetLanguage(MyAppLanguageType type) {
    Prefs::SetInt("MyAppLanguage", static_cast<int>(type));
  }
  // Switches the stored language and tells the items, as the language panel does.
  static void SwitchTo(MyAppLanguageType type) {
    // The language must be stored before the event goes out: items read the preference while
    // handling UpdateValue, so in the opposite order they would show the previous language.
    SetLanguage(type);
    MyLanguageEvent::UpdateValue();
  }
  void AddTable(std::vector<Row> rows) {
    auto asset = std::make_shared<MulLanguageScriptableObject>();
    asset->dataList = std::move(rows);
    // The path has to match the one the manager loads from; without an asset there the manager
    // logs a warning naming this path and starts empty.
    world().resources().Add<MulLanguageScriptableObject>("ConstData/通用翻译", asset);
  }
  // The default size of 20 is also the expected value for untouched text in the font size test, so
  // the two have to change together.
  Text* MakeText(const std::string& content, int fontSize = 20) {
    Text* text = kit::Text("Label", nullptr, content);
    text->SetFontSize(fontSize);
    return text;
  }
};

TEST_F(LocalizationTest, ObjectItemsShowTheirLanguageFromTheFirstFrame) {
  auto* item = Build([&] {
    auto* item = Make("Item")->AddComponent<MyLocalizationGOItem>();
    item->chineseGO = Make("Chinese", item->gameObject());
    item->englishGO = Make("English", item->gameObject());
    return item;
  });
  // No event has been raised yet, so the item must have picked its object from the stored language
  // by itself by the end of this frame.
  StepFrames(1);
  EXPECT_TRUE(item->chineseGO->activeSelf());
  EXPECT_FALSE(item->englishGO->activeSelf());
  SwitchTo(MyAppLanguageType::English);
  EXPECT_FALSE(item->chineseGO->activeSelf());
  EXPECT_TRUE(item->englishGO->activeSelf());
  EXPECT_TRUE(log.Contains(" Receive message: UpdateValue"));
}

TEST_F(LocalizationTest, ItemsFollowTheEventOnlyWhileEnabled) {
  auto* item = Build([&] {
    auto* item = Make("Item")->AddComponent<MyLocalizationGOItem>();
    item->chineseGO = Make("Chinese");
    item->englishGO = Make("English");
    return item;
  });
  StepFrames(1);
  item->SetEnabled(false);
  SwitchTo(MyAppLanguageType::English);
  EXPECT_TRUE(item->chineseGO->activeSelf());  // missed it
  // Enabling again does not catch up on the missed change. English is already stored, yet the
  // Chinese object stays active until the next UpdateValue arrives below.
  item->SetEnabled(true);
  MyLanguageEvent::Trigger("Other");  // logged, ignored
  EXPECT_TRUE(item->chineseGO->activeSelf());
  EXPECT_TRUE(log.Contains(" Receive message: Other"));
  MyLanguageEvent::UpdateValue();
  EXPECT_TRUE(item->englishGO->activeSelf());
}

TEST_F(LocalizationTest, TextItemsChangeTheFontSizeOnlyAboveZero) {
  struct Case {
    int size;
    int expected;
  };
  // Sizes 0 and -1 leave the 20 given by MakeText, while 30 is applied. Each pass makes a new
  // text, so it starts from 20 and not from the 44 that the previous pass ended with.
  for (const Case c : {Case{0, 20}, Case{-1, 20}, Case{30, 30}}) {
    Text* text = MakeText("old");
    auto* item = text->gameObject()->AddComponent<MyLocalizationTextItem>();
    item->chineseValue = "中文";
    item->englishValue = "English";
    item->englishFontSize = c.size;
    // A positive Chinese size is applied in every case, which shows that the two languages' sizes
    // are judged separately.
    item->chineseFontSize = 44;
    SetLanguage(MyAppLanguageType::English);
    // Called directly, so this test needs neither a frame nor the event; the item reads the
    // language stored just before.
    item->UpdateValue();
    EXPECT_EQ(text->text(), "English");
    EXPECT_EQ(text->fontSize(), c.expected) << c.size;
    SetLanguage(MyAppLanguageType::Chinese);
    item->UpdateValue();
    EXPECT_EQ(text->text(), "中文");
    EXPECT_EQ(text->fontSize(), 44);
  }
}

TEST_F(LocalizationTest, ImageItemsSwapSprites) {
  auto chinese = kit::SolidSprite({255, 0, 0, 255});
  auto english = kit::SolidSprite({0, 0, 255, 255});
  Image* image = kit::Image("Flag", nullptr);
  image->SetSprite(chinese);
  auto* item = image->gameObject()->AddComponent<MyLocalizationImageItem>();
  // Captures the sprite the image shows at this moment into chineseImg, so the matching sprite has
  // to be set before each capture call.
  item->GetChineseImage();
  image->SetSprite(english);
  item->GetEnglishImage();
  EXPECT_EQ(item->chineseImg, chinese);
  EXPECT_EQ(item->englishImg, english);
  // The image still shows the English sprite from the second capture. This frame puts the Chinese
  // one back because Chinese is the stored language.
  StepFrames(1);
  EXPECT_EQ(image->sprite(), chinese);
  SwitchTo(MyAppLanguageType::English);
  EXPECT_EQ(image->sprite(), english);
}

TEST_F(LocalizationTest, TheNullItemOnlyListens) {
  Build([&] { Make("Nothing")->AddComponent<MyLocalizationNull>(); });
  StepFrames(1);
  MyLanguageEvent::UpdateValue();
  // One raise with one listening item leaves exactly one record.
  EXPECT_EQ(log.Count(" Receive message: UpdateValue"), 1);
}

TEST_F(LocalizationTest, TableTextsFollowTheLanguageWithoutAReload) {
  // The columns are key, Chinese text, English text, English font size and Chinese font size.
  AddTable({{"开始", "开始", "Start", -1, -1}});
  Text* text = MakeText("开始", 36);
  text->gameObject()->AddComponent<MyLocalizationTextItem2>();
  StepFrames(1);
  EXPECT_EQ(text->text(), "开始");
  EXPECT_TRUE(text->resizeTextForBestFit);
  // The size the text had before, 36, becomes the upper limit of best fit, so a longer translation
  // can shrink but not grow past it.
  EXPECT_EQ(text->resizeTextMaxSize, 36);
  SwitchTo(MyAppLanguageType::English);
  EXPECT_EQ(text->text(), "Start");
  SwitchTo(MyAppLanguageType::Chinese);  // looked up by the first key, not by "Start"
  EXPECT_EQ(text->text(), "开始");
  // A second round trip proves that the key survives. Had the item looked up its current text,
  // "Start" would have been added as a new key and the row count below would be 2.
  SwitchTo(MyAppLanguageType::English);
  EXPECT_EQ(text->text(), "Start");
  EXPECT_EQ(MulLanguageManager::Instance()->dataList.size(), 1u);  // no row for "Start"
}

TEST_F(LocalizationTest, ATextThatIsNoKeyKeepsItsText) {
  // An empty table is still registered, so the look-ups below fail for lack of a row and not for
  // lack of an asset.
  AddTable({});
  SetLanguage(MyAppLanguageType::English);
  Text* chinese = MakeText("没有的键");
  chinese->gameObject()->AddComponent<MyLocalizationTextItem2>();
  Text* english = MakeText("Hello");
  english->gameObject()->AddComponent<MyLocalizationTextItem2>();
  // Each text is looked up as a key and gets a new row with just one language filled: Chinese for
  // the first, English for the second. Where the stored language's text is empty, the item leaves
  // its label alone.
  StepFrames(1);
  EXPECT_EQ(chinese->text(), "没有的键");  // its new row has no English text
  EXPECT_EQ(english->text(), "Hello");
  SwitchTo(MyAppLanguageType::Chinese);
  EXPECT_EQ(chinese->text(), "没有的键");
  EXPECT_EQ(english->text(), "Hello");  // its new row has no Chinese text
}

// Registers the table before any test touches the manager. The language is not set here, so a test
// that depends on it stores its own.
class MulLanguageManagerTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    auto asset = std::make_shared<MulLanguageScriptableObject>();
    // The key "k" appears twice on purpose, to show which row wins, and its first row has no
    // English text. The first row has different sizes per language, so a mix-up would show.
    asset->dataList = {
        {"开始", "开始", "Start", 40, 44}, {"k", "中", "", -1, -1}, {"k", "second", "x"}};
    world().resources().Add<MulLanguageScriptableObject>("ConstData/通用翻译", asset);
  }
};

TEST_F(MulLanguageManagerTest, MadeOnceKeptAcrossScenesAndLoadedFromTheAsset) {
  MulLanguageManager* manager = MulLanguageManager::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->objectName(), "MulLanguageManager");
  EXPECT_TRUE(manager->initFinish);
  EXPECT_EQ(manager->dataList.size(), 3u);
  EXPECT_EQ(MulLanguageManager::Instance(), manager);
  AddScene("Next", [] {});
  world().scenes().LoadScene("Next");
  // The scene change completes within these frames; the same pointer and a single manager
  // afterwards show that it was neither destroyed nor made again.
  StepFrames(2);
  EXPECT_EQ(MulLanguageManager::Instance(), manager);
  EXPECT_EQ(FindObjectsOfType<MulLanguageManager>().size(), 1u);
}

TEST_F(MulLanguageManagerTest, ASecondManagerLogsAndStaysUnregistered) {
  // This manager has to be registered before the extra one is built; otherwise the extra one would
  // be taken as the instance, as in the next test.
  MulLanguageManager* first = MulLanguageManager::Instance();
  auto* second = Build([&] { return Make("Extra")->AddComponent<MulLanguageManager>(); });
  EXPECT_TRUE(log.Contains("重复的MulLanguageManager:Extra"));
  EXPECT_EQ(MulLanguageManager::Instance(), first);
  // The duplicate is refused as the instance, yet it still loads its own three rows.
  EXPECT_TRUE(second->initFinish);
  EXPECT_EQ(second->dataList.size(), 3u);
}

TEST_F(MulLanguageManagerTest, ASceneManagerIsTakenBeforeOneIsMade) {
  auto* placed = Build([&] { return Make("Placed")->AddComponent<MulLanguageManager>(); });
  EXPECT_EQ(MulLanguageManager::Instance(), placed);
  // A manager made on demand carries this object name, so finding none proves that the placed one
  // was used.
  EXPECT_EQ(GameObject::Find("MulLanguageManager"), nullptr);
}

TEST_F(MulLanguageManagerTest, LookUpsTakeTheFirstRowAndAddMissingKeys) {
  MulLanguageManager* manager = MulLanguageManager::Instance();
  // Two rows have the key "k"; the first gives "中" and the later "second" is never reached.
  EXPECT_EQ(manager->GetTextValue("k").chineseValue, "中");
  // A missing key becomes a row whose text is the key itself, put in the Chinese or the English
  // column by the kind of its first character. The result is held as a copy, so it stays valid
  // while later look-ups grow the list.
  const Row added = manager->GetTextValue("新的");
  EXPECT_EQ(added.chineseValue, "新的");
  EXPECT_EQ(added.englishValue, "");
  EXPECT_EQ(added.englishFontSize, -1);
  const Row latin = manager->GetTextValue("New");
  EXPECT_EQ(latin.chineseValue, "");
  EXPECT_EQ(latin.englishValue, "New");
  // Three rows from the asset plus "新的" and "New" make five. Asking for "New" again finds its row
  // and adds none.
  EXPECT_EQ(manager->dataList.size(), 5u);
  manager->GetTextValue("New");
  EXPECT_EQ(manager->dataList.size(), 5u);
  // Rows changed behind the index are still found by the first-match rule.
  manager->dataList.insert(manager->dataList.begin(), Row{"New", "前", "Front"});
  EXPECT_EQ(manager->GetTextValue("New").englishValue, "Front");
  // With the front row renamed, "New" must fall back to the row added earlier, whose English text
  // is the key. An index that trusted its old position would answer "Front".
  manager->dataList[0].key = "Renamed";
  EXPECT_EQ(manager->GetTextValue("Renamed").englishValue, "Front");
  EXPECT_EQ(manager->GetTextValue("New").englishValue, "New");
}

TEST_F(MulLanguageManagerTest, RowsAnswerForTheStoredLanguage) {
  Prefs::SetInt("MyAppLanguage", 1);
  // The row holds both languages and reads the preference on each call, so this one copy answers
  // differently after the stored value changes: 1 gives the Chinese text and size 44, 0 the
  // English text and size 40.
  const Row row = MulLanguageManager::Instance()->GetTextValue("开始");
  EXPECT_EQ(row.GetTextValue(), "开始");
  EXPECT_EQ(row.GetFontSize(), 44);
  Prefs::SetInt("MyAppLanguage", 0);
  EXPECT_EQ(row.GetTextValue(), "Start");
  EXPECT_EQ(row.GetFontSize(), 40);
  EXPECT_FALSE(row.isNull());
  EXPECT_FALSE(row.isIncomplete());
  // A row with one text missing is incomplete; with both missing it is null and no longer counts
  // as incomplete.
  EXPECT_TRUE((Row{"k", "中", ""}).isIncomplete());
  EXPECT_TRUE((Row{"k", "", ""}).isNull());
  EXPECT_FALSE((Row{"k", "", ""}).isIncomplete());
}

TEST_F(MulLanguageManagerTest, ChineseMeansTheFirstCharacterHasNoCase) {
  struct Case {
    const char* text;
    bool chinese;
  };
  // Only the first character decides: "中abc" passes and "a中" does not. Digits and punctuation have
  // no case and so count as Chinese, while accented Latin and Cyrillic letters do not. Empty text
  // is false.
  for (const Case c : {Case{"", false}, Case{"abc", false}, Case{"中", true}, Case{"1", true},
                       Case{"É", false}, Case{"é", false}, Case{"Ж", false}, Case{"!x", true},
                       Case{"中abc", true}, Case{"a中", false}})
    EXPECT_EQ(MulLanguageManager::IsChinese(c.text), c.chinese) << c.text;
}

TEST_F(MulLanguageManagerTest, LoadFromExcelReplacesTextsOfKnownKeysOnly) {
  // There is no header line; each line is key, Chinese, English. The second has no English column
  // and the third has a key the table lacks.
  world().resources().AddText("ConstData/翻译通用文本", "开始,开始!,Go\r\nk,新\r\nunknown,x,y\r\n");
  MulLanguageManager* manager = MulLanguageManager::Instance();
  manager->LoadFromExcel();
  ASSERT_EQ(manager->dataList.size(), 3u);
  EXPECT_EQ(manager->dataList[0].chineseValue, "开始!");
  EXPECT_EQ(manager->dataList[0].englishValue, "Go");
  // The import carries no sizes, so the 40 from the asset stays.
  EXPECT_EQ(manager->dataList[0].englishFontSize, 40);
  EXPECT_EQ(manager->dataList[1].chineseValue, "新");
  EXPECT_EQ(manager->dataList[1].englishValue, "");  // a missing column is empty
  // Of the two rows with the key "k", just the first was updated.
  EXPECT_EQ(manager->dataList[2].chineseValue, "second");
}

TEST_F(MulLanguageManagerTest, ABadImportTableIsLoggedAndChangesNothing) {
  // Characters after a closing quote make the field malformed. The first row would otherwise have
  // become "Go", so finding "Start" shows that nothing was applied.
  world().resources().AddText("ConstData/翻译通用文本", "开始,\"bad\"x,Go\r\n");
  MulLanguageManager* manager = MulLanguageManager::Instance();
  manager->LoadFromExcel();
  EXPECT_EQ(manager->dataList[0].englishValue, "Start");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "csv解析:"));
}

// Uses the fixture that registers no table, so the load finds nothing. The manager still works,
// starting from an empty list.
TEST_F(LocalizationTest, WithoutTheTableAssetEveryLookUpAddsARow) {
  MulLanguageManager* manager = MulLanguageManager::Instance();
  EXPECT_TRUE(manager->dataList.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ConstData/通用翻译"));
  EXPECT_EQ(manager->GetTextValue("开始").chineseValue, "开始");
  EXPECT_EQ(manager->dataList.size(), 1u);
}

}  // namespace
