// Cleaning and repair content: builders for the rag game (`MaBuGame` over rubbing spots), the
// pump on a tyre (`DaQiTongAnim` with its circling control) and the grating game
// (`RubbingGame` on the grater of content/pour_check.h), and the check scene "WipeCheck": the rag
// game with two spots, a broom over rubbish, a web, a box target, the pump and tyre, a needle on
// a button, the grating game, a crawling insect, the shared bar and the guide. Placeholder art.
//
//   bash scripts/run.sh --headless --scene WipeCheck --frames 1500
//     --input tests/data/scripts/wipe.input --screenshot 1200:rubbing.png
//     --screenshot 1490:done.png
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class DaQiTongAnim;
class DragItem;
class MaBuGame;
class RubbingGame;
class ZhiZhuWangAnim;
}  // namespace game

namespace content {

// Canvas units (the screen point is + (960, 540)).
inline constexpr platform::Vector2 kWipeSpots[] = {{-700, 250}, {-450, 250}};
inline constexpr platform::Vector2 kWipeFloor{-150, 250};
inline constexpr platform::Vector2 kWipeWeb{150, 300};
inline constexpr platform::Vector2 kWipeBox{400, 250};
inline constexpr platform::Vector2 kWipeTyre{700, 250};
inline constexpr platform::Vector2 kWipeToolHomes[] = {
    {-850, -380}, {-650, -380}, {-450, -380}, {-250, -380}, {-50, -380}};  // rag to pump
inline constexpr platform::Vector2 kWipeGraterHome{250, -380};
inline constexpr platform::Vector2 kWipeRows{300, 0};  // the grating sweeps
inline constexpr platform::Vector2 kWipeNeedleButton{750, -400};
inline constexpr float kWipePadSize = 180;
inline constexpr platform::Color32 kWipeDirt{110, 80, 50, 255};
inline constexpr platform::Color32 kWipeFullTyre{40, 40, 45, 255};
inline constexpr const char* kWipeRagDone = "WipeCheck: the rag game finished";
inline constexpr const char* kWipeRubbingDone = "WipeCheck: the grating game finished";

// A tool `name` in a tray at `home` (a dark square under `parent`): a drag item of one colour and
// `size` with a canvas of its own and a detector (no targets yet), armed before its first frame
// when `autoPlay`.
game::DragItem* BuildTrayTool(const std::string& name, platform::Component* parent,
                              platform::Vector2 home, platform::Color32 colour,
                              platform::Vector2 size, bool autoPlay = true);

// The rag game under `parent`: a rag in a tray at `home` and one rubbing spot (dirt, a touch pad
// over it on its own canvas) at each of `spots`.
game::MaBuGame* BuildRagGame(platform::Component* parent, platform::Vector2 home,
                             const std::vector<platform::Vector2>& spots);
// A web at `at` with a spider on it, knocked off by a tool dropped on it (`ZhiZhuWangAnim`).
game::ZhiZhuWangAnim* BuildWeb(platform::Component* parent, platform::Vector2 at);
// A flat tyre at `pos` with the pump's reaction, its picture, handle and circling control (10
// counts); the pump tool itself is the caller's.
game::DaQiTongAnim* BuildPumpTyre(platform::Component* parent, platform::Vector2 pos);
// A vegetable and the grating game: a grater at `home` and three arrow rows at `rows`.
game::RubbingGame* BuildRubbingGame(platform::Component* parent, platform::Vector2 home,
                                    platform::Vector2 rows);

void BuildWipeCheck();

// Starts the rag and grating games and logs their finishes.
class WipeCheckFlow : public platform::Behaviour {
  COMPONENT(WipeCheckFlow, platform::Behaviour)
 public:
  platform::Ref<game::MaBuGame> rag;
  platform::Ref<game::RubbingGame> rubbing;

  void RagDone();
  void RubbingDone();

 protected:
  void Start() override;
};

}  // namespace content
