// Scroll lists of equal cells (tool and item shelves). Both lists sit on an object with a
// `ScrollRect` (a viewport whose first child is the content) and a scrollbar: value 0 shows the
// bottom end of the content, 1 the top end. A list without a linked scrollbar reads and sets its
// scroll rect's normalised position on that axis instead. Both switch their `ScrollRect` back on
// in every frame in which button 0 is released (drag-outs may switch it off meanwhile).
//
//   auto* list = shelf->GetComponent<SampleScrollView>();
//   list->dataParent = pictures;   // copied into "ButtonPack" cells before the first frame
//   list->ToTop();                 // glides from the bottom to the top in `duration` seconds
//
// - `SampleScrollView` wraps each item in a "ButtonPack" cell of (`btnWidth`, `btnHeight`); it is
//   invisible (canvas group alpha 0) from its creation until `ToBottom`, which runs by name 0.01 s
//   after its first frame.
// - `SampleScrollView2` pads its cells, can stretch the cells that hold dress-up records to fill
//   the list, has optional move-to-top and move-to-bottom buttons (each shown only while there is
//   somewhere to go) and glides 0.05 beyond the ends, so the content reaches its end just before
//   the glide stops. A glide overrides the player's drag while it runs.
#pragma once

#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"
#include "presentation/lists/sample_scroll_view2.h"

namespace game {

class SampleScrollView : public platform::Behaviour {
  COMPONENT(SampleScrollView, platform::Behaviour)
 public:
  static constexpr float kToBottomDelay = 0.01f;

  platform::Ref<platform::Transform> m_content;
  platform::Ref<platform::Transform> dataParent;  // its children are copied in as items
  float btnWidth = 0;
  float btnHeight = 70;
  float startTime = std::numeric_limits<float>::lowest();  // of the glide to the top
  float duration = 0.5f;

  // The content: `m_content`, else the viewport's first child (kept).
  platform::Transform* content();
  // With `dataParent`: the content emptied at once (last first), then one cell per child of
  // `dataParent` holding a copy of it. Always: "ToBottom" by name 0.01 s later.
  void Init();
  // Moves each item not yet in a "ButtonPack" cell into a new one; then `ToBottom()`.
  void InitWithData(const std::vector<platform::Transform*>& items);
  // Vertical value 0 at once, visible.
  void ToBottom();
  // Vertical value 0, then a glide to 1 over `duration`.
  void ToTop();

  // A new cell "ButtonPack" of (width, height) under `content`, scale 1, at local 0.
  static platform::RectTransform* MakeCell(platform::Transform* content, float width, float height);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  float VerticalValue();
  void SetVerticalValue(float v);
};

// Marks the buttons of a list; it does nothing itself.
class SampleScrollViewButton : public platform::Behaviour {
  COMPONENT(SampleScrollViewButton, platform::Behaviour)
};

}  // namespace game
