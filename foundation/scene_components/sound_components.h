// Small components that play sounds from scene content: button clicks, the screenshot shutter,
// background music, and the music switch.
//
// The music switch is the one place where music and effects are tied: turning music off also
// silences every effect through the effect player's master volume, turning it on restores full
// master volume. The master volume is set only by `MusicBtnScript` (when it initialises and on
// clicks) and is not stored: after a restart with music off, effects play at full volume until a
// scene with a music switch has initialised (the music flag itself is restored by the music
// manager, platform/audio/music_manager.h).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/image/sprite_source.h"

namespace platform {
class Button;
}

namespace game {

// Plays `soundName` on its object's button click and on its `PointerDown` press, each when
// present (with both, a tap sounds twice: on the press and on the click). The listeners are
// added 0.1 s after its first frame (named call "InitInvoke"); nothing sounds before.
class MyButtonSound : public platform::Behaviour {
  COMPONENT(MyButtonSound, platform::Behaviour)
 public:
  std::string soundName = "click_btn";

  static constexpr float kInitDelay = 0.1f;

  void InitInvoke();

 protected:
  void Start() override;

 private:
  void PlayNow();
};

// The shutter sound of screenshots, bound in scene content.
class ScreenshotSound : public platform::Behaviour {
  COMPONENT(ScreenshotSound, platform::Behaviour)
 public:
  // Logs "ScreenShot Sound" and plays "拍照".
  void Sound();
};

// Starts `BGMusic` as the background music before its first frame.
class PlayBGMusic : public platform::Behaviour {
  COMPONENT(PlayBGMusic, platform::Behaviour)
 public:
  std::string BGMusic;

 protected:
  void Start() override;
};

// Background music control: plays `BGMusic` before its first frame when it is set.
class BGSoundPlay : public platform::Behaviour {
  COMPONENT(BGSoundPlay, platform::Behaviour)
 public:
  std::string BGMusic;

  // `BGMusic` as the background music, from its start.
  void Play();
  static void PlaySound(const std::string& sound);
  static void Stop();
  static void Pause();
  static void Resume();

 protected:
  void Start() override;
};

// The music on/off button. 0.5 s after its first frame (named call "Init") it listens to `btn`
// and shows the state. A click plays "dianji", flips the music flag and shows the state: master
// volume 1 and `openSprite` while music is on, master volume 0 and `closeSprite` while off.
class MusicBtnScript : public platform::Behaviour {
  COMPONENT(MusicBtnScript, platform::Behaviour)
 public:
  platform::Ref<platform::Button> btn;
  platform::SpriteRef openSprite, closeSprite;

  static constexpr float kInitDelay = 0.5f;

  void Init();
  void OnClick();
  // For scene content: set the music manager's music and effects flags.
  void ToggleBGMusic(bool flag);
  void ToggleSoundFx(bool flag);

 protected:
  void Start() override;

 private:
  void UpdateDisplay();
};

}  // namespace game
