// Advert pieces that the lower layers place and call: the native-advert loading page of the
// scene loader, the house interstitial's base type and the second like button. Each works
// without an advert manager (ad_seam.h).
#pragma once

#include <string>

#include "foundation/services/execution.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/routine.h"
#include "platform/event/event.h"
#include "platform/image/sprite_source.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace platform

namespace game {

// The native-advert loading page: asks the host for a native advert and counts from 0 % to
// 100 % over 4 s of game time (`kAnimTime`), then finishes by itself (no advert manager, or
// its `IsAutoPassLoading`) or shows the continue button, whose click finishes it.
//
// Before its first frame it hides the continue button and, with a manager, dresses itself in
// the brand's skin (`Pellory` or `Corvane`: the text colour on `text` and `loadingTxt`, the
// three sprites on `di`, `fill`, `loading`); other brands keep the page's own look. A part the
// page lacks is skipped with a log line.
class NativeADLoadAnim : public platform::Behaviour {
  COMPONENT(NativeADLoadAnim, platform::Behaviour)

 public:
  static constexpr float kAnimTime = 4;

  platform::Ref<platform::Text> text;               // the percent
  platform::Ref<platform::Image> di;                // the bar's background
  platform::Ref<platform::Image> fill;              // the bar's fill (a filled image)
  platform::Ref<platform::Image> loading;           // the loading picture
  platform::Ref<platform::Text> loadingTxt;         // the caption
  platform::Ref<platform::GameObject> displayPack;  // the bar and the percent
  platform::Ref<platform::Button> jiXuBtn;          // the continue button
  platform::SpriteRef di_Sprite_Pellory, fill_Sprite_Pellory, loading_Sprite_Pellory;
  platform::Color text_Color_Pellory = platform::Color::white();
  platform::SpriteRef di_Sprite_Corvane, fill_Sprite_Corvane, loading_Sprite_Corvane;
  platform::Color text_Color_Corvane = platform::Color::white();
  platform::Event<> finEvent;  // the page ended

  // Starts the count ("0", fill 0) and asks for the native advert; `finAction` becomes the only
  // listener of `finEvent` (an empty one leaves it with none). A second Play starts again.
  void Play(Action finAction);
  // The count's end when the page passes on by itself: closes the native advert, finishes.
  void AnimADEnd();
  // The continue button (and the back key): ends the page; in Fenwick, whose native adverts
  // are outside the native list, it also closes the advert.
  void AnimEnd();
  void Finish() { finEvent.Invoke(); }
  // The bar tweened from 0 to full over 4 s and the percent counted up by 1 every 0.04 s.
  // Nothing starts it: the page counts in Update.
  platform::Routine FillAnim();
  bool playing() const { return playing_; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void ApplySkin();
  void ShowShare(float share);
  void SetContinueShown(bool shown);

  double startTime_ = 0;
  bool playing_ = false;
};

// The house interstitial's seam: what the lower layers ask of it. `Instance()` is the first
// active one in the loaded scenes (looked up again once the cached one is gone or switched
// off), none when there is none. This base is never ready: `Show()` only logs; the host
// layer's `BWInterAD` is the real one.
class BWInterADSeam : public platform::Behaviour {
  COMPONENT(BWInterADSeam, platform::Behaviour)

 public:
  static BWInterADSeam* Instance();
  virtual bool IsReady() const { return false; }
  // Not ready: logs "BWInterAD not ready" and does nothing.
  virtual void Show();
  // Asks the server for the next house advert; this base only logs "BWInterAD GetData".
  virtual void GetData();

 private:
  static inline platform::Ref<BWInterADSeam> instance_;
};

// A like button: its click runs the comment-click report (when set), asks the host for the
// store's rating page ("RateUs" in AmberyHaiWai, else "ShowCommon", also without an advert
// manager) and logs "RateUs 二次确认页面".
class LikeBtn2 : public platform::Behaviour {
  COMPONENT(LikeBtn2, platform::Behaviour)

 public:
  platform::Event<> finEvent;

  static void Click();
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
