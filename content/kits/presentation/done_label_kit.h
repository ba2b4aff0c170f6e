// A label that writes "done" and logs a line when the game it listens to finishes, for the
// check scenes of small games.
#pragma once

#include <string>
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Text;
}  // namespace platform

namespace content {

// Writes "done" on its label and logs `line` when the game it listens to finishes.
class DoneLabel : public platform::Behaviour {
  COMPONENT(DoneLabel, platform::Behaviour)
 public:
  platform::Ref<platform::Text> label;
  std::string line;
  void Done();
};

// A "done" label `name` at `pos` under `parent` logging `line`, listening to `finEvent`.
DoneLabel* BuildDoneLabel(platform::Component* parent, platform::Vector2 pos, std::string line);

}  // namespace content
