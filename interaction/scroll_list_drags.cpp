#include "interaction/scroll_list_drags.h"

namespace game {

REGISTER_COMPONENT(DragDirectionCheckBtn)
REGISTER_COMPONENT(DragItemWithScrollRectCreater, METHOD(Init))

namespace {

void AddAction(platform::Event<>& event, Action action) {
  const platform::Ref<platform::Object> owner = action.owner();
  if (owner)
    event.AddListener(owner.get(), [action] { action(); });
  else
    event.AddListener([action] { action(); });
}

}  // namespace

void DragDirectionCheckBtn::AddHorizontalListener(Action action) {
  AddAction(HorizontalEvent, std::move(action));
}

void DragDirectionCheckBtn::AddVerticalListener(Action action) {
  AddAction(VerticalEvent, std::move(action));
}

}  // namespace game
