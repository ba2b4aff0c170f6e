// Tweens of canvas UI properties: anchored positions, alpha of canvas groups and graphics,
// colours, image fill, slider and scrollbar values and scroll positions.
//
//   Tweens::Fade(group, 0, 0.3f).OnComplete([this] { Hide(); }, this);
//   Tweens::AnchorPosY(rect, 120, 0.5f).SetEase(Ease::OutBack);
//
// Each component is a target of its own: `Tweens::Kill(group)` ends the group's fades and leaves
// the moves of its rect transform (which is the object's transform) alone. Values are clamped by
// the setters where the component clamps them (a group's alpha ends in [0, 1]).
#pragma once

#include "platform/base/math.h"
#include "platform/tween/tween.h"

namespace platform {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Scrollbar;
class ScrollRect;
class Slider;
class SpriteRenderer;

namespace Tweens {

// --- anchored position (the rect's own transform is the target)
Tween AnchorPos(RectTransform* rect, Vector2 to, float duration);
Tween AnchorPos3D(RectTransform* rect, Vector3 to, float duration);
Tween AnchorPosX(RectTransform* rect, float to, float duration);
Tween AnchorPosY(RectTransform* rect, float to, float duration);

// --- alpha and colour
Tween Fade(CanvasGroup* group, float to, float duration);
Tween Fade(Graphic* graphic, float to, float duration);  // image, raw image or text colour
Tween Fade(SpriteRenderer* renderer, float to, float duration);
Tween ToColor(Graphic* graphic, Color to, float duration);

// --- values
Tween FillAmount(Image* image, float to, float duration);
Tween Value(Slider* slider, float to, float duration);
Tween Value(Scrollbar* scrollbar, float to, float duration);
Tween NormalizedPos(ScrollRect* scroll, Vector2 to, float duration);
Tween VerticalNormalizedPos(ScrollRect* scroll, float to, float duration);
Tween HorizontalNormalizedPos(ScrollRect* scroll, float to, float duration);

}  // namespace Tweens
}  // namespace platform
