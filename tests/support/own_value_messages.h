#pragma once
// Own-character values that reach the client only in a server message, sent
// the way the server does to the installed stage controller (vr_StageCtrl,
// which must be installed). Tests that need such a value send it here
// rather than store it in the field.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "support/state_block_writer.h"

class Tvr_StageCtrl;

namespace vdtest {

// A stage controller installed for the scope where the world has none, so
// that the messages below reach its dispatcher; the values the controller
// itself holds go with it.
class ScopedMessageStage {
 public:
  ScopedMessageStage();
  ~ScopedMessageStage();
  ScopedMessageStage(const ScopedMessageStage&) = delete;
  ScopedMessageStage& operator=(const ScopedMessageStage&) = delete;

 private:
  std::unique_ptr<Tvr_StageCtrl> lent_;
};

// Code 51: the current calendar count (the calendar stays where it is) and
// the accumulated online time in units of 75 seconds.
void ReceivePlayTime(int32_t units);
// Code 169 sub-code 99: the own man's event byte (1 sets it, 2 clears it,
// other values leave it).
void ReceiveOwnEventByte(uint8_t V);
// Code 190 sub-code 17: the own person search found man Id on Map at (X, Y).
void ReceivePersonFound(int32_t Id, uint16_t Map, int32_t X, int32_t Y);
// Code 169 sub-code 151 kind 45: the own true-martial value G (1..7) is V.
void ReceiveTrueMartialValue(uint8_t G, uint16_t V);
// Code 110: martial art Id set in art slot Slot (5 the inner force, 7 the
// light-foot art). Setting the id the slot already holds also shows the
// server's "switch failed" notice.
void ReceiveArtSlot(uint8_t Slot, uint16_t Id);
// Code 170: the own learned martial arts anew, each its id and level
// (experience 0), in list order.
void ReceiveSkillList(const std::vector<std::pair<uint16_t, uint16_t>>& Arts);
// Code 157 sub-code 3 (On) or 4: the first keep flag, which keeps the drink
// level full.
void ReceiveDrinkKeep(bool On);
// Code 157 sub-code 6: the owner organisations of sites (headquarters) 1..n,
// n at most 9 (9 the sea headquarters); 0 for a site nobody holds.
void ReceiveSiteOwners(const std::vector<int16_t>& Owners);
// The same list with the owner of one site (1..9) changed and the others as
// the installed organisation table (vr_OrgManager) holds them.
void ReceiveSiteOwner(int32_t Site, int16_t Owner);
// Code 190 sub-code 21 (On) or 52: the own character is, or is no longer, a
// life-long member of an NPC sect.
void ReceiveLifetimeNpcSchool(bool On);
// Code 169 sub-code 186: the two guardian records, each the deity kind (its
// statue is item 37185 + kind, 0 = none), its level (record byte 1), its
// devotion (byte 9) and the date-time it was entrusted (0 = not entrusted);
// the other record bytes are 0.
struct GuardianRecord {
  uint8_t Kind = 0;
  double EntrustedAt = 0;
  uint8_t Level = 0;
  uint8_t Devotion = 0;
};
void ReceiveGuardians(const std::array<GuardianRecord, 2>& Records);
void ReceiveGuardians(const GuardianRecord& First, const GuardianRecord& Second);

// Code 123: one attribute by its code (66 the master, 43 combat experience...).
void ReceiveAttribute(uint8_t Code, int64_t Value);
// Code 114 table ">": status counter Index (13 the poison grade, 14 the
// item-poison amount, 9 the coma...).
void ReceiveStatusCounter(uint8_t Index, int16_t Value);
// Code 50 sub-codes 43 and 44: the five special-skill points (the
// resistances of the character sheet) and the points still to place.
void ReceiveSpecialSkillPoints(const std::array<uint8_t, 5>& Points);
void ReceiveSpecialSkillRemaining(uint16_t Points);
// A growth (attribute) weapon's 24-byte record as code 50 sub-codes 74 and 75
// carry it: the serial (the value word of the weapon item), the owner, the
// two attribute slots (kind, level), the free attribute points and the
// proficiency.
struct GrowthWeapon {
  uint16_t serial = 0;
  int32_t owner = 0;
  std::array<std::pair<uint8_t, uint8_t>, 2> slots{};
  uint8_t points = 0;
  uint16_t proficiency = 0;
};
std::string GrowthWeaponRecord(const GrowthWeapon& Weapon);
// Code 50 sub-code 74: the own character gained the weapon (the first free
// own entry of the table).
void ReceiveOwnGrowthWeapon(const GrowthWeapon& Weapon);
// Code 50 sub-code 75: the weapons listed, the own man's into entries 1-2,
// every other owner's into entries 3-4.
void ReceiveGrowthWeapons(const std::vector<GrowthWeapon>& Weapons);
// Code 50 sub-code 77: the equipped weapon's proficiency, durability and free
// points.
void ReceiveEquippedWeaponUpdate(uint16_t Proficiency, uint16_t Durability, uint8_t Points);
// Code 50 sub-code 83: the first entry of the serial becomes free.
void ReceiveGrowthWeaponRemoved(uint16_t Serial);
// Code 50 sub-code 105: the own character gained an ancient weapon (the
// first free of entries 1-20): its 25-byte record with the serial (the value
// word of the weapon item) and the item id at 6.
void ReceiveOwnAncientWeapon(uint16_t Serial, uint16_t ItemId);
// Code 188 sub-codes 96 and 63: the listed player (the own man's id for the
// own character) has done the third rebirth, or opened his meridians. The
// player must be known for the mark to land; a world without a player list
// lends one that knows him for the message.
void ReceiveThirdRebirth(int32_t PlayerId);
void ReceiveMeridiansOpened(int32_t PlayerId);

// Code 50 sub-code 110: the event rank of a known player (4..10 light the
// rank glow of his man).
void ReceiveEventRank(int32_t PlayerId, uint8_t Rank);

// Code 169 sub-code 195: the connection is to the special server (the
// transport's flag, which only a new transport clears).
void ReceiveSpecialServerMode();

// Code 50 sub-code 25: the own character's event counter.
void ReceiveEventCounter(uint16_t Count);

// Code 36: the bag list, 9 unused bytes and then one triple (item id,
// value, byte) per entry; each entry enters the bag of its item's kind, free.
struct BagListEntry {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t Byte = 0;
};
void ReceiveBagList(const std::vector<BagListEntry>& Entries);

// Code 183 sub-code 35: the items the following Q-pet carries (its storage
// is replaced by these, value 0, durability 1 each).
void ReceiveQPetCarriedItems(const std::vector<uint16_t>& ItemIds);
// Code 183 sub-code 33: the own man's Q-pet's errand of Kind is reported,
// Elapsed ms already spent (100 and above: training, the pet hidden).
void ReceiveOwnPetErrand(uint8_t Kind, uint32_t Elapsed = 0);
// Code 183 sub-code 40: the Q-pet of man Id is away (Value non-zero) or gone
// (0); sub-code 42: his pet leaves on an errand of Kind (mode 1) or comes
// back (mode 2).
void ReceiveManPetAway(int32_t Id, uint16_t Value);
void ReceiveManPetActivity(int32_t Id, uint8_t Mode, uint8_t Kind = 0);

// Code 185 sub-code 25: the own character's player master (id and name);
// sub-code 19: the master expelled the own character.
void ReceiveMaster(int32_t Id, const std::string& Name);
void ReceiveExpelledByMaster();

// Code 188 sub-code 91: element pill Pill (1 sun, 2 moon, 3 star, 4 ice)
// starts (On) or ends, with its notice.
void ReceiveElementPill(uint8_t Pill, bool On);

// Code 188 sub-code 92: the own training points ("修练点数").
void ReceiveTrainingPoints(uint16_t Points);

// Code 188 sub-code 55: the item in continuous use (0 = none), kept by the
// installed advanced-profession state (vr_HighLevelSkill) with the current
// tick (vr_NowTime, which must not be 0 for a running item).
void ReceiveItemInUse(uint16_t ItemId);

// Code 172 sub-code 13: the own horse's attack value.
void ReceiveHorseAttack(uint8_t Attack);

// Code 189 sub-code 34: the alchemy mode (0 none, 1 tools, 2 pills), the
// alchemy level and experience.
void ReceiveAlchemy(uint8_t Mode, uint16_t Level, int32_t Experience);

// Code 169 sub-code 151 kind 60: the server's date-time (days since
// 1899-12-30, the fraction the time of day).
void ReceiveServerDateTime(double DateTime);

// Code 189 sub-code 33: the own stall skill level and experience.
void ReceiveStallSkill(uint16_t Level, int32_t Experience);

// Code 188 sub-code 54: a practice result of life skill Skill (0..10, 伐木
// .. 厨师) at Level, with experience 0 and 精 100.
void ReceiveLifeSkillPractice(uint8_t Skill, uint8_t Level);

// Code 189 sub-code 37: the eleven basic work skills (伐木 .. 厨师), each a
// level and an experience of 0.
void ReceiveBasicWorkSkills(const std::array<uint8_t, 11>& Levels);

// Code 106: the result of a tool use (2 failed, shown and kept; others clear
// the failed-tool mark).
void ReceiveToolResult(uint8_t Result);

// Code 189 sub-code 62: the own slot-machine bonus (the lever of event kind 5
// closes and claims while it is set).
void ReceiveSlotBonus(uint8_t On);

// Code 174 sub-code 6: players BrideId and GroomId wed, the groom leading
// the bird companion (pet 52016), whose flight over the map (vr_MapCtrl)
// the notice starts. The player list and the man table (both installed) get
// the pair where they lack them; the groom's man gets the bird.
void ReceiveBirdCompanionWedding(int32_t BrideId = 901, int32_t GroomId = 902);

// Code 169 sub-code 51: the level and growth stage of holy-beast slot Slot
// (1..8, the headquarters). Sub-code 53: the feeding total of the beast of
// the headquarters the own man stands in (maps 9601..9613).
void ReceiveHolyBeastGrowth(uint8_t Slot, uint8_t Level, uint8_t GrowthStage = 0);
void ReceiveHolyBeastFeeding(int32_t Total, int32_t Contribution = 0);

// The full state of code 30 as the world entry hands it to the own
// character (vr_Role1, which must be installed): no items, no equipment, a
// short status block of zeros, then the tail (the game-master flag, the
// expecting value...). Every value of the block becomes 0 too: send it
// before setting up what else a test needs of the own character.
void ReceiveFullStateTail(const FullStateTail& Tail);

// The game-master flag (GameMasterFlag) as the full state of code 30 brings
// it. The state is read by a scratch own character with the installed own
// man, skills and assistant (and its grant) set aside for the moment, so what the test built
// of them stays; only the flag changes. Send 0 to end a test as a player.
void ReceiveGameMasterFlag(uint8_t Flag);
// The server number the stage controller keeps, as the full state of code
// 30 brings it; read the same way, so only the number changes.
void ReceiveServerNumber(int32_t Number);

}  // namespace vdtest
