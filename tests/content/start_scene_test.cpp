// The first scene "Start" as the content builds it: the start screen plays by itself, a touch of
// its pulsing button leads through the loader to "Map"; and no scene gives a canvas that a black
// transition swaps a canvas of its own (the cover would vanish with it).
#include "content/start_scene.h"

#include <gtest/gtest.h>

#include <string>

#include "content/scenes.h"
#include "platform/core/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "presentation/start_screen.h"
#include "presentation/transitions.h"
#include "presentation/view_display.h"
#include "presentation/view_item_display.h"
#include "tests/support/media_fakes.h"
#include "tests/support/pointer.h"
#include "tests/support/test_world.h"

namespace content {
namespace {

using namespace platform;

class StartSceneTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    RegisterScenes(world());
    world().scenes().LoadScene("Start");
  }
  // Runs until frame `frame` of the run (the runner's count: the scene is built before frame 1).
  void RunToFrame(int frame) {
    while (Time::frameCount() < frame) StepFrames(1);
  }
  // The object of that name, inactive ones included (the scene switches some off).
  static GameObject* Find(const char* name) {
    for (Transform* t : FindObjectsOfType<Transform>(true))
      if (t->gameObject()->name() == name) return t->gameObject();
    ADD_FAILURE() << "no object " << name;
    return nullptr;
  }
  template <class T>
  static T* Get(const char* name) {
    GameObject* go = Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  std::string Active() { return world().scenes().activeScene()->name(); }

  test_support::MediaFakes fakes;
};

TEST_F(StartSceneTest, TheScreenPlaysByItselfAndItsButtonLeadsToTheMap) {
  RunToFrame(100);
  EXPECT_TRUE(Get<game::ViewItemDisplay>("LeftView")->isShowing());
  EXPECT_TRUE(Find("CheJinRu")->activeSelf()) << "driving in";
  EXPECT_FALSE(Find("TitleGroup")->activeSelf());

  RunToFrame(280);
  EXPECT_FALSE(Find("CheJinRu")->activeSelf());
  EXPECT_TRUE(Find("CheTing")->activeSelf());
  EXPECT_TRUE(Find("TitleGroup")->activeSelf());
  EXPECT_GT(Get<Image>("TitleRibbon")->fillAmount(), 0.8f);
  for (GameObject* card : {Find("DetailView")->transform()->GetChild(0)->gameObject(),
                           Find("DetailView2")->transform()->GetChild(0)->gameObject()})
    EXPECT_EQ(card->GetComponent<CanvasGroup>()->alpha(), 1) << "the details are up";
  EXPECT_TRUE(Get<game::ViewItemDisplay>("Badge")->isShowing());
  EXPECT_EQ(log.Count("play sound:开车"), 1);
  EXPECT_EQ(log.Count("play sound:泡泡"), 1);
  EXPECT_TRUE(fakes.audio->musicPlaying());

  RunToFrame(299);
  auto* button = Get<RectTransform>("StartBtn");
  ASSERT_NE(button->localScale(), Vector3::one()) << "pulsing";
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(button));
  EXPECT_EQ(log.Count("play sound:琴"), 1);
  EXPECT_NE(GameObject::Find("StartBurst(Clone)"), nullptr);
  EXPECT_TRUE(Get<game::StartSceneTemplate>("StartScreen")->started());

  for (int i = 0; i < 600 && Active() != "Map"; ++i) StepFrames(1);
  EXPECT_EQ(Active(), "Map");
  EXPECT_EQ(log.Count("StartSceneTemplate: to scene \"Map\""), 1);
  EXPECT_NE(GameObject::Find("MyADManager"), nullptr) << "kept for the run";
  EXPECT_NE(GameObject::Find("Start"), nullptr) << "the game state, kept";
}

TEST_F(StartSceneTest, NoSceneSwapsACanvasWithACanvasOfItsOwn) {
  for (const std::string& name : SceneNames()) {
    SCOPED_TRACE(name);
    world().scenes().LoadScene(name);
    StepFrames(2);
    for (auto* t : FindObjectsOfType<game::BlackViewTransition>(true))
      for (const auto& swapped : {t->canvasOld, t->canvasNew})
        EXPECT_TRUE(!swapped || !swapped->GetComponent<Canvas>())
            << swapped->gameObject()->name() << " carries its own canvas";
  }
}

}  // namespace
}  // namespace content
