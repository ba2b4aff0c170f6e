// Authoring components: scale folding, images to sprite renderers, renaming, editor-only content.
#include "foundation/scene_components/authoring.h"

#include <gtest/gtest.h>

#include "platform/image/sprite.h"
#include "platform/scene2d/sprite_renderer.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/scene_kit.h"
#include "tests/support/platform/expect_near.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::ChangeScaleScript;
using game::Image2SpriteRenderer;
using game::MyEditorScriptCtrl;
using game::RenameTools;

class Authoring : public test_support::WorldTest {};

// ---------------------------------------------------------------------------------- scales

// Three levels under a holder: root (scaled), a scaled child with a scaled grandchild, and a
// child stretched over the root.
struct Tree {
  // The stretched rectangle is kept apart from the other three in the checks, because its size
  // follows the root and its corners do move.
  RectTransform *root, *child, *grandchild, *stretched;
  ChangeScaleScript* script;
};

// Builds scales that differ by axis and by level, so a fold that mixes up axes or skips a level
// shows. The child's scale on screen is 2 * 0.5 = 1 across and 1.5 * 2 = 3 up.
Tree MakeTree(const std::string& name) {
  Tree t;
  RectTransform* holder = kit::Rect(name, nullptr, {0, 0}, {1000, 1000});
  t.root = kit::Rect("Root", holder, {40, -20}, {200, 100});
  t.root->SetLocalScale({2, 1.5f, 1});
  t.child = kit::Rect("Child", t.root, {30, 10}, {50, 40});
  t.child->SetLocalScale({0.5f, 2, 1});
  // The child's pivot is a corner and not the centre, so a fold that places rectangles by their
  // centres would shift it.
  t.child->SetPivot({0, 1});
  t.grandchild = kit::Rect("Grandchild", t.child, {5, -5}, {10, 12});
  t.grandchild->SetLocalScale({3, 3, 1});
  t.stretched = kit::Stretch("Stretched", t.root, 10);
  t.stretched->SetLocalScale({1.25f, 1.25f, 1});
  t.script = t.root->gameObject()->AddComponent<ChangeScaleScript>();
  return t;
}

// Gives the world corners that folding must leave in place. The stretched child is left out: it
// shows 180 * 1.25 * 2 = 450 units wide before, and 400 - 20 = 380 after.
std::vector<std::array<Vector3, 4>> FixedCorners(const Tree& t) {
  return {t.root->GetWorldCorners(), t.child->GetWorldCorners(), t.grandchild->GetWorldCorners()};
}

// Shared by both ways of folding, so they are held to the same result. Equal corners together with
// scales of one mean that the sizes took over the scales: the root goes from 200 by 100 to 400 by
// 150, and the child from 50 by 40 to 50 by 120.
void ExpectFolded(const Tree& t, const std::vector<std::array<Vector3, 4>>& before) {
  const auto after = FixedCorners(t);
  for (std::size_t r = 0; r < before.size(); ++r)
    for (int i = 0; i < 4; ++i) test_support::ExpectNear(after[r][i], before[r][i], 1e-3f);
  for (RectTransform* rect : {t.root, t.child, t.grandchild, t.stretched})
    EXPECT_EQ(rect->localScale(), Vector3(1, 1, 1)) << rect->gameObject()->name();
  EXPECT_EQ(t.stretched->sizeDelta(), Vector2(-20, -20));  // follows its parent, as it was
  EXPECT_EQ(t.stretched->transform()->parent(), t.root);
  EXPECT_EQ(t.root->childCount(), 2);
  EXPECT_EQ(t.root->children()[0], t.child);  // sibling order kept
}

TEST_F(Authoring, ChangeScaleFoldsScalesIntoSizesThroughATemporaryObject) {
  Tree t = MakeTree("Holder");
  const auto before = FixedCorners(t);
  t.script->ChangeScale();
  ExpectFolded(t, before);
  // The holder must be left with the root as its single child, so nothing temporary stays beside
  // it.
  EXPECT_EQ(t.root->parent()->childCount(), 1);  // "tempGO" is gone at once
  EXPECT_EQ(GameObject::Find("tempGO"), nullptr);
}

TEST_F(Authoring, ChangeScale2MultipliesTheScalesDownToTheSameResult) {
  Tree t = MakeTree("Holder");
  const auto before = FixedCorners(t);
  // Starts at the root with a scale of one, so the root's own scale is the first factor passed on
  // to its children.
  t.script->ChangeScale2(t.root, {1, 1, 1});
  ExpectFolded(t, before);
}

TEST_F(Authoring, ScaleCallBackGivesThePictureItsNativeSizeAndKeepsTheShownSize) {
  Image* img = kit::Image("Pic", nullptr, {0, 0}, {100, 60});
  img->SetSprite(kit::SolidSprite({255, 0, 0, 255}, 40, 20));
  img->transform()->SetLocalScale({1.5f, 1, 1});
  auto* script = img->gameObject()->AddComponent<ChangeScaleScript>();
  const auto before = img->rectTransform()->GetWorldCorners();
  script->ScaleCallBack();
  EXPECT_EQ(img->rectTransform()->rect().size(), Vector2(40, 20));
  // The picture showed 100 * 1.5 = 150 by 60 units. At its native 40 by 20 this takes scales of
  // 150 / 40 = 3.75 and 60 / 20 = 3.
  test_support::ExpectNear(img->transform()->localScale(), Vector3(3.75f, 3, 1), 1e-5f);
  const auto after = img->rectTransform()->GetWorldCorners();
  for (int i = 0; i < 4; ++i) test_support::ExpectNear(after[i], before[i], 1e-3f);
}

// ---------------------------------------------------------------------------------- sprites

TEST_F(Authoring, Image2SpriteRendererSwapsImagesForSpriteRenderersAndDropsRectangles) {
  Image* top = kit::Image("Top", nullptr, {10, 20}, {50, 50});
  top->SetSprite(kit::SolidSprite({1, 2, 3, 255}));
  Image* hidden = kit::Image("Hidden", top, {5, 5}, {20, 20});
  hidden->SetSprite(kit::SolidSprite({4, 5, 6, 255}));
  // An inactive child shows that the tool reaches switched-off objects as well. The searches below
  // pass true for the same reason.
  hidden->gameObject()->SetActive(false);
  // The sprites and objects are noted before Exec, because the images that lead to them are
  // destroyed by it.
  const std::shared_ptr<Sprite> topSprite = top->sprite(), hiddenSprite = hidden->sprite();
  GameObject *topGo = top->gameObject(), *hiddenGo = hidden->gameObject();
  auto* tool = topGo->AddComponent<Image2SpriteRenderer>();

  tool->Exec();
  EXPECT_TRUE(topGo->GetComponentsInChildren<Image>(true).empty());  // removed at once
  ASSERT_NE(topGo->GetComponent<SpriteRenderer>(), nullptr);
  ASSERT_NE(hiddenGo->GetComponent<SpriteRenderer>(), nullptr);
  EXPECT_EQ(topGo->GetComponent<SpriteRenderer>()->sprite, topSprite);
  EXPECT_EQ(hiddenGo->GetComponent<SpriteRenderer>()->sprite, hiddenSprite);

  // Taken between the two steps: Exec2 replaces the rectangles with plain transforms, and the
  // child must keep its place in the world through that.
  const Vector3 place = hiddenGo->transform()->position();
  tool->Exec2();
  EXPECT_TRUE(topGo->GetComponentsInChildren<RectTransform>(true).empty());
  EXPECT_EQ(hiddenGo->transform()->parent(), topGo->transform());
  test_support::ExpectNear(hiddenGo->transform()->position(), place, 1e-4f);
}

// ---------------------------------------------------------------------------------- names

TEST_F(Authoring, RenameToolsNamesChildrenFromThePrefixAndStartIndex) {
  GameObject* parent = Make("item_");
  for (int i = 0; i < 3; ++i) Make("x", parent);
  auto* rename = parent->AddComponent<RenameTools>();
  EXPECT_EQ(rename->Prefix, "name_");
  // Replaces the default prefix with the name of the object that carries the component, here
  // item_. ResetName then appends a number counting up from startIndex.
  rename->GetPrefix();
  rename->startIndex = 1;
  rename->ResetName();
  std::vector<std::string> names;
  for (Transform* child : parent->transform()->children())
    names.push_back(child->gameObject()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"item_1", "item_2", "item_3"}));
  int finished = 0;
  rename->finEvent.AddListener([&] { ++finished; });
  rename->Finish();
  EXPECT_EQ(finished, 1);
}

TEST_F(Authoring, MyEditorScriptCtrlSwitchesItsObjectOffWhenPlayingOnTheEditor) {
  for (bool isPlayOnEditor : {true, false}) {
    // The flag is set inside Build, before the object is handed over. The test steps no frame
    // afterwards, so the switch must have happened by the time Build returns.
    GameObject* go = Build([&] {
      GameObject* made = Make("EditorOnly");
      made->AddComponent<MyEditorScriptCtrl>()->isPlayOnEditor = isPlayOnEditor;
      return made;
    });
    EXPECT_EQ(go->activeSelf(), !isPlayOnEditor) << isPlayOnEditor;
  }
}

// Scene content names its components by text, so each of these names must still create a
// component. A renamed or unregistered type comes back as null.
TEST_F(Authoring, NamesKeptForSceneContentExist) {
  GameObject* go = Make("Content");
  for (const char* type : {"Mark", "EditorMarkPos", "EffectShow", "HideAnim", "DelayFun",
                           "FindProject", "TextureEditor", "Test", "TestLine", "TestTouchBtn",
                           "SendTest", "ReceiveTest", "TxtHandle", "Texture2DSL"})
    EXPECT_NE(go->AddComponent(std::string_view(type)), nullptr) << type;
}

}  // namespace
