/*
 * Exercises the two selection highlights and the entries that move them, in a small scene of three
 * cells with a particle manager. A highlight is reached through Instance, which hands out a living
 * one or copies a registered template; Show then hangs it under an entry, behind the entry's other
 * children. Because it becomes a child there, it is destroyed together with that entry or scene,
 * and the next Instance call has to find or make another. The fixture registers templates before
 * loading the scene, and building a scene refreshes the pointers the tests use.
 */
#include "presentation/buttons/item_select_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/scene_components/pointer_down.h"
#include "platform/core/world.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/particle_manager.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
using test_support::ExpectNear;
using test_support::Pointer;
using test_support::ScreenPointOf;
namespace ui = test_support::ui;

using test_support::kFrame100;

class ItemSelectEffectTest : public test_support::WorldTest {
 protected:
  // Templates are registered before the scene loads, so they are there for whatever the scene asks
  // for. WithTemplates is virtual and asked here, not in the constructor, so a derived fixture's
  // answer counts.
  void SetUp() override {
    world().resources().RegisterTemplate("fx/star", [this] {
      GameObject* root = Make("Star");
      root->AddComponent<ParticleSystem>();
      return root;
    });
    if (WithTemplates()) {
      RegisterHighlight<ItemSelectEffectBG>(ItemSelectEffectBG::kTemplate, "Highlight4");
      RegisterHighlight<ItemSelectEffectBG2>(ItemSelectEffectBG2::kTemplate, "Highlight2");
    }
    AddScene("List", [this] { BuildList(); });
    AddScene("Other", [this] { BuildList(); });
    world().scenes().LoadScene("List");
    // LoadScene needs frames to take effect; `canvas`, `list` and `cells` are set only once
    // BuildList has run.
    StepFrames(2);
  }
  virtual bool WithTemplates() const { return true; }
  template <class T>
  void RegisterHighlight(std::string_view path, std::string name) {
    // `name` is captured by value because the factory runs later, after RegisterHighlight has
    // returned.
    world().resources().RegisterTemplate(std::string(path), [this, name] {
      Image* image = ui::Image(name, nullptr, {0, 0}, {120, 120});
      image->gameObject()->AddComponent<T>();
      // Deliberately not 1, so that the check for scale 1 on a fresh Instance proves that it
      // resets the template's scale.
      image->transform()->SetLocalScale({2, 2, 2});
      return image->gameObject();
    });
  }
  void BuildList() {
    canvas = ui::ScreenCanvas();
    auto* m = ui::Rect("Particles", canvas)->gameObject()->AddComponent<ParticleManager>();
    m->particlePathArray = {"fx/star"};
    list = ui::Rect("List", canvas, {0, 0}, {600, 200});
    // BuildList runs again when the other scene loads; without this the vector would still begin
    // with pointers to the old scene's cells.
    cells.clear();
    for (int i = 0; i < 3; ++i) {
      RectTransform* cell = ui::Rect("Cell" + std::to_string(i), list, {-200.f + 200 * i, 0});
      ui::Image("Icon", cell, {0, 0}, {80, 80});
      cells.push_back(cell);
    }
  }
  void Run(double seconds) { Advance(seconds, kFrame100); }
  // Counts direct children of the canvas with "Star" anywhere in the name, so a copy whose name
  // carries an addition still counts.
  int Sparkles() {
    int n = 0;
    for (Transform* c : canvas->transform()->children())
      n += c->gameObject()->name().find("Star") != std::string::npos;
    return n;
  }
  std::vector<Vector3> SparklePositions() {
    std::vector<Vector3> out;
    for (Transform* c : canvas->transform()->children())
      if (c->gameObject()->name().find("Star") != std::string::npos) out.push_back(c->position());
    return out;
  }

  Canvas* canvas = nullptr;
  RectTransform* list = nullptr;
  std::vector<RectTransform*> cells;
};

TEST_F(ItemSelectEffectTest, InstanceIsFoundOrMade) {
  // None in the scene: a root copy of the template, scale 1, not catching touches.
  ItemSelectEffectBG* made = ItemSelectEffectBG::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->transform()->parent(), nullptr);
  ExpectNear(made->transform()->localScale(), Vector3::one());
  EXPECT_FALSE(made->GetComponent<Image>()->raycastTarget);
  EXPECT_EQ(ItemSelectEffectBG::Instance(), made);

  // Copies placed in the scene: the last created wins.
  auto [first, second] = Build([&] {
    auto* a = ui::Image("A", canvas)->gameObject()->AddComponent<ItemSelectEffectBG>();
    auto* b = ui::Image("B", canvas)->gameObject()->AddComponent<ItemSelectEffectBG>();
    return std::pair{a, b};
  });
  EXPECT_EQ(ItemSelectEffectBG::Instance(), second);
  Destroy(second->gameObject());
  StepFrames(1);
  // The first active one in hierarchy order: A under the canvas, before the root copy.
  EXPECT_EQ(ItemSelectEffectBG::Instance(), first);
}

TEST_F(ItemSelectEffectTest, SecondHighlightSkipsTheSearch) {
  auto* placed = Build([&] {
    return ui::Image("Placed", canvas)->gameObject()->AddComponent<ItemSelectEffectBG2>();
  });
  EXPECT_EQ(ItemSelectEffectBG2::Instance(), placed);  // registered at creation
  auto* other = Build([&] {
    return ui::Image("Other", canvas)->gameObject()->AddComponent<ItemSelectEffectBG2>();
  });
  EXPECT_EQ(ItemSelectEffectBG2::Instance(), other);
  Destroy(other->gameObject());
  StepFrames(1);
  // `placed` is still alive in the scene, yet it is not taken: once the registered highlight is
  // gone, this class goes straight to a copy of its template. The first highlight would have
  // searched.
  ItemSelectEffectBG2* copy = ItemSelectEffectBG2::Instance();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, placed);
  EXPECT_EQ(copy->gameObject()->name().find("Highlight2"), 0u);
  // Independent of the first highlight.
  EXPECT_NE(static_cast<SelectHighlight*>(ItemSelectEffectBG::Instance()),
            static_cast<SelectHighlight*>(copy));
}

TEST_F(ItemSelectEffectTest, ShowPutsItBehindTheEntryAndSparklesThere) {
  ItemSelectEffectBG* bg = ItemSelectEffectBG::Instance();
  bg->transform()->SetLocalScale({3, 3, 3});
  bg->Show(cells[0]);
  EXPECT_EQ(bg->transform()->parent(), cells[0]);
  // Child 0 is drawn before its siblings, which puts the highlight behind the cell's icon.
  EXPECT_EQ(cells[0]->GetChild(0), bg->transform());
  ExpectNear(bg->transform()->localPosition(), Vector3{});
  ExpectNear(bg->transform()->localScale(), Vector3::one());
  EXPECT_EQ(log.Count("play sound:click_btn"), 0);
  Run(0.05);
  bg->Show(cells[2]);  // a second Show within 0.1 s: two sparkles, both at the final place
  EXPECT_EQ(Sparkles(), 0);
  // The sparkles come with a delay: none at 0.05 s, both by 0.25 s. Each takes its place when it
  // appears, not when Show was called, so the one asked for on cell 0 also lands on cell 2.
  Run(0.2);
  ASSERT_EQ(Sparkles(), 2);
  for (Vector3 p : SparklePositions()) ExpectNear(p, cells[2]->position());

  const Vector3 point = cells[1]->position() + Vector3{10, 20, 0};
  bg->Show(list, point);
  EXPECT_EQ(bg->transform()->parent(), list);
  ExpectNear(bg->transform()->position(), point);

  // Without a parent the call only warns and leaves the highlight where it was.
  bg->Show(nullptr);
  EXPECT_EQ(bg->transform()->parent(), list);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no parent"));
}

TEST_F(ItemSelectEffectTest, SecondHighlightClicksOnEveryShow) {
  ItemSelectEffectBG2* bg = ItemSelectEffectBG2::Instance();
  bg->Show(cells[1]);
  EXPECT_EQ(log.Count("play sound:click_btn"), 1);
  // The same cell again: there is no shortcut for an entry already selected, so the sound plays a
  // second time.
  bg->Show(cells[1]);
  EXPECT_EQ(log.Count("play sound:click_btn"), 2);
}

TEST_F(ItemSelectEffectTest, DiesWithItsEntryOrItsScene) {
  ItemSelectEffectBG* bg = ItemSelectEffectBG::Instance();
  bg->Show(cells[0]);
  // The highlight is a child of this cell and goes with it, so `bg` must not be used from here on.
  Destroy(cells[0]->gameObject());
  StepFrames(1);
  ItemSelectEffectBG* next = ItemSelectEffectBG::Instance();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->transform()->parent(), nullptr);  // a fresh copy of the template

  next->Show(cells[1]);
  // BuildList refills `cells`, so cells[1] below belongs to the new scene, while `next` went down
  // with the old one.
  world().scenes().LoadScene("Other");
  StepFrames(2);
  ItemSelectEffectBG* afterLoad = ItemSelectEffectBG::Instance();
  ASSERT_NE(afterLoad, nullptr);
  EXPECT_EQ(afterLoad->transform()->parent(), nullptr);
  afterLoad->Show(cells[1]);
  EXPECT_EQ(afterLoad->transform()->parent(), cells[1]);
}

TEST_F(ItemSelectEffectTest, EntriesMoveTheHighlight) {
  struct Case {
    std::string why;
    bool withButton;
    bool showOnParent;
  };
  for (const Case& c : std::vector<Case>{{"button, on the parent", true, true},
                                         {"no button, on the parent", false, true},
                                         {"button, on the entry", true, false}}) {
    SCOPED_TRACE(c.why);
    auto* entry = Build([&] {
      RectTransform* cell = ui::Rect("Entry", list, {0, -300}, {120, 120});
      GameObject* go = c.withButton ? ui::Button("Btn", cell, {0, 0}, {100, 100})->gameObject()
                                    : ui::Image("Img", cell, {0, 0}, {100, 100})->gameObject();
      auto* e = go->AddComponent<ItemSelectEffectBtn>();
      e->ShowOnParent = c.showOnParent;
      return e;
    });
    StepFrames(1);
    // An entry without a button adds a PointerDown to itself and reacts to the press; one with a
    // button waits for the click, which comes on release.
    EXPECT_EQ(entry->GetComponent<PointerDown>() != nullptr, !c.withButton);
    Pointer finger;
    finger.Press(ScreenPointOf(entry->GetComponent<RectTransform>()));
    Transform* want = c.showOnParent ? entry->transform()->parent() : entry->transform();
    ItemSelectEffectBG* bg = ItemSelectEffectBG::Instance();
    EXPECT_EQ(bg->transform()->parent() == want, !c.withButton);  // without a button: the press
    finger.Release();
    EXPECT_EQ(bg->transform()->parent(), want);
    // Moves the highlight away before the entry is destroyed. Otherwise it would die with the
    // entry, and the next case would not start from a highlight parked elsewhere.
    bg->Show(cells[0]);
    Destroy(entry->transform()->parent()->gameObject());
    StepFrames(1);
  }
}

class ItemSelectEffectWithoutTemplatesTest : public ItemSelectEffectTest {
 protected:
  bool WithTemplates() const override { return false; }
};

TEST_F(ItemSelectEffectWithoutTemplatesTest, MissingTemplateGivesNone) {
  auto* entry = Build([&] {
    return ui::Button("Btn", cells[1])->gameObject()->AddComponent<ItemSelectEffectBtn>();
  });
  StepFrames(1);
  // With no template there is nothing to move, so the click must end in a logged error, and both
  // Instance calls give null.
  entry->Click();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing template"));
  EXPECT_EQ(ItemSelectEffectBG::Instance(), nullptr);
  EXPECT_EQ(ItemSelectEffectBG2::Instance(), nullptr);
}

}  // namespace
}  // namespace game
