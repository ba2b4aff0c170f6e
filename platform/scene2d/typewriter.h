// Typewriter text: reveals a text character by character over a duration of game time.
//
//   auto* tw = textObject->GetOrAddComponent<Typewriter>();
//   tw->SetTarget([text](std::string_view shown) { text->SetText(shown); }, text);
//   tw->Play("你好，小朋友！", 1.5f);   // "" now, then a little more each frame
//
// Characters are UTF-8 code points: a Chinese character counts as one and is never cut in
// half (a malformed byte counts as one character of its own). After t seconds of the duration
// floor(total * t / duration) characters show; all of them at the end, and at once when the
// duration is 0 or less. Time runs only while the component is enabled on an active object. The
// target is written whenever the shown count changes (and once when play starts); a target
// given an owner never runs once the owner is gone (bound.h). `Complete` shows everything at once;
// both that and the natural end raise `onFinished` once.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/bound.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {

class Typewriter : public Behaviour {
  COMPONENT(Typewriter, Behaviour)
 public:
  Typewriter() = default;
  // A copy keeps the text and duration; it is idle and has no target or listeners.
  Typewriter(const Typewriter& other);

  std::string text;
  float duration = 1;

  // Where the shown part goes (a text element's setter).
  void SetTarget(std::function<void(std::string_view)> setter, Ref<Object> owner = {});

  // Starts revealing `text` over `duration`.
  void Play();
  void Play(std::string text, float duration);
  // Shows the whole text now.
  void Complete();

  bool isPlaying() const { return playing_; }
  int revealedCount() const { return revealed_; }
  int totalCount() const { return static_cast<int>(starts_.size()); }
  // The part shown now.
  std::string_view shown() const;

  Event<> onFinished;

  // Byte offsets where the code points of `s` begin.
  static std::vector<std::size_t> CharacterStarts(std::string_view s);

 protected:
  void Update() override;

 private:
  void Reveal(int count);

  Bound<std::function<void(std::string_view)>> target_;
  std::string playingText_;
  std::vector<std::size_t> starts_;
  double elapsed_ = 0;
  double duration_ = 0;
  int revealed_ = 0;
  bool playing_ = false;
};

}  // namespace platform
