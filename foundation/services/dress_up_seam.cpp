/*
 * Passes a type name from an object up to the recorder found there, which appends it if absent.
 */
#include "foundation/services/dress_up_seam.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(DressUpItemMarker)
REGISTER_COMPONENT(DressUpChangeRecorder, METHOD(ChangeFinish))

void DressUpChangeRecorder::ChangeFinish(std::string typeName) {
  // The linear search keeps first-recorded order; reporting "a", "b", "a" leaves "a", "b".
  if (std::find(changeTypeNameList.begin(), changeTypeNameList.end(), typeName) ==
      changeTypeNameList.end())
    changeTypeNameList.push_back(std::move(typeName));
}

bool DressUpChangeRecorder::ReportChange(const platform::GameObject* from,
                                         const std::string& typeName) {
  auto* recorder = from ? from->GetComponentInParent<DressUpChangeRecorder>() : nullptr;
  // A null `from` and a missing recorder both end here, indistinguishable to the caller.
  if (!recorder) return false;
  recorder->ChangeFinish(typeName);
  return true;
}

}  // namespace game
