/*
 * Reveals a text by handing ever longer prefixes to a setter. Play takes a snapshot and finds
 * where its characters start, Update turns elapsed time into a count, and Reveal writes the prefix
 * when that count changes.
 */
#include "platform/scene2d/typewriter.h"

#include <algorithm>
#include <cmath>

#include "platform/base/guard.h"
#include "platform/base/text.h"
#include "platform/core/world.h"

namespace platform {

Typewriter::Typewriter(const Typewriter& other)
    : Behaviour(other), text(other.text), duration(other.duration) {}

std::vector<std::size_t> Typewriter::CharacterStarts(std::string_view s) {
  std::vector<std::size_t> out;
  std::size_t i = 0;
  // A malformed sequence is one character, as the renderer draws it (one U+FFFD).
  while (i < s.size()) {
    out.push_back(i);
    Utf8Next(s, i);
  }
  return out;
}

void Typewriter::SetTarget(std::function<void(std::string_view)> setter, Ref<Object> owner) {
  target_ = {std::move(setter), std::move(owner)};
}

void Typewriter::Play(std::string t, float d) {
  text = std::move(t);
  duration = d;
  Play();
}

void Typewriter::Play() {
  // The offsets in starts_ index this copy, so editing `text` during a reveal has no effect until
  // the next Play.
  playingText_ = text;
  starts_ = CharacterStarts(playingText_);
  duration_ = std::isfinite(duration) ? duration : 0.0;
  elapsed_ = 0;
  playing_ = true;
  revealed_ = -1;  // so the empty start is written
  if (duration_ <= 0 || starts_.empty())
    Complete();
  else
    Reveal(0);
}

void Typewriter::Complete() {
  if (!playing_) return;
  Reveal(totalCount());
  // Cleared before the event, so a listener can call Play and its new run stays active.
  playing_ = false;
  onFinished.Invoke();
}

std::string_view Typewriter::shown() const {
  if (revealed_ <= 0) return {};
  if (revealed_ >= totalCount()) return playingText_;
  // The offset of the first hidden character ends the prefix: starts 0, 1, 4 with two revealed
  // give bytes 0 to 3.
  return std::string_view(playingText_).substr(0, starts_[static_cast<std::size_t>(revealed_)]);
}

void Typewriter::Reveal(int count) {
  if (count == revealed_) return;
  revealed_ = count;
  if (!target_.Check("Typewriter target")) return;
  auto setter = target_;  // the setter may replace the target
  // An owned copy, because the setter may call Play and replace the string that shown() views.
  const std::string part(shown());
  setter.Call("Typewriter target", std::string_view(part));
}

void Typewriter::Update() {
  if (!playing_) return;
  elapsed_ += World::Current().clock().deltaTime();
  if (elapsed_ + 1e-9 >= duration_) {
    Complete();
    return;
  }
  const int total = totalCount();
  // Four characters over 2 s at 1.1 s give floor(2.2) = 2.
  Reveal(std::min(total, static_cast<int>(std::floor(total * elapsed_ / duration_ + 1e-9))));
}

REGISTER_PLATFORM_COMPONENT(Typewriter, METHOD_NOARG(Play), METHOD(Complete))

}  // namespace platform
