// The scene "PacingCheck": interstitial pacing watched across scene changes.
//
// It holds the advert manager (edition from --edition) and, on a canvas kept for the run above
// the scene loader's pages, the latest host calls, the manager's interstitial requests with their
// outcomes, the stored rotation count ("ShowADTime: n") and a "Next" button that changes through
// the scene loader to "PacingA", then "PacingB", then "PacingA" again, and so on. The two
// scenes are plain screens of their own colour and picture (a car, a burger).
//
//   bash scripts/run.sh --headless --scene PacingCheck --edition=Tovarin --data-dir=/tmp/pacing
//     --input tests/data/scripts/pacing.input --frames 1950 --screenshot 1900:pacing.png
#pragma once

#include <cstddef>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}

namespace content {

// Lists the manager's interstitial requests ("12.50 s  ShowAdmobInterstitial  sent") and the
// stored rotation count.
class PacingRecordList : public platform::Behaviour {
  COMPONENT(PacingRecordList, platform::Behaviour)

 public:
  platform::Ref<platform::Text> list;
  platform::Ref<platform::Text> count;
  int lines = 8;  // the newest requests that fit

 protected:
  void Update() override;

 private:
  std::size_t shown_ = static_cast<std::size_t>(-1);
  int shownCount_ = -1;
};

// Changes to "PacingA", or to "PacingB" when "PacingA" is the active scene.
class PacingNextButton : public platform::Behaviour {
  COMPONENT(PacingNextButton, platform::Behaviour)

 public:
  void Next();

 protected:
  void Start() override;
};

// A scene to change to and from: a camera clearing to `colour` and `picture` at `size` on the
// left, clear of the kept panel.
void BuildPacingScene(platform::Color colour, const char* picture, platform::Vector2 size);

}  // namespace content
