/*
 * Decides by edition where a press on a more-games button leads and which promotion artwork and
 * tiles a scene shows. The views are reached through the start canvases, which are looked up when
 * needed and skipped when absent. The animated groups share one path: ShowItem leads to Restart,
 * which runs Anim, which calls the subclass's Fill after the slide and then lets Update wobble the
 * tiles. The single tile has no slide and runs on two timers instead.
 */
#include "host/more_games/more_games_buttons.h"

#include "foundation/services/execution.h"
#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "host/adverts/ad_manager.h"
#include "host/editions/start_canvases.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/io/app.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/controls/button.h"
#include "presentation/my_ugui.h"

namespace game {

namespace Log = platform::Log;
using platform::Transform;
using ADType = AdSeam::ADType;

REGISTER_COMPONENT(MoreGameBtn, METHOD(Click))
REGISTER_COMPONENT(MoreGameBtn2, METHOD(Click))
REGISTER_COMPONENT(MoreGameBtn_zentariHaiWai)
REGISTER_COMPONENT(MoreGamePackDisplay)
REGISTER_COMPONENT(MoreGameBtnAnimBase)
REGISTER_COMPONENT(MoreGameBtnAnim)
REGISTER_COMPONENT(MoreGameBtnAnim_guoNei, METHOD(ShowItem), METHOD(Finish))
REGISTER_COMPONENT(DanGeMoreGameBtn, METHOD(ChangeImage))
REGISTER_COMPONENT(DanGeMoreGameBtnTest)

namespace {

platform::Ref<MoreGameBtnAnim_guoNei> domesticGroup;  // none once its object is gone

bool FenwickGamesChannel(const MyADManager& m) {
  return m.aDType == ADType::Fenwick && m.isFenwickGame;
}

bool IsOverseasView(ADType edition) {
  return edition == ADType::Quillon || edition == ADType::AmberyHaiWai;
}

void DomesticView1() {
  if (Canvas_Start_Ambery* c = Canvas_Start_Ambery::Instance()) c->ShowMoreGameView1();
}
void OverseasView1() {
  if (Canvas_Start_Ambery_overseas* c = Canvas_Start_Ambery_overseas::Instance())
    c->ShowMoreGameView1();
}

template <class B>
void WireOwnButton(B* self) {
  if (auto* button = self->gameObject()->template GetComponent<platform::Button>())
    button->onClick.AddListener(self, &B::Click);
}

}  // namespace

std::string PublisherSearchLink(CompanyType brand) {
  const char* name = brand == CompanyType::Corvane   ? "Corvane"
                     : brand == CompanyType::Pellory ? "Pellory"
                                                     : "Tandrel";
  // %3A is the escaped colon, so the store receives a query of the form pub:name.
  return std::string("market://search?q=pub%3A") + name + "&c=apps";
}

// ------------------------------------------------------------------------------ buttons

void MoreGameBtn::Start() { WireOwnButton(this); }

void MoreGameBtn::Click() {
  MyADManager* m = MyADManager::Instance();
  if (!m) {
    Log::Info("MoreGameBtn: no advert manager");
    return;
  }
  // The first match decides, so the order matters: overseas editions go to their canvas before the
  // other tests, and the host's page comes before the domestic view. The Fenwick edition with
  // isFenwickGame unset falls through to the tests below.
  if (IsOverseasView(m->aDType)) return OverseasView1();
  if (FenwickGamesChannel(*m)) return m->MoreGame();
  if (m->IsGuoNei()) return DomesticView1();
  const std::string link = PublisherSearchLink(m->companyType);
  Log::Info("MoreGameBtn: " + link);
  platform::App::OpenUrl(link);
}

void MoreGameBtn2::Start() { WireOwnButton(this); }

void MoreGameBtn2::Click() {
  const MyADManager* m = MyADManager::Instance();
  if (!m) return;
  if (m->IsGuoNei()) {
    if (Canvas_Start_Ambery* c = Canvas_Start_Ambery::Instance()) c->ShowMoreGameView2();
  } else if (m->aDType == ADType::AmberyHaiWai) {
    if (Canvas_Start_Ambery_overseas* c = Canvas_Start_Ambery_overseas::Instance())
      c->ShowMoreGameView2();
  }
}

void MoreGameBtn_zentariHaiWai::Start() {
  const MyADManager* m = MyADManager::Instance();
  if (!m || !moreGameBtn) return;
  // The edition is read once, when the listener is added, while the canvas is looked up at each
  // press, so the canvas may be created after this button.
  if (IsOverseasView(m->aDType))
    moreGameBtn->onClick.AddListener(this, [] { OverseasView1(); });
  else if (m->IsGuoNei())
    moreGameBtn->onClick.AddListener(this, [] { DomesticView1(); });
}

void MoreGamePackDisplay::Start() {
  const MyADManager* m = MyADManager::Instance();
  if (!m) return;
  const char* child = nullptr;
  if (m->aDType == ADType::Quillon) {
    // A brand other than these two leaves child null and shows nothing; the later edition tests
    // are not tried for Quillon.
    if (m->companyType == CompanyType::Pellory) child = "quillon_pellor";
    if (m->companyType == CompanyType::Corvane) child = "quillon_corvan";
  } else if (FenwickGamesChannel(*m)) {
    child = "fenwickGame";
  } else if (m->IsGuoNei()) {
    child = "ambery";
  } else if (m->aDType == ADType::AmberyHaiWai) {
    child = "ambery_海外";
  }
  if (!child) return;
  if (Transform* t = transform()->Find(child))
    GameObjectTools::SetActive(t->gameObject(), true);
  else
    Log::Warning("MoreGamePackDisplay: no child '" + std::string(child) + "' on '" + objectName() +
                 "'");
}

// ------------------------------------------------------------------------------ animated groups

void MoreGameBtnAnimBase::Start() {
  if (moveItem1) MyUGUI::FadeWithRay(moveItem1.get(), 0, 0);
  if (moveItem2) MyUGUI::FadeWithRay(moveItem2.get(), 0, 0);
}

void MoreGameBtnAnimBase::Restart() {
  ++showItemCalls;
  // Stopping by name ends an earlier run still in its wait, which would otherwise call Fill a
  // second time.
  StopRoutine("Anim");
  StartRoutine("Anim", Anim());
}

platform::Routine MoreGameBtnAnimBase::Anim() {
  // A bare copy (the scene had none) has nothing to slide or fill.
  if (!moveItem1 || !startPos1) co_return;
  // Tweens run beside the routine, so stopping that is not enough: a slide left over from an
  // earlier call would compete with this one, and its completion would start group 2 early.
  platform::Tweens::Kill(moveItem1.get());
  if (moveItem2) platform::Tweens::Kill(moveItem2.get());
  MyUGUI::FadeWithRay(moveItem1.get(), 1);
  moveItem1->SetPosition(startPos1->position());
  // Group 1 moves from 0 to 0.3 s to its parent's origin, then group 2 from 0.3 to 0.6 s along x
  // only, keeping the height of startPos2. Without group 2 the wait below still leads to Fill.
  platform::Tweens::LocalMove(moveItem1.get(), {0, 0, 0}, kSlideTime)
      .SetEase(platform::Ease::Linear)
      .OnComplete(
          [this] {
            if (!moveItem2 || !startPos2 || !endPos2) return;
            MyUGUI::FadeWithRay(moveItem2.get(), 1);
            moveItem2->SetPosition(startPos2->position());
            platform::Tweens::MoveX(moveItem2.get(), endPos2->position().x, kSlideTime)
                .SetEase(platform::Ease::Linear);
          },
          this);
  co_await platform::WaitForSeconds(kFillDelay);
  Fill();
  isPlaying = true;
}

void MoreGameBtnAnimBase::Update() {
  if (!isPlaying || items.empty()) return;
  if (!LimitExec::Instance()->IsUsable("RotateAnim", kWobbleInterval, this)) return;
  // The index is wrapped before use as well, because items can have shrunk since the last turn:
  // index 2 with two tiles left becomes 0. The empty check above keeps this from dividing by zero.
  RotateAnimIndex %= static_cast<int>(items.size());
  if (RecommendedGameDisplayItem* tile = items[RotateAnimIndex].get()) tile->RotateAnim();
  RotateAnimIndex = (RotateAnimIndex + 1) % static_cast<int>(items.size());
}

void MoreGameBtnAnim::Start() {
  // The base fades the groups out, so it must run before ShowItem starts to bring them in. If the
  // canvas has no list yet, nothing slides until ShowItem is called from outside.
  MoreGameBtnAnimBase::Start();
  if (const Canvas_Start_Ambery_overseas* c = Canvas_Start_Ambery_overseas::Instance())
    if (const std::vector<StatisticsGame>* list = c->GetAppDataList()) ShowItem(*list);
}

void MoreGameBtnAnim::ShowItem(const std::vector<StatisticsGame>& list) {
  // Copied because Fill reads it 0.6 s later, when the caller's list may be gone.
  list_ = list;
  Restart();
}

void MoreGameBtnAnim::Fill() {
  const std::vector<StatisticsGame> chosen = ArrayTools::GetRandomItem(list_, 3);
  // The shorter side ends the loop: with three tiles and two games the third tile keeps what it
  // had.
  for (std::size_t i = 0; i < items.size() && i < chosen.size(); ++i) {
    if (RecommendedGameDisplayItem* tile = items[i].get()) {
      tile->SetData(&chosen[i]);
      tile->ShowImageWithAnim();
    }
  }
}

MoreGameBtnAnim_guoNei* MoreGameBtnAnim_guoNei::Instance() { return domesticGroup.get(); }

// Every new copy takes the place: the group of the scene now loaded.
void MoreGameBtnAnim_guoNei::Awake() { domesticGroup = this; }

void MoreGameBtnAnim_guoNei::Start() {
  if (const AdSeam* m = AdSeam::Instance(); m && m->aDType == ADType::Lunet && !m->isLunetJuHe) {
    gameObject()->SetActive(false);
    return;
  }
  MoreGameBtnAnimBase::Start();
  // Here the canvas is only asked whether it has data; the games shown are drawn afresh in Fill.
  if (const Canvas_Start_Ambery* c = Canvas_Start_Ambery::Instance(); c && c->GetRandomAppData())
    ShowItem();
}

void MoreGameBtnAnim_guoNei::ShowItem() {
  if (!gameObject()->activeInHierarchy()) return;
  Restart();
}

void MoreGameBtnAnim_guoNei::Fill() {
  const Canvas_Start_Ambery* c = Canvas_Start_Ambery::Instance();
  if (!c) return;
  const std::vector<PromotedGame> chosen = c->GetRandomAppData(3);
  for (std::size_t i = 0; i < items.size() && i < chosen.size(); ++i) {
    if (RecommendedGameDisplayItem* tile = items[i].get()) {
      tile->SetData2(&chosen[i]);
      tile->ShowImageWithAnim();
    }
  }
}

// ------------------------------------------------------------------------------ single tile

void DanGeMoreGameBtn::Start() {
  const MyADManager* m = MyADManager::Instance();
  if (!m || m->aDType != ADType::AmberyHaiWai) gameObject()->SetActive(false);
}

void DanGeMoreGameBtn::Update() {
  if (LimitExec::Instance()->IsUsable("Rotate", 2, this) && rotateSlot) {
    // Finishing a running punch first brings the slot back to its rest angle, so the new one does
    // not start from a half-swung turn.
    platform::Tweens::Complete(rotateSlot.get());
    platform::Tweens::PunchRotation(rotateSlot.get(), {0, 0, 20}, 1, 4, 5)
        .SetEase(platform::Ease::Linear);
  }
  if (LimitExec::Instance()->IsUsable("ChangeImage", 5, this)) ChangeImage();
}

void DanGeMoreGameBtn::ChangeImage() {
  const Canvas_Start_Ambery_overseas* c = Canvas_Start_Ambery_overseas::Instance();
  const std::optional<StatisticsGame> game = c ? c->GetRandomAppData() : std::nullopt;
  // With no canvas or no game to draw, the tile keeps its present picture until a later turn.
  if (!game || !item) return;
  item->SetData(&*game);
  item->ShowImageWithAnim();
}

void DanGeMoreGameBtnTest::Start() {
  if (!item) return;
  // bagName is read once here, so it has to be set before Start to reach the tile.
  item->link = bagName;
  item->ios_id = "2";
}

}  // namespace game
