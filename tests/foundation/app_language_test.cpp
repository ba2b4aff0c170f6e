// The stored game language, its detection from the system language, and the language event.
#include "foundation/language/app_language.h"

#include <gtest/gtest.h>

#include "platform/event/event_bus.h"
#include "platform/io/app.h"
#include "platform/io/store.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::MyAppLanguage;
using game::MyAppLanguageType;
using game::MyLanguageEvent;

// Works on the real preference store and the app's locale setting. The language is stored under
// the key "MyAppLanguage", where 0 stands for English and 1 for Chinese.
class AppLanguageTest : public test_support::WorldTest {
 protected:
  MyAppLanguage& language() { return *MyAppLanguage::Instance(); }
};

TEST_F(AppLanguageTest, TheSystemLanguageDecidesOnceAndIsStored) {
  struct Case {
    const char* locale;
    const char* name;
    MyAppLanguageType expected;
  };
  const Case cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified", MyAppLanguageType::Chinese},
      {"zh_TW.UTF-8", "ChineseTraditional", MyAppLanguageType::Chinese},
      {"zh", "Chinese", MyAppLanguageType::Chinese},
      {"de_DE.UTF-8", "German", MyAppLanguageType::English},
      {"en_US.UTF-8", "English", MyAppLanguageType::English},
      {"C", "Unknown", MyAppLanguageType::English},
  };
  for (const Case& c : cases) {
    // Detection runs only when nothing is stored, so the value from the previous case has to go.
    // The log is cleared too, or an old line could satisfy the check.
    Prefs::DeleteAll();
    log.Clear();
    App::SetLocale(c.locale);
    EXPECT_EQ(language().Get(), c.expected) << c.locale;
    EXPECT_TRUE(log.Contains(std::string("MyLanguage system langu") + c.name)) << c.locale;
    // The fallback -5 matches no language, so a missing key cannot pass for a stored value.
    EXPECT_EQ(Prefs::GetInt("MyAppLanguage", -5), static_cast<int>(c.expected)) << c.locale;
    EXPECT_EQ(language().myAppLanguageType, c.expected);
  }
}

TEST_F(AppLanguageTest, NamesStartingWithChiInAnyCaseCountAsChinese) {
  for (const char* name : {"chinese", "CHIna", "Chi", "ChineseHongKong"})
    EXPECT_EQ(MyAppLanguage::FromSystemLanguage(name), MyAppLanguageType::Chinese) << name;
  // The test is for a prefix of three letters: "ch" is too short, and "xchi" has the letters in
  // the wrong place.
  for (const char* name : {"", "ch", "Czech", "xchi", "Japanese"})
    EXPECT_EQ(MyAppLanguage::FromSystemLanguage(name), MyAppLanguageType::English) << name;
}

TEST_F(AppLanguageTest, AStoredValueWinsAndIsReadAnewEveryTime) {
  // The locale alone would give Chinese, so an English result shows that the stored 0 wins.
  App::SetLocale("zh_CN.UTF-8");
  Prefs::SetInt("MyAppLanguage", 0);
  EXPECT_FALSE(language().IsChinese());
  EXPECT_FALSE(log.Contains("MyLanguage system langu"));
  // This write goes around MyAppLanguage. The changed answer shows that the value is read from the
  // store and not from a cached field.
  Prefs::SetInt("MyAppLanguage", 1);  // another writer
  EXPECT_TRUE(language().IsChinese());
  language().Set(MyAppLanguageType::English);
  EXPECT_EQ(Prefs::GetInt("MyAppLanguage", -5), 0);
  EXPECT_EQ(language().Get(), MyAppLanguageType::English);
}

TEST_F(AppLanguageTest, HasKeySaysWhetherALanguageIsStored) {
  EXPECT_FALSE(language().HasKey());
  // Asking HasKey neither detects nor stores a language, so the field is still Null. Get does
  // both, which makes it more than a plain read.
  EXPECT_EQ(language().myAppLanguageType, MyAppLanguageType::Null);
  language().Get();
  EXPECT_TRUE(language().HasKey());
}

TEST_F(AppLanguageTest, TheEventCarriesItsName) {
  std::vector<std::string> seen;
  EventBus::Subscribe<MyLanguageEvent>(
      nullptr, [&](const MyLanguageEvent& e) { seen.push_back(e.EventName); });
  MyLanguageEvent::UpdateValue();
  MyLanguageEvent::Trigger("Other");
  EXPECT_EQ(seen, (std::vector<std::string>{"UpdateValue", "Other"}));
}

}  // namespace
