// The list builder: turns a panel of item pictures into a `SampleScrollView` whose cells are
// pulled out into the scene as `DragBtn` copies (list_drag_out.h). Content builders and tests call
// `EditorInit()` while they build the panel; nothing runs in play.
//
//   auto* builder = panel->AddComponent<SampleScrollViewCreater>();
//   builder->BG = background;             // the list becomes its width by 0.85 of its height
//   builder->castLayerMask = 1 << basketLayer;
//   builder->EditorInit();                // the panel's children become the list's cells
//
// `EditorInit()`, in order: collect the items (the children of "ItemsParent", else the panel's
// own children moved under a new "ItemsParent", which is then switched off); take the cell size
// from the first item; copy `BG` in as the first child unless it is one; give each item a fresh
// "Prefab" copy carrying a `DragBtn` that casts on `castLayerMask`, and a `DragBtnCreater` (the two
// listener flags) and a `DragDirectionCheckBtn` of its own; find the `SampleScrollView` among the
// children or make one from the template "SampleScrollViewEmpty"; size it and move the items into
// its cells; destroy "ItemsParent". Every part is got or added, so a second run adds nothing
// twice and rebuilds each "Prefab" once.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/canvas/rect_transform.h"
#include "presentation/lists/sample_scroll_view.h"

namespace game {

class SampleScrollViewCreater : public platform::Behaviour {
  COMPONENT(SampleScrollViewCreater, platform::Behaviour)
 public:
  static constexpr std::string_view kTemplate = "SampleScrollViewEmpty";
  static constexpr float kListHeightShare = 0.85f;  // of `BG`'s height

  platform::Ref<platform::RectTransform> BG;
  platform::Ref<platform::Transform> itemsParent;
  std::vector<platform::Ref<platform::Transform>> items;
  float itemWidth = -1, itemHeight = -1;  // 0 or less: the first item's size
  platform::Ref<SampleScrollView> sampleScrollView;
  int castLayerMask = 0;  // the layers the copies test; 0: every layer
  bool isVerticalListener = false;
  bool isHorizontalListener = true;
  std::vector<std::string> itemComponentNames;    // added to each item, removed from its copy
  std::vector<std::string> prefabComponentNames;  // added to each copy
  std::string itemInitFunName = "Init";           // not read

  void EditorInit();

 private:
  bool CollectItems();
  void CopyBackground();
  void MakePrefab(platform::Transform& item);
  void PrepareItem(platform::Transform& item, platform::GameObject& prefab);
  SampleScrollView* FindOrMakeList();
};

}  // namespace game
