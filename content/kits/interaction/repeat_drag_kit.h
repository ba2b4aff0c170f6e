// The repeated-drag pieces: three sponges under three stains on a car, run by a guided part
// (`RepeatedlyDragItemToChange_withGuide`, tools in order, their sparkles (`RepeatedlyDragItem`,
// `ParticleGuide`) on while they wait, the guide's arrow at the last visible sponge after every
// stain). A sponge, lifted by a press on it, cleans a stain it is rubbed over (`ItemFinish`;
// `StainClean` answers "Show") and releases the next sponge. The check scene "RepeatDragCheck"
// (content/checks/interaction/steps/repeat_drag_check.h) plays it alone.
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace platform {
class RectTransform;
}  // namespace platform

namespace game {
class RepeatedlyDragItemToChange_withGuide;
}  // namespace game

namespace content::repeat_drag_check {

// Canvas positions (the screen canvas is 1920 x 1080, its centre at (0, 0)).
inline constexpr platform::Vector2 kStains[] = {{-450, 180}, {0, 180}, {450, 180}};
inline constexpr platform::Vector2 kSponges[] = {{-450, -330}, {0, -330}, {450, -330}};
// A stain's mud and the shine it leaves, the colours of their pictures' middles.
inline constexpr platform::Color kDirty{0.54f, 0.35f, 0.17f, 1};
inline constexpr platform::Color kClean{0.55f, 0.85f, 1, 1};

// The guided part over `car` (a picture on `stage`, a screen canvas): a stain under it at each of
// `kStains` (stage units), the sponge panel on `stage` with a sponge under each stain, the part
// and its `StepFinish` on the panel. Played by the caller.
game::RepeatedlyDragItemToChange_withGuide* BuildSpongePart(platform::Component* stage,
                                                            platform::RectTransform* car);

// A stain on the car: "Show" cleans it.
class StainClean : public platform::Behaviour {
  COMPONENT(StainClean, platform::Behaviour)
 public:
  void Show();
};

}  // namespace content::repeat_drag_check
