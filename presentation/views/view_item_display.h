// How panels, pop-ups, buttons and props appear and disappear: `ViewItemDisplay` animates its
// element (or, for `DIY`, a hand-made list of elements) with the presets of its
// `DisplayAnimType`, plays the matching sound, blocks pointers through the element's canvas
// group, switches the 2D colliders under it, starts and stops its particles and raises
// `finishDelegate` after every animated show and hide.
//
//   auto* panel = go->AddComponent<ViewItemDisplay>();   // hidden at creation by default
//   panel->displayAnimType = DisplayAnimType::Move;       // (set by builders before Awake)
//   panel->Show();                                         // or by name: "Show", "Hide"
//   panel->finishDelegate.AddListener(this, &Shop::Opened);
//
// Requests made while an animation runs wait; when it ends only the latest waiting one runs
// (the others are dropped). `ShowImmediately`/`HideImmediately` act at once, drop what waits and
// end a running animation without its completion.
//
// Busy state: a request runs from its start to its completion. A run that makes no tween (a DIY
// record with every part off, or every item gone) completes at once; a run whose tracked tween is
// killed by other code (or whose target is destroyed) ends without `finishDelegate` and lets the
// next waiting request run. So a display never stays blocked.
//
// Resting values (position, angles, scale, alpha) are taken once, at creation: every later
// animation starts from or returns to them, wherever the element was moved in between.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/event/event.h"
#include "platform/tween/tween.h"
#include "presentation/views/view_anim.h"

namespace platform {
class CanvasGroup;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace game {

// The presets each kind plays (view_anim.h) and its show sound:
//   Move       MoveInAnim2 / MoveOutAnim2                  "daojuchuxian"
//   Move2      MoveInAnim / MoveOutAnim (move and flip)     "daojuchuxian"
//   MoveUp     MoveUpInAnim / MoveUpOutAnim                 "daojuchuxian"
//   MoveDown   MoveDownInAnim / MoveDownOutAnim             "daojuchuxian"
//   MoveRight  ListMoveInRightAnim / ListMoveOutRightAnim   "daojuchuxian"
//   Fade       FadeInAnim / FadeOutAnim                     none
//   FadeFast   FadeFastInAnim / FadeFastOutAnim             none
//   Scale      ScaleInAnim / ScaleOutAnim                   "按钮弹出"
//   DIY        the scene's viewItem.inAnim / outAnim        none
enum class DisplayAnimType : std::int32_t {
  Move = 0,
  Move2 = 1,
  MoveUp = 2,
  MoveDown = 3,
  MoveRight = 4,
  Fade = 5,
  FadeFast = 6,
  Scale = 7,
  DIY = 99,
};

// The show and hide presets of a kind (DIY and unknown values: empty records, nothing moves).
const ViewAnim& ShowPresetOf(DisplayAnimType type);
const ViewAnim& HidePresetOf(DisplayAnimType type);
// The show sound of a kind; "" for the silent ones.
std::string_view ShowSoundOf(DisplayAnimType type);

// One animated element and its resting values, taken when the record is made: anchored 3D
// position, local Euler angles, local scale and the alpha of its canvas group (added when
// missing). An element without a rect transform is kept, with a warning, and never moves.
struct ItemInfo {
  ItemInfo() = default;
  explicit ItemInfo(platform::GameObject* element);

  platform::Ref<platform::GameObject> go;
  platform::Vector3 startPosition;
  platform::Vector3 startRotation;
  platform::Vector3 startScale{1, 1, 1};
  float startAlpha = 1;
};

// One animation group: the elements, their resting values (one per element, built at the
// display's creation) and the show and hide records.
struct ViewItem {
  std::vector<platform::Ref<platform::GameObject>> itemGameObjects;
  std::vector<ItemInfo> itemInfos;
  ViewAnim inAnim{ViewAnimType::In};
  ViewAnim outAnim{ViewAnimType::Out};

  // One ItemInfo per element of `itemGameObjects`, in order (replacing any made before).
  void BuildInfos();
  // Drops, from the last to the first, the infos whose element no longer exists.
  void DropVanished();
};

// Plays the move, rotate, scale and fade parts of `animation` on the item from its resting
// values (ui_animator.h), each with `delay` added to its own. Returns the tween that ends last
// (delay + duration with loops; on a tie the earlier part of move, rotate, scale, fade), or none
// when no part made one. Every tween made is appended to `made` when given.
platform::Tween PlayAnimation(const ItemInfo& info, const ViewAnim& animation, float delay,
                              bool instantAnimation = false,
                              std::vector<platform::Tween>* made = nullptr);

// Enables or disables the box, circle and polygon 2D colliders on `root` (the first of each
// kind) and under it, skipping children that carry their own `ViewDisplay` with their subtrees.
void SetViewColliders(platform::Transform* root, bool enabled);

// The canvas-group alpha of an element (group added when missing); none does nothing.
void SetItemAlpha(platform::GameObject* element, float alpha);

class ViewItemDisplay : public platform::Behaviour {
  COMPONENT(ViewItemDisplay, platform::Behaviour)
 public:
  // --- scene settings (read at creation)
  platform::Ref<ViewItemDisplay> bgView;  // shown and hidden together with this one
  ViewItem viewItem;                      // DIY: what is animated (own object appended)
  bool HideAtStart = true;
  bool ShowAtStart = false;
  DisplayAnimType displayAnimType = DisplayAnimType::Scale;
  // When 0 or more, the move duration of the show (hide) preset; other parts keep theirs.
  float inAnimTime = -1;
  float outAnimTime = -1;
  // `outAnimTime` set after creation: the own hide preset's move takes it from the next hide on
  // (a DIY list keeps the scene's records).
  void SetOutAnimTime(float seconds);
  float delayTime = 0;          // stagger between items
  float SoundDelayTime = 0.1f;  // delay of the kind's sound; negative: no kind sound
  std::string SoundName;        // when set, played at once on every show instead
  // Empty at creation: filled with the particle systems of the active objects from this one down.
  std::vector<platform::Ref<platform::ParticleSystem>> particles;
  bool ChangeGOActive = false;  // also activate and deactivate the object
  bool isAnimOnTop = false;     // drawn above the interface while showing (order 88)

  // Raised after every animated show and hide.
  platform::Event<> finishDelegate;

  // Shown or showing: true from a Show/ShowImmediately call until a Hide/HideImmediately call
  // (at the request, not when its animation starts or ends); a display left as the scene has
  // it (neither HideAtStart nor ShowAtStart) starts shown when its canvas group is visible.
  bool isShowing() const { return isShowing_; }
  // A show or hide request is running.
  bool isAnimPlaying = false;

  // --- requests (queued while an animation runs)
  void Show();
  // With `checkIsShowing`, nothing when shown already.
  void Show(bool checkIsShowing);
  void Hide();
  // With `checkIsShowing`, nothing when hidden already.
  void Hide(bool checkIsShowing);

  // --- at once, no animation, queue or sound; positions, angles and scales stay as they are
  void ShowImmediately();
  void HideImmediately();

  // --- the steps a queued request runs, at once and outside the queue (component-internal)
  void ShowSelf();
  void HideSelf();
  // Only the animation steps, every item's delay increased by `delayOffset`.
  void Show(float delayOffset);
  void Hide(float delayOffset);
  // The show completion.
  void End();
  // Activates and plays `particles` (scheduled by name one second after a show).
  void ShowParticle();

 protected:
  void Awake() override;

 private:
  enum class Request : std::uint8_t { Show, Hide };
  // With ChangeGOActive, how long after a hide the object goes off.
  static constexpr float kDeactivateDelay = 1.5f;

  void Pump();
  void ShowSteps(float delayOffset);
  void HideSteps(float delayOffset);
  void HideEnd();
  // Starts a new run: running tweens killed without completion, their callbacks disarmed.
  void NewRun();
  // Ends the run on `tracked`'s completion (or at once when there is no tween).
  void Track(platform::Tween tracked, void (ViewItemDisplay::*completion)());
  void Unblock();
  void StopParticles();
  void ScheduleDeactivation();
  void LateDeactivate();
  platform::CanvasGroup* OwnGroup();

  bool isShowing_ = false;
  std::vector<Request> waiting_;
  std::vector<platform::Tween> running_;
  std::uint64_t run_ = 0;  // bumped by every run; callbacks of older runs do nothing
};

// The same display under its own name, for content that tells the two apart.
class ViewItemDisplay2 : public ViewItemDisplay {
  COMPONENT(ViewItemDisplay2, ViewItemDisplay)
};

}  // namespace game
