// The game's title screen: a car drives in while two side panels slide in, then the title comes
// up with a bubbly sound, the detail panels follow and the start button pulses; a touch of the
// button plays a sound and an effect and, one second later, changes to the hub scene.
//
//   // scene content: MyGameStart sends "Play" to the StartAnim; nothing in code calls it
//   anim->startSceneTemplate = screen;   // StartAnim hands over to the screen after the drive
//
// `StartAnim` runs the drive-in: before its first frame `titleGO` goes off; `Play` parks nothing
// yet (`cheTing` off, `cheJinRu` on), shows both side panels and plays "开车"; two seconds later
// (`MySuperInvoke`) the car is parked, `titleGO` comes on and `startSceneTemplate.Play()` runs.
//
// `StartSceneTemplate` runs the rest. Before its first frame the start button gets a `Button`
// and a `UIScaleAnim` pulse where it has none (an existing pulse keeps its settings) and its
// click is bound to the touch; 0.1 s later `BGMusic` starts on the music channel. `Play` plays
// the titles that are set ("泡泡" either way) and 1.5 s later, by the named call
// "DetailDisplay", shows the detail panels and `EffectAfterShow`. The first touch plays
// `StartBtnClickSound`, copies `EffectPrefab` under the button at its world position, raises
// `startEvent` and 1 s later (named call "ToMap") loads `NextSceneName` through the scene loader.
// Later touches are ignored: a second change request would only cancel the run's delayed calls
// (the loader's rule), the advert start-up's among them.
//
// The pulse's z scale is 0; the UI hit test is flat (it ignores z), so the pulsing button still
// takes touches. Activation goes through `GameObjectTools::SetActive`; missing scene
// references skip their own part (a missing effect or title skeleton with a log line). Named
// calls and the drive-in's step die with their component.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/event/event.h"

namespace game {

class TitleDisplay;
class TitleDisplay2;
class ViewDisplay;
class ViewItemDisplay;

class StartSceneTemplate : public platform::Behaviour {
  COMPONENT(StartSceneTemplate, platform::Behaviour)

 public:
  // The start button's pulse when the button has none.
  static constexpr platform::Vector3 kPulseMin{0.9f, 0.9f, 0}, kPulseMax{1.2f, 1.2f, 0};
  static constexpr float kPulseDuration = 1;
  static constexpr float kMusicDelay = 0.1f, kDetailDelay = 1.5f, kSceneDelay = 1;

  // --- scene settings
  platform::Ref<TitleDisplay> title;
  platform::Ref<TitleDisplay2> title2;
  platform::Ref<platform::GameObject> title3;  // a skeletal animation below it plays once
  platform::Ref<ViewDisplay> detailView;
  platform::Ref<ViewDisplay> detailView2;
  platform::Ref<platform::Transform> startBtn;
  platform::Ref<platform::Transform> musicBtn;  // not read
  platform::Ref<platform::Transform> moreBtn;   // not read
  std::string StartBtnClickSound = "琴";
  std::string BGMusic;  // a music clip name; empty: no music
  platform::Ref<platform::GameObject> EffectPrefab;
  platform::Ref<ViewItemDisplay> EffectAfterShow;
  std::string NextSceneName = "Map";
  platform::Event<> startEvent;

  // The titles now, the details 1.5 s later.
  void Play();
  // Shows the detail panels and `EffectAfterShow` (by name, from `Play`).
  void DetailDisplay();
  // Loads `NextSceneName` through the scene loader (by name, 1 s after the touch).
  void ToMap();
  // The start button's click: the first one only.
  void StartBtnClick();

  // A touch has been taken: the screen is on its way to the next scene.
  bool started() const { return started_; }

 protected:
  void Start() override;

 private:
  void PrepareStartButton();
  void PlayBGMusic();
  void MakeEffect();

  bool started_ = false;
};

class StartAnim : public platform::Behaviour {
  COMPONENT(StartAnim, platform::Behaviour)

 public:
  static constexpr float kDriveSeconds = 2;

  // --- scene settings
  platform::Ref<StartSceneTemplate> startSceneTemplate;
  platform::Ref<ViewItemDisplay> leftView;
  platform::Ref<ViewItemDisplay> rightView;
  platform::Ref<platform::GameObject> cheJinRu;  // the car driving in
  platform::Ref<platform::GameObject> cheTing;   // the parked car
  platform::Ref<platform::GameObject> titleGO;

  void Play();

 protected:
  void Start() override;

 private:
  void Arrive();
};

}  // namespace game
