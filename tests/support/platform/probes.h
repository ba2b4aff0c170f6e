// What a test reads off a running scene, shared so every suite reads it the same way: the frame
// steps, the alpha an object shows, how often a sound was played, what of an effect still shows,
// and a tap on an object.
//
//   StepFrames(16, test_support::kFrame64);              // exactly 0.25 s
//   EXPECT_EQ(test_support::AlphaOf(badge), 0);          // faded out (or never faded in)
//   EXPECT_EQ(test_support::SoundCount(log, "ok"), 1);
//   test_support::TapOn(button, finger);
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "platform/audio/recorder.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/graphic.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace test_support {

// Frame steps: kFrame (test_world.h) is a display's 1/60 s. Suites whose timings must land on a
// frame step 1/64 s instead: it is exact in binary, so 16 frames are exactly 0.25 s and 64 exactly
// 1 s, and a timing due then falls on a frame, not one frame later through rounding.
inline constexpr double kFrame64 = 1.0 / 64;
// Finer steps, for suites that sample a motion or a fade densely: 1/128 s is binary-exact too;
// 1/100 s and 1/200 s are for timings written in hundredths of a second.
inline constexpr double kFrame128 = 1.0 / 128;
inline constexpr double kFrame100 = 1.0 / 100;
inline constexpr double kFrame200 = 1.0 / 200;

// Alpha, as the object's own CanvasGroup sets it (through the parents' groups too:
// CanvasGroup::GroupAlpha; a picture's own colour is read off the picture).
//
// AlphaOf: the alpha of the object's CanvasGroup; an object without one shows at full alpha and
// reads 1. GroupAlphaOf: the same for an object that must have a group: a missing group fails the
// test and reads -1, so no check on the alpha passes by chance. A missing (or destroyed) object
// fails the test and reads -1 in both. By path: the object GameObject::Find finds there.
namespace detail {
inline const platform::CanvasGroup* GroupOf(const platform::GameObject* go, bool required) {
  if (!go) {
    ADD_FAILURE() << "no object to read an alpha of";
    return nullptr;
  }
  const auto* group = go->GetComponent<platform::CanvasGroup>();
  if (!group && required) ADD_FAILURE() << go->name() << " has no CanvasGroup";
  return group;
}
inline const platform::GameObject* ObjectOf(const platform::Component* c) {
  return c ? c->gameObject() : nullptr;
}
inline const platform::GameObject* Found(std::string_view path) {
  const platform::GameObject* go = platform::GameObject::Find(path);
  if (!go) ADD_FAILURE() << "no object at " << path;
  return go;
}
}  // namespace detail

inline float AlphaOf(const platform::GameObject* go) {
  const auto* group = detail::GroupOf(go, false);
  return group ? group->alpha() : go ? 1.0f : -1.0f;
}
inline float AlphaOf(const platform::Component* c) { return AlphaOf(detail::ObjectOf(c)); }
template <class T>
float AlphaOf(const platform::Ref<T>& r) {
  return AlphaOf(r.get());
}
inline float AlphaOf(std::string_view path) {
  const platform::GameObject* go = detail::Found(path);
  return go ? AlphaOf(go) : -1.0f;
}

inline float GroupAlphaOf(const platform::GameObject* go) {
  const auto* group = detail::GroupOf(go, true);
  return group ? group->alpha() : -1.0f;
}
inline float GroupAlphaOf(const platform::Component* c) {
  return GroupAlphaOf(detail::ObjectOf(c));
}
template <class T>
float GroupAlphaOf(const platform::Ref<T>& r) {
  return GroupAlphaOf(r.get());
}
inline float GroupAlphaOf(std::string_view path) {
  const platform::GameObject* go = detail::Found(path);
  return go ? GroupAlphaOf(go) : -1.0f;
}

// Sounds. From the log: the lines containing "play sound:" + `name`, the line every play of a
// sound by name writes (so "ok" also counts "okay"); ExactSoundCount counts only lines that are
// exactly that, for a name that begins another's. From a recorder: the play requests of `name`.
inline int SoundCount(const platform::LogCapture& log, std::string_view name) {
  return log.Count("play sound:" + std::string(name));
}
inline int ExactSoundCount(const platform::LogCapture& log, std::string_view name) {
  const std::string line = "play sound:" + std::string(name);
  int n = 0;
  for (const platform::LogRecord& r : log.Records()) n += r.text == line;
  return n;
}
inline int SoundCount(const platform::RecordingAudio& audio, std::string_view name) {
  return audio.Count(platform::AudioRecord::Kind::Request, name);
}

// What of an effect at `root` still shows: its graphics drawn (active and enabled, with some
// alpha) and its live particles, counted together; 0 once the effect is over. `StillPlaying`:
// the particle systems under it (active ones) that have not ended.
inline int ShownUnder(const platform::GameObject& root) {
  int shown = 0;
  for (const platform::Graphic* g : root.GetComponentsInChildren<platform::Graphic>())
    shown += g->enabled() && g->color().a > 0;
  for (const platform::ParticleSystem* p : platform::ParticleSystemsUnder(root, true))
    shown += p->particleCount();
  return shown;
}
inline int StillPlaying(const platform::GameObject& root) {
  int playing = 0;
  for (const platform::ParticleSystem* p : platform::ParticleSystemsUnder(root, false))
    playing += p->isPlaying();
  return playing;
}

// Taps the centre of the object's rect (press, release: two frames) with `pointer`, or with a
// fresh touch when none is given. By path: the object GameObject::Find finds there; none fails the
// test and taps nothing.
inline void TapOn(const platform::Component* c, Pointer& pointer) { pointer.Tap(ScreenPointOf(c)); }
inline void TapOn(const platform::GameObject* go, Pointer& pointer) {
  TapOn(go ? go->transform() : nullptr, pointer);
}
template <class T>
void TapOn(const platform::Ref<T>& r, Pointer& pointer) {
  TapOn(r.get(), pointer);
}
inline void TapOn(std::string_view path, Pointer& pointer) {
  if (const platform::GameObject* go = detail::Found(path)) TapOn(go, pointer);
}
template <class T>
void TapOn(const T& target) {
  Pointer touch;
  TapOn(target, touch);
}

}  // namespace test_support
