// Scene changes: `MySceneLoader`, the one way the game changes scenes, and two button helpers.
//
//   MySceneLoader::LoadScene("Map");   // fades out, passes "Loading", loads "Map", fades in
//   MySceneLoader::ReStart();          // the active scene again, by build index
//
// The loader lives for the whole run. It is taken from the loaded scenes, else made from the
// resource template "MySceneLoader_横屏" (screen wider than high) or "MySceneLoader_竖屏". A
// change:
//   1. cancels every pending delayed call; asks the advert manager (ad_seam.h) which page to
//      show: the native-advert page `yuanSheng` (minimum time 999 s, ended by its
//      `NativeADLoadAnim`) or the common page `tongYong` (minimum 1.5 s);
//   2. reports the start (`AdSeam::OnSceneLoadStart`), fades to `FadeColor`, opens the loading
//      scene, fades in, loads the target in the background, keeps the page up for the minimum
//      time counted from the start of the background load, fades out, lets the target activate,
//      fades in and reports the end (`AdSeam::OnSceneLoadEnd`).
// Fades and waits count real time, so a lowered time scale does not slow a change. A request
// while a change is under way is ignored (its delayed calls are still cancelled). A fade begun
// while the opposite fade still runs completes at the next frame: the screen jumps to the target
// colour. A load by build index keeps the page and minimum time of the last load by name.
//
// Creation fails, with an exception the engine logs, when the fader is missing: "Fade Image is
// required!" (or "Fade Material is required for VR Support!" in the VR mode). A failed loader
// destroys its own object and counts as absent; a loader that arrives with a scene replaces the
// older one. In the VR mode the fade goes to `FadeMaterial` and to every camera's `ScreenFade`.
//
// `ReloadScene` reloads the active scene through the platform's plain scene transition instead
// (no delayed calls cancelled, no advert manager asked).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/routine.h"
#include "platform/core/scene.h"
#include "platform/event/event.h"
#include "platform/image/material.h"

namespace platform {
class GameObject;
class Image;
}  // namespace platform

namespace game {

class MySceneLoader : public platform::Behaviour {
  COMPONENT(MySceneLoader, platform::Behaviour)

 public:
  // --- settings (the template's)
  platform::Ref<platform::GameObject> yuanSheng;      // the native-advert page
  platform::Ref<platform::GameObject> tongYong;       // the common page
  platform::Ref<platform::GameObject> LoadingScreen;  // shown when no loading scene is used
  platform::Ref<platform::Image> FadeImage;           // the full-screen fader
  platform::MaterialRef FadeMaterial;                 // the fader of the VR mode
  bool VRMode = false;
  bool UseSceneForLoadingScreen = true;
  std::string LoadingSceneName = "Loading";
  bool FadeInLoadingScreen = true;
  bool FadeOutLoadingScreen = true;
  float FadeSeconds = 1;
  // Seconds the page stays after the background load began; read anew every frame.
  float MinimumLoadingScreenSeconds = 1;
  platform::Color FadeColor = platform::Color::black();
  platform::Event<> loadStartEvent;  // a load by build index starts

  // --- state
  float Progress = 0;  // of the background load, 0 to 1
  std::shared_ptr<platform::AsyncOperation> SceneLoadingOperation;
  bool FadingIn = true;
  bool FadingOut = false;
  float FadeTime = 0;  // progress of the running fade, 0 to 1
  platform::Color FadeClearColor = platform::Color::clear();
  bool Loading = false;     // a change is under way
  std::string targetScene;  // the scene a change by name goes to, while it is under way

  static inline platform::Ref<MySceneLoader> SceneLoaderInstance;
  // Target of the previous load by name (kept in the Fenwick edition only); a value of the
  // world, so a new world starts with none.
  static std::string& lastSceneName();

  // The loader: the cached one, else the first active one in the loaded scenes, else one made
  // from the template for the screen's orientation; none when that template is missing.
  static MySceneLoader* Instance();
  // Changes to the named scene with the page the advert manager's state asks for.
  static void LoadScene(std::string_view sceneName);
  // Changes to the scene of that build index with the page and minimum time the loader has.
  static void LoadScene(int buildIndex);
  // The active scene again, by its build index.
  static void ReStart();
  // Deactivates the loader's object.
  static void Hide();

  // Chooses a page and starts the change.
  void ShowTongYong(const std::string& sceneName);
  void ShowYuanSheng(const std::string& sceneName);
  // Starts the change unless one is under way (unknown scenes are logged and ignored).
  void Load(const std::string& sceneName);
  void Load(int buildIndex);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  platform::Routine LoadSequence(std::string sceneName, int buildIndex);
  // True when the sequence's loading-screen phases (fade-ins, minimum wait) apply: not in the
  // VR mode without a loading scene.
  bool ScreenPhases() const { return !(VRMode && !UseSceneForLoadingScreen); }
  bool EarlierLoadReady() const;
  void BeginFadeOut();
  void BeginFadeIn();
  void BeginFade(bool in);
  void StepFade();
  void SetFaderColor(platform::Color color);
  void SetFaderEnabled(bool enabled);
  void AddCameraFades();
};

// Button targets: to the map or the start scene (the advert manager's names, else "Map" and
// "Start").
class SceneChangeCtrl : public platform::Behaviour {
  COMPONENT(SceneChangeCtrl, platform::Behaviour)

 public:
  void ToMap();
  void ToStart();
};

// A button that reloads the active scene through the platform's scene transition.
class ReloadScene : public platform::Behaviour {
  COMPONENT(ReloadScene, platform::Behaviour)

 public:
  static void Reload();

 protected:
  void Start() override;
};

}  // namespace game
