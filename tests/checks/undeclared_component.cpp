// Compiled only by the `component_declared.*` tests (tests/CMakeLists.txt), never linked.
//
// A component subclass without its own COMPONENT line would pass for its base: adding it would
// build the base and cast the result. Each CHECK_CASE uses such a subclass in one way and must
// fail to compile with the "no COMPONENT" message; case 0 is the same code with the lines in
// place and must compile, so a failure of the others is the one meant.
#include "foundation/services/singleton.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/graphics/image.h"

#if CHECK_CASE == 0
#define DECLARE(Type, BaseType) COMPONENT(Type, BaseType)
#else
#define DECLARE(Type, BaseType)
#endif

namespace {

class TintedImage : public platform::Image {
  DECLARE(TintedImage, platform::Image)
 public:
  float tint = 1;
};

class Manager : public game::Singleton<Manager> {
  DECLARE(Manager, game::Singleton<Manager>)
 public:
  int count = 0;
};

[[maybe_unused]] void Use(platform::GameObject* go, platform::Component* c) {
#if CHECK_CASE == 0 || CHECK_CASE == 1
  go->AddComponent<TintedImage>();
#endif
#if CHECK_CASE == 0 || CHECK_CASE == 2
  go->GetComponent<TintedImage>();
#endif
#if CHECK_CASE == 0 || CHECK_CASE == 3
  platform::FindObjectOfType<TintedImage>();
#endif
#if CHECK_CASE == 0 || CHECK_CASE == 4
  go->GetComponentsInChildren<TintedImage>();
#endif
#if CHECK_CASE == 0 || CHECK_CASE == 5
  c->GetComponent<TintedImage>();
#endif
#if CHECK_CASE == 0 || CHECK_CASE == 6
  Manager::Instance();
#endif
  (void)go;
  (void)c;
}

}  // namespace
