// The level-select map and the scene menu, tapped like a player taps them: the set-up (saves,
// open levels, wiring, the player on the last level's mark), one choice per scene with its zoom,
// effect, jump or walk, sound and delayed load, and the menu's throttled load.
#include "progression/map/level_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes.h"
#include "foundation/data/player_save_data.h"
#include "foundation/services/scene_loader.h"
#include "platform/audio/recorder.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/tweens/ui_move_path.h"
#include "presentation/views/scale_controller.h"
#include "progression/map/map_hub.h"
#include "progression/state/total_game_manager.h"
#include "tests/support/platform/media_fakes.h"
#include "tests/support/platform/pointer.h"
#include "tests/support/platform/probes.h"
#include "tests/support/platform/test_world.h"
#include "tests/support/platform/ui_scene.h"

namespace {
using namespace platform;
using game::MapManager;
using game::MapSceneTemplate;
using game::PlayerSaveData;
using game::TotalGameManager;
using test_support::SoundCount;
using test_support::TapOn;
namespace ui = test_support::ui;

// Every test steps a simulated clock and reads the results back from stored prefs, recorded
// sounds, the log, positions and the active scene's name. MakeMap builds the map in code and
// leaves its parts in the fixture's pointers, so it has to run before MarkAt and HeroAt, which go
// through the map pointer. A frame is then stepped to let the components start, and only then come
// the taps. The scene menu's test builds its own small canvas instead. Consecutive Advance calls
// add up, so a comment such as "1.1 s" gives the time since the tap.
constexpr int kLevels = 5;

class LevelMapTest : public test_support::WorldTest {
 protected:
  void SetUp() override {
    content::RegisterScenes(world());  // the scene loader's template
    // Empty scenes under real names: a test that ends in a load can tell it finished because the
    // active scene's name changes from "Here" to another of these.
    for (const char* scene : {"Here", "Next", "KeJi"}) AddScene(scene, [] {});
    world().scenes().LoadScene("Here");
    StepFrames(1);
  }
  // The map: level i's button at (-400 + 200 i, 200), its mark 300 units below; the player mark
  // with a jump under it; the zoom on the canvas.
  MapSceneTemplate* MakeMap(MapSceneTemplate::MoveType type, bool withState = true) {
    map = Build([&] {
      // Without the state object tgm stays null, so a test that passes false must not go through
      // it.
      if (withState) tgm = Make("State")->AddComponent<TotalGameManager>();
      Canvas* canvas = ui::ScreenCanvas();
      auto* made = ui::Rect("Map", canvas, {0, 0}, {1920, 1080})
                       ->gameObject()
                       ->AddComponent<MapSceneTemplate>();
      made->moveType = type;
      made->targetTran = ui::Rect("Target", canvas, {100, 0}, {10, 10})->transform();
      // Buttons and marks grow together, so one index stands for the same level in both. The five
      // columns run from x = -400 to x = 400.
      for (int i = 0; i < kLevels; ++i) {
        made->buttons.emplace_back(
            ui::Button("Btn" + std::to_string(i), canvas, {-400.0f + 200 * i, 200}, {120, 80}));
        made->marks.emplace_back(
            ui::Image("Mark" + std::to_string(i), canvas, {-400.0f + 200 * i, -100}, {60, 60})
                ->transform());
      }
      Image* hero = ui::Image("Hero", canvas, {0, 300}, {50, 50});
      hero->gameObject()->AddComponent<CanvasGroup>();
      jump = ui::Image("Body", hero)->gameObject()->AddComponent<game::UIJumpAnim>();
      made->playerMark = hero->transform();
      made->yingZi = ui::Image("Shadow", canvas, {0, 0}, {50, 20})->transform();
      made->yingZi->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
      // The effect stays inactive under the canvas as a template; a choice puts a copy of it under
      // the chosen button.
      made->EffectGO = ui::Image("Effect", canvas, {0, 0}, {10, 10})->gameObject();
      made->EffectGO->SetActive(false);
      made->scaleController = canvas->gameObject()->AddComponent<game::ScaleController>();
      // These limits are far tighter than the aim that a button's offset gives, so the clamping
      // shows in the zoom test.
      made->xMin = -300;
      made->xMax = 300;
      made->yMin = -100;
      made->yMax = 100;
      // Two names for five levels, on purpose: levels 0 and 1 have a scene, while level 3 shows
      // what is used when the list is too short.
      made->sceneNames = {"Next", "Next"};
      made->liZi = Make("Sparkle")->AddComponent<ParticleSystem>();
      made->liZi->gameObject()->SetActive(false);
      // Only a walking map gets a path, so walker stays null in the tests that use Fade.
      if (type == MapSceneTemplate::MoveType::Move) MakePath(made);
      return made;
    });
    return map;
  }
  // One path segment of two points between neighbouring marks.
  void MakePath(MapSceneTemplate* made) {
    walker = made->gameObject()->AddComponent<game::PathMovementItem>();
    walker->movePath = made->gameObject()->AddComponent<game::UIMovePath>();
    walker->movePath->timeArray = {2};
    // Five marks have four gaps. Segment s runs from mark s to mark s + 1, and its points are
    // named by segment and position, so P31 is the second point of segment 3.
    for (int s = 0; s < kLevels - 1; ++s) {
      GameObject* segment = Make("Segment" + std::to_string(s));
      walker->pathPackArray.emplace_back(segment->transform());
      for (int p = 0; p < 2; ++p) Make("P" + std::to_string(s) + std::to_string(p), segment);
    }
  }
  Vector3 MarkAt(int i) const { return map->marks[i]->position(); }
  Vector3 HeroAt() const { return map->playerMark->position(); }
  bool Loading() const {
    // The loader's instance may not exist before a load is asked for, so the pointer is tested
    // before its flag is read.
    return game::MySceneLoader::SceneLoaderInstance &&
           game::MySceneLoader::SceneLoaderInstance->Loading;
  }

  test_support::MediaFakes fakes;
  test_support::Pointer finger;
  TotalGameManager* tgm = nullptr;
  MapSceneTemplate* map = nullptr;
  game::UIJumpAnim* jump = nullptr;
  game::PathMovementItem* walker = nullptr;
};

TEST_F(LevelMapTest, TheSetUpSavesOpensEveryLevelAndNamesAndWiresTheButtons) {
  tgm = nullptr;
  MakeMap(MapSceneTemplate::MoveType::Fade);
  // The amount is changed after the build but before the first frame, so finding it in the prefs
  // shows that the save happened during that frame.
  tgm->goldCoin = 1234;
  StepFrames(1);
  EXPECT_EQ(Prefs::GetInt("goldCoin"), 1234);  // saved before the first frame
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 99);
  PlayerSaveData::SetPassedLevel(3);
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 99);  // only ever raised
  for (int i = 0; i < kLevels; ++i) {
    // The fixture named them "Btn0" and "Mark0"; the set-up renames both to the bare level number.
    EXPECT_EQ(map->buttons[i]->objectName(), std::to_string(i));
    EXPECT_EQ(map->marks[i]->gameObject()->name(), std::to_string(i));
    // MakeMap creates the marks as plain images, so this button was added by the set-up. It is
    // what makes a tap on a mark work.
    EXPECT_NE(map->marks[i]->GetComponent<Button>(), nullptr);
  }
  Advance(1.1);
  EXPECT_NEAR(map->yingZi->GetComponent<CanvasGroup>()->alpha(), 0, 1e-4);
  Advance(0.7);  // 1.2 s, then 0.5 s of fade
  EXPECT_NEAR(map->yingZi->GetComponent<CanvasGroup>()->alpha(), 1, 1e-4);
}

TEST_F(LevelMapTest, ThePlayerStartsOnTheLastLevelsMarkClampedOntoTheMarks) {
  // Pairs of stored level and expected mark. 9 lies beyond the five marks, so it lands on the last
  // one, 4.
  for (const auto& [stored, mark] : std::vector<std::pair<int, int>>{{0, 0}, {2, 2}, {9, 4}}) {
    SCOPED_TRACE(stored);
    PlayerSaveData::SetLastLevel(stored);
    MakeMap(MapSceneTemplate::MoveType::Fade);
    StepFrames(1);
    EXPECT_EQ(HeroAt(), MarkAt(mark));
    // The buttons and marks are siblings of the map, so the whole root goes, and a frame passes
    // before the next round builds another map.
    Destroy(map->gameObject()->transform()->root()->gameObject());
    StepFrames(1);
  }
}

TEST_F(LevelMapTest, AMarksTapChoosesItsLevelOnceAndTheZoomIsAimedClampedPerAxis) {
  MakeMap(MapSceneTemplate::MoveType::Fade);
  StepFrames(1);
  // The tap goes to the mark, not to the button above it; both lead to the same choice.
  TapOn(map->marks[3], finger);
  EXPECT_TRUE(map->LevelBtnIsClicked);
  EXPECT_EQ(PlayerSaveData::GetLastLevel(), 3);
  EXPECT_EQ(tgm->levelIndex, 3);
  EXPECT_EQ(map->levelName, "Lv1");  // no scene name for level 3
  EXPECT_EQ(SoundCount(*fakes.audio, "进关"), 1);
  // Button 3 stands 100 units right of the target and 200 above it: (-100, -200) / 0.01 in
  // world units, clamped per axis.
  const Vector3 aim =
      -(map->buttons[3]->transform()->position() - map->targetTran->position()) / 0.01f;
  // Across, the expected value is the computed aim put through the same limits. Upwards, the aim
  // overshoots so far that it must sit exactly on yMin, and the depth passes through unclamped.
  EXPECT_FLOAT_EQ(map->scaleController->zoomPos.x, std::clamp(aim.x, -300.0f, 300.0f));
  EXPECT_FLOAT_EQ(map->scaleController->zoomPos.y, -100);
  EXPECT_FLOAT_EQ(map->scaleController->zoomPos.z, aim.z);
  EXPECT_EQ(map->buttons[3]->transform()->childCount(), 1);  // the effect's copy
  TapOn(map->buttons[1], finger);                            // a second choice
  // The first choice locks the map: the stored level, the sound count and the second button's
  // children all stay as they were.
  EXPECT_EQ(PlayerSaveData::GetLastLevel(), 3);
  EXPECT_EQ(SoundCount(*fakes.audio, "进关"), 1);
  EXPECT_EQ(map->buttons[1]->transform()->childCount(), 0);
}

TEST_F(LevelMapTest, TheJumpOutAndInThenTheSparkleSoundAndLoad) {
  MakeMap(MapSceneTemplate::MoveType::Fade);
  map->soundName = "欢呼";
  // The key is planted so that its removal can be seen. It must survive the wait and disappear
  // once the load begins.
  Prefs::SetInt("StartFromLv1", 1);
  StepFrames(1);
  const Vector3 start = HeroAt();
  TapOn(map->buttons[1], finger);
  Advance(0.2);
  EXPECT_GT(HeroAt().y, start.y);  // up and out
  Advance(0.2);                    // 0.4 s
  EXPECT_NEAR(map->playerMark->GetComponent<CanvasGroup>()->alpha(), 0, 0.05);
  Advance(0.5);  // 0.9 s: back in at mark 1
  EXPECT_NEAR(HeroAt().x, MarkAt(1).x, 1e-3);
  // At 0.9 s the player is already above its new mark but the sparkle and cheer are still to come;
  // both have happened by 1.1 s.
  EXPECT_FALSE(map->liZi->gameObject()->activeSelf());
  EXPECT_EQ(SoundCount(*fakes.audio, "欢呼"), 0);
  Advance(0.2);  // 1.1 s
  EXPECT_TRUE(map->liZi->isPlaying());
  EXPECT_EQ(SoundCount(*fakes.audio, "欢呼"), 1);
  EXPECT_NEAR(HeroAt().y, MarkAt(1).y, 1e-3);
  Advance(1.3);  // 2.4 s
  // Checked on both sides of the moment: no load at 2.4 s, loading at 2.6 s.
  EXPECT_FALSE(Loading());
  EXPECT_TRUE(Prefs::HasKey("StartFromLv1"));
  Advance(0.2);
  EXPECT_TRUE(Loading());
  EXPECT_FALSE(Prefs::HasKey("StartFromLv1"));
  Advance(8);
  EXPECT_EQ(world().scenes().activeScene()->name(), "Next");
}

TEST_F(LevelMapTest, TheWalkStartsFromTheStoredLevelClampedOntoTheMarks) {
  PlayerSaveData::SetLastLevel(9);
  MakeMap(MapSceneTemplate::MoveType::Move);
  StepFrames(1);
  TapOn(map->buttons[1], finger);
  std::string names;
  // The walk visits segments 3, 2 and 1, each from its far end. Segment 0 lies beyond mark 1 and
  // is left out.
  for (const auto& p : walker->movePath->posArray) names += p->objectName() + " ";
  EXPECT_EQ(names, "P31 P30 P21 P20 P11 P10 ");  // from mark 4 back to mark 1
  EXPECT_EQ(walker->currentPathIndex, 1);
}

TEST_F(LevelMapTest, ALevelWithoutButtonIsIgnoredAndWithoutGameStateTheChoiceStillLoads) {
  MakeMap(MapSceneTemplate::MoveType::Fade, false);
  StepFrames(1);
  EXPECT_TRUE(log.Contains("no game state"));
  // A level outside the lists must leave the map unlocked, or the valid choice that follows would
  // be ignored.
  map->LevelBtnClick(7);
  EXPECT_FALSE(map->LevelBtnIsClicked);
  EXPECT_TRUE(log.Contains("no button and mark for level 7"));
  map->LevelBtnClick(0);
  EXPECT_EQ(map->levelName, "Next");
  Advance(10);
  EXPECT_EQ(world().scenes().activeScene()->name(), "Next");
}

TEST_F(LevelMapTest, TheDebugOperations) {
  MakeMap(MapSceneTemplate::MoveType::Fade);
  // Switched off so that opening all levels automatically cannot hide the effect of clearing them.
  map->autoOpenAllLevel = false;
  map->ClearPassedLevel();
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), -1);
  map->AllLevelUnlock();
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 99);
  // A scale other than one makes the reset visible when the player mark is moved under mark 2.
  map->playerMark->SetLocalScale({2, 2, 2});
  map->PlayerMarkMove0(2);
  EXPECT_EQ(map->playerMark->parent(), map->marks[2].get());
  EXPECT_EQ(map->playerMark->localPosition(), Vector3::zero());
  EXPECT_EQ(map->playerMark->localScale(), Vector3::one());
}

// --- the scene menu

TEST_F(LevelMapTest, AMenuPressStoresTheGameStopsTheMenuAndLoadsOnceIn10Seconds) {
  MapManager* menu = nullptr;
  Build([&] {
    Canvas* canvas = ui::ScreenCanvas();
    RectTransform* pack = ui::Rect("Pack", canvas, {0, 0}, {1920, 1080});
    menu = pack->gameObject()->AddComponent<MapManager>();
    menu->pack = pack->transform();
    // Three buttons but two scene names, so the third button has no scene and must get no
    // listener.
    menu->btnArray = {ui::Button("A", pack, {-200, 0}), ui::Button("B", pack, {200, 0}),
                      ui::Button("C", pack, {0, 300})};
    menu->sceneNameArray = {"KeJi", "ZhiShengJi"};
    return 0;
  });
  // A leftover time scale from another scene would speed up the menu; the first frame must bring
  // it back to 1.
  SetTimeScale(3);
  StepFrames(1);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(menu->btnArray[2]->onClick.listenerCount(), 0);  // no scene for it
  // Called directly, because the first press stops the menu from taking pointer input and a second
  // tap could not get through.
  menu->ToScene("KeJi");
  EXPECT_FALSE(menu->pack->GetComponent<CanvasGroup>()->blocksRaycasts);
  EXPECT_EQ(Prefs::GetString("GameNameKey"), "KeJi");
  Advance(0.5);
  // The second press still overwrites the stored name, but its load is refused. The name and the
  // scene finally loaded therefore differ.
  menu->ToScene("ZhiShengJi");
  EXPECT_EQ(Prefs::GetString("GameNameKey"), "ZhiShengJi");
  Advance(0.9);  // 1.4 s after the first press
  EXPECT_FALSE(Loading());
  Advance(0.2);
  EXPECT_TRUE(Loading());
  Advance(8);
  EXPECT_EQ(world().scenes().activeScene()->name(), "KeJi");
}

}  // namespace
