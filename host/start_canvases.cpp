#include "host/start_canvases.h"

namespace game {

REGISTER_COMPONENT(Canvas_Start_Ambery, METHOD(SetAppList), METHOD(SetPara))
REGISTER_COMPONENT(Canvas_Start_Ambery_overseas, METHOD(SetAppList), METHOD(SetPara))

void Canvas_Start_Ambery_overseas::SetCountry(const std::string& value, bool withRefresh) {
  (void)withRefresh;
  countries.push_back(value);
}

}  // namespace game
