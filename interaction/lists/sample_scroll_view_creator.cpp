/*
 * Builds a draggable list out of a panel's child pictures. One entry point runs the whole chain:
 * it gathers the items, gives each one its own drag template, then hands them to the list
 * component for placement. The public fields are input and result at once: the item list,
 * background and cell size are changed during a run and become the starting point of the next. The
 * order matters, because the templates are cloned from the items and the items' holder is
 * destroyed last.
 */
#include "interaction/lists/sample_scroll_view_creator.h"

#include <algorithm>

#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "interaction/lists/list_drag_out.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"

namespace game {

using MethodExtensionForObjects::GetOrAddComponent;
using platform::GameObject;
using platform::Transform;

REGISTER_COMPONENT(SampleScrollViewCreater, METHOD(EditorInit))

namespace {

constexpr const char* kItemsParent = "ItemsParent";
constexpr const char* kPrefab = "Prefab";

// Takes the component off at once rather than later; an empty or unregistered name is ignored.
void RemoveNamed(GameObject& go, const std::string& name) {
  if (name.empty()) return;
  if (const platform::TypeInfo* type = platform::TypeInfo::Find(name))
    MethodExtensionForObjects::detail::RemoveNow(&go, *type);
}

void AddNamed(GameObject& go, const std::string& name) {
  if (!name.empty()) MethodExtensionForComponent::GetOrAddComponentWithName(&go, name);
}

}  // namespace

void SampleScrollViewCreater::EditorInit() {
  if (!CollectItems()) {
    platform::Log::Error("SampleScrollViewCreater on '" + gameObject()->name() +
                         "': no items to build a list of");
    return;
  }
  // The first entry is valid here because CollectItems has dropped the null ones. A positive
  // itemHeight is kept, so a height set by the caller or left by an earlier run acts as a minimum
  // further down.
  if (const auto* first = platform::RectOf(items[0]->gameObject())) {
    itemWidth = first->width();
    if (itemHeight <= 0) itemHeight = first->height();
  }
  CopyBackground();
  for (const platform::Ref<Transform>& item : items)
    if (item) MakePrefab(*item);

  SampleScrollView* list = FindOrMakeList();
  if (!list) return;
  sampleScrollView = list;
  auto* listRect = platform::RectOf(list->gameObject());
  if (BG && listRect) listRect->SetSizeDelta({BG->width(), BG->height() * kListHeightShare});
  if (listRect) {
    itemWidth = listRect->width();
    // Few items stretch to fill the list, many keep their height: a list 850 high gives 4 items
    // 212.5 each, but for 10 items the share is 85 and a cell height of 150 stays 150. The count
    // is not zero once CollectItems has succeeded.
    itemHeight = std::max(itemHeight, listRect->height() / static_cast<float>(items.size()));
  }
  list->btnWidth = itemWidth;
  list->btnHeight = itemHeight;
  list->dataParent = itemsParent;
  std::vector<Transform*> moved;
  for (const platform::Ref<Transform>& item : items)
    if (item) moved.push_back(item.get());
  list->InitWithData(moved);
  // Must follow InitWithData, since items still under this parent would be destroyed with it.
  if (itemsParent) platform::Destroy(itemsParent->gameObject());
}

// Entries already present are used as they are and the children are not searched. That also holds
// when each entry is null: the list is then emptied and the result is false.
bool SampleScrollViewCreater::CollectItems() {
  if (items.empty()) {
    Transform* parent = transform()->Find(kItemsParent);
    if (parent) {
      for (Transform* child : parent->children()) items.push_back(child);
    } else {
      // Copied before the new parent is added, so that parent is not among the children to move,
      // and reparenting cannot disturb the loop.
      const std::vector<Transform*> own = transform()->children();
      parent = MethodExtensionForTransform::AddChildRect(transform(), kItemsParent);
      parent->SetLocalPosition({0, 0, 0});
      parent->SetLocalScale({1, 1, 1});
      for (Transform* child : own) {
        child->SetParent(parent, true);
        items.push_back(child);
      }
    }
    parent->gameObject()->SetActive(false);
    itemsParent = parent;
  }
  std::erase_if(items, [](const platform::Ref<Transform>& t) { return !t; });
  return !items.empty();
}

// BG is pointed at the copy, so a later run finds it under the panel and makes no second one.
void SampleScrollViewCreater::CopyBackground() {
  if (!BG || BG->parent() == transform()) return;
  GameObject* copy = platform::Instantiate(*BG->gameObject(), transform());
  copy->transform()->SetLocalPosition({0, 0, 0});
  copy->transform()->SetAsFirstSibling();
  BG = platform::RectOf(copy);
}

void SampleScrollViewCreater::MakePrefab(Transform& item) {
  // Destroyed at once and before cloning, or the old template would be cloned into the new one.
  if (Transform* old = item.Find(kPrefab)) platform::DestroyImmediate(old->gameObject());
  // Copied as a root first: a copy made straight under its original would copy itself again.
  GameObject* prefab = platform::Instantiate(*item.gameObject());
  prefab->transform()->SetParent(&item, false);
  prefab->SetName(kPrefab);
  prefab->transform()->SetLocalPosition({0, 0, 0});
  auto* btn = GetOrAddComponent<DragBtn>(prefab);
  btn->myTriggerCheck = MyTriggerCheck();
  btn->myTriggerCheck.castLayerMask = castLayerMask;
  // On a repeated run the item already carries these two from PrepareItem, and so does its clone.
  MethodExtensionForObjects::RemoveComponentTry<DragBtnCreater>(prefab);
  MethodExtensionForObjects::RemoveComponentTry<DragDirectionCheckBtn>(prefab);
  // Removal comes before adding, so a name in both lists ends up on the copy.
  for (const std::string& name : itemComponentNames) RemoveNamed(*prefab, name);
  for (const std::string& name : prefabComponentNames) AddNamed(*prefab, name);
  PrepareItem(item, *prefab);
}

void SampleScrollViewCreater::PrepareItem(Transform& item, GameObject& prefab) {
  GameObject* go = item.gameObject();
  auto* creator = GetOrAddComponent<DragBtnCreater>(go);
  creator->isVerticalListener = isVerticalListener;
  creator->isHorizontalListener = isHorizontalListener;
  // The copy made here is the template, wherever it sits among the item's children.
  creator->prafeb = &prefab;
  GetOrAddComponent<DragDirectionCheckBtn>(go);
  for (const std::string& name : itemComponentNames) AddNamed(*go, name);
}

// Null makes EditorInit stop before any sizing, with the items already prepared but not placed.
SampleScrollView* SampleScrollViewCreater::FindOrMakeList() {
  if (auto* list = gameObject()->GetComponentInChildren<SampleScrollView>(true)) return list;
  GameObject* made = platform::World::Current().resources().LoadTemplate(kTemplate);
  if (!made) {
    platform::Log::Error("SampleScrollViewCreater on '" + gameObject()->name() +
                         "': no template \"SampleScrollViewEmpty\"; no list built");
    return nullptr;
  }
  GameObject* list = platform::Instantiate(*made, transform());
  list->SetName("SampleScrollView");
  auto* view = list->GetComponent<SampleScrollView>();
  if (!view)
    platform::Log::Error(
        "SampleScrollViewCreater: the template \"SampleScrollViewEmpty\" has no "
        "SampleScrollView");
  return view;
}

}  // namespace game
