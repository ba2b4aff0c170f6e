// The selection highlight: one per scene, moved behind whichever list entry the child picks, with
// a small sparkle on it.
//
//   ItemSelectEffectBG* bg = ItemSelectEffectBG::Instance();   // found or made; none: logged
//   if (bg) bg->Show(entry->transform());
//
// `Instance()`: the registered highlight while it lives (every highlight registers itself at
// creation, the last created wins); else the first active one in the loaded scenes; else a root
// copy of the template "ItemSelectEffectBGPrefab4" at scale 1 whose image does not catch touches.
// The highlight dies with its scene or with the entry it sits in; the next `Instance()` then finds
// or makes a new one. A missing template logs an error and gives none.
// `ItemSelectEffectBG2` is a second, independent highlight: it skips the search (a copy from
// "ItemSelectEffectBGPrefab2" at once when none is registered) and also plays "click_btn" on
// every `Show`, also on the entry it already sits on.
//
// `Show(parent)` makes the highlight the first child of `parent` (drawn behind the entry's own
// content) at local position 0 and scale 1; 0.1 s later "ShowParticle" runs by name, a
// small-success sparkle at wherever the highlight is then. `Show(none)` logs and leaves it where
// it is. These components never hide the highlight.
#pragma once

#include <string_view>

#include "platform/base/math.h"
#include "platform/core/component.h"

namespace game {

// What the two highlights share: moving, the sparkle and the copy from a template.
class SelectHighlight : public platform::Behaviour {
  COMPONENT(SelectHighlight, platform::Behaviour)
 public:
  static constexpr float kParticleDelay = 0.1f;

  void Show(platform::Transform* parent);
  // `Show(parent)`, then at the world point `position`.
  void Show(platform::Transform* parent, platform::Vector3 position);
  void ShowParticle();

 protected:
  virtual void Shown() {}
  // A root copy of the template at `path` carrying T at scale 1, its image not catching touches;
  // none (logged) when the template or its T is missing.
  template <class T>
  static T* CopyTemplate(std::string_view path) {
    platform::Component* c = Copy(path, platform::TypeOf<T>());
    return static_cast<T*>(c);
  }

 private:
  static platform::Component* Copy(std::string_view path, const platform::TypeInfo& type);
};

class ItemSelectEffectBG : public SelectHighlight {
  COMPONENT(ItemSelectEffectBG, SelectHighlight)
 public:
  static constexpr std::string_view kTemplate = "ItemSelectEffectBGPrefab4";
  static ItemSelectEffectBG* Instance();

 protected:
  void Awake() override { instance = this; }

 private:
  static inline platform::Ref<ItemSelectEffectBG> instance;
};

class ItemSelectEffectBG2 : public SelectHighlight {
  COMPONENT(ItemSelectEffectBG2, SelectHighlight)
 public:
  static constexpr std::string_view kTemplate = "ItemSelectEffectBGPrefab2";
  static ItemSelectEffectBG2* Instance();

 protected:
  void Awake() override { instance = this; }
  void Shown() override;

 private:
  static inline platform::Ref<ItemSelectEffectBG2> instance;
};

// Puts the scene's highlight behind its entry when the entry is clicked (with a `Button`, on the
// release), or pressed (without one, through a `PointerDown` found or added).
class ItemSelectEffectBtn : public platform::Behaviour {
  COMPONENT(ItemSelectEffectBtn, platform::Behaviour)
 public:
  bool ShowOnParent = true;  // the highlight goes under the entry's parent, else the entry
  void Click();

 protected:
  void Start() override;
};

}  // namespace game
