// The engine core's per-frame and per-call costs against the bare C++ they stand on.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string_view>
#include <vector>

#include "bench/bench_turns.h"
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

// The other receivers of the message mix: a label that shows, hides and takes a number, and a
// spinner that only some objects have.
class Label : public Behaviour {
  COMPONENT(Label, Behaviour)
 public:
  int shown = 0, number = 0;
  void Show() { ++shown; }
  void Hide() { --shown; }
  void SetNumber(int n) { number = n; }
};
REGISTER_COMPONENT(Label, METHOD(Show), METHOD(Hide), METHOD(SetNumber))

class Spinner : public Behaviour {
  COMPONENT(Spinner, Behaviour)
 public:
  int turns = 0;
  void Spin() { ++turns; }
};
REGISTER_COMPONENT(Spinner, METHOD(Spin))

}  // namespace

// Outside the unnamed namespace, so the compiler cannot know every class that overrides Update.
namespace bench {
struct Plain {
  virtual ~Plain() = default;
  virtual void Update() = 0;
  int count = 0;
};
struct PlainDerived : Plain {
  void Update() override { ++count; }
};
}  // namespace bench

namespace {
using bench::Plain;
using bench::PlainDerived;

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

// 10,000 handles read in a shuffled order against raw pointers in the same order: what the
// liveness check adds when the objects are spread over the heap. Each benchmark builds its own
// objects, so their layout differs between the two; the same objects walked both ways are below.
struct Spread {
  World world;
  std::vector<Counter*> objects;
  Spread() {
    for (int i = 0; i < kObjects; ++i)
      objects.push_back(GameObject::Create("o")->AddComponent<Counter>());
    std::mt19937 rng(5);
    std::shuffle(objects.begin(), objects.end(), rng);
  }
};

void BM_HandleDereference10kShuffled(benchmark::State& state) {
  Spread spread;
  std::vector<Ref<Counter>> refs(spread.objects.begin(), spread.objects.end());
  for (auto _ : state) {
    for (const Ref<Counter>& r : refs) r->count++;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_HandleDereference10kShuffled);

void BM_RawPointerDereference10kShuffled(benchmark::State& state) {
  Spread spread;
  for (auto _ : state) {
    for (Counter* c : spread.objects) c->count++;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RawPointerDereference10kShuffled);

// Handles and raw pointers over the very same objects, the two loops taking turns in every
// iteration (which goes first alternates, as the first warms the objects for the second), each
// timed alone in CPU time. The two benchmarks above each build their objects anew, in a heap left
// different by what ran before them, and that moved their ratio from run to run more than any
// change to the handle. Counters: CPU ns per pass of each loop, and their ratio.
void BM_HandleAgainstRawPointerSameObjects10kShuffled(benchmark::State& state) {
  Spread spread;
  std::vector<Ref<Counter>> refs(spread.objects.begin(), spread.objects.end());
  auto handles = [&] {
    for (const Ref<Counter>& r : refs) r->count++;
    benchmark::ClobberMemory();
  };
  auto raws = [&] {
    for (Counter* c : spread.objects) c->count++;
    benchmark::ClobberMemory();
  };
  const auto [handleSeconds, rawSeconds] = bench::TakeTurns(state, handles, raws);
  state.counters["handle_ns"] = handleSeconds * 1e9;
  state.counters["raw_ns"] = rawSeconds * 1e9;
  state.counters["ratio"] = handleSeconds / rawSeconds;
}
BENCHMARK(BM_HandleAgainstRawPointerSameObjects10kShuffled);

// The raw pointers as wide as handles (an address and a word beside it), unchecked: what the
// handle's size alone costs the loop, apart from its check.
void BM_RawPointerAsWideAsAHandle10kShuffled(benchmark::State& state) {
  struct Wide {
    Counter* object;
    std::uint64_t id;
  };
  static_assert(sizeof(Wide) == sizeof(Ref<Counter>));
  Spread spread;
  std::vector<Wide> wide;
  for (Counter* c : spread.objects) wide.push_back({c, c->instanceId()});
  for (auto _ : state) {
    for (const Wide& w : wide) w.object->count++;
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_RawPointerAsWideAsAHandle10kShuffled);

// Every child of one parent destroyed in one frame, per child: the destroy calls and the end
// of the frame that frees them. The work is linear, so a child costs at 16,000 what it does at
// 250. Building the children is not timed.
std::vector<GameObject*> MakeChildren(GameObject* parent, int n) {
  std::vector<GameObject*> children;
  children.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i) children.push_back(GameObject::Create("c", parent->transform()));
  return children;
}

// One parent's `n` children (state.range(0)) destroyed by `kill`, then a frame to free them.
template <class Kill>
void DestroyChildren(benchmark::State& state, Kill kill) {
  World world;
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    GameObject* parent = GameObject::Create("p");
    const std::vector<GameObject*> children = MakeChildren(parent, n);
    state.ResumeTiming();
    kill(children);
    world.Step(1 / 60.0);
    state.PauseTiming();
    DestroyImmediate(parent);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}

void BM_DestroyChildrenOfOneParent(benchmark::State& state) {
  DestroyChildren(state, [](const std::vector<GameObject*>& children) {
    for (GameObject* child : children) Destroy(child);
  });
}
BENCHMARK(BM_DestroyChildrenOfOneParent)->Arg(250)->Arg(1000)->Arg(4000)->Arg(16000);

// The same children destroyed at once, last first (the way a list is emptied), each leaving the
// child list inside its call.
void BM_DestroyImmediateChildrenLastFirst(benchmark::State& state) {
  DestroyChildren(state, [](const std::vector<GameObject*>& children) {
    for (auto it = children.rbegin(); it != children.rend(); ++it) DestroyImmediate(*it);
  });
}
BENCHMARK(BM_DestroyImmediateChildrenLastFirst)->Arg(250)->Arg(16000);

// One name to one object, again and again: the best case, every message the last one's again.
void BM_MessageByName(benchmark::State& state) {
  World world;
  GameObject* go = GameObject::Create("o");
  go->AddComponent<Counter>();
  for (auto _ : state) go->SendMessage("Bump");
}
BENCHMARK(BM_MessageByName);

// Messages as a scene sends them: 64 objects, each with a counter and a label and every fourth a
// spinner too, sent five names in turn (one with a number, one that most objects do not answer),
// so an object is never sent the same name twice running. Warm: nothing changes between passes.
// Cold: something's structure changes before every pass (an object switched off and on), as it
// does in a scene all the time; an object's kept receivers outlive changes to other objects.
struct MessageMix {
  static constexpr int kObjects = 64;
  World world;
  std::vector<GameObject*> objects;
  GameObject* toggled = GameObject::Create("toggled");
  MessageMix() {
    for (int i = 0; i < kObjects; ++i) {
      GameObject* go = GameObject::Create("o");
      go->AddComponent<Counter>();
      go->AddComponent<Label>();
      if (i % 4 == 0) go->AddComponent<Spinner>();
      objects.push_back(go);
    }
    world.Step(1 / 60.0);
  }
  // One pass: every object one message. The names are kept packed by the sender, as a caller
  // that sends a name often keeps it; a literal at the call is packed at compile time the same
  // way.
  void Send(int pass) { SendNames(kKept, pass); }
  // The same names as views (`std::string_view`), packed at every message: text the game makes
  // or reads at run time, whose size is known.
  void SendViews(int pass) { SendNames(kViews, pass); }

  static constexpr std::string_view kViews[] = {"Bump", "Show", "SetNumber", "Hide", "Spin"};
  static constexpr MessageName kKept[] = {MessageName(kViews[0]), MessageName(kViews[1]),
                                          MessageName(kViews[2]), MessageName(kViews[3]),
                                          MessageName(kViews[4])};
  template <class Name, std::size_t N>
  void SendNames(const Name (&names)[N], int pass) {
    for (int i = 0; i < kObjects; ++i) {
      const int which = (i + pass) % 5;
      if (which == 2)
        objects[std::size_t(i)]->SendMessage(names[which], Value(i));
      else
        objects[std::size_t(i)]->SendMessage(names[which]);
    }
  }
};

void BM_MessageMixWarm(benchmark::State& state) {
  MessageMix mix;
  for (int pass = 0; pass < 5; ++pass) mix.Send(pass);
  int pass = 0;
  for (auto _ : state) mix.Send(pass++);
  state.SetItemsProcessed(state.iterations() * MessageMix::kObjects);
}
BENCHMARK(BM_MessageMixWarm);

void BM_MessageMixCold(benchmark::State& state) {
  MessageMix mix;
  int pass = 0;
  for (auto _ : state) {
    mix.toggled->SetActive(false);
    mix.toggled->SetActive(true);
    mix.Send(pass++);
  }
  state.SetItemsProcessed(state.iterations() * MessageMix::kObjects);
}
BENCHMARK(BM_MessageMixCold);

// The cold mix with its names as views, each packed at its message.
void BM_MessageMixColdViews(benchmark::State& state) {
  MessageMix mix;
  int pass = 0;
  for (auto _ : state) {
    mix.toggled->SetActive(false);
    mix.toggled->SetActive(true);
    mix.SendViews(pass++);
  }
  state.SetItemsProcessed(state.iterations() * MessageMix::kObjects);
}
BENCHMARK(BM_MessageMixColdViews);

// Every message a look-up: twelve names in turn to each object, more than an object keeps the
// receivers of, so none is found kept (the cost a message pays after its object's components
// changed, or the first time).
void BM_MessageMixLookUp(benchmark::State& state) {
  static constexpr std::string_view kNames[] = {"Bump",    "Show",  "Hide",  "Spin",
                                                "Open",    "Close", "Press", "Raise",
                                                "Refresh", "Reset", "Lower", "Flash"};
  constexpr int kCount = int(std::size(kNames));
  MessageMix mix;
  int pass = 0;
  for (auto _ : state) {
    for (int i = 0; i < MessageMix::kObjects; ++i)
      mix.objects[std::size_t(i)]->SendMessage(kNames[(i + pass) % kCount]);
    ++pass;
  }
  state.SetItemsProcessed(state.iterations() * MessageMix::kObjects);
}
BENCHMARK(BM_MessageMixLookUp);

// What the cold pass carries that is not messages: switching the object off and on.
void BM_MessageMixColdToggleAlone(benchmark::State& state) {
  MessageMix mix;
  for (auto _ : state) {
    mix.toggled->SetActive(false);
    mix.toggled->SetActive(true);
  }
}
BENCHMARK(BM_MessageMixColdToggleAlone);

// The baseline of a message: one real virtual call through the object's table. The pointer is
// hidden from the compiler on every pass and the function is built without devirtualisation, so
// the call can be neither guessed and inlined nor made direct.
[[gnu::optimize("no-devirtualize", "no-devirtualize-speculatively")]] void BM_VirtualCall(
    benchmark::State& state) {
  auto p = std::make_unique<PlainDerived>();
  Plain* plain = p.get();
  for (auto _ : state) {
    benchmark::DoNotOptimize(plain);
    plain->Update();
  }
  benchmark::DoNotOptimize(p->count);
}
BENCHMARK(BM_VirtualCall);

}  // namespace
