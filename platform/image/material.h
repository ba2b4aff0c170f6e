// Materials: what a graphic draws with beyond its own colour (and what a screen fade carries).
//
//   image->material = Material::Grey();                        // the picture in grey
//   auto warm = std::make_shared<Material>("Default", Color(1, 0.8f, 0.6f, 1));
//   image->material = warm;                                    // tinted
//
// The renderer draws a graphic (image, raw image) or a sprite renderer with its material: the
// material's colour multiplies the graphic's colour, and the name picks how the picture is drawn:
// "" or "Default" as usual, "Grey" desaturated (R = G = B = the luma, alpha kept; the colour too
// is taken to its luma). Any other name draws as the default (colour still applied), with one
// log line per name. No material at all is the default with a white colour.
//
// A screen fade's material (camera.h) only carries the fade's colour for code that reads it.
#pragma once

#include <memory>
#include <string>

#include "platform/base/math.h"
#include "platform/image/sprite_source.h"

namespace platform {

class Material {
 public:
  static constexpr const char* kDefaultName = "Default";
  static constexpr const char* kGreyName = "Grey";

  Material() = default;
  explicit Material(std::string name, Color color = Color::white())
      : name(std::move(name)), color(color) {}

  // The built-in grey material, one instance shared by everyone: leave its colour alone (make a
  // Material(kGreyName, colour) for a tinted grey).
  static MaterialRef Grey() {
    static const MaterialRef grey = std::make_shared<Material>(kGreyName);
    return grey;
  }

  std::string name;
  Color color = Color::white();
};

}  // namespace platform
