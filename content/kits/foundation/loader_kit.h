// Check scenes that change through the scene loader: a full-screen scene with what to do, a
// picture to know it by and buttons changing to another scene with the loader's common page or
// its native one.
//
// "LoaderCheck" (content/checks/foundation/loader_check.cpp) shows a blue scene with a car and
// two buttons: "Next" changes to "LoaderCheckB" with the common page, "Native" with the native page
// (its count passes on by itself after 4 s with no advert manager). "LoaderCheckB" is green with
// another car and goes back with "Back".
#pragma once

#include <string>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace content {

// A button that changes scene through the loader, with the common page or the native one.
class LoaderButton : public platform::Behaviour {
  COMPONENT(LoaderButton, platform::Behaviour)

 public:
  std::string sceneName;
  bool nativePage = false;

 protected:
  void Start() override;

 private:
  void Go();
};

// A scene of one colour telling the tester `title`, with `picture` and a "Next" and a "Native"
// button (`withNative`) or a "Back" button, changing to `next`.
void BuildLoaderScene(const std::string& title, platform::Color color, const char* picture,
                      const std::string& next, bool withNative);

}  // namespace content
