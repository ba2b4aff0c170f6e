// libFuzzer target for the readers of stored state: the bytes give the stored settings of the
// dress-up unlock list and of the earlier progress store (each key absent, or an int, a float or
// a text, as a damaged or older settings file may hold them), and the text a coin counter shows.
//
// Checked in a fresh world: the unlock list is the stored text's non-empty pieces at ",", and a
// key added to it saves a list that a second copy of the game state reads back the same; the
// progress store reads nothing while "golds" is absent, and what it saves it loads back; a
// counter text is read as a number exactly when it is a whole decimal int, and a counter that
// shows anything else logs it and shows the amount.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/io/store.h"
#include "platform/ui/graphics/text.h"
#include "progression/coins/coin_counters.h"
#include "progression/state/save_data_manager.h"
#include "progression/state/total_game_manager.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using fuzz::Check;
using game::SaveDataManager;
using game::TotalGameManager;
using platform::LogLevel;
namespace Prefs = platform::Prefs;

// The key absent, or an int, a float or a text drawn from the input.
void StoreSome(FuzzedDataProvider& in, const std::string& key) {
  switch (in.ConsumeIntegralInRange(0, 3)) {
    case 1:
      Prefs::SetInt(key, in.ConsumeIntegral<int>());
      break;
    case 2:
      Prefs::SetFloat(key, in.ConsumeFloatingPoint<float>());  // a NaN is refused: absent
      break;
    case 3:
      Prefs::SetString(key, in.ConsumeRandomLengthString(256));
      break;
    default:
      break;
  }
}

void CheckUnlockList(fuzz::FuzzWorld& w, FuzzedDataProvider& in) {
  const std::string key = "dressUpSaveKey";
  StoreSome(in, key);
  const std::string stored = Prefs::GetString(key);
  TotalGameManager* tgm =
      w.Build([&] { return w.Make("Start")->AddComponent<TotalGameManager>(); });
  Check(tgm->GetDressUpKeyList() == fuzz::Pieces(stored));
  // A key holds no ",": the list's own separator.
  std::string added = in.ConsumeRandomLengthString(32);
  std::erase(added, ',');
  if (added.empty()) added = "Hat|Hat_1";
  const bool had = tgm->IsDressUpItemUnLock(added);
  const std::size_t before = tgm->dressUpKeyList.size();
  tgm->AddDressUpKey(added);
  Check(tgm->IsDressUpItemUnLock(added));
  Check(tgm->dressUpKeyList.size() == before + (had ? 0 : 1));
  if (had) return;
  std::string written;
  for (const std::string& k : tgm->dressUpKeyList) written += k + ",";
  Check(Prefs::GetString(key) == written);
  TotalGameManager* again =
      w.Build([&] { return w.Make("Again")->AddComponent<TotalGameManager>(); });
  Check(again->GetDressUpKeyList() == tgm->dressUpKeyList);
}

struct Progress {
  int golds, diamonds;
  bool slide, restArea, waterBed;
  std::vector<bool> owned;
  bool operator==(const Progress&) const = default;
};

Progress Of(const SaveDataManager& s) {
  Progress p{s.golds, s.diamondNum, s.huaTiGet, s.xiuXiQuGet, s.shuiChuangGet, {}};
  for (const auto& r : s.renWuDatas) p.owned.push_back(r.isOwn);
  return p;
}

void CheckProgressStore(fuzz::FuzzWorld& w, FuzzedDataProvider& in) {
  for (const char* key :
       {"golds", "diamondNum", "huaTiGet", "xiuXiQuGet", "shuiChuangGet", "renWuDatas"})
    StoreSome(in, key);
  const bool stored = Prefs::HasKey("golds");
  const std::string records = Prefs::GetString("renWuDatas");
  SaveDataManager* store =
      w.Build([&] { return w.Make("SaveDataManager")->AddComponent<SaveDataManager>(); });
  Check(static_cast<int>(store->renWuDatas.size()) == SaveDataManager::kRecordCount);
  Progress want{0, 0, false, false, false, std::vector<bool>(SaveDataManager::kRecordCount)};
  if (stored) {
    want = {Prefs::GetInt("golds"),
            Prefs::GetInt("diamondNum"),
            Prefs::GetInt("huaTiGet") > 0,
            Prefs::GetInt("xiuXiQuGet") > 0,
            Prefs::GetInt("shuiChuangGet") > 0,
            {}};
    std::vector<std::string> parts = fuzz::Pieces(records);
    for (std::size_t i = 0; i < SaveDataManager::kRecordCount; ++i)
      want.owned.push_back(i < parts.size() && parts[i] != "0");
  }
  Check(Of(*store) == want);
  // What it saves it loads back, over anything the run changed in memory.
  store->SetHuaTiGet(in.ConsumeBool());
  store->GoldAdd(in.ConsumeIntegralInRange(-1000, 1000));
  for (auto& r : store->renWuDatas) r.isOwn = in.ConsumeBool();
  store->Save();
  const Progress saved = Of(*store);
  store->golds ^= 0x5a5a;
  store->huaTiGet = !store->huaTiGet;
  for (auto& r : store->renWuDatas) r.isOwn = !r.isOwn;
  store->Load();
  Check(Of(*store) == saved);
}

void CheckCounter(fuzz::FuzzWorld& w, FuzzedDataProvider& in, fuzz::LogWatch& log) {
  const int amount = in.ConsumeIntegral<int>();
  Check(game::ParseCounterText(std::to_string(amount)) == amount);
  const std::string shown = in.ConsumeRandomLengthString(64);
  const std::optional<int> number = fuzz::WholeInt(shown);
  Check(game::ParseCounterText(shown) == number);
  auto [text, counter] = w.Build([&] {
    platform::Text* t = w.Make("Count")->AddComponent<platform::Text>();
    auto* c = w.Make("Counter")->AddComponent<game::GoldCoinDisplay>();
    c->valueTxt = t;
    return std::pair{t, c};
  });
  w.StepFrames(1);
  TotalGameManager::Instance()->goldCoin = amount;
  text->SetText(shown);
  log.Clear();
  counter->UpdateValue(false);
  // The counter shows the amount: a text already reading as the amount ("00" for 0) is kept as
  // written, any other is rewritten as the amount.
  Check(game::ParseCounterText(text->text()) == amount);
  Check(text->text() == (number == amount ? shown : std::to_string(amount)));
  Check((log.Count(LogLevel::Error, "is not a whole number") == 1) == !number);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  fuzz::FuzzWorld w;
  fuzz::LogWatch log;
  CheckUnlockList(w, in);
  CheckProgressStore(w, in);
  CheckCounter(w, in, log);
  return 0;
}
