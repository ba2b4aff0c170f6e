// Every scene the runner lists, run headless on four screen shapes (4:3, 16:9, 21:9 and a portrait
// screen, where the runner letterboxes the landscape game): no button, text or drag item that is
// drawn may be cut off by the screen's edge, and whatever is on the screen at 16:9 must be on it
// whole on every other shape. The rects of what is drawn are measured against the screen (nothing
// is drawn: only the frames looked at are laid out), early in the scene and again once its
// opening animations have played.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "platform/core/game_object.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/selectable.h"
#include "platform/ui/graphics/draw_order.h"
#include "platform/ui/graphics/graphic.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/screen/screen_space.h"
#include "tests/support/scenes/runner_fixture.h"
#include "tests/support/scenes/screen_shape.h"

namespace {

using namespace platform;

using Shape = test_support::ScreenShape;
constexpr Shape kShapes[] = {
    {"16:9", 1920, 1080}, {"4:3", 1024, 768}, {"21:9", 2400, 1080}, {"portrait", 1080, 1920}};
// Right after the scene has opened, and once the views it greets with have come in.
constexpr long long kLookAt[] = {20, 260};
// Screen pixels an edge may stand over (rounding of the layout).
constexpr float kSlack = 1.5f;

enum class Place { Inside, Outside, Cut };

struct Seen {
  Place place;
  Rect box;  // screen pixels
};
// What each looked-at frame shows: element path -> where it is.
using Sight = std::map<long long, std::map<std::string, Seen>>;

std::string PathOf(const GameObject* go) {
  std::string path;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    const Transform* parent = t->parent();
    int index = 0;
    if (parent)
      for (int i = 0; i < parent->childCount(); ++i)
        if (parent->GetChild(i) == t) index = i;
    path = t->gameObject()->name() + "#" + std::to_string(index) + (path.empty() ? "" : "/") + path;
  }
  return path;
}

// The element a drawn graphic stands for: a text with something to say, a button's picture, a
// drag item; else none.
bool Checked(const Graphic* graphic) {
  const GameObject* go = graphic->gameObject();
  if (auto* text = dynamic_cast<const Text*>(graphic)) return !text->text().empty();
  return go->GetComponent<Selectable>() || go->GetComponent<game::DragItem>();
}

Rect ScreenBox(const WorldFrame& world, const Rect& local) {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (Vector2 corner :
       {Vector2{local.xMin(), local.yMin()}, Vector2{local.xMax(), local.yMin()},
        Vector2{local.xMin(), local.yMax()}, Vector2{local.xMax(), local.yMax()}}) {
    const Vector2 p = WorldToScreen(world.Point(corner));
    x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// Empty (zero sized) when they do not overlap.
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
  const float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// A text's rect is often wider than what it says: measure the words, centred as drawn.
Rect TextRect(const Text* text, const Rect& rect) {
  const float w = std::min(rect.width, text->preferredWidth());
  const float h = std::min(rect.height, text->preferredHeight());
  const Vector2 c = rect.center();
  return Rect(c.x - w / 2, c.y - h / 2, w, h);
}

std::map<std::string, Seen> Look() {
  std::map<std::string, Seen> seen;
  const float w = float(Screen::width()), h = float(Screen::height());
  const DrawList list = CollectDrawList();
  for (const DrawItem& item : list.items) {
    if (item.alpha < 0.05f || !Checked(item.graphic)) continue;
    Rect local = item.rect;
    if (auto* text = dynamic_cast<const Text*>(item.graphic)) local = TextRect(text, local);
    Rect box = ScreenBox(item.world, local);
    // What a mask cuts away is not drawn: the mask's own rect is what must be on the screen.
    for (int c = item.clip; c >= 0; c = list.clips[c].outer)
      box = Intersect(box, ScreenBox(list.clips[c].world, list.clips[c].localRect));
    if (box.width < 1 || box.height < 1) continue;
    Place place = Place::Cut;
    if (box.xMin() >= -kSlack && box.yMin() >= -kSlack && box.xMax() <= w + kSlack &&
        box.yMax() <= h + kSlack)
      place = Place::Inside;
    else if (box.xMax() <= 0 || box.yMax() <= 0 || box.xMin() >= w || box.yMin() >= h)
      place = Place::Outside;
    seen[PathOf(item.graphic->gameObject())] = {place, box};
  }
  return seen;
}

std::string Describe(const std::string& path, const Seen& s) {
  return path + " at (" + std::to_string(int(s.box.xMin())) + ", " +
         std::to_string(int(s.box.yMin())) + ") - (" + std::to_string(int(s.box.xMax())) + ", " +
         std::to_string(int(s.box.yMax())) + ")";
}

class ScreenShapes : public test_support::RunnerTest,
                     public ::testing::WithParamInterface<std::string> {
 protected:
  ScreenShapes() : RunnerTest("screen-shapes") {
    // Every scene is opened on its own, without the first scene or the servers; the error lines
    // that gives are its own run test's business, not this layout check's.
    allowedErrors = {""};
  }

  Sight Run(const Shape& shape) {
    Sight sight;
    app::Options options;
    options.headless = true;
    options.shotsOnly = true;  // no screenshot: nothing is drawn
    options.scene = GetParam();
    options.width = shape.width;
    options.height = shape.height;
    options.frames = kLookAt[std::size(kLookAt) - 1];
    options.afterFrame = [&](long long frame) {
      if (std::find(std::begin(kLookAt), std::end(kLookAt), frame) != std::end(kLookAt))
        sight[frame] = Look();
    };
    EXPECT_EQ(app::Run(options), 0);
    return sight;
  }
};

TEST_P(ScreenShapes, NothingIsCutOffAndNothingSeenAt16To9IsLost) {
  Sight reference;
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(shape.name);
    const Sight sight = Run(shape);
    if (reference.empty()) reference = sight;
    for (const auto& [frame, seen] : sight) {
      for (const auto& [path, s] : seen)
        EXPECT_NE(s.place, Place::Cut)
            << shape.name << ", frame " << frame << ": cut off: " << Describe(path, s);
      const auto& before = reference[frame];
      for (const auto& [path, s] : before) {
        if (s.place != Place::Inside) continue;
        auto it = seen.find(path);
        if (it == seen.end()) continue;
        EXPECT_NE(it->second.place, Place::Outside)
            << shape.name << ", frame " << frame
            << ": on the screen at 16:9, off it here: " << Describe(path, it->second);
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, ScreenShapes, ::testing::ValuesIn(content::SceneNames()),
                         [](const ::testing::TestParamInfo<std::string>& info) {
                           // Names of other letters are told apart by their place in the list.
                           std::string name;
                           bool plain = true;
                           for (char c : info.param) {
                             const bool ok = std::isalnum(static_cast<unsigned char>(c)) != 0;
                             plain = plain && ok;
                             name += ok ? c : '_';
                           }
                           return plain ? name : name + std::to_string(info.index);
                         });

}  // namespace
