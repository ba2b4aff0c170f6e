// The list builder on a panel of four 200 x 150 item pictures with a 400 x 1000 background,
// building into a list template registered by the test.
#include "interaction/lists/sample_scroll_view_creator.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/utilities/transform_tools.h"
#include "interaction/lists/list_drag_out.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/graphics/image.h"
#include "presentation/buttons/item_select_effect.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace game {
namespace {

using namespace platform;
namespace ui = test_support::ui;

class ListBuilderTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    // The builder gets its list by this template name, so the template has to be registered before
    // EditorInit runs. It holds the scroll rect, viewport, content and SampleScrollView that the
    // builder then fills.
    world().resources().RegisterTemplate(std::string(SampleScrollViewCreater::kTemplate), [] {
      // The template measures 100 x 100, unlike the size expected later, so a list of 400 x 850
      // shows that the builder resized it.
      RectTransform* list = ui::Rect("List", nullptr, {0, 0}, {100, 100});
      auto* rect = list->gameObject()->AddComponent<ScrollRect>();
      rect->viewport = ui::Stretch("Viewport", list);
      rect->content = ui::Rect("Content", rect->viewport.get(), {0, 0}, {100, 100});
      list->gameObject()->AddComponent<SampleScrollView>();
      return list->gameObject();
    });
    Build([&] {
      Canvas* canvas = ui::ScreenCanvas();
      background = ui::Rect("Background", canvas, {500, 0}, {400, 1000});
      panel = ui::Rect("Panel", canvas)->gameObject();
      // The items stand 200 apart, at y = 0, 200, 400 and 600. The cells later take their size
      // from the list and not from this spacing.
      for (int i = 0; i < 4; ++i)
        ui::Image("Item" + std::to_string(i), panel->transform(), {0, 200.0f * i}, {200, 150});
      builder = panel->AddComponent<SampleScrollViewCreater>();
      builder->BG = background;
      // One recognisable layer bit, 32, which the first test looks for again on the DragBtn of
      // each prefab to show that the mask was passed on.
      builder->castLayerMask = 1 << 5;
      builder->itemComponentNames = {"ItemSelectEffectBtn", ""};
      return 0;
    });
  }
  RectTransform* background = nullptr;
  GameObject* panel = nullptr;
  SampleScrollViewCreater* builder = nullptr;
};

TEST_F(ListBuilderTest, ThePanelBecomesAListOfDraggableCells) {
  builder->EditorInit();
  StepFrames(1);
  // "ItemsParent" holds the items while the list is being built and must be gone afterwards, along
  // with the list's dataParent link to it.
  EXPECT_EQ(panel->transform()->Find("ItemsParent"), nullptr);
  ASSERT_TRUE(builder->sampleScrollView);
  SampleScrollView* list = builder->sampleScrollView.get();
  EXPECT_EQ(list->gameObject()->name(), "SampleScrollView");
  // The width is the background's 400. The height of 850 is shared by the four cells, 850 / 4 =
  // 212.5 each, so all of them fit without scrolling.
  EXPECT_EQ(RectOf(list->gameObject())->rect().size(), (Vector2{400, 850}));
  EXPECT_EQ(panel->transform()->GetChild(0), builder->BG.get());  // the copied background
  // BG now points to the copy inside the panel and no longer to the object the test assigned. Code
  // that keeps the old pointer would be working on the original.
  EXPECT_NE(builder->BG.get(), background);
  EXPECT_FALSE(list->dataParent);  // "ItemsParent" is gone: a built list is not rebuilt
  Transform* content = list->content();
  ASSERT_EQ(content->childCount(), 4);
  for (Transform* cell : content->children()) {
    EXPECT_EQ(cell->gameObject()->name(), "ButtonPack");
    EXPECT_EQ(RectOf(cell->gameObject())->rect().size(), (Vector2{400, 212.5f}));
    ASSERT_EQ(cell->childCount(), 1);
    GameObject* item = cell->GetChild(0)->gameObject();
    // The first two components are added to each item by the builder itself. ItemSelectEffectBtn
    // comes from the name given in itemComponentNames.
    EXPECT_NE(item->GetComponent<DragBtnCreater>(), nullptr);
    EXPECT_NE(item->GetComponent<DragDirectionCheckBtn>(), nullptr);
    EXPECT_NE(item->GetComponent<ItemSelectEffectBtn>(), nullptr);
    // Each item carries its own "Prefab" child, and its DragBtnCreater must point to exactly that
    // child, or dragging one item would bring out another.
    Transform* prefab = item->transform()->Find("Prefab");
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(item->GetComponent<DragBtnCreater>()->prafeb.get(), prefab->gameObject());
    const auto* btn = prefab->gameObject()->GetComponent<DragBtn>();
    ASSERT_NE(btn, nullptr);
    EXPECT_EQ(btn->myTriggerCheck.castLayerMask, 1 << 5);
    // The item and its prefab have separate roles: the prefab gets the DragBtn and the layer mask,
    // while the list-side components stay on the item alone.
    EXPECT_EQ(prefab->gameObject()->GetComponent<DragBtnCreater>(), nullptr);
    EXPECT_EQ(prefab->gameObject()->GetComponent<DragDirectionCheckBtn>(), nullptr);
    EXPECT_EQ(prefab->gameObject()->GetComponent<ItemSelectEffectBtn>(), nullptr);
    EXPECT_FALSE(prefab->gameObject()->activeSelf());  // hidden by its creator
  }
}

TEST_F(ListBuilderTest, ASecondRunRebuildsThePrefabsOnceAndAddsNothingTwice) {
  builder->EditorInit();
  // The names change between the runs. An unknown component name is logged and skipped, and the
  // rest of the build still goes through.
  builder->itemComponentNames = {"ItemSelectEffectBtn", "NoSuchComponent"};
  // Asked for in the second run alone, so a CanvasGroup on the prefab proves that the prefab was
  // made again and not kept from the first run.
  builder->prefabComponentNames = {"CanvasGroup"};
  builder->EditorInit();
  EXPECT_TRUE(log.Contains("NoSuchComponent"));
  Transform* content = builder->sampleScrollView->content();
  ASSERT_EQ(content->childCount(), 4);
  for (Transform* cell : content->children()) {
    GameObject* item = cell->GetChild(0)->gameObject();
    // Both runs ask for these components on the same items. A count of one shows that the builder
    // looks for an existing component before it adds another.
    EXPECT_EQ(item->GetComponents<DragBtnCreater>().size(), 1u);
    EXPECT_EQ(item->GetComponents<DragDirectionCheckBtn>().size(), 1u);
    EXPECT_EQ(item->GetComponents<ItemSelectEffectBtn>().size(), 1u);
    // The old prefab has to go before the new one is made. Otherwise Find could return the
    // outdated child, without the CanvasGroup.
    EXPECT_EQ(MethodExtensionForTransform::FindChilds(item->transform(), "Prefab").size(), 1u);
    EXPECT_NE(item->transform()->Find("Prefab")->gameObject()->GetComponent<CanvasGroup>(),
              nullptr);
  }
}

TEST_F(ListBuilderTest, WithoutItemsNoListIsBuilt) {
  auto* empty = Build([] {
                  return ui::Rect("Empty", nullptr)->gameObject();
                })->AddComponent<SampleScrollViewCreater>();
  // With no children on the panel the builder logs the reason and leaves sampleScrollView unset,
  // so whoever calls EditorInit must check it before use.
  empty->EditorInit();
  EXPECT_TRUE(log.Contains("no items to build a list of"));
  EXPECT_FALSE(empty->sampleScrollView);
}

}  // namespace
}  // namespace game
