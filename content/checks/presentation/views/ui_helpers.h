// The UI helpers demo: one scene ("UIHelpers") to try the shared UI helpers and view animation
// presets by hand (`bash scripts/run.sh --scene UIHelpers`) and for its test
// (tests/content/ui_helpers_demo_test.cpp).
//
// On a 1920 x 1080 canvas: a card (the smiling sun), a wheel (a car's) and a panel (a car on a
// button face), above a row of eight buttons:
//   Fade     the card fades out (no longer blocking the pointer) or back in
//   Spring   the card's scale springs
//   Punch    the card swings about z
//   Stamp    the card lands from twice its size
//   Turn     the wheel turns -350 degrees in three linear steps (stepped rotation)
//   Pop      the card pops in (0.1 -> 1 -> 1.3 -> 1) or shrinks away
//   In       the panel comes in from the left, turning about x (the MoveInAnim preset)
//   Out      the panel leaves to the left (the MoveOutAnim2 preset)
#pragma once

#include "platform/core/component.h"
#include "platform/ui/canvas/rect_transform.h"

namespace content {

// Answers the demo's buttons (scene-set listeners calling these methods by name).
class UIHelpersDemo : public platform::Behaviour {
  COMPONENT(UIHelpersDemo, platform::Behaviour)
 public:
  platform::Ref<platform::RectTransform> card, wheel, panel;

  void Fade();
  void Spring();
  void Punch();
  void Stamp();
  void Turn();
  void Pop();
  void PanelIn();
  void PanelOut();

 protected:
  void Awake() override;

 private:
  bool cardShown_ = true;
  bool cardPopped_ = true;
  platform::Vector3 panelRest_;  // the panel's anchored position when the scene starts
};

// Builds the scene into the world (call it inside a scene build, or register it).
void BuildUIHelpersDemo();

}  // namespace content
