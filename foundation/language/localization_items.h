// Scene elements that follow the game language: each updates itself before its first frame and,
// while enabled, whenever "UpdateValue" arrives on the language event (app_language.h).
//
// - `MyLocalizationGOItem`: shows `chineseGO` or `englishGO`.
// - `MyLocalizationImageItem`: the image on its object shows `chineseImg` or `englishImg`.
// - `MyLocalizationTextItem`: the text on its object shows `chineseValue` or `englishValue`,
//   and takes the language's font size when it is above 0.
// - `MyLocalizationNull`: follows nothing (a placeholder in scene content).
// - `MyLocalizationTextItem2`: the text on its object is a key of the translation table
//   (mul_language_manager.h) and shows that row's text for the language.
// Every received language event is logged as " Receive message: " + its name.
#pragma once

#include <string>

#include "foundation/language/app_language.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/image/sprite_source.h"

namespace game {

class MyLocalizationItemBase : public platform::Behaviour {
  COMPONENT(MyLocalizationItemBase, platform::Behaviour)
 public:
  // The language event's receiver: "UpdateValue" updates the item.
  virtual void OnLanguageEvent(const MyLanguageEvent& e);
  // Updates the item for the stored language.
  virtual void UpdateValue();
  virtual void UpdateValue(MyAppLanguageType type) { (void)type; }

 protected:
  void OnEnable() override;   // subscribes to the language event
  void OnDisable() override;  // unsubscribes
  void Start() override { UpdateValue(); }
};

class MyLocalizationGOItem : public MyLocalizationItemBase {
  COMPONENT(MyLocalizationGOItem, MyLocalizationItemBase)
 public:
  platform::Ref<platform::GameObject> englishGO;
  platform::Ref<platform::GameObject> chineseGO;

  using MyLocalizationItemBase::UpdateValue;
  void UpdateValue(MyAppLanguageType type) override;
};

class MyLocalizationImageItem : public MyLocalizationItemBase {
  COMPONENT(MyLocalizationImageItem, MyLocalizationItemBase)
 public:
  platform::SpriteRef englishImg;
  platform::SpriteRef chineseImg;

  using MyLocalizationItemBase::UpdateValue;
  void UpdateValue(MyAppLanguageType type) override;
  // Authoring: the image's current sprite becomes the Chinese (English) one.
  void GetChineseImage();
  void GetEnglishImage();
};

class MyLocalizationTextItem : public MyLocalizationItemBase {
  COMPONENT(MyLocalizationTextItem, MyLocalizationItemBase)
 public:
  std::string key;  // a note for content authors; the item does not read it
  std::string englishValue;
  std::string chineseValue;
  // 0 or less keeps the text's font size.
  int englishFontSize = -1;
  int chineseFontSize = -1;

  using MyLocalizationItemBase::UpdateValue;
  void UpdateValue(MyAppLanguageType type) override;
};

class MyLocalizationNull : public MyLocalizationItemBase {
  COMPONENT(MyLocalizationNull, MyLocalizationItemBase)
};

// The text's content at its first update is its key in the translation table; every update
// shows that key's row for the stored language, when the row has a text for it (otherwise the
// text stays as it is). Applying a text turns on best fit, up to the text's font size.
class MyLocalizationTextItem2 : public platform::Behaviour {
  COMPONENT(MyLocalizationTextItem2, platform::Behaviour)
 public:
  void OnLanguageEvent(const MyLanguageEvent& e);
  void UpdateValue();
  // The key read at the first update (empty before it).
  const std::string& key() const { return key_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { UpdateValue(); }

 private:
  std::string key_;
  bool keyRead_ = false;
};

}  // namespace game
