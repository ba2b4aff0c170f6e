// The salon's scroll list (the family's other list, `SampleScrollView`, and the shared rules are
// in sample_scroll_view.h): padded cells, cells stretched to fill the list, optional move-to-top
// and move-to-bottom buttons shown only while there is somewhere to go, and glides over
// `Down2TopDuration` that run 0.05 beyond the ends, so the content reaches its end just before
// the glide stops. Shown and hidden through the `ViewItemDisplay` on its object. It is not
// hidden at its creation.
//
//   list->Show();    // queued; nothing when showing already
//   list->ToTop();   // 0 at once, then a glide to the top
#pragma once

#include <limits>

#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"

namespace game {

class SampleScrollView2 : public platform::Behaviour {
  COMPONENT(SampleScrollView2, platform::Behaviour)
 public:
  static constexpr float kGlideOvershoot = 0.05f;
  static constexpr float kTopButtonBelow = 0.95f;     // the top button shows below this value
  static constexpr float kBottomButtonAbove = 0.05f;  // the bottom one above this

  platform::Ref<platform::Transform> m_content;
  platform::Ref<platform::ScrollRect> m_scrollRect;
  platform::Ref<platform::Scrollbar> m_scrollbar;
  bool autoWidth = true;   // kept with the list; nothing reads it
  float btnWidthMin = 70;  // kept with the list; nothing reads it
  bool autoHeight = false;
  float btnHeightMin = 70;
  float padding = 0;
  float startValue = 0, endValue = 0;  // of the running glide
  platform::Ref<platform::Button> moveTopBtn, moveBottomBtn;
  float startTime = std::numeric_limits<float>::lowest();
  float Down2TopDuration = 0.5f;
  int toTopCount = 0;  // how often ToTop ran (the salon's tests read it)

  platform::Transform* content();
  platform::ScrollRect* scrollRect();
  // The horizontal bar when the list scrolls horizontally, else the vertical one.
  platform::Scrollbar* scrollbar();
  // The list's value on its axis (bar, else the scroll rect's normalised position).
  float value();

  void MoveToTop();
  void MoveToBottom();
  // 0 at once, then a glide to the top.
  void ToTop();
  // 0 at once, visible.
  void ToBottom();
  void ToCenter(float v);
  // Through the list's `ViewItemDisplay` (added when missing): a queued show unless showing.
  void Show();
  // A queued hide when showing.
  void Hide();
  // Its `ViewItemDisplay` is there and showing.
  bool isShowing() const;
  // Resizes the cells that hold a dress-up record: `autoHeight` gives each the list's height
  // (false); else each the largest of its own height, `btnHeightMin` and the list's height
  // shared among the cells, true when the share was the largest for at least one cell. No such
  // cell: nothing changes, false.
  bool UpdateItemHeight();

 protected:
  void Start() override;
  void Update() override;

 private:
  void SetValue(float v);
  void Glide(float from, float to);
  bool bothButtons() const { return moveTopBtn && moveBottomBtn; }
};

}  // namespace game
