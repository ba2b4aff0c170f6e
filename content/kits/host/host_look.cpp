/*
 * Puts the shared host pictures on buttons and hands out game icons by number.
 */
#include "content/kits/host/host_look.h"

#include <string>

#include "content/art.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"

namespace content::host {

using namespace platform;

Button* Close(Button* button) {
  if (button) art::Show(button->GetComponent<Image>(), "host/close_button");
  return button;
}

std::shared_ptr<Sprite> GameIcon(int index, Vector2 size) {
  // The second step lifts negative remainders: -1 gives -1, then 5, and 7 gives 1.
  const int i = ((index % kGameIcons) + kGameIcons) % kGameIcons;
  return art::Picture("host/game_" + std::to_string(i), size);
}

}  // namespace content::host
