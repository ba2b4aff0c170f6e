// The translation table: rows of a key with its Chinese and English texts and font sizes,
// loaded once per run from the data asset "ConstData/通用翻译" into the kept manager.
//
//   auto row = MulLanguageManager::Instance()->GetTextValue("开始");
//   text->SetText(row.GetTextValue());   // the stored language's text
//
// A key the table lacks gets a row of its own (in memory, for the rest of the run): the key is
// its Chinese text when its first character has no case (Chinese, digits, signs), else its
// English text. Look-ups take the first row with the key, through an index kept in step with
// the number of rows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/services/execution.h"
#include "platform/core/component.h"

namespace platform {
class JsonReader;
class JsonWriter;
}  // namespace platform

namespace game {

class MulLanguageManager : public platform::Behaviour {
  COMPONENT(MulLanguageManager, platform::Behaviour)
 public:
  // One row of the table.
  struct MulLanguageClass {
    std::string key;
    std::string chineseValue;
    std::string englishValue;
    int englishFontSize = -1;
    int chineseFontSize = -1;

    // The text and font size of the stored language.
    const std::string& GetTextValue() const;
    int GetFontSize() const;
    // Both texts empty; one of them empty.
    bool isNull() const { return chineseValue.empty() && englishValue.empty(); }
    bool isIncomplete() const {
      return !isNull() && (chineseValue.empty() || englishValue.empty());
    }
  };

  // The table asset's path, and the authoring table `LoadFromExcel` reads.
  static constexpr std::string_view kAssetPath = "ConstData/通用翻译";
  static constexpr std::string_view filePath = "ConstData/翻译通用文本.csv";

  std::vector<MulLanguageClass> dataList;
  bool initFinish = false;

  // The registered manager while it lives, else the first active one in the loaded scenes,
  // else a new kept object "MulLanguageManager" carrying one (initialised at once).
  static MulLanguageManager* Instance();

  // Once per manager: `dataList` becomes the rows of the table asset (none without it).
  void Init();
  // The first row with this key; a missing key adds a row (see the top).
  MulLanguageClass GetTextValue(std::string_view key);
  // False for the empty text; else whether the first character has no upper and lower case.
  static bool IsChinese(std::string_view strValue);
  // Authoring: reads `filePath` (key, Chinese, English per row) and replaces the texts of the
  // rows whose keys the table holds; new keys are not added.
  void LoadFromExcel();

 protected:
  // The first manager registers itself; a later one logs "重复的MulLanguageManager:" + its
  // object name and stays unregistered. Both initialise.
  void Awake() override;

 private:
  std::size_t Find(std::string_view key);  // the row index, or npos
  void Reindex();

  static inline platform::Ref<MulLanguageManager> instance;
  TextMap<std::size_t> index_;
  std::size_t indexedRows_ = 0;
};

// The table asset.
struct MulLanguageScriptableObject {
  std::vector<MulLanguageManager::MulLanguageClass> dataList;
};

void ToJson(platform::JsonWriter& w, const MulLanguageManager::MulLanguageClass& row);
void FromJson(platform::JsonReader& r, MulLanguageManager::MulLanguageClass& row);
void ToJson(platform::JsonWriter& w, const MulLanguageScriptableObject& asset);
void FromJson(platform::JsonReader& r, MulLanguageScriptableObject& asset);

}  // namespace game
