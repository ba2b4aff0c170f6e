/*
 * Launches short-lived copies of random templates. `Start` fixes the flight length once from the
 * screen size, and `Shot` then picks a template and a point independently, copies, tweens and
 * destroys, so several shots can be in the air at once.
 */
#include "presentation/effects/prefab_creator.h"

#include <algorithm>

#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"

namespace game {

REGISTER_COMPONENT(PrefabCreater, METHOD(Shot))

namespace {
constexpr float kReach = 1.2f;  // of the larger screen side
}

void PrefabCreater::Start() {
  const int side = std::max(platform::Screen::width(), platform::Screen::height());
  // On a 1920 x 1080 screen with 0.01 world units per canvas unit this gives 1920 x 0.01 x 1.2 =
  // 23.04. It overwrites a distance set earlier, and a later change of screen size is not
  // followed.
  moveDistance = CoordinateConversion::UIDistance2World * static_cast<float>(side) * kReach;
}

void PrefabCreater::Shot() {
  platform::GameObject* prefab = ArrayTools::GetRandomItem(prefabs).get();
  platform::GameObject* point = ArrayTools::GetRandomItem(exports).get();
  if (!prefab || !point) {
    platform::Log::Warning("PrefabCreater on '" + objectName() +
                           "': no template or no launch point to shoot from");
    return;
  }
  platform::GameObject* copy = GameObjectTools::CreateEntity(prefab, point->transform());
  if (!copy) return;
  const platform::Vector3 to =
      point->transform()->position() + point->transform()->right() * moveDistance;
  const float time = platform::Random::Range(durationMin, durationMax);
  // The callback checks this reference because the copy may be destroyed elsewhere while it flies.
  platform::Ref<platform::GameObject> flying = copy;
  platform::Tweens::Move(copy->transform(), to, time).OnComplete([flying] {
    if (flying) platform::Destroy(flying.get());
  });
}

}  // namespace game
