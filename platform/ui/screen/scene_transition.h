// A plain scene transition: the main camera's screen fade darkens over `fadeSeconds` of real
// time, the scene is loaded directly (it replaces the old one at the end of that frame), and the
// fade clears again over the same time on the new scene's main camera.
//
//   SceneTransition::LoadScene("Lv1");
//
// Without a camera the load still waits for the fade time. A request while a transition runs
// is ignored; an unknown scene is logged and changes nothing. Real time, so a lowered time
// scale does not slow it. State lives in the current world.
#pragma once

#include <string_view>

namespace platform {

namespace SceneTransition {
void LoadScene(std::string_view sceneName, float fadeSeconds = 0.3f);
// True from the request until the fade has cleared.
bool running();
}  // namespace SceneTransition

}  // namespace platform
