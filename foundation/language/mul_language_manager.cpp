/*
 * Serves translation rows by key from an in-memory table, and creates its own manager object when
 * the scene has none. Init fills dataList once from an asset. Find goes through index_ and falls
 * back to scanning the list, and GetTextValue appends a row for a key that Find misses.
 * LoadFromExcel overlays texts from a CSV table onto rows already present. indexedRows_ holds the
 * row count the index was built for, so code that changes dataList must keep the two in step.
 */
#include "foundation/language/mul_language_manager.h"

#include <locale.h>

#include <cwctype>

#include "foundation/data/read_csv.h"
#include "foundation/language/app_language.h"
#include "foundation/services/singleton.h"
#include "platform/base/log.h"
#include "platform/base/text.h"
#include "platform/core/world.h"
#include "platform/io/json.h"

namespace game {

REGISTER_COMPONENT(MulLanguageManager, METHOD(Init), METHOD(LoadFromExcel))

using Row = MulLanguageManager::MulLanguageClass;

namespace {
constexpr std::size_t kNone = static_cast<std::size_t>(-1);

// Case mapping of the whole of Unicode, whatever locale the program runs in.
locale_t UnicodeCType() {
  // Created on the first call and kept from then on. newlocale gives a null locale when "C.UTF-8"
  // is unavailable, and HasCase then uses the program's current locale.
  static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
  return locale;
}

bool HasCase(char32_t c) {
  const auto wc = static_cast<wint_t>(c);
  if (const locale_t locale = UnicodeCType())
    return towlower_l(wc, locale) != towupper_l(wc, locale);
  return std::towlower(wc) != std::towupper(wc);
}
}  // namespace

const std::string& Row::GetTextValue() const {
  return MyAppLanguage::Instance()->IsChinese() ? chineseValue : englishValue;
}

int Row::GetFontSize() const {
  return MyAppLanguage::Instance()->IsChinese() ? chineseFontSize : englishFontSize;
}

MulLanguageManager* MulLanguageManager::Instance() {
  if (instance) return instance.get();
  if (auto* found = platform::FindObjectOfType<MulLanguageManager>()) {
    instance = found;
    return found;
  }
  auto* go = platform::GameObject::Create("MulLanguageManager");
  go->SetActive(false);  // registered before its Awake, also inside a scene build
  auto* manager = go->AddComponent<MulLanguageManager>();
  instance = manager;
  go->AddComponent<DontDestoryGO>();
  go->SetActive(true);
  manager->Init();  // at once, even when a scene build holds back its Awake
  return manager;
}

void MulLanguageManager::Awake() {
  if (instance && instance.get() != this)
    platform::Log::Info("重复的MulLanguageManager:" + gameObject()->name());
  else
    instance = this;
  Init();
}

void MulLanguageManager::Init() {
  if (initFinish) return;
  // Set before loading, so the calls from Instance and Awake load once between them and a missing
  // asset is not tried again.
  initFinish = true;
  const auto asset =
      platform::World::Current().resources().Load<MulLanguageScriptableObject>(kAssetPath);
  if (!asset) {
    platform::Log::Warning("MulLanguageManager: no translation table \"" + std::string(kAssetPath) +
                           "\"; every text is its own key");
    return;
  }
  dataList = asset->dataList;
}

void MulLanguageManager::Reindex() {
  index_.clear();
  // try_emplace keeps the first of duplicate keys: with equal keys in rows 3 and 9 the index holds
  // 3, the row a scan would find too.
  for (std::size_t i = 0; i < dataList.size(); ++i) index_.try_emplace(dataList[i].key, i);
  indexedRows_ = dataList.size();
}

std::size_t MulLanguageManager::Find(std::string_view key) {
  if (indexedRows_ != dataList.size()) Reindex();
  const auto it = index_.find(key);
  // The count check above keeps the indexed position in range; comparing the key catches an entry
  // whose row has since been given another key.
  if (it != index_.end() && dataList[it->second].key == key) return it->second;
  // Not indexed, or a row's key was changed in place: the list itself decides.
  for (std::size_t i = 0; i < dataList.size(); ++i)
    if (dataList[i].key == key) {
      Reindex();
      return i;
    }
  return kNone;
}

Row MulLanguageManager::GetTextValue(std::string_view key) {
  if (const std::size_t i = Find(key); i != kNone) return dataList[i];
  Row row;
  row.key = std::string(key);
  (IsChinese(key) ? row.chineseValue : row.englishValue) = row.key;
  dataList.push_back(row);
  index_.try_emplace(row.key, dataList.size() - 1);
  // Moves on with the list and the index; left behind, it would make the next Find rebuild the
  // whole index.
  indexedRows_ = dataList.size();
  return row;
}

// Judges by the first character alone: one without distinct upper and lower case counts as
// Chinese. "Play" gives false because P and p differ; "开始" gives true, and so does "5", as a digit
// has no case.
bool MulLanguageManager::IsChinese(std::string_view strValue) {
  if (strValue.empty()) return false;
  // A UTF-8 character takes at most four bytes, so the first one is whole; a later one may be cut,
  // but only the front is used.
  const std::u32string first = platform::DecodeUtf8(strValue.substr(0, 4));
  return !HasCase(first.front());
}

void MulLanguageManager::LoadFromExcel() {
  CsvTable rows;
  try {
    // The whole table is parsed before the first row is applied, so a bad quote leaves dataList
    // unchanged.
    rows = MyReadCSV::Read(filePath);
  } catch (const CsvFormatError& e) {
    platform::Log::Error(std::string("csv解析:") + std::string(filePath) + ": " + e.what());
    return;
  }
  for (const CsvRow& fields : rows) {
    // A parsed row has at least one field, so fields[0] exists. Columns run key, Chinese, English;
    // a row holding just a known key clears both texts.
    const std::size_t i = Find(fields[0]);
    if (i == kNone) continue;
    dataList[i].chineseValue = fields.size() > 1 ? fields[1] : "";
    dataList[i].englishValue = fields.size() > 2 ? fields[2] : "";
  }
}

void ToJson(platform::JsonWriter& w, const Row& row) {
  w.Field("key", row.key)
      .Field("chineseValue", row.chineseValue)
      .Field("englishValue", row.englishValue)
      .Field("englishFontSize", row.englishFontSize)
      .Field("chineseFontSize", row.chineseFontSize);
}

void FromJson(platform::JsonReader& r, Row& row) {
  r.Field("key", row.key)
      .Field("chineseValue", row.chineseValue)
      .Field("englishValue", row.englishValue)
      .Field("englishFontSize", row.englishFontSize)
      .Field("chineseFontSize", row.chineseFontSize);
}

void ToJson(platform::JsonWriter& w, const MulLanguageScriptableObject& asset) {
  w.Field("dataList", asset.dataList);
}

void FromJson(platform::JsonReader& r, MulLanguageScriptableObject& asset) {
  r.Field("dataList", asset.dataList);
}

}  // namespace game
