/*
 * Checks the App functions: mapping a locale name to a language, choosing the system language, the
 * quit request, opening addresses and the package id. App is a namespace, so what one test sets
 * would still be there for the next. The fixture therefore calls App::Reset() around each test.
 * The language test also changes environment variables, which Reset() is not relied on to restore,
 * so it saves them and puts them back itself.
 */
#include "platform/io/app.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/base/log.h"

namespace {

namespace App = platform::App;
using platform::LogCapture;

class AppTest : public ::testing::Test {
 protected:
  void SetUp() override { App::Reset(); }
  void TearDown() override { App::Reset(); }
};

TEST_F(AppTest, LanguageOfLocale) {
  // Encoding and modifier suffixes do not matter, nor does letter case. For Chinese, the region or
  // script picks the variant: zh_SG gives simplified and zh_HK traditional, while zh alone and
  // zh_MO stay plain Chinese.
  const std::pair<const char*, const char*> cases[] = {
      {"zh_CN.UTF-8", "ChineseSimplified"},
      {"zh_SG", "ChineseSimplified"},
      {"zh-Hans-HK", "ChineseSimplified"},
      {"zh_TW.Big5", "ChineseTraditional"},
      {"zh_HK.UTF-8", "ChineseTraditional"},
      {"zh-Hant", "ChineseTraditional"},
      {"zh", "Chinese"},
      {"zh_MO", "Chinese"},
      {"de_DE.UTF-8", "German"},
      {"de_AT@euro", "German"},
      {"en_US.UTF-8", "English"},
      {"EN_gb", "English"},
      {"fr_FR", "French"},
      {"es_ES", "Spanish"},
      {"ja_JP.eucJP", "Japanese"},
      {"ko_KR", "Korean"},
      {"it_IT", "Italian"},
      {"ru_RU", "Russian"},
      {"pt_BR", "Portuguese"},
      {"nb_NO", "Norwegian"},
      {"C", "Unknown"},
      {"C.UTF-8", "Unknown"},
      {"POSIX", "Unknown"},
      {"", "Unknown"},
      {"xx_YY", "Unknown"},
  };
  for (const auto& [locale, language] : cases)
    EXPECT_EQ(App::LanguageOfLocale(locale), language) << locale;
}

TEST_F(AppTest, SystemLanguageFromTheEnvironmentOrInjected) {
  const char* vars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  // An empty optional means the variable was not set, which is kept apart from one set to an empty
  // string.
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i) {
    if (const char* v = std::getenv(vars[i])) saved[i] = v;
  }
  ::unsetenv("LC_ALL");
  ::unsetenv("LC_MESSAGES");
  ::setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(App::SystemLanguage(), "German");
  ::setenv("LC_ALL", "zh_TW.UTF-8", 1);  // LC_ALL wins over LANG
  EXPECT_EQ(App::SystemLanguage(), "ChineseTraditional");
  App::SetLocale("zh_CN");
  EXPECT_EQ(App::SystemLanguage(), "ChineseSimplified");
  // An empty locale takes back the injected one. LC_ALL still holds zh_TW.UTF-8, so the answer
  // returns to traditional Chinese.
  App::SetLocale("");
  EXPECT_EQ(App::SystemLanguage(), "ChineseTraditional");
  // The checks above are EXPECT, not ASSERT, so this part runs even when one of them fails.
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) {
      ::setenv(vars[i], saved[i]->c_str(), 1);
    } else {
      ::unsetenv(vars[i]);
    }
  }
}

TEST_F(AppTest, QuitIsARequestTheRunnerReads) {
  LogCapture log;
  EXPECT_FALSE(App::QuitRequested());
  App::Quit();
  EXPECT_TRUE(App::QuitRequested());  // and this process is still here
  EXPECT_TRUE(log.Contains("quit requested"));
  App::Reset();
  EXPECT_FALSE(App::QuitRequested());
}

TEST_F(AppTest, OpenUrlRecordsAndHandsOn) {
  LogCapture log;
  std::vector<std::string> opened;
  App::SetUrlOpener([&](const std::string& url) { opened.push_back(url); });
  App::OpenUrl("market://details?id=com.example.other");
  // The empty address sits between two good ones: it must be skipped in both lists, leave a
  // warning, and not stop the next one.
  App::OpenUrl("");
  App::OpenUrl("https://example.com/privacy");
  const std::vector<std::string> expected{"market://details?id=com.example.other",
                                          "https://example.com/privacy"};
  EXPECT_EQ(App::OpenedUrls(), expected);
  EXPECT_EQ(opened, expected);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "empty address"));
}

TEST_F(AppTest, PackageIdAndPlatform) {
  EXPECT_EQ(App::PackageId(), "com.example.carservice");
  App::SetPackageId("org.example.game");
  EXPECT_EQ(App::PackageId(), "org.example.game");
  // An empty id restores the default instead of becoming the id.
  App::SetPackageId("");
  EXPECT_EQ(App::PackageId(), "com.example.carservice");
  EXPECT_EQ(App::Platform(), platform::PlatformKind::Android);
}

}  // namespace
