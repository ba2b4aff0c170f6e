/*
 * Runs the start screen as a chain of delayed steps: music after a pause, the titles, then the
 * details, and one press of the button that leads to the next scene. StartAnim plays the drive-in
 * and, on arrival, calls StartSceneTemplate::Play, which starts the titles. DetailDisplay and
 * ToMap are invoked by name, so their registration and those strings must change together.
 */
#include "presentation/screens/start_screen.h"

#include "foundation/scene_components/title_reveal.h"
#include "foundation/services/execution.h"
#include "foundation/services/scene_loader.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "platform/audio/music_manager.h"
#include "platform/base/log.h"
#include "platform/core/world.h"
#include "platform/scene2d/skeleton.h"
#include "platform/ui/controls/button.h"
#include "presentation/tweens/tween_anims.h"
#include "presentation/views/view_display.h"
#include "presentation/views/view_item_display.h"

namespace game {

using platform::GameObject;
namespace Log = platform::Log;

REGISTER_COMPONENT(StartSceneTemplate, METHOD(Play), METHOD(DetailDisplay), METHOD(ToMap),
                   METHOD(StartBtnClick))
REGISTER_COMPONENT(StartAnim, METHOD(Play))

namespace {
constexpr const char* kBubbleSound = "泡泡";
constexpr const char* kDriveSound = "开车";

void LogMissing(const platform::Component& c, const char* what) {
  Log::Warning(c.type().name + " on '" + c.objectName() + "': " + what);
}
}  // namespace

// ---------------------------------------------------------------------------------- the screen

void StartSceneTemplate::Start() {
  PrepareStartButton();
  MySuperInvoke::Run(kMusicDelay, {this, &StartSceneTemplate::PlayBGMusic});
}

void StartSceneTemplate::PrepareStartButton() {
  if (!startBtn) return;
  GameObject* button = startBtn->gameObject();
  auto* click = MethodExtensionForObjects::GetOrAddComponent<platform::Button>(button);
  click->onClick.AddListener(this, &StartSceneTemplate::StartBtnClick);
  if (button->GetComponent<UIScaleAnim>()) return;  // content's own pulse keeps its settings
  // Added outside a build its Start is still to come, so the settings below are what it starts.
  auto* pulse = button->AddComponent<UIScaleAnim>();
  pulse->scaleMin = kPulseMin;
  pulse->scaleMax = kPulseMax;
  pulse->durationMin = pulse->durationMax = kPulseDuration;
  pulse->autoStart = true;
}

void StartSceneTemplate::PlayBGMusic() {
  // An empty track name leaves the music manager untouched.
  if (!BGMusic.empty()) platform::MusicManager::Get().PlayMusic(BGMusic);
}

void StartSceneTemplate::Play() {
  if (title) title->Play();
  if (title2) title2->Play();
  if (title3) {
    // A missing skeleton is only logged; the sound and the detail step still follow.
    if (auto* skeleton = title3->GetComponentInChildren<platform::SkeletonAnimation>())
      skeleton->PlayOnce();
    else
      LogMissing(*this, "no skeletal animation under title3");
  }
  MyPlaySound::Play(kBubbleSound);
  Invoke("DetailDisplay", kDetailDelay);
}

void StartSceneTemplate::DetailDisplay() {
  if (detailView) detailView->Show();
  if (detailView2) detailView2->Show();
  if (EffectAfterShow) EffectAfterShow->Show();
}

void StartSceneTemplate::StartBtnClick() {
  // Presses during the wait for ToMap would otherwise repeat the sound, effect and event and
  // schedule another load. Nothing here resets the flag, so one press counts per instance.
  if (started_) return;
  started_ = true;
  MyPlaySound::Play(StartBtnClickSound);
  // Scheduled ahead of the effect, so a missing EffectPrefab does not hold up the scene change.
  Invoke("ToMap", kSceneDelay);
  MakeEffect();
  startEvent.Invoke();
}

void StartSceneTemplate::MakeEffect() {
  if (!EffectPrefab) return LogMissing(*this, "no EffectPrefab; the touch makes no effect");
  platform::Transform* at = startBtn.get();
  GameObject* effect = platform::Instantiate(*EffectPrefab, at);
  // The world position is set after parenting, which puts the effect on the button whatever offset
  // the prefab carries. With no startBtn it gets no parent and is not moved.
  if (effect && at) effect->transform()->SetPosition(at->position());
}

void StartSceneTemplate::ToMap() {
  Log::Info("StartSceneTemplate: to scene \"" + NextSceneName + "\"");
  MySceneLoader::LoadScene(NextSceneName);
}

// ---------------------------------------------------------------------------------- the drive-in

void StartAnim::Start() { GameObjectTools::SetActive(titleGO.get(), false); }

// Swaps cheTing for cheJinRu while the drive lasts; Arrive swaps them back after kDriveSeconds.
void StartAnim::Play() {
  GameObjectTools::SetActive(cheTing.get(), false);
  GameObjectTools::SetActive(cheJinRu.get(), true);
  if (leftView) leftView->Show();
  if (rightView) rightView->Show();
  MyPlaySound::Play(kDriveSound);
  MySuperInvoke::Run(kDriveSeconds, {this, &StartAnim::Arrive});
}

void StartAnim::Arrive() {
  GameObjectTools::SetActive(cheTing.get(), true);
  GameObjectTools::SetActive(cheJinRu.get(), false);
  // Activated before Play, so a title placed under this object is already active when its reveal
  // begins.
  GameObjectTools::SetActive(titleGO.get(), true);
  if (startSceneTemplate) startSceneTemplate->Play();
}

}  // namespace game
