/*
 * Builds the grater set and hands its pieces to the animation component on the root. The component
 * receives two end points, the moving blade, the point the shreds come from, a shred template, the
 * fruit and a row of bowls. They all hang under the root, so the set is placed as one.
 */
#include "content/kits/levels/pour_kit.h"

#include <string>

#include "content/art.h"
#include "content/kits/presentation/demo_kit.h"
#include "levels/kitchen/pour_reactions.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

namespace {

constexpr Color32 kFruitColour{240, 200, 60, 255};

}  // namespace

game::Lv3PaoSiAnim* BuildGrater(const std::string& name, Component* parent, Vector2 pos,
                                int bowls) {
  RectTransform* root = kit::Rect(name, parent, pos, {10, 10});
  auto* grater = root->gameObject()->AddComponent<game::Lv3PaoSiAnim>();
  // The end points are 120 apart, and the blade is created at the upper one.
  grater->pos1 = kit::Rect("Top", root, {0, 60}, {10, 10});
  grater->pos2 = kit::Rect("Bottom", root, {0, -60}, {10, 10});
  Transform* blade =
      art::Show(demo::FadingPicture("Grater", root, {0, 60}, {90, 60}, {170, 170, 180, 255}),
                "kitchen/grater")
          ->transform();
  grater->moveItem = blade;
  // A child of the blade, so it travels along; the blade is 60 high, so -40 is 10 below its lower
  // edge.
  RectTransform* foot = kit::Rect("ShredsFrom", blade, {0, -40}, {10, 10});
  grater->prefabPos = foot;
  Transform* shred =
      art::Show(demo::FadingPicture("Shred", root, {0, 0}, {8, 20}, kFruitColour), "kitchen/shred")
          ->transform();
  // Kept inactive because it serves as the template, not as a shred on show.
  shred->gameObject()->SetActive(false);
  grater->prefab = shred->gameObject();
  grater->shuiGuo =
      art::Show(demo::FadingPicture("Fruit", root, {140, 0}, {100, 100}, kFruitColour, true),
                "kitchen/lemon")
          ->transform();
  // Bowl centres run 260, 350, 440 and so on; at 80 wide they leave gaps of 10. A count of zero
  // leaves the array empty.
  for (int i = 0; i < bowls; ++i)
    grater->shuiGuoSiInWanArray.emplace_back(
        art::Show(demo::FadingPicture("Bowl" + std::to_string(i + 1), root, {260.0f + 90 * i, -60},
                                      {80, 50}, kFruitColour),
                  "kitchen/bowl_shreds")
            ->transform());
  return grater;
}

}  // namespace content
