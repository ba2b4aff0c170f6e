/*
 * Shows and hides the views that end a level and leads out of them by loading a scene. Both views
 * funnel into `EndView::ShowWith`, which differs between them by its sound alone, and `Stop`
 * reverses the display and the celebration. The button listeners are added in `Start`, so the
 * buttons do nothing before it has run.
 */
#include "progression/customer/end_views.h"

#include "foundation/services/scene_loader.h"
#include "foundation/services/sounds.h"
#include "platform/base/log.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/controls/button.h"
#include "presentation/screenshot/screenshot_mode.h"
#include "presentation/views/view_display.h"

namespace game {

REGISTER_COMPONENT(EndView, METHOD(VictoryWithSrceenShotModel), METHOD(Stop), METHOD(ToMap))
REGISTER_COMPONENT(VictoryView, METHOD(Victory), METHOD(PlaySound))
REGISTER_COMPONENT(FailView, METHOD(Play), METHOD(PlaySound), METHOD(Restart))
REGISTER_COMPONENT(VictoryViewCtrl, METHOD(Show))

namespace {
void SwitchAll(const std::vector<platform::Ref<platform::GameObject>>& objects, bool active) {
  for (const auto& go : objects)
    if (go) go->SetActive(active);
}

// The screenshot panel's flag on the view, when the view has one.
void MarkActive(const platform::Component& view) {
  if (auto* ss = view.GetComponent<DisplayWithSS>()) ss->IsActive = true;
}

ViewDisplay* DisplayOf(const platform::Component& view) {
  auto* display = view.GetComponent<ViewDisplay>();
  if (!display)
    platform::Log::Warning(view.type().name + " on '" + view.objectName() +
                           "': no ViewDisplay to show it with");
  return display;
}
}  // namespace

void EndView::Start() {
  SwitchAll(particles, false);
  if (platform::Button* next = nextBtn.get()) next->onClick.AddListener(this, &EndView::ToMap);
}

void EndView::ShowWith(std::string_view sound) {
  MarkActive(*this);
  if (ViewDisplay* display = DisplayOf(*this)) display->Show();
  MyPlaySound::Play(sound);
  for (const auto& go : particles) {
    if (!go) continue;
    // The object is switched on before its particle system is played, because `Start` and `Stop`
    // leave these objects inactive and an inactive system would not run.
    go->SetActive(true);
    if (auto* system = go->GetComponent<platform::ParticleSystem>()) system->Play();
  }
}

void EndView::VictoryWithSrceenShotModel() {
  MarkActive(*this);
  if (ScreenShotManager* panel = ScreenShotManager::Instance())
    panel->Show();
  else
    platform::Log::Warning(type().name + " on '" + objectName() + "': no screenshot panel to open");
}

void EndView::Stop() {
  if (ViewDisplay* display = DisplayOf(*this)) display->Hide();
  MyPlaySound::Stop(kStopSound);
  SwitchAll(particles, false);
}

void EndView::ToMap() { MySceneLoader::LoadScene(nextSceneName); }

void VictoryView::PlaySound() { MyPlaySound::Play(kSound); }

void FailView::PlaySound() { MyPlaySound::Play(kSound); }

void FailView::Start() {
  // This override replaces the base `Start`, so the base has to be called by hand; without it the
  // celebration objects would not be switched off and the next button would get no listener.
  EndView::Start();
  if (platform::Button* restart = restartBtn.get())
    restart->onClick.AddListener(this, &FailView::Restart);
}

void FailView::Restart() { MySceneLoader::ReStart(); }

void VictoryViewCtrl::Show() { platform::Log::Info("Victory"); }

}  // namespace game
