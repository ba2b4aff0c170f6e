/*
 * Moves a transform along its waypoints with one tween per leg, the completion of each leg
 * starting the next through loop_. Init or SetPoints prepares the durations, Move resets the
 * counters, and LegStep advances until the laps are used up, when End turns the mover back and
 * notifies listeners. The auto-loop component closes the circle by pointing the path's end message
 * at its own Restart.
 */
#include "presentation/tweens/ui_move_path.h"

#include <numeric>
#include <string>

#include "foundation/services/execution.h"
#include "platform/base/log.h"
#include "platform/tween/tween_shortcuts.h"

namespace game {

using platform::Transform;
using platform::Tween;
using platform::Vector3;
namespace Tweens = platform::Tweens;

REGISTER_COMPONENT(UIMovePath, METHOD(Init), METHOD_NOARG(Move), METHOD_OVERLOAD(Move, int),
                   METHOD(Stop), METHOD(LoopMoveTest))
REGISTER_COMPONENT(UIMovePathAutoLoop, METHOD(Restart))

namespace {

Vector3 PositionOf(const platform::Ref<Transform>& t) {
  return t ? t->position() : Vector3::zero();
}

}  // namespace

void UIMovePath::Awake() { Init(); }

void UIMovePath::Start() {
  if (autoStart) MySuperInvoke::Run(autoStartDelayTime, Action(this, [this] { Move(); }));
}

Transform* UIMovePath::Mover() {
  if (!moveTran) moveTran = transform();
  return moveTran.get();
}

void UIMovePath::Init() {
  Mover();
  defaultLookAt = transform()->localEulerAngles();
  isDefaultLookAtRight = isLookAtRight;
  // The closing point goes in before the spread, so the way back gets its share of the time: {a,
  // b, c} becomes {a, b, c, a}.
  if (isEndWithStartPos && !posArray.empty()) posArray.push_back(posArray.front());
  if (UniformSpeed && !posArray.empty()) Spread(false);
}

void UIMovePath::SetPoints(std::vector<platform::Ref<Transform>> points) {
  posArray = std::move(points);
  if (posArray.empty()) return;  // nothing to time; the total waits for the next points
  // Read before Spread, which overwrites timeArray and leaves only zeros when the points coincide.
  // In that case a total of 6 s over three points becomes 2 s each.
  const float total = TotalTime();
  Spread(false);
  // A path of no length: even shares, so the total survives for the next points.
  if (TotalTime() <= 0)
    timeArray.assign(posArray.size(), total / static_cast<float>(posArray.size()));
}

// Shares the total of `timeArray` over the legs by length; the first leg is measured from the
// mover with `fromMover`, else it has no length.
void UIMovePath::Spread(bool fromMover) {
  // The shares add up to the old total, so spreading again over other lengths keeps it. Points at
  // x = 0, 10 and 40 with 6 s in all give lengths {0, 10, 30} and times {0, 1.5, 4.5}.
  const float total = TotalTime();
  std::vector<float> lengths(posArray.size(), 0);
  // Writes element 0, so callers check that posArray is not empty.
  if (fromMover) lengths[0] = Vector3::Distance(Mover()->position(), PositionOf(posArray[0]));
  for (std::size_t i = 1; i < posArray.size(); ++i)
    lengths[i] = Vector3::Distance(PositionOf(posArray[i - 1]), PositionOf(posArray[i]));
  const float length = std::accumulate(lengths.begin(), lengths.end(), 0.0f);
  // A path of no length has nothing to share out: every leg takes no time.
  for (float& d : lengths) d = length > 0 ? d * total / length : 0;
  timeArray = std::move(lengths);
}

float UIMovePath::TotalTime() const {
  return std::accumulate(timeArray.begin(), timeArray.end(), 0.0f);
}

Vector3 UIMovePath::GetFirstPos() const {
  return posArray.empty() ? Vector3::zero() : PositionOf(posArray.front());
}

void UIMovePath::Move(int rounds) {
  loopRound = rounds;
  Move();
}

void UIMovePath::LoopMoveTest() { Move(-1); }

void UIMovePath::Move() {
  loop_.End(false);
  index = 0;
  roundIndex = 0;
  reportedMissingTime_ = false;
  // Measured anew on each Move because the mover may stand elsewhere by now. If it is 20 units
  // from the first point and the other legs are 10 and 30, 6 s become {2, 1, 3}.
  if (isMoveToStartPos && UniformSpeed && !posArray.empty()) Spread(true);
  LegStep();
}

void UIMovePath::Stop() { Tweens::Kill(Mover()); }

float UIMovePath::LegTime(std::size_t i) {
  if (i < timeArray.size()) return timeArray[i];
  if (!reportedMissingTime_) {
    reportedMissingTime_ = true;
    platform::Log::Error("UIMovePath on '" + objectName() + "': no duration for waypoint " +
                         std::to_string(i) + " (timeArray has " + std::to_string(timeArray.size()) +
                         "); such legs take 0 s");
  }
  return 0;
}

void UIMovePath::LegStep() {
  if (posArray.empty()) return End();
  // The lap is over. With loopRound 2, roundIndex goes 0, 1, 2 and the third lap's end stops the
  // path, so three laps run; a negative loopRound skips both the stop and the count.
  if (index >= static_cast<int>(posArray.size())) {
    if (loopRound >= 0 && roundIndex >= loopRound) return End();
    if (loopRound >= 0) ++roundIndex;
    index = 0;
  }
  Transform* mover = Mover();
  const std::size_t i = static_cast<std::size_t>(index);
  Transform* waypoint = posArray[i].get();
  const float time = LegTime(i);
  Tween leg;
  if (!waypoint) {
    // A lost waypoint: the leg waits its time in place, so the lap goes on.
    leg = Tweens::LocalMove(mover, mover->localPosition(), time);
  } else if (changeTranParent) {
    // Under the waypoint, local zero is the waypoint's own place, so the leg still arrives if the
    // waypoint moves meanwhile. The plain move below reads the position once, at the start of the
    // leg.
    mover->SetParent(waypoint, true);
    leg = Tweens::LocalMove(mover, Vector3::zero(), time);
  } else {
    leg = Tweens::Move(mover, waypoint->position(), time);
  }
  leg.SetEase(platform::Ease::Linear);
  loop_.Chain(leg, this, [this] { LegStep(); });
  // While a leg runs, index already names the next one, which is what the completion reads.
  ++index;

  if (changeLocalAngleWithParent) {
    // Read after the possible SetParent above, so with changeTranParent this is the waypoint's
    // rotation.
    Transform* parent = mover->parent();
    Tweens::Rotate(mover, parent ? parent->rotation() : platform::Quaternion::identity(), time);
  } else if (changeLookAt && waypoint) {
    const bool toRight = waypoint->position().x >= mover->position().x;
    if (toRight != isLookAtRight) {
      // Finishes a turn still under way before its angles are read. A reversal halfway from 0 to
      // 180 then turns from 180 to 360 instead of from 90 to 270, which would leave the mover
      // askew.
      rotateTweener.Complete();
      isLookAtRight = !isLookAtRight;
      rotateTweener = Tweens::LocalRotate(mover, mover->localEulerAngles() + Vector3{0, 180, 0},
                                          kTurnTime, platform::RotateMode::Full);
    }
  }
}

void UIMovePath::End() {
  if (changeLookAt && isEndWithDefaultLookAt) {
    rotateTweener = Tweens::LocalRotate(Mover(), defaultLookAt, kTurnTime);
    // Restored before the listeners run, so a Move called from one of them compares directions
    // with the facing being returned to.
    isLookAtRight = isDefaultLookAtRight;
  }
  finMsg.SendMessage();
  finEvent.Invoke();
}

// ----------------------------------------------------------------------------------
// UIMovePathAutoLoop

void UIMovePathAutoLoop::Start() {
  // Replaces whatever finMsg the path had; finEvent stays free for other listeners.
  if (auto* path = GetComponent<UIMovePath>())
    path->finMsg = MyMessage(gameObject(), "Restart", "", {});
  Restart();
}

void UIMovePathAutoLoop::Restart() {
  if (auto* path = GetComponent<UIMovePath>()) path->Move();
}

}  // namespace game
