// A piece a component needs and was not given (a field its scene left empty, a component its
// object or a target lacks): the component logs one error line naming itself and the piece,
// "<Type> on '<object>': no <piece>", and skips the step that needed it; the game goes on.
// The line is written once per component and piece, so a check in a frame callback does not
// fill the log.
//
//   if (!platform::Given(*this, DragItemParent, "DragItemParent")) return;
//   auto* view = bowl->GetComponent<ViewItemDisplay>();
//   if (!platform::Given(*this, view, "ViewItemDisplay on the flour bowl")) return;
//   view->Show();
#pragma once

#include <string_view>

namespace platform {

class Component;

// Logs that `who` has no `piece` (once per component and piece in this world).
void LogMissingPiece(const Component& who, std::string_view piece);

// True when `piece` (a pointer or a handle) is there; else logs it missing and gives false.
template <class P>
bool Given(const Component& who, const P& piece, std::string_view what) {
  if (piece) return true;
  LogMissingPiece(who, what);
  return false;
}

}  // namespace platform
