// The cutting check scene "CuttingCheck", played in turn: two fruits (`Lv2QieShuiGuoCtrl`; the
// first cut twice, the second once, each cut started by an arrow sweep, a knife along a path);
// scissors snipping along two paths (`JianDaoWithArrowBtn`, a sweep each); two dotted lines cut
// by dropping the scissors on them and tracing them (`HuaXianCaiJianCtrl2`, a piece flies off per
// line); then a piece the same scissors cut off at once (`Lv3_1JiandaoAnim`). Beside them the
// "Chop" button plays a knife chopping a carrot (`Lv3QieShuCaiAnim`) and "Swish" a knife swish
// (`KnifeAnim`). Each end is logged ("CuttingCheck: fruits cut", ...).
//
//   bash scripts/run.sh --headless --scene CuttingCheck --frames 2000
//     --input tests/data/scripts/cut.input --screenshot 1250:trace.png
//     --screenshot 1980:done.png
//
// Canvas positions: the screen canvas is 1920 x 1080, its centre at (0, 0).
#pragma once

#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class DragItem;
class HuaXianCaiJianCtrl2;
class JianDaoWithArrowBtn;
class Lv2QieShuiGuoCtrl;
class Lv2QieShuiGuoItemCtrl;
class Lv3_1JiandaoAnim;
}  // namespace game

namespace content::cutting {

inline constexpr platform::Vector2 kFruit{-500, 250};
inline constexpr platform::Vector2 kKnifeRest{-500, 450};
inline constexpr platform::Vector2 kPaper{500, 250};
inline constexpr float kSnipYs[] = {330, 170};
inline constexpr float kSnipFromX = 250, kSnipToX = 750;
inline constexpr float kLineYs[] = {-150, -300};
inline constexpr float kLineFromX = -600, kLineToX = -100;
inline constexpr platform::Vector2 kScissorsHome{-850, -420};
inline constexpr platform::Vector2 kPiece{50, -420};
inline constexpr platform::Vector2 kChopButton{800, -220};
inline constexpr platform::Vector2 kSwishButton{800, -400};
inline constexpr platform::Vector2 kCarrot{420, -330};
// The arrow rows' arrows, relative to the row's centre.
inline constexpr float kArrowXs[] = {-360, -120, 120, 360};

inline constexpr platform::Color32 kFruitWhole{240, 140, 30, 255};
inline constexpr platform::Color32 kFruitHalf{250, 200, 60, 255};
inline constexpr platform::Color32 kFruitQuarter{250, 235, 150, 255};
inline constexpr platform::Color32 kLineCut{90, 220, 120, 255};
inline constexpr platform::Color32 kCarrotChopped{255, 170, 90, 255};

inline constexpr const char* kFruitsCut = "CuttingCheck: fruits cut";
inline constexpr const char* kSnipped = "CuttingCheck: paper snipped";
inline constexpr const char* kLineCutLog = "CuttingCheck: line cut";
inline constexpr const char* kLinesCut = "CuttingCheck: lines cut";
inline constexpr const char* kPieceCut = "CuttingCheck: piece cut";
inline constexpr const char* kChopped = "CuttingCheck: chopped";

// A fruit chain of the given cuts per fruit under `parent` at `at`: arrow rows across the fruit,
// one knife path per cut, a picture per stage, one knife for all. For the level scripts.
game::Lv2QieShuiGuoCtrl* BuildFruitChain(platform::Component* parent, platform::Vector2 at,
                                         const std::vector<int>& cutsPerFruit);

void BuildCuttingCheck();

// Runs the games in turn and logs each end.
class CuttingCheckFlow : public platform::Behaviour {
  COMPONENT(CuttingCheckFlow, platform::Behaviour)
 public:
  platform::Ref<game::Lv2QieShuiGuoCtrl> fruits;
  platform::Ref<game::JianDaoWithArrowBtn> snips;
  platform::Ref<game::HuaXianCaiJianCtrl2> lines;
  platform::Ref<game::Lv3_1JiandaoAnim> piece;
  platform::Ref<game::DragItem> scissors;

  void FruitsCut();
  void Snipped();
  void LinesCut();
  void PieceCut();
  void Chopped();

 protected:
  void Start() override;
};

}  // namespace content::cutting
