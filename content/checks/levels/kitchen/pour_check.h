// Pouring content: a grater builder (`Lv3PaoSiAnim` with its stroke, shreds, fruit and bowls) and
// the check scene "PourCheck": three bowls taking a dropped container (pieces flying in,
// `DaoGuTiAnim`; a flour puff, `DaoLiZiAnim`; a sprinkle, `Lv3SaXiaRenAnim` on a `SaGuoLiAnim`)
// from a container with a star mark (`Lv3StarMark`); when the container is done a milk jug
// (`DaoYeTi`) and then a flour bag (`DaoLiZi`) come on carriers, each dragged to its tray; a
// grater and five chocolate pieces (`Lv2QiaoKeLiFangRuAnim`, two calls) run on buttons. Placeholder
// art; the shared bar, the particle manager and the guide.
//
//   bash scripts/run.sh --headless --scene PourCheck --frames 1300
//     --input tests/data/scripts/pour.input --screenshot 250:sprinkle.png
//     --screenshot 1290:done.png
#pragma once

#include <string>

#include "content/kits/levels/pour_kit.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class ItemFlyInOut;
class Lv2QiaoKeLiFangRuAnim;
class Lv3PaoSiAnim;
}  // namespace game

namespace content {

// Canvas units (the screen point is + (960, 540)).
inline constexpr platform::Vector2 kPourBowls[] = {{-700, 200}, {-400, 200}, {-100, 200}};
inline constexpr platform::Vector2 kPourContainerHome{-800, -250};
inline constexpr platform::Vector2 kPourGlasses[] = {{350, 200}, {700, 200}};  // milk, flour
inline constexpr platform::Vector2 kPourTrays[] = {{350, -60}, {700, -60}};
inline constexpr platform::Vector2 kPourCarrierIn{850, -250};
inline constexpr platform::Vector2 kPourGrater{-350, -200};
inline constexpr platform::Vector2 kPourGrateButton{-350, -450};
inline constexpr platform::Vector2 kPourCake{500, -300};
inline constexpr platform::Vector2 kPourChocolateButton{150, -450};
inline constexpr platform::Color32 kPourPiece{150, 90, 40, 255};
inline constexpr platform::Color32 kPourMilk{245, 245, 250, 255};
inline constexpr const char* kPourContainerDone = "PourCheck: the container is done";
inline constexpr const char* kPourChocolateDone = "PourCheck: the chocolate is placed";
inline constexpr const char* kPourGrated = "PourCheck: a grating run";

void BuildPourCheck();

// The scene's wiring: the carriers one after the other once the container is done, and log
// lines for the container, the grater runs and the chocolate.
class PourCheckFlow : public platform::Behaviour {
  COMPONENT(PourCheckFlow, platform::Behaviour)
 public:
  platform::Ref<game::ItemFlyInOut> jug, bag;

  void ContainerDone();
  void JugDone();
  void Grated();
  void ChocolateDone();
};

}  // namespace content
