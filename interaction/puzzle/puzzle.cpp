/*
 * Keeps the rules of the free-build puzzle: which piece is held, which pieces stay and how the
 * layout is stored. A palette entry makes a piece, which is either pulled straight into
 * OperateStart or glides to the middle of the work area. OperateStart hides the piece behind the
 * arm's copy; OperateEnd gives the piece the copy's placement, throws out loose pieces and checks
 * whether there are enough. Trigger contacts set `isFirm`, and a piece that is not firm goes at
 * the next DestoryItem. A thrown-away piece exists for another second, so `thrownAway` is tested
 * wherever pieces are counted, saved or picked.
 */
#include "interaction/puzzle/puzzle.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "foundation/services/execution.h"
#include "foundation/services/sounds.h"
#include "foundation/utilities/object_tools.h"
#include "interaction/lists/list_drag_out.h"
#include "interaction/primary_pointer.h"
#include "interaction/puzzle/operating_arm.h"
#include "interaction/trigger_activation.h"
#include "platform/base/log.h"
#include "platform/core/resources.h"
#include "platform/core/world.h"
#include "platform/io/store.h"
#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/button.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/input/input.h"
#include "presentation/effects/particle_manager.h"
#include "presentation/views/view_item_display.h"

namespace game {

namespace Log = platform::Log;
using platform::GameObject;
using platform::Ref;
using platform::Transform;
using platform::Vector3;

REGISTER_COMPONENT(PuzzleCtrl, METHOD(Play), METHOD(Save), METHOD(Load), METHOD(NextBtnClick),
                   METHOD(FinishEvent), METHOD(OperateEnd), METHOD(DestoryItem),
                   METHOD(DestoryPickUpItem), METHOD(FinishCheck), METHOD(CheckAllItem))
REGISTER_COMPONENT(PuzzleItem, METHOD(DeleteSelf), METHOD(CheckAllItem))
REGISTER_COMPONENT(PuzzleStartArea)
REGISTER_COMPONENT(PuzzleItemCreater, METHOD(CreateEntiry), METHOD(CreateEntityAtCenter))
REGISTER_COMPONENT(TrashCan, METHOD(DeleteItems))

namespace {

Ref<PuzzleCtrl> current;

// Adds `go` once; true when it was added.
bool AddOnce(GOList& list, GameObject* go) {
  if (!go || std::find(list.begin(), list.end(), Ref<GameObject>(go)) != list.end()) return false;
  list.emplace_back(go);
  return true;
}
void Remove(GOList& list, GameObject* go) {
  // Sweeps out empty references too; one left behind would keep a contact list from becoming
  // empty, and with it a piece firm.
  std::erase_if(list, [go](const Ref<GameObject>& r) { return !r || r.get() == go; });
}
bool Contains(const GOList& list, const GameObject* go) {
  return std::any_of(list.begin(), list.end(), [go](const auto& r) { return r.get() == go; });
}

// The controller, or none with a log line naming what needed it.
PuzzleCtrl* Ctrl(std::string_view what) {
  PuzzleCtrl* ctrl = PuzzleCtrl::Instance();
  if (!ctrl) Log::Warning(std::string(what) + ": no puzzle controller in this scene");
  return ctrl;
}

template <class T>
T* GetOrAdd(GameObject* go) {
  return MethodExtensionForObjects::GetOrAddComponent<T>(go);
}
platform::CanvasGroup* Group(GameObject* go) { return GetOrAdd<platform::CanvasGroup>(go); }

}  // namespace

// ------------------------------------------------------------------------------ controller

PuzzleCtrl* PuzzleCtrl::Instance() { return current.get(); }

void PuzzleCtrl::Awake() {
  current = this;
  if (!puzzleStartArea) puzzleStartArea = gameObject()->GetComponentInChildren<PuzzleStartArea>();
  if (GameObject* next = nextBtn.get())
    GetOrAdd<platform::Button>(next)->onClick.AddListener(this, &PuzzleCtrl::NextBtnClick);
}

void PuzzleCtrl::Start() {
  if (AutoLoad) Load();
}

ViewItemDisplay* PuzzleCtrl::Display(GameObject* go) const {
  return go ? GetOrAdd<ViewItemDisplay>(go) : nullptr;
}

void PuzzleCtrl::Play() {
  if (ViewItemDisplay* d = Display(classBtn.get())) d->Show();
}

void PuzzleCtrl::Save() {
  if (saveKey.empty()) return;
  if (!factoryArea) return Log::Warning("Puzzle: no work area to save");
  // Each record ends in '|', so two pieces give "A|B|"; Load splits at that sign, and a key must
  // not contain it. The text is stored only after the whole walk, so an early return leaves the
  // old layout as it was, while an area without pieces stores an empty one.
  std::string text;
  for (int i = 0; i < factoryArea->childCount(); ++i) {
    GameObject* child = factoryArea->GetChild(i)->gameObject();
    // A piece held by the arm is switched off and would be left out, which is why NextBtnClick
    // ends the operation before it saves.
    if (!child->activeSelf()) continue;
    const PuzzleItem* piece = child->GetComponent<PuzzleItem>();
    if (!piece) {
      Log::Warning("Puzzle: '" + child->name() +
                   "' is no piece (a layout for display); the stored layout is kept");
      return;
    }
    if (!piece->thrownAway) text += piece->Save() + "|";
  }
  platform::Prefs::SetString(saveKey, text);
}

void PuzzleCtrl::Load() {
  if (saveKey.empty()) return;
  if (!factoryArea) return Log::Warning("Puzzle: no work area to load into");
  const std::string text = platform::Prefs::GetString(saveKey);
  std::string_view rest = text;
  while (!rest.empty()) {
    // For "A|B|" the parts are A and B, then the rest is empty and the loop ends. A last part
    // without '|' is taken whole, and "||" yields an empty part that is skipped. Pieces are added
    // to what the area already holds.
    const auto bar = rest.find('|');
    const std::string_view part = rest.substr(0, bar);
    rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
    if (part.empty()) continue;
    GameObject* go = PuzzleItem::LoadObject(part, factoryArea.get());
    if (!go || PuzzleItemEditor) continue;
    // A fixed picture: it can no longer be picked, touched or saved as a piece.
    if (auto* item = go->GetComponent<PuzzleItem>()) platform::DestroyImmediate(item);
    if (auto* shape = go->GetComponent<platform::Collider2D>()) platform::DestroyImmediate(shape);
    if (auto* trigger = go->GetComponent<TriggerActivation>()) platform::DestroyImmediate(trigger);
  }
}

void PuzzleCtrl::NextBtnClick() {
  if (operating_) OperateEnd();  // the held piece is saved where its copy stands
  if (ViewItemDisplay* d = Display(nextBtn.get())) d->Hide();
  if (ViewItemDisplay* d = Display(classBtn.get())) d->Hide();
  Save();
  MyPlaySound::Play("笑声");
  MySuperInvoke::Run(1.2f, Action(this, &PuzzleCtrl::FinishEvent));
}

void PuzzleCtrl::FinishEvent() { finishMessage.SendMessage(); }

void PuzzleCtrl::OperateStart(GameObject* item) {
  if (!item) return;
  if (!operatingArmCtrl || !factoryArea)
    return Log::Warning("Puzzle: the arm or the work area is not set; nothing is picked up");
  // One piece at a time: taking another first places the one still held.
  if (operating_ && pickUpGO && pickUpGO.get() != item) OperateEnd();
  // Save walks only the work area's direct children, so the piece has to be one.
  if (item->transform()->parent() != factoryArea.get())
    item->transform()->SetParent(factoryArea.get());
  // Before the piece is switched off, because a copy takes over the active state of its original.
  operatingArmCtrl->PickUp(item);
  item->SetActive(false);
  pickUpGO = item;
  operating_ = true;
}

void PuzzleCtrl::OperateEnd() {
  GameObject* held = pickUpGO.get();
  if (held) held->SetActive(true);
  // Read the copy before the arm lets go: hiding the arm ends the copy's contacts.
  GameObject* working = operatingArmCtrl ? operatingArmCtrl->WorkingCopy() : nullptr;
  const PuzzleItem* workingItem = working ? working->GetComponent<PuzzleItem>() : nullptr;
  const bool firm = workingItem && workingItem->isFirm;
  const float scaleValue = workingItem ? workingItem->scaleValue : 0;
  const Vector3 position = working ? working->transform()->position() : Vector3{};
  const Vector3 scale = working ? working->transform()->localScale() : Vector3{};
  // Local scale, but world place and angle: the arm's turn sits in `content`, not in the copy. A
  // piece at 10 degrees with `content` turned by 30 reads as 40 here, which the piece then gets
  // under its own parent.
  const Vector3 angles = working ? working->transform()->eulerAngles() : Vector3{};
  GameObject* copy = operatingArmCtrl ? operatingArmCtrl->PickDown() : nullptr;
  if (copy && workingItem && held) {
    Transform* t = held->transform();
    t->SetPosition(position);
    t->SetLocalScale(scale);
    t->SetEulerAngles(angles);
    if (PuzzleItem* piece = held->GetComponent<PuzzleItem>()) {
      // The piece was switched off during the drag, so its own contacts say nothing about the new
      // place; the copy's state decides whether DestoryItem keeps it.
      piece->ChangeDisplay(firm);
      piece->scaleValue = scaleValue;
    }
  } else {
    Log::Info("item is null");
  }
  // The operation is over: the piece is placed and no longer "held".
  pickUpGO = {};
  operating_ = false;
  // Loose pieces go first, so that FinishCheck does not count them.
  DestoryItem();
  FinishCheck();
  MyPlaySound::Play("chuxian");
}

void PuzzleCtrl::ShowBtn(GameObject* item) {
  if (operatingArmCtrl) operatingArmCtrl->ShowBtn(item);
}

std::vector<PuzzleItem*> PuzzleCtrl::Pieces() const {
  std::vector<PuzzleItem*> pieces;
  auto gather = [&](const GameObject* root) {
    if (!root) return;
    // The three roots may lie inside one another, for example the work area under the controller,
    // so a piece found twice is listed once. The arm's copy is left out by `isActive`; it stands
    // in for a piece and must not be counted beside it.
    for (PuzzleItem* p : root->GetComponentsInChildren<PuzzleItem>())
      if (!p->isActive && std::find(pieces.begin(), pieces.end(), p) == pieces.end())
        pieces.push_back(p);
  };
  gather(gameObject());
  if (puzzleStartArea) gather(puzzleStartArea->gameObject());
  if (factoryArea) gather(factoryArea->gameObject());
  return pieces;
}

void PuzzleCtrl::DestoryItem() {
  for (PuzzleItem* p : Pieces())
    if (!p->isFirm && !p->thrownAway) p->DeleteSelf();
}

void PuzzleCtrl::DestoryPickUpItem() {
  if (operating_ && pickUpGO) {
    // Destroyed without DeleteSelf: the piece is hidden behind the copy, and the copy is what
    // shows the pop.
    platform::Destroy(pickUpGO.get());
    pickUpGO = {};
    operating_ = false;
    // The arm closes; its copy goes with the can's pop or at the next pick-up.
    if (operatingArmCtrl) operatingArmCtrl->PickDown();
  }
  DestoryItem();
}

void PuzzleCtrl::FinishCheck() {
  if (nextBtnIsShow) return;
  int count = 0;
  for (const PuzzleItem* p : Pieces()) count += !p->thrownAway;
  // Must be exceeded, not just reached: with an `enoughtCount` of 3 the fourth piece brings the
  // button.
  if (count <= enoughtCount) return;
  if (ViewItemDisplay* d = Display(nextBtn.get())) d->Show();
  // Stays set after NextBtnClick hides the button, so later checks do not show it again.
  nextBtnIsShow = true;
}

void PuzzleCtrl::CheckAllItem() {
  GOList allItems, saveItems;
  for (PuzzleItem* p : Pieces()) allItems.emplace_back(p->gameObject());
  // A walk outwards from the start area. If it touches A, A touches B and C stands alone,
  // `saveItems` becomes A, then B through A's contacts, and C remains in `allItems` to be shown
  // loose. Without a start area every piece ends up loose.
  if (puzzleStartArea) CheckCollisionList(puzzleStartArea->collisionGOs, allItems, saveItems);
  for (std::size_t i = 0; i < saveItems.size(); ++i) {  // grows while it is walked
    GameObject* go = saveItems[i].get();
    if (const PuzzleItem* p = go ? go->GetComponent<PuzzleItem>() : nullptr)
      CheckCollisionList(GOList(p->collisionGOs), allItems, saveItems);
  }
  for (const auto& go : saveItems)
    if (go) go->GetComponent<PuzzleItem>()->ChangeDisplay(true);
  for (const auto& go : allItems)
    if (go) go->GetComponent<PuzzleItem>()->ChangeDisplay(false);
}

GOList PuzzleCtrl::GetSameItems(const GOList& List1, const GOList& List2) {
  GOList same;
  for (const auto& a : List1)
    for (const auto& b : List2)
      if (a && a == b) AddOnce(same, b.get());
  return same;
}

void PuzzleCtrl::CheckCollisionList(const GOList& collisionList, GOList& allItems,
                                    GOList& saveItems) {
  for (auto it = allItems.begin(); it != allItems.end();) {
    if (*it && Contains(collisionList, it->get())) {
      // Moved, not copied: a piece enters `saveItems` at most once, so the walk in CheckAllItem
      // ends even when two pieces touch each other.
      saveItems.push_back(*it);
      it = allItems.erase(it);
    } else {
      ++it;
    }
  }
}

// ------------------------------------------------------------------------------ pieces

void ToJson(platform::JsonWriter& w, const PuzzleItem::PuzzleItemData& d) {
  // These names are the stored form; FromJson must read the same four or saved layouts lose their
  // values.
  w.Field("key", d.key)
      .Field("position", d.position)
      .Field("angle", d.angle)
      .Field("scale", d.scale);
}
void FromJson(platform::JsonReader& r, PuzzleItem::PuzzleItemData& d) {
  r.Field("key", d.key)
      .Field("position", d.position)
      .Field("angle", d.angle)
      .Field("scale", d.scale);
}

void PuzzleItem::Awake() { ScaleChange(scaleValue); }

void PuzzleItem::ScaleChange(float value) {
  // Keeps the value as given and clamps only for the size: with `scaleMin` 0.5 and `scaleMax` 1.5,
  // 0.25 gives a scale of 0.75 and 1.2 gives 1.5.
  scaleValue = value;
  const float s = scaleMin + (scaleMax - scaleMin) * std::clamp(value, 0.0f, 1.0f);
  transform()->SetLocalScale({s, s, 1});
}

void PuzzleItem::ChangeDisplay(bool value) {
  // Flag and look change together here; the trigger callbacks change the flag alone.
  isFirm = value;
  Group(gameObject())->SetAlpha(value ? 1 : 0.4f);
}

void PuzzleItem::DeleteSelf() {
  // Set first and for good: the object lives on for a second, and this flag keeps it from being
  // picked, saved, counted or thrown away again.
  thrownAway = true;
  if (auto* shape = gameObject()->GetComponent<platform::PolygonCollider2D>())
    shape->SetEnabled(false);
  Group(gameObject())->SetAlpha(1);
  ViewItemDisplay* display = GetOrAdd<ViewItemDisplay>(gameObject());
  display->displayAnimType = DisplayAnimType::Scale;
  viewItemDisplay = display;
  display->Show();
  display->Hide();
  platform::Destroy(gameObject(), 1);
  // Hung on the parent, as a child of the piece would be destroyed with it.
  ParticleManager::Instance()->Show(transform()->position(), "Star", transform()->parent());
  MyPlaySound::Play("daojuchuxian");
}

void PuzzleItem::CheckAllItem() {
  if (PuzzleCtrl* ctrl = Ctrl("PuzzleItem.CheckAllItem")) ctrl->CheckAllItem();
}

std::string PuzzleItem::Save() const {
  const Transform* t = transform();
  const std::string record = platform::WriteJson(
      PuzzleItemData{key, t->localPosition(), t->localEulerAngles(), t->localScale()});
  Log::Info(record);
  return record;
}

GameObject* PuzzleItem::LoadObject(std::string_view json, Transform* parent) {
  PuzzleItemData data;
  if (platform::Status s = platform::ReadJson(json, data); !s) {
    Log::Error("Puzzle: a stored piece does not read (" + s.error() + "): " + std::string(json));
    return nullptr;
  }
  if (data.key.empty()) {
    Log::Error("Puzzle: a stored piece has no key: " + std::string(json));
    return nullptr;
  }
  const GameObject* original =
      platform::World::Current().resources().LoadTemplate("Lv3/" + data.key);
  if (!original) {
    Log::Warning("Puzzle: no piece template Lv3/" + data.key + "; skipped");
    return nullptr;
  }
  GameObject* go = platform::Instantiate(*original, parent);
  go->SetActive(true);
  Transform* t = go->transform();
  t->SetLocalPosition(data.position);
  t->SetLocalEulerAngles(data.angle);
  // After SetActive, since a piece's Awake sets the scale from `scaleValue` and could overwrite
  // the stored one.
  t->SetLocalScale(data.scale);
  return go;
}

PuzzleItem* PuzzleItem::Load(std::string_view json, Transform* parent) {
  GameObject* go = LoadObject(json, parent);
  return go ? go->GetComponent<PuzzleItem>() : nullptr;
}

void PuzzleItem::OnPointerDown(platform::PointerEventData&) {
  if (isActive || thrownAway) return;
  if (PuzzleCtrl* ctrl = Ctrl("PuzzleItem press")) ctrl->OperateStart(gameObject());
}

void PuzzleItem::OnTriggerEnter2D(platform::Collider2D* other) {
  AddOnce(collisionGOs, other->gameObject());
  isFirm = true;
}

void PuzzleItem::OnTriggerExit2D(platform::Collider2D* other) {
  Remove(collisionGOs, other->gameObject());
  // Firm until the last contact goes: a piece touching A and B stays firm when it leaves A.
  if (collisionGOs.empty()) isFirm = false;
}

void PuzzleItem::Update() {
  if (!isActive) return;
  namespace Input = platform::Input;
  using platform::KeyCode;
  Transform* t = transform();
  auto scaleBy = [&](float d) {
    const float s = std::clamp(t->localScale().x + d, scaleMin, scaleMax);
    t->SetLocalScale({s, s, 1});
  };
  auto turnBy = [&](float d) {
    // Turns the copy itself, on top of the turn of `content`; OperateEnd reads the sum as the
    // world angle.
    Vector3 e = t->localEulerAngles();
    e.z += d;
    t->SetLocalEulerAngles(e);
  };
  if (Input::GetKeyDown(KeyCode::W)) scaleBy(0.1f);
  if (Input::GetKeyDown(KeyCode::S)) scaleBy(-0.1f);
  if (Input::GetKeyDown(KeyCode::A)) turnBy(10);
  if (Input::GetKeyDown(KeyCode::D)) turnBy(-10);
}

// ------------------------------------------------------------------------------ start area

void PuzzleStartArea::Start() {
  // As a trigger the area reports contacts without pushing pieces away.
  if (auto* shape = gameObject()->GetComponent<platform::Collider2D>()) shape->isTrigger = true;
}

void PuzzleStartArea::OnTriggerEnter2D(platform::Collider2D* other) {
  AddOnce(collisionGOs, other->gameObject());
}

void PuzzleStartArea::OnTriggerExit2D(platform::Collider2D* other) {
  Remove(collisionGOs, other->gameObject());
}

// ------------------------------------------------------------------------------ palette

void PuzzleItemCreater::Start() {
  auto* pull = GetOrAdd<DragDirectionCheckBtn>(gameObject());
  pull->AddHorizontalListener(this, &PuzzleItemCreater::CreateEntiry);
  pull->AddVerticalListener(this, &PuzzleItemCreater::CreateEntiry);
  GetOrAdd<platform::Button>(gameObject())
      ->onClick.AddListener(this, &PuzzleItemCreater::CreateEntityAtCenter);
}

PuzzleItem* PuzzleItemCreater::MakePiece(bool firm) {
  PuzzleCtrl* ctrl = Ctrl("PuzzleItemCreater");
  if (!ctrl) return nullptr;
  if (!prefab || !ctrl->factoryArea) {
    Log::Warning("PuzzleItemCreater: no piece template or work area; nothing is made");
    return nullptr;
  }
  MyPlaySound::Play("小升级");
  GameObject* copy = platform::Instantiate(*prefab, ctrl->factoryArea.get());
  copy->SetActive(true);
  copy->transform()->SetLocalScale({1, 1, 1});
  // Starts over the palette entry; a pulled piece is taken up from there, a clicked one glides off
  // from there.
  copy->transform()->SetPosition(transform()->position());
  PuzzleItem* piece = GetOrAdd<PuzzleItem>(copy);
  // A clicked piece counts as firm though it may touch nothing, or the next DestoryItem would
  // remove it; a pulled one must earn it by contact.
  piece->ChangeDisplay(firm);
  return piece;
}

void PuzzleItemCreater::CreateEntiry() {
  PuzzleItem* piece = MakePiece(false);
  if (!piece) return;
  PuzzleCtrl::Instance()->OperateStart(piece->gameObject());
  // The list switches itself on again at the release.
  if (auto* list = gameObject()->GetComponentInParent<platform::ScrollRect>())
    list->SetEnabled(false);
}

void PuzzleItemCreater::CreateEntityAtCenter() {
  PuzzleItem* piece = MakePiece(true);
  if (!piece) return;
  GameObject* copy = piece->gameObject();
  platform::CanvasGroup* group = Group(copy);
  // Not to be pressed during the glide, as that would start an operation on a piece still moving.
  group->blocksRaycasts = false;
  platform::Tweens::LocalMove(copy->transform(), Vector3{0, 0, 0}, 0.5f)
      .OnComplete(
          [copy, group] {
            // No OperateEnd runs for a clicked piece, so the check for enough pieces is made here.
            if (PuzzleCtrl* ctrl = Ctrl("PuzzleItemCreater")) ctrl->FinishCheck();
            group->blocksRaycasts = true;
            if (PuzzleCtrl* ctrl = PuzzleCtrl::Instance()) ctrl->ShowBtn(copy);
          },
          copy);
}

// ------------------------------------------------------------------------------ trash can

void TrashCan::OnTriggerEnter2D(platform::Collider2D* other) {
  AddOnce(collisionGOs, other->gameObject());
  Opened();
}

void TrashCan::OnTriggerExit2D(platform::Collider2D* other) {
  Remove(collisionGOs, other->gameObject());
  Opened();
}

void TrashCan::Opened() {
  isOpen = !collisionGOs.empty();
  Log::Info(isOpen ? "Open" : "Closed");
}

void TrashCan::Update() {
  if (isOpen && platform::Input::GetMouseButtonUp(0)) DeleteItems();
}

void TrashCan::DeleteItems() {
  for (auto it = collisionGOs.rbegin(); it != collisionGOs.rend(); ++it) {
    // The list may also name objects that are gone or are no pieces; both are passed over.
    GameObject* go = it->get();
    PuzzleItem* piece = go ? go->GetComponent<PuzzleItem>() : nullptr;
    if (piece && !piece->thrownAway) piece->DeleteSelf();
  }
  collisionGOs.clear();
  isOpen = false;
  if (PuzzleCtrl* ctrl = Ctrl("TrashCan")) ctrl->DestoryPickUpItem();
}

}  // namespace game
