#pragma once
namespace platform {
class EventSystem {
 public:
  void Process() {}
};
}  // namespace platform
