/*
 * Turns the back key into one action per press and runs the rate-us prompt. Update gives the key
 * to a native advert that is up, otherwise to Exit, which picks a dialog or a host message by the
 * manager's edition. The prompt counts scene openings in the stored preferences and shares its
 * rating step, LikeBtn::Click2, with the like buttons.
 */
#include "host/editions/back_key.h"

#include <string>

#include "foundation/services/ad_pages.h"
#include "foundation/services/ad_seam.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "host/adverts/ad_host.h"
#include "host/adverts/ad_manager.h"
#include "host/more_games/more_games_views.h"
#include "host/more_games/recommendation_dialogs.h"
#include "platform/base/log.h"
#include "platform/core/clock.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/input/input.h"
#include "presentation/my_ugui.h"

namespace game {

namespace Log = platform::Log;
using ADType = AdSeam::ADType;

REGISTER_COMPONENT(BackBtnAction, METHOD(Exit))
REGISTER_COMPONENT(GameSceneRunManager)
REGISTER_COMPONENT(RateUsCtrl, METHOD(Show), METHOD(Hide), METHOD(CommitClick))
REGISTER_COMPONENT(LikeBtn)

namespace {

// The house card slows the game to 0.001; the flows that need the game running wait above 0.1.
constexpr float kExitTimeScale = 0.1f;

// T needs a static Instance(), which may give null, and a Show().
template <class T>
void ShowIfAny() {
  if (T* dialog = T::Instance()) dialog->Show();
}

}  // namespace

// ------------------------------------------------------------------------------ back key

void BackBtnAction::Update() {
  MyADManager* ad = MyADManager::Instance();
  if (!ad) return;
  const bool back = platform::Input::GetKeyDown(platform::kBackKey);
  // The flag alone swallows the key. Closing also needs the advert to be displayed and an edition
  // other than Quillon, so a press before the advert is displayed does nothing and never reaches
  // Exit.
  if (ad->isNativeADShowing) {
    // The back key belongs to the native advert while it is up.
    if (back && AdSeam::IsNativeADDisplayed() && ad->aDType != ADType::Quillon) {
      AdSeam::StaticCloseNative();
      if (auto* page = platform::FindObjectOfType<NativeADLoadAnim>()) page->AnimEnd();
    }
    return;
  }
  if (back) Exit();
}

void BackBtnAction::Exit() {
  if (backActionType != BackActionType::ExitGame) return;
  MyADManager* ad = MyADManager::Instance();
  if (!ad) return;
  // Strictly above: a time scale of exactly 0.1 counts as stopped, as does the house card's 0.001.
  const bool running = platform::Time::timeScale() > kExitTimeScale;
  switch (ad->aDType) {
    case ADType::Fenwick:
      // The games channel ends here even when time is stopped; any other Fenwick build goes on
      // into Ambery's flow.
      if (ad->isFenwickGame) {
        if (running) ADManager::Send(ADManager::kExitGame);
        return;
      }
      [[fallthrough]];
    case ADType::Ambery:
      if (!running) return;
      // A list that is showing takes this press, and the exit dialog is left for a press that
      // finds no list open.
      if (RecommendedGameListCtrl* list = RecommendedGameListCtrl::Instance(); list && list->isShow)
        list->Hide();
      else
        ShowIfAny<ExitWithRecommendedGame>();
      return;
    case ADType::Lunet:
      if (!running) return;
      if (ad->isLunetJuHe)
        ShowIfAny<ExitWithRecommendedGame>();
      else
        ad->LunetExit();
      return;
    case ADType::Quillon:
    case ADType::AmberyHaiWai:
      if (running) ShowIfAny<ExitWithRecommendedGame_AmberyOverseas>();
      return;
    default:
      // The store's own dialogs: the common one at the first back key of the run, then its exit.
      if (bool& first = GameSceneRunManager::IsFirstClickExitBtn()) {
        // This writes through the reference into the world's flags, which is what sends later
        // presses to kShowExit.
        first = false;
        ADManager::Send(ADManager::kShowCommon);
      } else {
        ADManager::Send(ADManager::kShowExit);
      }
      return;
  }
}

// ------------------------------------------------------------------------------ run manager

namespace {
struct RunFlags {
  bool isFirstClickExitBtn = true;
};
}  // namespace

bool& GameSceneRunManager::IsFirstClickExitBtn() {
  return platform::World::Current().Service<RunFlags>().isFirstClickExitBtn;
}

void GameSceneRunManager::Start() { platform::DontDestroyOnLoad(gameObject()); }

// ------------------------------------------------------------------------------ rate-us prompt

void RateUsCtrl::Start() {
  // The group is made when absent, because SetInput does nothing without one. Hiding comes before
  // the stored-agreement check, so the prompt is also invisible and out of the way for a player
  // who has agreed.
  auto* group = gameObject()->GetOrAddComponent<platform::CanvasGroup>();
  group->SetAlpha(0);
  SetInput(false);
  // The key's presence decides, not its value: a stored 0 would silence the prompt too. Returning
  // here also leaves the buttons without listeners.
  if (platform::Prefs::HasKey(kRateUs1TimeKey)) return;

  Wire(comitBtn.get(), "comitBtn", &RateUsCtrl::CommitClick);
  Wire(cancelBtn1.get(), "cancelBtn1", &RateUsCtrl::Hide);
  Wire(cancelBtn2.get(), "cancelBtn2", &RateUsCtrl::Hide);

  // The new count is stored before it is tested. With 3 stored, this opening makes 4, and 4 % 4 is
  // 0, so the prompt shows; 5, 6 and 7 pass silently and 8 shows it again.
  const int openings = platform::Prefs::GetInt(kMapLoadTimeKey) + 1;
  platform::Prefs::SetInt(kMapLoadTimeKey, openings);
  if (openings % 4 == 0) Show();
}

// Puts the click sound in front of the step. A missing button costs only its own listener, and the
// others are still wired.
void RateUsCtrl::Wire(platform::Button* button, const char* name, void (RateUsCtrl::*step)()) {
  if (!button) {
    Log::Warning("RateUsCtrl: no " + std::string(name) + " on '" + gameObject()->name() + "'");
    return;
  }
  button->onClick.AddListener(this, [this, step] {
    MyPlaySound::Play("click_btn");
    (this->*step)();
  });
}

// Both flags go together: with blocksRaycasts left on, the transparent prompt would still catch
// presses meant for what lies behind it.
void RateUsCtrl::SetInput(bool on) {
  auto* group = GetComponent<platform::CanvasGroup>();
  if (!group) return;
  group->interactable = on;
  group->blocksRaycasts = on;
}

void RateUsCtrl::Show() {
  SetInput(true);
  MyUGUI::Fade(gameObject(), 1.0f, kFadeTime);
}

void RateUsCtrl::Hide() {
  // Input goes off before the fade, so the buttons cannot be pressed again while they are still
  // visible.
  SetInput(false);
  MyUGUI::Fade(gameObject(), 0.0f, kFadeTime);
}

void RateUsCtrl::CommitClick() {
  // Recorded on the press itself, so the prompt stays away in later openings whether or not a
  // rating follows.
  platform::Prefs::SetInt(kRateUs1TimeKey, 1);
  LikeBtn::Click2();
  MySuperInvoke::Run(kHideDelay, Action(this, &RateUsCtrl::Hide));
}

// The opening count is kept, so counting resumes from where it stopped.
void RateUsCtrl::ClearSave() { platform::Prefs::DeleteKey(kRateUs1TimeKey); }

// ------------------------------------------------------------------------------ like button

void LikeBtn::Start() {
  if (auto* button = GetComponent<platform::Button>())
    button->onClick.AddListener(this, [] { Click2(); });
  else
    Log::Warning("LikeBtn: no button on '" + gameObject()->name() + "'");
}

void LikeBtn::Click() { ADManager::Send(ADManager::kShowCommon); }

void LikeBtn::Click2() {
  AdSeam::RunCommentClickHook();
  ADManager::Send(ADManager::kRateUs);
  Log::Info("RateUs 直接跳转网页");
}

}  // namespace game
