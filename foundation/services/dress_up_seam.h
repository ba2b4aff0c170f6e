// What the lower layers know of the dress-up salon: two base types the salon's components
// derive from, so that lists and canvases can find them without including the salon.
//
//   class DressUpDataItem : public DressUpItemMarker {
//     COMPONENT(DressUpDataItem, DressUpItemMarker)
//     ...
//   };
//   class DressUpSystemCreate3 : public DressUpChangeRecorder { ... };
//
//   if (cell->GetComponent<DressUpItemMarker>()) ...   // a list cell holding a record
//   DressUpChangeRecorder::ReportChange(canvas, canvas->name());   // a finished make-up picture
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace game {

// Marks a dress-up item record on a list cell. Lists read only whether a cell carries one; locks
// and price tags read its key and price, which the salon's record gives (none and 0 here).
class DressUpItemMarker : public platform::Behaviour {
  COMPONENT(DressUpItemMarker, platform::Behaviour)
 public:
  virtual std::string FullKey() const { return {}; }
  virtual int Price() const { return 0; }
};

// The dress-up controller as the make-up canvases see it: the list of make-up types changed or
// finished in this scene.
class DressUpChangeRecorder : public platform::Behaviour {
  COMPONENT(DressUpChangeRecorder, platform::Behaviour)
 public:
  // In the order first recorded; never emptied while the controller lives.
  std::vector<std::string> changeTypeNameList;

  // Records the type unless the list holds it already.
  void ChangeFinish(std::string typeName);

  // Calls ChangeFinish on the first recorder on `from` or its nearest ancestor (active objects
  // only); nothing when there is none. True when one was found.
  static bool ReportChange(const platform::GameObject* from, const std::string& typeName);
};

}  // namespace game
