// The advert manager object of the first scene; the check scene "HostCheck"
// (content/checks/host/adverts/host_check.cpp) shows it talking to the host.
//
//   content::SetEdition(game::AdSeam::ADType::Ambery);   // the runner's --edition
//   void BuildStart() { content::BuildAdManager(); ... } // first, before the canvases
//
// The manager is built first in hierarchy order: canvases and edition switches built after it
// find it at their creation. Its object "MyADManager" is kept for the run (`DontDestoryGO`).
#pragma once

#include "foundation/services/ad_seam.h"
#include "host/adverts/ad_manager.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace platform {
class Canvas;
class Text;
}  // namespace platform

namespace content {

// The edition the scenes build their manager with (process-wide; Quillon until set).
void SetEdition(game::AdSeam::ADType edition);
game::AdSeam::ADType Edition();

// A new object "MyADManager" carrying the manager (edition as set above, the given brand) and
// its `DontDestoryGO`. Inside a scene builder its creation runs once the scene is built.
game::MyADManager* BuildAdManager(game::CompanyType brand = game::CompanyType::Pellory);

// Consent settled at once, for check scenes without the privacy views: asks the manager to start
// its adverts in the first frame.
class ConsentStandIn : public platform::Behaviour {
  COMPONENT(ConsentStandIn, platform::Behaviour)

 protected:
  void Start() override;
};

// Shows the latest host calls ("->") and replies ("<-") with their game times.
class HostTrafficList : public platform::Behaviour {
  COMPONENT(HostTrafficList, platform::Behaviour)

 public:
  platform::Ref<platform::Text> list;
  int lines = 28;  // the newest entries that fit

 protected:
  void Update() override;

 private:
  std::size_t shown_ = static_cast<std::size_t>(-1);
};

// A dark panel on the right of `canvas` listing the host calls and replies (`HostTrafficList`).
void BuildTrafficPanel(platform::Canvas* canvas);

}  // namespace content
