// Two reusable menus of levels and games, placed by scene content.
//
// `MapSceneTemplate`: a level-select map. Level button i and level mark i (each given a button)
// choose level i; the first choice of a scene wins. The player mark jumps out and back in at the
// chosen mark (`MoveType::Fade`) or walks the object's `PathMovementItem` path there from the
// last level chosen (`MoveType::Move`); the zoom position of `scaleController` is aimed at the
// chosen button (it is never zoomed here); 2.5 s later the level's scene loads ("Lv1" for a
// level without one). Stored: "LastLevel" (the last choice), "PassedLevel" (99 at every start
// with `autoOpenAllLevel`; only ever raised), "StartFromLv1" (deleted at the load).
//
//   map->buttons = {b0, b1, b2};  map->marks = {m0, m1, m2};  map->playerMark = hero;
//   map->sceneNames = {"Lv1", "Lv1", "Map"};  map->moveType = MapSceneTemplate::MoveType::Fade;
//
// `MapManager`: a menu of scene buttons; a press stops the menu taking input, stores the game's
// name and, at most once per 10 s, loads the scene 1.5 s later.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/event/event.h"

namespace platform {
class Button;
class GameObject;
class ParticleSystem;
class ScrollRect;
class Transform;
}  // namespace platform

namespace game {

class ScaleController;
class ViewDisplay;
class ViewItemDisplay;

class MapSceneTemplate : public platform::Behaviour {
  COMPONENT(MapSceneTemplate, platform::Behaviour)
 public:
  enum class MoveType { Move = 0, Fade = 1 };

  static constexpr std::string_view kFallbackScene = "Lv1";
  static constexpr std::string_view kChooseSound = "进关";
  static constexpr float kJumpHeight = 30;  // canvas units

  platform::Ref<platform::Transform> targetTran;  // where the chosen button is brought
  std::vector<platform::Ref<platform::Button>> buttons;
  std::vector<platform::Ref<platform::Transform>> marks;
  platform::Ref<platform::Transform> playerMark;  // a `UIJumpAnim` among its children
  std::vector<platform::Ref<ViewDisplay>> viewDisplays;
  std::vector<platform::Ref<ViewItemDisplay>> viewItemDisplays;
  platform::Ref<platform::GameObject> EffectGO;  // copied under the chosen button
  platform::Ref<platform::Transform> yingZi;     // the player mark's shadow
  MoveType moveType = MoveType::Move;
  platform::Ref<platform::ScrollRect> scrollRect;
  platform::Ref<ScaleController> scaleController;
  float xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // of the zoom position
  std::vector<std::string> sceneNames;
  bool autoOpenAllLevel = true;
  platform::Ref<platform::ParticleSystem> liZi;  // at the end of a jump
  std::string soundName;                         // 1 s after a choice, when set
  bool LevelBtnIsClicked = false;
  std::string levelName;  // the scene to load

  // The player mark onto the mark of the last level chosen (clamped onto the marks).
  void LoadData();
  // Chooses a level (once per scene); a level without button is ignored.
  void LevelBtnClick(int levelIndex);
  // Deletes "StartFromLv1" and loads `levelName`.
  void ToLevel();
  void AllLevelUnlock();
  void ClearPassedLevel();
  // The player mark under mark `index`, at local 0 and scale 1.
  void PlayerMarkMove0(int index);

 protected:
  void Start() override;

 private:
  void Wire(platform::Button* button, int level);
  void AimZoom(const platform::Transform* chosen);
  void MovePlayerMark(int levelIndex);
  int LastMark() const;
};

class MapManager : public platform::Behaviour {
  COMPONENT(MapManager, platform::Behaviour)
 public:
  static constexpr std::string_view kThrottleKey = "MapBtnClick";
  static constexpr float kThrottle = 10;
  static constexpr float kLoadDelay = 1.5f;

  std::vector<platform::Ref<platform::Button>> btnArray;
  std::vector<std::string> sceneNameArray;  // per button; buttons past its end stay unwired
  platform::Ref<platform::Transform> pack;  // stops taking input at a press
  platform::Event<> finEvent;

  void ToScene(const std::string& sceneName);
  void Play() {}
  void Finish() { finEvent.Invoke(); }

 protected:
  void Start() override;
};

}  // namespace game
