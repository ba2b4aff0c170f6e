// Stored-settings helpers: typed reads with the game's defaults, and the keys of the player's
// level progress. Every setter writes at once (see platform/io/store.h); nothing is batched.
//
//   if (PlayerSaveData::GetPassedLevel() >= 3) ...
//   PlayerSaveData::SetPassedLevel(4);          // kept only when above the stored value
//   PlayerSaveDataEx::GetPassTime(2);           // "levelPassTime2", 0 when absent
#pragma once

#include <string>
#include <string_view>

namespace game {

class PlayerSaveData {
 public:
  // The stored int, or `defValue` when the key is absent (a stored 0 reads 0).
  static int GetInt(std::string_view key, int defValue);
  // Whether the stored int is above 0 (absent: false); SetBool stores 1 or 0.
  static bool GetBool(std::string_view key);
  static void SetBool(std::string_view key, bool value);

  // "LastLevel": the last level entered from the level map, 0 when absent.
  static int GetLastLevel();
  static void SetLastLevel(int value);
  // "PassedLevel": the highest level passed, -1 when absent. SetPassedLevel stores only a value
  // above the stored one; ClearPassedLevel stores -1.
  static int GetPassedLevel();
  static void SetPassedLevel(int value);
  static void ClearPassedLevel();
};

// Further keys. Of these the game uses the pass counts (read) and the game name (written); the
// others keep their operations for scenes that may call them.
class PlayerSaveDataEx {
 public:
  static constexpr std::string_view chenShanKey = "chenShanName";
  // The game names "GameNameKey" may hold.
  static constexpr std::string_view kZhanDouJi = "ZhanDouJi", kKeJi = "KeJi",
                                    kZhiShengJi = "ZhiShengJi";
  static constexpr int kCoinStart = 500;

  // "levelPassTime" + level: how often the level was passed, 0 when absent.
  static int GetPassTime(int level);
  static void AddPassTime(int level);

  // "levelKey": a level number, 0 when absent.
  static int GetLevel();
  static void SetLevel(int value);
  // "PetIndexKey": a pet index; negative values read as 0.
  static int GetPetIndex();
  static void SetPetIndex(int value);
  static bool PetHasKey();
  // "IsFreedom": a flag, true when the stored int is above 0.
  static bool GetIsFreedom();
  static void SetIsFreedom(bool value);
  // "YinLiaoLvKey": a drink level; negative values read as 0.
  static int GetYinLiaoLv();
  static void SetYinLiaoLv(int value);
  // "GameNameKey": the chosen game; anything but the three names reads "ZhanDouJi".
  static std::string GetGameName();
  static void SetGameName(std::string_view value);
  // "GameIndexKey": a game index; negative values read as 0.
  static int GetGameIndex();
  static void SetGameIndex(int value);
  // "Coin": coins; negative values read as 0.
  static int GetCoin();
  static void SetCoin(int value);
  // Writes the start coins (500) once: when the flag "CoinInit" is 0 or less, stores 1 there
  // and 500 under "Coin".
  static void CoinInit();
};

}  // namespace game
