#include "platform/audio/sdl_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/base/log.h"
#include "platform/base/shared_library.h"

namespace platform {

// SDL_mixer is opened by the first SdlMixerAudio (a headless run makes none), so a start does
// not load it and the codec libraries it links.
// clang-format off
#define MIXER_FUNCTIONS(X)                                                                       \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_QuerySpec)                     \
  X(Mix_AllocateChannels) X(Mix_SetPostMix) X(Mix_LoadWAV) X(Mix_LoadWAV_RW) X(Mix_FreeChunk)    \
  X(Mix_LoadMUS) X(Mix_LoadMUS_RW) X(Mix_FreeMusic) X(Mix_PlayChannel) X(Mix_Playing)           \
  X(Mix_HaltChannel) X(Mix_Volume) X(Mix_PlayMusic) X(Mix_HaltMusic) X(Mix_PauseMusic)          \
  X(Mix_ResumeMusic) X(Mix_VolumeMusic)
// clang-format on

struct SdlMixerFunctions {
  MIXER_FUNCTIONS(PLATFORM_LIBRARY_SLOT)
};

namespace {

const SdlMixerFunctions* LoadMixer() {
  static SharedLibrary library("Audio", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"},
                               "playing silence");
  static const std::optional<SdlMixerFunctions> table =
      library.Load<SdlMixerFunctions>([](SharedLibrary& lib, SdlMixerFunctions& t) {
        return MIXER_FUNCTIONS(PLATFORM_LIBRARY_BIND) true;
      });
  return table ? &*table : nullptr;
}

// Sound libraries below SDL (ALSA above all) print a screenful to stderr when there is no
// sound device; while the device opens, stderr goes nowhere, and our one log line says what
// happened.
class QuietStderr {
 public:
  QuietStderr() {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ < 0) return;
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  int saved_ = -1;
};

}  // namespace

// ------------------------------------------------------------------------------ mixer

SdlMixerAudio::SdlMixerAudio() : mix_(LoadMixer()) {
  if (!mix_) return;  // the library logged why
  std::optional<QuietStderr> quiet(std::in_place);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    quiet.reset();
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silence");
    return;
  }
  sdlInit_ = true;
  // WAV needs nothing; without OGG support those clips log and stay silent.
  mix_->Mix_Init(MIX_INIT_OGG);
  if (mix_->Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    quiet.reset();
    Log::Warning(std::string("Audio: no sound device (") + SDL_GetError() + "); playing silence");
    return;
  }
  quiet.reset();
  mix_->Mix_AllocateChannels(kChannels);
  open_ = true;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (mix_->Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS && channels > 0) {
    limiter_.emplace(rate);
    deviceChannels_ = channels;
    headroom_ = kHeadroom;
  }
  mix_->Mix_SetPostMix(&SdlMixerAudio::PostMix, this);
}

SdlMixerAudio::~SdlMixerAudio() {
  if (open_) mix_->Mix_SetPostMix(nullptr, nullptr);
  if (capture_.isOpen()) {
    FlushCapture();
    capture_.Close();
  }
  if (open_) {
    mix_->Mix_HaltChannel(-1);
    mix_->Mix_HaltMusic();
    for (auto& [name, chunk] : chunks_)
      if (chunk) mix_->Mix_FreeChunk(chunk);
    for (auto& [name, music] : tracks_)
      if (music) mix_->Mix_FreeMusic(music);
    mix_->Mix_CloseAudio();
  }
  if (sdlInit_) {
    mix_->Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

const std::vector<std::uint8_t>* SdlMixerAudio::RecipeWav(const AudioClip& clip) {
  if (!clip.recipe) return nullptr;
  auto it = rendered_.find(clip.name);
  if (it == rendered_.end()) {
    int rate = MIX_DEFAULT_FREQUENCY, channels = 2;
    Uint16 format = 0;
    mix_->Mix_QuerySpec(&rate, &format, &channels);
    it = rendered_.emplace(clip.name, Synth::EncodeWav(Synth::Render(*clip.recipe, rate), rate, 1))
             .first;
  }
  return &it->second;
}

Mix_Chunk* SdlMixerAudio::Chunk(const AudioClip& clip) {
  auto it = chunks_.find(clip.name);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = nullptr;
  if (!clip.file.empty()) {
    chunk = mix_->Mix_LoadWAV(clip.file.c_str());
    if (!chunk) LogUnloadableFile(clip, "clip", SDL_GetError());
  }
  // The mixer copies the samples, converted to the device's format, out of the WAV.
  if (const auto* wav = chunk ? nullptr : RecipeWav(clip))
    chunk = mix_->Mix_LoadWAV_RW(SDL_RWFromConstMem(wav->data(), int(wav->size())), 1);
  chunks_[clip.name] = chunk;
  return chunk;
}

Mix_Music* SdlMixerAudio::Track(const AudioClip& clip) {
  auto it = tracks_.find(clip.name);
  if (it != tracks_.end()) return it->second;
  Mix_Music* music = nullptr;
  if (!clip.file.empty()) {
    music = mix_->Mix_LoadMUS(clip.file.c_str());
    if (!music) LogUnloadableFile(clip, "music", SDL_GetError());
  }
  // Music streams from the WAV as it plays: the rendered bytes stay kept in `rendered_`.
  if (const auto* wav = music ? nullptr : RecipeWav(clip))
    music = mix_->Mix_LoadMUS_RW(SDL_RWFromConstMem(wav->data(), int(wav->size())), 1);
  tracks_[clip.name] = music;
  return music;
}

bool SdlMixerAudio::CaptureTo(const std::filesystem::path& path) {
  if (!open_) return false;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  if (!mix_->Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) {
    Log::Error("Audio: the sound device's format cannot be written to '" + path.string() + "'");
    return false;
  }
  std::lock_guard lock(captureMutex_);
  if (!capture_.Open(path, rate, channels)) return false;
  capturing_ = true;
  return true;
}

void SdlMixerAudio::PostMix(void* self, unsigned char* stream, int length) {
  auto* me = static_cast<SdlMixerAudio*>(self);
  auto* s = reinterpret_cast<std::int16_t*>(stream);
  const auto count = static_cast<std::size_t>(length) / 2;
  if (me->limiter_) me->Limit(s, count);
  std::lock_guard lock(me->captureMutex_);
  if (me->capturing_) me->captured_.insert(me->captured_.end(), s, s + count);
}

// The sum was mixed at `headroom_` of its volume: brought back up, frame by frame, at the
// limiter's gain. Exact while the gain is 1 (a quiet mix).
void SdlMixerAudio::Limit(std::int16_t* samples, std::size_t count) {
  const auto channels = static_cast<std::size_t>(deviceChannels_);
  const float up = 1 / headroom_;
  for (std::size_t at = 0; at + channels <= count; at += channels) {
    int loudest = 0;
    for (std::size_t c = 0; c < channels; ++c)
      loudest = std::max(loudest, std::abs(int(samples[at + c])));
    const float gain = limiter_->Gain(float(loudest) * up / 32768.0f) * up;
    for (std::size_t c = 0; c < channels; ++c) {
      const long v = std::lrint(float(samples[at + c]) * gain);
      samples[at + c] = static_cast<std::int16_t>(std::clamp(v, -32767L, 32767L));
    }
  }
}

void SdlMixerAudio::FlushCapture() {
  std::vector<std::int16_t> take;
  {
    std::lock_guard lock(captureMutex_);
    if (!capturing_) return;
    take.swap(captured_);
  }
  capture_.Write(take);
}

int SdlMixerAudio::MixVolume(float volume) const {
  return static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * headroom_ * MIX_MAX_VOLUME + 0.5f);
}

int SdlMixerAudio::ChannelOf(Voice voice) const {
  if (!voice) return -1;
  for (int c = 0; c < kChannels; ++c)
    if (channelVoice_[c] == voice) return c;
  return -1;
}

AudioBackend::Voice SdlMixerAudio::Start(const AudioClip& clip, float volume, float, bool loop) {
  if (!open_) return 0;
  Mix_Chunk* chunk = Chunk(clip);
  if (!chunk) return 0;
  // Pick the channel ourselves so its volume is set before the first sample mixes.
  int channel = -1;
  for (int c = 0; c < kChannels && channel < 0; ++c)
    if (!mix_->Mix_Playing(c)) channel = c;
  if (channel < 0) return 0;
  mix_->Mix_Volume(channel, MixVolume(volume));
  if (mix_->Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  channelVoice_[channel] = next_;
  return next_++;
}

void SdlMixerAudio::Stop(Voice voice) {
  const int c = ChannelOf(voice);
  if (c < 0) return;
  mix_->Mix_HaltChannel(c);
  channelVoice_[c] = 0;
}

bool SdlMixerAudio::IsPlaying(Voice voice) {
  const int c = ChannelOf(voice);
  return c >= 0 && mix_->Mix_Playing(c);
}

void SdlMixerAudio::SetVolume(Voice voice, float volume) {
  const int c = ChannelOf(voice);
  if (c >= 0) mix_->Mix_Volume(c, MixVolume(volume));
}

void SdlMixerAudio::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  if (!open_) return;
  mix_->Mix_HaltMusic();
  Mix_Music* music = Track(clip);
  if (!music) return;
  mix_->Mix_VolumeMusic(MixVolume(volume));
  mix_->Mix_PlayMusic(music, loop ? -1 : 1);
}

void SdlMixerAudio::StopMusic() {
  if (open_) mix_->Mix_HaltMusic();
}
void SdlMixerAudio::PauseMusic() {
  if (open_) mix_->Mix_PauseMusic();
}
void SdlMixerAudio::ResumeMusic() {
  if (open_) mix_->Mix_ResumeMusic();
}
void SdlMixerAudio::SetMusicVolume(float volume) {
  if (open_) mix_->Mix_VolumeMusic(MixVolume(volume));
}

// ------------------------------------------------------------------------------ microphone

SdlMicrophone::SdlMicrophone() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Microphone: no audio system (") + SDL_GetError() + ")");
    return;
  }
  sdlInit_ = true;
}

SdlMicrophone::~SdlMicrophone() {
  Close();
  if (sdlInit_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::vector<std::string> SdlMicrophone::Devices() {
  std::vector<std::string> out;
  if (!sdlInit_) return out;
  const int n = SDL_GetNumAudioDevices(1);
  for (int i = 0; i < n; ++i)
    if (const char* name = SDL_GetAudioDeviceName(i, 1)) out.emplace_back(name);
  return out;
}

bool SdlMicrophone::Open(const std::string& device, int frequency) {
  Close();
  if (!sdlInit_) return false;
  SDL_AudioSpec want{};
  want.freq = frequency;
  want.format = AUDIO_F32SYS;
  want.channels = 1;
  want.samples = 1024;
  want.callback = &SdlMicrophone::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No changes allowed: SDL converts to exactly the format asked for.
  device_ = SDL_OpenAudioDevice(device.c_str(), 1, &want, &have, 0);
  if (!device_) {
    Log::Warning("Microphone: cannot open '" + device + "' (" + SDL_GetError() + ")");
    return false;
  }
  {
    std::lock_guard lock(mutex_);
    captured_.clear();
    capacity_ = static_cast<std::size_t>(frequency) * 10;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlMicrophone::Callback(void* self, unsigned char* stream, int length) {
  auto* mic = static_cast<SdlMicrophone*>(self);
  const std::size_t n = static_cast<std::size_t>(length) / sizeof(float);
  std::lock_guard lock(mic->mutex_);
  if (mic->captured_.size() + n > mic->capacity_) return;  // nobody collects: drop, stay bounded
  const std::size_t at = mic->captured_.size();
  mic->captured_.resize(at + n);
  std::memcpy(mic->captured_.data() + at, stream, n * sizeof(float));
}

void SdlMicrophone::Read(std::vector<float>& out, int) {
  std::lock_guard lock(mutex_);
  out.insert(out.end(), captured_.begin(), captured_.end());
  captured_.clear();
}

void SdlMicrophone::Close() {
  if (!device_) return;
  SDL_CloseAudioDevice(device_);  // waits for the capture thread's callback to end
  device_ = 0;
}

}  // namespace platform
