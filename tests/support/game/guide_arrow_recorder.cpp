/*
 * Installs a captureless hook that reaches the newest recorder through one file-wide pointer, so
 * nested recorders must end in reverse order of creation.
 */
#include "tests/support/game/guide_arrow_recorder.h"

namespace test_support {

namespace {
GuideArrowRecorder* current = nullptr;
}  // namespace

GuideArrowRecorder::GuideArrowRecorder() : outer_(current) {
  current = this;
  previous_ = game::GuideArrowHook::Set(
      [](platform::Transform* item) { current->items.emplace_back(item); });
}

GuideArrowRecorder::~GuideArrowRecorder() {
  game::GuideArrowHook::Set(previous_);
  current = outer_;
}

}  // namespace test_support
