// Layout that fits panels and bars to the real screen: room for the banner advert at the
// screen's edge and for a notch (display cut-out), the band that fills the notch area in
// portrait, margins and fixed offsets near the edges, and two screen-fit scalers.
//
//   panel->AddComponent<ViewDisplayWithADBanner>();       // gives the banner its room
//   bar->AddComponent<UpperUICanvasCtrl>();               // 75 units lower on every screen
//   back->AddComponent<UIMargin>()->direction = Direction::Left;
//
// A notch screen is one whose width over height (floating point) is above 2 or below 0.5;
// exactly 2 or 0.5 is not. Every component here answers `IsBangScreen()` for the current
// screen. Notch insets: 64 canvas units across the short side in portrait, 128 across the long
// side in landscape. Portrait means a screen narrower than high; `Screen::orientation()` follows
// the sizes, so the notch band's "reported portrait" and width < height always agree.
//
// Everything acts once before the element's first frame (`Start`). The banner-aware panel and
// the notch band also lay out again on every "UpdateHeight" of `MyADEvent` while enabled, always
// from the values recorded at creation, so repeated runs never add up.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/event/event.h"
#include "presentation/my_ugui.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace game {

struct MyADEvent;

// The notch test of the layout components (a base of each, so `X::IsBangScreen()` reads well).
struct NotchScreen {
  static constexpr int kPortraitInset = 64;
  static constexpr int kLandscapeInset = 128;

  static bool IsBangScreen(int width, int height);
  // The current screen.
  static bool IsBangScreen();
};

// The size delta and anchored position an element had at creation; elements without a rect
// transform record nothing, log an error and are left alone.
struct RestPlacement {
  platform::Vector2 size;
  platform::Vector2 position;
  bool recorded = false;

  void Record(platform::Component& owner, const char* type);
  // Puts `size` and the rest position with `y` on the element (nothing if not recorded).
  void Apply(platform::Component& owner, platform::Vector2 size, float y) const;
};

// A panel at the screen's edge that gives up room to the banner and to a notch.
class ViewDisplayWithADBanner : public platform::Behaviour, public NotchScreen {
  COMPONENT(ViewDisplayWithADBanner, platform::Behaviour)
 public:
  // Which edges give room to the banner: both raise the panel by half the banner's room and
  // shrink it by all of it; the top alone raises and shrinks it by half; the bottom alone lowers
  // and shrinks it by half; neither leaves the panel alone (also on a notch screen).
  bool changeTop = true;
  bool changeBottom = true;
  bool changeV = true;  // not used by the layout
  bool changeH = true;  // not used by the layout

  // From the rest values: the banner's room (`MyADBannerManager::GetBannerWithOtherHeight`),
  // then the notch (portrait: 32 lower and 64 shorter; landscape: 128 narrower).
  void UpdateLayout();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnAdEvent(const MyADEvent& e);

  RestPlacement rest_;
};

// The notch rule alone, once: portrait 64 shorter (not shifted), landscape 128 narrower.
class ViewDisplayWithADBanner2 : public platform::Behaviour, public NotchScreen {
  COMPONENT(ViewDisplayWithADBanner2, platform::Behaviour)
 public:
  bool changeTop = true;     // not used
  bool changeBottom = true;  // not used
  bool changeV = true;       // not used
  bool changeH = true;       // not used

 protected:
  void Awake() override;
  void Start() override;

 private:
  RestPlacement rest_;
};

// Notch shrink: 128 narrower on a landscape notch screen; portrait notch screens are left alone.
class LiuHaiSuoJin : public platform::Behaviour, public NotchScreen {
  COMPONENT(LiuHaiSuoJin, platform::Behaviour)
 public:
  bool changeV = true;       // not used
  bool changeH = true;       // not used
  bool changeTop = true;     // not used
  bool changeBottom = true;  // not used
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Awake() override;
  void Start() override;

 private:
  RestPlacement rest_;
};

// On a notch screen only, moves the element away from the edge it sits at: `Left` 64 right,
// `Right` 64 left, `Down` 64 up, `Up` 25 down (the top bar already leaves most of the room).
class UIMargin : public platform::Behaviour, public NotchScreen {
  COMPONENT(UIMargin, platform::Behaviour)
 public:
  Direction direction = Direction::Up;

  static constexpr float kUpMargin = 25;

 protected:
  void Start() override;
};

// The top bar: moved by (`leftMargin`, `topMargin`) on every screen, by default 75 lower.
class UpperUICanvasCtrl : public platform::Behaviour, public NotchScreen {
  COMPONENT(UpperUICanvasCtrl, platform::Behaviour)
 public:
  float leftMargin = 0;
  float topMargin = -75;
  float rightMargin = 0;    // not used
  float bottomMargin = 10;  // not used
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

// The notch band: a line of `lineHeight` across the screen's top edge with `BGImg` filling the
// notch area above it, shown on portrait notch screens only. Its topmost ancestor is kept across
// scene loads, once for the run: while a kept band lives, a newer one deactivates itself and its
// tree goes with its scene, so hub visits do not pile up bands.
//
// With `isVertical` off the band only shows on notch screens and hides elsewhere (alpha 1 or 0).
// With it on, the band layout (again on every "UpdateHeight"): a = 64 on a portrait notch
// screen, else 0; alpha 1 exactly when a is 64; anchors along the top edge; anchored position
// (0, -(lineHeight / 2) - a) (integer halving); `BGImg` keeps its width, gets height a and sits
// at (0, lineHeight x 0.5 + a / 2). A missing `BGImg` is logged; the band itself still lays out.
class BangScreenView : public platform::Behaviour, public NotchScreen {
  COMPONENT(BangScreenView, platform::Behaviour)
 public:
  platform::Ref<platform::RectTransform> BGImg;
  bool isVertical = true;
  int lineHeight = 0;

  void BandLayout();
  // The band kept for the run; none before the first band starts and once it is destroyed.
  static BangScreenView* Kept();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnAdEvent(const MyADEvent& e);

  static inline platform::Ref<BangScreenView> kept_;
};

// Shows its element on notch screens and hides it elsewhere, once.
class BangScreenView2 : public platform::Behaviour, public NotchScreen {
  COMPONENT(BangScreenView2, platform::Behaviour)
 protected:
  void Start() override;
};

class BangScreenUICtrl : public platform::Behaviour, public NotchScreen {
  COMPONENT(BangScreenUICtrl, platform::Behaviour)
 public:
  platform::Event<> finEvent;

  void Play() {}
  void Finish() { finEvent.Invoke(); }
};

// Stretches the element's scale by how much wider (or higher) the screen is than the nearest
// canvas scaler's reference: x scale W / H - rx / ry + 1 when `scaleWidth` and the screen is
// relatively wider; y scale H / W - ry / rx + 1 when `scaleHeight` and it is relatively higher.
// Without a scaler above (or with a reference not above 0) it logs an error and changes nothing.
class UIScaleWithScreen : public platform::Behaviour, public NotchScreen {
  COMPONENT(UIScaleWithScreen, platform::Behaviour)
 public:
  bool scaleWidth = true;
  bool scaleHeight = false;
  float width = -1;   // not used; the element's width when negative at start
  float height = -1;  // not used; the element's height when negative at start

 protected:
  void Start() override;
};

// Cover fit: sizes the element (by the aspect of its picture) so that it covers the canvas of
// the nearest scaler above: by the canvas width when the screen is relatively wider than
// `width` x `height`, else by the canvas height, each rounded half to even. It logs the screen,
// the scaler's reference and the canvas size first ("width:1920 height1080",
// "referenceResolution:(1920.00, 1080.00)", "parent size:(1920.00, 1080.00)"). No scaler, or a
// recorded size not above 0: an error and no change.
class UIScaleWithScreen2 : public platform::Behaviour, public NotchScreen {
  COMPONENT(UIScaleWithScreen2, platform::Behaviour)
 public:
  bool scaleWidth = true;   // not used
  bool scaleHeight = true;  // not used
  // The element's size to compare with the screen; the element's own when negative at start.
  float width = -1;
  float height = -1;

 protected:
  void Start() override;
};

}  // namespace game
