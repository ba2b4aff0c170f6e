/*
 * Connects buttons and scene objects to the sound effects and the background music. The music
 * components keep only a clip name or a button; the playing state and the music switch live in the
 * shared `MusicManager`, so several components act on the same music. The two button scripts
 * attach their listeners in a delayed call after `Start`, and a press before that goes unheard by
 * them.
 */
#include "foundation/scene_components/sound_components.h"

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/sounds.h"
#include "platform/audio/audio.h"
#include "platform/audio/music_manager.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"

namespace game {

// `InitInvoke` and `Init` are also written as strings in the `Invoke` calls below, so a rename has
// to change both places.
REGISTER_COMPONENT(MyButtonSound, METHOD(InitInvoke))
REGISTER_COMPONENT(ScreenshotSound, METHOD(Sound))
REGISTER_COMPONENT(PlayBGMusic)
REGISTER_COMPONENT(BGSoundPlay, METHOD(Play))
REGISTER_COMPONENT(MusicBtnScript, METHOD(Init), METHOD(OnClick), METHOD(ToggleBGMusic),
                   METHOD(ToggleSoundFx))

// ---------------------------------------------------------------------------------- MyButtonSound

void MyButtonSound::Start() { Invoke("InitInvoke", kInitDelay); }

// Looks once for a button and a `PointerDown`; one added later is not heard. An object with both
// plays the sound on the press and again on the click.
void MyButtonSound::InitInvoke() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, &MyButtonSound::PlayNow);
  if (auto* down = GetComponent<PointerDown>())
    down->trigger.AddListener(this, &MyButtonSound::PlayNow);
}

// `soundName` is read at each play, so a new name counts from the next press.
void MyButtonSound::PlayNow() { MyPlaySound::Play(soundName); }

// ----------------------------------------------------------------------------------
// ScreenshotSound

void ScreenshotSound::Sound() {
  platform::Log::Info("ScreenShot Sound");
  MyPlaySound::Play("拍照");
}

// ---------------------------------------------------------------------------------- music

void PlayBGMusic::Start() { platform::MusicManager::Get().PlayMusic(BGMusic); }

void BGSoundPlay::Start() {
  // An empty name means no music at start; `Play` itself makes no such check.
  if (!BGMusic.empty()) Play();
}

void BGSoundPlay::Play() { PlaySound(BGMusic); }
void BGSoundPlay::PlaySound(const std::string& sound) {
  platform::MusicManager::Get().PlayMusic(sound);
}
// Static like its neighbours: it acts on the shared music whichever component started it, which
// lets `UseMicrophone` call it without an instance.
void BGSoundPlay::Stop() { platform::MusicManager::Get().StopMusic(); }
void BGSoundPlay::Pause() { platform::MusicManager::Get().PauseMusic(); }
void BGSoundPlay::Resume() { platform::MusicManager::Get().ResumeMusic(); }

// ---------------------------------------------------------------------------------- MusicBtnScript

void MusicBtnScript::Start() { Invoke("Init", kInitDelay); }

void MusicBtnScript::Init() {
  if (btn)
    btn->onClick.AddListener(this, &MusicBtnScript::OnClick);
  else
    platform::Log::Warning("MusicBtnScript on '" + objectName() + "': no btn");
  // Runs without a button as well, so the stored music switch still sets the volume.
  UpdateDisplay();
}

void MusicBtnScript::OnClick() {
  MyPlaySound::PlayDef(SoundName::MusicBtn);
  auto& music = platform::MusicManager::Get();
  music.SetMusicOn(!music.musicOn());
  UpdateDisplay();
}

// Changes the setting alone; the master volume and the picture are brought in line by
// `UpdateDisplay`, which `Init` and `OnClick` call.
void MusicBtnScript::ToggleBGMusic(bool flag) { platform::MusicManager::Get().SetMusicOn(flag); }
void MusicBtnScript::ToggleSoundFx(bool flag) { platform::MusicManager::Get().SetEffectsOn(flag); }

void MusicBtnScript::UpdateDisplay() {
  const bool on = platform::MusicManager::Get().musicOn();
  // The music switch drives the master volume, so switching off silences effects along with the
  // music.
  platform::Audio::SetMasterVolume(on ? 1.0f : 0.0f);
  if (!btn) return;
  if (auto* image = btn->GetComponent<platform::Image>())
    image->SetSprite(on ? openSprite : closeSprite);
}

}  // namespace game
