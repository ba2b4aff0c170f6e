// The first scene "Start" as the content builds it: the loading overlay lets touches through once
// it finishes at 7 s (a domestic edition's advert start takes it away), and the start screen
// plays once it is gone and a first start's privacy question is answered (the drive-in as the
// overlay's fade ends or 0.5 s after a later answer, the title with its glint sweeping over the
// sign's board); a touch of its pulsing button leads through the loader to "Map"; and no scene
// gives a canvas that a black transition swaps a canvas of its own (the cover would vanish with
// it).
#include "content/game/start_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "content/kits/host/ad_manager_start.h"
#include "content/scenes.h"
#include "foundation/services/scene_loader.h"
#include "host/adverts/ad_manager.h"
#include "host/adverts/loading_anim.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "presentation/effects/progress_bars.h"
#include "presentation/screens/start_screen.h"
#include "presentation/screens/transitions.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/test_world.h"

namespace content {
namespace {

using namespace platform;

class StartSceneTest : public test_support::WorldTest {
 protected:
  // A player who consented in an earlier run: the privacy page stays away.
  void SetUp() override {
    if (returningPlayer) Prefs::SetInt("Privacy consent", 1);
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
  bool returningPlayer = true;
};

// The glint's rect lies outside the sign's board (its mask), where nothing of it shows.
bool OutsideTheBoard(GameObject* glint, GameObject* board) {
  const Rect g = RectOf(glint)->worldBox(), b = RectOf(board)->worldBox();
  return g.xMax() <= b.xMin() || g.xMin() >= b.xMax();
}

TEST_F(StartSceneTest, TheScreenPlaysOnceTheOverlayIsGoneAndItsButtonLeadsToTheMap) {
  RunToFrame(400);  // under the overlay: the street stands still
  EXPECT_TRUE(Find("CheTing")->activeSelf()) << "parked";
  EXPECT_FALSE(Find("CheJinRu")->activeSelf());
  EXPECT_FALSE(Get<game::ViewItemDisplay>("LeftView")->isShowing());
  EXPECT_FALSE(Find("TitleGroup")->activeSelf());
  EXPECT_EQ(log.Count("play sound:开车"), 0);

  RunToFrame(460);  // finished at 7 s, faded at 7.5 s: the drive-in
  EXPECT_TRUE(Get<game::ViewItemDisplay>("LeftView")->isShowing());
  EXPECT_TRUE(Find("CheJinRu")->activeSelf()) << "driving in";
  EXPECT_FALSE(Find("TitleGroup")->activeSelf());
  EXPECT_EQ(log.Count("play sound:开车"), 1);

  GameObject* glint = Find("Glint");
  GameObject* board = Find("GlintBoard");
  RunToFrame(580);  // the title 2 s later, its glint sweeping over the board
  EXPECT_TRUE(Find("TitleGroup")->activeSelf());
  EXPECT_TRUE(OutsideTheBoard(glint, board)) << "it comes in from beyond the board";
  bool overTheBoard = false;
  for (int frame = 580; frame < 700; ++frame) {
    StepFrames(1);
    overTheBoard = overTheBoard || !OutsideTheBoard(glint, board);
  }
  EXPECT_TRUE(overTheBoard);
  EXPECT_TRUE(OutsideTheBoard(glint, board)) << "and ends hidden beyond it";

  RunToFrame(710);
  EXPECT_FALSE(Find("CheJinRu")->activeSelf());
  EXPECT_TRUE(Find("CheTing")->activeSelf());
  EXPECT_GT(Get<Image>("TitleRibbon")->fillAmount(), 0.8f);
  for (GameObject* card : {Find("DetailView")->transform()->GetChild(0)->gameObject(),
                           Find("DetailView2")->transform()->GetChild(0)->gameObject()})
    EXPECT_EQ(card->GetComponent<CanvasGroup>()->alpha(), 1) << "the details are up";
  EXPECT_TRUE(Get<game::ViewItemDisplay>("Badge")->isShowing());
  EXPECT_EQ(log.Count("play sound:开车"), 1);
  EXPECT_EQ(log.Count("play sound:泡泡"), 1);
  EXPECT_TRUE(fakes.audio->musicPlaying());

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

TEST_F(StartSceneTest, TheLoadingOverlayHoldsTouchesBackForSevenSecondsThenFadesAway) {
  StepFrames(2);  // built at the end of the first frame, started in the second
  game::LoadingAnim* overlay = game::LoadingAnim::Instance();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(overlay->playing());
  int finished = 0;
  overlay->finEvent.AddListener([&finished] { ++finished; });
  auto* fill = Get<Image>("Fill");
  ASSERT_NE(fill, nullptr);
  EXPECT_LT(fill->fillAmount(), 0.05f);

  RunToFrame(300);  // the start screen is up, the bar half full, the button under the overlay
  EXPECT_NEAR(fill->fillAmount(), 5.0f / 7, 0.05f);
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(Get<RectTransform>("StartBtn")));
  EXPECT_FALSE(Get<game::StartSceneTemplate>("StartScreen")->started()) << "the touch is held";
  EXPECT_EQ(log.Count("play sound:琴"), 0);
  EXPECT_EQ(finished, 0);

  RunToFrame(421);
  EXPECT_EQ(finished, 0);
  RunToFrame(424);  // 7 s after its start: full, finished once, touches pass while it fades
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
  EXPECT_EQ(finished, 1);
  auto* group = Find("LoadingAnim")->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FALSE(group->blocksRaycasts);
  EXPECT_GT(group->alpha(), 0.5f);
  finger.Tap(test_support::ScreenPointOf(Get<RectTransform>("StartBtn")));
  EXPECT_TRUE(Get<game::StartSceneTemplate>("StartScreen")->started());

  RunToFrame(455);  // gone half a second later
  EXPECT_EQ(group->alpha(), 0);
  EXPECT_EQ(finished, 1);
}

// A first start whose privacy question is answered only at 10 s, long after the loading overlay
// has gone: the opening waits under the dialog, and the drive-in and the title play after the
// answer, as they play after the overlay when the answer comes first. Most editions ask on the
// consent page; Ambery opens its personalisation page at the start instead.
struct LateAnswer {
  game::AdSeam::ADType edition;
  const char* button;  // the answer
};

void PrintTo(const LateAnswer& c, std::ostream* out) { *out << c.button; }

class LateConsentTest : public StartSceneTest, public ::testing::WithParamInterface<LateAnswer> {
 protected:
  void SetUp() override {
    SetEdition(GetParam().edition);
    returningPlayer = false;
    StartSceneTest::SetUp();
  }
  void TearDown() override {
    SetEdition(game::AdSeam::ADType::Quillon);
    StartSceneTest::TearDown();
  }
  // Nothing of the opening has started: the parked car, no side panel, no title, no sound.
  void ExpectStillHeld(int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    EXPECT_TRUE(Find("CheTing")->activeSelf());
    EXPECT_FALSE(Find("CheJinRu")->activeSelf());
    EXPECT_FALSE(Get<game::ViewItemDisplay>("LeftView")->isShowing());
    EXPECT_FALSE(Get<game::ViewItemDisplay>("RightView")->isShowing());
    EXPECT_FALSE(Find("TitleGroup")->activeSelf());
    EXPECT_EQ(log.Count("play sound:开车"), 0);
  }
};

TEST_P(LateConsentTest, TheOpeningWaitsForTheAnswerAndPlaysOnceItIsGiven) {
  constexpr int kAnswer = 600;  // 10 s
  StepFrames(2);
  GameObject* answer = Find(GetParam().button);
  ASSERT_TRUE(answer->activeInHierarchy()) << "the first start asks";
  for (int frame = 2; frame < kAnswer; frame += 10) {
    RunToFrame(frame);
    ExpectStillHeld(frame);
    if (HasFailure()) return;
  }
  RunToFrame(kAnswer);
  GameObject* overlay = Find("LoadingAnim");
  EXPECT_TRUE(!overlay->activeInHierarchy() || overlay->GetComponent<CanvasGroup>()->alpha() == 0)
      << "the overlay went";
  ASSERT_TRUE(answer->activeInHierarchy()) << "still asking";
  test_support::Pointer().Tap(test_support::ScreenPointOf(RectOf(answer)));
  EXPECT_FALSE(answer->activeInHierarchy()) << "answered";

  RunToFrame(kAnswer + 25);  // the drive-in comes 0.5 s after the answer
  ExpectStillHeld(kAnswer + 25);
  RunToFrame(kAnswer + 36);
  EXPECT_TRUE(Find("CheJinRu")->activeSelf()) << "driving in";
  EXPECT_TRUE(Get<game::ViewItemDisplay>("LeftView")->isShowing());
  EXPECT_EQ(log.Count("play sound:开车"), 1);
  EXPECT_FALSE(Find("TitleGroup")->activeSelf());
  RunToFrame(kAnswer + 145);  // the title 2 s after the drive-in
  EXPECT_FALSE(Find("TitleGroup")->activeSelf());
  RunToFrame(kAnswer + 160);
  EXPECT_TRUE(Find("TitleGroup")->activeSelf());
  EXPECT_FALSE(Find("PrivacyPolicyView")->activeInHierarchy()) << "the dialog is gone";
  RunToFrame(kAnswer + 290);
  EXPECT_TRUE(Get<game::ViewItemDisplay>("Badge")->isShowing()) << "the details are up";
  EXPECT_EQ(log.Count("play sound:开车"), 1);
}

INSTANTIATE_TEST_SUITE_P(FirstStarts, LateConsentTest,
                         ::testing::Values(LateAnswer{game::AdSeam::ADType::Quillon, "ComitBtn"},
                                           LateAnswer{game::AdSeam::ADType::Ambery, "StartButton"}),
                         [](const auto& info) { return std::string(info.param.button); });

// A domestic edition's advert start (once consent is given) switches the overlay off: the start
// button answers as soon as the screen is up, and the drive-in plays then.
class DomesticStartTest : public StartSceneTest {
 protected:
  void SetUp() override {
    SetEdition(game::AdSeam::ADType::Fenwick);
    returningPlayer = false;
    StartSceneTest::SetUp();
  }
  void TearDown() override {
    SetEdition(game::AdSeam::ADType::Quillon);
    StartSceneTest::TearDown();
  }
};

TEST_F(DomesticStartTest, TheAdvertStartTakesTheOverlayAway) {
  StepFrames(1);
  ASSERT_NE(game::MyADManager::Instance(), nullptr);
  EXPECT_TRUE(Find("LoadingAnim")->activeSelf()) << "until the advert start";
  StepFrames(1);  // the scene started
  ASSERT_TRUE(Find("ComitBtn")->activeInHierarchy()) << "the first run asks for consent";
  test_support::Pointer().Tap(test_support::ScreenPointOf(Get<RectTransform>("ComitBtn")));
  EXPECT_TRUE(Find("LoadingAnim")->activeSelf());
  EXPECT_EQ(log.Count("play sound:开车"), 0) << "held back under the overlay";
  Advance(1);  // the store's authority asked, the advert start 0.7 s later
  EXPECT_FALSE(Find("LoadingAnim")->activeSelf());
  Advance(0.6);
  EXPECT_EQ(log.Count("play sound:开车"), 1) << "the drive-in 0.5 s after the overlay went";

  RunToFrame(300);
  test_support::Pointer finger;
  finger.Tap(test_support::ScreenPointOf(Get<RectTransform>("StartBtn")));
  EXPECT_TRUE(Get<game::StartSceneTemplate>("StartScreen")->started());
}

// The roots of the first scene as they are created: the kept ones first in hierarchy order, so
// what is built later finds them at its creation.
std::vector<std::string> RootNames(World& world) {
  std::vector<std::string> names;
  for (GameObject* go : world.roots()) names.push_back(go->name());
  return names;
}

TEST_F(StartSceneTest, TheFirstSceneKeepsItsOrderAndEachKeptObjectOnceWhenOpenedAgain) {
  StepFrames(2);
  const std::vector<std::string> roots = RootNames(world());
  std::vector<std::string> order;
  for (const char* name : {"ADManagerCanvas", "Start", "Canvas_Start_Ambery_overseas",
                           "PrivacyCanvas", "LoadingAnim", "Canvas_StartScreen", "PromoDialogs"}) {
    const auto at = std::find(roots.begin(), roots.end(), name);
    ASSERT_NE(at, roots.end()) << name;
    order.push_back(name);
  }
  std::vector<std::size_t> places;
  for (const std::string& name : order)
    places.push_back(std::find(roots.begin(), roots.end(), name) - roots.begin());
  EXPECT_TRUE(std::is_sorted(places.begin(), places.end()));

  // Opened again through the loader, as a player returning to it would.
  game::MySceneLoader::LoadScene("Start");
  for (int i = 0; i < 300 && Active() != "Loading"; ++i) StepFrames(1);
  for (int i = 0; i < 600 && Active() != "Start"; ++i) StepFrames(1);
  ASSERT_EQ(Active(), "Start");
  Advance(1);
  for (const char* name :
       {"MyADManager", "Start", "Canvas_Start_Ambery_overseas", "PromoDialogs", "LoadingAnim"}) {
    int n = 0;
    for (Transform* t : FindObjectsOfType<Transform>(true)) n += t->gameObject()->name() == name;
    EXPECT_EQ(n, 1) << name;
  }
  EXPECT_EQ(FindObjectsOfType<game::MySceneLoader>(true).size(), 1u);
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
