/*
 * Moves a held item along a polyline of scene points and derives its progress from the segment it
 * is on. Start gathers the points, and the shared drag core then calls Follow in each held frame,
 * which picks a segment near the current one and hands it to MoveOnto. A guide component builds a
 * there-and-back path from the same points and fades with the item's start and stop events. A
 * display component reads the progress every frame and writes it to an image fill.
 */
#include "interaction/drag/drag_item_movement_track.h"

#include <algorithm>
#include <limits>
#include <string>

#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/transform_tools.h"
#include "foundation/utilities/vector_tools.h"
#include "platform/base/log.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/ui_move_path.h"

namespace game {

using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(DragItemMovementTrack, METHOD(Play), METHOD(PlayNext), METHOD(DragStart),
                   METHOD(DragEnd), METHOD(ClickOneTime), METHOD(BackHome),
                   METHOD(BackHomeImmediate), METHOD(BackHomeSetting), METHOD(BackHomeAnimStart),
                   METHOD(BackHomeAnimEnd), METHOD(ActionStart), METHOD(ActionEnd),
                   METHOD(ContinueCtrl), METHOD_NOARG(ShowMark), METHOD(ShowMarkImmediate),
                   METHOD(ShowGuide), METHOD(ShowGuideLoop), METHOD(HideGuideLoop))
REGISTER_COMPONENT(DragItemMovementTrackGuide, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(DragItemScheduleDisplay)

namespace {

using Points = std::vector<platform::Ref<Transform>>;

// The listed points, or the children of `parent` when none are listed.
Points PointsOf(const Points& listed, const Transform* parent) {
  // With neither listed points nor a parent the result is empty, and the item then has no segment
  // to move along.
  if (!listed.empty() || !parent) return listed;
  const std::vector<Transform*> children = MethodExtensionForTransform::GetAllChild(parent);
  return Points(children.begin(), children.end());
}

}  // namespace

// ------------------------------------------------------------------------ DragItemMovementTrack

void DragItemMovementTrack::Start() {
  // Gathered before the core's set-up, which may arm the item at once.
  movePosArray = PointsOf(movePosArray, movePosParent.get());
  DragItemCore::Start();
}

bool DragItemMovementTrack::Segment(int index, Vector3& from, Vector3& to) const {
  const auto i = static_cast<std::size_t>(index);
  // There is one segment fewer than there are points: four points give indexes 0 to 2, and 3 fails
  // here. On false the outputs must not be used.
  if (index < 0 || i + 1 >= movePosArray.size()) return false;
  const platform::Ref<Transform>&a = movePosArray[i], &b = movePosArray[i + 1];
  if (!a || !b) return false;  // a lost point breaks its two segments
  from = a->position();
  to = b->position();
  return true;
}

void DragItemMovementTrack::Follow() {
  const Vector3 pointer = PointerPosition();
  const Vector3 p = CoordinateConversion::Screen2World(pointer);
  // The current segment and its neighbours; the nearest wins, the lower index on a tie.
  const int last = static_cast<int>(movePosArray.size()) - 2;
  int best = -1;
  float nearest = std::numeric_limits<float>::infinity();
  // With five points and the item on segment 2, segments 1 to 3 are tried. Fewer than two points
  // make last negative, so the loop never runs and the item stays put.
  for (int i = std::max(movePosIndex - 1, 0); i <= std::min(movePosIndex + 1, last); ++i) {
    Vector3 from, to;
    if (!Segment(i, from, to)) continue;
    const float d = MathVector3::PointToLineDistanceSegment(p, from, to);
    if (d < nearest) {
      nearest = d;
      best = i;
    }
  }
  if (best >= 0) {
    movePosIndex = best;  // also when the pointer is too far for the item to follow
    // The distance was measured in world units, so the limit in canvas units is converted before
    // the comparison.
    if (maxDistance < 0 || nearest < maxDistance * CoordinateConversion::UIDistance2World)
      MoveOnto(best, p);
  }
  // Both positions are screen pixels, the unit of the core's click limit. Travel counts even when
  // the item itself could not follow.
  if (isCanClick) moveDistance += Vector3::Distance(pointer, lastTouchPos);
  lastTouchPos = pointer;
}

void DragItemMovementTrack::MoveOnto(int index, Vector3 p) {
  Vector3 from, to;
  // The result can be ignored because Follow has just found this segment's end points live.
  Segment(index, from, to);
  transform()->SetPosition(MathVector3::ProjectionOnLineSegment(p, from, to));
  // The projection is done in world space, but the depth reset and the grab offset belong to the
  // parent's local space, hence the second write. With an offset the item sits beside the line by
  // that amount.
  Vector3 local = transform()->localPosition();
  local.z = 0;
  if (!autoCloseMousePos) local = local + touchOffsetPos;
  transform()->SetLocalPosition(local);
  platform::Log::Info("movePosIndex:" + std::to_string(index));
  const int last = static_cast<int>(movePosArray.size()) - 2;
  // Testing for 0 first also covers a two-point track, where last is 0 and the division would
  // fail. With five points last is 3, so segment 1 gives about 0.33 and segment 3 gives 1.
  if (index == 0)
    value = 0;
  else if (index == last)
    value = 1;
  else
    value = static_cast<float>(index) / static_cast<float>(last);
}

// ------------------------------------------------------------------- DragItemMovementTrackGuide

std::vector<platform::Ref<Transform>> DragItemMovementTrackGuide::TrackPoints() const {
  // The item's set-up may not have gathered its points yet: gather them the same way.
  return PointsOf(dragItem->movePosArray, dragItem->movePosParent.get());
}

void DragItemMovementTrackGuide::Start() {
  if (!dragItem) {
    platform::Log::Error("DragItemMovementTrackGuide on '" + objectName() + "': no dragItem");
    return;
  }
  BuildPath();
  // Only the alpha changes, so the guide's object stays active while the item is held.
  dragItem->ChildActionStartEvent.AddListener(this,
                                              [this] { MyUGUI::FadeImmediate(transform(), 0); });
  dragItem->ChildActionStopEvent.AddListener(this,
                                             [this] { MyUGUI::FadeImmediate(transform(), 1); });
}

void DragItemMovementTrackGuide::BuildPath() {
  const Points points = TrackPoints();
  if (points.empty()) return;
  posArray = points;
  // The way back leaves out the end point so that it is not listed twice: p0, p1, p2 becomes p0,
  // p1, p2, p1, p0. The empty case has to return earlier, because stepping past the first reversed
  // element needs at least one point.
  posArray.insert(posArray.end(), points.rbegin() + 1, points.rend());
  // A path needs two distinct points: with none to move between, the guide rests on the first.
  float length = 0;
  for (std::size_t i = 1; i < posArray.size(); ++i)
    if (posArray[i - 1] && posArray[i])
      length += Vector3::Distance(posArray[i - 1]->position(), posArray[i]->position());
  // Covers a single point, points that all coincide, and lost points that leave no live neighbours
  // to measure.
  if (!(length > 0)) {
    if (guideItem && points.front()) guideItem->SetPosition(points.front()->position());
    return;
  }
  auto* path = gameObject()->AddComponent<UIMovePath>();
  // The path's settings must all be in place before Init, which works out the leg times from them,
  // and Init must precede Move.
  path->moveTran = guideItem;
  path->posArray = posArray;
  path->timeArray = {moveTime};
  path->loopRound = -1;
  path->Init();  // spreads the one round trip's time over the legs by length
  path->Move();
}

// ---------------------------------------------------------------------- DragItemScheduleDisplay

void DragItemScheduleDisplay::Update() {
  // The value is polled, so no event is needed when it changes; with either reference missing the
  // fill stays as it is.
  if (img && dragItem) img->SetFillAmount(dragItem->value);
}

}  // namespace game
