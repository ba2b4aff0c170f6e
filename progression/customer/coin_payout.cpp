/*
 * Plays timed reward sequences: a start method sets up the first frame and books the later steps
 * by delay, and those steps mostly work from what it left in member fields. In the paying sequence
 * `Play` arms `payable_`; the collect button and the finished video both lead to `Pay`, which
 * disarms it, credits the coins and raises `finEvent`. The badge and star sequences are pure
 * motion, with delays that have to match the tween lengths. The helpers at the top accept unset
 * scene references, so a part missing from the scene costs a step and not the whole sequence.
 */
#include "progression/customer/coin_payout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/event/event_bus.h"
#include "platform/scene2d/particles.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/text.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/effects/text_change_anim.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_item_display.h"
#include "progression/customer/xu_qiu_kuang.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(JinBiJiaoFuAnim2, METHOD(Play), METHOD(Refresh), METHOD(Finish), METHOD(Collect),
                   METHOD(ShowDouble), METHOD(CloseDouble), METHOD(WatchVideo))
REGISTER_COMPONENT(LevelUpAnim, METHOD(Test), METHOD(Finish))
REGISTER_COMPONENT(StarDisplayAnim, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(JinBiJiaoFuAnim, METHOD(Play), METHOD(Close), METHOD(Finish))

namespace {
using platform::Button;
namespace Log = platform::Log;
using platform::Text;
using platform::Transform;

// The payouts' amounts: halves to even, kept within the int range.
int RoundToInt(double value) {
  // Both int limits are exact as doubles, and the clamp comes before the cast because casting a
  // double outside the int range is undefined. With the default rounding mode 2.5 gives 2 and 3.5
  // gives 4.
  constexpr double kLow = std::numeric_limits<int>::min();
  constexpr double kHigh = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::nearbyint(value), kLow, kHigh));
}

// Widened to 64 bits first, since doubling could overflow an int: with 32-bit ints 1500000000
// becomes 3000000000 and is then cut to 2147483647.
int Doubled(int value) {
  return static_cast<int>(std::clamp<std::int64_t>(2 * static_cast<std::int64_t>(value),
                                                   std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

std::string Where(const platform::Component& c) {
  return c.type().name + " on '" + c.objectName() + "'";
}

void Write(const platform::Component& owner, const platform::Ref<Text>& text, const char* field,
           const std::string& value) {
  if (Text* t = text.get())
    t->SetText(value);
  else
    Log::Warning(Where(owner) + ": no " + field + " to show \"" + value + "\" in");
}

// A scene part on or off; a part the scene does not have is left out.
template <class T>
void Switch(const platform::Ref<T>& part, bool active) {
  if (T* p = part.get()) p->gameObject()->SetActive(active);
}

// The text's number roll to `value`; without one the value is written at once.
template <class V>
void Roll(const platform::Component& owner, const platform::Ref<Text>& text, const char* field,
          V value) {
  Text* t = text.get();
  auto* roll = t ? t->gameObject()->GetComponent<TextChangeAnim>() : nullptr;
  if (roll) {
    roll->SetScoreWithAnim(value, 1, 50);
    return;
  }
  Log::Warning(Where(owner) + ": no number roll on " + field);
  // The type of `value` picks the format at compile time. `std::to_string` would give a float six
  // decimals ("0.000000"), so floats go through `TextChangeAnim::Plain`.
  if constexpr (std::is_same_v<V, int>)
    Write(owner, text, field, std::to_string(value));
  else
    Write(owner, text, field, TextChangeAnim::Plain(value));
}

ViewItemDisplay* OwnView(const platform::Component& owner) {
  auto* view = owner.GetComponent<ViewItemDisplay>();
  if (!view) Log::Warning(Where(owner) + ": no ViewItemDisplay to show the view with");
  return view;
}

template <class Owner>
void Listen(Owner* owner, const platform::Ref<Button>& button, void (Owner::*method)()) {
  if (Button* b = button.get()) b->onClick.AddListener(owner, method);
}
}  // namespace

// --- JinBiJiaoFuAnim2

int JinBiJiaoFuAnim2::EndValueOf(float rate, int base) {
  // A rate of 165 on a base of 3000 gives 165 x 3000 / 100 = 4950; the product is formed in
  // double, not float, to keep large amounts exact.
  return RoundToInt(static_cast<double>(rate) * base / 100);
}

void JinBiJiaoFuAnim2::OnEnable() {
  platform::EventBus::Subscribe<RewardBtnEvent>(this, &JinBiJiaoFuAnim2::OnRewardBtnEvent);
}

void JinBiJiaoFuAnim2::OnDisable() { platform::EventBus::Unsubscribe<RewardBtnEvent>(this); }

void JinBiJiaoFuAnim2::OnRewardBtnEvent(const RewardBtnEvent& e) {
  if (e.EventName == "RefreshAll") Refresh();
}

void JinBiJiaoFuAnim2::Start() {
  Write(*this, biLvTxt, "biLvTxt", TextChangeAnim::Fixed2(0));
  Listen(this, clickBtn, &JinBiJiaoFuAnim2::Collect);
  Listen(this, doubleBtn, &JinBiJiaoFuAnim2::ShowDouble);
  Listen(this, shuangBeiClickBtn, &JinBiJiaoFuAnim2::WatchVideo);
  Listen(this, shuangBeiCloseBtn, &JinBiJiaoFuAnim2::CloseDouble);
  Switch(biLvPack, false);
  Refresh();
}

// Sets visibility and nothing else. It does not look at `payable_`, so a hidden button is not what
// prevents a second payout; the `payable_` tests in `Collect`, `WatchVideo`, `VideoFinished` and
// `Pay` are.
void JinBiJiaoFuAnim2::Refresh() {
  // No advert manager: no video to double with, so the offer stays hidden.
  const bool offered = AdSeam::Instance() && (!AdSeam::IsHideReward() || AdSeam::IsRewardStandBY());
  Switch(shuangBeiClickBtn, offered);
  Switch(doubleBtn, offered);
}

void JinBiJiaoFuAnim2::Play() {
  // Arms one payout. `endValue` still holds the previous result at this point, but it is replaced
  // before this call returns, ahead of the steps and button actions that read it.
  payable_ = true;
  Write(*this, jiChuTxt, "jiChuTxt", std::to_string(startValue));
  endValue = EndValueOf(biLv, startValue);
  Write(*this, jinBiTxt, "jinBiTxt", std::to_string(endValue));
  Write(*this, jinBiTxt2, "jinBiTxt2", std::to_string(Doubled(endValue)));
  if (ViewItemDisplay* view = OwnView(*this)) view->Show();
  if (auto* box = platform::FindObjectOfType<XuQiuKuangCtrl>(); box && box->xingXingPack)
    biLvFromXuQiu = box->xingXingPack;
  else
    Log::Warning(Where(*this) + ": no demand box star group to take");
  // Without a demand box, a star group that was already set still flies. The target is a world
  // position, as the two transforms need not share a parent.
  if (Transform* stars = biLvFromXuQiu.get(); stars && biLvPack)
    platform::Tweens::Move(stars, biLvPack->position(), 0.5f);
  // The delays count from `Play`, not from one another, and leave room for the motions: the star
  // flight ends at 0.5 s, before the landing, and the roll begun at 1 s ends near 2 s, before the
  // cheer.
  MySuperInvoke::Run(0.75f, {this, &JinBiJiaoFuAnim2::LandStars});
  MySuperInvoke::Run(1, {this, &JinBiJiaoFuAnim2::Count});
  MySuperInvoke::Run(2.5f, {this, &JinBiJiaoFuAnim2::Cheer});
  MySuperInvoke::Run(3, {this, &JinBiJiaoFuAnim2::OfferCollect});
}

void JinBiJiaoFuAnim2::LandStars() {
  Write(*this, biLvTxt, "biLvTxt", TextChangeAnim::Plain(biLv));
  Switch(biLvFromXuQiu, false);
  Switch(biLvPack, true);
}

void JinBiJiaoFuAnim2::Count() {
  Roll(*this, jieGuoTxt, "jieGuoTxt", endValue);
  MyPlaySound::Play(kCountSound);
}

void JinBiJiaoFuAnim2::Cheer() {
  MyPlaySound::Stop(kCountSound);
  MyPlaySound::Play(kCheerSound);
  MyPlaySound::SmallSuccess();
}

void JinBiJiaoFuAnim2::OfferCollect() {
  Switch(clickBtn, true);
  Refresh();
}

void JinBiJiaoFuAnim2::Collect() {
  if (!payable_) return;
  Switch(clickBtn, false);
  Switch(shuangBeiClickBtn, false);
  Pay(endValue);
}

void JinBiJiaoFuAnim2::ShowDouble() {
  if (ViewItemDisplay* offer = shuangBeiView.get()) offer->Show();
}

void JinBiJiaoFuAnim2::CloseDouble() {
  if (ViewItemDisplay* offer = shuangBeiView.get()) offer->Hide();
}

// `payable_` is tested first, so after a payout the press does not reach the limiter. Nothing is
// paid here: the coins wait for `VideoFinished`, and until then `Collect` can still pay instead.
void JinBiJiaoFuAnim2::WatchVideo() {
  if (!payable_ || !LimitExec::Instance()->IsUsable(kVideoKey, 1, this)) return;
  AdSeam::StaticShowRewardVideo({this, &JinBiJiaoFuAnim2::VideoFinished}, Action());
}

void JinBiJiaoFuAnim2::VideoFinished() {
  if (!payable_) return;  // paid already: collected, or this finish came twice
  CloseDouble();
  Switch(shuangBeiClickBtn, false);
  Switch(doubleBtn, false);
  Switch(clickBtn, false);
  Pay(Doubled(endValue));
}

// The result tells whether this call ended the payout, not whether coins were credited: without a
// game state it logs, still raises `finEvent` and returns true, so the flow goes on.
bool JinBiJiaoFuAnim2::Pay(int coins) {
  if (!payable_) return false;
  // Cleared before the coins and the event, so a `finEvent` listener that calls `Collect` cannot
  // pay twice, and one that calls `Play` keeps its newly armed payout.
  payable_ = false;
  if (ViewItemDisplay* view = OwnView(*this)) view->Hide();
  if (TotalGameManager* tgm = TotalGameManager::Instance())
    tgm->GoldAdd(coins);
  else
    Log::Warning(Where(*this) + ": no game state to pay " + std::to_string(coins) + " coins to");
  finEvent.Invoke();
  return true;
}

// --- LevelUpAnim

void LevelUpAnim::Start() {
  Switch(centerTran, false);
  TotalGameManager* tgm = TotalGameManager::Instance();
  if (!tgm) Log::Warning(Where(*this) + ": no game state; showing level 0");
  const int level = tgm ? tgm->level() : 0;
  GameObjectTools::SetActive(displayArray1, level);
  GameObjectTools::SetActive(displayArray2, level);
}

void LevelUpAnim::Anim(int startIndex, int endIndex) {
  if (ViewItemDisplay* bg = blackBGView.get()) bg->Show();
  GameObjectTools::SetActive(displayArray1, startIndex);
  GameObjectTools::SetActive(displayArray2, endIndex);
  // The old badge fades away before the new one grows: one badge is seen at a time.
  if (ViewItemDisplay* corner = leftUpView.get()) MyUGUI::Fade(corner->transform(), 0, kCornerFade);
  // The times fit the tweens: growth runs from 0.5 to 1 s, and the flight has two legs from 1.5 s,
  // so it ends at 1.5 + 2 x `kFlyLeg` = 2.5 s, when `Land` swaps the badges. Changing `kFlyLeg`
  // means changing these too.
  MySuperInvoke::Run(0.5f, {this, &LevelUpAnim::Grow});
  MySuperInvoke::Run(1.5f, {this, &LevelUpAnim::FlyToCorner});
  MySuperInvoke::Run(2.5f, Action(this, [this, endIndex] { Land(endIndex); }));
  MySuperInvoke::Run(3, {this, &LevelUpAnim::Finish});
}

void LevelUpAnim::Grow() {
  Transform* centre = centerTran.get();
  if (!centre) return;
  centre->gameObject()->SetActive(true);
  centre->SetLocalScale({0.0001f, 0.0001f, 0.0001f});
  platform::Tweens::Scale(centre, 2, 0.5f);
}

void LevelUpAnim::FlyToCorner() {
  Transform* centre = centerTran.get();
  const ViewItemDisplay* corner = leftUpView.get();
  if (!centre) return;
  // With no corner to fly to, the badge shrinks in place for 1 s, as long as both flight legs
  // together, so `Land` still follows on time.
  if (!corner) {
    platform::Tweens::Scale(centre, 1, 1);
    return;
  }
  // In the centre's parent: the corner, and the point on the corner's row `approach` towards
  // the centre, where the glide into the corner begins at its resting size. What stands under
  // the corner (the coin counter) stays clear of the badge.
  Transform* parent = centre->parent();
  // `LocalMove` works in the parent's space, so the corner's world position is converted first.
  // Without a parent, local and world space are the same.
  const auto local = [parent](platform::Vector3 world) {
    return parent ? parent->InverseTransformPoint(world) : world;
  };
  const platform::Vector3 to = local(corner->transform()->position());
  const platform::Vector3 from = centre->localPosition();
  // With the badge at x = 0 and the corner at x = -800, `from.x` is the larger, so the row point
  // is -800 + 450 = -350 and the glide runs from there to -800. Equal x also takes the positive
  // side.
  const float towardsCentre = from.x < to.x ? -approach : approach;
  const platform::Vector3 row{to.x + towardsCentre, to.y, to.z};
  platform::Tweens::LocalMove(centre, row, kFlyLeg).SetEase(platform::Ease::Linear);
  platform::Tweens::Scale(centre, 1, kFlyLeg);
  // The delay starts this leg as the first one ends; without it two tweens would drive the same
  // position at once.
  platform::Tweens::LocalMove(centre, to, kFlyLeg).SetDelay(kFlyLeg);
}

// Ends the fade begun in `Anim`: the corner is transparent until here, so its badge is exchanged
// first and the alpha restored afterwards.
void LevelUpAnim::Land(int endIndex) {
  GameObjectTools::SetActive(displayArray1, endIndex);
  Switch(centerTran, false);
  if (ViewItemDisplay* corner = leftUpView.get()) {
    // The new badge in its place, where the flying one stood, in the same frame.
    MyUGUI::FadeImmediate(corner->transform(), 1);
    ParticleManager::SmallSuccess(corner->transform());
  }
  MyPlaySound::SmallSuccess();
  if (ViewItemDisplay* bg = blackBGView.get()) bg->Hide();
}

// --- StarDisplayAnim

void StarDisplayAnim::Start() { Switch(star, false); }

void StarDisplayAnim::Play() {
  Transform* s = star.get();
  if (!s) {
    Log::Warning(Where(*this) + ": no star to show");
    return;
  }
  s->gameObject()->SetActive(true);
  if (startPos) s->SetPosition(startPos->position());
  s->SetLocalScale({0.01f, 0.01f, 0.01f});
  platform::Tweens::Scale(s, 3, 0.5f).SetEase(platform::Ease::InOutBack);
  // These delays add up the tweens before them: 0.5 s of growth, then 0.25 s of flight (0.75),
  // then 0.1 s of settling (0.85).
  MySuperInvoke::Run(0.5f, {this, &StarDisplayAnim::Fly});
  MySuperInvoke::Run(0.75f, {this, &StarDisplayAnim::Settle});
  MySuperInvoke::Run(0.85f, {this, &StarDisplayAnim::Sparkle});
}

void StarDisplayAnim::Fly() {
  if (star && endPos) platform::Tweens::Move(star.get(), endPos->position(), 0.25f);
}

void StarDisplayAnim::Settle() {
  if (star) platform::Tweens::Scale(star.get(), 1, 0.1f);
  MyPlaySound::Play("字体砸下");
}

void StarDisplayAnim::Sparkle() { ParticleManager::Play(liZi.get()); }

// --- JinBiJiaoFuAnim

void JinBiJiaoFuAnim::Start() {
  Write(*this, biLvTxt, "biLvTxt", TextChangeAnim::Fixed2(0));
  Write(*this, starTxt, "starTxt", TextChangeAnim::Fixed2(15));
  Listen(this, closeBtn, &JinBiJiaoFuAnim::Close);
}

void JinBiJiaoFuAnim::Play() {
  Write(*this, jiChuTxt, "jiChuTxt", std::to_string(startValue));
  // The rate is a factor here, unlike the percentage in `EndValueOf`: 1.5 x 3000 = 4500, where the
  // other payout would make 45 of the same numbers.
  endValue = RoundToInt(static_cast<double>(biLv) * startValue);
  if (ViewItemDisplay* view = OwnView(*this)) view->Show();
  Roll(*this, biLvTxt, "biLvTxt", RoundToInt(static_cast<double>(biLv) * 100));
  Roll(*this, starTxt, "starTxt", 0.0f);
  Roll(*this, jieGuoTxt, "jieGuoTxt", endValue);
  MyPlaySound::Play(JinBiJiaoFuAnim2::kCountSound);
  MySuperInvoke::Run(1.5f, {this, &JinBiJiaoFuAnim::Cheer});
  MySuperInvoke::Run(2, {this, &JinBiJiaoFuAnim::OfferClose});
}

void JinBiJiaoFuAnim::Cheer() {
  MyPlaySound::Stop(JinBiJiaoFuAnim2::kCountSound);
  MyPlaySound::Play(JinBiJiaoFuAnim2::kCheerSound);
  MyPlaySound::SmallSuccess();
}

void JinBiJiaoFuAnim::OfferClose() { Switch(closeBtn, true); }

void JinBiJiaoFuAnim::Close() {
  Switch(closeBtn, false);
  Finish();
}

// `finEvent` is raised in this same call, while the 0.5 s tweens have yet to run, so a listener
// must not count on the view having arrived. Without a target button the view shrinks where it
// stands.
void JinBiJiaoFuAnim::Finish() {
  Transform* target = targetBtnTran.get();
  if (Transform* view = display.get()) {
    if (target) platform::Tweens::Move(view, target->position(), 0.5f);
    platform::Tweens::Scale(view, 0.01f, 0.5f);
  }
  if (ViewItemDisplay* own = OwnView(*this)) own->Hide();
  Write(*this, btnTxt, "btnTxt", std::to_string(endValue));
  if (auto* pulse =
          target ? target->gameObject()->GetComponentInChildren<UIScaleAnim>(true) : nullptr)
    pulse->Play();
  finEvent.Invoke();
}

}  // namespace game
