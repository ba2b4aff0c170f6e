// Sound effects by clip name. Every effect of the game is asked for here, so every request is
// logged ("play sound:" + the clip name, as sound content is checked against the log) and goes
// to the platform's effect player (platform/audio/audio.h).
//
//   MyPlaySound::Play("开车");                        // now
//   MyPlaySound::Play("烤箱运行Loop", 0.25f);          // after 0.25 s of game time
//   MyPlaySound::Stop("烤箱运行Loop");                 // also cancels it while still pending
//   MyPlaySound::PlayDef(SoundName::Error);           // "错误音"
//   MyPlaySound::PlayWithInterval("开车", 0.5f, this); // at most every 0.5 s for this component
//
// A clip the sound content does not hold is logged like any other and plays nothing. While the
// music manager's effects flag is off (platform/audio/music_manager.h) requests are logged and
// nothing plays; its effects volume scales every play (1 unless content changes it).
#pragma once

#include <string_view>

namespace platform {
class Component;
}

namespace game {

// The fixed sounds the game itself relies on; the clip names are shared with the sound content.
enum class SoundName {
  Btn = 0,           // "click_btn"
  MusicBtn = 1,      // "dianji"
  SmallSuccess = 2,  // "小成功"
  Cheer = 3,         // "hecai"
  ChangeItem = 4,    // "换装小件"
  Error = 5,         // "错误音"
  Failure = 6,       // "失败"
};

// The clip name of a fixed sound; "" for a value outside 0 to 6.
std::string_view ClipName(SoundName soundName);

class MyPlaySound {
 public:
  // Logs "play sound:" + the name, then asks for one play at full volume and pitch 1,
  // `delay` seconds of game time later (the effect player holds the delay, so `Stop` can
  // cancel it).
  static void Play(std::string_view musicName, float delay = 0);
  // `Play` with the clip name of the value; a value outside 0 to 6 plays the empty name
  // (logged, nothing plays).
  static void PlayDef(SoundName soundName, float delay = 0);
  static void SmallSuccess() { PlayDef(SoundName::SmallSuccess); }
  static void Success() { PlayDef(SoundName::Cheer); }
  // `Play(musicName)` when `LimitExec` lets this component use the clip name now (foundation/
  // execution.h): at most once per `intervalTime` seconds of game time per component and name.
  static void PlayWithInterval(std::string_view musicName, float intervalTime,
                               const platform::Component* component);
  // Stops every playing instance of the clip and cancels its pending delayed plays.
  static void Stop(std::string_view musicName);
};

}  // namespace game
