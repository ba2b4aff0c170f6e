/*
 * Builds three drag stations and a status component that follows them. The cup and the parcel
 * report to the status object by message or by method name, and it logs a line and changes the
 * shown text. The knob sends it nothing: the status component reads the knob's progress in Update
 * and finishes it itself. The status object is therefore created first, since the cup and parcel
 * builders point their reports at it and the track builder stores the knob and its guide in it.
 */
#include "content/checks/interaction/drag/deliver_check.h"

#include <memory>
#include <string>

#include "content/art.h"
#include "content/kits/interaction/guide_kit.h"
#include "content/kits/presentation/demo_kit.h"
#include "content/kits/presentation/particles.h"
#include "content/scenes.h"
#include "interaction/drag/drag_item.h"
#include "interaction/drag/drag_item_movement_track.h"
#include "interaction/drag/drag_item_trigger.h"
#include "interaction/drag/item_action_trigger.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/core/game_object.h"
#include "platform/scene2d/particles.h"
#include "platform/ui/canvas/canvas.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"
#include "platform/ui/scene_kit.h"

namespace content {

using namespace platform;

// CupFinished and ParcelDone are given to the events below as strings, so a rename has to be made
// here and in those strings together.
REGISTER_COMPONENT(DeliverCheckStatus, METHOD(Play), METHOD(CupFinished), METHOD(ParcelDone))

void DeliverCheckStatus::Say(const char* line, const char* shown) {
  // The log line is written even when no status text is set.
  Log::Info(line);
  if (status) status->SetText(shown);
}

void DeliverCheckStatus::Play() {
  // Counted before it is reported, so the first delivery reads 1. The "of 2" in the text is a
  // literal and must be kept equal to triggerTime in BuildCup.
  ++deliveries;
  Log::Info("DeliverCheck: delivery " + std::to_string(deliveries));
  if (status) status->SetText("Cup delivered " + std::to_string(deliveries) + " of 2");
  // The instance is tested because there may be no guide to end.
  if (game::Guide* guide = game::Guide::Instance()) guide->End();
}

// Leaves the guide alone, since Play ends it at each delivery.
void DeliverCheckStatus::CupFinished() { Say(kDeliverCupFinished, "The cup is done"); }

void DeliverCheckStatus::ParcelDone() {
  Say(kDeliverParcelDone, "The parcel is on the shelf");
  if (game::Guide* guide = game::Guide::Instance()) guide->End();
}

// Finishes the track only when the knob is both let go and at its end. Held at value 1 it still
// waits, and if it is pulled back to 0.8 before release, nothing happens until a later release at
// the end. An empty knob reference, as before BuildTrack has run, also ends the call.
void DeliverCheckStatus::Update() {
  // Scene logic reads the knob's progress: let go at the end of the track, it is done.
  if (trackDone_ || !knob || knob->isPickUp || knob->value < 1) return;
  // The knob stays at the end afterwards, so without this flag every later frame would finish it
  // and log again.
  trackDone_ = true;
  knob->PlayNext();
  if (trackGuide) trackGuide->SetActive(false);
  Say(kDeliverTrackDone, "The track is done");
}

namespace {

constexpr Color kTrayColor{0.3f, 0.3f, 0.3f, 1};
constexpr Color kShelfColor{0.45f, 0.35f, 0.25f, 1};
constexpr Color kEmptyColor{0.86f, 0.16f, 0.16f, 1};
constexpr Color kParcelColor{200 / 255.0f, 130 / 255.0f, 60 / 255.0f, 1};
constexpr Color kNewParcelColor{60 / 255.0f, 200 / 255.0f, 90 / 255.0f, 1};
constexpr Color32 kKnobColor{255, 150, 30, 255};

void BuildCup(Canvas* canvas, DeliverCheckStatus* status) {
  RectTransform* tray = kit::Rect("CupTray", canvas, kDeliverCup, {220, 220});
  demo::Art("TrayBack", tray, {0, 0}, {200, 200}, "ui/slot", kTrayColor);
  Image* plate = demo::Art("Plate", canvas, kDeliverPlate, {200, 200}, "food/check_plate");
  Image* cup = art::Show(kit::Image("Cup", tray, {0, 0}, {140, 140}), "food/check_cup");

  auto* item = cup->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  // The plate is named twice: here as the target the drag is tested against, and below as the
  // place the delivery glides to. Both must point at the same object.
  item->AddActionTrigger()->targetTrans = {plate->transform()};
  auto* step = cup->gameObject()->AddComponent<game::DragItemTrigger1Time>();
  step->triggerPos = plate->transform();
  step->triggerTime = 2;
  step->fadeTime = 0.3f;
  // Only the receiving object is set here; the deliveries arrive at Play on the status component.
  step->actionMsg.TargetGO = status->gameObject();
  // This listens to the drag item's own finish event, while the parcel below uses the finish event
  // of its step component.
  item->finEvent.AddSceneListener(status, "CupFinished");
}

void BuildParcel(Canvas* canvas, DeliverCheckStatus* status) {
  RectTransform* tray = kit::Rect("ParcelTray", canvas, kDeliverParcel, {220, 220});
  demo::Art("TrayBack", tray, {0, 0}, {200, 200}, "ui/slot", kTrayColor);
  Image* shelf =
      demo::Art("Shelf", canvas, kDeliverShelf, {240, 200}, "tools/check_shelf", kShelfColor);
  Image* empty = demo::Art("EmptySign", shelf, {0, -10}, {120, 120}, "ui/slot", kEmptyColor);
  Image* shown =
      demo::Art("NewParcel", shelf, {0, 0}, {140, 140}, "tools/check_parcel", kNewParcelColor);
  RectTransform* sparks = kit::Rect("Sparks", shelf, {0, 0}, {10, 10});
  auto* burst = sparks->gameObject()->AddComponent<ParticleSystem>();
  particles::StarBurst(*burst, 12, {{255, 230, 80, 255}, {255, 255, 240, 255}}, 300, 30);
  particles::OnItsCanvas(*burst);
  // Switched off once it is set up, so the burst does not play as the scene opens. The step
  // component gets the system through liZi.
  sparks->gameObject()->SetActive(false);
  // Placed on the canvas above the shelf: its centre is at y -150 + 140 = -10 and its lower edge
  // at -40, which clears the shelf's top edge at -50 by 10.
  Image* hint = demo::Art("ShelfHint", canvas, kDeliverShelf + Vector2{0, 140}, {60, 60},
                          "effects/check_sparkle", {1, 0.9f, 0.31f, 1});

  Image* parcel =
      art::Show(kit::Image("Parcel", tray, {0, 0}, {140, 140}, kParcelColor), "tools/check_parcel");
  auto* item = parcel->gameObject()->AddComponent<game::DragItem>();
  item->AutoPlay = true;
  game::ItemActionTrigger* detector = item->AddActionTrigger();
  detector->targetTrans = {shelf->transform()};
  auto* step = parcel->gameObject()->AddComponent<game::DragItemTrigger1Time_Display>();
  step->triggerPos = shelf->transform();
  step->fadeTime = 0.2f;
  // These two make the change on the shelf: goNew is the parcel to appear and goHide the empty
  // sign to go.
  step->goNew = shown->gameObject();
  step->goHide = empty->gameObject();
  step->liZi = sparks->GetComponent<ParticleSystem>();
  step->soundName = "放下";
  step->guide = hint->transform();
  // The link from detector to step is made by method name. Without it, a parcel dropped on the
  // shelf would not reach Action through this event.
  detector->triggerEvent.AddSceneListener(step, "Action");
  step->finEvent.AddSceneListener(status, "ParcelDone");
}

void BuildTrack(Canvas* canvas, DeliverCheckStatus* status) {
  // Only the track points go under this rect, in path order, because the knob takes it as
  // movePosParent. The rails are put on the canvas instead, so they are not mistaken for points.
  RectTransform* points = kit::Rect("TrackPoints", canvas);
  for (std::size_t i = 0; i < kDeliverTrack.size(); ++i) {
    const Vector2 p = kDeliverTrack[i];
    if (i > 0) {
      // The segments are upright or level: a bar from the last point to this one.
      const Vector2 q = kDeliverTrack[i - 1];
      // The extra 24 gives the bar its thickness and carries it 12 past each end, which closes the
      // corners. From (100, -250) to (350, -250) the bar is 274 by 24, centred at (225, -250). A
      // slanted segment would come out as a wide block.
      const Vector2 size{std::abs(p.x - q.x) + 24, std::abs(p.y - q.y) + 24};
      demo::Backdrop("Rail" + std::to_string(i), canvas, (p + q) * 0.5f, size,
                     {0.5f, 0.5f, 0.55f, 1});
    }
    kit::Rect("P" + std::to_string(i), points, p, {4, 4});
  }
  // 12 larger each way than the fill, which leaves a rim of 6 on every side.
  demo::Backdrop("BarBack", canvas, kDeliverBar, kDeliverBarSize + Vector2{12, 12},
                 {0.15f, 0.15f, 0.2f, 1});
  Image* fill =
      demo::Backdrop("BarFill", canvas, kDeliverBar, kDeliverBarSize, {0.3f, 0.8f, 0.4f, 1});
  fill->imageType = Image::Type::Filled;
  fill->SetFillAmount(0);

  // The knob starts at the first track point; front() needs the track list to hold at least one.
  RectTransform* home = kit::Rect("KnobHome", canvas, kDeliverTrack.front(), {10, 10});
  Image* knobImage = kit::Image("Knob", home, {0, 0}, {90, 90});
  knobImage->SetSprite(kit::DiscSprite(kKnobColor, 40));
  auto* knob = knobImage->gameObject()->AddComponent<game::DragItemMovementTrack>();
  knob->AutoPlay = true;
  knob->AutoBackWhenCancel = false;  // let go, it stays where it is on the track
  knob->movePosParent = points;

  RectTransform* guideRoot = kit::Rect("TrackGuide", canvas);
  auto* guide = guideRoot->gameObject()->AddComponent<game::DragItemMovementTrackGuide>();
  guide->dragItem = knob;
  guide->moveTime = 3;
  Image* hand = demo::Backdrop("Hint", guideRoot, kDeliverTrack.front(), {44, 44},
                               kit::DiscSprite({255, 255, 255, 160}, 24));
  guide->guideItem = hand->transform();

  // Sits on the fill itself and links it to the knob, so the bar follows the knob without passing
  // through the status component.
  auto* display = fill->gameObject()->AddComponent<game::DragItemScheduleDisplay>();
  display->img = fill;
  display->dragItem = knob;
  // From here on Update has a knob to watch, and a hint to hide when the track is done.
  status->knob = knob;
  status->trackGuide = guideRoot->gameObject();
}

void BuildDeliverCheck() {
  Canvas* canvas = demo::Stage();
  kit::Text("Title", canvas, "Bring the cup twice and the parcel once; slide the knob to the end",
            {0, 480}, {1800, 80}, 44);
  GameObject* logic = GameObject::Create("Status", canvas->transform());
  auto* status = logic->AddComponent<DeliverCheckStatus>();
  // Stored before the stations are built, so the first report already has a text to change.
  status->status =
      kit::Text("StatusLine", canvas, "Drag the cup to the plate", {0, -480}, {1400, 70}, 40);
  BuildCup(canvas, status);
  BuildParcel(canvas, status);
  BuildTrack(canvas, status);
  MakeGuide(canvas);
}

}  // namespace

}  // namespace content

CONTENT_SCENE("DeliverCheck", content::order::kDemo, content::BuildDeliverCheck);
