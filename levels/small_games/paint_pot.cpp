/*
 * Turns a held pointer into painted items. A press on a bucket sets colorIndex through
 * SelectColor; from then on Update probes under the pointer each frame and passes the index to
 * every YouQiItem found, which switches its variant. The first successful painting raises an event
 * shared through the world, and each listening game answers it in ff by ending its hints. Start
 * must have run before that event for a game to hear it.
 */
#include "levels/small_games/paint_pot.h"

#include <string>

#include "foundation/scene_components/pointer_down.h"
#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/coordinate_conversion.h"
#include "interaction/guide.h"
#include "interaction/primary_pointer.h"
#include "platform/base/log.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/controls/button.h"
#include "presentation/views/view_item_display.h"

namespace game {

REGISTER_COMPONENT(YouQiTongGame, METHOD(Play), METHOD(SelectColor), METHOD(ff), METHOD(Finish))
REGISTER_COMPONENT(YouQiItem, METHOD(ChangeColor), METHOD(Play), METHOD(Finish))

namespace {

// The run's painting record: a world service, so every world (every test) starts afresh.
struct PaintingRecord {
  int count = 0;
  platform::Event<> event;
};

// The count and the event live together in the current world, not in a game, so items can report a
// painting without knowing which game is running.
PaintingRecord& Record() { return platform::World::Current().Service<PaintingRecord>(); }

void EndGuide() {
  if (Guide* guide = Guide::Instance()) guide->End();
}

}  // namespace

// -------------------------------------------------------------------------------- YouQiTongGame

int YouQiTongGame::changeColorCount() { return Record().count; }
platform::Event<>& YouQiTongGame::changeColorEvent() { return Record().event; }

void YouQiTongGame::ChangeColor() {
  PaintingRecord& record = Record();
  // Counted before the event is raised, so listeners already see the new count.
  ++record.count;
  record.event.Invoke();
}

void YouQiTongGame::Start() {
  for (std::size_t i = 0; i < ColorSelectBtns.size(); ++i) {
    if (!ColorSelectBtns[i]) continue;
    // The index is copied into the listener, and empty entries are skipped without shifting the
    // later ones, so colours keep matching the variants in colorTrans. Listening to the press
    // instead of a click lets the same touch go straight on to painting.
    const int colour = static_cast<int>(i);
    ColorSelectBtns[i]->gameObject()->GetOrAddComponent<PointerDown>()->trigger.AddListener(
        this, [this, colour] { SelectColor(colour); });
  }
  if (dragItem) dragItem->gameObject()->SetActive(false);
  if (finBtn)
    finBtn->onClick.AddListener(this, [this] {
      // The listeners are removed before finishing, so a second click cannot raise finEvent again.
      // This also removes listeners that other code added to this button.
      if (finBtn) finBtn->onClick.RemoveAllListeners();
      Finish();
    });
  // Bound to this game: a destroyed game is skipped.
  changeColorEvent().AddListener(this, &YouQiTongGame::ff);
}

void YouQiTongGame::Play() {
  isPlaying = true;
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Show();
}

void YouQiTongGame::SelectColor(int index) {
  colorIndex = index;
  colorSelected = true;
  EndGuide();
}

void YouQiTongGame::ff() {
  GuideIsOver = true;
  EndGuide();
}

void YouQiTongGame::Finish() {
  isPlaying = false;
  if (auto* view = GetComponent<ViewItemDisplay>()) view->Hide();
  finEvent.Invoke();
}

void YouQiTongGame::Update() {
  if (!isPlaying) return;
  if (colorIndex >= 0) Paint();
  Hint();
}

void YouQiTongGame::Paint() {
  if (!PrimaryPointer::Held()) {
    if (dragItem) dragItem->gameObject()->SetActive(false);
    return;
  }
  const platform::Vector3 point = CoordinateConversion::Screen2World(PrimaryPointer::Screen());
  // With no direction and no distance the cast is a plain overlap test at the point. Overlapping
  // items all take the colour, and the YouQiItem must sit on the same object as its shape.
  for (const platform::RaycastHit2D& hit :
       platform::Physics2D::CircleCastAll({point.x, point.y}, kProbeRadius, {0, 0}, 0)) {
    platform::Collider2D* shape = hit.collider.get();
    if (!shape) continue;
    platform::Log::Info(shape->gameObject()->name());
    if (auto* item = shape->gameObject()->GetComponent<YouQiItem>()) item->ChangeColor(colorIndex);
  }
  if (!dragItem) return;
  dragItem->gameObject()->SetActive(true);
  dragItem->SetPosition(point);
  platform::Vector3 local = dragItem->localPosition();
  // Only x and y should follow the pointer; a local z of 0 keeps the brush in its parent's plane.
  local.z = 0;
  dragItem->SetLocalPosition(local);
  auto* sparks = dragItem->gameObject()->GetComponentInChildren<platform::ParticleSystem>(true);
  // Started only when idle, since this runs on every held frame.
  if (sparks && !sparks->isPlaying()) sparks->Play();
}

void YouQiTongGame::Hint() {
  // The throttle is shared by both hints: after a hand at the bucket at 0 s and a choice at 1 s,
  // the hand at the items comes at about 2 s.
  if (GuideIsOver || !LimitExec::Instance()->IsUsable("Guide", kHintInterval, this)) return;
  Guide* guide = Guide::Instance();
  const platform::Ref<platform::Transform>& at = colorSelected ? tiShiPos2 : tiShiPos1;
  if (guide && at) guide->CreateAt(at.get());
}

// ------------------------------------------------------------------------------------ YouQiItem

void YouQiItem::Start() {
  for (const auto& variant : colorTrans)
    if (variant) variant->gameObject()->SetActive(false);
}

void YouQiItem::ChangeColor(int colorIndex) {
  MyPlaySound::Play("ok");
  // With three variants, indexes 0 to 2 pass. A refused index returns before the count below, so
  // it does not end the hints.
  if (colorIndex < 0 || colorIndex >= static_cast<int>(colorTrans.size()) ||
      !colorTrans[static_cast<std::size_t>(colorIndex)]) {
    platform::Log::Error("YouQiItem on '" + objectName() + "': no variant " +
                         std::to_string(colorIndex));
    return;
  }
  for (std::size_t i = 0; i < colorTrans.size(); ++i)
    if (colorTrans[i]) colorTrans[i]->gameObject()->SetActive(static_cast<int>(i) == colorIndex);
  // Only the run's first painting gets through: it makes the count 1, and later ones leave the
  // event alone.
  if (YouQiTongGame::changeColorCount() == 0) YouQiTongGame::ChangeColor();
}

}  // namespace game
