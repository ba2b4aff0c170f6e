// Test steps and receivers shared by the step sequence and tool step tests (registered in
// interactive_sequence_test.cpp).
#pragma once

#include <string>
#include <vector>

#include "interaction/steps/interactive_sequence.h"
#include "platform/core/clock.h"
#include "platform/core/component.h"

namespace game {

// A step that records its turns ("<object> <game time>") and passes on only when asked.
class ProbeStep : public UIInteractiveItem {
  COMPONENT(ProbeStep, UIInteractiveItem)
 public:
  std::vector<std::string>* events = nullptr;
  int inits = 0;

  void Init() override { ++inits; }
  void Play() override {
    if (events) events->push_back(objectName() + " " + std::to_string(platform::Time::time()));
    UIInteractiveItem::Play();
  }
};

// Counts the messages it receives by name.
class MessageCounter : public platform::Behaviour {
  COMPONENT(MessageCounter, platform::Behaviour)
 public:
  int plays = 0, pokes = 0;
  void Play() { ++plays; }
  void Poke() { ++pokes; }
};

}  // namespace game
