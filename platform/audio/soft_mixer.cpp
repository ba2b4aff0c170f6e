/*
 * Makes clips into mono 16-bit samples at one rate, sums the playing ones into stereo frames, and
 * writes samples to a WAV file. `Start` and `PlayMusic` fetch samples through a cache that calls
 * `ClipSamples` on a miss; `Mix` adds each active channel into a float sum, limits it and appends
 * it to the caller's buffer. Channels share the cached samples, so several voices can play one
 * decoded clip. No lock is taken, so calls to one mixer must not overlap. The WAV writer needs
 * `Open` before `Write`, and `Close` to fill in the sizes.
 */
#include "platform/audio/soft_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "platform/base/log.h"
#include "platform/base/shared_library.h"

// For the types only: libvorbisfile is opened when first needed, nothing is linked against it.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

namespace platform {

namespace {

// A NaN volume fails the comparison and gives 0, as a negative one does; 1.5 is held to 1.
float Gain(float volume) { return volume > 0 ? std::min(volume, 1.0f) : 0.0f; }

// Only `s` is lowered, so `tail` must be given in lower case: "A.OGG" matches ".ogg".
bool EndsWith(const std::string& s, std::string_view tail) {
  if (s.size() < tail.size()) return false;
  for (std::size_t i = 0; i < tail.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - tail.size() + i])) != tail[i])
      return false;
  return true;
}

// Decoded samples of any SDL format, `channels` interleaved at `from` Hz, converted to mono
// 16-bit at `rate` into `out`; false with `why` when they cannot be.
bool Convert(SDL_AudioFormat format, int channels, int from, std::vector<Uint8> data, int rate,
             std::vector<std::int16_t>& out, std::string& why) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, Uint8(channels), from, AUDIO_S16SYS, 1, rate) < 0) {
    why = SDL_GetError();
    return false;
  }
  const std::size_t length = data.size();
  // SDL converts in place and may need more room on the way, so the buffer grows first: 1000 bytes
  // with a multiplier of 4 need 4000. `cvt.buf` is set after the resize, which can move the data.
  data.resize(length * std::size_t(std::max(1, cvt.len_mult)));
  cvt.buf = data.data();
  cvt.len = int(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    why = SDL_GetError();
    return false;
  }
  // `len_cvt` is the result's size only once a conversion ran; without one the input already has
  // the target format and its own length counts.
  const std::size_t bytes = cvt.needed ? std::size_t(cvt.len_cvt) : length;
  out.resize(bytes / 2);
  std::memcpy(out.data(), data.data(), out.size() * 2);
  return true;
}

bool DecodeWav(const std::string& file, int rate, std::vector<std::int16_t>& out,
               std::string& why) {
  SDL_AudioSpec spec{};
  Uint8* data = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(file.c_str(), &spec, &data, &length)) {
    why = SDL_GetError();
    return false;
  }
  // Copied because `Convert` has to grow its buffer, while SDL's own allocation must go back
  // through SDL_FreeWAV.
  std::vector<Uint8> bytes(data, data + length);
  SDL_FreeWAV(data);
  return Convert(spec.format, spec.channels, spec.freq, std::move(bytes), rate, out, why);
}

// libvorbisfile is opened by the first OGG file decoded (platform/base/shared_library.h): a run
// that plays none does not load it. Missing, one warning, and OGG clips play their recipes.
// clang-format off
#define VORBIS_FUNCTIONS(X) X(ov_fopen) X(ov_info) X(ov_read) X(ov_clear)
// clang-format on

struct VorbisFunctions {
  VORBIS_FUNCTIONS(PLATFORM_LIBRARY_SLOT)
};

const VorbisFunctions* LoadVorbis() {
  static SharedLibrary library("Audio", {"libvorbisfile.so.3", "libvorbisfile.so"},
                               "OGG files play their stand-ins");
  // Filled on the first call only: a failed load stays an empty table, and later calls return null
  // without another attempt.
  static const std::optional<VorbisFunctions> table =
      library.Load<VorbisFunctions>([](SharedLibrary& lib, VorbisFunctions& t) {
        return VORBIS_FUNCTIONS(PLATFORM_LIBRARY_BIND) true;
      });
  return table ? &*table : nullptr;
}

bool DecodeOgg(const std::string& file, int rate, std::vector<std::int16_t>& out,
               std::string& why) {
  const VorbisFunctions* ov = LoadVorbis();
  if (!ov) {
    why = "OGG files cannot be decoded here";
    return false;
  }
  // Opened only to tell a missing file from one that is not Vorbis; `ov_fopen` opens it again by
  // name.
  if (std::FILE* f = std::fopen(file.c_str(), "rb")) {
    std::fclose(f);
  } else {
    why = "it cannot be opened";
    return false;
  }
  OggVorbis_File vf;
  if (ov->ov_fopen(file.c_str(), &vf) != 0) {
    why = "it is not an OGG Vorbis file";
    return false;
  }
  // `info` points into `vf`, so the channel count and rate are copied out before `ov_clear`.
  const vorbis_info* info = ov->ov_info(&vf, -1);
  const int channels = info ? info->channels : 0, from = info ? int(info->rate) : 0;
  std::vector<Uint8> bytes;
  char chunk[8192];
  int section = 0;
  long got = 0;
  while ((got = ov->ov_read(&vf, chunk, sizeof chunk, SDL_BYTEORDER == SDL_BIG_ENDIAN, 2, 1,
                            &section)) != 0) {
    if (got == OV_HOLE) continue;  // a gap in the data: the rest still plays
    // `got` stays negative after the loop, which is how the check below tells damage from the
    // normal end at 0.
    if (got < 0) break;
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  ov->ov_clear(&vf);
  if (got < 0 || channels < 1 || from < 1) {
    why = "its audio data is damaged";
    return false;
  }
  return Convert(AUDIO_S16SYS, channels, from, std::move(bytes), rate, out, why);
}

}  // namespace

std::vector<std::int16_t> ClipSamples(const AudioClip& clip, int rate) {
  std::vector<std::int16_t> out;
  if (!clip.file.empty()) {
    std::string why;
    const bool ogg = EndsWith(clip.file, ".ogg");
    if ((ogg ? DecodeOgg : DecodeWav)(clip.file, rate, out, why)) return out;
    LogUnloadableFile(clip, "clip", why);
  }
  // The decoders fill `out` only on success, so it is still empty here. A file that decodes to no
  // samples counts as success and has already returned without trying the recipe.
  if (clip.recipe) out = Synth::Render(*clip.recipe, rate);
  return out;
}

// ------------------------------------------------------------------------------ mixer

SoftMixer::SoftMixer(int rate) : rate_(std::clamp(rate, 8000, 192000)), limiter_(rate_) {}

SoftMixer::Samples SoftMixer::SamplesOf(const AudioClip& clip) {
  auto it = cache_.find(clip.name);
  if (it != cache_.end()) return it->second;
  auto pcm = std::make_shared<const std::vector<std::int16_t>>(ClipSamples(clip, rate_));
  // Null stands for silence and is cached too, so a clip without sound is not decoded again. It
  // also keeps empty vectors out of the channels, where a looping one would never let `MixChannel`
  // advance.
  Samples s = pcm->empty() ? nullptr : pcm;
  cache_[clip.name] = s;
  return s;
}

SoftMixer::Channel* SoftMixer::Find(Voice voice) {
  // Free channels carry voice 0, so without this test a 0 handle would match the first of them.
  if (!voice) return nullptr;
  for (Channel& c : channels_)
    if (c.voice == voice) return &c;
  return nullptr;
}

AudioBackend::Voice SoftMixer::Start(const AudioClip& clip, float volume, float, bool loop) {
  Samples s = SamplesOf(clip);
  if (!s) return 0;
  // Takes the first free channel; when all are busy the new sound is dropped with 0 and no playing
  // one is cut. Handles count up, so one kept after its sound ended does not reach the channel's
  // next sound.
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
  // Cleared first, so a clip without sound still ends the old track. The voice 1 set below only
  // marks the track as active: `Find` does not search `music_`.
  music_ = {};
  if (Samples s = SamplesOf(clip)) music_ = {1, std::move(s), 0, Gain(volume), loop, false};
}

void SoftMixer::StopMusic() { music_ = {}; }
void SoftMixer::PauseMusic() { music_.paused = true; }
void SoftMixer::ResumeMusic() { music_.paused = false; }
void SoftMixer::SetMusicVolume(float volume) { music_.gain = Gain(volume); }

// Adds in runs that end at the buffer's or the clip's end, whichever comes first. A 100-sample
// loop at position 90 fills 256 frames with runs of 10, 100, 100 and 46, and stands at 46
// afterwards.
void SoftMixer::MixChannel(Channel& c, float* sum, std::size_t frames) {
  if (!c.voice || c.paused) return;
  const std::vector<std::int16_t>& s = *c.samples;
  std::size_t f = 0;
  while (f < frames) {
    const std::size_t run = std::min(frames - f, s.size() - c.at);
    const std::int16_t* from = s.data() + c.at;
    const float gain = c.gain;
    for (std::size_t i = 0; i < run; ++i) sum[f + i] += float(from[i]) * gain;
    f += run;
    c.at += run;
    if (c.at < s.size()) continue;
    if (!c.loop) {
      // This frees the channel and drops its hold on the samples that `s` refers to, so nothing
      // may read `s` after it.
      c = {};
      return;
    }
    c.at = 0;
  }
}

void SoftMixer::Mix(std::size_t frames, std::vector<std::int16_t>& out) {
  sum_.assign(frames, 0.0f);
  for (Channel& c : channels_) MixChannel(c, sum_.data(), frames);
  MixChannel(music_, sum_.data(), frames);
  const std::size_t at = out.size();
  out.resize(at + 2 * frames);
  std::int16_t* o = out.data() + at;
  // The sums are in 16-bit units: a sound at volume 1 sums its samples as they are, and below
  // the limiter's threshold they come out exactly so, rounded to the nearest step.
  constexpr float kShare = 1.0f / 32768.0f;
  for (std::size_t i = 0; i < frames; ++i) {
    const float sum = sum_[i];
    const float limited = sum * limiter_.Gain(std::abs(sum) * kShare);
    // The clamp leaves room for the half step added before the cast cuts toward zero: 100.6
    // becomes 101, -100.6 becomes -101, and 32767 becomes 32767.5 and still fits.
    const float v = std::clamp(limited, -32767.0f, 32767.0f);
    o[2 * i] = o[2 * i + 1] = static_cast<std::int16_t>(v < 0 ? v - 0.5f : v + 0.5f);
  }
}

// ------------------------------------------------------------------------------ WAV file

bool WavWriter::Open(const std::filesystem::path& path, int rate, int channels) {
  // A writer that is opened again completes its previous file before the handle is replaced.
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
  // After a failed header the file stays open but marked: `Write` then does nothing, and `Close`
  // still releases it.
  failed_ = std::fwrite(header.data(), 1, header.size(), file_) != header.size();
  return !failed_;
}

void WavWriter::Write(const std::int16_t* samples, std::size_t count) {
  if (!file_ || failed_ || count == 0) return;
  std::vector<std::uint8_t> bytes(count * 2);
  for (std::size_t i = 0; i < count; ++i) {
    // WAV stores the low byte first, so the bytes are split by hand and come out the same on any
    // machine: 0x1234 is written as 34 12.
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
  // Offsets 4 and 40 are the two size fields of the 44-byte header from `Synth::EncodeWav` and
  // must move with it. For 1000 stereo frames they get 4036 and 4000.
  bool ok = !failed_ && patch(4, 36 + data) && patch(40, data);
  // `fclose` stands first so that it runs even after a failed patch; its result counts because
  // buffered data may only reach the disk here.
  ok = std::fclose(file_) == 0 && ok;
  file_ = nullptr;
  if (!ok && !failed_) Log::Error("Audio: '" + path_.string() + "' could not be completed");
  return ok;
}

}  // namespace platform
