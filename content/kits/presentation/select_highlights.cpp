// The two selection-highlight templates: a translucent yellow rectangle a little larger than a
// list cell (160 x 160), the highlight component on its root.
#include <string>

#include "content/scenes.h"
#include "platform/core/game_object.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "presentation/buttons/item_select_effect.h"

namespace content {
namespace {

constexpr platform::Vector2 kSize = {200, 200};

template <class T>
platform::GameObject* BuildHighlight(const char* name, platform::Color color) {
  platform::Image* image = platform::kit::Image(name, nullptr, {0, 0}, kSize, color);
  image->gameObject()->AddComponent<T>();
  return image->gameObject();
}

platform::GameObject* BuildHighlight4() {
  return BuildHighlight<game::ItemSelectEffectBG>("ItemSelectEffectBG", {1, 0.85f, 0.1f, 0.75f});
}
platform::GameObject* BuildHighlight2() {
  return BuildHighlight<game::ItemSelectEffectBG2>("ItemSelectEffectBG2", {0.4f, 1, 0.5f, 0.75f});
}

}  // namespace
}  // namespace content

CONTENT_TEMPLATE(std::string(game::ItemSelectEffectBG::kTemplate), content::BuildHighlight4);
CONTENT_TEMPLATE(std::string(game::ItemSelectEffectBG2::kTemplate), content::BuildHighlight2);
