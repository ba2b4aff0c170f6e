/*
 * Gives the player's progress and choices typed access to the stored settings, with one fixed key
 * per value and one key per level for pass counts. Nothing is cached here: getters read the store
 * on each call. Setters mostly store what they are given, and odd values are corrected when read.
 * The exceptions are the passed level, which only rises until it is cleared, and the start coins,
 * which are guarded by a flag.
 */
#include "foundation/data/player_save_data.h"

#include <algorithm>

#include "platform/io/store.h"

namespace game {

using platform::Prefs::SetInt;

namespace {
// These strings are the names under which existing saves are kept; changing one makes the value
// stored under the old name unreachable.
constexpr std::string_view kLastLevel = "LastLevel", kPassedLevel = "PassedLevel",
                           kPassTime = "levelPassTime", kLevel = "levelKey",
                           kPetIndex = "PetIndexKey", kFreedom = "IsFreedom",
                           kYinLiaoLv = "YinLiaoLvKey", kGameName = "GameNameKey",
                           kGameIndex = "GameIndexKey", kCoin = "Coin", kCoinInit = "CoinInit";

// Only the result is raised to 0: a stored -3 reads as 0 but stays -3 in the store.
int NotNegative(std::string_view key) { return std::max(0, platform::Prefs::GetInt(key)); }
std::string PassTimeKey(int level) { return std::string(kPassTime) + std::to_string(level); }
}  // namespace

int PlayerSaveData::GetInt(std::string_view key, int defValue) {
  return platform::Prefs::GetInt(key, defValue);
}
bool PlayerSaveData::GetBool(std::string_view key) { return platform::Prefs::GetInt(key) > 0; }
void PlayerSaveData::SetBool(std::string_view key, bool value) { SetInt(key, value ? 1 : 0); }

int PlayerSaveData::GetLastLevel() { return platform::Prefs::GetInt(kLastLevel); }
void PlayerSaveData::SetLastLevel(int value) { SetInt(kLastLevel, value); }

int PlayerSaveData::GetPassedLevel() { return platform::Prefs::GetInt(kPassedLevel, -1); }
void PlayerSaveData::SetPassedLevel(int value) {
  // With 4 stored, 3 is ignored and 5 is kept. The absent value of -1 lets level 0 count as a
  // first pass.
  if (value > GetPassedLevel()) SetInt(kPassedLevel, value);
}
// Writes directly, because SetPassedLevel would ignore -1 as not above the stored value.
void PlayerSaveData::ClearPassedLevel() { SetInt(kPassedLevel, -1); }

int PlayerSaveDataEx::GetPassTime(int level) { return platform::Prefs::GetInt(PassTimeKey(level)); }
void PlayerSaveDataEx::AddPassTime(int level) {
  // A level without a count reads 0, so its first pass stores 1.
  SetInt(PassTimeKey(level), GetPassTime(level) + 1);
}

int PlayerSaveDataEx::GetLevel() { return platform::Prefs::GetInt(kLevel); }
void PlayerSaveDataEx::SetLevel(int value) { SetInt(kLevel, value); }

int PlayerSaveDataEx::GetPetIndex() { return NotNegative(kPetIndex); }
void PlayerSaveDataEx::SetPetIndex(int value) { SetInt(kPetIndex, value); }
// Tells "no pet chosen yet" from a stored index 0, which GetPetIndex reads alike.
bool PlayerSaveDataEx::PetHasKey() { return platform::Prefs::HasKey(kPetIndex); }

bool PlayerSaveDataEx::GetIsFreedom() { return PlayerSaveData::GetBool(kFreedom); }
void PlayerSaveDataEx::SetIsFreedom(bool value) { PlayerSaveData::SetBool(kFreedom, value); }

int PlayerSaveDataEx::GetYinLiaoLv() { return NotNegative(kYinLiaoLv); }
void PlayerSaveDataEx::SetYinLiaoLv(int value) { SetInt(kYinLiaoLv, value); }

std::string PlayerSaveDataEx::GetGameName() {
  std::string name = platform::Prefs::GetString(kGameName);
  // The name is checked here and not in SetGameName, so an unknown name can be stored but is never
  // returned.
  if (name == kKeJi || name == kZhiShengJi) return name;
  return std::string(kZhanDouJi);
}
void PlayerSaveDataEx::SetGameName(std::string_view value) {
  platform::Prefs::SetString(kGameName, value);
}

int PlayerSaveDataEx::GetGameIndex() { return NotNegative(kGameIndex); }
void PlayerSaveDataEx::SetGameIndex(int value) { SetInt(kGameIndex, value); }

int PlayerSaveDataEx::GetCoin() { return NotNegative(kCoin); }
void PlayerSaveDataEx::SetCoin(int value) { SetInt(kCoin, value); }

void PlayerSaveDataEx::CoinInit() {
  // The flag decides, not the coin count, so a player who has spent everything does not get the
  // start coins again.
  if (platform::Prefs::GetInt(kCoinInit) > 0) return;
  // One transaction: a kill between the two writes must not leave the flag without the coins.
  platform::Prefs::Batch().SetInt(kCoinInit, 1).SetInt(kCoin, kCoinStart).Commit();
}

}  // namespace game
