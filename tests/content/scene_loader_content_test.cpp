// The scene loader's templates and check scenes, drawn headless: a change through the common
// page and one through the native page, as the player sees them.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "content/scenes.h"
#include "foundation/services/ad_pages.h"
#include "foundation/services/scene_loader.h"
#include "platform/core/world.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "tests/support/platform/render_support.h"

namespace {
using namespace platform;
using game::MySceneLoader;
using game::NativeADLoadAnim;

const Color32 kSceneA{41, 92, 199, 255}, kSceneB{46, 153, 71, 255};
const Color32 kCommonPage{26, 82, 92, 255};

class LoaderContentTest : public test_support::RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    content::RegisterScenes(world());
    world().scenes().LoadScene("LoaderCheck");
    StepFrames(2);
  }
  // A pixel near the left edge, clear of titles and buttons.
  Color32 Backdrop() const { return Pixel(4, 45); }
  void Press(const char* button) {
    GameObject* go = GameObject::Find(button);
    ASSERT_NE(go, nullptr) << button;
    go->GetComponent<Button>()->Press();
  }
  std::string Active() const { return World::Current().scenes().activeScene()->name(); }
};

TEST_F(LoaderContentTest, NextGoesThroughTheCommonPage) {
  EXPECT_TRUE(test_support::Near(Backdrop(), kSceneA, 4)) << test_support::Describe(Backdrop());
  Press("Next");
  Advance(2.0);  // the first change of a new loader: black at once, then the page fades in
  EXPECT_EQ(Active(), "LoaderCheckB") << "made under the page";
  EXPECT_TRUE(test_support::Near(Backdrop(), kCommonPage, 4)) << test_support::Describe(Backdrop());
  Advance(3.0);
  EXPECT_EQ(Active(), "LoaderCheckB");
  EXPECT_TRUE(test_support::Near(Backdrop(), kSceneB, 4)) << test_support::Describe(Backdrop());
  EXPECT_FALSE(MySceneLoader::SceneLoaderInstance->LoadingScreen->activeSelf());

  Press("Back");
  Advance(5.0);
  EXPECT_EQ(Active(), "LoaderCheck");
}

// The advert page wears the common page's night, its frame showing a sunny road (the host
// draws an advert over it where it has one) and no placeholder word.
TEST_F(LoaderContentTest, NativeCountsAndPassesOn) {
  Press("Native");
  Advance(3.0);
  MySceneLoader* loader = MySceneLoader::SceneLoaderInstance.get();
  EXPECT_TRUE(loader->yuanSheng->activeInHierarchy());
  EXPECT_FALSE(loader->tongYong->activeInHierarchy());
  EXPECT_TRUE(test_support::Near(Backdrop(), kCommonPage, 4)) << test_support::Describe(Backdrop());
  const Color32 sky = At(-430.f / 12, 130.f / 12);  // the frame's sky, canvas units / 12
  EXPECT_TRUE(sky.b > 200 && sky.g > 180 && sky.r > 120) << test_support::Describe(sky);
  for (Text* text : loader->yuanSheng->GetComponentsInChildren<Text>(true))
    EXPECT_NE(text->text(), "AD");
  auto* anim = loader->yuanSheng->GetComponent<NativeADLoadAnim>();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->text->text(), "75%");
  EXPECT_NEAR(anim->fill->fillAmount(), 0.75f, 0.01f);
  Advance(2.2);  // 4 s, then the last fade-out
  EXPECT_EQ(Active(), "LoaderCheckB");
  Advance(1.2);
  EXPECT_TRUE(test_support::Near(Backdrop(), kSceneB, 4)) << test_support::Describe(Backdrop());
}

TEST_F(LoaderContentTest, TheTemplateFollowsTheScreen) {
  for (auto [w, h, name] : {std::tuple{1920, 1080, "MySceneLoader_横屏(Clone)"},
                            std::tuple{1080, 2400, "MySceneLoader_竖屏(Clone)"}}) {
    SCOPED_TRACE(name);
    if (MySceneLoader::SceneLoaderInstance)
      Destroy(MySceneLoader::SceneLoaderInstance->gameObject());
    Screen::SetSize(w, h);
    MySceneLoader* loader = MySceneLoader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->objectName(), name);
    EXPECT_TRUE(loader->FadeImage && loader->tongYong && loader->yuanSheng &&
                loader->LoadingScreen);
    auto* anim = loader->yuanSheng->GetComponent<NativeADLoadAnim>();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->text && anim->fill && anim->displayPack && anim->jiXuBtn);
  }
}

}  // namespace
