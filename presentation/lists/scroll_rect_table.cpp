/*
 * Lays out a paged carousel, turns its pages and reads the pulls on them. `Init` collects and
 * places the pages; in play, arrow clicks and page pulls end in the carousel's `MoveLeft` or
 * `MoveRight`. These change `currentIndex` first, then slide the strip with `MoveTo` and announce
 * the page with `ChangeIndex`, which both just read the index. `move_` holds the running slide,
 * and a lock on each page keeps one pull from turning several pages in a row.
 */
#include "presentation/lists/scroll_rect_table.h"

#include <algorithm>
#include <string>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/screen.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/canvas/canvas_scaler.h"
#include "platform/ui/canvas/rect_transform.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/graphics/image.h"
#include "presentation/my_ugui.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
using platform::RectTransform;

// `MoveStart` names `MoveEnd` in a string, so a rename has to change that string and the
// registration together.
REGISTER_COMPONENT(ScrollRectTable, METHOD(Init), METHOD(EditorInit), METHOD(MoveLeft),
                   METHOD(MoveRight), METHOD(MoveTo), METHOD(ChangeIndex), METHOD(IndexUpdate),
                   METHOD(ShowAllItemStandBy), METHOD(ShowAllItem))
REGISTER_COMPONENT(ScrollRectTableItem, METHOD(MoveRight), METHOD(MoveLeft), METHOD(MoveStart),
                   METHOD(MoveEnd))

namespace {
// The lock of a swipe turn, seconds.
constexpr float kSwipeLock = 1;
}  // namespace

// ----------------------------------------------------------------------------- ScrollRectTable

void ScrollRectTable::Start() {
  origionPos = transform()->position();
  currentIndex = 0;
  MoveTo();
  // The names cross over: the left button brings the previous page, for which the strip moves
  // right.
  if (leftBtn) leftBtn->onClick.AddListener(this, &ScrollRectTable::MoveRight);
  if (rightBtn) rightBtn->onClick.AddListener(this, &ScrollRectTable::MoveLeft);
  ChangeIndex();
}

float ScrollRectTable::Pitch() const {
  if (itemWidth >= 0) return static_cast<float>(itemWidth);
  if (auto* scaler = gameObject()->GetComponentInParent<platform::CanvasScaler>(true))
    return scaler->referenceResolution.x;
  Log::Warning("ScrollRectTable on '" + objectName() +
               "': no canvas scaler above and no itemWidth, the pages are stacked");
  return 0;
}

void ScrollRectTable::Init() {
  // Rebuilt from nothing, so a second call doesn't list pages twice. Children without a page
  // component are passed over and take no place on the strip.
  items.clear();
  if (content)
    for (platform::Transform* child : content->children())
      if (auto* page = child->GetComponent<ScrollRectTableItem>()) items.push_back(page);
  const float pitch = Pitch();
  for (int i = 0; i < pageCount(); ++i)
    platform::RectOf(items[i].get())->SetAnchoredPosition({static_cast<float>(i) * pitch, 0});
  // Dots that already match the page count are kept when `Init` runs again.
  if (pageCount() > 0 && static_cast<int>(indexImgs.size()) != pageCount()) MakeDots();
  IndexUpdate();
  ChangeIndex();
}

void ScrollRectTable::MakeDots() {
  auto* parent = platform::AsRect(indexMarkParent.get());
  if (!parent || !indexPrefab) {
    Log::Warning("ScrollRectTable on '" + objectName() +
                 "': the dots need an indexMarkParent rect and an indexPrefab");
    return;
  }
  MethodExtensionForTransform::DestoryAllChild(parent);
  indexImgs.clear();
  const platform::Vector2 size = parent->rect().size();
  for (int i = 0; i < pageCount(); ++i) {
    platform::GameObject* dot = platform::Instantiate(*indexPrefab, parent);
    if (auto* rect = platform::AsRect(dot->transform()))
      rect->SetSizeDelta({size.x / static_cast<float>(pageCount()), size.y});
    // Added even when the dot has no image, so that entry i still stands for page i; `IndexUpdate`
    // skips the empty ones.
    indexImgs.push_back(dot->GetComponentInChildren<platform::Image>(true));
  }
}

void ScrollRectTable::MoveLeft() {
  if (currentIndex >= pageCount() - 1) return;
  ++currentIndex;
  MoveTo();
  ChangeIndex();
}

void ScrollRectTable::MoveRight() {
  if (currentIndex <= (lockFirstPage ? 1 : 0)) return;
  --currentIndex;
  MoveTo();
  ChangeIndex();
}

bool ScrollRectTable::CurrentPageX(float& x) const {
  if (currentIndex < 0 || currentIndex >= pageCount() || !items[currentIndex] || !content)
    return false;
  x = items[currentIndex]->transform()->localPosition().x;
  return true;
}

void ScrollRectTable::ShowTable() {
  ViewItemDisplay* table = zhuoZiView.get();
  // An empty list leaves the picture as it is instead of hiding it on every page.
  if (!table || showZhuoZiIndexs.empty()) return;
  const bool listed = std::find(showZhuoZiIndexs.begin(), showZhuoZiIndexs.end(), currentIndex) !=
                      showZhuoZiIndexs.end();
  if (listed && !table->isShowing())
    table->Show();
  else if (!listed && table->isShowing())
    table->Hide();
}

void ScrollRectTable::MoveTo() {
  float pageX = 0;
  if (!CurrentPageX(pageX)) return;
  ShowTable();
  MyPlaySound::Play(soundName);
  // The old slide stops where it is, so quick turns go on from there and two tweens don't pull at
  // the strip together.
  move_.Kill();
  // A page at x 1500 is shown by moving the strip to -1500.
  move_ = platform::Tweens::LocalMoveX(content.get(), -pageX, kPageTurnTime);
  IndexUpdate();
}

void ScrollRectTable::ChangeIndex() {
  changeIndexMsg.SendMessage();
  // Listeners run before "FirstShow" and the arrows, which read `currentIndex` again, so a
  // listener that changes it affects both.
  changeIndexEvent.Invoke(currentIndex);
  if (currentIndex >= 0 && currentIndex < static_cast<int>(goItems.size()))
    MyMessage::SendMessageOneTime(goItems[currentIndex].get(), "FirstShow");
  if (!leftBtn || !rightBtn) return;
  // A duration of 0 sets the alpha at once, and pointer blocking goes with it, so an arrow hidden
  // at an end takes no clicks.
  MyUGUI::FadeWithRay(leftBtn.get(), currentIndex > 0 ? 1.0f : 0.0f, 0);
  MyUGUI::FadeWithRay(rightBtn.get(), currentIndex < pageCount() - 1 ? 1.0f : 0.0f, 0);
}

void ScrollRectTable::IndexUpdate() {
  for (int i = 0; i < static_cast<int>(indexImgs.size()); ++i)
    if (platform::Image* dot = indexImgs[i].get())
      dot->SetSprite(i == currentIndex ? lightImg : darkImg);
}

void ScrollRectTable::ShowAllItemStandBy() {
  if (pageCount() == 0) return;
  currentIndex = pageCount() - 1;
  float pageX = 0;
  if (!CurrentPageX(pageX)) return;
  move_.Kill();  // a turn still sliding would carry the strip away again
  platform::Vector3 at = content->localPosition();
  at.x = -pageX;
  content->SetLocalPosition(at);
}

void ScrollRectTable::SetTouchable(bool on) {
  MethodExtensionForObjects::GetOrAddComponent<platform::CanvasGroup>(gameObject())
      ->blocksRaycasts = on;
  GameObjectTools::SetActive(leftBtn.get(), on);
  GameObjectTools::SetActive(rightBtn.get(), on);
}

void ScrollRectTable::ShowAllItem() {
  // Off before the sweep starts, since a pull or click between the timed steps would change
  // `currentIndex` under them.
  SetTouchable(false);
  ShowAllItemStandBy();
  // `ShowAllItemStandBy` leaves the dots alone, and with a single page no `MoveRight` gets as far
  // as updating them.
  IndexUpdate();
  // With 4 pages and no locked first page, the turns at 0, 0.25 and 0.5 s bring pages 2, 1 and 0.
  // The fourth call, at 0.75 s, has nothing left to turn, and touches return at 1 s.
  for (int i = 0; i < pageCount(); ++i) {
    if (i == 0)
      MoveRight();
    else
      MySuperInvoke::Run(kPageTurnTime * static_cast<float>(i),
                         {this, &ScrollRectTable::MoveRight});
  }
  MySuperInvoke::Run(kPageTurnTime * static_cast<float>(pageCount()),
                     Action(this, [this] { SetTouchable(true); }));
}

// ------------------------------------------------------------------------- ScrollRectTableItem

void ScrollRectTableItem::Start() {
  scrollRectTable = gameObject()->GetComponentInParent<ScrollRectTable>(true);
  onValueChanged.AddListener(this, &ScrollRectTableItem::SaveValue);
}

void ScrollRectTableItem::SaveValue(platform::Vector2 value) {
  lastValue = value;
  if (!scrollRectTable || !scrollRectTable->canDragMove || !content) return;
  // On a screen 1080 pixels wide the threshold is 135: an offset of 140 brings the previous page,
  // one of exactly 135 does nothing.
  const float threshold = static_cast<float>(platform::Screen::width() / 8);
  const platform::Vector2 offset = content->offsetMin();
  if (offset.y > threshold)
    Log::Info("Up");
  else if (offset.y < -threshold)
    Log::Info("Down");
  if (offset.x > threshold)
    MoveRight();
  else if (offset.x < -threshold)
    MoveLeft();
}

void ScrollRectTableItem::MoveRight() {
  // Scroll changes can keep arriving while a pull is held, and without this lock each of them
  // could turn another page.
  if (isMoving || !scrollRectTable) return;
  Log::Info("Right");
  scrollRectTable->MoveRight();
  // The lock and `moveStartEvent` follow even when the carousel had no earlier page to go to.
  MoveStart();
}

void ScrollRectTableItem::MoveLeft() {
  if (isMoving || !scrollRectTable) return;
  Log::Info("Left");
  scrollRectTable->MoveLeft();
  MoveStart();
}

void ScrollRectTableItem::MoveStart() {
  isMoving = true;
  Invoke("MoveEnd", kSwipeLock);
  moveStartEvent.Invoke();
}

void ScrollRectTableItem::MoveEnd() { isMoving = false; }

}  // namespace game
