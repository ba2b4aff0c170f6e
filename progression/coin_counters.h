// The on-screen coin counters: `GoldCoinDisplay` shows the gold coins, `GoldCoinDisplay2` the
// second currency. They never change an amount: the central game state changes it and then asks
// the scene's counter, when there is one, to refresh.
//
// For now a refresh writes the amount into `valueTxt`; the floating word, the flying coins and
// their sounds come with the counters' own work.
#pragma once

#include "foundation/singleton.h"
#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Text;
}

namespace game {

class GoldCoinDisplay : public Singleton<GoldCoinDisplay> {
  COMPONENT(GoldCoinDisplay, Singleton<GoldCoinDisplay>)
 public:
  platform::Ref<platform::Text> valueTxt;  // the number shown, a decimal integer
  platform::Event<> finEvent;

  // Brings the counter to `TotalGameManager.goldCoin`.
  void UpdateValue(bool anim);
  // The refresh of a gain shown with its floating word.
  void UpdateValueWithWord();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override { UpdateValue(false); }
};

class GoldCoinDisplay2 : public Singleton<GoldCoinDisplay2> {
  COMPONENT(GoldCoinDisplay2, Singleton<GoldCoinDisplay2>)
 public:
  platform::Ref<platform::Text> valueTxt;
  platform::Event<> finEvent;

  // Brings the counter to `TotalGameManager.goldCoin2`.
  void UpdateValue(bool anim);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override { UpdateValue(false); }
};

}  // namespace game
