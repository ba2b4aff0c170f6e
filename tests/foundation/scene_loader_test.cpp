// The scene loader: page choice, the change's timeline on real time, the native page, reloads,
// creation, fades, and the two button helpers.
#include "foundation/services/scene_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/services/ad_pages.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/screen/camera.h"
#include "platform/ui/screen/scene_transition.h"
#include "tests/support/game/fake_ad_manager.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::AdSeam;
using game::MySceneLoader;
using game::MySuperInvoke;
using game::NativeADLoadAnim;
using game::ReloadScene;
using game::SceneChangeCtrl;
using test_support::FakeAdManager;
using ADType = AdSeam::ADType;

// Minimum seconds for each kind of page. The common page simply waits its time; 999 holds the
// native page until its countdown or its button sets the minimum to 0.
constexpr float kCommon = 1.5f, kNative = 999;

// The defaults describe a loader that works without VR. Turning fadeImage off, or vr on without a
// material, leaves out a part the loader requires.
struct LoaderOptions {
  bool fadeImage = true;
  bool vr = false;
  bool material = false;
  bool nativeAnim = true;
};

// A loader template: a fader, the two pages (the native one with its count) and a loading
// screen, all under the loader's object.
GameObject* BuildLoader(const std::string& name, LoaderOptions o) {
  // The root and its children are created with a RectTransform, as they are parts of a user
  // interface.
  GameObject* root = GameObject::Create(name, nullptr, &RectTransform::StaticType());
  auto* loader = root->AddComponent<MySceneLoader>();
  auto child = [&](const char* n) {
    return GameObject::Create(n, root->transform(), &RectTransform::StaticType());
  };
  if (o.fadeImage) loader->FadeImage = child("FadeImage")->AddComponent<Image>();
  loader->VRMode = o.vr;
  if (o.material) loader->FadeMaterial = std::make_shared<Material>("Fade");
  loader->tongYong = child("TongYong");
  GameObject* yuanSheng = child("YuanSheng");
  if (o.nativeAnim) {
    auto* anim = yuanSheng->AddComponent<NativeADLoadAnim>();
    anim->jiXuBtn = GameObject::Create("JiXu", yuanSheng->transform(), &RectTransform::StaticType())
                        ->AddComponent<Button>();
  }
  loader->yuanSheng = yuanSheng;
  loader->LoadingScreen = child("LoadingScreen");
  return root;
}

class SceneLoaderTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // A value of the world: each test's fresh world starts with none, whatever the last left.
    EXPECT_EQ(MySceneLoader::lastSceneName(), "");
    // The three spellings of the map are separate scenes, because the editions differ in which of
    // them they accept as the map. Each scene makes an object named after itself, which a reload
    // test can follow.
    for (const char* name : {"Start", "Loading", "Map", "map", "地图", "Lv1", "Review"})
      AddScene(name, [this, name] {
        Make(std::string(name) + "Root");
        if (onBuild) onBuild(name);
      });
    // The flag has to be set in a fixture's constructor, which gtest runs before SetUp; a test
    // body would be too late.
    if (registerTemplates) RegisterLoaderTemplates({});
    world().scenes().LoadScene("Start");
    StepFrames(1);
  }

  // Both orientations get the same loader, so tests need not care about the screen's shape. The
  // options are captured by value because the template is built long after this function has
  // returned.
  void RegisterLoaderTemplates(LoaderOptions o) {
    for (const char* path : {"MySceneLoader_横屏", "MySceneLoader_竖屏"})
      world().resources().RegisterTemplate(path, [path, o] { return BuildLoader(path, o); });
  }

  // Only looks at the current loader and may give null, whereas Instance() makes one when there is
  // none.
  static MySceneLoader* Loader() { return MySceneLoader::SceneLoaderInstance.get(); }
  static std::string Active() { return World::Current().scenes().activeScene()->name(); }
  // False for an empty reference and for one whose object has been destroyed.
  static bool Shown(const Ref<GameObject>& go) { return go && go->activeSelf(); }
  Color FaderColor() const { return Loader()->FadeImage->color(); }

  // Steps 1/60 s frames until `done` holds; the real seconds that took, or none after `limit`.
  std::optional<double> RunUntil(const std::function<bool()>& done, double limit = 20) {
    // Measured on the unscaled clock, so the result stays right when a test slows down game time.
    const double start = Time::unscaledTimeAsDouble();
    // The condition is tested before the first step: if it already holds, the result is 0 and no
    // frame runs.
    while (!done()) {
      if (Time::unscaledTimeAsDouble() - start > limit) return std::nullopt;
      StepFrames(1);
    }
    return Time::unscaledTimeAsDouble() - start;
  }
  // The loader made and its own fade-in over, so a change runs all four fades.
  MySceneLoader* ReadyLoader() {
    MySceneLoader* loader = MySceneLoader::Instance();
    // Slightly more than the 1 s fade. Without this wait the first fade-out of the next change
    // would be skipped.
    Advance(1.1);
    return loader;
  }
  // A destroyed loader also counts as finished. Loading ends before the last fade-in does, so the
  // screen may still be brightening when this returns.
  std::optional<double> FinishChange() {
    return RunUntil([] { return !Loader() || !Loader()->Loading; });
  }

  // Called while a scene is being built, with the scene's name. It must be set before that scene
  // is loaded.
  std::function<void(const std::string&)> onBuild;
  bool registerTemplates = true;
};

// --- the page choice

TEST_F(SceneLoaderTest, ChoosesThePageFromTheAdvertManager) {
  // Runs one load per row and checks the page, its minimum time, the stored last scene name and
  // the calls made to the manager. The rows are filled by position, so the order of the fields
  // matters; what a row leaves out means no flags, the common page and no calls.
  struct Row {
    const char* what;
    std::optional<ADType> edition;  // none: no advert manager
    const char* target;
    bool nativeReady = false, skipFirst = false, skipAll = false, hideAll = false;
    const char* lastBefore = "";
    bool native = false;
    const char* lastAfter = "";
    int asksReady = 0, reviews = 0;
    bool skipFirstAfter = false;
  };
  // Quillon and Ambery show the native page for a map. Ambery's skip-first flag is used up only by
  // a map, so it is still set after a level. AmberyHaiWai asks the host once while no advert is
  // ready, whatever the target. Fenwick needs the exact name "Map" and a last scene that is
  // neither empty nor "Start"; it is also the only one here that stores the new name.
  const std::vector<Row> rows = {
      {"no manager", std::nullopt, "Map", false, false, false, false, "Lv1", false, "Lv1"},
      {"Quillon map", ADType::Quillon, "Map", false, false, false, false, "", true},
      {"Quillon lower-case map", ADType::Quillon, "map", false, false, false, false, "", true},
      {"Quillon chinese map", ADType::Quillon, "地图", false, false, false, false, "", true},
      {"Quillon level", ADType::Quillon, "Lv1"},
      {"Quillon review", ADType::Quillon, "Review", false, false, false, false, "", false, "", 0,
       1},
      {"Quillon all hidden", ADType::Quillon, "Map", false, false, false, true},
      {"Tovarin shows no native", ADType::Tovarin, "Map"},
      {"Lunet shows no native", ADType::Lunet, "Map"},
      {"Ambery map", ADType::Ambery, "Map", false, false, false, false, "", true},
      {"Ambery skip first", ADType::Ambery, "Map", false, true, false, false, "", false, "", 0, 0,
       false},
      {"Ambery skip first, level", ADType::Ambery, "Lv1", false, true, false, false, "", false, "",
       0, 0, true},
      {"Ambery skip all", ADType::Ambery, "Map", false, true, true, false, "", false, "", 0, 0,
       true},
      {"Ambery asks no review", ADType::Ambery, "Review"},
      {"HaiWai before ready", ADType::AmberyHaiWai, "Map", false, false, false, false, "", false,
       "", 1},
      {"HaiWai before ready, level", ADType::AmberyHaiWai, "Lv1", false, false, false, false, "",
       false, "", 1},
      {"HaiWai ready", ADType::AmberyHaiWai, "Map", true, false, false, false, "", true},
      {"HaiWai ready, review is Quillon's", ADType::AmberyHaiWai, "Review", true},
      {"Fenwick from a level", ADType::Fenwick, "Map", false, false, false, false, "Lv1", true,
       "Map"},
      {"Fenwick from start", ADType::Fenwick, "Map", false, false, false, false, "Start", false,
       "Map"},
      {"Fenwick first load", ADType::Fenwick, "Map", false, false, false, false, "", false, "Map"},
      {"Fenwick to a level", ADType::Fenwick, "Lv1", false, false, false, false, "Map", false,
       "Lv1"},
      {"Fenwick exact map name", ADType::Fenwick, "map", false, false, false, false, "Lv1", false,
       "map"},
      {"Quillon keeps the last name", ADType::Quillon, "Lv1", false, false, false, false, "Lv2",
       false, "Lv2"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    FakeAdManager* ad = nullptr;
    if (row.edition) {
      ad = FakeAdManager::Install(*row.edition);
      // Listed in lower case while the scene is called "Review", so the review rows also show that
      // case does not matter.
      ad->theNamesShowReview = {"review"};
      ad->isNativeADReady = row.nativeReady;
      ad->isSkipFirstNativeAD = row.skipFirst;
      ad->isSkipAllNativeAD = row.skipAll;
      ad->IsHideAllAD = row.hideAll;
    }
    // Set anew for each row, because the value outlives the loader and a Fenwick row changes it.
    MySceneLoader::lastSceneName() = row.lastBefore;
    // The page is chosen within this call, so the checks below need no frame.
    MySceneLoader::LoadScene(row.target);
    MySceneLoader* loader = Loader();
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->Loading);
    EXPECT_EQ(Shown(loader->yuanSheng), row.native);
    EXPECT_EQ(Shown(loader->tongYong), !row.native);
    EXPECT_FLOAT_EQ(loader->MinimumLoadingScreenSeconds, row.native ? kNative : kCommon);
    EXPECT_EQ(MySceneLoader::lastSceneName(), row.lastAfter);
    if (ad) {
      EXPECT_EQ(ad->Count("IsNativeReady"), row.asksReady);
      EXPECT_EQ(ad->Count("showReview"), row.reviews);
      EXPECT_EQ(ad->Count("showNative"), row.native ? 1 : 0);
      EXPECT_EQ(ad->isSkipFirstNativeAD, row.skipFirstAfter);
      // The start notice comes before any question about adverts, reviews or the native page.
      EXPECT_EQ(ad->calls.front(), "OnSceneLoadStart:" + std::string(row.target));
      // The next row installs its own manager.
      Destroy(ad->gameObject());
    }
    Destroy(loader->gameObject());  // its change ends with it
    StepFrames(1);
  }
}

// The flag is cleared by the first load of a map, so the same request shows the native page the
// second time.
TEST_F(SceneLoaderTest, AmberySkipsTheFirstNativePageOnly) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Ambery);
  ad->isSkipFirstNativeAD = true;
  MySceneLoader::LoadScene("Map");
  EXPECT_TRUE(Shown(Loader()->tongYong));
  EXPECT_FALSE(ad->isSkipFirstNativeAD);
  ASSERT_TRUE(FinishChange());
  MySceneLoader::LoadScene("Map");
  EXPECT_TRUE(Shown(Loader()->yuanSheng));
  EXPECT_FALSE(Shown(Loader()->tongYong));
}

// Each edition has a trace that a second request could leave: Ambery would use up its skip flag,
// Fenwick would store "Map" as the last scene, and AmberyHaiWai would ask the host for an advert.
TEST_F(SceneLoaderTest, ASecondRequestDuringAChangeChangesNothing) {
  for (ADType edition : {ADType::Ambery, ADType::Fenwick, ADType::AmberyHaiWai}) {
    SCOPED_TRACE(static_cast<int>(edition));
    FakeAdManager* ad = FakeAdManager::Install(edition);
    ad->isSkipFirstNativeAD = true;
    ad->isNativeADReady = true;
    MySceneLoader::lastSceneName() = "Lv1";
    // "Start" is not a map, so the running change shows the common page and leaves the skip flag
    // set.
    MySceneLoader::LoadScene("Start");
    Advance(0.5);
    // The calls and the stored name are copied here, in the middle of the change, to be compared
    // after the second request.
    const std::vector<std::string> callsBefore = ad->calls;
    const std::string lastBefore = MySceneLoader::lastSceneName();
    ad->isNativeADReady = false;  // HaiWai would ask the host again
    bool ran = false;
    MySuperInvoke::Run(5, [&] { ran = true; });

    MySceneLoader::LoadScene("Map");
    EXPECT_TRUE(Shown(Loader()->tongYong));
    EXPECT_FALSE(Shown(Loader()->yuanSheng));
    EXPECT_FLOAT_EQ(Loader()->MinimumLoadingScreenSeconds, kCommon);
    EXPECT_EQ(MySceneLoader::lastSceneName(), lastBefore);
    EXPECT_TRUE(ad->isSkipFirstNativeAD);
    EXPECT_EQ(ad->calls, callsBefore) << "no host call, no review";
    ASSERT_TRUE(FinishChange());
    EXPECT_EQ(Active(), "Start");
    EXPECT_FALSE(ran) << "the request still cancels pending delayed calls";
    Destroy(ad->gameObject());
  }
}

// --- the change

TEST_F(SceneLoaderTest, TimelineRunsOnRealTime) {
  // A full change takes 4.5 s of real time: 1 s fade-out, 1 s fade-in on the loading scene, 1.5 s
  // of common page and 1 s fade-out. The last fade-in runs after the change has been reported as
  // ended.
  FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
  GameObject* kept = Make("Kept");
  // Marked to survive, so the check at the end shows that passing through the loading scene
  // destroys only what belongs to the scenes.
  DontDestroyOnLoad(kept);
  bool delayedRan = false;
  double targetBuilt = -1;
  // Records the moment the target is built, to be compared with the start of the second fade-out.
  onBuild = [&](const std::string& name) {
    if (name == "Lv1") targetBuilt = Time::unscaledTimeAsDouble();
  };
  MySceneLoader* loader = ReadyLoader();
  MySuperInvoke::Run(0.0f, [&] { delayedRan = true; });
  // At this scale the whole change covers less than a thousandth of a second of game time. Any
  // step that waited on game time would run past the limit of RunUntil.
  SetTimeScale(0.0001);

  const double t0 = Time::unscaledTimeAsDouble();
  MySceneLoader::LoadScene("Lv1");
  EXPECT_EQ(ad->calls, std::vector<std::string>{"OnSceneLoadStart:Lv1"});
  EXPECT_TRUE(loader->Loading);
  EXPECT_TRUE(loader->FadingOut);

  // Fade out (1 s), the loading scene, fade in (1 s).
  auto firstFadeOut = RunUntil([&] { return !loader->FadingOut; });
  ASSERT_TRUE(firstFadeOut);
  EXPECT_NEAR(*firstFadeOut, 1.0, 0.05);
  EXPECT_EQ(FaderColor(), Color::black());
  // The loading scene becomes active one frame after the screen has turned black.
  StepFrames(1);
  EXPECT_EQ(Active(), "Loading");
  // The operation stays null until the target starts loading, so it marks the end of the first two
  // fades.
  ASSERT_TRUE(RunUntil([&] { return loader->SceneLoadingOperation != nullptr; }));
  const double loadStart = Time::unscaledTimeAsDouble() - t0;
  EXPECT_NEAR(loadStart, 2.0, 0.05);
  EXPECT_FALSE(loader->FadeImage->gameObject()->activeSelf()) << "the page is in view";

  // The target is made under the page, before the last fade-out; the page stays 1.5 s.
  ASSERT_TRUE(RunUntil([&] { return loader->FadingOut; }));
  const double secondFadeOut = Time::unscaledTimeAsDouble() - t0;
  EXPECT_NEAR(secondFadeOut - loadStart, kCommon, 0.05);
  ASSERT_GT(targetBuilt, 0);
  EXPECT_LT(targetBuilt - t0, secondFadeOut);
  EXPECT_EQ(Active(), "Lv1");
  EXPECT_FLOAT_EQ(loader->Progress, 1);

  auto end = FinishChange();
  ASSERT_TRUE(end);
  EXPECT_NEAR(Time::unscaledTimeAsDouble() - t0, 4.5, 0.1);
  EXPECT_EQ(ad->calls, (std::vector<std::string>{"OnSceneLoadStart:Lv1", "OnSceneLoadEnd"}));
  // Loading is already over here while the picture still fades in for another second.
  EXPECT_TRUE(loader->FadingIn);
  EXPECT_TRUE(kept->alive());
  // The request cancels delayed calls, including this one with no delay at all.
  EXPECT_FALSE(delayedRan);
  EXPECT_FALSE(Shown(loader->LoadingScreen));

  ASSERT_TRUE(RunUntil([&] { return !loader->FadingIn; }));
  EXPECT_FALSE(loader->FadeImage->gameObject()->activeSelf());
  EXPECT_EQ(FaderColor(), Color::clear());
}

// The page releases the change by setting the minimum time to 0, which the loader rereads while it
// waits. The 4 s include the two opening fades; with the closing fade-out the change ends at 5 s.
// Game time and real time agree here because the time scale is untouched.
TEST_F(SceneLoaderTest, TheNativePageEndsTheWaitAfterFourSecondsOfGameTime) {
  FakeAdManager::Install(ADType::Quillon);
  MySceneLoader* loader = ReadyLoader();
  const double t0 = Time::unscaledTimeAsDouble();
  MySceneLoader::LoadScene("Map");
  ASSERT_TRUE(RunUntil([&] { return loader->MinimumLoadingScreenSeconds == 0; }));
  EXPECT_NEAR(Time::unscaledTimeAsDouble() - t0, 4.0, 0.05);
  StepFrames(1);
  EXPECT_TRUE(loader->FadingOut) << "the change goes on at once";
  ASSERT_TRUE(FinishChange());
  EXPECT_NEAR(Time::unscaledTimeAsDouble() - t0, 5.0, 0.05);
  EXPECT_EQ(Active(), "Map");
}

// Ten seconds are well beyond the 4 s countdown, so the change is now held by the page alone. The
// target is already loaded by then, and only the 1 s fade-out remains after the click.
TEST_F(SceneLoaderTest, WithoutAutoPassTheNativePageWaitsForTheContinueClick) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
  ad->IsAutoPassLoading = false;
  MySceneLoader* loader = ReadyLoader();
  MySceneLoader::LoadScene("Map");
  Advance(10);
  EXPECT_TRUE(loader->Loading);
  EXPECT_EQ(Active(), "Map") << "loaded under the page";
  auto* anim = loader->yuanSheng->GetComponent<NativeADLoadAnim>();
  ASSERT_TRUE(anim->jiXuBtn->gameObject()->activeSelf());
  anim->jiXuBtn->Press();
  auto end = FinishChange();
  ASSERT_TRUE(end);
  EXPECT_NEAR(*end, 1.0, 0.1);
}

// A reload by ReStart does not choose a page and uses whatever minimum the last load left. The
// fades take 3 s in the first two rows: a new loader adds 1 s, the common page 1.5 s. After a
// native page the minimum is still 0.
TEST_F(SceneLoaderTest, ReStartKeepsTheLastMinimumTime) {
  struct Row {
    const char* what;
    const char* before;  // the load by name before, if any
    double seconds;      // the reload's length
  };
  for (const Row& row :
       {Row{"before any load by name", nullptr, 4.0}, Row{"after a common page", "Lv1", 4.5},
        Row{"after a native page", "Map", 1.25}}) {
    SCOPED_TRACE(row.what);
    FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
    if (row.before) {
      MySceneLoader::LoadScene(row.before);
      ASSERT_TRUE(FinishChange());
    } else {
      // There has been no load to create the loader, and the lines below need one.
      ASSERT_NE(MySceneLoader::Instance(), nullptr);
    }
    Advance(1.2);  // the fade-in is over
    int raised = 0;
    Loader()->loadStartEvent.AddListener([&] { ++raised; });
    // Drops the calls of the load before, leaving only those of the reload.
    ad->calls.clear();
    const std::string scene = Active();
    MySceneLoader::ReStart();
    EXPECT_EQ(raised, 1);
    // A reload is announced with an empty name after the colon.
    EXPECT_EQ(ad->calls, std::vector<std::string>{"OnSceneLoadStart:"});
    auto took = FinishChange();
    ASSERT_TRUE(took);
    EXPECT_NEAR(*took, row.seconds, 0.1);
    EXPECT_EQ(Active(), scene);
    Destroy(ad->gameObject());
    // The kept minimum belongs to the loader, so each row has to start with a new one.
    Destroy(Loader()->gameObject());
    StepFrames(1);
  }
}

// --- creation

TEST_F(SceneLoaderTest, TheTemplateFollowsTheScreen) {
  Screen::SetSize(1920, 1080);
  EXPECT_EQ(MySceneLoader::Instance()->objectName(), "MySceneLoader_横屏(Clone)");
  Destroy(Loader()->gameObject());
  Screen::SetSize(1080, 2400);
  // No frame has run since the Destroy, yet a new loader is made: a destroyed one stops counting
  // as the instance at once.
  EXPECT_EQ(MySceneLoader::Instance()->objectName(), "MySceneLoader_竖屏(Clone)");
  EXPECT_EQ(MySceneLoader::Instance(), MySceneLoader::Instance());
}

TEST_F(SceneLoaderTest, TheFirstChangeHasNoFadeInFromCreation) {
  MySceneLoader::LoadScene("Lv1");
  StepFrames(1);
  // A new loader counts as fading in, so the change's first fade-out completes at once.
  EXPECT_FALSE(Loader()->FadingOut);
  EXPECT_EQ(FaderColor(), Color::black());
  auto took = FinishChange();
  ASSERT_TRUE(took);
  // The usual 4.5 s less the skipped 1 s fade-out.
  EXPECT_NEAR(*took, 3.5, 0.1);
}

TEST_F(SceneLoaderTest, ALoaderMadeWithoutAChangeFadesIn) {
  MySceneLoader* loader = MySceneLoader::Instance();
  StepFrames(1);
  EXPECT_TRUE(loader->FadingIn);
  // One frame of 1/60 s into a 1 s fade leaves the alpha at about 0.98.
  EXPECT_GT(FaderColor().a, 0.9f) << "from the fade colour";
  Advance(1.1);
  EXPECT_FALSE(loader->FadingIn);
  EXPECT_EQ(FaderColor(), Color::clear());
  EXPECT_FALSE(loader->FadeImage->gameObject()->activeSelf());
}

class NoTemplateTest : public SceneLoaderTest {
 public:
  // Set in the constructor so that SetUp, which runs later, already sees it.
  NoTemplateTest() { registerTemplates = false; }
};

// With no template Instance() gives null, and LoadScene has to cope with that instead of using the
// loader.
TEST_F(NoTemplateTest, WithoutATemplateThereIsNoLoader) {
  bool ran = false;
  MySuperInvoke::Run(1, [&] { ran = true; });
  EXPECT_EQ(MySceneLoader::Instance(), nullptr);
  MySceneLoader::LoadScene("Map");
  // Goes past the 1 s delay, so a call that had not been cancelled would have run by now.
  Advance(2);
  EXPECT_EQ(Active(), "Start");
  EXPECT_FALSE(ran) << "only the delayed calls are cancelled";
}

class BrokenLoaderTest : public SceneLoaderTest {
 protected:
  // Replaces the template registered in SetUp by one that lacks a required part. The loader must
  // log the error and remove itself, and a request to change the scene must then do nothing.
  void ExpectNoLoader(LoaderOptions options, const char* error) {
    world().resources().RegisterTemplate("MySceneLoader_横屏",
                                         [options] { return BuildLoader("Broken", options); });
    EXPECT_EQ(MySceneLoader::Instance(), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, error));
    MySceneLoader::LoadScene("Lv1");
    // Longer than a full change of 4.5 s, so a change that had started after all would have
    // reached "Lv1".
    Advance(6);
    EXPECT_EQ(Active(), "Start");
    EXPECT_TRUE(FindObjectsOfType<MySceneLoader>(true).empty());
  }
};

TEST_F(BrokenLoaderTest, WithoutFadeImage) {
  ExpectNoLoader({.fadeImage = false}, "Fade Image is required!");
}

TEST_F(BrokenLoaderTest, VrModeWithoutFadeMaterial) {
  // The fade image is present here; the missing material alone is enough to stop the loader.
  ExpectNoLoader({.vr = true, .material = false}, "Fade Material is required for VR Support!");
}

// The broken loader comes with a scene while a working one exists. Its failure must not clear or
// take over the shared instance.
TEST_F(BrokenLoaderTest, ABrokenNewcomerLeavesTheWorkingLoader) {
  MySceneLoader* working = MySceneLoader::Instance();
  AddScene("WithBrokenLoader", [] { BuildLoader("Broken", {.fadeImage = false}); });
  world().scenes().LoadScene("WithBrokenLoader");
  StepFrames(1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Fade Image is required!"));
  EXPECT_EQ(MySceneLoader::Instance(), working);
}

// The opposite of the broken newcomer: a complete loader in a new scene takes over, and the old
// one is destroyed with its object.
TEST_F(SceneLoaderTest, ALoaderArrivingWithASceneReplacesTheOldOne) {
  MySceneLoader* old = MySceneLoader::Instance();
  // A Ref turns false once its object is destroyed, so it can be tested later where a bare pointer
  // could not.
  Ref<GameObject> oldObject = old->gameObject();
  AddScene("WithLoader", [] { BuildLoader("SceneLoader", {}); });
  world().scenes().LoadScene("WithLoader");
  StepFrames(1);
  EXPECT_FALSE(oldObject);
  ASSERT_NE(Loader(), nullptr);
  EXPECT_EQ(Loader()->objectName(), "SceneLoader");
  EXPECT_EQ(MySceneLoader::Instance(), Loader());
  // A further scene change shows that the new loader survives without the test marking it.
  world().scenes().LoadScene("Lv1");
  StepFrames(1);
  EXPECT_EQ(Loader()->objectName(), "SceneLoader") << "it keeps itself";
}

// A new loader skips its first fade-out, so after 2.5 s the target's load has long begun.
// Destroying the loader stops its remaining steps, and with them the end notice to the manager.
TEST_F(SceneLoaderTest, ADestroyedLoaderEndsItsChange) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Tovarin);
  MySceneLoader::LoadScene("Lv1");
  Advance(2.5);
  Destroy(Loader()->gameObject());
  Advance(5);
  EXPECT_EQ(ad->Count("OnSceneLoadEnd"), 0);
  EXPECT_EQ(Active(), "Lv1") << "the background load the change began still finishes";
}

// Hiding only switches the object off. A later Instance() returns this loader and does not create
// a second one.
TEST_F(SceneLoaderTest, HideDeactivatesTheLoader) {
  MySceneLoader* loader = MySceneLoader::Instance();
  MySceneLoader::Hide();
  EXPECT_FALSE(loader->gameObject()->activeSelf());
  EXPECT_EQ(MySceneLoader::Instance(), loader) << "still the run's loader";
}

// The target is checked before anything is announced: the loader is created, but no change begins
// and the manager hears nothing. Names and build indices are treated alike.
TEST_F(SceneLoaderTest, UnknownScenesAreLoggedAndIgnored) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
  MySceneLoader::LoadScene("Nowhere");
  MySceneLoader::LoadScene(99);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene named 'Nowhere'"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene at build index 99"));
  EXPECT_TRUE(ad->calls.empty());
  ASSERT_NE(Loader(), nullptr);
  EXPECT_FALSE(Loader()->Loading);
}

// --- fades

TEST_F(SceneLoaderTest, ARequestDuringTheLastFadeInJumpsToBlack) {
  MySceneLoader::LoadScene("Lv1");
  ASSERT_TRUE(FinishChange());
  // Stops 0.3 s into the 1 s fade-in that follows the change. The new request does not turn the
  // fade round from there but goes straight to the fade colour, and the fade-out counts as done.
  Advance(0.3);
  ASSERT_TRUE(Loader()->FadingIn);
  MySceneLoader::LoadScene("Map");
  StepFrames(1);
  EXPECT_EQ(FaderColor(), Color::black());
  EXPECT_FALSE(Loader()->FadingOut);
}

TEST_F(SceneLoaderTest, WithoutLoadingSceneTheLoadingScreenShows) {
  MySceneLoader* loader = ReadyLoader();
  // Two separate switches: the first shows the loader's own screen in place of the "Loading"
  // scene, the second removes the fade-in that would uncover it.
  loader->UseSceneForLoadingScreen = false;
  loader->FadeInLoadingScreen = false;
  MySceneLoader::LoadScene("Lv1");
  // Just past the 1 s fade-out, the moment at which the screen appears.
  Advance(1.05);
  EXPECT_TRUE(Shown(loader->LoadingScreen));
  EXPECT_EQ(Active(), "Start") << "no loading scene";
  EXPECT_EQ(FaderColor(), Color::clear()) << "cleared at once";
  ASSERT_TRUE(FinishChange());
  EXPECT_FALSE(Shown(loader->LoadingScreen));
  EXPECT_EQ(Active(), "Lv1");
}

TEST_F(SceneLoaderTest, VrModeFadesEveryCameraThroughTheMaterial) {
  // Takes the place of the template from SetUp. It has no fade image, which is allowed in VR mode
  // as long as there is a material.
  world().resources().RegisterTemplate("MySceneLoader_横屏", [] {
    return BuildLoader("Loader", {.fadeImage = false, .vr = true, .material = true});
  });
  Camera* camera = Build([&] { return Make("Main Camera")->AddComponent<Camera>(); });
  // The target brings its own camera, which did not exist when the fade began.
  onBuild = [&](const std::string& name) {
    if (name == "Lv1") Make("Lv1 Camera")->AddComponent<Camera>();
  };
  MySceneLoader* loader = ReadyLoader();
  ASSERT_NE(loader, nullptr);
  MySceneLoader::LoadScene("Lv1");
  // The request itself puts the fade on the camera, so it is there before any frame has run.
  auto* fade = camera->gameObject()->GetComponent<ScreenFade>();
  ASSERT_NE(fade, nullptr);
  EXPECT_EQ(fade->fadeMaterial, loader->FadeMaterial);
  // 30 frames of 1/60 s are half of the 1 s fade, hence an alpha near 0.5 on both the camera's
  // fade and the shared material.
  StepFrames(30);
  EXPECT_NEAR(fade->alpha(), 0.5f, 0.05f);
  EXPECT_NEAR(loader->FadeMaterial->color.a, 0.5f, 0.05f);
  ASSERT_TRUE(FinishChange());
  EXPECT_EQ(Active(), "Lv1");
  auto* newFade = GameObject::Find("Lv1 Camera")->GetComponent<ScreenFade>();
  ASSERT_NE(newFade, nullptr) << "the new scene's camera gets a fade too";
  // Lets the last fade-in finish. The fade is then switched off but stays on the camera.
  Advance(1.1);
  EXPECT_FALSE(newFade->enabled());
}

// --- buttons

TEST_F(SceneLoaderTest, SceneChangeCtrlUsesTheManagersNames) {
  auto* ctrl = Build([&] { return Make("Buttons")->AddComponent<SceneChangeCtrl>(); });
  // The object with the buttons must outlive the scene changes, because ctrl is used again after
  // each of them.
  DontDestroyOnLoad(ctrl->gameObject());
  // Without a manager the names "Map" and "Start" are used.
  ctrl->ToMap();
  ASSERT_TRUE(FinishChange());
  EXPECT_EQ(Active(), "Map");
  ctrl->ToStart();
  ASSERT_TRUE(FinishChange());
  EXPECT_EQ(Active(), "Start");

  FakeAdManager* ad = FakeAdManager::Install(ADType::Tovarin);
  // The names are set to scenes that are neither a map nor the start, so arriving there shows that
  // they are read from the manager on each click.
  ad->MapSceneName = "Lv1";
  ad->StartSceneName = "Review";
  ctrl->ToMap();
  ASSERT_TRUE(FinishChange());
  EXPECT_EQ(Active(), "Lv1");
  ctrl->ToStart();
  ASSERT_TRUE(FinishChange());
  EXPECT_EQ(Active(), "Review");
}

// Unlike a load through MySceneLoader, this button goes straight to SceneTransition: no notice to
// the manager, and delayed calls live on.
TEST_F(SceneLoaderTest, ReloadSceneKeepsDelayedCallsAndAsksNoManager) {
  FakeAdManager* ad = FakeAdManager::Install(ADType::Quillon);
  Button* button = Build([&] {
    GameObject* go = GameObject::Create("Reload", nullptr, &RectTransform::StaticType());
    go->AddComponent<Image>();
    auto* b = go->AddComponent<Button>();
    go->AddComponent<ReloadScene>();
    return b;
  });
  // Gives the new components a frame to start before the button is pressed.
  StepFrames(1);
  // The active scene keeps its name after a reload, so the root object is what tells the two
  // apart: the old one must be gone and another with the same name must exist.
  Ref<GameObject> oldRoot = GameObject::Find("StartRoot");
  bool ran = false;
  MySuperInvoke::Run(2, [&] { ran = true; });
  button->Press();
  EXPECT_TRUE(SceneTransition::running());
  ASSERT_TRUE(RunUntil([] { return !SceneTransition::running(); }));
  EXPECT_FALSE(oldRoot);
  EXPECT_NE(GameObject::Find("StartRoot"), nullptr);
  EXPECT_TRUE(ad->calls.empty());
  // Runs past the 2 s delay of the call made before the reload, which must still arrive.
  Advance(2);
  EXPECT_TRUE(ran);
}

}  // namespace
