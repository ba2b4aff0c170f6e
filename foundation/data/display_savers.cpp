/*
 * Carries scene state between runs by writing it to the stored settings and applying it again at
 * start or on request. Lists are stored as one joined text; loading splits it and drops empty
 * parts, so the trailing separator adds no entry. Placed objects pass through a JSON record:
 * saving takes one from each child, and loading finds the template by the recorded name and builds
 * a new object from it. The separator and the choice of index or name are not stored with the
 * data, so saving and loading must agree on them.
 */
#include "foundation/data/display_savers.h"

#include <algorithm>

#include "foundation/utilities/array_tools.h"
#include "foundation/utilities/object_tools.h"
#include "foundation/utilities/transform_tools.h"
#include "platform/base/log.h"
#include "platform/core/random.h"
#include "platform/io/json.h"
#include "platform/io/store.h"
#include "platform/ui/canvas/canvas_group.h"
#include "platform/ui/controls/scroll_rect.h"
#include "platform/ui/controls/scrollbar.h"

namespace game {

REGISTER_COMPONENT(DisplaySL, METHOD(Save), METHOD(Load), METHOD(Clear), METHOD(Init))
REGISTER_COMPONENT(RandomDisplay)
REGISTER_COMPONENT(ScrollViewValueSave, METHOD(Load), METHOD(Save), METHOD(ClearSave))
REGISTER_COMPONENT(GameObjectInfo, METHOD(EditorInitWithSelf))
REGISTER_COMPONENT(DataInt)
REGISTER_COMPONENT(GameObjectSL, METHOD(Save), METHOD(Load), METHOD(Play))

using platform::GameObject;
using platform::Transform;
namespace Prefs = platform::Prefs;

using ArrayTools::SplitDroppingEmpty;

// --- DisplaySL

bool DisplaySL::IsShown(const Transform* item) {
  // A missing item counts as hidden, so Save can pass empty references straight in.
  if (!item || !item->gameObject()->activeSelf()) return false;
  const auto* group = item->GetComponent<platform::CanvasGroup>();
  return !group || group->alpha() >= kShownAlpha;
}

void DisplaySL::Save() {
  std::string text;
  for (std::size_t i = 0; i < displayItems.size(); ++i) {
    const Transform* item = displayItems[i].get();
    // Skipped items still use up their index, so a stored number is the position in
    // `displayItems`, not a count of shown items. Reordering the list after a save makes the
    // numbers point at other items.
    if (!IsShown(item)) continue;
    text += saveWithIndex ? std::to_string(i) : item->gameObject()->name();
    text += '|';
  }
  Prefs::SetString(keyName, text);
}

void DisplaySL::Load() {
  const std::string text = Prefs::GetString(keyName);
  if (text.empty()) return;
  const auto parts = SplitDroppingEmpty(text, "|");
  for (std::size_t i = 0; i < displayItems.size(); ++i) {
    Transform* item = displayItems[i].get();
    if (!item) continue;
    // Must be built exactly as in Save. If names were stored and indices are looked up, the ids do
    // not match and the items are switched off.
    const std::string id = saveWithIndex ? std::to_string(i) : item->gameObject()->name();
    // Only the active state is restored, not the alpha: an active item saved at alpha 0.5 was left
    // out of the text and is deactivated here.
    GameObjectTools::SetActive(item, std::ranges::find(parts, id) != parts.end());
  }
}

void DisplaySL::Clear() {
  for (const auto& item : displayItems) GameObjectTools::SetActive(item.get(), false);
}

void DisplaySL::Init() {
  // Emptied first, so running it again does not list the children twice.
  displayItems.clear();
  for (const auto& parent : displayParents)
    for (Transform* child : MethodExtensionForTransform::GetAllChild(parent.get()))
      displayItems.emplace_back(child);
}

void DisplaySL::Awake() {
  if (AutoLoad) Load();
}

void DisplaySL::Start() {
  // The second load puts the stored state back over changes made to the items since Awake.
  if (AutoLoad) Load();
}

// --- RandomDisplay

void RandomDisplay::Start() {
  const int count = static_cast<int>(items.size());
  int index;
  if (isDisplayByOrder) {
    index = Prefs::HasKey(saveKey) ? Prefs::GetInt(saveKey) + 1 : 0;
    // Wraps after the last item and also pulls in an index stored when the list was longer: with 3
    // items, a stored 2 gives 3 % 3 = 0 and a stored 7 gives 8 % 3 = 2. An empty list skips the
    // step, as a remainder by zero is undefined.
    if (count > 0) index %= count;
    Prefs::SetInt(saveKey, index);
  } else {
    index = platform::Random::Range(0, count);
  }
  TransformTools::SetActiveTran(items, index);
}

// --- ScrollViewValueSave

void ScrollViewValueSave::Start() {
  // A bar set in the scene wins; the scroll view is asked only when there is none.
  if (!scrollbar)
    if (auto* view = GetComponent<platform::ScrollRect>()) scrollbar = view->horizontalScrollbar;
  if (!scrollbar) return;
  // Added before Load, so a change Load makes to the bar is saved as well. Save reads the bar
  // itself, which is why the event's argument is ignored.
  scrollbar->onValueChanged.AddListener(this, [this](float) { Save(); });
  Load();
}

void ScrollViewValueSave::Load() {
  if (scrollbar) scrollbar->SetValue(Prefs::GetFloat(StoreKey(), defValue));
}

void ScrollViewValueSave::Save() {
  if (scrollbar) Prefs::SetFloat(StoreKey(), scrollbar->value());
}

void ScrollViewValueSave::ClearSave() { Prefs::DeleteKey(StoreKey()); }

// --- GameObjectInfo

void GameObjectInfo::EditorInitWithSelf() {
  const Transform* parent = transform()->parent();
  // An object named "prefab" without a parent keeps its own name, because the parent test belongs
  // to the condition.
  valueName = gameObject()->name() == "prefab" && parent ? parent->gameObject()->name()
                                                         : gameObject()->name();
}

// --- GameObjectInfoJson

void ToJson(platform::JsonWriter& w, const GameObjectInfoJson& info) {
  // These field names are the stored format and must match the ones read in FromJson; renaming one
  // makes records already saved unreadable for that field.
  w.Field("name", info.name)
      .Field("localPos", info.localPos)
      .Field("localAngle", info.localAngle)
      .Field("localScale", info.localScale);
}

void FromJson(platform::JsonReader& r, GameObjectInfoJson& info) {
  r.Field("name", info.name)
      .Field("localPos", info.localPos)
      .Field("localAngle", info.localAngle)
      .Field("localScale", info.localScale);
}

GameObjectInfoJson GameObjectInfoJson::FromGameObject(const GameObject* gameObject) {
  GameObjectInfoJson info;
  // No object gives the default record: an empty name and scale 1.
  if (!gameObject) return info;
  const Transform* t = gameObject->transform();
  info.name = gameObject->name();
  info.localPos = t->localPosition();
  info.localAngle = t->localEulerAngles();
  info.localScale = t->localScale();
  return info;
}

platform::Result<GameObjectInfoJson> GameObjectInfoJson::FromJson(std::string_view json) {
  GameObjectInfoJson info;
  if (platform::Status read = platform::ReadJson(json, info); !read) return read;
  return info;
}

std::string GameObjectInfoJson::ToJson(const GameObject* gameObject) {
  return FromGameObject(gameObject).ToJson();
}

std::string GameObjectInfoJson::ToJson() const { return platform::WriteJson(*this); }

// --- GameObjectSL

void GameObjectSL::Save() {
  if (!itemParent) {
    platform::Log::Error("GameObjectSL: no item parent to save on '" + gameObject()->name() + "'");
    return;
  }
  // The text is built in full and written once, replacing the earlier set. A parent without
  // children stores an empty text, from which Load creates nothing.
  std::string text;
  for (const GameObject* child : MethodExtensionForTransform::GetAllChildGO(itemParent.get())) {
    GameObjectInfoJson info = GameObjectInfoJson::FromGameObject(child);
    if (const auto* tag = child->GetComponent<GameObjectInfo>())
      info.name = tag->valueName;
    else
      platform::Log::Error("GameObjectSL: '" + child->name() +
                           "' has no GameObjectInfo; saved under its object name");
    // `linkChar` must not occur inside a record, for instance in a name, or Load would cut the
    // record in two.
    text += info.ToJson();
    text += linkChar;
  }
  Prefs::SetString(saveKey, text);
}

void GameObjectSL::Load() {
  if (!itemParent) {
    platform::Log::Error("GameObjectSL: no item parent to load into on '" + gameObject()->name() +
                         "'");
    return;
  }
  const std::string text = Prefs::GetString(saveKey);
  for (std::string_view part : SplitDroppingEmpty(text, linkChar)) {
    const auto info = GameObjectInfoJson::FromJson(part);
    if (!info) {
      platform::Log::Error("GameObjectSL: skipped a bad record (" + info.error() +
                           "): " + std::string(part));
      continue;
    }
    const auto prefab =
        std::ranges::find_if(prefabs, [&](const auto& p) { return p && p->name() == info->name; });
    if (prefab == prefabs.end()) {
      platform::Log::Error("找不到预制件:" + info->name);
      continue;
    }
    GameObject* go = GameObjectTools::CreateEntity(prefab->get(), itemParent.get());
    if (!go) continue;
    Transform* t = go->transform();
    // The recorded values are relative to the parent, so they are applied once the object has been
    // created under `itemParent`.
    t->SetLocalScale(info->localScale);
    t->SetLocalPosition(info->localPos);
    t->SetLocalEulerAngles(info->localAngle);
  }
}

}  // namespace game
