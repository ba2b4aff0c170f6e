#include "host/loading_anim.h"

#include "platform/core/object.h"

namespace game {

REGISTER_COMPONENT(LoadingAnim)

namespace {
platform::Ref<LoadingAnim> latest;  // a handle: none once the overlay is destroyed
}  // namespace

LoadingAnim* LoadingAnim::Instance() { return latest.get(); }

void LoadingAnim::Awake() { latest = this; }

}  // namespace game
