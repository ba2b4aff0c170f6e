#include "platform/core/value.h"

#include "platform/core/game_object.h"

namespace platform {

// Out of line: converting between GameObject* and its handle needs the complete type.
Value::Value(GameObject* v) : v_(Ref<GameObject>(v)) {}
GameObject* Value::AsObject() const { return std::get<Ref<GameObject>>(v_).get(); }

}  // namespace platform
