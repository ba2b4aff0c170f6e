// The loading overlay of the first scene: a bar that fills over 7 s while the adverts start,
// then fades away.
//
//   LoadingAnim::Instance()->Play();    // the bar fills to full over 7 s
//   ...->Finish();                      // fades out (input passes at once), raises finEvent
//
// The domestic editions' advert start switches its object off (`MyADManager::Init`); the scene
// content starts Play, Hide and Finish.
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"

namespace platform {
class Text;
}

namespace game {

class ProgressBar2;

class LoadingAnim : public platform::Behaviour {
  COMPONENT(LoadingAnim, platform::Behaviour)

 public:
  static constexpr float kAnimTime = 7;

  platform::Ref<ProgressBar2> progressBar;
  platform::Ref<platform::Text> valueTxt;  // nothing writes it
  platform::Event<> finEvent;

  // The overlay created last; none once its object is gone.
  static LoadingAnim* Instance();

  void Play();
  // An open-screen advert is ready: noted, nothing else.
  void StandbyShowAD() { adStandby_ = true; }
  // The bar and the value text transparent at once.
  void Stop();
  // Fades the overlay out over 0.5 s; it stops catching input at the call.
  void Hide();
  void HideImmediately();
  void Finish();

  bool playing() const { return playing_; }
  float startTime() const { return startTime_; }
  bool adStandby() const { return adStandby_; }

 protected:
  void Awake() override;

 private:
  bool playing_ = false;
  float startTime_ = 0;
  bool adStandby_ = false;
};

}  // namespace game
