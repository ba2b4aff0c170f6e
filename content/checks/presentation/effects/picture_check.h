// The picture check: one scene ("PictureCheck") to try saving and loading a picture by hand
// (`bash scripts/run.sh --scene PictureCheck`) and for its test
// (tests/content/picture_check_test.cpp).
//
// On a 1920 x 1080 canvas: a drawing (stripes and a yellow disc) on the left and an empty grey
// frame on the right, each with a `Texture2DSL` for the picture "picture_check" in the data
// folder; below them the buttons
//   Save   saves the drawing (its rectangle's size, 480 x 320) and says where
//   Load   loads the saved picture into the right-hand frame ("No picture saved yet" without one)
// and a status line. At the bottom a white knob on a track (`TestTouchBtn`):
// held, it follows the pointer sideways and stays between the track's ends. A `SendTest` and a
// `ReceiveTest` log " Send message" and " Receive message: Test message！" at the start.
// tests/data/scripts/picture_check.input plays all of it headless (command in the file).
#pragma once

#include "foundation/data/picture_files.h"
#include "platform/core/component.h"
#include "platform/ui/graphics/text.h"

namespace content {

// Answers the Save and Load buttons and tells what happened in the status line.
class PictureCheckDemo : public platform::Behaviour {
  COMPONENT(PictureCheckDemo, platform::Behaviour)
 public:
  platform::Ref<game::Texture2DSL> drawing, copy;
  platform::Ref<platform::Text> status;

  void Save();
  void Load();
};

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildPictureCheck();

}  // namespace content
