// Small steps the level games share: optional pictures faded (at once or over time; an unset
// one is skipped) and error lines that name the component and its object.
//
//   level_kit::Fade(picture, 0, 0.5f);
//   level_kit::Error(this, "no knife path 2");   // "Lv2QieShuiGuoItemCtrl on 'Fruit0': ..."
//   if (!steps.Enter("Part2")) return;          // a step taken once per play
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/log.h"
#include "platform/core/component.h"
#include "platform/core/transform.h"
#include "presentation/my_ugui.h"

namespace game::level_kit {

inline void FadeNow(const platform::Ref<platform::Transform>& t, float alpha) {
  if (t) MyUGUI::FadeImmediate(t.get(), alpha);
}

inline void Fade(const platform::Ref<platform::Transform>& t, float alpha, float duration) {
  if (t) MyUGUI::Fade(t.get(), alpha, duration);
}

inline void Error(const platform::Component* owner, const std::string& what) {
  platform::Log::Error(owner->type().name + " on '" + owner->objectName() + "': " + what);
}

// The steps a game took since its last play, so that each is taken at most once per play.
class StepRecord {
 public:
  // True the first time `name` comes since the last `Clear` (then recorded).
  bool Enter(std::string_view name) {
    if (std::find(ran_.begin(), ran_.end(), name) != ran_.end()) return false;
    ran_.emplace_back(name);
    return true;
  }
  void Clear() { ran_.clear(); }

 private:
  std::vector<std::string> ran_;
};

}  // namespace game::level_kit
