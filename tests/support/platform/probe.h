// A behaviour that writes every hook it receives into a shared trace, for lifecycle tests.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace test_support {

using Trace = std::vector<std::string>;

class Probe : public platform::Behaviour {
  COMPONENT(Probe, platform::Behaviour)
 public:
  // New probes write to this trace unless told otherwise, so hooks that run inside
  // AddComponent are seen too.
  static inline Trace* defaultTrace = nullptr;
  Trace* trace = defaultTrace;
  bool logUpdates = true;
  int updates = 0;

  // Callable by name, with each kind of value.
  void Ping() { Note("Ping"); }
  void Show() { Note("Show()"); }
  void ShowBool(bool v) { Note(std::string("Show(bool ") + (v ? "true" : "false") + ")"); }
  void ShowFloat(float v) { Note("Show(float " + std::to_string(static_cast<int>(v)) + ")"); }
  void Take(std::string s) { Note("Take(" + s + ")"); }
  void Fail() { throw std::runtime_error("probe failure"); }

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    if (logUpdates) Note("Update");
  }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void Note(const std::string& s) {
    if (trace) trace->push_back(objectName() + "." + s);
  }
};

}  // namespace test_support
