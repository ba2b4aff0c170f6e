// The free-build puzzle: pieces pulled out of a palette onto a work area, moved, turned and
// scaled by the operating arm (interaction/puzzle/operating_arm.h), kept only while they connect to
// something, thrown away over the trash can; enough pieces show the next button, whose press
// stores the layout and ends the game.
//
//   PuzzleCtrl            the scene's controller (`Instance()`), the stored layout, the end of
//                         every operation (loose pieces are thrown away)
//   PuzzleItem            a piece: 2D trigger shape, canvas group, its contacts and scale
//   PuzzleItemData        the stored record of a piece
//   PuzzleStartArea       the area the build grows from
//   PuzzleItemCreater     a palette button: a pull gives a piece the arm takes, a click one that
//                         glides to the work area's centre
//   TrashCan              throws away what touches it when the pointer is released
//
// The layout is the text under `saveKey` in the stored settings: each placed piece's record
// ({"key":…,"position":{x,y,z},"angle":{x,y,z},"scale":{x,y,z}}, local to the work area)
// followed by "|". Loading makes "Lv3/" + key under the work area for every record; a record
// that does not read, names no key or no template (or a path the resources refuse) is skipped
// with a log line. Pieces thrown away are not saved; a work area holding a child without
// `PuzzleItem` (a layout loaded for display) is not saved at all, so the stored text stays.
//
// The held piece is deactivated while the arm works on its copy (its contacts end at once and
// return when it is shown again). Pieces are gathered once each, active ones only, never the
// arm's working copy. `Instance()` and every contact list are weak: a gone object reads none.
#pragma once

#include <string>
#include <vector>

#include "foundation/services/messages.h"
#include "platform/base/math.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/object.h"
#include "platform/io/json.h"
#include "platform/physics/collider2d.h"
#include "platform/ui/input/pointer_events.h"

namespace game {

class OperatingArmCtrl;
class PuzzleItem;
class PuzzleStartArea;
class ViewItemDisplay;

using GOList = std::vector<platform::Ref<platform::GameObject>>;

class PuzzleCtrl : public platform::Behaviour {
  COMPONENT(PuzzleCtrl, platform::Behaviour)
 public:
  // The controller of the current scene; none without one (or once it is gone).
  static PuzzleCtrl* Instance();

  platform::Ref<PuzzleStartArea> puzzleStartArea;  // default: the one below the controller
  platform::Ref<OperatingArmCtrl> operatingArmCtrl;
  platform::Ref<platform::Transform> factoryArea;  // the work area: every piece lives under it
  bool nextBtnIsShow = false;
  platform::Ref<platform::GameObject> nextBtn, classBtn;  // shown and hidden by their displays
  MyMessage finishMessage;
  bool AutoLoad = true;
  bool PuzzleItemEditor = true;                  // off: loaded pieces become fixed pictures
  int enoughtCount = 5;                          // the next button shows with more pieces than this
  platform::Ref<platform::GameObject> pickUpGO;  // the piece the arm holds (hidden meanwhile)
  std::string saveKey = "Puzzle";                // empty: nothing saved or loaded

  void Play();  // shows the category button
  void Save();
  void Load();
  // Ends a running operation, hides both buttons, saves, "笑声", FinishEvent 1.2 s later.
  void NextBtnClick();
  void FinishEvent();  // sends finishMessage

  void OperateStart(platform::GameObject* item);
  void OperateEnd();
  void ShowBtn(platform::GameObject* item);
  void DestoryItem();  // every loose piece is thrown away
  void
  DestoryPickUpItem();  // the piece a running operation holds goes, the arm closes; then loose ones
  void FinishCheck();
  void CheckAllItem();  // marks the pieces connected to the start area attached, the rest loose

  static GOList GetSameItems(const GOList& List1, const GOList& List2);
  static void CheckCollisionList(const GOList& collisionList, GOList& allItems, GOList& saveItems);

  // The pieces below the controller, the start area and the work area, each once, active
  // ones only, without the arm's working copy, in hierarchy order.
  std::vector<PuzzleItem*> Pieces() const;
  bool operating() const { return operating_; }

 protected:
  void Awake() override;
  void Start() override;

 private:
  ViewItemDisplay* Display(platform::GameObject* go) const;
  bool operating_ = false;  // between OperateStart and OperateEnd
};

// A piece. Its object carries a 2D trigger shape (usually a polygon) and a canvas group.
class PuzzleItem : public platform::Behaviour,
                   public platform::IPointerDownHandler,
                   public platform::ITriggerHandler2D {
  COMPONENT(PuzzleItem, platform::Behaviour)
 public:
  // The stored record (local to the work area).
  struct PuzzleItemData {
    std::string key;
    platform::Vector3 position, angle, scale;
  };

  std::string key;  // the template is "Lv3/" + key
  float scaleMax = 2, scaleMin = 0.3f;
  float scaleValue = 0.5f;  // where the scale lies within the range (0..1); not stored
  bool isActive = false;    // the arm's working copy
  bool isFirm = false;      // touches something or was declared attached
  GOList collisionGOs;
  platform::Ref<ViewItemDisplay> viewItemDisplay;
  bool thrownAway = false;  // DeleteSelf ran: it goes within 1 s and is not saved

  // Local scale (s, s, 1), s = min + (max - min) * value, value clamped to 0..1.
  void ScaleChange(float value);
  void ChangeDisplay(bool value);  // attached (opaque) or loose (alpha 0.4)
  void DeleteSelf();               // pops, shrinks away and is destroyed after 1 s
  void CheckAllItem();
  std::string Save() const;  // the record as JSON (logged)
  // A copy of "Lv3/" + key under `parent` placed as the record says; none (logged) for a record
  // that does not read, names no key, or whose template is missing or refused.
  static PuzzleItem* Load(std::string_view json, platform::Transform* parent);
  // The same, giving the copy's object even when its template carries no `PuzzleItem`.
  static platform::GameObject* LoadObject(std::string_view json, platform::Transform* parent);

  void OnPointerDown(platform::PointerEventData& e) override;
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  void OnTriggerExit2D(platform::Collider2D* other) override;

 protected:
  void Awake() override;
  void Update() override;  // the working copy's development keys W/S (scale) and A/D (turn)
};

void ToJson(platform::JsonWriter& w, const PuzzleItem::PuzzleItemData& d);
void FromJson(platform::JsonReader& r, PuzzleItem::PuzzleItemData& d);

// The area the build grows from; its shape becomes a trigger before the first frame.
class PuzzleStartArea : public platform::Behaviour, public platform::ITriggerHandler2D {
  COMPONENT(PuzzleStartArea, platform::Behaviour)
 public:
  GOList collisionGOs;
  float scaleMax = 2, scaleMin = 0.3f;  // not read
  bool isActive = false;                // not read

  void OnTriggerEnter2D(platform::Collider2D* other) override;
  void OnTriggerExit2D(platform::Collider2D* other) override;

 protected:
  void Start() override;
};

// A palette button inside a scroll list, making pieces of `prefab`.
class PuzzleItemCreater : public platform::Behaviour {
  COMPONENT(PuzzleItemCreater, platform::Behaviour)
 public:
  platform::Ref<platform::GameObject> prefab;

  // A pull: a loose piece the arm takes at once; the list stops scrolling until the release.
  void CreateEntiry();
  // A click: an attached piece gliding to the work area's centre in 0.5 s.
  void CreateEntityAtCenter();

 protected:
  void Start() override;

 private:
  PuzzleItem* MakePiece(bool firm);
};

// Throws away the pieces touching it when the primary pointer is released.
class TrashCan : public platform::Behaviour, public platform::ITriggerHandler2D {
  COMPONENT(TrashCan, platform::Behaviour)
 public:
  GOList collisionGOs;
  bool isOpen = false;

  void DeleteItems();
  void OnTriggerEnter2D(platform::Collider2D* other) override;
  void OnTriggerExit2D(platform::Collider2D* other) override;

 protected:
  void Update() override;

 private:
  void Opened();
};

}  // namespace game
