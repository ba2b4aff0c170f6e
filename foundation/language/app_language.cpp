/*
 * Decides the language in the order stored value, then system language, and publishes language
 * events on the event bus. Setting and announcing are separate steps: event receivers read the
 * store again, so a new value must be set before the event is raised.
 */
#include "foundation/language/app_language.h"

#include "foundation/utilities/culture_text.h"
#include "platform/base/log.h"
#include "platform/event/event_bus.h"
#include "platform/io/app.h"
#include "platform/io/store.h"

namespace game {

REGISTER_COMPONENT(MyAppLanguage)

MyAppLanguageType MyAppLanguage::FromSystemLanguage(std::string_view name) {
  if (name == "ChineseSimplified" || name == "ChineseTraditional" || name == "Chinese" ||
      ToLower(name).starts_with("chi"))
    return MyAppLanguageType::Chinese;
  return MyAppLanguageType::English;
}

MyAppLanguageType MyAppLanguage::Get() {
  if (platform::Prefs::HasKey(kKey)) {
    // The cast lets any stored int through: a stored 2 comes back as 2, and IsChinese, which
    // compares with 1, answers false.
    myAppLanguageType = static_cast<MyAppLanguageType>(platform::Prefs::GetInt(kKey));
    return myAppLanguageType;
  }
  const std::string system = platform::App::SystemLanguage();
  platform::Log::Info("MyLanguage system langu" + system);
  myAppLanguageType = FromSystemLanguage(system);
  Set(myAppLanguageType);
  return myAppLanguageType;
}

void MyAppLanguage::Set(MyAppLanguageType value) {
  platform::Prefs::SetInt(kKey, static_cast<int>(value));
}

bool MyAppLanguage::HasKey() const { return platform::Prefs::HasKey(kKey); }

void MyLanguageEvent::UpdateValue() { Trigger(kUpdateValue); }

void MyLanguageEvent::Trigger(std::string_view eventName) {
  platform::EventBus::Publish(MyLanguageEvent{std::string(eventName)});
}

}  // namespace game
