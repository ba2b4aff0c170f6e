/*
 * Keeps scene pictures moving in repeating cycles, apart from the floating word, which runs once
 * and destroys its object. UIFrameAnim is polled from Update and LoopDisplayItem reschedules
 * itself by method name. The breathing image, the crossing items, the belt and the clouds go
 * through TweenLoop: End drops the old loop, Chain runs a tween and then a callback that starts
 * the next leg. Calling End before starting anything is what keeps a repeated Play from running
 * two loops on the same pictures.
 */
#include "presentation/tweens/picture_cycles.h"

#include <cmath>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/tweens.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::Ease;
using platform::Transform;
using platform::Tween;
using platform::Vector2;
using platform::Vector3;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(UIFrameAnim, METHOD(ShowNext), METHOD(ShowLast), METHOD(Play), METHOD(Play1Time),
                   METHOD(Stop), METHOD(EditorInit))
REGISTER_COMPONENT(LoopDisplayItem, METHOD(ShowNext))
REGISTER_COMPONENT(UIimageShowAndFade, METHOD(Show), METHOD(Hide))
REGISTER_COMPONENT(UIFlowWord, METHOD(Play))
REGISTER_COMPONENT(AnimBG, METHOD(Play))
REGISTER_COMPONENT(UIBGLoopMoveBack, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Cloud2DMoveAnim, METHOD(Play))
REGISTER_COMPONENT(CloudMoveAnim, METHOD_NOARG(Play), METHOD_OVERLOAD(Play, int))

namespace {

std::vector<platform::Ref<Transform>> ChildrenOf(const Transform* parent) {
  std::vector<platform::Ref<Transform>> children;
  for (int i = 0; i < parent->childCount(); ++i) children.emplace_back(parent->GetChild(i));
  return children;
}

// The first picture shown, the others hidden, at once.
void ShowOnlyFirst(const std::vector<platform::Ref<Transform>>& pictures) {
  for (std::size_t i = 0; i < pictures.size(); ++i)
    MyUGUI::FadeImmediate(pictures[i].get(), i == 0 ? 1.0f : 0.0f);
}

// An empty tween is handed back untouched, so the ease is set only on a real one.
Tween Linear(Tween t) { return t ? t.SetEase(Ease::Linear) : t; }

}  // namespace

// ---------------------------------------------------------------------------------- UIFrameAnim

void UIFrameAnim::EditorInit() { imgs = ChildrenOf(transform()); }

void UIFrameAnim::Start() {
  index = 0;
  ShowOnlyFirst(imgs);
  if (imgs.empty()) {
    platform::Log::Warning("UIFrameAnim on '" + objectName() + "': no frames; nothing plays");
    return;
  }
  if (autoStart) isPlaying = true;
}

void UIFrameAnim::Update() {
  if (!isPlaying) return;
  const float now = platform::Time::time();
  // At most one step is taken per update, and the period restarts from the current time, so slow
  // updates stretch the animation instead of skipping frames. With time 0.1 and updates every 0.06
  // s, a step comes every 0.12 s.
  if (now > lastPlayTime + time) {
    lastPlayTime = now;
    ShowNext();
  }
}

void UIFrameAnim::ShowNext() { Step(1); }
void UIFrameAnim::ShowLast() { Step(-1); }

void UIFrameAnim::ShowFrame(int i, float alpha) {
  Transform* frame = imgs[static_cast<std::size_t>(i)].get();
  GameObjectTools::SetActive(frame, true);
  MyUGUI::Fade(frame, alpha, fadeTime);
}

void UIFrameAnim::Step(int by) {
  const int n = static_cast<int>(imgs.size());
  if (n == 0) return;
  if (index < 0 || index >= n) index = 0;  // a frame list changed under it
  ShowFrame(index, 0);
  // Adding n keeps the remainder from going negative on a backward step: with four frames, from 0
  // by -1 gives (0 - 1 + 4) % 4 = 3.
  index = (index + by + n) % n;
  // Only a forward wrap ends a one-time play, so one begun at frame 2 of four shows 3, then 0, and
  // stops there.
  if (by > 0 && index == 0 && isPlaying1Time) isPlaying = isPlaying1Time = false;
  ShowFrame(index, 1);
}

// ------------------------------------------------------------------------------ LoopDisplayItem

void LoopDisplayItem::Start() {
  if (tranArray.empty()) tranArray = ChildrenOf(transform());
  if (tranArray.empty()) {
    platform::Log::Warning("LoopDisplayItem on '" + objectName() +
                           "': no pictures; nothing cycles");
    return;
  }
  ShowOnlyFirst(tranArray);
  currentIndex = 0;
  // The first picture is replaced within this same call, so the visible cycle begins with the
  // second one.
  ShowNext();
}

void LoopDisplayItem::ShowNext() {
  const int n = static_cast<int>(tranArray.size());
  if (n == 0) return;
  CancelInvoke("ShowNext");  // called mid-cycle: this call's step replaces the pending one
  if (currentIndex < 0 || currentIndex >= n) currentIndex = 0;
  // With one picture it is hidden and shown again in the same step, so it stays visible.
  MyUGUI::FadeImmediate(tranArray[static_cast<std::size_t>(currentIndex)].get(), 0);
  currentIndex = (currentIndex + 1) % n;
  MyUGUI::FadeImmediate(tranArray[static_cast<std::size_t>(currentIndex)].get(), 1);
  // The string names this very method, so renaming it means changing both this call and the
  // CancelInvoke above.
  Invoke("ShowNext", time);
}

// --------------------------------------------------------------------------- UIimageShowAndFade

void UIimageShowAndFade::Start() {
  if (!image) image = GetComponent<platform::Image>();
  if (image && autoStart) Show();
}

void UIimageShowAndFade::Show() { Leg(1, showTime, &UIimageShowAndFade::Hide); }
void UIimageShowAndFade::Hide() { Leg(0, hideTime, &UIimageShowAndFade::Show); }

// Show and Hide pass each other as next, which makes the two legs alternate for ever. One full
// breath lasts twice changeTime plus showTime plus hideTime, so 2 s with the defaults. The old
// loop ends before the image is tested, so a lost image also stops the breathing.
void UIimageShowAndFade::Leg(float alpha, float hold, void (UIimageShowAndFade::*next)()) {
  loop_.End(false);
  if (!image) return;
  Tween fade = Tweens::Fade(image.get(), alpha, changeTime);
  loop_.Chain(fade, this,
              [this, hold, next] { loop_.Later(hold, this, [this, next] { (this->*next)(); }); });
}

// -------------------------------------------------------------------------------- UIFlowWord

namespace {
constexpr float kFlowTime = 3;
constexpr float kFlowFadeFrom = 2.5f;
constexpr float kFlowRise = 500 * CoordinateConversion::UIDistance2World;
}  // namespace

void UIFlowWord::Start() {
  if (AutoPlay) Play();
}

void UIFlowWord::Play() {
  Transform* t = transform();
  Linear(Tweens::Move(t, t->position() + Vector3{0, kFlowRise, 0}, kFlowTime));
  // The fade starts at 2.5 s and takes the remaining 0.5 s, so it ends with the rise, just as the
  // object is destroyed.
  MySuperInvoke::Run(kFlowFadeFrom, Action(this, [this] {
                       MyUGUI::Fade(gameObject(), 0.0f, kFlowTime - kFlowFadeFrom);
                     }));
  platform::Destroy(gameObject(), kFlowTime);
}

// ------------------------------------------------------------------------------------ AnimBG

void AnimBG::Start() {
  for (auto& item : items) GameObjectTools::SetActive(item.get(), false);
  const float n = static_cast<float>(items.size());
  for (std::size_t i = 0; i < items.size(); ++i)
    ItemPlay(static_cast<int>(i), moveTime / n * static_cast<float>(i));
}

void AnimBG::ItemPlay(int itemIndex, float delay) {
  if (itemIndex < 0 || itemIndex >= static_cast<int>(items.size())) return;
  const auto i = static_cast<std::size_t>(itemIndex);
  if (loops_.size() < items.size()) loops_.resize(items.size());
  loops_[i].End(false);
  Transform* item = items[i].get();
  if (!item) return;
  if (!startPos || !endPos) {
    platform::Log::Warning("AnimBG on '" + objectName() + "': no start or end point");
    return;
  }
  GameObjectTools::SetActive(item, true);
  // The item is placed before the delay runs, so it waits in view at the start point. Both points
  // are read anew on each crossing.
  item->SetPosition(startPos->position());
  Tween move = Linear(Tweens::Move(item, endPos->position(), moveTime)).SetDelay(delay);
  loops_[i].Chain(move, this, [this, itemIndex] { ItemPlay(itemIndex, 0); });
}

// ----------------------------------------------------------------------------- UIBGLoopMoveBack

namespace {
constexpr int kReuseFrom = 7;  // segment count from which the oldest segment is reused
}

void UIBGLoopMoveBack::Start() {
  if (!chuanSongDaiDiZuoSlot) return;
  diZuoItemCount = chuanSongDaiDiZuoSlot->childCount();
  for (auto& child : ChildrenOf(chuanSongDaiDiZuoSlot.get()))
    chuanSongDaiDiZuoList.push_back(child);
}

void UIBGLoopMoveBack::Play() {
  loop_.End(false);
  SegmentStep();
  BeltMove();
}

// The count goes up on every step, reused segment or not, because it sets the position. With five
// children at the start, the first step makes segment 6 at -1370 * 6 = -8220, and the second moves
// the last child to -9590. Moving each placed segment to the front keeps the oldest one last;
// children already in the scene need that order too.
void UIBGLoopMoveBack::SegmentStep() {
  Transform* holder = chuanSongDaiDiZuoSlot.get();
  if (!holder) return;
  ++diZuoItemCount;
  Transform* segment = nullptr;
  if (diZuoItemCount >= kReuseFrom && holder->childCount() > 0) {
    segment = holder->GetChild(holder->childCount() - 1);  // the oldest: new ones go first
  } else if (platform::GameObject* made =
                 GameObjectTools::CreateEntity(chuanSongDaiDiZuoItemPrefab.get(), holder)) {
    segment = made->transform();
    chuanSongDaiDiZuoList.emplace_back(segment);
  }
  if (!segment) return;
  if (platform::RectTransform* rect = platform::RectOf(segment))
    rect->SetAnchoredPosition({static_cast<float>(diZuoXOffset * diZuoItemCount), 0});
  segment->SetAsFirstSibling();
}

void UIBGLoopMoveBack::BeltMove() {
  // Speed is read on each step, so a change applies from the next one. A value of zero or less
  // would break the division below; it ends the loop until Play is called again.
  if (speed <= 0) {
    platform::Log::Warning("UIBGLoopMoveBack on '" + objectName() + "': speed " +
                           std::to_string(speed) + " is not positive; the belt stands");
    return;
  }
  // The spacing may be negative, so its size is used: 1370 units at 400 per second take 3.425 s.
  const float stepTime = static_cast<float>(std::abs(diZuoXOffset)) / speed;
  Tween move = MyUGUI::AnchorMoveTo(chuanSongDaiSlot.get(), {static_cast<float>(-diZuoXOffset), 0},
                                    stepTime);
  loop_.Chain(move, this, [this] {
    SegmentStep();
    BeltMove();
  });
}

// ------------------------------------------------------------------------------ Cloud2DMoveAnim

void Cloud2DMoveAnim::Start() {
  leftPos = rightPos = transform()->position();
  const platform::RectTransform* rect = platform::RectOf(this);
  const float width = rect ? rect->sizeDelta().x * CoordinateConversion::UIDistance2World : 0;
  // A whole width beyond the edge hides the picture wherever its pivot lies within it. With edges
  // at -10 and 10 and a width of 2, the ends are -12 and 12.
  leftPos.x = CoordinateConversion::GetLeftBottom(rect).x - width;
  rightPos.x = CoordinateConversion::GetRightTop(rect).x + width;
  if (AutoStart) Play();
}

void Cloud2DMoveAnim::Play() {
  const float endX = Left2Right ? rightPos.x : leftPos.x;
  const float resetX = Left2Right ? leftPos.x : rightPos.x;
  // This comes before the position is read below, because completing the old crossing moves the
  // cloud.
  loop_.End(true);
  Transform* t = transform();
  const float span = std::abs(resetX - endX);
  const float crossing = platform::Random::Range(durationMin, durationMax);
  // The time shrinks with the distance left, which keeps the speed even: halfway along the span, a
  // 15 s crossing takes 7.5 s. After the reset the whole span is left, so the full time applies.
  const float duration = span > 0 ? crossing * std::abs(t->position().x - endX) / span : 0;
  tweener = loop_.Chain(Linear(Tweens::MoveX(t, endX, duration)), this, [this, resetX] {
    Vector3 p = transform()->position();
    p.x = resetX;
    transform()->SetPosition(p);
    Play();
  });
}

// -------------------------------------------------------------------------------- CloudMoveAnim

void CloudMoveAnim::Start() {
  MyUGUI::FadeImmediate(cloud.get(), 0);
  if (!isAutoStart) return;
  // The wait belongs to loop_, so a Play called before it runs out drops it and flies at once.
  loop_.Later(delayTime, this, [this] { Play(); });
}

void CloudMoveAnim::Play(int) { Play(); }

void CloudMoveAnim::Play() {
  loop_.End(false);
  if (!cloud || !startPos || !endPos) {
    platform::Log::Warning("CloudMoveAnim on '" + objectName() + "': no cloud or route");
    return;
  }
  MyUGUI::FadeImmediate(cloud.get(), 1);
  cloud->SetPosition(startPos->position());
  // A new time is drawn for each flight, so the cloud's speed varies from one pass to the next.
  const float flyTime = platform::Random::Range(flyTimeMin, flyTimeMax);
  loop_.Chain(Linear(Tweens::Move(cloud.get(), endPos->position(), flyTime)), this,
              [this] { Play(); });
}

}  // namespace game
