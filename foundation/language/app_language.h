// The game's language: one stored int, "MyAppLanguage" (0 English, 1 Chinese), read through the
// scene's `MyAppLanguage`. When nothing is stored yet the system language decides, and the
// choice is stored at once.
//
//   if (MyAppLanguage::Instance()->IsChinese()) ...
//   MyAppLanguage::Instance()->Set(MyAppLanguageType::English);
//   MyLanguageEvent::UpdateValue();   // tell the enabled localised items to follow
//
// Every `Get()` reads the stored value anew, so a language stored by other code (the advert
// manager, the start canvas) is seen at the next call. `Set` raises no event: callers raise
// `MyLanguageEvent::UpdateValue()` when the items on screen must follow.
#pragma once

#include <string>
#include <string_view>

#include "foundation/services/singleton.h"

namespace game {

// The stored value.
enum class MyAppLanguageType { Null = -1, English = 0, Chinese = 1 };
// The choice of a language button (note: the other order from `MyAppLanguageType`).
enum class MyLanguageType { Chinese = 0, English = 1 };

class MyAppLanguage : public Singleton<MyAppLanguage> {
  COMPONENT(MyAppLanguage, Singleton<MyAppLanguage>)
 public:
  // The stored setting.
  static constexpr std::string_view kKey = "MyAppLanguage";

  // The last value read (`Null` before the first `Get`).
  MyAppLanguageType myAppLanguageType = MyAppLanguageType::Null;

  // The stored language (as stored); when none is stored, the detected one, which is stored.
  MyAppLanguageType Get();
  void Set(MyAppLanguageType value);
  bool HasKey() const;
  bool IsChinese() { return Get() == MyAppLanguageType::Chinese; }

  // The language a system language name stands for: Chinese for "ChineseSimplified",
  // "ChineseTraditional", "Chinese" and any name whose lower-cased form starts with "chi".
  static MyAppLanguageType FromSystemLanguage(std::string_view name);
};

// The language event of the event bus; the only name raised is "UpdateValue".
struct MyLanguageEvent {
  std::string EventName;

  static constexpr std::string_view kUpdateValue = "UpdateValue";
  // Raises "UpdateValue": every enabled localised item updates before this returns.
  static void UpdateValue();
  static void Trigger(std::string_view eventName);
};

}  // namespace game
