#include "platform/audio/audio.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "platform/audio/audio_source.h"
#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

std::vector<float> AudioClip::GetData(int offset, int count) const {
  std::vector<float> out;
  if (samples.empty() || count < 0) return out;
  const auto n = static_cast<std::int64_t>(samples.size());
  std::int64_t at = offset % n;
  if (at < 0) at += n;
  out.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    out.push_back(samples[static_cast<std::size_t>(at)]);
    if (++at == n) at = 0;
  }
  return out;
}

void LogUnloadableFile(const AudioClip& clip, std::string_view kind, const std::string& why) {
  Log::Warning("Audio: cannot load '" + clip.file + "' for " + std::string(kind) + " '" +
               clip.name + "' (" + why +
               (clip.recipe ? "); playing its stand-in" : "); it stays silent"));
}

namespace detail {

// The sound state of one world.
class AudioSystem {
 public:
  using Voice = AudioBackend::Voice;

  AudioSystem() {
    World::Current().AddFrameHook(FrameStep::Input, [this] { StartDuePlays(); });
  }
  ~AudioSystem() { StopEverything(); }

  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
  std::map<std::string, std::shared_ptr<const SoundRecipe>, std::less<>> recipes;
  std::shared_ptr<AudioBackend> backend = std::make_shared<SilentAudio>();
  float master = 1;

  struct Instance {
    std::string name;
    Voice voice;
    float volume;  // before the master volume
  };
  std::vector<Instance> instances;

  struct Pending {
    std::string name;
    float volume, pitch;
    double due;
  };
  std::vector<Pending> pending;  // in request order

  std::vector<Ref<AudioSource>> sources;

  // This frame's starts. Sounds started in one frame begin on the same sample of the mix, so
  // copies of one clip add up in step: they sound as one copy, louder, and a handful of them
  // goes past full scale. A clip therefore starts at most once a frame (see StartNow).
  struct Started {
    std::string name;
    Voice voice;
    bool loop;
    AudioSource* source;  // none: the effect player
  };
  std::vector<Started> started;
  std::int64_t startedFrame = -1;
  std::uint64_t requests = 0;  // plays asked for of clips that exist

  struct MusicState {
    std::string clip;
    bool loop = true, playing = false, paused = false, mute = false;
    float volume = 1;
  } music;

  std::shared_ptr<const AudioClip> Find(std::string_view name) const {
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
  }

  // This frame's start that a start of the clip by `source` (none: the effect player) would
  // repeat, while it still plays: any start of a one-shot, the same emitter's of a loop (two
  // sources may each keep a loop of their own going, and stop it on their own).
  const Started* Repeated(const std::string& name, bool loop, const AudioSource* source) {
    const std::int64_t frame = World::Current().clock().frameCount();
    if (frame != startedFrame) {
      started.clear();
      startedFrame = frame;
    }
    for (const Started& s : started)
      if (s.name == name && (!loop || (s.loop && s.source == source)) &&
          backend->IsPlaying(s.voice))
        return &s;
    return nullptr;
  }

  void NoteStart(const std::string& name, Voice voice, bool loop, AudioSource* source) {
    started.push_back({name, voice, loop, source});
  }

  // A later start of a clip in the frame is dropped (a few milliseconds apart at a lower gain
  // it would smear into a flam and still add up); the one that plays takes the loudest volume
  // asked for (before the master volume), whichever emitter asked: the sound is as loud as the
  // loudest of the plays it stands for. The raise lasts for that sound, through changes of the
  // master volume.
  void Raise(const Started& playing, float volume) {
    if (playing.source) {
      playing.source->Raise(volume);
      return;
    }
    for (Instance& i : instances)
      if (i.voice == playing.voice && volume > i.volume) {
        i.volume = volume;
        backend->SetVolume(i.voice, volume * master);
      }
  }

  void StartNow(const AudioClip& clip, float volume, float pitch) {
    if (const Started* again = Repeated(clip.name, clip.loop, nullptr)) {
      Raise(*again, volume);
      return;
    }
    Voice v = backend->Start(clip, volume * master, pitch, clip.loop);
    if (!v) return;
    instances.push_back({clip.name, v, volume});
    NoteStart(clip.name, v, clip.loop, nullptr);
  }

  void StartDuePlays() {
    PruneFinished();
    if (pending.empty()) return;
    // A small tolerance: delays summed from frame steps land a hair short of the due time.
    const double now = World::Current().clock().time() + 1e-9;
    std::vector<Pending> due;
    std::erase_if(pending, [&](const Pending& p) {
      if (p.due > now) return false;
      due.push_back(p);
      return true;
    });
    std::stable_sort(due.begin(), due.end(),
                     [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (const Pending& p : due)
      if (auto clip = Find(p.name)) StartNow(*clip, p.volume, p.pitch);
  }

  void PruneFinished() {
    std::erase_if(instances, [&](const Instance& i) { return !backend->IsPlaying(i.voice); });
    std::erase_if(sources, [](const Ref<AudioSource>& s) { return !s; });
  }

  // Stops the effect instances and pending plays matching `match`.
  template <class F>
  void StopWhere(F&& match) {
    std::erase_if(pending, [&](const Pending& p) {
      if (!match(p.name)) return false;
      backend->OnCancel(p.name);
      return true;
    });
    PruneFinished();
    std::vector<Instance> stopping;
    std::erase_if(instances, [&](const Instance& i) {
      if (!match(i.name)) return false;
      stopping.push_back(i);
      return true;
    });
    for (const Instance& i : stopping) backend->Stop(i.voice);
  }

  void ApplyToSources() {
    for (const Ref<AudioSource>& s : sources)
      if (AudioSource* src = s.get()) src->ApplyVolume();
  }

  float MusicVolume() const { return music.mute ? 0.0f : music.volume * master; }

  void StopEverything() {
    StopWhere([](std::string_view) { return true; });
    for (const Ref<AudioSource>& s : sources)
      if (AudioSource* src = s.get(); src && src->voice_) {
        backend->Stop(src->voice_);
        src->voice_ = 0;
        src->raised_ = 0;
      }
    if (music.playing || music.paused) backend->StopMusic();
    music.playing = music.paused = false;
  }
};

}  // namespace detail

namespace {
detail::AudioSystem& System() { return World::Current().Service<detail::AudioSystem>(); }

float ClampVolume(float v) { return std::clamp(v, 0.0f, 1.0f); }
}  // namespace

// ------------------------------------------------------------------------------ effect player

namespace Audio {

void AddClip(AudioClip clip) {
  if (clip.name.empty()) {
    Log::Warning("Audio.AddClip: a clip needs a name");
    return;
  }
  auto& sys = System();
  if (!clip.recipe)
    if (auto it = sys.recipes.find(clip.name); it != sys.recipes.end()) clip.recipe = it->second;
  std::string name = clip.name;
  sys.clips[name] = std::make_shared<const AudioClip>(std::move(clip));
}

void AddRecipe(std::string_view name, std::shared_ptr<const SoundRecipe> recipe) {
  if (name.empty() || !recipe) {
    Log::Warning("Audio.AddRecipe: a recipe needs a name and a recipe");
    return;
  }
  auto& sys = System();
  sys.recipes[std::string(name)] = recipe;
  AudioClip clip(std::string(name), recipe->loop, Synth::Length(*recipe));
  if (auto old = sys.Find(name)) clip = *old;
  clip.recipe = std::move(recipe);
  sys.clips[std::string(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> FindClip(std::string_view name) { return System().Find(name); }
bool HasClip(std::string_view name) { return FindClip(name) != nullptr; }

void Play(std::string_view name, float volume, float delay, float pitch) {
  if (!std::isfinite(volume) || !std::isfinite(delay) || !std::isfinite(pitch)) {
    Log::Warning("Audio.Play('" + std::string(name) + "'): volume, delay and pitch must be finite");
    return;
  }
  auto& sys = System();
  volume = ClampVolume(volume);
  delay = std::max(delay, 0.0f);
  auto clip = sys.Find(name);
  sys.backend->OnRequest(name, volume, delay, pitch, clip != nullptr);
  if (!clip) return;
  ++sys.requests;
  if (delay > 0)
    sys.pending.push_back({clip->name, volume, pitch, World::Current().clock().time() + delay});
  else
    sys.StartNow(*clip, volume, pitch);
}

void Stop(std::string_view name) {
  System().StopWhere([name](std::string_view n) { return n == name; });
}

void StopAll() {
  System().StopWhere([](std::string_view) { return true; });
}

bool IsPlaying(std::string_view name) {
  auto& sys = System();
  sys.PruneFinished();
  return std::any_of(sys.instances.begin(), sys.instances.end(),
                     [&](const auto& i) { return i.name == name; });
}

std::uint64_t requestCount() { return System().requests; }

int PendingCount(std::string_view name) {
  const auto& p = System().pending;
  return static_cast<int>(
      std::count_if(p.begin(), p.end(), [&](const auto& e) { return e.name == name; }));
}

float masterVolume() { return System().master; }

void SetMasterVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Warning("Audio.SetMasterVolume: the volume must be finite");
    return;
  }
  auto& sys = System();
  sys.master = ClampVolume(volume);
  sys.PruneFinished();
  for (const auto& i : sys.instances) sys.backend->SetVolume(i.voice, i.volume * sys.master);
  sys.ApplyToSources();
  if (sys.music.playing || sys.music.paused) sys.backend->SetMusicVolume(sys.MusicVolume());
}

void UseBackend(std::shared_ptr<AudioBackend> backend) {
  auto& sys = System();
  sys.StopEverything();
  sys.pending.clear();
  sys.music = {};
  sys.backend = backend ? std::move(backend) : std::make_shared<SilentAudio>();
}

AudioBackend& backend() { return *System().backend; }

}  // namespace Audio

// ------------------------------------------------------------------------------ music

namespace Music {

void Play(std::string_view name, bool loop) {
  auto& sys = System();
  auto clip = sys.Find(name);
  if (!clip) {
    Log::Warning("Music.Play: no clip '" + std::string(name) + "'");
    return;
  }
  sys.music.clip = clip->name;
  sys.music.loop = loop;
  sys.music.playing = true;
  sys.music.paused = false;
  sys.backend->PlayMusic(*clip, loop, sys.MusicVolume());
}

void Stop() {
  auto& sys = System();
  if (!sys.music.playing && !sys.music.paused) return;
  sys.music.playing = sys.music.paused = false;
  sys.music.clip.clear();
  sys.backend->StopMusic();
}

void Pause() {
  auto& sys = System();
  if (!sys.music.playing) return;
  sys.music.playing = false;
  sys.music.paused = true;
  sys.backend->PauseMusic();
}

void Resume() {
  auto& sys = System();
  if (!sys.music.paused) return;
  sys.music.playing = true;
  sys.music.paused = false;
  sys.backend->ResumeMusic();
}

float volume() { return System().music.volume; }

void SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Warning("Music.SetVolume: the volume must be finite");
    return;
  }
  auto& sys = System();
  sys.music.volume = ClampVolume(volume);
  if (sys.music.playing || sys.music.paused) sys.backend->SetMusicVolume(sys.MusicVolume());
}

bool mute() { return System().music.mute; }

void SetMute(bool mute) {
  auto& sys = System();
  if (sys.music.mute == mute) return;
  sys.music.mute = mute;
  if (sys.music.playing || sys.music.paused) sys.backend->SetMusicVolume(sys.MusicVolume());
}

bool isPlaying() { return System().music.playing; }
bool isPaused() { return System().music.paused; }
const std::string& clipName() { return System().music.clip; }

}  // namespace Music

// ------------------------------------------------------------------------------ audio source

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip(other.clip),
      loop(other.loop),
      playOnAwake(other.playOnAwake),
      pitch(other.pitch),
      volume_(other.volume_),
      mute_(other.mute_) {}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource.Play on '" + objectName() + "': the source is disabled or inactive");
    return;
  }
  if (!std::isfinite(pitch)) {
    Log::Warning("AudioSource.Play on '" + objectName() + "': the pitch must be finite");
    return;
  }
  auto& sys = System();
  auto c = sys.Find(clip);
  const auto* again = c ? sys.Repeated(c->name, loop, this) : nullptr;
  // Its own start of this frame plays on; another emitter's one-shot of the clip stands for
  // this one (the effect player's rule, see StartNow).
  const bool own = again && voice_ && again->voice == voice_;
  if (!own) Stop();
  sys.backend->OnRequest(clip, volume_, 0, pitch, c != nullptr);
  if (!c) return;
  ++sys.requests;
  if (again) {
    if (!own) sys.Raise(*again, mute_ ? 0.0f : volume_);
    return;
  }
  voice_ = sys.backend->Start(*c, EffectiveVolume(), pitch, loop);
  if (!voice_) return;
  sys.NoteStart(c->name, voice_, loop, this);
  if (std::find(sys.sources.begin(), sys.sources.end(), Ref<AudioSource>(this)) ==
      sys.sources.end())
    sys.sources.emplace_back(this);
}

void AudioSource::Stop() {
  if (!voice_) return;
  auto& sys = System();
  if (sys.backend->IsPlaying(voice_)) sys.backend->Stop(voice_);
  voice_ = 0;
  raised_ = 0;
}

bool AudioSource::isPlaying() const { return voice_ && System().backend->IsPlaying(voice_); }

void AudioSource::SetVolume(float volume) {
  if (!std::isfinite(volume)) {
    Log::Warning("AudioSource.SetVolume on '" + objectName() + "': the volume must be finite");
    return;
  }
  volume_ = ClampVolume(volume);
  ApplyVolume();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

float AudioSource::EffectiveVolume() const {
  return std::max(mute_ ? 0.0f : volume_, raised_) * System().master;
}

void AudioSource::Raise(float volume) {
  if (volume <= raised_) return;
  raised_ = volume;
  ApplyVolume();
}

void AudioSource::ApplyVolume() {
  if (voice_) System().backend->SetVolume(voice_, EffectiveVolume());
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

REGISTER_PLATFORM_COMPONENT(AudioSource, METHOD(Play), METHOD(Stop))

}  // namespace platform
