/*
 * Drives small decorative animations: drops, eyes, breathing, walking poses, a fading trail and a
 * line between two objects. The timed ones keep themselves going, as each step schedules the next
 * through loop_, and a restart ends that loop first so that two rounds never run side by side.
 * Sweat bursts and trail copies are instead polled in Update() and paced by LimitExec, while the
 * eye, pose and line code works from the current positions each frame. Delayed steps look their
 * objects up again, since these may have gone in the meantime.
 */
#include "presentation/tweens/character_loops.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/core/random.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/scene2d/line_renderer.h"
#include "platform/scene2d/skeleton.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/input/input.h"
#include "platform/ui/tweens.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Tween;
using platform::Vector2;
using platform::Vector3;
namespace Tweens = platform::Tweens;
using platform::Random::Range;

REGISTER_COMPONENT(SweatAnim, METHOD(Play))
REGISTER_COMPONENT(LinYuShuiZhuAnim, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(EyeFollowMouse)
REGISTER_COMPONENT(EyeWinkAnim, METHOD(Play), METHOD(EditorInit))
REGISTER_COMPONENT(CharacterSampleAnim_idle, METHOD(PlayAnim))
REGISTER_COMPONENT(MoveItemAnim, METHOD(Play))
REGISTER_COMPONENT(MySpriteTail, METHOD(Play), METHOD(Stop))
REGISTER_COMPONENT(MyLine, METHOD(Stop))
REGISTER_COMPONENT(AwakeStartPos)
REGISTER_COMPONENT(AnimArrayPlay, METHOD(Play))
REGISTER_COMPONENT(ScaleDown)
REGISTER_COMPONENT(BestMark)
REGISTER_COMPONENT(UIBGIndex)

namespace {

// A point up to `reach` away from `p` in x and in y.
Vector3 Scatter(Vector3 p, float reach) {
  // Two independent draws cover a square, not a disc: with a reach of 2, the point (5, 5) lands
  // between 3 and 7 on each axis, and a corner is about 2.8 away. z is left alone.
  p.x += Range(-reach, reach);
  p.y += Range(-reach, reach);
  return p;
}

}  // namespace

// ------------------------------------------------------------------------------------ SweatAnim

namespace {
constexpr float kDropSpread = 1;       // seconds over which a burst's drops appear
constexpr float kDropFadeFrom = 0.8f;  // a drop's age when it starts to fade
// Counted from a drop's creation, the fade runs from 0.8 s to 1.3 s and the object goes at 1.8 s,
// so it is already invisible for half a second when destroyed.
constexpr float kDropFadeTime = 0.5f;
constexpr float kDropLife = kDropFadeFrom + 1;  // gone 1 s after its fade began
}  // namespace

void SweatAnim::Start() {
  if (prefsbParent) {
    // The children serve only as templates, so they are hidden together through their parent. The
    // list is rebuilt from them, which replaces entries it held before.
    GameObjectTools::SetActive(prefsbParent.get(), false);
    prefabs.clear();
    for (Transform* child : prefsbParent->children()) prefabs.emplace_back(child);
  }
  if (!export_ || !movePos || prefabs.empty())
    platform::Log::Warning("SweatAnim on '" + objectName() +
                           "': no spawn point, aim point or drop templates; no drops");
  // A template without a body could never fly: said once here, skipped at every drop.
  for (const auto& prefab : prefabs)
    if (prefab && !prefab->GetComponent<platform::Rigidbody2D>())
      platform::Log::Warning("SweatAnim on '" + objectName() + "': drop template '" +
                             prefab->objectName() + "' has no Rigidbody2D; it makes no drops");
}

void SweatAnim::Update() {
  // The limiter is the timer here: every frame asks, and a burst starts only when loopIntervalTime
  // has passed for this object.
  if (LimitExec::Instance()->IsUsable("LoopPlay", loopIntervalTime, this)) Play();
}

void SweatAnim::Play() {
  if (!soundName.empty()) MyPlaySound::Play(soundName);
  // Each drop gets its own random delay within the first second, so a burst trickles out instead
  // of appearing in one frame. A prefabCount of zero or less plays just the sound.
  for (int i = 0; i < prefabCount; ++i)
    MySuperInvoke::Run(Range(0.0f, kDropSpread), Action(this, [this] { Drop(); }));
}

void SweatAnim::Drop() {
  const Ref<Transform> prefab = ArrayTools::GetRandomItem(prefabs);
  // Checked for each drop, because up to a second has passed since Play() and the points or the
  // template may be gone by now.
  if (!export_ || !movePos || !prefab || !prefab->GetComponent<platform::Rigidbody2D>()) return;
  GameObject* drop = GameObjectTools::CreateEntity(prefab->gameObject(), export_.get());
  if (!drop) return;
  const Vector3 from = export_->position();
  drop->transform()->SetPosition(Scatter(from, flyOffset));
  // The distance to the aim point is used directly as a velocity, so without gravity or drag a
  // drop covers it in one second. Start and aim are scattered separately: with flyOffset 0.5, a
  // drop can pass the aim point by up to 1 on each axis.
  const Vector3 aim = Scatter(movePos->position(), flyOffset) - from;
  drop->GetComponent<platform::Rigidbody2D>()->velocity = {aim.x, aim.y};
  // The callback keeps a Ref rather than the raw pointer, as the drop may have been destroyed
  // before the 0.8 s are over.
  MySuperInvoke::Run(kDropFadeFrom, Action(drop, [drop = Ref<GameObject>(drop)] {
                       MyUGUI::Fade(drop.get(), 0.0f, kDropFadeTime);
                     }));
  platform::Destroy(drop, kDropLife);
}

// ----------------------------------------------------------------------------- LinYuShuiZhuAnim

namespace {
constexpr float kDripFadeIn = 0.25f;
constexpr float kDripPauseMin = 1, kDripPauseMax = 2, kDripPauseExtra = 0.5f;
constexpr float kDripSlideMin = 3, kDripSlideMax = 5;
constexpr Vector2 kDripSlide{0, -50};      // UI units
constexpr float kDripFadeOutFrom = 0.75f;  // of the slide, as `MyUGUI::AnchorMoveToWithFade`
}  // namespace

void LinYuShuiZhuAnim::Start() { Play(); }

// One round: choose a drop, fade it in, let it hang, then slide. The pause is counted from here
// and includes the 0.25 s fade-in, so the slide starts after 1.5 to 2.5 s and a whole round takes
// 4.5 to 7.5 s.
void LinYuShuiZhuAnim::Play() {
  loop_.End(false);
  Transform* item = moveItem.get();
  if (!item) {
    platform::Log::Warning("LinYuShuiZhuAnim on '" + objectName() + "': no moveItem; no drops");
    return;
  }
  // With a single child or none there is nothing to choose between, and the active state stays as
  // it was set up.
  if (item->childCount() > 1) {
    const int shown = Range(0, item->childCount());
    for (int i = 0; i < item->childCount(); ++i)
      GameObjectTools::SetActive(item->GetChild(i), i == shown);
  }
  // The previous round left the item at the end of its slide and faded out, so it is put back
  // before it fades in again.
  item->SetLocalPosition(Vector3::zero());
  loop_.Track(MyUGUI::Fade(item, 1.0f, kDripFadeIn));
  loop_.Later(Range(kDripPauseMin, kDripPauseMax) + kDripPauseExtra, this, [this] { Slide(); });
}

// `MyUGUI::AnchorMoveToWithFade` spelled out on the loop, so a restart also drops the fade it
// would leave pending.
void LinYuShuiZhuAnim::Slide() {
  Transform* item = moveItem.get();
  if (!item) return;
  // All three steps derive from this one duration. With d = 4 the slide lasts 4 s, the fade starts
  // at 3 s and takes 1 s, and the next round begins at 4 s, just as the drop has vanished.
  const float d = Range(kDripSlideMin, kDripSlideMax);
  loop_.Track(MyUGUI::AnchorMoveTo(item, kDripSlide, d));
  loop_.Later(kDripFadeOutFrom * d, this, [this, d] {
    loop_.Track(MyUGUI::Fade(moveItem.get(), 0.0f, (1 - kDripFadeOutFrom) * d));
  });
  loop_.Later(d, this, [this] { Play(); });
}

// ------------------------------------------------------------------------------- EyeFollowMouse

namespace {
constexpr float kEyeDeadZone = 30;  // UI units round the pupil where the finger is ignored
}

void EyeFollowMouse::Start() {
  canvas = platform::Canvas::NearestOf(gameObject());
  if (!canvas) platform::Log::Error("Missing Canvas");
}

void EyeFollowMouse::Update() {
  platform::RectTransform* pupil = platform::RectOf(this);
  const platform::Canvas* on = canvas.get();
  if (!pupil || !on) return;
  // Without a press the pupil returns to its rest position at once, with no easing.
  if (!platform::Input::GetMouseButton(0)) {
    pupil->SetAnchoredPosition(defsultPos);
    return;
  }
  const platform::RectTransform* area = platform::RectOf(on);
  if (!area) return;
  // Both points are brought into the canvas's own units before they are subtracted, so the dead
  // zone means the same at any screen resolution.
  const Vector2 p = CoordinateConversion::Screen2UI(platform::Input::mousePosition(), on);
  // The pupil is on the canvas's plane already: its local point needs no camera.
  const Vector2 e = area->InverseTransformPoint(pupil->position()).xy();
  const Vector2 to = p - e;
  // The direction is measured from the pupil itself, which moves with every update, so a finger
  // close to it would make it flip back and forth. Inside the zone the pupil stays where it is,
  // and a zero-length vector never reaches the normalization.
  if (to.Magnitude() < kEyeDeadZone) return;
  const Vector2 unit = to.Normalized();
  // Only the direction counts, not the finger's distance, so the pupil sits on an ellipse round
  // its anchor. For a difference of (30, 40) the unit vector is (0.6, 0.8); with xMax 10 and yMax
  // 5 that gives (6, 4).
  pupil->SetAnchoredPosition({unit.x * xMax, unit.y * yMax});
}

// ---------------------------------------------------------------------------------- EyeWinkAnim

namespace {
constexpr float kFirstBlink = 3;
constexpr float kBlinkClosed = 0.2f;
constexpr float kBlinkPauseMin = 5, kBlinkPauseMax = 7;
constexpr int kFillFromTop = 1;  // vertical fill origin
}  // namespace

// Sets the image up so that its fill amount acts as the lid: 0 draws nothing and the eye is open,
// 1 covers it. An eyelid that is already assigned is kept, and the object's own image is used only
// when there is none.
void EyeWinkAnim::EditorInit() {
  if (!eyelid) eyelid = GetComponent<platform::Image>();
  if (!eyelid) return;
  eyelid->imageType = platform::Image::Type::Filled;
  eyelid->fillMethod = platform::Image::FillMethod::Vertical;
  eyelid->fillOrigin = kFillFromTop;
  eyelid->SetFillAmount(0);
}

void EyeWinkAnim::Start() {
  if (!eyelid) {
    platform::Log::Warning("EyeWinkAnim on '" + objectName() + "': no eyelid; it never blinks");
    return;
  }
  loop_.Later(kFirstBlink, this, [this] { Blink(); });
}

// The next blink is scheduled only after the lid has opened again, so blinks cannot overlap. With
// 0.2 s closed and a pause of 5 to 7 s, one follows another every 5.2 to 7.2 s.
void EyeWinkAnim::Blink() {
  if (!eyelid) return;
  eyelid->SetFillAmount(1);
  loop_.Later(kBlinkClosed, this, [this] {
    if (!eyelid) return;
    eyelid->SetFillAmount(0);
    loop_.Later(Range(kBlinkPauseMin, kBlinkPauseMax), this, [this] { Blink(); });
  });
}

// --------------------------------------------------------------------- CharacterSampleAnim_idle

void CharacterSampleAnim_idle::Start() {
  platform::RectTransform* rect = platform::RectOf(this);
  if (!rect) {
    platform::Log::Warning("CharacterSampleAnim_idle on '" + objectName() +
                           "': no rect transform; it does not breathe");
    return;
  }
  // A negative height means "measure it"; zero or more is taken as given, and zero turns the rise
  // off. Leg() needs this value and origionY, so both are set before the first leg.
  if (height < 0) height = rect->height();
  origionY = rect->anchoredPosition().y;
  if (autoStart) Leg(true);
}

void CharacterSampleAnim_idle::PlayAnim() {
  loop_.End(false);
  Leg(true);
}

// Plays one half of a breath and chains the opposite half to the end of the scaling. Targets are
// computed from origionY rather than from the current position, so repeated or interrupted legs do
// not drift.
void CharacterSampleAnim_idle::Leg(bool grow) {
  platform::RectTransform* rect = platform::RectOf(this);
  if (!rect) return;
  // Scaling about a centred pivot pushes the lower edge down by half the growth, and the rise
  // makes up for it. At height 200 and size 1.05 the figure grows by 10 and rises by 5, so its
  // feet stay put; at size 1 the offset is 0.
  const float size = grow ? sizeMax : sizeMin;
  const float d = Range(timeMin, timeMax);
  // The rise first: made earlier, it takes its end value before the scale's completion starts
  // the next leg in the same tween step.
  loop_.Track(Tweens::AnchorPosY(rect, origionY + height * 0.5f * (size - 1), d));
  loop_.Chain(Tweens::Scale(rect, size, d), this, [this, grow] { Leg(!grow); });
}

// --------------------------------------------------------------------------------- MoveItemAnim

namespace {
constexpr float kPoseStep = 0.1f;  // world units (10 UI units) of travel before a pose check
}

void MoveItemAnim::Start() { lastPos = transform()->position(); }

void MoveItemAnim::Update() {
  const Vector3 now = transform()->position();
  const Vector3 d = now - lastPos;
  // lastPos advances only past the threshold, so slow movement adds up: at 0.04 per frame the
  // third frame reaches 0.12 and counts. Jitter on the spot never changes the pose.
  if (d.Magnitude() <= kPoseStep) return;
  lastPos = now;
  // The axis with the larger travel decides, and a tie counts as vertical. A move of (0.3, -0.1)
  // shows right, one of (0.1, -0.3) shows down.
  const Direction direction = std::abs(d.x) > std::abs(d.y)
                                  ? (d.x > 0 ? Direction::Right : Direction::Left)
                                  : (d.y > 0 ? Direction::Up : Direction::Down);
  if (direction != lastDirection) Show(direction);
}

void MoveItemAnim::Show(Direction direction) {
  // All four are hidden before one is shown, so the same object can serve several directions
  // without being switched off again.
  for (const auto* pose : {&up, &down, &left, &right})
    GameObjectTools::SetActive(pose->get(), false);
  const Ref<Transform>* pose = direction == Direction::Up     ? &up
                               : direction == Direction::Down ? &down
                               : direction == Direction::Left ? &left
                                                              : &right;
  GameObjectTools::SetActive(pose->get(), true);
  lastDirection = direction;
}

// --------------------------------------------------------------------------------- MySpriteTail

namespace {
constexpr float kTailStep = 0.01f;  // world units of travel that count as moving
}

void MySpriteTail::Start() {
  // Copies go beside the parent by default, not under it, so they stay behind when the parent
  // moves.
  if (!tailParent && transform()->parent()) tailParent = transform()->parent()->parent();
  // From where it stands: standing still makes no copy.
  lastPos = transform()->position();
  if (!GetComponent<platform::Image>())
    platform::Log::Warning("MySpriteTail on '" + objectName() + "': no image; no trail");
}

void MySpriteTail::Update() {
  if (!isPlaying) return;
  const Vector3 now = transform()->position();
  if ((now - lastPos).Magnitude() <= kTailStep) return;
  // Asked only after the distance check, so standing still does not use up the interval. While
  // this refuses, lastPos stays as it is and the travel made meanwhile still counts.
  if (!LimitExec::Instance()->IsUsable("CreateTail", interval, this)) return;
  lastPos = now;
  Transform* copy = TakeCopy();
  if (!copy) return;
  copy->SetPosition(now);
  copy->SetAsFirstSibling();
  Ref<Transform> handle(copy);
  tailItemUsingList.push_back(handle);
  // The copy is not destroyed after its fade; Returned() moves it to the idle list for TakeCopy()
  // to use again.
  MyUGUI::Fade(copy, 0.0f, duration).OnComplete([this, handle] { Returned(handle); }, this);
}

Transform* MySpriteTail::TakeCopy() {
  // Idle copies may have been destroyed along with their parent, so dead handles are dropped
  // before one is taken.
  std::erase_if(tailItemList, [](const Ref<Transform>& t) { return !t; });
  if (!tailItemList.empty()) {
    Transform* copy = tailItemList.front().get();
    tailItemList.erase(tailItemList.begin());
    // An idle copy has finished its fade at alpha 0 and must be made opaque again. Its sprite,
    // size and scale stay those from its creation.
    MyUGUI::FadeImmediate(copy, 1);
    return copy;
  }
  const platform::Image* own = GetComponent<platform::Image>();
  const platform::RectTransform* ownRect = platform::RectOf(this);
  if (!own || !ownRect) return nullptr;
  auto* rect = GameObject::Create<platform::RectTransform>("Tail", tailParent.get());
  auto* image = rect->gameObject()->AddComponent<platform::Image>();
  image->SetSprite(own->sprite());
  rect->SetSizeDelta({ownRect->width(), ownRect->height()});
  rect->SetLocalScale(ownRect->localScale());
  // Keeps the trail from catching touches meant for the controls beneath it.
  rect->gameObject()->AddComponent<platform::CanvasGroup>()->blocksRaycasts = false;
  return rect;
}

void MySpriteTail::Returned(const Ref<Transform>& copy) {
  auto it = std::find(tailItemUsingList.begin(), tailItemUsingList.end(), copy);
  // Stop() empties both lists, so a fade that completes after it finds no entry here and cannot
  // put a destroyed copy back into the pool.
  if (it == tailItemUsingList.end()) return;
  tailItemUsingList.erase(it);
  if (copy) tailItemList.push_back(copy);
}

void MySpriteTail::Stop() {
  isPlaying = false;
  // Copies still fading are destroyed along with the idle ones, so the trail vanishes at once and
  // a later run starts with an empty pool.
  for (auto* list : {&tailItemList, &tailItemUsingList}) {
    for (const Ref<Transform>& copy : *list) GameObjectTools::Destroy(copy.get());
    list->clear();
  }
}

// ---------------------------------------------------------------------------------------- MyLine

void MyLine::LateUpdate() {
  // Runs in LateUpdate() so that movement made in this frame's Update() is included. When an end
  // is missing, the line keeps its last points.
  if (!line || !tran1 || !tran2) return;
  Vector3 a = tran1->position(), b = tran2->position();
  a.z = b.z = 0;
  line->SetPositions({a, b});
}

void MyLine::Stop() { GameObjectTools::SetActive(gameObject(), false); }

// ------------------------------------------------------------------------- markers and layout aid

void AwakeStartPos::Awake() { transform()->SetLocalPosition(Vector3::zero()); }

void UIBGIndex::Start() {
  const int index = transform()->GetSiblingIndex();
  platform::Log::Info("UIBGIndex :" + std::to_string(index));
  if (index <= 0) return;
  std::string path = objectName();
  Transform* up = transform()->parent();
  // Puts up to two ancestors in front of the name, such as "Root/Panel/Back"; nearer the top of
  // the scene the path is shorter.
  for (int i = 0; i < 2 && up; ++i, up = up->parent()) path = up->objectName() + "/" + path;
  platform::Log::Info("UIBGIndexName :" + path);
}

}  // namespace game
