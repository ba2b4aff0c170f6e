// A paged carousel: pages laid side by side on a strip (`content`) that slides one page pitch
// per turn, arrow buttons and horizontal swipes that turn the page, a row of dots marking the
// current page and an optional table picture behind chosen pages.
//
//   auto* carousel = go->AddComponent<ScrollRectTable>();
//   carousel->content = strip;                  // its children carry ScrollRectTableItem
//   carousel->leftBtn = previous; carousel->rightBtn = next;
//   carousel->indexMarkParent = dots; carousel->indexPrefab = dotTemplate;
//   carousel->Init();                           // by the builder: lays out pages and dots
//   carousel->changeIndexEvent.AddListener(this, &Shop::PageShown);
//
// Naming of the moves: `MoveLeft` brings the next page (the strip moves left), `MoveRight` the
// previous one. Every turn slides the strip in 0.25 s, plays `soundName`, updates the dots and
// the arrows (the previous arrow only above page 0, the next one only below the last page, when
// both are set), sends `changeIndexMsg`, raises `changeIndexEvent` with the new page and sends
// "FirstShow" to the page's `goItems` entry. A carousel without pages does nothing on a move.
//
// Each page (`ScrollRectTableItem`) is a scroll view of its own whose content is no wider than
// the page: an elastic pull of more than an eighth of the screen width in pixels turns the page
// (a pull to the right brings the previous page), at most once a second per page; vertical pulls
// are only logged.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/image/sprite_source.h"
#include "platform/tween/tween.h"
#include "platform/ui/controls/scroll_rect.h"

namespace platform {
class Button;
class Image;
class RectTransform;
class Transform;
}  // namespace platform

namespace game {

class ScrollRectTableItem;
class ViewItemDisplay;

// The time of one page turn, and the step of the `ShowAllItem` sweep.
inline constexpr float kPageTurnTime = 0.25f;

class ScrollRectTable : public platform::Behaviour {
  COMPONENT(ScrollRectTable, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::GameObject>> goItems;  // told "FirstShow", per page
  platform::Ref<platform::RectTransform> content;            // the strip of pages
  std::vector<platform::Ref<ScrollRectTableItem>> items;     // the pages, in order
  int currentIndex = 0;
  platform::Vector3 origionPos;  // its world position before the first frame
  int itemWidth = -1;            // page pitch; negative: the canvas scaler's reference width
  platform::Ref<platform::Transform> indexMarkParent;
  std::vector<platform::Ref<platform::Image>> indexImgs;  // the dots, one per page
  platform::Ref<platform::GameObject> indexPrefab;        // a dot; its first image is the dot
  platform::SpriteRef lightImg, darkImg;
  bool canDragMove = true;                    // swipes turn pages
  bool lockFirstPage = false;                 // the previous-page move never reaches page 0
  platform::Ref<ViewItemDisplay> zhuoZiView;  // the table picture, optional
  std::vector<int> showZhuoZiIndexs;          // the pages it is shown on
  MyMessage changeIndexMsg;
  IntEvent changeIndexEvent;
  platform::Ref<platform::Button> leftBtn;   // previous page
  platform::Ref<platform::Button> rightBtn;  // next page
  std::string soundName;                     // played on every move

  // Lays the pages of `content` out one pitch apart and makes one dot per page when the dots do
  // not match; for builders (play never calls it).
  void Init();
  void EditorInit() {}
  // The next page, when there is one.
  void MoveLeft();
  // The previous page, when there is one (page 0 never with `lockFirstPage`).
  void MoveRight();
  // Slides the strip to the current page in 0.25 s, with the table picture, sound and dots.
  void MoveTo();
  // Tells the page change: message, event, "FirstShow", arrows.
  void ChangeIndex();
  // The current dot lit, the others dark.
  void IndexUpdate();
  // The last page at once: no tween, sound or event.
  void ShowAllItemStandBy();
  // A sweep from the last page back to the first, one page every 0.25 s, touches and arrows off
  // meanwhile.
  void ShowAllItem();

  int pageCount() const { return static_cast<int>(items.size()); }

 protected:
  void Start() override;

 private:
  // The current page's place on the strip; false when there is no such page.
  bool CurrentPageX(float& x) const;
  float Pitch() const;
  void MakeDots();
  void ShowTable();
  void SetTouchable(bool on);

  platform::Tween move_;
};

// A page of the carousel: a scroll view that turns a long horizontal pull into a page change.
class ScrollRectTableItem : public platform::ScrollRect {
  COMPONENT(ScrollRectTableItem, platform::ScrollRect)
 public:
  platform::Ref<ScrollRectTable> scrollRectTable;  // the carousel above, found at the first frame
  platform::Event<> moveStartEvent;
  bool isMoving = false;  // a swipe turned the page less than 1 s ago
  platform::Vector2 lastValue;

  // On every scroll-position change: stores it and turns the page on a long enough pull.
  void SaveValue(platform::Vector2 value);
  void MoveRight();
  void MoveLeft();
  void MoveStart();
  void MoveEnd();

 protected:
  void Start() override;
};

}  // namespace game
