#pragma once
// What the tables need of the game around them: a few facts of the own
// character, of the command form and of the battle state, and the one change
// the status pop-up makes to a fighter. The tables know no windows, men or
// battles: the game installs these answers once at start (BindDataWorld in
// the app area), and every member is called only when set. A member left
// empty gives the answer written beside it: that of a game in which the
// object it asks about does not exist, and a change with nothing to apply to
// is dropped.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace vd {

// The own character as the martial-arts learning rules test it, each field in
// the width the character keeps it.
struct KFLearner {
  struct Skill {
    uint16_t SkillId = 0;  // 0: empty entry
    uint16_t Level = 0;
  };
  std::array<Skill, 50> Skills{};  // the learned arts, in the character's order
  // The item ids of the third bag's first Count entries, in order (0 for a
  // free entry among them).
  std::vector<uint16_t> CarriedItemIds;
  int32_t FactionId = 0;  // the sect
  uint8_t Gender = 0;     // 1 male, 2 female
  uint8_t Castrated = 0;  // 1 = castrated
  uint8_t SectSkillLevel = 0;
  uint16_t LiteracyLevel = 0;
  uint16_t TradingLevel = 0;
  std::array<uint16_t, 15> BasicSkillLevels{};  // basic skills 1..15
  // Attributes, with the server's attribute code of each.
  uint8_t Strength = 0;       // 30
  uint8_t Courage = 0;        // 31
  uint8_t Wit = 0;            // 32
  uint8_t Fortune = 0;        // 33
  uint8_t Composure = 0;      // 34
  uint8_t Agility = 0;        // 35
  uint8_t Constitution = 0;   // 36
  int32_t Attack = 0;         // 41
  int32_t Defence = 0;        // 42
  uint32_t CombatExp = 0;     // 43
  int32_t KillingAura = 0;    // 55
  uint8_t PkValue = 0;        // 56
  uint32_t Fame = 0;          // 61
  uint32_t WorldExp = 0;      // 68
  int16_t SkillTendency = 0;  // 80
  int16_t GoodEvil = 0;
};

// Entries of the battle state's player table; entry 0 is the own fighter.
inline constexpr int32_t kKFFighterSlots = 250;

// One entry of the battle state's player table as the skill effects and the
// status pop-up read it.
struct KFFighter {
  int32_t ManId = 0;         // the fighter id
  int32_t ActionId = 0;      // martial-art effect id of the action being shown
  uint16_t ActionLevel = 0;  // the fighter's level of that art
  uint8_t StatusType1 = 0;   // status pop-up types
  uint8_t StatusType2 = 0;
  uint8_t InnerArtType = 0;
};

struct DataWorld {
  // -- The own character ----------------------------------------------------
  // The running-effect bits the server last sent. Unset: none (no character).
  std::function<std::optional<uint32_t>()> OwnEffectBits;
  // Stores new running-effect bits. Unset: dropped.
  std::function<void(uint32_t bits)> SetOwnEffectBits;
  // The level of the first learned-art entry with the id, 0 when there is
  // none. Unset: 0.
  std::function<int32_t(int32_t skillId)> OwnSkillLevel;
  // The status block named the character a game master. Unset: false.
  std::function<bool()> OwnGameMaster;
  // What the learning rules test. Unset: none (no character).
  std::function<std::optional<KFLearner>()> OwnLearner;
  // The accumulated online time the game clock message last gave, in units
  // of 75 seconds (48 per hour). Unset: 0 (just logged in).
  std::function<int32_t()> OwnPlayTime;

  // -- Options ----------------------------------------------------------------
  // The player's option to show every skill effect; off, only effects whose
  // frame begins with picture "160" are loaded and drawn. Unset: on.
  std::function<bool()> ShowAllSkillEffects;

  // -- Windows --------------------------------------------------------------
  // The command form studies with a master. Unset: false.
  std::function<bool()> MasterStudy;

  // -- Battle ---------------------------------------------------------------
  // The battle state exists (during a battle). Unset: false.
  std::function<bool()> BattleStateExists;
  // Entry 0..kKFFighterSlots - 1 of the player table; asked only while the
  // battle state exists. Unset: KFFighter{}.
  std::function<KFFighter(int32_t index)> Fighter;
  // A fighter's status pop-up has ended: the second status type and the
  // special-art type (or, for an inner art, the inner-art type) go back to 0.
  // Unset: dropped.
  std::function<void(int32_t index, bool specialArt)> EndStatusPop;
};

// Replaces the answers; the tables read them at each use.
void InstallDataWorld(DataWorld world);
const DataWorld& CurrentDataWorld();

// The members' answers, or the unset answer while a member is empty.
std::optional<uint32_t> AskOwnEffectBits();
int32_t AskOwnSkillLevel(int32_t skillId);
bool AskOwnGameMaster();
int32_t AskOwnPlayTime();
bool AskShowAllSkillEffects();
std::optional<KFLearner> AskOwnLearner();
bool AskMasterStudy();
bool AskBattleStateExists();
KFFighter AskFighter(int32_t index);

}  // namespace vd
