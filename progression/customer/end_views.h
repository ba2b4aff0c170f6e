// The end-of-level views: `VictoryView` when a level is won (its next button goes back to the
// map hub), `FailView` when it is lost (also a restart button). Each sits on an object with a
// `ViewDisplay` (hidden at start) and maybe a `DisplayWithSS`, which hides the view while the
// screenshot panel is open and brings it back afterwards once its `IsActive` is set.
//
//   if (VictoryView* view = VictoryView::Instance()) view->Victory();   // none: no view here
//
// - Before the first frame the celebration objects (`particles`) go off and the buttons that
//   exist get their listeners (next: `ToMap`, restart: `MySceneLoader::ReStart`).
// - `Victory()` / `FailView::Play()`: `IsActive` set when a `DisplayWithSS` is there, the view
//   shows, "通关" / "失败", every celebration object on and its particle system (if any) playing.
// - `VictoryWithSrceenShotModel()`: `IsActive` set, then the screenshot panel opens
//   (`ScreenShotManager::Instance()->Show()`); the view itself stays hidden.
// - `Stop()`: the view hides, "成功通关" stops, the celebration objects go off.
// - `ToMap()`: `MySceneLoader::LoadScene(nextSceneName)`.
// The statics are weak: the latest view created while it lives, else none.
//
// `VictoryViewCtrl` is a placeholder: its `Show()` only logs "Victory".
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class Button;
}

namespace game {

// What both views share.
class EndView : public platform::Behaviour {
  COMPONENT(EndView, platform::Behaviour)
 public:
  static constexpr std::string_view kStopSound = "成功通关";

  platform::Ref<platform::GameObject> particlePack;  // not read
  std::vector<platform::Ref<platform::GameObject>> particles;
  std::string nextSceneName = "Map";
  platform::Ref<platform::Button> nextBtn;

  void VictoryWithSrceenShotModel();
  void Stop();
  void ToMap();

 protected:
  void Start() override;
  // The view shown with `sound` and its celebration.
  void ShowWith(std::string_view sound);
};

class VictoryView : public EndView {
  COMPONENT(VictoryView, EndView)
 public:
  static constexpr std::string_view kSound = "通关";

  static VictoryView* Instance() { return instance_.get(); }

  void Victory() { ShowWith(kSound); }
  void PlaySound();

 protected:
  void Awake() override { instance_ = this; }

 private:
  static inline platform::Ref<VictoryView> instance_;
};

class FailView : public EndView {
  COMPONENT(FailView, EndView)
 public:
  static constexpr std::string_view kSound = "失败";

  platform::Ref<platform::Button> restartBtn;

  static FailView* Instance() { return instance_.get(); }

  void Play() { ShowWith(kSound); }
  void PlaySound();
  // Reloads the active scene through the scene loader.
  void Restart();

 protected:
  void Awake() override { instance_ = this; }
  void Start() override;

 private:
  static inline platform::Ref<FailView> instance_;
};

class VictoryViewCtrl : public platform::Behaviour {
  COMPONENT(VictoryViewCtrl, platform::Behaviour)
 public:
  static VictoryViewCtrl* Instance() { return instance_.get(); }
  void Show();

 protected:
  void Awake() override { instance_ = this; }

 private:
  static inline platform::Ref<VictoryViewCtrl> instance_;
};

}  // namespace game
