/*
 * Imitates a sound device by keeping a log of calls and a table of sounds with computed end times.
 * Operations append through Note, which stamps the frame and game time, and then fill in the
 * fields that matter for their kind. Sounds expire on real time instead, and only when IsPlaying
 * looks at them, so the other voice methods ask it first. A sound that simply runs out leaves no
 * Stop record.
 */
#include "platform/audio/recorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/world.h"

namespace platform {

namespace {
double RealNow() {
  World* w = World::TryCurrent();
  // With no world, time stands at 0, so a sound of positive length started and queried that way
  // does not run out.
  return w ? w->clock().unscaledTime() : 0.0;
}
}  // namespace

// The reference points into records_ and holds only until the next Note or Clear, so callers fill
// it in at once. With no world, frame and time stay 0.
AudioRecord& RecordingAudio::Note(Kind kind, std::string_view name) {
  AudioRecord r;
  r.kind = kind;
  if (World* w = World::TryCurrent()) {
    r.frame = w->clock().frameCount();
    r.time = w->clock().time();
  }
  r.name = std::string(name);
  records_.push_back(std::move(r));
  return records_.back();
}

std::vector<AudioRecord> RecordingAudio::Of(Kind kind) const {
  std::vector<AudioRecord> out;
  for (const auto& r : records_)
    if (r.kind == kind) out.push_back(r);
  return out;
}

int RecordingAudio::Count(Kind kind, std::string_view name) const {
  return static_cast<int>(std::count_if(records_.begin(), records_.end(), [&](const auto& r) {
    return r.kind == kind && r.name == name;
  }));
}

std::vector<std::string> RecordingAudio::Started() const {
  std::vector<std::string> out;
  for (const auto& r : records_)
    if (r.kind == Kind::Start) out.push_back(r.name);
  return out;
}

AudioBackend::Voice RecordingAudio::Start(const AudioClip& clip, float volume, float pitch,
                                          bool loop) {
  // Numbers are not reused, so an old voice cannot reach a later sound.
  const Voice v = next_++;
  const double length = clip.length > 0 ? clip.length : unknownLength;
  // A 2 s clip at pitch -2 lasts 1 s; at pitch 0 the floor of 0.01 avoids dividing by zero and
  // gives 200 s.
  const double speed = std::max(std::fabs(static_cast<double>(pitch)), 0.01);
  const double end = loop ? std::numeric_limits<double>::infinity() : RealNow() + length / speed;
  sounds_[v] = Sound{clip.name, end, volume};
  AudioRecord& r = Note(Kind::Start, clip.name);
  r.volume = volume;
  r.pitch = pitch;
  r.loop = loop;
  r.voice = v;
  return v;
}

void RecordingAudio::Stop(Voice voice) {
  if (!IsPlaying(voice)) return;
  // The name is read from the table entry, so the record must be made before the erase.
  Note(Kind::Stop, sounds_[voice].name).voice = voice;
  sounds_.erase(voice);
}

bool RecordingAudio::IsPlaying(Voice voice) {
  auto it = sounds_.find(voice);
  if (it == sounds_.end()) return false;
  if (RealNow() < it->second.end) return true;
  sounds_.erase(it);
  return false;
}

float RecordingAudio::VolumeOf(Voice voice) {
  return IsPlaying(voice) ? sounds_[voice].volume : -1.0f;
}

void RecordingAudio::SetVolume(Voice voice, float volume) {
  if (!IsPlaying(voice)) return;
  Sound& s = sounds_[voice];
  s.volume = volume;
  AudioRecord& r = Note(Kind::Volume, s.name);
  r.volume = volume;
  r.voice = voice;
}

void RecordingAudio::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  musicClip_ = clip.name;
  musicPlaying_ = true;
  musicPaused_ = false;
  musicVolume_ = volume;
  AudioRecord& r = Note(Kind::MusicPlay, clip.name);
  r.loop = loop;
  r.volume = volume;
}

void RecordingAudio::StopMusic() {
  // Noted before the clip name is cleared, so the record still carries it; a stop with no music on
  // is recorded under an empty name.
  Note(Kind::MusicStop, musicClip_);
  musicClip_.clear();
  musicPlaying_ = musicPaused_ = false;
}

void RecordingAudio::PauseMusic() {
  Note(Kind::MusicPause, musicClip_);
  // musicPlaying_ stays as it is: paused music still counts as playing until it is stopped.
  musicPaused_ = true;
}

void RecordingAudio::ResumeMusic() {
  Note(Kind::MusicResume, musicClip_);
  musicPaused_ = false;
}

void RecordingAudio::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  Note(Kind::MusicVolume, musicClip_).volume = volume;
}

void RecordingAudio::OnRequest(std::string_view name, float volume, float delay, float pitch,
                               bool known) {
  AudioRecord& r = Note(Kind::Request, name);
  r.volume = volume;
  r.delay = delay;
  r.pitch = pitch;
  r.known = known;
}

void RecordingAudio::OnCancel(std::string_view name) { Note(Kind::Cancel, name); }

}  // namespace platform
