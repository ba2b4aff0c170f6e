// The engine core's per-frame and per-call costs against the bare C++ they stand on.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/core/world.h"

namespace {
using namespace platform;

class Counter : public Behaviour {
  COMPONENT(Counter, Behaviour)
 public:
  int count = 0;
  void Bump() { ++count; }

 protected:
  void Update() override { ++count; }
};
REGISTER_COMPONENT(Counter, METHOD(Bump))

struct Plain {
  virtual ~Plain() = default;
  virtual void Update() { ++count; }
  int count = 0;
};
struct PlainDerived : Plain {
  void Update() override { ++count; }
};

constexpr int kObjects = 10000;

void BM_FrameOver10kBehaviours(benchmark::State& state) {
  World world;
  for (int i = 0; i < kObjects; ++i) GameObject::Create("o")->AddComponent<Counter>();
  world.Step(1 / 60.0);  // Starts
  for (auto _ : state) world.Step(1 / 60.0);
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_FrameOver10kBehaviours);

// Reaches the protected hook as a real virtual call through the base, as the engine makes it.
struct Hook : Component {
  static void Call(Component* c) {
    void (Component::*update)() = &Hook::Update;
    (c->*update)();
  }
};

// The floor: the same Update calls on the same objects, as a plain loop of virtual calls.
void BM_BareVirtualLoopOver10k(benchmark::State& state) {
  World world;
  std::vector<Component*> objects;
  for (int i = 0; i < kObjects; ++i)
    objects.push_back(GameObject::Create("o")->AddComponent<Counter>());
  benchmark::DoNotOptimize(objects.data());
  for (auto _ : state) {
    for (Component* o : objects) Hook::Call(o);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_BareVirtualLoopOver10k);

// What a frame costs with nothing in it.
void BM_EmptyFrame(benchmark::State& state) {
  World world;
  for (auto _ : state) world.Step(1 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

void BM_HandleDereference(benchmark::State& state) {
  World world;
  auto* c = GameObject::Create("o")->AddComponent<Counter>();
  Ref<Counter> ref = c;
  benchmark::DoNotOptimize(ref);
  for (auto _ : state) {
    ref->count++;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_HandleDereference);

void BM_RawPointerDereference(benchmark::State& state) {
  World world;
  Counter* c = GameObject::Create("o")->AddComponent<Counter>();
  benchmark::DoNotOptimize(c);
  for (auto _ : state) {
    c->count++;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_RawPointerDereference);

void BM_MessageByName(benchmark::State& state) {
  World world;
  GameObject* go = GameObject::Create("o");
  go->AddComponent<Counter>();
  for (auto _ : state) go->SendMessage("Bump");
}
BENCHMARK(BM_MessageByName);

void BM_DirectVirtualCall(benchmark::State& state) {
  auto p = std::make_unique<PlainDerived>();
  Plain* plain = p.get();
  benchmark::DoNotOptimize(plain);
  for (auto _ : state) {
    plain->Update();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DirectVirtualCall);

}  // namespace
