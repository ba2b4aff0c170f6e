// A stand-in for the tutorial guide's arrow: while one lives, the guide-arrow hook of the item
// animations records the items it is asked to point at. It puts the hook it replaced back.
//
//   test_support::GuideArrowRecorder arrows;
//   item->ShowGuide();
//   EXPECT_EQ(arrows.items.size(), 1u);
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/core/transform.h"
#include "presentation/tweens/item_display_anim.h"

namespace test_support {

class GuideArrowRecorder {
 public:
  GuideArrowRecorder();
  ~GuideArrowRecorder();
  GuideArrowRecorder(const GuideArrowRecorder&) = delete;
  GuideArrowRecorder& operator=(const GuideArrowRecorder&) = delete;

  std::vector<platform::Ref<platform::Transform>> items;

 private:
  game::GuideArrowHook::Fn previous_;
  GuideArrowRecorder* outer_;
};

}  // namespace test_support
