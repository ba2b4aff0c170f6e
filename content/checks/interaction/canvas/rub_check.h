// The rubbing check scene "RubCheck": a sponge on the left and a dirty hubcap on the right
// whose reaction (`RubCheckDirt`, a continuous reaction) fades the dirt as its value grows, with
// the scene's shared progress bar above it. Rubbing the sponge to and fro over the hubcap fills
// the bar in about 3.5 s; full, the bar hides 0.2 s later and the sponge goes home and finishes
// (the log says "RubCheck: the sponge finished").
//
//   bash scripts/run.sh --scene RubCheck --headless --frames 330
//     --input tests/data/scripts/rub_check.input --screenshot 150:half.png --screenshot 320:end.png
#pragma once

#include "interaction/drag/continuous_anim.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
class Transform;
}  // namespace platform

namespace content {

inline constexpr platform::Vector2 kRubCheckSponge{-600, -100};  // canvas units
inline constexpr platform::Vector2 kRubCheckHubcap{300, -100};
inline constexpr platform::Vector2 kRubCheckBar{300, 250};
inline constexpr const char* kRubCheckFinished = "RubCheck: the sponge finished";

// The hubcap's reaction: the dirt over it fades out as the value grows.
class RubCheckDirt : public game::DragItemContinuousAnim {
  COMPONENT(RubCheckDirt, game::DragItemContinuousAnim)
 public:
  platform::Ref<platform::Transform> dirt;

 protected:
  void Start() override;
  void Anim1Time(game::DragItem* dragItem) override;
};

// Reports the sponge's finish in the log and on the status line.
class RubCheckStatus : public platform::Behaviour {
  COMPONENT(RubCheckStatus, platform::Behaviour)
 public:
  platform::Ref<platform::Text> status;
  void Finished();
};

}  // namespace content
