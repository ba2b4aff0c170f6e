/*
 * Places renderers that differ in sorting layer, order and z, then reads the static draw list back
 * as object names and compares it with the expected sequence, including a disabled renderer and
 * one on an undeclared layer.
 */
#include "platform/scene2d/sprite_renderer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;

class SpriteRendererTest : public test_support::WorldTest {
 protected:
  SpriteRenderer* Renderer(const std::string& name, const std::string& layer, int order,
                           float z = 0) {
    GameObject* go = Make(name);
    go->transform()->SetPosition({0, 0, z});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    return r;
  }
  std::vector<std::string> Order() {
    std::vector<std::string> out;
    for (SpriteRenderer* r : SpriteRenderer::InDrawOrder()) out.push_back(r->objectName());
    return out;
  }
};

TEST_F(SpriteRendererTest, SortedByLayerThenOrderThenDistance) {
  SpriteRenderer::SetSortingLayers({"Back", "Default", "Front"});
  Renderer("FrontLow", "Front", -5);
  Renderer("DefaultHigh", "Default", 10);
  Renderer("DefaultNear", "Default", 0, -1);
  Renderer("DefaultFar", "Default", 0, 5);
  Renderer("Back", "Back", 100);
  SpriteRenderer* off = Renderer("Off", "Front", 0);
  Renderer("Unknown", "NoSuchLayer", 1);
  // A disabled renderer drops out of the draw list, so "Off" is absent from the names expected
  // below.
  off->SetEnabled(false);
  // Layer outranks order: "Back" at 100 comes first and "FrontLow" at -5 last. At equal layer and
  // order the larger z comes first, 5 before -1. "Unknown" lands between orders 0 and 10 of
  // Default, so an undeclared layer sorts as Default and keeps its own order, 1.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Back", "DefaultFar", "DefaultNear", "Unknown",
                                               "DefaultHigh", "FrontLow"}));
  EXPECT_EQ(log.Count("unknown sorting layer 'NoSuchLayer'"), 1);
  Order();
  EXPECT_EQ(log.Count("unknown sorting layer 'NoSuchLayer'"), 1);  // logged once
}

}  // namespace
