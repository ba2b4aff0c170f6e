// The test buttons the scenes keep for their developers (the hub's level buttons, the showroom's
// unlock button): built and wired as any button, but inactive, so a player never meets them,
// unless the runner is started with `--test-buttons` (app/options.h), which it passes down here
// before the first scene is built, as it does the store edition.
//
//   content::SetTestButtons(options.testButtons);   // the runner, once
//   content::TestButton(levelUp);                   // a scene builder, once it is built
#pragma once

namespace platform {
class Component;
}  // namespace platform

namespace content {

// Whether the scenes built from now on show their test buttons (process-wide; off until set).
void SetTestButtons(bool shown);

// Makes `button`'s object a test button: active only while the test buttons are shown.
void TestButton(platform::Component* button);

}  // namespace content
