// 2D queries and the contacts step over 1,000 shapes on a canvas.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace {

using namespace platform;

// 1,000 shapes under a 0.01 canvas and a panel, spread over a 1920 x 1080 canvas; boxes mostly,
// a circle and a polygon every so often; every tenth a trigger. Returns the query points.
std::vector<Vector2> Populate(World& world) {
  GameObject* canvas = GameObject::Create("Canvas");
  canvas->transform()->SetLocalScale({0.01f, 0.01f, 1});
  GameObject* panel = GameObject::Create("Panel", canvas->transform());
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> x(-960, 960), y(-540, 540), size(40, 200);
  for (int i = 0; i < 1000; ++i) {
    GameObject* go = GameObject::Create("Item", panel->transform());
    go->transform()->SetLocalPosition({x(rng), y(rng), 0});
    go->transform()->SetLocalEulerAngles({0, 0, float(i % 90)});
    Collider2D* c;
    if (i % 7 == 0) {
      auto* circle = go->AddComponent<CircleCollider2D>();
      circle->SetRadius(size(rng) / 2);
      c = circle;
    } else if (i % 11 == 0) {
      auto* poly = go->AddComponent<PolygonCollider2D>();
      poly->SetPoints({{0, 0}, {0, 80}, {40, 80}, {40, 40}, {80, 40}, {80, 0}});
      c = poly;
    } else {
      auto* box = go->AddComponent<BoxCollider2D>();
      box->SetSize({size(rng), size(rng)});
      c = box;
    }
    c->isTrigger = i % 10 == 0;
  }
  world.Step(1.0 / 60);  // first placement of every shape
  std::vector<Vector2> points;
  for (int i = 0; i < 256; ++i) points.push_back({x(rng) * 0.01f, y(rng) * 0.01f});
  return points;
}

void BM_PointCast1000Shapes(benchmark::State& state) {
  World world;
  const std::vector<Vector2> points = Populate(world);
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    const Vector2 p = points[i++ % points.size()];
    hits += Physics2D::LinecastAll(p, p).size();
  }
  state.counters["hits/query"] = double(hits) / double(state.iterations());
}
BENCHMARK(BM_PointCast1000Shapes);

void BM_Linecast1000Shapes(benchmark::State& state) {
  World world;
  const std::vector<Vector2> points = Populate(world);
  std::size_t i = 0;
  for (auto _ : state) {
    const Vector2 p = points[i % points.size()], q = points[(i + 1) % points.size()];
    ++i;
    benchmark::DoNotOptimize(Physics2D::LinecastAll(p, q));
  }
}
BENCHMARK(BM_Linecast1000Shapes);

// A frame's contacts step where every shape moved (all placements recomputed).
void BM_ContactsStep1000MovedShapes(benchmark::State& state) {
  World world;
  Populate(world);
  Transform* panel = GameObject::Find("Panel")->transform();
  PhysicsWorld2D& physics = Physics2D::world();
  float dx = 0;
  for (auto _ : state) {
    panel->SetLocalPosition({dx += 0.5f, 0, 0});
    physics.Step();
  }
  state.counters["contacts"] = double(physics.contactCount());
}
BENCHMARK(BM_ContactsStep1000MovedShapes);

void BM_ContactsStep1000StillShapes(benchmark::State& state) {
  World world;
  Populate(world);
  PhysicsWorld2D& physics = Physics2D::world();
  for (auto _ : state) physics.Step();
}
BENCHMARK(BM_ContactsStep1000StillShapes);

}  // namespace
