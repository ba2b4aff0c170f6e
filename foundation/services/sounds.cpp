/*
 * Turns sound requests into a log line and then a platform play call: PlayDef looks up the clip
 * name, PlayWithInterval asks LimitExec first, and both end in Play.
 */
#include "foundation/services/sounds.h"

#include <array>
#include <string>

#include "foundation/services/execution.h"
#include "platform/audio/audio.h"
#include "platform/audio/music_manager.h"
#include "platform/base/log.h"

namespace game {

namespace {
// Indexed by the value of SoundName, so the order must follow the enum: Error is 5 and picks the
// sixth entry.
constexpr std::array<std::string_view, 7> kClipNames = {
    "click_btn", "dianji", "小成功", "hecai", "换装小件", "错误音", "失败",
};
}  // namespace

std::string_view ClipName(SoundName soundName) {
  // A negative value becomes a huge unsigned number here, so the single upper bound check rejects
  // it too.
  const auto i = static_cast<std::size_t>(soundName);
  return i < kClipNames.size() ? kClipNames[i] : std::string_view();
}

void MyPlaySound::Play(std::string_view musicName, float delay) {
  std::string line = "play sound:";
  line += musicName;
  platform::Log::Info(line);
  const platform::MusicManager& music = platform::MusicManager::Get();
  if (!music.effectsOn()) return;
  platform::Audio::Play(musicName, music.effectsVolume(), delay, 1);
}

void MyPlaySound::PlayDef(SoundName soundName, float delay) { Play(ClipName(soundName), delay); }

void MyPlaySound::PlayWithInterval(std::string_view musicName, float intervalTime,
                                   const platform::Component* component) {
  if (LimitExec::Instance()->IsUsable(musicName, intervalTime, component)) Play(musicName);
}

void MyPlaySound::Stop(std::string_view musicName) { platform::Audio::Stop(musicName); }

}  // namespace game
