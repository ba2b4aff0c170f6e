// Materials: what a graphic or a screen fade draws with beyond its own colour. The renderer
// draws with the default material only; a material carries a name and a colour that code
// (the scene loader's per-camera fades) sets and tests read.
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/image/sprite_source.h"

namespace platform {

class Material {
 public:
  Material() = default;
  explicit Material(std::string name) : name(std::move(name)) {}

  std::string name;
  Color color = Color::white();
};

}  // namespace platform
