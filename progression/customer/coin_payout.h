// The end of a customer job: the coin payout, the level-up, a star landing, and the earlier
// payout view that pays nothing. Every timed step is a `MySuperInvoke` call bound to its
// component, so a view destroyed mid-way runs no further steps.
//
// `JinBiJiaoFuAnim2` (the payout; the food-truck level sets `startValue`, the car's base, and
// `biLv`, the demand box's star score, then calls `Play` and listens to `finEvent`):
//   0 s     the base; `endValue` = round(biLv x startValue / 100), halves to even; the single and
//           double amounts; the view shows; the demand box's star group flies to `biLvPack` (0.5 s)
//   0.75 s  the rate as a plain number ("165"); the star group off, `biLvPack` on
//   1 s     the result rolls up to `endValue` (1 s, 50 steps) with "电子数字蹦数字"
//   2.5 s   that sound stops; "鼓掌欢呼" and the small success sound
//   3 s     the collect button shows; `Refresh`
// Collect pays `endValue`; the double offer's video pays 2 x `endValue` once it was watched to
// the end. One payout per `Play`: whichever of the two comes first pays and raises `finEvent`,
// the other then does nothing (so a late or repeated video finish pays nothing more). The coins
// go through `TotalGameManager.GoldAdd` and reach the store at its next `Save`.
// The video buttons (`doubleBtn`, `shuangBeiClickBtn`) show exactly when an advert manager exists
// and offers are not hidden or a video stands by; `Refresh` runs before the first frame, at 3 s
// and on every "RefreshAll" while enabled. Without an advert manager only collect works.
//
// `LevelUpAnim.Anim(from, to)`: the dark background, corner badge `from` fading out (0.3 s) and
// centre badge `to`; at 0.5 s the centre badge grows from 0.0001 to 2 (0.5 s); at 1.5 s it flies
// to the corner's row, `approach` short of the corner, shrinking to 1 (0.5 s), and glides along
// the row into the corner (0.5 s); at 2.5 s the corner shows `to` at once, the centre badge goes,
// sparkles and the small success sound at the corner, the background hides; `finEvent` at 3 s.
// So one badge is seen at a time, and the flight keeps above what stands under the corner.
//
// `StarDisplayAnim.Play()`: the star appears at `startPos` and grows from 0.01 to 3 (0.5 s, in-out
// back), flies to `endPos` (0.25 s), settles to 1 (0.1 s) with "字体砸下", and 0.1 s into that
// `liZi` plays. It raises nothing.
//
// `JinBiJiaoFuAnim` (earlier payout, pays nothing): the rate, stars and result roll for 1 s;
// its close button flies the view into `targetBtnTran`, writes the result on `btnTxt` and pulses
// the button's `UIScaleAnim`.
//
// Missing parts (no demand box, game state, text or button) skip that step with a log line.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class ParticleSystem;
class Text;
class Transform;
}  // namespace platform

namespace game {

struct RewardBtnEvent;
class ViewItemDisplay;

class JinBiJiaoFuAnim2 : public platform::Behaviour {
  COMPONENT(JinBiJiaoFuAnim2, platform::Behaviour)
 public:
  static constexpr std::string_view kCountSound = "电子数字蹦数字";
  static constexpr std::string_view kCheerSound = "鼓掌欢呼";
  static constexpr std::string_view kVideoKey = "shuangBeiClickBtn";

  platform::Ref<platform::Text> jiChuTxt;             // the base amount
  platform::Ref<platform::Transform> biLvFromXuQiu;   // the star group, taken from the demand box
  platform::Ref<platform::Transform> biLvPack;        // where it lands
  platform::Ref<platform::Text> biLvTxt;              // the rate
  platform::Ref<platform::Text> jieGuoTxt;            // the result, with a `TextChangeAnim`
  platform::Ref<platform::Button> clickBtn;           // collect
  platform::Ref<platform::Button> doubleBtn;          // opens the double offer
  platform::Ref<ViewItemDisplay> shuangBeiView;       // the double offer
  platform::Ref<platform::Button> shuangBeiClickBtn;  // its video button
  platform::Ref<platform::Button> shuangBeiCloseBtn;
  platform::Ref<platform::Text> jinBiTxt, jinBiTxt2;  // the single and the doubled result
  int startValue = 3000;
  float biLv = 1.5f;  // the rate in percent
  int endValue = 0;
  platform::Event<> finEvent;
  // Not read by the payout.
  platform::Ref<platform::Transform> display, targetBtnTran;
  platform::Ref<platform::Text> btnTxt;
  platform::Ref<platform::Button> closeBtn;

  void Play();
  void Refresh();
  void Finish() { finEvent.Invoke(); }
  // The buttons' actions.
  void Collect();
  void ShowDouble();
  void CloseDouble();
  void WatchVideo();

  // round(rate x base / 100), halves to even, within the int range.
  static int EndValueOf(float biLv, int startValue);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnRewardBtnEvent(const RewardBtnEvent& e);
  void LandStars();
  void Count();
  void Cheer();
  void OfferCollect();
  void VideoFinished();
  // Pays `coins` and ends the payout, once per `Play`.
  bool Pay(int coins);

  bool payable_ = false;
};

class LevelUpAnim : public platform::Behaviour {
  COMPONENT(LevelUpAnim, platform::Behaviour)
 public:
  platform::Ref<ViewItemDisplay> blackBGView;
  platform::Ref<ViewItemDisplay> leftUpView;                      // the corner badge
  std::vector<platform::Ref<platform::Transform>> displayArray1;  // corner badge per level
  std::vector<platform::Ref<platform::Transform>> displayArray2;  // centre badge per level
  platform::Ref<platform::Transform> centerTran;
  // How far short of the corner, along its row (units of the centre's parent), the flight's
  // glide into the corner begins.
  float approach = 450;
  platform::Event<> finEvent;

  static constexpr float kCornerFade = 0.3f, kFlyLeg = 0.5f;

  void Anim(int startIndex, int endIndex);
  void Test() { Anim(2, 3); }
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Grow();
  void FlyToCorner();
  void Land(int endIndex);
};

class StarDisplayAnim : public platform::Behaviour {
  COMPONENT(StarDisplayAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> star, startPos, endPos;
  platform::Ref<platform::ParticleSystem> liZi;
  platform::Event<> finEvent;

  void Play();
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;

 private:
  void Fly();
  void Settle();
  void Sparkle();
};

class JinBiJiaoFuAnim : public platform::Behaviour {
  COMPONENT(JinBiJiaoFuAnim, platform::Behaviour)
 public:
  platform::Ref<platform::Text> jiChuTxt;
  platform::Ref<platform::Text> biLvTxt, jieGuoTxt, starTxt;  // each with a `TextChangeAnim`
  platform::Ref<platform::Transform> display, targetBtnTran;
  platform::Ref<platform::Text> btnTxt;
  platform::Ref<platform::Button> closeBtn;
  int startValue = 3000;
  float biLv = 1.5f;  // a plain factor
  int endValue = 0;
  platform::Event<> finEvent;

  void Play();
  // The close button: it goes, then `Finish`.
  void Close();
  // The view flies into the button (0.5 s) and hides, the button shows the result and pulses.
  void Finish();

 protected:
  void Start() override;

 private:
  void Cheer();
  void OfferClose();
};

}  // namespace game
