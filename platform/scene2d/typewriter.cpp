#include "platform/scene2d/typewriter.h"

#include <algorithm>
#include <cmath>

#include "platform/base/guard.h"
#include "platform/core/world.h"

namespace platform {

Typewriter::Typewriter(const Typewriter& other)
    : Behaviour(other), text(other.text), duration(other.duration) {}

std::vector<std::size_t> Typewriter::CharacterStarts(std::string_view s) {
  std::vector<std::size_t> out;
  std::size_t i = 0;
  while (i < s.size()) {
    out.push_back(i);
    const auto lead = static_cast<unsigned char>(s[i]);
    std::size_t n = lead < 0x80           ? 1
                    : (lead >> 5) == 0x6  ? 2
                    : (lead >> 4) == 0xE  ? 3
                    : (lead >> 3) == 0x1E ? 4
                                          : 1;
    // A sequence cut short or with a wrong follower is malformed: its lead byte stands alone.
    bool whole = i + n <= s.size();
    for (std::size_t k = 1; whole && k < n; ++k)
      whole = (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    i += whole ? n : 1;
  }
  return out;
}

void Typewriter::SetTarget(std::function<void(std::string_view)> setter, Ref<Object> owner) {
  target_ = std::move(setter);
  targetOwned_ = owner.raw() != nullptr;
  targetOwner_ = std::move(owner);
}

void Typewriter::Play(std::string t, float d) {
  text = std::move(t);
  duration = d;
  Play();
}

void Typewriter::Play() {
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
  playing_ = false;
  onFinished.Invoke();
}

std::string_view Typewriter::shown() const {
  if (revealed_ <= 0) return {};
  if (revealed_ >= totalCount()) return playingText_;
  return std::string_view(playingText_).substr(0, starts_[static_cast<std::size_t>(revealed_)]);
}

void Typewriter::Reveal(int count) {
  if (count == revealed_) return;
  revealed_ = count;
  if (!target_ || (targetOwned_ && !targetOwner_)) return;
  auto setter = target_;  // the setter may replace the target
  const std::string part(shown());
  Guarded("Typewriter target", this, [&] { setter(part); });
}

void Typewriter::Update() {
  if (!playing_) return;
  elapsed_ += World::Current().clock().deltaTime();
  if (elapsed_ + 1e-9 >= duration_) {
    Complete();
    return;
  }
  const int total = totalCount();
  Reveal(std::min(total, static_cast<int>(std::floor(total * elapsed_ / duration_ + 1e-9))));
}

REGISTER_PLATFORM_COMPONENT(Typewriter, METHOD_NOARG(Play), METHOD(Complete))

}  // namespace platform
