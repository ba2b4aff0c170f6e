// The language demo scene (content/checks/presentation/views/language.h) switched between Chinese
// and English with real taps on its language panel, as a player would: each switch stores the
// language and reloads the scene through the scene loader.
#include "content/checks/presentation/views/language.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/io/app.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;
using test_support::TapOn;

// Tests start in Chinese, act through taps on the panel and read the result from the texts and
// badges on the canvas and from the stored language number, where 1 is Chinese and 0 is English.
class LanguageDemoTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    // Stored before the scene loads, since the texts are chosen as it is built. With nothing
    // stored the system's language would decide, as the last test shows.
    Prefs::SetInt("MyAppLanguage", 1);
    world().scenes().LoadScene("Language");
    StepFrames(2);
  }
  // Opens the panel and picks a language; the loader fades out, passes "Loading" and fades in.
  void Switch(const std::string& button) {
    TapOn("Canvas/ButtonLanguage", finger);
    TapOn("Canvas/LanguagePanel/" + button, finger);
    // The wait has to outlast both fades and the "Loading" scene between them; read too early, the
    // texts would not yet be those of the rebuilt scene.
    Advance(7);
  }
  // A missing object gives a text naming its path, so the comparison fails with a readable message
  // and no null is followed.
  static std::string TextOf(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go ? go->GetComponent<Text>()->text() : "(missing " + path + ")";
  }
  // A missing object and a hidden one both give false; a true result also needs every parent to be
  // active.
  static bool Active(const std::string& path) {
    GameObject* go = GameObject::Find(path);
    return go && go->activeInHierarchy();
  }

  test_support::Pointer finger;
};

TEST_F(LanguageDemoTest, ChineseFromTheStart) {
  EXPECT_EQ(TextOf("Canvas/Title"), "对话");
  EXPECT_EQ(TextOf("Canvas/Subtitle"), "第一关");
  EXPECT_TRUE(Active("Canvas/Badge/BadgeChinese"));
  EXPECT_FALSE(Active("Canvas/Badge/BadgeEnglish"));
  EXPECT_TRUE(TextOf("Canvas/DialogueBox/Dialogue").starts_with("老板:欢迎光临！"));
  EXPECT_EQ(TextOf("Canvas/ButtonLanguage/Label"), "语言");
  EXPECT_FALSE(Active("Canvas/LanguagePanel"));
}

TEST_F(LanguageDemoTest, TheEnglishButtonStoresEnglishAndReloadsTheScene) {
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  Ref<GameObject> before = GameObject::Find("Canvas/Title");
  Switch("ButtonEnglish");
  // The fallback -5 is neither language, so a key that was never stored cannot pass for English's
  // 0.
  EXPECT_EQ(Prefs::GetInt("MyAppLanguage", -5), 0);
  EXPECT_FALSE(before);  // the scene was built anew
  EXPECT_EQ(TextOf("Canvas/Title"), "Dialogue");
  EXPECT_EQ(TextOf("Canvas/Subtitle"), "Level 1");
  // The switch changes the style along with the words: the English subtitle has its own font size.
  EXPECT_EQ(GameObject::Find("Canvas/Subtitle")->GetComponent<Text>()->fontSize(), 38);
  EXPECT_TRUE(Active("Canvas/Badge/BadgeEnglish"));
  EXPECT_FALSE(Active("Canvas/Badge/BadgeChinese"));
  EXPECT_EQ(TextOf("Canvas/DialogueBox/Dialogue"),
            "Boss:Welcome! Which car needs a fix today?\n\n"
            "Customer:My car is dirty and old, can you wash it?\n\n"
            "Boss:No problem, \"right away\"!\n\n");
  EXPECT_EQ(TextOf("Canvas/ButtonLanguage/Label"), "Language");

  // Switching back in the same run shows that the rebuilt panel still works and that English is
  // not final.
  Switch("ButtonChinese");
  EXPECT_EQ(Prefs::GetInt("MyAppLanguage", -5), 1);
  EXPECT_EQ(TextOf("Canvas/Title"), "对话");
  EXPECT_TRUE(Active("Canvas/Badge/BadgeChinese"));
  EXPECT_FALSE(log.Contains(LogLevel::Error, ""));
}

TEST_F(LanguageDemoTest, ThePanelClosesWithItsCrossButton) {
  TapOn("Canvas/ButtonLanguage", finger);
  EXPECT_TRUE(Active("Canvas/LanguagePanel"));
  TapOn("Canvas/LanguagePanel/ButtonClose", finger);
  EXPECT_FALSE(Active("Canvas/LanguagePanel"));
}

TEST_F(LanguageDemoTest, ANewPlayerGetsTheSystemLanguage) {
  // Removes the Chinese that SetUp stored; the locale must then be set before the load, when the
  // language is picked and saved.
  Prefs::DeleteAll();
  App::SetLocale("en_GB.UTF-8");
  world().scenes().LoadScene("Language");
  StepFrames(2);
  EXPECT_EQ(Prefs::GetInt("MyAppLanguage", -5), 0);
  EXPECT_EQ(TextOf("Canvas/Title"), "Dialogue");
}

}  // namespace
}  // namespace content
