/*
 * Tracks enabled sprite renderers per world and sorts them into draw order on request. Enabling
 * appends to the registry and disabling removes, so list order is enable order, which the stable
 * sort in InDrawOrder keeps as the last tie-break. Layer names are looked up afresh on each
 * InDrawOrder call, so a new layer list takes effect with the next one.
 */
#include "platform/scene2d/sprite_renderer.h"

#include <algorithm>
#include <set>

#include "platform/base/log.h"
#include "platform/core/world.h"

namespace platform {

REGISTER_PLATFORM_COMPONENT(SpriteRenderer)

namespace {
struct SpriteRegistry {
  std::vector<Ref<SpriteRenderer>> renderers;  // in enable order
  std::vector<std::string> layers{"Default"};
  std::set<std::string> warned;
};
SpriteRegistry& Registry() { return World::Current().Service<SpriteRegistry>(); }
}  // namespace

void SpriteRenderer::OnEnable() {
  auto& list = Registry().renderers;
  std::erase_if(list, [](const Ref<SpriteRenderer>& r) { return !r; });
  list.emplace_back(this);
}

void SpriteRenderer::OnDisable() {
  std::erase_if(Registry().renderers,
                [this](const Ref<SpriteRenderer>& r) { return !r || r == this; });
}

void SpriteRenderer::SetSortingLayers(std::vector<std::string> names) {
  // {"Back", "Front"} becomes {"Default", "Back", "Front"}; a list that already names Default
  // keeps it in place. SortingLayerIndex falls back to Default by calling itself, which would
  // never end if the name were missing.
  if (std::find(names.begin(), names.end(), "Default") == names.end())
    names.insert(names.begin(), "Default");
  Registry().layers = std::move(names);
}

int SpriteRenderer::SortingLayerIndex(const std::string& name) {
  SpriteRegistry& reg = Registry();
  auto it = std::find(reg.layers.begin(), reg.layers.end(), name);
  if (it != reg.layers.end()) return int(it - reg.layers.begin());
  if (reg.warned.insert(name).second)
    Log::Warning("SpriteRenderer: unknown sorting layer '" + name + "', drawn in Default");
  return SortingLayerIndex("Default");
}

std::vector<SpriteRenderer*> SpriteRenderer::InDrawOrder() {
  struct Item {
    SpriteRenderer* r;
    int layer;
    float z;
  };
  std::vector<Item> items;
  for (const Ref<SpriteRenderer>& ref : Registry().renderers)
    if (SpriteRenderer* r = ref.get(); r && r->isActiveAndEnabled())
      items.push_back({r, SortingLayerIndex(r->sortingLayerName), r->transform()->position().z});
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.r->sortingOrder != b.r->sortingOrder) return a.r->sortingOrder < b.r->sortingOrder;
    // With layer and order equal, z 5 is drawn before z 2, so the nearer sprite covers the
    // farther.
    return a.z > b.z;
  });
  std::vector<SpriteRenderer*> out;
  out.reserve(items.size());
  for (const Item& i : items) out.push_back(i.r);
  return out;
}

}  // namespace platform
