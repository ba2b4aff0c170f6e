/*
 * Rewrites scene content in place: sizes and scales of rectangle trees, images into sprite
 * renderers, rectangles into plain transforms, and child names. The scale folding comes in two
 * forms that share `FoldSize`: `ChangeScale` parks children under a helper object, while
 * `ChangeScale2` carries the scale product down as an argument. Both walk from parent to child,
 * since a child's new scale depends on what its parent has just given up. The conversions gather
 * their targets first and change them afterwards.
 */
#include "foundation/scene_components/authoring.h"

#include <vector>

#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/graphics/image.h"

namespace game {

using platform::RectTransform;
using platform::Transform;
using platform::Vector2;
using platform::Vector3;

REGISTER_COMPONENT(ChangeScaleScript, METHOD(ChangeScale), METHOD(ScaleCallBack))
REGISTER_COMPONENT(Image2SpriteRenderer, METHOD(Exec), METHOD(Exec2))
REGISTER_COMPONENT(RenameTools, METHOD(GetPrefix), METHOD(ResetName), METHOD(Finish))
REGISTER_COMPONENT(MyEditorScriptCtrl, METHOD(Play), METHOD(Finish))
REGISTER_COMPONENT(Mark)
REGISTER_COMPONENT(EditorMarkPos)
REGISTER_COMPONENT(HideAnim)
REGISTER_COMPONENT(DelayFun)
REGISTER_COMPONENT(FindProject)
REGISTER_COMPONENT(TextureEditor)
REGISTER_COMPONENT(EffectShow, METHOD(Show))

// ---------------------------------------------------------------------------------- scales

namespace {
bool StretchesOverParent(const RectTransform& rect) {
  return rect.anchorMin() == Vector2(0, 0) && rect.anchorMax() == Vector2(1, 1);
}

// Scale 1, and unless it follows its parent, the size times `scale`.
void FoldSize(RectTransform& rect, Vector3 scale) {
  const Vector2 size = rect.rect().size();
  rect.SetLocalScale({1, 1, 1});
  if (StretchesOverParent(rect)) return;
  rect.SetWidth(size.x * scale.x);
  rect.SetHeight(size.y * scale.y);
}
}  // namespace

RectTransform* ChangeScaleScript::Root() {
  // The fallback is stored, so `rootTran` keeps pointing at this object's rectangle on later
  // calls.
  if (!rootTran) rootTran = platform::RectOf(this);
  return rootTran.get();
}

void ChangeScaleScript::ChangeScale() {
  RectTransform* root = Root();
  if (!root) {
    platform::Log::Error("ChangeScaleScript on '" + objectName() + "': no rectangle to fold");
    return;
  }
  // The helper sits under the root's parent, outside the tree being folded, so no size or scale
  // set during the fold reaches the children parked in it.
  tempTran = platform::GameObject::Create<RectTransform>("tempGO", root->parent());
  Fold(root);
  // By now each `Fold` has taken its children back, so the helper goes without taking scene
  // content with it.
  platform::DestroyImmediate(tempTran->gameObject());
}

void ChangeScaleScript::Fold(RectTransform* rect) {
  // A copy of the list, because each `SetParent` below changes the rectangle's own child list.
  const std::vector<Transform*> children = rect->children();
  for (Transform* child : children) child->SetParent(tempTran.get(), true);
  FoldSize(*rect, rect->localScale());
  // With the parent at scale 2 and a child at 1.5, the child returns with scale 3 under a parent
  // of scale 1, and its own turn makes a width of 100 into 300.
  for (Transform* child : children) child->SetParent(rect, true);
  // Recursion waits until all children are home, as the one helper is shared by every level. A
  // child without a rectangle is not entered and keeps the scale it took over.
  for (Transform* child : children)
    if (RectTransform* r = platform::RectOf(child->gameObject())) Fold(r);
}

void ChangeScaleScript::ChangeScale2(RectTransform* tran, Vector3 parentScale) {
  if (!tran) return;
  // For a `parentScale` of (2, 2, 1) and an own scale of (1.5, 1, 1) the product is (3, 2, 1): a
  // size of 100 x 40 becomes 300 x 80, and a child at (10, 5) moves to (30, 10).
  const Vector3 scale = Vector3::Scale(parentScale, tran->localScale());
  // The children's places inside this rectangle, taken before its size changes moves them.
  std::vector<std::pair<Transform*, Vector3>> places;
  for (Transform* child : tran->children()) places.emplace_back(child, child->localPosition());
  FoldSize(*tran, scale);
  // A rectangle child folds the product into its size. Any other child has no size to take it, so
  // its own scale absorbs the product and its subtree stays untouched.
  for (auto& [child, place] : places) {
    child->SetLocalPosition(Vector3::Scale(place, scale));
    if (RectTransform* r = platform::RectOf(child->gameObject()))
      ChangeScale2(r, scale);
    else
      child->SetLocalScale(Vector3::Scale(child->localScale(), scale));
  }
}

void ChangeScaleScript::ScaleCallBack() {
  auto* img = GetComponent<platform::Image>();
  RectTransform* own = platform::RectOf(this);
  RectTransform* root = Root();
  if (!img || !own || !root) return;
  // Size and scale are read before `SetNativeSize` overwrites the size. A width of 200 at scale 1
  // whose picture is 400 wide gives a root scale of 0.5.
  const Vector2 oldSize = own->rect().size();
  const Vector3 oldScale = root->localScale();
  img->SetNativeSize();
  const Vector2 newSize = own->rect().size();
  // Both sides divide below, so one zero side is enough to stop; the root's scale is then left
  // alone.
  if (newSize.x == 0 || newSize.y == 0) {
    platform::Log::Warning("ChangeScaleScript on '" + objectName() + "': the picture has no size");
    return;
  }
  root->SetLocalScale({oldSize.x * oldScale.x / newSize.x, oldSize.y * oldScale.y / newSize.y, 1});
}

// ---------------------------------------------------------------------------------- sprites

void Image2SpriteRenderer::Exec() {
  for (platform::Image* img : gameObject()->GetComponentsInChildren<platform::Image>(true)) {
    platform::GameObject* go = img->gameObject();
    platform::SpriteRef sprite = img->sprite();
    // The object and the sprite were read out above because `img` must not be used after this.
    platform::DestroyImmediate(img);
    go->AddComponent<platform::SpriteRenderer>()->sprite = std::move(sprite);
  }
}

void Image2SpriteRenderer::Exec2() {
  // Holds the objects and not their rectangles, since the second loop replaces the very component
  // the search went by.
  std::vector<platform::Ref<platform::GameObject>> objects;
  for (RectTransform* rect : gameObject()->GetComponentsInChildren<RectTransform>(true))
    objects.emplace_back(rect->gameObject());
  for (const auto& go : objects)
    if (go) go->SetTransformType(Transform::StaticType());
}

// ---------------------------------------------------------------------------------- names

void RenameTools::GetPrefix() { Prefix = objectName(); }

void RenameTools::ResetName() {
  const std::vector<Transform*>& children = transform()->children();
  // Direct children only, in sibling order: with the prefix "name_" and `startIndex` 3, the first
  // becomes "name_3" and the second "name_4".
  for (std::size_t i = 0; i < children.size(); ++i)
    children[i]->gameObject()->SetName(Prefix + std::to_string(int(i) + startIndex));
}

// ---------------------------------------------------------------------------------- editor only

void MyEditorScriptCtrl::Awake() { gameObject()->SetActive(!isPlayOnEditor); }

}  // namespace game
