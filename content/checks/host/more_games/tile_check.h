// The set-up of the tile check scenes: the advert manager (no consent step), both start
// canvases, and a `TileCheck` on the stage canvas that feeds both in the first frame what the
// host would (this build "com.example.own", the country "US", one installed game
// "com.example.g0") and opens their more-games views by name ("Domestic", "Overseas").
#pragma once

#include <string>

#include "platform/core/component.h"

namespace content {

class TileCheck : public platform::Behaviour {
  COMPONENT(TileCheck, platform::Behaviour)

 public:
  void Domestic();
  void Overseas();

 protected:
  void Start() override;
};

// Manager, canvases and the stage canvas titled `title`, carrying the `TileCheck`.
TileCheck* BuildTileCheckSetUp(const std::string& title);

}  // namespace content
