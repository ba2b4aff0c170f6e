// Scene components that keep a piece of scene state in the stored settings: which items are
// shown (`DisplaySL`), which item of a set shows this time (`RandomDisplay`), where a scroll
// bar stands (`ScrollViewValueSave`), and a set of placed objects (`GameObjectSL`). Every
// write goes to the store at once. Two tag components, `GameObjectInfo` and `DataInt`, carry
// values set in the scene for other components to read.
//
// Stored formats:
// - DisplaySL: the shown items' indices (decimal) or names, each followed by "|" ("0|2|").
// - RandomDisplay: the index shown last (int).
// - ScrollViewValueSave: the bar's value (float) under key + "_floatValue".
// - GameObjectSL: for every child, a JSON record {"name", "localPos", "localAngle",
//   "localScale"} (vectors as {"x", "y", "z"}) followed by `linkChar`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/base/math.h"
#include "platform/base/result.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"

namespace platform {
class JsonReader;
class JsonWriter;
class Scrollbar;
}  // namespace platform

namespace game {

// Saves and restores which of its items are shown. An item counts as shown when it is active
// and has no canvas group or one whose alpha is at least 0.9. Saving with nothing shown stores
// an empty text, and loading an empty text changes nothing (items keep their scene state).
class DisplaySL : public platform::Behaviour {
  COMPONENT(DisplaySL, platform::Behaviour)
 public:
  std::string keyName;
  std::vector<platform::Ref<platform::Transform>> displayParents;
  std::vector<platform::Ref<platform::Transform>> displayItems;
  // Load at creation and again before the first frame.
  bool AutoLoad = false;
  // Items are stored by index; off: by object name.
  bool saveWithIndex = true;

  void Save();
  // Every item active exactly when it is among the stored ones.
  void Load();
  // Every item inactive; nothing is stored.
  void Clear();
  // Authoring: `displayItems` becomes the children of every `displayParents` element, in order.
  void Init();

  static constexpr float kShownAlpha = 0.9f;
  static bool IsShown(const platform::Transform* item);

 protected:
  void Awake() override;
  void Start() override;
};

// Shows one of its items each time its scene starts: in order mode the item after the one
// shown last (stored under `saveKey`), starting with 0; in random mode any item, nothing stored.
class RandomDisplay : public platform::Behaviour {
  COMPONENT(RandomDisplay, platform::Behaviour)
 public:
  std::vector<platform::Ref<platform::Transform>> items;
  bool isDisplayByOrder = true;
  std::string saveKey = "RandomDisplay";

 protected:
  void Start() override;
};

// Keeps a scroll bar's value under `key` + "_floatValue", saved on every change. Without
// `scrollbar` it takes the horizontal bar of the scroll view on its own object; with neither it
// does nothing.
class ScrollViewValueSave : public platform::Behaviour {
  COMPONENT(ScrollViewValueSave, platform::Behaviour)
 public:
  std::string key = "ScrollView1";
  float defValue = 0;
  platform::Ref<platform::Scrollbar> scrollbar;

  // Sets the bar to the stored value (or `defValue`); the change is saved back at once.
  void Load();
  void Save();
  void ClearSave();
  std::string StoreKey() const { return key + "_floatValue"; }

 protected:
  void Start() override;
};

// The template an object stands for (read by `GameObjectSL`).
class GameObjectInfo : public platform::Behaviour {
  COMPONENT(GameObjectInfo, platform::Behaviour)
 public:
  std::string valueName;
  // Authoring: `valueName` becomes the parent's name when this object is named "prefab", else
  // this object's name.
  void EditorInitWithSelf();
};

// Four ints set in the scene for other components to read.
class DataInt : public platform::Behaviour {
  COMPONENT(DataInt, platform::Behaviour)
 public:
  int TypeId = 0;
  int Index = 0;
  int intValue1 = 0;
  int intValue2 = 0;
};

// One placed object: its template name and local placement (angles in degrees).
struct GameObjectInfoJson {
  std::string name;
  platform::Vector3 localPos;
  platform::Vector3 localAngle;
  platform::Vector3 localScale{1, 1, 1};

  static GameObjectInfoJson FromGameObject(const platform::GameObject* gameObject);
  // The record of a JSON text, or why the text is not one.
  static platform::Result<GameObjectInfoJson> FromJson(std::string_view json);
  static std::string ToJson(const platform::GameObject* gameObject);
  std::string ToJson() const;
};
void ToJson(platform::JsonWriter& w, const GameObjectInfoJson& info);
void FromJson(platform::JsonReader& r, GameObjectInfoJson& info);

// Saves the children of `itemParent` (template name and local placement) and creates them again
// from `prefabs` on load. Loading adds to the children already there.
class GameObjectSL : public platform::Behaviour {
  COMPONENT(GameObjectSL, platform::Behaviour)
 public:
  platform::Ref<platform::Transform> itemParent;
  std::string saveKey = "GameObjectSLKey";
  std::vector<platform::Ref<platform::GameObject>> prefabs;
  std::string linkChar = "|$|";

  // Each child is stored under its `GameObjectInfo.valueName`; a child without one under its
  // object name (logged as an error).
  void Save();
  // A record that is not valid JSON is logged and skipped; one naming no template logs
  // "找不到预制件:" + the name (error) and is skipped; the others are created.
  void Load();
  void Play() {}
};

}  // namespace game
