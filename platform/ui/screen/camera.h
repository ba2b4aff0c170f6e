// Cameras: an orthographic view looking along +z.
//
// The main camera (`Camera::main()`: the first enabled camera tagged "MainCamera", else the first
// enabled one) maps screen pixels, (0, 0) at the bottom left, to the world plane z = 0. With
// `fitScreenCanvas` (the default) its half height follows the screen canvas so that canvas fills
// the screen exactly; otherwise it is `orthographicSize`. The view is centred on the camera's
// x and y. Without any camera the same fitted view centred on the origin is used, so UI code and
// tests work without one.
//
// Enabled cameras are listed by a service of their own, not by the UI system. The camera stays
// with the UI because its fitted view is defined by the screen canvas.
#pragma once

#include "platform/ui/screen/screen_space.h"

#include "platform/base/math.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite_source.h"

namespace platform {

class Camera : public Behaviour {
  COMPONENT(Camera, Behaviour)
 public:
  float orthographicSize = 5;  // half the view height in world units
  bool fitScreenCanvas = true;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};

  // The half view height in use.
  float OrthographicSize() const;
  float aspect() const;  // screen width / height
  // A screen point (pixels) to the world point on z = 0 under it, and back.
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  Vector2 WorldToScreenPoint(Vector3 world) const;
  // What this camera shows of the world on the screen.
  ScreenView View() const;

  static Camera* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

// A screen fade drawn over one camera's view (a colour, a material and how far it is faded in);
// the renderer draws it, the loader's transitions set it.
class ScreenFade : public Behaviour {
  COMPONENT(ScreenFade, Behaviour)
 public:
  Color fadeColor = Color::black();
  MaterialRef fadeMaterial;
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = std::isfinite(a) ? mathf::Clamp01(a) : alpha_; }

 private:
  float alpha_ = 0;
};

}  // namespace platform
