/*
 * Turns one press on a level button or mark into a timed run that ends in a scene load. `Start`
 * wires both lists to `LevelBtnClick`, which locks the map through `LevelBtnIsClicked`, moves the
 * player mark, stores the choice and schedules `ToLevel`. `levelName` carries the scene from the
 * click to that later call. The last level in `PlayerSaveData` links one visit to the next:
 * `LoadData` places the mark by it and a walk starts from it. `MapManager` is a simpler menu with
 * its own delay and throttle.
 */
#include "progression/map/level_map.h"

#include <algorithm>
#include <string>

#include "foundation/data/player_save_data.h"
#include "foundation/services/execution.h"
#include "foundation/services/scene_loader.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "foundation/utilities/object_tools.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/scale_controller.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"
#include "progression/map/map_hub.h"
#include "progression/state/total_game_manager.h"

namespace game {

REGISTER_COMPONENT(MapSceneTemplate, METHOD(LoadData), METHOD(LevelBtnClick), METHOD(ToLevel),
                   METHOD(AllLevelUnlock), METHOD(ClearPassedLevel), METHOD(PlayerMarkMove0))
REGISTER_COMPONENT(MapManager, METHOD(ToScene), METHOD(Play), METHOD(Finish))

namespace {
namespace Log = platform::Log;
using platform::Transform;

constexpr float kShadowDelay = 1.2f, kShadowFade = 0.5f;
// In seconds after the choice: the jump out ends at 0.25, the jump in starts at 0.5 and lasts 0.5,
// so it lands at 1, when the particles play. All of it is over before the load at 2.5.
constexpr float kJumpOut = 0.25f, kJumpInAt = 0.5f, kJumpIn = 0.5f, kArrivalAt = 1;
constexpr float kSoundDelay = 1, kLoadDelay = 2.5f;
constexpr std::string_view kStartFromLv1 = "StartFromLv1";

// Stops a `UIJumpAnim` on the mark or below it, inactive ones included, so that it does not work
// against the move that follows.
void StopJump(const Transform* mark) {
  if (auto* jump = mark->gameObject()->GetComponentInChildren<UIJumpAnim>(true)) jump->Stop();
}
}  // namespace

// --- MapSceneTemplate

void MapSceneTemplate::Start() {
  if (TotalGameManager* tgm = TotalGameManager::Instance())
    tgm->Save();
  else
    Log::Warning("MapSceneTemplate on '" + objectName() + "': no game state, nothing saved");
  if (autoOpenAllLevel) PlayerSaveData::SetPassedLevel(99);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (platform::Button* button = buttons[i].get()) Wire(button, static_cast<int>(i));
  // Mark i gets the same level number as button i, and a `Button` is added to a mark that has
  // none.
  for (std::size_t i = 0; i < marks.size(); ++i)
    if (Transform* mark = marks[i].get())
      Wire(MethodExtensionForObjects::GetOrAddComponent<platform::Button>(mark),
           static_cast<int>(i));
  for (const auto& view : viewDisplays)
    if (view) view->Show();
  for (const auto& view : viewItemDisplays)
    if (view) view->Show();
  MySuperInvoke::Run(kShadowDelay, Action(this, [this] {
                       if (yingZi) MyUGUI::Fade(yingZi.get(), 1.0f, kShadowFade);
                     }));
  LevelBtnIsClicked = false;
  LoadData();
}

void MapSceneTemplate::Wire(platform::Button* button, int level) {
  // The object is renamed to its level number and the click uses the number read back from that
  // name: level 3 becomes "3" and is parsed to 3. A name given in the scene is lost.
  button->gameObject()->SetName(std::to_string(level));
  const int parsed = ArrayTools::ToInt(button->gameObject()->name());
  button->onClick.AddListener(this, [this, parsed] { LevelBtnClick(parsed); });
}

int MapSceneTemplate::LastMark() const {
  const int last = static_cast<int>(marks.size()) - 1;
  // With 3 marks a stored level 7 gives 2 and a negative one gives 0. An empty list also gives 0,
  // which is no valid index then, so callers have to know that `marks` is not empty.
  return std::clamp(PlayerSaveData::GetLastLevel(), 0, std::max(last, 0));
}

void MapSceneTemplate::LoadData() {
  if (!playerMark) return;
  if (marks.empty() || !marks[LastMark()]) {
    Log::Warning("MapSceneTemplate on '" + objectName() + "': no mark to put the player on");
    return;
  }
  playerMark->SetPosition(marks[LastMark()]->position());
}

void MapSceneTemplate::LevelBtnClick(int levelIndex) {
  if (LevelBtnIsClicked) return;
  // Checked before the lock is set, so an unknown level leaves the map open for another choice.
  // The later steps index `buttons` and `marks` with this value unchecked.
  const bool known = levelIndex >= 0 && levelIndex < static_cast<int>(buttons.size()) &&
                     buttons[levelIndex] && levelIndex < static_cast<int>(marks.size()) &&
                     marks[levelIndex];
  if (!known) {
    Log::Warning("MapSceneTemplate on '" + objectName() + "': no button and mark for level " +
                 std::to_string(levelIndex) + ", ignored");
    return;
  }
  LevelBtnIsClicked = true;
  if (platform::ScrollRect* scroll = scrollRect.get()) {
    scroll->vertical = false;
    scroll->horizontal = false;
    scroll->StopMovement();
  }
  Transform* chosen = buttons[levelIndex]->transform();
  MyPlaySound::Play(kChooseSound);
  AimZoom(chosen);
  if (EffectGO) platform::Instantiate(*EffectGO, chosen);
  // Has to come before `SetLastLevel`: in walk mode the start is read from the stored last level,
  // which would otherwise already be the target, and the mark would not walk.
  MovePlayerMark(levelIndex);
  PlayerSaveData::SetLastLevel(levelIndex);
  if (TotalGameManager* tgm = TotalGameManager::Instance()) tgm->levelIndex = levelIndex;
  // With two scene names, level 1 takes the second and level 2 falls back to "Lv1".
  levelName = levelIndex < static_cast<int>(sceneNames.size()) ? sceneNames[levelIndex]
                                                               : std::string(kFallbackScene);
  if (!soundName.empty())
    MySuperInvoke::Run(kSoundDelay, Action(this, [this] { MyPlaySound::Play(soundName); }));
  // The method is given by its name, and it is also listed in the registration above, so a rename
  // has to cover both places.
  Invoke("ToLevel", kLoadDelay);
}

void MapSceneTemplate::AimZoom(const Transform* chosen) {
  if (!scaleController || !targetTran) return;
  // The sign is turned because the content moves, not the target: a button to the right of
  // `targetTran` gives a negative x, which brings it left.
  const platform::Vector3 v =
      -(chosen->position() - targetTran->position()) / CoordinateConversion::UIDistance2World;
  // `std::clamp` needs `xMin <= xMax` and `yMin <= yMax`. With the default limits of 0 both axes
  // stay at 0.
  scaleController->zoomPos = {std::clamp(v.x, xMin, xMax), std::clamp(v.y, yMin, yMax), v.z};
}

void MapSceneTemplate::MovePlayerMark(int levelIndex) {
  Transform* mark = playerMark.get();
  if (!mark) return;
  StopJump(mark);
  if (moveType == MoveType::Fade) {
    MyUGUI::AnchorMoveToWithFade(mark, {0, kJumpHeight}, kJumpOut);
    MySuperInvoke::Run(
        kJumpInAt, Action(this, [this, levelIndex] {
          // Half a second has passed since the click, so both references are tested again before
          // use.
          if (!playerMark || !marks[levelIndex]) return;
          playerMark->SetPosition(marks[levelIndex]->position());
          MyUGUI::AnchorMoveToWithDisplay(playerMark.get(), {0, kJumpHeight}, kJumpIn, true);
        }));
    MySuperInvoke::Run(kArrivalAt, Action(this, [this] { ParticleManager::Play(liZi.get()); }));
    return;
  }
  auto* path = GetComponent<PathMovementItem>();
  if (!path) {
    Log::Warning("MapSceneTemplate on '" + objectName() + "': no PathMovementItem to walk");
    return;
  }
  // Overwrites whatever index the component held. If the chosen level is also the last one, both
  // indices are equal and `MoveTo` returns without a walk.
  path->currentPathIndex = LastMark();  // a stored level past the marks walks from the last
  path->MoveTo(levelIndex);
}

void MapSceneTemplate::ToLevel() {
  if (platform::Prefs::HasKey(kStartFromLv1)) platform::Prefs::DeleteKey(kStartFromLv1);
  MySceneLoader::LoadScene(levelName);
}

void MapSceneTemplate::AllLevelUnlock() { PlayerSaveData::SetPassedLevel(99); }

void MapSceneTemplate::ClearPassedLevel() { PlayerSaveData::ClearPassedLevel(); }

void MapSceneTemplate::PlayerMarkMove0(int index) {
  if (!playerMark || index < 0 || index >= static_cast<int>(marks.size()) || !marks[index]) {
    Log::Warning("MapSceneTemplate on '" + objectName() + "': no mark " + std::to_string(index));
    return;
  }
  playerMark->SetParent(marks[index].get(), false);
  playerMark->SetLocalPosition(platform::Vector3::zero());
  playerMark->SetLocalScale(platform::Vector3::one());
}

// --- MapManager

void MapManager::Start() {
  // Stops at the shorter list, so each wired button has a name. The name is looked up at the
  // press, so the list must not shrink afterwards.
  const std::size_t wired = std::min(btnArray.size(), sceneNameArray.size());
  for (std::size_t i = 0; i < wired; ++i)
    if (platform::Button* button = btnArray[i].get())
      button->onClick.AddListener(this, [this, i] { ToScene(sceneNameArray[i]); });
  platform::Time::SetTimeScale(1);
}

void MapManager::ToScene(const std::string& sceneName) {
  if (Transform* menu = pack.get())
    MethodExtensionForObjects::GetOrAddComponent<platform::CanvasGroup>(menu)->blocksRaycasts =
        false;
  PlayerSaveDataEx::SetGameName(sceneName);
  if (!LimitExec::Instance()->IsUsable(kThrottleKey, kThrottle, this)) return;
  // The lambda keeps its own copy of the name, since the reference parameter may be gone when the
  // delay ends.
  MySuperInvoke::Run(kLoadDelay,
                     Action(this, [sceneName] { MySceneLoader::LoadScene(sceneName); }));
}

}  // namespace game
