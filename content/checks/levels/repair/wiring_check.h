// The check scene "WiringCheck" for the wiring game, on a wiring board: three plugs in their
// sockets on the left, the three posts on the right in another order (each wearing the colour of
// its plug), each post with a grey loose wire and a coloured connected one (hidden until
// connected), the stretching line, the guide and the particles. A
// `MyGameStart` plays the game; its end logs "WiringCheck: wired".
//
//   bash scripts/run.sh --headless --scene WiringCheck --frames 170
//     --input tests/data/scripts/wiring.input --screenshot 76:line.png --screenshot 160:end.png
#pragma once

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content {

inline constexpr const char* kWiringDone = "WiringCheck: wired";
inline constexpr float kWiringSocketX = -600, kWiringPostX = 600;
// Sockets top to bottom: red, green, blue; posts top to bottom: blue, red, green.
inline constexpr float kWiringRows[] = {250, 0, -250};
inline constexpr const char* kWiringPlugs[] = {"Red", "Green", "Blue"};
inline constexpr const char* kWiringPosts[] = {"Blue", "Red", "Green"};
inline constexpr platform::Color32 kWiringColours[] = {
    {235, 70, 60, 255}, {70, 200, 90, 255}, {70, 120, 240, 255}};

void BuildWiringCheck();

class WiringCheckReport : public platform::Behaviour {
  COMPONENT(WiringCheckReport, platform::Behaviour)
 public:
  void Wired();
};

}  // namespace content
