/*
 * Runs one stroke of a cut, then passes the tool on or sends it home. Start gathers and hides the
 * dots; Play shows them, hooks the marker to their events and aims the tool at them. Control then
 * moves by events: a touched dot raises its own finEvent for the marker and hands the tool back,
 * and the tool's finEvent leads to FinAnim, which starts the machine and schedules Finish. The
 * lines of a chain share one tool and one marker, so a line must let go of both before the next
 * one plays.
 */
#include "interaction/canvas/dotted_line_cut.h"

#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/messages.h"
#include "foundation/services/sounds.h"
#include "interaction/drag/drag_item.h"
#include "interaction/guide.h"
#include "platform/base/log.h"
#include "platform/scene2d/particles.h"
#include "platform/scene2d/skeleton.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/layout_element.h"
#include "platform/ui/canvas/layout_group.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/my_ugui.h"

namespace game {

using platform::GameObject;
using platform::Ref;
using platform::Transform;

REGISTER_COMPONENT(DrawDottedLine, METHOD(Play), METHOD(FinAnim), METHOD(Finish))
REGISTER_COMPONENT(DrawDottedLineItem)
REGISTER_COMPONENT(QieGeJiCtrl, METHOD(Show), METHOD(Hide))

// ------------------------------------------------------------------------------ DrawDottedLine

void DrawDottedLine::Start() {
  if (pointPack) {
    // The group has placed the dots; switched off, they keep those places however the pack is
    // shown and hidden later.
    platform::LayoutUtility::RebuildNow();
    if (auto* layout = pointPack->gameObject()->GetComponent<platform::HorizontalLayoutGroup>())
      layout->SetEnabled(false);
    pointPack->gameObject()->SetActive(false);
    drawDottedLineItems.clear();
    // The pack was switched off just above, so the search has to take in inactive objects; without
    // the true argument it would find no dots.
    for (DrawDottedLineItem* dot :
         pointPack->gameObject()->GetComponentsInChildren<DrawDottedLineItem>(true))
      drawDottedLineItems.emplace_back(dot);
  }
  if (guide) guide->SetActive(false);
}

// An index past the last dot leaves the marker as it is, so a line without dots does not show it.
// An empty entry still shows the marker, at the place it had.
void DrawDottedLine::GuideTo(int index) {
  if (!guide || index >= static_cast<int>(drawDottedLineItems.size())) return;
  if (const Ref<DrawDottedLineItem>& dot = drawDottedLineItems[static_cast<std::size_t>(index)])
    guide->transform()->SetPosition(dot->transform()->position());
  guide->SetActive(true);
}

// Runs from the last dot's event, well before Finish plays the next line, whose Play must already
// hold the marker to hook its dots.
void DrawDottedLine::LastDotTouched() {
  if (!guide) return;
  guide->SetActive(false);
  if (nextLine) nextLine->guide = guide;
}

void DrawDottedLine::Play() {
  const int n = static_cast<int>(drawDottedLineItems.size());
  if (guide) {
    GuideTo(0);
    // Added again at every play: a replayed line moves its marker once per listener.
    for (int i = 0; i < n; ++i) {
      // With three dots, dots 0 and 1 move the marker on to 1 and 2, and dot 2 puts it away.
      DrawDottedLineItem* dot = drawDottedLineItems[static_cast<std::size_t>(i)].get();
      if (!dot) continue;
      if (i + 1 < n)
        dot->finEvent.AddListener(this, [this, i] { GuideTo(i + 1); });
      else
        dot->finEvent.AddListener(this, &DrawDottedLine::LastDotTouched);
    }
  }
  if (pointPack) pointPack->gameObject()->SetActive(true);
  if (!dragItem) {
    platform::Log::Error("DrawDottedLine on '" + gameObject()->name() + "': no dragItem");
    return;
  }
  std::vector<Transform*> dots;
  for (const Ref<DrawDottedLineItem>& dot : drawDottedLineItems)
    if (dot) dots.push_back(dot->transform());
  dragItem->ChangeTarget(dots);
  MethodExtensionForEvents::ChangeListener(dragItem->finEvent, this, &DrawDottedLine::FinAnim);
  dragItem->Play();
}

void DrawDottedLine::FinAnim() {
  if (dragItem) {
    // The same tool serves the next line; a listener left on it would start this line's run again
    // when that line's dots are done.
    dragItem->finEvent.RemoveListener(this, &DrawDottedLine::FinAnim);
    dragItem->gameObject()->SetActive(false);
  }
  if (drawDottedLineItems.empty() || !drawDottedLineItems.front() || !drawDottedLineItems.back()) {
    platform::Log::Error("DrawDottedLine on '" + gameObject()->name() +
                         "': no first and last dot, the machine does not run");
  } else {
    QieGeJiCtrl::Instance()->Move(drawDottedLineItems.front()->transform(),
                                  drawDottedLineItems.back()->transform());
  }
  // Scheduled even when the machine was skipped, so the chain goes on. kRunTime equals the
  // machine's kMoveTime; the two must change together, or the tool comes back out of step with the
  // cut.
  MySuperInvoke::Run(kRunTime, {this, &DrawDottedLine::Finish});
}

void DrawDottedLine::Finish() {
  if (!dragItem) {
    platform::Log::Error("DrawDottedLine on '" + gameObject()->name() + "': no dragItem");
    finEvent.Invoke();
    return;
  }
  // Back at its place but invisible for a moment, so it does not flash where it was hidden.
  dragItem->gameObject()->SetActive(true);
  MyUGUI::FadeImmediate(dragItem->transform(), 0);
  Ref<Transform> tool = dragItem->transform();
  MySuperInvoke::Run(kShowAgainDelay, {this, [tool] {
                                         if (tool) MyUGUI::FadeImmediate(tool.get(), 1);
                                       }});
  if (nextLine) {
    nextLine->dragItem = dragItem;
    nextLine->Play();
    dragItem->isActive = true;
    // The chain's listeners are called when its last line finishes.
    nextLine->finEvent.Share(finEvent);
    return;
  }
  dragItem->BackHome();
  finEvent.Invoke();
}

// -------------------------------------------------------------------------- DrawDottedLineItem

void DrawDottedLineItem::AnimPlay(GameObject* targetGO) {
  if (Guide* g = Guide::Instance()) g->End();
  Ref<Transform> tool = targetGO ? targetGO->transform() : nullptr;
  MyUGUI::Ray(tool.get(), false);
  MyUGUI::Fade(display.get(), 0, kFadeTime);
  // Raised before the delayed hand-back, so the marker has moved on, or gone to the next line, by
  // the time ContinueCtrl2 can end the tool's round.
  finEvent.Invoke();
  MyPlaySound::Play(kTouchSound);
  MySuperInvoke::Run(kHandBackDelay,
                     {this, [tool] {
                        if (!tool) return;
                        MyUGUI::Ray(tool.get(), true);
                        if (auto* item = tool->gameObject()->GetComponent<DragItem>())
                          item->ContinueCtrl2();
                      }});
}

// --------------------------------------------------------------------------------- QieGeJiCtrl

void QieGeJiCtrl::Start() {
  if (display) display->SetActive(false);
}

void QieGeJiCtrl::ShowParts(bool playAnimation) {
  if (display) {
    display->SetActive(true);
    if (playAnimation) {
      if (auto* anim = display->GetComponentInChildren<platform::SkeletonAnimation>(true))
        anim->Play();
      else
        platform::Log::Error("QieGeJiCtrl: no SkeletonAnimation under its display");
    }
  } else {
    platform::Log::Error("QieGeJiCtrl on '" + gameObject()->name() + "': no display");
  }
  ParticleManager::Play(liZi.get());  // none: its own error line
}

void QieGeJiCtrl::Show() { ShowParts(false); }

void QieGeJiCtrl::Hide() {
  if (display) display->SetActive(false);
  if (liZi) liZi->Stop();
}

void QieGeJiCtrl::Move(Transform* startPos, Transform* endPos) {
  if (!startPos || !endPos) {
    platform::Log::Error("QieGeJiCtrl.Move: no start or end");
    return;
  }
  ShowParts(true);
  // A move still running from an earlier call would pull the machine away from the new start.
  platform::Tweens::Kill(transform());
  transform()->SetPosition(startPos->position());
  platform::Tweens::Move(transform(), endPos->position(), kMoveTime)
      .SetEase(platform::Ease::Linear);
  MyPlaySound::Play(kRunSound);
  // A timer as long as the move hides the machine, not the end of the move itself, so both use
  // kMoveTime.
  MySuperInvoke::Run(kMoveTime, {this, &QieGeJiCtrl::Hide});
}

}  // namespace game
