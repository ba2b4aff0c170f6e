// 2D physics on canvas elements: boxes take the element's size, and hits that tie go to what
// the canvases draw on top.
#include <gtest/gtest.h>

#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
namespace ui = test_support::ui;

class UiPhysics : public test_support::WorldTest {};

TEST_F(UiPhysics, PointHitsOnStackedElementsComeTopmostFirst) {
  Canvas* canvas = ui::ScreenCanvas();
  Image* back = ui::Image("Back", canvas, {0, 0}, {200, 200});
  Canvas* top = ui::SubCanvas("Top", canvas, 10);
  Image* front = ui::Image("Front", top, {0, 0}, {100, 100});
  Image* middle = ui::Image("Middle", canvas, {0, 0}, {150, 150});  // after Back in hierarchy
  // Colliders made in the opposite order of drawing, so creation order alone would be wrong.
  auto* c1 = front->gameObject()->AddComponent<BoxCollider2D>();
  auto* c2 = middle->gameObject()->AddComponent<BoxCollider2D>();
  auto* c3 = back->gameObject()->AddComponent<BoxCollider2D>();
  EXPECT_EQ(c3->size(), Vector2(200, 200));  // sized like its element
  StepFrames(1);

  Vector2 centre = static_cast<Vector2>(back->transform()->position());
  auto hits = Physics2D::LinecastAll(centre, centre);
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].collider.get(), c1);
  EXPECT_EQ(hits[1].collider.get(), c2);
  EXPECT_EQ(hits[2].collider.get(), c3);
}

}  // namespace
