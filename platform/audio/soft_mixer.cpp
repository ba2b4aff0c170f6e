#include "platform/audio/soft_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/base/log.h"

namespace platform {

namespace {

int Gain(float volume) { return int(std::clamp(volume, 0.0f, 1.0f) * 256 + 0.5f); }

bool EndsWith(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

// A WAV file converted to mono 16-bit at `rate`; false with `why` when it cannot be.
bool DecodeWav(const std::string& file, int rate, std::vector<std::int16_t>& out,
               std::string& why) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) {
    why = SDL_GetError();
    return false;
  }
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, 1, rate) < 0) {
    SDL_FreeWAV(data);
    why = SDL_GetError();
    return false;
  }
  std::vector<Uint8> buffer(std::size_t(length) * std::max(1, cvt.len_mult));
  std::memcpy(buffer.data(), data, length);
  SDL_FreeWAV(data);
  cvt.buf = buffer.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    why = SDL_GetError();
    return false;
  }
  const std::size_t bytes = cvt.needed ? std::size_t(cvt.len_cvt) : std::size_t(length);
  out.resize(bytes / 2);
  std::memcpy(out.data(), buffer.data(), out.size() * 2);
  return true;
}

}  // namespace

std::vector<std::int16_t> ClipSamples(const AudioClip& clip, int rate) {
  std::vector<std::int16_t> out;
  if (!clip.file.empty()) {
    std::string why = "OGG is not decoded without a sound device";
    if (!EndsWith(clip.file, ".ogg") && DecodeWav(clip.file, rate, out, why)) return out;
    LogUnloadableFile(clip, "clip", why);
  }
  if (clip.recipe) out = Synth::Render(*clip.recipe, rate);
  return out;
}

// ------------------------------------------------------------------------------ mixer

SoftMixer::SoftMixer(int rate) : rate_(std::clamp(rate, 8000, 192000)), limiter_(rate_) {}

SoftMixer::Samples SoftMixer::SamplesOf(const AudioClip& clip) {
  auto it = cache_.find(clip.name);
  if (it != cache_.end()) return it->second;
  auto pcm = std::make_shared<const std::vector<std::int16_t>>(ClipSamples(clip, rate_));
  Samples s = pcm->empty() ? nullptr : pcm;
  cache_[clip.name] = s;
  return s;
}

SoftMixer::Channel* SoftMixer::Find(Voice voice) {
  if (!voice) return nullptr;
  for (Channel& c : channels_)
    if (c.voice == voice) return &c;
  return nullptr;
}

AudioBackend::Voice SoftMixer::Start(const AudioClip& clip, float volume, float, bool loop) {
  Samples s = SamplesOf(clip);
  if (!s) return 0;
  for (Channel& c : channels_) {
    if (c.voice) continue;
    c = {next_, std::move(s), 0, Gain(volume), loop, false};
    return next_++;
  }
  return 0;
}

void SoftMixer::Stop(Voice voice) {
  if (Channel* c = Find(voice)) *c = {};
}

bool SoftMixer::IsPlaying(Voice voice) { return Find(voice) != nullptr; }

void SoftMixer::SetVolume(Voice voice, float volume) {
  if (Channel* c = Find(voice)) c->gain = Gain(volume);
}

void SoftMixer::PlayMusic(const AudioClip& clip, bool loop, float volume) {
  music_ = {};
  if (Samples s = SamplesOf(clip)) music_ = {1, std::move(s), 0, Gain(volume), loop, false};
}

void SoftMixer::StopMusic() { music_ = {}; }
void SoftMixer::PauseMusic() { music_.paused = true; }
void SoftMixer::ResumeMusic() { music_.paused = false; }
void SoftMixer::SetMusicVolume(float volume) { music_.gain = Gain(volume); }

void SoftMixer::MixChannel(Channel& c, std::int32_t* sum, std::size_t frames) {
  if (!c.voice || c.paused) return;
  const std::vector<std::int16_t>& s = *c.samples;
  std::size_t f = 0;
  while (f < frames) {
    const std::size_t run = std::min(frames - f, s.size() - c.at);
    const std::int16_t* from = s.data() + c.at;
    const int gain = c.gain;
    for (std::size_t i = 0; i < run; ++i) sum[f + i] += from[i] * gain;
    f += run;
    c.at += run;
    if (c.at < s.size()) continue;
    if (!c.loop) {
      c = {};
      return;
    }
    c.at = 0;
  }
}

void SoftMixer::Mix(std::size_t frames, std::vector<std::int16_t>& out) {
  sum_.assign(frames, 0);
  for (Channel& c : channels_) MixChannel(c, sum_.data(), frames);
  MixChannel(music_, sum_.data(), frames);
  const std::size_t at = out.size();
  out.resize(at + 2 * frames);
  std::int16_t* o = out.data() + at;
  // The sums are 16-bit samples times gains in 1/256.
  constexpr float kShare = 1.0f / (256 * 32768.0f);
  for (std::size_t i = 0; i < frames; ++i) {
    const std::int32_t sum = sum_[i];
    const float gain = limiter_.Gain(float(std::abs(sum)) * kShare);
    const std::int32_t limited = gain == 1 ? sum : std::int32_t(std::lrint(float(sum) * gain));
    const auto v = static_cast<std::int16_t>(std::clamp(limited >> 8, -32767, 32767));
    o[2 * i] = o[2 * i + 1] = v;
  }
}

// ------------------------------------------------------------------------------ WAV file

bool WavWriter::Open(const std::filesystem::path& path, int rate, int channels) {
  Close();
  file_ = std::fopen(path.string().c_str(), "wb");
  if (!file_) {
    Log::Error("Audio: cannot write '" + path.string() + "'");
    return false;
  }
  path_ = path;
  bytes_ = 0;
  failed_ = false;
  // The header with the sizes still open; Close fills them in.
  const std::vector<std::uint8_t> header = Synth::EncodeWav({}, rate, channels);
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  return !failed_;
}

void WavWriter::Write(const std::int16_t* samples, std::size_t count) {
  if (!file_ || failed_ || count == 0) return;
  std::vector<std::uint8_t> bytes(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    const auto v = static_cast<std::uint16_t>(samples[i]);
    bytes[2 * i] = std::uint8_t(v);
    bytes[2 * i + 1] = std::uint8_t(v >> 8);
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    failed_ = true;
    Log::Error("Audio: writing '" + path_.string() + "' failed; the file is cut short");
    return;
  }
  bytes_ += bytes.size();
}

bool WavWriter::Close() {
  if (!file_) return false;
  auto patch = [&](long at, std::uint32_t v) {
    const std::uint8_t b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                               std::uint8_t(v >> 24)};
    return std::fseek(file_, at, SEEK_SET) == 0 && std::fwrite(b, 1, 4, file_) == 4;
  };
  const auto data = static_cast<std::uint32_t>(std::min<std::uint64_t>(bytes_, 0xFFFFFFF0u));
  bool ok = !failed_ && patch(4, 36 + data) && patch(40, data);
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok && !failed_) Log::Error("Audio: '" + path_.string() + "' could not be completed");
  return ok;
}

}  // namespace platform
