/*
 * Moves the game from one scene to another behind a fading loading page. A request by name passes
 * ChoosePage, which reads and updates the advert manager's state; ShowTongYong or ShowYuanSheng
 * then sets the page and its minimum time, and Load starts the LoadSequence coroutine. A request
 * by build index goes straight to Load. LoadSequence starts the fades and waits on flags that
 * Update, through StepFade, clears. Loading stays set from the start of the sequence to its last
 * fade-in, and requests made meanwhile are turned away.
 */
#include "foundation/services/scene_loader.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "foundation/services/ad_pages.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/utilities/culture_text.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/screen/camera.h"
#include "platform/ui/screen/scene_transition.h"

namespace game {

using platform::Color;
using platform::GameObject;

REGISTER_COMPONENT(MySceneLoader, METHOD(ShowTongYong), METHOD(ShowYuanSheng),
                   METHOD_OVERLOAD(Load, const std::string&), METHOD_OVERLOAD(Load, int))
REGISTER_COMPONENT(SceneChangeCtrl, METHOD(ToMap), METHOD(ToStart))
REGISTER_COMPONENT(ReloadScene)

namespace {

// Written over the template's MinimumLoadingScreenSeconds by ShowTongYong, so the template's value
// holds only until the first load by name.
constexpr float kCommonPageSeconds = 1.5f;
constexpr float kNativePageSeconds = 999;  // the native page's limit; it ends the wait itself

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

void SetShown(GameObject* go, bool shown) {
  if (go && go->activeSelf() != shown) go->SetActive(shown);
}

platform::SceneManager& Scenes() { return platform::World::Current().scenes(); }

// The page the advert manager's state asks for before a change to `name`, and what to ask the
// manager once the change has begun.
enum class Page { Common, Native };
enum class Then { Nothing, AskNativeReady, ShowReview };
struct Choice {
  Page page = Page::Common;
  Then then = Then::Nothing;
};

// Updates state as well as reading it: the last scene name and the skip flag can both change here,
// so call it once per change that is about to start.
Choice ChoosePage(const std::string& name) {
  AdSeam* ad = AdSeam::Instance();
  if (!ad) return {};
  using ADType = AdSeam::ADType;
  if (ad->aDType == ADType::Fenwick) {
    // From a level back to the map: the native page.
    std::string& kept = MySceneLoader::lastSceneName();
    const std::string last = std::exchange(kept, name);
    // An empty last name means no change was recorded yet, so the first one does not count as
    // leaving a level. With last "Level3" and the map as target the native page is chosen; coming
    // from the start scene, the choice falls through to the checks below.
    const bool fromLevel = !last.empty() && last != ad->StartSceneName && last != ad->MapSceneName;
    if (fromLevel && name == ad->MapSceneName) return {Page::Native};
  }
  if (!AdSeam::IsNativeADDisplayed() || ad->IsHideAllAD) return {};
  if (ad->aDType == ADType::AmberyHaiWai && !ad->isNativeADReady)
    return {Page::Common, Then::AskNativeReady};
  // Only the requested name is lowered, so an entry in either list must be in lower case to match.
  const std::string lower = ToLower(name);
  if (ad->aDType != ADType::Ambery) {
    if (Contains(ad->theNamesShowNativeAD, lower)) return {Page::Native};
    if (Contains(ad->theNamesShowReview, lower)) return {Page::Common, Then::ShowReview};
  } else if (Contains(ad->theNamesShowNativeAD, lower) && !ad->isSkipAllNativeAD) {
    if (!ad->isSkipFirstNativeAD) return {Page::Native};
    ad->isSkipFirstNativeAD = false;  // the next time shows it
  }
  return {};
}

bool KnownScene(std::string_view name) {
  if (Scenes().Has(name)) return true;
  platform::Log::Error("MySceneLoader: no scene named '" + std::string(name) + "'");
  return false;
}

bool KnownScene(int buildIndex) {
  if (buildIndex >= 0 && buildIndex < Scenes().sceneCountInBuildSettings()) return true;
  platform::Log::Error("MySceneLoader: no scene at build index " + std::to_string(buildIndex));
  return false;
}

}  // namespace

// --- finding and making the loader

namespace {
// What the loader keeps from one change to the next, for the world's run.
struct LoaderRun {
  std::string lastSceneName;
};
}  // namespace

std::string& MySceneLoader::lastSceneName() {
  return platform::World::Current().Service<LoaderRun>().lastSceneName;
}

MySceneLoader* MySceneLoader::Instance() {
  if (SceneLoaderInstance) return SceneLoaderInstance.get();
  if (auto* found = platform::FindObjectOfType<MySceneLoader>()) {
    SceneLoaderInstance = found;
    return found;
  }
  const char* path = platform::Screen::width() > platform::Screen::height() ? "MySceneLoader_横屏"
                                                                            : "MySceneLoader_竖屏";
  const GameObject* prefab = platform::World::Current().resources().LoadTemplate(path);
  if (!prefab) return nullptr;
  // The copy's Awake caches it, unless its creation failed.
  platform::Instantiate(*prefab);
  return SceneLoaderInstance.get();
}

void MySceneLoader::Awake() {
  // Checked first: a broken loader must not replace a working one.
  const char* missing = nullptr;
  if (!VRMode && !FadeImage) missing = "Fade Image is required!";
  if (VRMode && !FadeMaterial) missing = "Fade Material is required for VR Support!";
  if (missing) {
    platform::Destroy(gameObject());
    throw std::runtime_error(missing);
  }
  platform::DontDestroyOnLoad(gameObject());
  // Instance may already have cached this very loader through its lookup; without the test against
  // this, the loader would destroy its own object.
  if (SceneLoaderInstance && SceneLoaderInstance.get() != this)
    platform::Destroy(SceneLoaderInstance->gameObject());
  SceneLoaderInstance = this;
}

void MySceneLoader::Start() {
  SetFaderEnabled(true);
  SetShown(LoadingScreen.get(), false);
  // A loader made without a change fades the screen in from the fade colour.
  if (!Loading) BeginFadeIn();
}

// --- requests

void MySceneLoader::LoadScene(std::string_view sceneName) {
  MySuperInvoke::KillAll();
  if (!KnownScene(sceneName)) return;
  MySceneLoader* loader = Instance();
  // A change under way keeps its page, its minimum time and the advert manager's state.
  if (!loader || loader->Loading) return;
  const std::string name(sceneName);
  const Choice choice = ChoosePage(name);
  if (choice.page == Page::Native)
    loader->ShowYuanSheng(name);
  else
    loader->ShowTongYong(name);
  if (choice.then == Then::AskNativeReady) {
    if (AdSeam* ad = AdSeam::Instance()) ad->IsNativeReady();
  } else if (choice.then == Then::ShowReview) {
    AdSeam::StaticShowReview();
  }
}

void MySceneLoader::LoadScene(int buildIndex) {
  MySuperInvoke::KillAll();
  if (MySceneLoader* loader = Instance()) loader->Load(buildIndex);
}

void MySceneLoader::ReStart() {
  const platform::Scene* active = Scenes().activeScene();
  // With no active scene the request falls back to build index 0.
  LoadScene(active ? active->buildIndex() : 0);
}

void MySceneLoader::Hide() {
  if (MySceneLoader* loader = Instance()) loader->gameObject()->SetActive(false);
}

void MySceneLoader::ShowTongYong(const std::string& sceneName) {
  SetShown(yuanSheng.get(), false);
  SetShown(tongYong.get(), true);
  MinimumLoadingScreenSeconds = kCommonPageSeconds;
  Load(sceneName);
}

void MySceneLoader::ShowYuanSheng(const std::string& sceneName) {
  SetShown(yuanSheng.get(), true);
  SetShown(tongYong.get(), false);
  MinimumLoadingScreenSeconds = kNativePageSeconds;
  Load(sceneName);
  auto* anim = yuanSheng ? yuanSheng->GetComponent<NativeADLoadAnim>() : nullptr;
  // The 999 s limit is set before the load starts, and this callback drops it to 0 when the
  // animation reports back. LoadSequence reads the member anew each frame, so its minimum wait
  // ends at the next check.
  if (anim) anim->Play(Action(this, [this] { MinimumLoadingScreenSeconds = 0; }));
}

void MySceneLoader::Load(const std::string& sceneName) {
  // An unknown scene is refused before the routine starts, because LoadSequence sets Loading and
  // covers the screen before it asks for the scene.
  if (Loading || !KnownScene(sceneName)) return;
  StartRoutine(LoadSequence(sceneName, -1));
}

void MySceneLoader::Load(int buildIndex) {
  if (Loading || !KnownScene(buildIndex)) return;
  // Raised by this overload only, and after both checks, so listeners hear of accepted loads by
  // index and not of refused ones.
  loadStartEvent.Invoke();
  StartRoutine(LoadSequence("", buildIndex));
}

// --- the change

bool MySceneLoader::EarlierLoadReady() const {
  // During the loading page's fade-in the member still holds the previous change's operation,
  // since LoadSequence assigns the new one later. On the first change it is null and the answer is
  // false. With a minimum of 0 and that earlier load at 0.9 or more, the fade-in wait is cut
  // short.
  return MinimumLoadingScreenSeconds == 0 && SceneLoadingOperation &&
         SceneLoadingOperation->progress() >= 0.9f;
}

// The name is taken by value so that the coroutine frame owns a copy; a reference could dangle
// after the first co_await. An empty name selects buildIndex.
platform::Routine MySceneLoader::LoadSequence(std::string sceneName, int buildIndex) {
  using platform::WaitUntil;
  using platform::WaitWhile;
  Loading = true;
  targetScene = sceneName;
  Progress = 0;
  // A load by build index reports an empty name here, and targetScene stays empty too.
  AdSeam::OnSceneLoadStart(sceneName);
  BeginFadeOut();
  co_await WaitWhile([this] { return FadingOut; });

  if (UseSceneForLoadingScreen)
    Scenes().LoadScene(LoadingSceneName);
  else if (!VRMode)
    SetShown(LoadingScreen.get(), true);
  if (ScreenPhases()) {
    if (FadeInLoadingScreen) {
      BeginFadeIn();
      co_await WaitWhile([this] { return FadingIn && !EarlierLoadReady(); });
    } else {
      SetFaderColor(FadeClearColor);
    }
  }

  // The minimum time runs from here, so loading time counts towards it: with 1.5 s, a load of 0.4
  // s leaves about 1.1 s to wait, and one of 2 s leaves none.
  const double loadStart = platform::Time::unscaledTimeAsDouble();
  // The waits read the operation through the member: a wait's predicate captures only plain
  // values (GCC 12 may destroy a co_await operand's temporaries twice, which a captured shared
  // pointer does not survive).
  SceneLoadingOperation =
      sceneName.empty() ? Scenes().LoadSceneAsync(buildIndex) : Scenes().LoadSceneAsync(sceneName);
  // Without an operation both load waits are skipped, yet the sequence still runs to its end and
  // clears Loading; otherwise later requests would be ignored.
  const bool loading = SceneLoadingOperation != nullptr;
  if (loading) {
    SceneLoadingOperation->allowSceneActivation = true;
    co_await WaitWhile([this] {
      Progress = SceneLoadingOperation ? SceneLoadingOperation->progress() : 1;
      return Progress < 0.9f;
    });
  }
  Progress = 1;
  if (ScreenPhases()) {
    co_await WaitWhile([this, loadStart] {
      return platform::Time::unscaledTimeAsDouble() - loadStart < MinimumLoadingScreenSeconds;
    });
  }

  // A finished fade-in has switched the fader off. It must be on again before the colour is set,
  // or the branch without a fade-out would not cover the page.
  SetFaderEnabled(true);
  if (ScreenPhases()) {
    if (FadeOutLoadingScreen) {
      BeginFadeOut();
      co_await WaitWhile([this] { return FadingOut; });
    } else {
      SetFaderColor(FadeColor);
    }
  }
  // Waits while the fader covers the screen, so the fade-in below reveals the finished target
  // scene.
  if (loading)
    co_await WaitUntil(
        [this] { return !SceneLoadingOperation || SceneLoadingOperation->isDone(); });

  SetShown(LoadingScreen.get(), false);
  BeginFadeIn();
  // Cleared while the fade-in is still running, so a new request is accepted during it; its
  // fade-out then finds FadingIn set and jumps to the full colour.
  Loading = false;
  targetScene.clear();
  // One line per change, so a run's log tells which scenes the player went through.
  if (const platform::Scene* active = Scenes().activeScene())
    platform::Log::Info("MySceneLoader: in scene '" + active->name() + "'");
  AdSeam::OnSceneLoadEnd();
}

// --- fades

void MySceneLoader::BeginFadeOut() { BeginFade(false); }
void MySceneLoader::BeginFadeIn() { BeginFade(true); }

void MySceneLoader::BeginFade(bool in) {
  // Comes before the colour is set, so cameras that arrived with a new scene already have a
  // ScreenFade to receive it.
  AddCameraFades();
  // Begun while the opposite fade runs: complete at the next frame (the screen jumps).
  const bool opposite = in ? FadingOut : FadingIn;
  FadeTime = opposite ? 1 : 0;
  SetFaderColor(in ? FadeColor : Color::clear());
  SetFaderEnabled(true);
  FadingIn = in;
  FadingOut = !in;
  // FadeColor with alpha 0, so the blend in StepFade changes the alpha alone and the hue stays the
  // same throughout.
  FadeClearColor = Color{FadeColor.r, FadeColor.g, FadeColor.b, 0};
}

void MySceneLoader::Update() { StepFade(); }

void MySceneLoader::StepFade() {
  // FadeTime is a fraction of the fade, not seconds: with FadeSeconds at 2, a frame of 0.02 s adds
  // 0.01.
  if (!FadingIn && !FadingOut) return;
  // A fade of no length ends at this frame.
  FadeTime = FadeSeconds > 0 ? FadeTime + platform::Time::unscaledDeltaTime() / FadeSeconds : 2;
  if (FadingIn) {
    SetFaderColor(Color::Lerp(FadeColor, FadeClearColor, FadeTime));
    // The last step usually overshoots, for example to 1.01, so the exact end colour is set here.
    // The fader is then switched off; a finished fade-out leaves it on to keep the screen covered.
    if (FadeTime > 1) {
      SetFaderColor(Color::clear());
      SetFaderEnabled(false);
      FadingIn = false;
    }
  } else {
    SetFaderColor(Color::Lerp(FadeClearColor, FadeColor, FadeTime));
    if (FadeTime > 1) {
      SetFaderColor(FadeColor);
      FadingOut = false;
    }
  }
}

void MySceneLoader::SetFaderColor(Color color) {
  if (!VRMode) {
    if (FadeImage) FadeImage->SetColor(color);
    return;
  }
  if (FadeMaterial) FadeMaterial->color = color;
  for (auto* camera : platform::FindObjectsOfType<platform::Camera>(true)) {
    if (auto* fade = camera->GetComponent<platform::ScreenFade>()) {
      // ScreenFade takes its strength through SetAlpha, so the colour itself is passed opaque.
      fade->fadeColor = Color{color.r, color.g, color.b, 1};
      fade->SetAlpha(color.a);
    }
  }
}

void MySceneLoader::SetFaderEnabled(bool enabled) {
  if (!VRMode) {
    if (!FadeImage) return;
    FadeImage->SetEnabled(enabled);
    SetShown(FadeImage->gameObject(), enabled);
    return;
  }
  for (auto* camera : platform::FindObjectsOfType<platform::Camera>(true))
    if (auto* fade = camera->GetComponent<platform::ScreenFade>()) fade->SetEnabled(enabled);
}

void MySceneLoader::AddCameraFades() {
  if (!VRMode) return;
  for (auto* camera : platform::FindObjectsOfType<platform::Camera>(true)) {
    // Runs at each fade start, so cameras that already have the component are passed over and none
    // gets a second.
    if (camera->GetComponent<platform::ScreenFade>()) continue;
    auto* fade = camera->gameObject()->AddComponent<platform::ScreenFade>();
    fade->fadeMaterial = FadeMaterial;
  }
}

// --- buttons

void SceneChangeCtrl::ToMap() {
  MySuperInvoke::KillAll();
  const AdSeam* ad = AdSeam::Instance();
  // The conditional yields a temporary string that lives until the call returns, and LoadScene
  // copies the name before using it further.
  MySceneLoader::LoadScene(ad ? ad->MapSceneName : "Map");
}

void SceneChangeCtrl::ToStart() {
  MySuperInvoke::KillAll();
  const AdSeam* ad = AdSeam::Instance();
  MySceneLoader::LoadScene(ad ? ad->StartSceneName : "Start");
}

void ReloadScene::Start() {
  // On an object without a Button nothing is attached.
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, [] { Reload(); });
}

void ReloadScene::Reload() {
  if (const platform::Scene* active = Scenes().activeScene())
    platform::SceneTransition::LoadScene(active->name());
}

}  // namespace game
