/*
 * Builds each tween by naming a getter and a setter of the target component and handing them to
 * TweenMember with the end value and the duration. Values are therefore written through the
 * component's own setters, and the clamping or updating done there applies during the tween as
 * well. A trailing number in the template arguments picks one component of a vector or colour, so
 * that a single float can drive it. Targets are passed on without a null check here.
 */
#include "platform/ui/tweens.h"

#include "platform/scene2d/sprite_renderer.h"
#include "platform/tween/tween_property.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/controls/slider.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/image.h"

namespace platform::Tweens {

Tween AnchorPos(RectTransform* rect, Vector2 to, float duration) {
  return TweenMember<&RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition>(
      rect, to, duration);
}
Tween AnchorPos3D(RectTransform* rect, Vector3 to, float duration) {
  return TweenMember<&RectTransform::anchoredPosition3D, &RectTransform::SetAnchoredPosition3D>(
      rect, to, duration);
}
// Index 0 selects x of the anchored position, and index 1 below selects y. Both go through the
// same setter as AnchorPos, so running them together with AnchorPos on one rect makes them write
// the same property.
Tween AnchorPosX(RectTransform* rect, float to, float duration) {
  return TweenMember<&RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 0>(
      rect, to, duration);
}
Tween AnchorPosY(RectTransform* rect, float to, float duration) {
  return TweenMember<&RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition, 1>(
      rect, to, duration);
}

Tween Fade(CanvasGroup* group, float to, float duration) {
  return TweenMember<&CanvasGroup::alpha, &CanvasGroup::SetAlpha>(group, to, duration);
}
// Index 3 is the alpha, after red, green and blue, so the end value is a plain float and the hue
// is not part of the tween.
Tween Fade(Graphic* graphic, float to, float duration) {
  return TweenMember<&Graphic::color, &Graphic::SetColor, 3>(graphic, to, duration);
}
Tween Fade(SpriteRenderer* renderer, float to, float duration) {
  return TweenMember<&SpriteRenderer::color, &SpriteRenderer::color, 3>(renderer, to, duration);
}
// Takes the whole colour, alpha included. Run beside a Fade of the same graphic, both write the
// alpha; to change only the tint, pass the present alpha in the end colour.
Tween ToColor(Graphic* graphic, Color to, float duration) {
  return TweenMember<&Graphic::color, &Graphic::SetColor>(graphic, to, duration);
}

Tween FillAmount(Image* image, float to, float duration) {
  return TweenMember<&Image::fillAmount, &Image::SetFillAmount>(image, to, duration);
}
Tween Value(Slider* slider, float to, float duration) {
  return TweenMember<&Slider::value, &Slider::SetValue>(slider, to, duration);
}
Tween Value(Scrollbar* scrollbar, float to, float duration) {
  return TweenMember<&Scrollbar::value, &Scrollbar::SetValue>(scrollbar, to, duration);
}
Tween NormalizedPos(ScrollRect* scroll, Vector2 to, float duration) {
  return TweenMember<&ScrollRect::normalizedPosition, &ScrollRect::SetNormalizedPosition>(
      scroll, to, duration);
}
// The single-axis scroll tweens use accessors of their own instead of an index into the normalized
// position.
Tween VerticalNormalizedPos(ScrollRect* scroll, float to, float duration) {
  return TweenMember<&ScrollRect::verticalNormalizedPosition,
                     &ScrollRect::SetVerticalNormalizedPosition>(scroll, to, duration);
}
Tween HorizontalNormalizedPos(ScrollRect* scroll, float to, float duration) {
  return TweenMember<&ScrollRect::horizontalNormalizedPosition,
                     &ScrollRect::SetHorizontalNormalizedPosition>(scroll, to, duration);
}

}  // namespace platform::Tweens
