// UI costs per frame: the draw list (kept while nothing changed, built again after a move, and
// looked up afresh after a change of structure), a hit test, a frame with a moving finger, and
// raising events.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/screen.h"
#include "platform/core/world.h"
#include "platform/event/event.h"
#include "platform/event/event_bus.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/content_size_fitter.h"
#include "platform/ui/canvas/layout_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/canvas/system.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/mask.h"
#include "platform/ui/graphics/raycast.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/input/input.h"

namespace {
using namespace platform;

RectTransform* NewRect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
  RectTransform* r = RectOf(GameObject::Create(name, parent, &RectTransform::StaticType()));
  r->SetSizeDelta(size);
  r->SetAnchoredPosition(pos);
  return r;
}

// A screen canvas with 20 panels of 5 rows of 5 images (500 graphics, 4 levels deep).
struct Scene {
  World world;
  RectTransform* firstPanel = nullptr;
  GameObject* firstCell = nullptr;
  Scene() {
    GameObject* root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<Canvas>()->SetScreenCanvas(true);
    root->AddComponent<GraphicRaycaster>();
    for (int p = 0; p < 20; ++p) {
      RectTransform* panel =
          NewRect("Panel", root->transform(), {-800.0f + (p % 5) * 400, -300.0f + (p / 5) * 200},
                  {380, 180});
      panel->gameObject()->AddComponent<Image>();
      if (!firstPanel) firstPanel = panel;
      for (int r = 0; r < 5; ++r) {
        RectTransform* row = NewRect("Row", panel, {0, -70.0f + r * 35}, {360, 30});
        for (int c = 0; c < 5; ++c) {
          GameObject* cell = NewRect("Cell", row, {-140.0f + c * 70, 0}, {60, 28})->gameObject();
          cell->AddComponent<Image>();
          if (!firstCell) firstCell = cell;
        }
      }
    }
    world.Step(1.0 / 60);
  }
};

// Nothing changed since the last list: the kept one is checked and read.
void BM_DrawList(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) benchmark::DoNotOptimize(CurrentDrawList()->items.size());
}
BENCHMARK(BM_DrawList);

// One panel moved before each list: built again from the kept look-ups.
void BM_DrawListOnePanelMoved(benchmark::State& state) {
  Scene scene;
  int i = 0;
  for (auto _ : state) {
    scene.firstPanel->SetAnchoredPosition({-800.0f + float(i++ % 64), -300});
    benchmark::DoNotOptimize(CurrentDrawList()->items.size());
  }
}
BENCHMARK(BM_DrawListOnePanelMoved);

// One cell switched off and on again before each list: every object's components looked up
// again, as after any change of structure.
void BM_DrawListAfterAStructureChange(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) {
    scene.firstCell->SetActive(false);
    scene.firstCell->SetActive(true);
    benchmark::DoNotOptimize(CurrentDrawList()->items.size());
  }
}
BENCHMARK(BM_DrawListAfterAStructureChange);

void BM_HitTest(benchmark::State& state) {
  Scene scene;
  int i = 0;
  for (auto _ : state) {
    Vector2 p{float((i * 97) % 1920), float((i * 53) % 1080)};
    ++i;
    benchmark::DoNotOptimize(Raycast(p));
  }
}
BENCHMARK(BM_HitTest);

void BM_FrameWithMovingFinger(benchmark::State& state) {
  Scene scene;
  InputFeed::TouchBegin(0, {100, 100});
  int i = 0;
  for (auto _ : state) {
    InputFeed::TouchMove(0, {float(100 + (i % 1700)), float(100 + (i % 800))});
    ++i;
    scene.world.Step(1.0 / 60);
  }
}
BENCHMARK(BM_FrameWithMovingFinger);

// A realistic screen: a vertical page of a header bar (6 buttons with labels), a scroll view
// whose content is a vertical group with a size fitter holding 40 rows (a horizontal group of an
// icon, a name, a price and a button), and a grid of 40 tiles with labels: about 300 elements,
// three levels of nested layout groups.
struct Shop {
  World world;
  std::vector<Text*> prices;
  int elements = 0;
  static int Count(const Transform* t) {
    int n = 1;
    for (const Transform* c : t->children()) n += Count(c);
    return n;
  }
  static RectTransform* Node(const std::string& name, Transform* parent, Vector2 size = {100, 40}) {
    return NewRect(name, parent, {0, 0}, size);
  }
  static Text* Label(Transform* parent, const std::string& s) {
    Text* t = Node("Label", parent)->gameObject()->AddComponent<Text>();
    t->SetText(s);
    return t;
  }
  Shop() {
    GameObject* root = GameObject::Create("Canvas", nullptr, &RectTransform::StaticType());
    auto* scaler = root->AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = {1920, 1080};
    scaler->matchWidthOrHeight = 1;
    root->AddComponent<Canvas>()->SetScreenCanvas(true);
    root->AddComponent<GraphicRaycaster>();
    RectTransform* page = Node("Page", root->transform(), {1800, 1000});
    auto* pageGroup = page->gameObject()->AddComponent<VerticalLayoutGroup>();
    pageGroup->spacing = 10;
    pageGroup->childControlWidth = pageGroup->childControlHeight = false;

    RectTransform* header = Node("Header", page, {1800, 80});
    header->gameObject()->AddComponent<Image>();
    header->gameObject()->AddComponent<HorizontalLayoutGroup>()->spacing = 8;
    for (int i = 0; i < 6; ++i) {
      RectTransform* button = Node("Tab", header, {200, 70});
      button->gameObject()->AddComponent<Image>();
      Label(button, "Tab " + std::to_string(i));
    }

    RectTransform* view = Node("Scroll", page, {1800, 560});
    view->gameObject()->AddComponent<Image>();
    RectTransform* viewport = Node("Viewport", view, {1800, 560});
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = Node("Content", viewport, {1800, 0});
    auto* list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    list->spacing = 4;
    list->childForceExpandHeight = false;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    scroll->horizontal = false;
    for (int r = 0; r < 40; ++r) {
      RectTransform* row = Node("Row", content, {1780, 60});
      row->gameObject()->AddComponent<Image>();
      auto* rowGroup = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
      rowGroup->spacing = 12;
      rowGroup->childForceExpandWidth = false;
      Node("Icon", row, {56, 56})->gameObject()->AddComponent<Image>();
      Label(row, "Item " + std::to_string(r));
      prices.push_back(Label(row, std::to_string(10 + r) + " coins"));
      Node("Buy", row, {120, 50})->gameObject()->AddComponent<Image>();
    }

    RectTransform* tiles = Node("Tiles", page, {1800, 300});
    auto* grid = tiles->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {140, 140};
    grid->spacing = {8, 8};
    for (int i = 0; i < 40; ++i) {
      RectTransform* tile = Node("Tile", tiles);
      tile->gameObject()->AddComponent<Image>();
      Label(tile, "Tile " + std::to_string(i));
    }
    elements = Count(root->transform());
    world.Step(1.0 / 60);
  }
};

// A frame where nothing changed: what the UI costs just standing there.
void BM_ShopIdleFrame(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) shop.world.Step(1.0 / 60);
  state.counters["elements"] = double(shop.elements);
}
BENCHMARK(BM_ShopIdleFrame)->Unit(benchmark::kMicrosecond);

// A frame where one price text changed.
void BM_ShopFrameOneTextChanged(benchmark::State& state) {
  Shop shop;
  int i = 0;
  for (auto _ : state) {
    shop.prices[std::size_t(i % 40)]->SetText(std::to_string(i) + " coins");
    ++i;
    shop.world.Step(1.0 / 60);
  }
}
BENCHMARK(BM_ShopFrameOneTextChanged)->Unit(benchmark::kMicrosecond);

// The same two frames with the renderer drawing them headless at 1280 x 720: a frame in which
// nothing the renderer reads changed is known so before anything is walked and kept as it is
// (`RendererStats::reused`, not `recorded`), so the idle one costs the world's step, the draw
// list's check and the check of the rest of what the frame reads. Goal: the idle frame within
// 50 us. Counters: the share of frames kept, and of frames walked and recorded.
void ShopFrameDrawn(benchmark::State& state, bool changing) {
  Shop shop;
  Screen::SetSize(1280, 720);
  Renderer::Get().OpenHeadless();
  shop.world.Step(1.0 / 60);
  int i = 0, kept = 0, recorded = 0;
  for (auto _ : state) {
    if (changing) shop.prices[std::size_t(i % 40)]->SetText(std::to_string(i) + " coins");
    ++i;
    shop.world.Step(1.0 / 60);
    kept += Renderer::Get().stats().reused;
    recorded += Renderer::Get().stats().recorded;
  }
  state.counters["kept"] = benchmark::Counter(kept, benchmark::Counter::kAvgIterations);
  state.counters["recorded"] = benchmark::Counter(recorded, benchmark::Counter::kAvgIterations);
  Renderer::Get().Close();
}
void BM_ShopIdleFrameDrawn(benchmark::State& state) { ShopFrameDrawn(state, false); }
BENCHMARK(BM_ShopIdleFrameDrawn)->Unit(benchmark::kMicrosecond);
void BM_ShopFrameOneTextChangedDrawn(benchmark::State& state) { ShopFrameDrawn(state, true); }
BENCHMARK(BM_ShopFrameOneTextChangedDrawn)->Unit(benchmark::kMicrosecond);

// The UI refresh alone (screen, layout and rect sync), as each frame runs it.
void BM_ShopRefresh(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) UiSystem::Get().Refresh();
}
BENCHMARK(BM_ShopRefresh)->Unit(benchmark::kMicrosecond);

// A hit test at points spread over the screen, most of them on some element: the kept draw
// list's bounds rule out what the point is not on, the exact test runs for the rest. Goal: 10 us.
void BM_ShopHitTest(benchmark::State& state) {
  Shop shop;
  int i = 0;
  for (auto _ : state) {
    Vector2 p{float((i * 97) % 1920), float((i * 53) % 1080)};
    ++i;
    benchmark::DoNotOptimize(Raycast(p));
  }
}
BENCHMARK(BM_ShopHitTest)->Unit(benchmark::kMicrosecond);

void BM_ShopDrawList(benchmark::State& state) {
  Shop shop;
  for (auto _ : state) benchmark::DoNotOptimize(CurrentDrawList()->items.size());
}
BENCHMARK(BM_ShopDrawList)->Unit(benchmark::kMicrosecond);

void BM_EventInvoke10(benchmark::State& state) {
  World world;
  Event<int> e;
  int sum = 0;
  for (int i = 0; i < 10; ++i) e.AddListener([&sum](int v) { sum += v; });
  for (auto _ : state) e.Invoke(1);
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_EventInvoke10);

struct Record {
  int value;
};

void BM_BusPublish10(benchmark::State& state) {
  World world;
  int sum = 0;
  for (int i = 0; i < 10; ++i)
    EventBus::Subscribe<Record>(nullptr, [&sum](const Record& r) { sum += r.value; });
  for (auto _ : state) EventBus::Publish(Record{1});
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_BusPublish10);

}  // namespace
