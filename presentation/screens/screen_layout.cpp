/*
 * Turns the screen's size, the notch test and the banner's height into new rect transforms, scales
 * and alpha. The panels record their rest placement in Awake, work out a size from it in Start and
 * write it through RestPlacement::Apply, which makes a second run harmless to the result. UIMargin
 * and UpperUICanvasCtrl add to the current position instead, so their step must run once only. The
 * notch band shares a static reference, through which later bands find the kept one. The scalers
 * compare the screen with the CanvasScaler above them.
 */
#include "presentation/screens/screen_layout.h"

#include <string>

#include "foundation/services/ad_seam.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/event/event_bus.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"

namespace game {

using platform::RectTransform;
namespace Screen = platform::Screen;
using platform::Vector2;

namespace {

bool IsPortrait() { return Screen::width() < Screen::height(); }

float Alpha(bool shown) { return shown ? 1.0f : 0.0f; }

// The rect transform a layout step needs; none is logged once per step.
RectTransform* RectFor(platform::Component& owner, const char* type) {
  RectTransform* rect = platform::RectOf(&owner);
  if (!rect)
    platform::Log::Error(std::string(type) + ": '" + owner.objectName() +
                         "' has no rect transform; its layout is left alone");
  return rect;
}

// The scaler whose reference a screen-fit component compares with; none is logged.
platform::CanvasScaler* ScalerAbove(platform::Component& owner, const char* type) {
  auto* scaler = owner.gameObject()->GetComponentInParent<platform::CanvasScaler>();
  if (!scaler)
    platform::Log::Error(std::string(type) + ": '" + owner.objectName() +
                         "' has no CanvasScaler above it; nothing is changed");
  return scaler;
}

// A negative recorded size becomes the element's own (when it has a rect transform).
void RecordSize(platform::Component& owner, float& width, float& height) {
  // Without a rect transform a negative size stays negative, and UIScaleWithScreen2 later rejects
  // it with its check for sizes not above 0.
  RectTransform* rect = platform::RectOf(&owner);
  if (!rect) return;
  if (width < 0) width = rect->width();
  if (height < 0) height = rect->height();
}

}  // namespace

// ---------------------------------------------------------------------- shared

bool NotchScreen::IsBangScreen(int width, int height) {
  // The cast keeps the fraction: 2340 x 1080 gives 2.17, a notch screen, and 1080 x 1920 gives
  // 0.56, which is none. Integer division would make the latter 0 and so count every portrait
  // screen as notched.
  const double aspect = static_cast<double>(width) / height;
  return aspect > 2 || aspect < 0.5;
}

bool NotchScreen::IsBangScreen() { return IsBangScreen(Screen::width(), Screen::height()); }

// Has to run before anything moves or resizes the element, since later layouts start from these
// values.
void RestPlacement::Record(platform::Component& owner, const char* type) {
  RectTransform* rect = RectFor(owner, type);
  if (!rect) return;
  size = rect->sizeDelta();
  position = rect->anchoredPosition();
  recorded = true;
}

void RestPlacement::Apply(platform::Component& owner, Vector2 newSize, float y) const {
  // The flag is set only once a rect transform was found, so the lookup below goes untested and
  // relies on that rect staying on the object.
  if (!recorded) return;
  RectTransform* rect = platform::RectOf(&owner);
  rect->SetSizeDelta(newSize);
  rect->SetAnchoredPosition({position.x, y});
}

// ---------------------------------------------------------------------- banner-aware panels

REGISTER_COMPONENT(ViewDisplayWithADBanner, METHOD(UpdateLayout))

void ViewDisplayWithADBanner::Awake() { rest_.Record(*this, "ViewDisplayWithADBanner"); }

// Enabling only subscribes. A height change sent while the panel was disabled shows at the next
// "UpdateHeight" or an explicit UpdateLayout call.
void ViewDisplayWithADBanner::OnEnable() {
  platform::EventBus::Subscribe<MyADEvent>(this, &ViewDisplayWithADBanner::OnAdEvent);
}

void ViewDisplayWithADBanner::OnDisable() { platform::EventBus::Unsubscribe<MyADEvent>(this); }

void ViewDisplayWithADBanner::Start() { UpdateLayout(); }

void ViewDisplayWithADBanner::OnAdEvent(const MyADEvent& e) {
  if (e.EventName == "UpdateHeight") UpdateLayout();
}

// Works on copies of the rest values and writes once at the end. Halving is in integers: with both
// edges on, a room of 101 raises the panel by 50 and shortens it by 101.
void ViewDisplayWithADBanner::UpdateLayout() {
  if (!rest_.recorded) return;
  const int room = Singleton<MyADBannerManager>::Instance()->GetBannerWithOtherHeight();
  const int half = room / 2;
  Vector2 size = rest_.size;
  float y = rest_.position.y;
  if (changeTop && changeBottom) {
    y += half;
    size.y -= room;
  } else if (changeTop) {
    y += half;
    size.y -= half;
  } else if (changeBottom) {
    y -= half;
    size.y -= half;
  } else {
    return;  // a panel giving no room to the banner ignores the notch too
  }
  // The notch comes on top of the banner's share. With both edges on, room 100, rest y 0 and
  // height 1000, the banner gives y 50 and height 900, then a portrait notch gives y 18 and height
  // 836. Under a centred pivot, the 32 shift keeps the bottom edge still, so the whole 64 comes
  // off the top.
  if (IsBangScreen()) {
    if (IsPortrait()) {
      y -= kPortraitInset / 2;
      size.y -= kPortraitInset;
    } else {
      size.x -= kLandscapeInset;
    }
  }
  rest_.Apply(*this, size, y);
}

REGISTER_COMPONENT(ViewDisplayWithADBanner2)

void ViewDisplayWithADBanner2::Awake() { rest_.Record(*this, "ViewDisplayWithADBanner2"); }

// Needs no check of its own for a missing record: Apply then writes nothing, whatever size was
// worked out here.
void ViewDisplayWithADBanner2::Start() {
  Vector2 size = rest_.size;
  if (IsBangScreen()) {
    if (IsPortrait())
      size.y -= kPortraitInset;
    else
      size.x -= kLandscapeInset;
  }
  rest_.Apply(*this, size, rest_.position.y);
}

REGISTER_COMPONENT(LiuHaiSuoJin, METHOD(Play), METHOD(Finish))

void LiuHaiSuoJin::Awake() { rest_.Record(*this, "LiuHaiSuoJin"); }

void LiuHaiSuoJin::Start() {
  Vector2 size = rest_.size;
  // On other screens the size stays at rest, yet Apply still writes it, which undoes a size or
  // position set between Awake and Start.
  if (IsBangScreen() && !IsPortrait()) size.x -= kLandscapeInset;
  rest_.Apply(*this, size, rest_.position.y);
}

// ---------------------------------------------------------------------- margins

REGISTER_COMPONENT(UIMargin)

void UIMargin::Start() {
  // Tested before the rect lookup, so a missing rect transform is logged on notch screens only.
  if (!IsBangScreen()) return;
  RectTransform* rect = RectFor(*this, "UIMargin");
  if (!rect) return;
  // The portrait inset serves landscape as well: Left and Right move by 64 there, not by 128.
  const float inset = kPortraitInset;
  Vector2 move;
  // Positive y points up, so Down adds and Up subtracts: an element at (0, 10) ends at (0, 74)
  // with Down and at (0, -15) with Up.
  switch (direction) {
    case Direction::Left:
      move = {inset, 0};
      break;
    case Direction::Right:
      move = {-inset, 0};
      break;
    case Direction::Up:
      move = {0, -kUpMargin};
      break;
    case Direction::Down:
      move = {0, inset};
      break;
    case Direction::Null:
      return;
  }
  rect->SetAnchoredPosition(rect->anchoredPosition() + move);
}

REGISTER_COMPONENT(UpperUICanvasCtrl, METHOD(Play), METHOD(Finish))

void UpperUICanvasCtrl::Start() {
  // Added to the current position: a second run would lower the bar by another 75 at the default
  // margins.
  if (RectTransform* rect = RectFor(*this, "UpperUICanvasCtrl"))
    rect->SetAnchoredPosition(rect->anchoredPosition() + Vector2{leftMargin, topMargin});
}

// ---------------------------------------------------------------------- notch band

REGISTER_COMPONENT(BangScreenView, METHOD(BandLayout))

BangScreenView* BangScreenView::Kept() { return kept_.get(); }

void BangScreenView::OnEnable() {
  platform::EventBus::Subscribe<MyADEvent>(this, &BangScreenView::OnAdEvent);
}

void BangScreenView::OnDisable() { platform::EventBus::Unsubscribe<MyADEvent>(this); }

void BangScreenView::OnAdEvent(const MyADEvent& e) {
  // With isVertical off the event is ignored, as BandLayout would replace the anchors and the
  // alpha chosen in Start.
  if (e.EventName == "UpdateHeight" && isVertical) BandLayout();
}

void BangScreenView::Start() {
  if (BangScreenView* kept = Kept(); kept && kept != this) {
    platform::Log::Info("BangScreenView: a notch band is kept already; '" + objectName() +
                        "' stands down");
    gameObject()->SetActive(false);
    return;
  }
  kept_ = this;
  // The flag goes on the root, so everything else under the same topmost ancestor outlives scene
  // loads too.
  platform::DontDestroyOnLoad(transform()->root()->gameObject());
  if (!isVertical) {
    MyUGUI::FadeImmediate(transform(), Alpha(IsBangScreen()));
    return;
  }
  if (RectTransform* rect = RectFor(*this, "BangScreenView")) rect->SetAnchors({0, 0}, {1, 0});
  BandLayout();
}

// With lineHeight 10 on a portrait notch screen, a is 64: the line sits at y -69 and BGImg, 64
// high, at 5 + 32 = 37 above it. With centred pivots and BGImg anchored to the line's centre, the
// image spans y -64 to 0, exactly the notch area.
void BangScreenView::BandLayout() {
  RectTransform* rect = RectFor(*this, "BangScreenView");
  if (!rect) return;
  const bool portrait = Screen::orientation() == platform::ScreenOrientation::Portrait;
  const int a = portrait && IsBangScreen() && IsPortrait() ? kPortraitInset : 0;
  // The inset doubles as the visibility flag, so both uses must keep the same constant.
  MyUGUI::FadeImmediate(transform(), Alpha(a == kPortraitInset));
  rect->SetAnchors({0, 1}, {1, 1});
  rect->SetAnchoredPosition({0, static_cast<float>(-(lineHeight / 2) - a)});
  RectTransform* bg = BGImg.get();
  if (!bg) {
    platform::Log::Error("BangScreenView: '" + objectName() +
                         "' has no BGImg; the notch area behind the band is not filled");
    return;
  }
  bg->SetSizeDelta({bg->sizeDelta().x, static_cast<float>(a)});
  bg->SetAnchoredPosition({0, lineHeight * 0.5f + static_cast<float>(a / 2)});
}

REGISTER_COMPONENT(BangScreenView2)

void BangScreenView2::Start() { MyUGUI::FadeImmediate(transform(), Alpha(IsBangScreen())); }

REGISTER_COMPONENT(BangScreenUICtrl, METHOD(Play), METHOD(Finish))

// ---------------------------------------------------------------------- screen-fit scalers

REGISTER_COMPONENT(UIScaleWithScreen)

void UIScaleWithScreen::Start() {
  RecordSize(*this, width, height);
  platform::CanvasScaler* scaler = ScalerAbove(*this, "UIScaleWithScreen");
  if (!scaler) return;
  const Vector2 ref = scaler->referenceResolution;
  // Both values serve as divisors below, so a zero must stop here.
  if (ref.x <= 0 || ref.y <= 0) {
    platform::Log::Error("UIScaleWithScreen: '" + objectName() + "': the reference resolution " +
                         platform::ToString(ref) + " is not above 0; nothing is changed");
    return;
  }
  const double screenW = Screen::width(), screenH = Screen::height();
  const double refW = ref.x, refH = ref.y;
  platform::Vector3 scale = transform()->localScale();
  bool changed = false;
  // The result replaces the x scale and does not multiply it. A 2400 x 1080 screen against a 1920
  // x 1080 reference gives 2.22 - 1.78 + 1 = 1.44, even if x was 2 before.
  if (scaleWidth && screenW / screenH > refW / refH) {
    scale.x = static_cast<float>(screenW / screenH - refW / refH + 1);
    changed = true;
  }
  // The two ratios are reciprocals of those above, so a screen relatively wider than the reference
  // cannot also be relatively higher: at most one axis changes.
  if (scaleHeight && screenH / screenW > refH / refW) {
    scale.y = static_cast<float>(screenH / screenW - refH / refW + 1);
    changed = true;
  }
  if (changed) transform()->SetLocalScale(scale);
}

REGISTER_COMPONENT(UIScaleWithScreen2)

void UIScaleWithScreen2::Start() {
  RecordSize(*this, width, height);
  platform::CanvasScaler* scaler = ScalerAbove(*this, "UIScaleWithScreen2");
  if (!scaler) return;
  const int screenW = Screen::width(), screenH = Screen::height();
  RectTransform* canvasRect = platform::RectOf(scaler);
  // The fallback size lets the three log lines run before a missing canvas rect is reported.
  const Vector2 canvas = canvasRect ? canvasRect->rect().size() : Vector2{};
  platform::Log::Info("width:" + std::to_string(screenW) + " height" + std::to_string(screenH));
  platform::Log::Info("referenceResolution:" + platform::ToString(scaler->referenceResolution));
  platform::Log::Info("parent size:" + platform::ToString(canvas));
  if (!canvasRect) {
    platform::Log::Error("UIScaleWithScreen2: '" + objectName() +
                         "': its CanvasScaler has no rect to cover; nothing is changed");
    return;
  }
  if (width <= 0 || height <= 0) {
    platform::Log::Error("UIScaleWithScreen2: '" + objectName() + "': its size " +
                         platform::ToString({width, height}) +
                         " is not above 0; nothing is changed");
    return;
  }
  // The side is chosen so that the other one overflows. A 1024 x 768 picture (1.33) on a 1920 x
  // 1080 screen and canvas (1.78) goes by width: 1920 wide means 1440 high at that aspect. Going
  // by height would make it 1440 wide and leave the sides bare.
  const double screenAspect = static_cast<double>(screenW) / screenH;
  if (screenAspect > static_cast<double>(width) / height)
    MyUGUI::RectScaleWithWidth(transform(), platform::mathf::RoundToInt(canvas.x));
  else
    MyUGUI::RectScaleWithHeight(transform(), platform::mathf::RoundToInt(canvas.y));
}

}  // namespace game
