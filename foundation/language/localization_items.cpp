/*
 * Applies the current language to scene elements: object pairs, sprites and texts. Items built on
 * MyLocalizationItemBase share one path: Start or a received event calls UpdateValue(), which
 * fetches the stored language and passes it to the overridden UpdateValue(type).
 * MyLocalizationTextItem2 stands outside that base and looks its text up in MulLanguageManager
 * instead. Both kinds subscribe in OnEnable and unsubscribe in OnDisable, with the item itself as
 * the subscriber.
 */
#include "foundation/language/localization_items.h"

#include "foundation/language/mul_language_manager.h"
#include "platform/base/log.h"
#include "platform/event/event_bus.h"
#include "platform/ui/graphics/image.h"
#include "platform/ui/graphics/text.h"

namespace game {

REGISTER_COMPONENT(MyLocalizationItemBase, METHOD_NOARG(UpdateValue))
REGISTER_COMPONENT(MyLocalizationGOItem)
REGISTER_COMPONENT(MyLocalizationImageItem, METHOD(GetChineseImage), METHOD(GetEnglishImage))
REGISTER_COMPONENT(MyLocalizationTextItem)
REGISTER_COMPONENT(MyLocalizationNull)
REGISTER_COMPONENT(MyLocalizationTextItem2, METHOD(UpdateValue))

namespace {
constexpr std::string_view kReceived = " Receive message: ";
bool Chinese(MyAppLanguageType type) { return type == MyAppLanguageType::Chinese; }
}  // namespace

// --- MyLocalizationItemBase

void MyLocalizationItemBase::OnEnable() {
  // Subscribing does not refresh the item; its first value comes from Start. The lambda calls
  // OnLanguageEvent virtually, so an override in a derived item receives the event.
  platform::EventBus::Subscribe<MyLanguageEvent>(
      this, [this](const MyLanguageEvent& e) { OnLanguageEvent(e); });
}

void MyLocalizationItemBase::OnDisable() { platform::EventBus::Unsubscribe<MyLanguageEvent>(this); }

void MyLocalizationItemBase::OnLanguageEvent(const MyLanguageEvent& e) {
  platform::Log::Info(std::string(kReceived) + e.EventName);
  if (e.EventName == MyLanguageEvent::kUpdateValue) UpdateValue();
}

void MyLocalizationItemBase::UpdateValue() { UpdateValue(MyAppLanguage::Instance()->Get()); }

// --- the items

void MyLocalizationGOItem::UpdateValue(MyAppLanguageType type) {
  // Anything but Chinese, Null included, selects the English object, so one of the pair is
  // switched on and the other off.
  const bool chinese = Chinese(type);
  if (englishGO) englishGO->SetActive(!chinese);
  if (chineseGO) chineseGO->SetActive(chinese);
}

void MyLocalizationImageItem::UpdateValue(MyAppLanguageType type) {
  if (auto* image = GetComponent<platform::Image>())
    image->SetSprite(Chinese(type) ? chineseImg : englishImg);
}

void MyLocalizationImageItem::GetChineseImage() {
  if (auto* image = GetComponent<platform::Image>()) chineseImg = image->sprite();
}

void MyLocalizationImageItem::GetEnglishImage() {
  if (auto* image = GetComponent<platform::Image>()) englishImg = image->sprite();
}

void MyLocalizationTextItem::UpdateValue(MyAppLanguageType type) {
  auto* text = GetComponent<platform::Text>();
  if (!text) return;
  const bool chinese = Chinese(type);
  text->SetText(chinese ? chineseValue : englishValue);
  if (const int size = chinese ? chineseFontSize : englishFontSize; size > 0)
    text->SetFontSize(size);
}

// --- MyLocalizationTextItem2

void MyLocalizationTextItem2::OnEnable() {
  platform::EventBus::Subscribe<MyLanguageEvent>(this, &MyLocalizationTextItem2::OnLanguageEvent);
}

void MyLocalizationTextItem2::OnDisable() {
  platform::EventBus::Unsubscribe<MyLanguageEvent>(this);
}

void MyLocalizationTextItem2::OnLanguageEvent(const MyLanguageEvent& e) {
  platform::Log::Info(std::string(kReceived) + e.EventName);
  if (e.EventName == MyLanguageEvent::kUpdateValue) UpdateValue();
}

void MyLocalizationTextItem2::UpdateValue() {
  auto* text = GetComponent<platform::Text>();
  if (!text) return;
  // The key is what the text held before any translation: a shown translation is no key.
  if (!keyRead_) {
    key_ = text->text();
    keyRead_ = true;
  }
  // The row is a local copy that must outlive value, because its GetTextValue() returns a
  // reference into it; chaining both calls would leave value dangling.
  const auto row = MulLanguageManager::Instance()->GetTextValue(key_);
  const std::string& value = row.GetTextValue();
  // Empty when the row lacks this language: an unknown key "Play" gets an English text only, so in
  // Chinese the text is left alone.
  if (value.empty()) return;
  text->SetText(value);
  text->resizeTextForBestFit = true;
  text->resizeTextMaxSize = text->fontSize();
}

}  // namespace game
