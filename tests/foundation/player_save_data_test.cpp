// The stored-settings helpers: defaults, the negative-reads-0 keys, the passed level that only
// rises, the start coins written once and the game name.
#include "foundation/data/player_save_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/io/store.h"
#include "tests/support/platform/test_world.h"

namespace {
using namespace platform;
using game::PlayerSaveData;
using game::PlayerSaveDataEx;

class PlayerSaveDataTest : public test_support::WorldTest {};

// Each key is read absent, with -7 and with 0. The keys fall in two groups: the level and
// pass-time keys hand a stored negative back as it is, the others turn it into 0. Only PassedLevel
// has a default other than 0, because -1 stands for no level passed while level 0 is a valid one.
TEST_F(PlayerSaveDataTest, KeysReadTheirDefaultsAndNegativesAsZero) {
  struct Case {
    const char* key;
    std::function<int()> read;
    int absent;    // read with nothing stored
    int negative;  // read with -7 stored
  };
  // Getters without arguments go in directly; the pass time needs its level bound, and the bool is
  // turned into an int to fit the common signature.
  const Case cases[] = {
      {"LastLevel", PlayerSaveData::GetLastLevel, 0, -7},
      {"PassedLevel", PlayerSaveData::GetPassedLevel, -1, -7},
      {"levelPassTime3", [] { return PlayerSaveDataEx::GetPassTime(3); }, 0, -7},
      {"levelKey", PlayerSaveDataEx::GetLevel, 0, -7},
      {"PetIndexKey", PlayerSaveDataEx::GetPetIndex, 0, 0},
      {"YinLiaoLvKey", PlayerSaveDataEx::GetYinLiaoLv, 0, 0},
      {"GameIndexKey", PlayerSaveDataEx::GetGameIndex, 0, 0},
      {"Coin", PlayerSaveDataEx::GetCoin, 0, 0},
      {"IsFreedom", [] { return int(PlayerSaveDataEx::GetIsFreedom()); }, 0, 0},
  };
  for (const Case& c : cases) {
    // Clears the values left by the previous case, so the first read really finds nothing stored.
    Prefs::DeleteAll();
    EXPECT_EQ(c.read(), c.absent) << c.key;
    Prefs::SetInt(c.key, -7);
    EXPECT_EQ(c.read(), c.negative) << c.key;
    Prefs::SetInt(c.key, 0);
    EXPECT_EQ(c.read(), 0) << c.key;  // a stored 0 is 0, not the default
  }
}

TEST_F(PlayerSaveDataTest, SettersStoreUnderTheirKeys) {
  PlayerSaveData::SetLastLevel(4);
  PlayerSaveDataEx::SetLevel(2);
  PlayerSaveDataEx::SetPetIndex(5);
  PlayerSaveDataEx::SetYinLiaoLv(3);
  PlayerSaveDataEx::SetGameIndex(1);
  PlayerSaveDataEx::SetCoin(77);
  PlayerSaveDataEx::SetIsFreedom(true);
  // The level number is part of the key, and each call adds one: two calls for level 2 leave 2
  // under "levelPassTime2".
  PlayerSaveDataEx::AddPassTime(2);
  PlayerSaveDataEx::AddPassTime(2);
  EXPECT_EQ(Prefs::GetInt("LastLevel"), 4);
  EXPECT_EQ(Prefs::GetInt("levelKey"), 2);
  EXPECT_EQ(Prefs::GetInt("PetIndexKey"), 5);
  EXPECT_TRUE(PlayerSaveDataEx::PetHasKey());
  EXPECT_EQ(Prefs::GetInt("YinLiaoLvKey"), 3);
  EXPECT_EQ(Prefs::GetInt("GameIndexKey"), 1);
  EXPECT_EQ(Prefs::GetInt("Coin"), 77);
  EXPECT_EQ(Prefs::GetInt("IsFreedom"), 1);
  EXPECT_EQ(Prefs::GetInt("levelPassTime2"), 2);
  EXPECT_EQ(PlayerSaveDataEx::GetPassTime(2), 2);
}

TEST_F(PlayerSaveDataTest, GetIntAndBools) {
  // The caller's default applies only while the key is absent. Once 0 is stored, 0 comes back and
  // not 9.
  EXPECT_EQ(PlayerSaveData::GetInt("chapterIndex", 9), 9);
  Prefs::SetInt("chapterIndex", 0);
  EXPECT_EQ(PlayerSaveData::GetInt("chapterIndex", 9), 0);
  EXPECT_FALSE(PlayerSaveData::GetBool("flag"));
  PlayerSaveData::SetBool("flag", true);
  EXPECT_EQ(Prefs::GetInt("flag"), 1);
  EXPECT_TRUE(PlayerSaveData::GetBool("flag"));
  PlayerSaveData::SetBool("flag", false);
  // The default of 5 tells a stored 0 from a removed key: false is written, not deleted.
  EXPECT_EQ(Prefs::GetInt("flag", 5), 0);
  // A negative number reads as false, not as true for being other than 0.
  Prefs::SetInt("flag", -2);
  EXPECT_FALSE(PlayerSaveData::GetBool("flag"));
}

TEST_F(PlayerSaveDataTest, ThePassedLevelOnlyRises) {
  PlayerSaveData::SetPassedLevel(3);  // over -1 (nothing stored)
  EXPECT_EQ(Prefs::GetInt("PassedLevel"), 3);
  // Written past the setter, so the next call has a higher stored level to compare with: 3 against
  // 5 changes nothing, 6 against 5 is stored.
  Prefs::SetInt("PassedLevel", 5);
  PlayerSaveData::SetPassedLevel(3);
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 5);
  PlayerSaveData::SetPassedLevel(6);
  EXPECT_EQ(PlayerSaveData::GetPassedLevel(), 6);
  PlayerSaveData::ClearPassedLevel();
  // Clearing writes -1 instead of deleting the key; otherwise this read would give its default, 9.
  EXPECT_EQ(Prefs::GetInt("PassedLevel", 9), -1);
  PlayerSaveData::SetPassedLevel(-1);  // not above -1: nothing changes
  EXPECT_EQ(Prefs::GetInt("PassedLevel", 9), -1);
}

TEST_F(PlayerSaveDataTest, TheStartCoinsAreWrittenOnce) {
  PlayerSaveDataEx::CoinInit();
  EXPECT_EQ(PlayerSaveDataEx::GetCoin(), 500);
  // This flag, not the coin count, decides whether the start coins are due. The second call
  // therefore leaves 120 alone.
  EXPECT_EQ(Prefs::GetInt("CoinInit"), 1);
  PlayerSaveDataEx::SetCoin(120);
  PlayerSaveDataEx::CoinInit();
  EXPECT_EQ(PlayerSaveDataEx::GetCoin(), 120);
}

TEST_F(PlayerSaveDataTest, TheGameNameIsOneOfThree) {
  // With nothing stored the getter answers with the same name it uses for unknown ones.
  EXPECT_EQ(PlayerSaveDataEx::GetGameName(), "ZhanDouJi");
  for (const char* name : {"KeJi", "ZhiShengJi", "ZhanDouJi"}) {
    PlayerSaveDataEx::SetGameName(name);
    EXPECT_EQ(Prefs::GetString("GameNameKey"), name);
    EXPECT_EQ(PlayerSaveDataEx::GetGameName(), name);
  }
  // The names are matched exactly: "keji" does not count as "KeJi".
  for (const char* other : {"", "keji", "Plane"}) {
    PlayerSaveDataEx::SetGameName(other);
    EXPECT_EQ(PlayerSaveDataEx::GetGameName(), "ZhanDouJi") << other;
  }
  EXPECT_EQ(PlayerSaveDataEx::chenShanKey, "chenShanName");
}

}  // namespace
