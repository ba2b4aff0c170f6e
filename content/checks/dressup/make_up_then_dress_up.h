// The salon visit scene "MakeUpThenDressUp": a make-up model whose head carries the colouring
// canvas "yanying" (brushes "red" and "blue", a brush to drag over the face), its item buttons and
// its finish button; then, through the black transition, a dress-up model (Hair h1 and h2 buttons,
// its finish button) wearing the made-up head. The face is saved as "yanying.png" in the data
// folder, the outfits under "DressUpData".
//
//   bash scripts/run.sh --headless --scene MakeUpThenDressUp --frames 440 --data-dir=<new>
//     --input tests/data/scripts/visit.input --screenshot 200:black.png
//     --screenshot 420:dressed.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace game {
class HuaZhuangAndHuanZhuangGameManager;
class ImageChange3;
}  // namespace game

namespace content {

inline constexpr platform::Vector2 kVisitModelAt{-200, -20};
inline constexpr float kVisitHeadY = 230;  // the head's place above the model's root
inline constexpr int kVisitFace = 200;     // the face canvas's size in pixels and units
inline constexpr platform::Vector2 kVisitBrushHome{-750, -300};
inline constexpr platform::Vector2 kVisitRedButton{500, 250}, kVisitBlueButton{500, 120};
inline constexpr platform::Vector2 kVisitH1Button{500, 250}, kVisitH2Button{500, 120};
inline constexpr platform::Vector2 kVisitFinishButton{500, -300};
inline constexpr platform::Color32 kVisitSkin{245, 201, 160, 255};  // the unpainted face
inline constexpr platform::Color32 kVisitRed{230, 40, 60, 255};
inline constexpr const char* kVisitDone = "MakeUpThenDressUp: done";

void BuildMakeUpThenDressUp();

// Plays the face canvas and the visit at the first frame; logs the visit's end.
class MakeUpVisitFlow : public platform::Behaviour {
  COMPONENT(MakeUpVisitFlow, platform::Behaviour)
 public:
  platform::Ref<game::ImageChange3> face;
  platform::Ref<game::HuaZhuangAndHuanZhuangGameManager> visit;

  void Done();

 protected:
  void Start() override;
};

}  // namespace content
