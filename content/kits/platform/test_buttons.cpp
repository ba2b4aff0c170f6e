/*
 * Holds one process-wide flag, read when each button is passed in; setting it later leaves earlier
 * buttons unchanged.
 */
#include "content/kits/platform/test_buttons.h"

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace content {

namespace {
bool shown = false;
}  // namespace

void SetTestButtons(bool on) { shown = on; }

void TestButton(platform::Component* button) {
  if (button) button->gameObject()->SetActive(shown);
}

}  // namespace content
