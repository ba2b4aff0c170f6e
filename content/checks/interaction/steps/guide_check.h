// The guide's check scene "GuideCheck": the guide (content/kits/interaction/guide_kit.h) on the
// demo stage and two marks, A on the left and B on the right. At the start the hand repeats a drag
// hint from A to B every 2 s under the key "TeachGuide"; a press on B while the hint shows ends it
// (the log says "点上了"), and after the release the hint comes back at the next run.
//
//   bash scripts/run.sh --scene GuideCheck --headless --frames 150
//     --input tests/data/scripts/guide_check.input --screenshot 16:guide_check.png
#pragma once

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace content {

inline constexpr float kGuideMarkX = 500;  // A at -x, B at +x, on the canvas's middle line

// Starts the repeated hint from `a` to `b` before the first frame.
class GuideCheckStart : public platform::Behaviour {
  COMPONENT(GuideCheckStart, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> a, b;

 protected:
  void Start() override;
};

}  // namespace content
