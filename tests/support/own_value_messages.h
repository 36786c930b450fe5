#pragma once
// Own-character values that reach the client only in a server message, sent
// the way the server does to the installed stage controller (vr_StageCtrl,
// which must be installed). Tests that need such a value send it here
// rather than store it in the field.
#include <array>
#include <cstdint>
#include <vector>

#include "support/state_block_writer.h"

namespace vdtest {

// Code 51: the current calendar count (the calendar stays where it is) and
// the accumulated online time in units of 75 seconds.
void ReceivePlayTime(int32_t units);
// Code 110: martial art Id set in art slot Slot (5 the inner force, 7 the
// light-foot art). Setting the id the slot already holds also shows the
// server's "switch failed" notice.
void ReceiveArtSlot(uint8_t Slot, uint16_t Id);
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
// statue is item 37185 + kind, 0 = none) and the date-time it was entrusted
// (0 = not entrusted); the other record bytes are 0.
struct GuardianRecord {
  uint8_t Kind = 0;
  double EntrustedAt = 0;
};
void ReceiveGuardians(const std::array<GuardianRecord, 2>& Records);

// Code 123: one attribute by its code (66 the master, 43 combat experience...).
void ReceiveAttribute(uint8_t Code, int64_t Value);
// Code 114 table ">": status counter Index (13 the poison grade, 14 the
// item-poison amount, 9 the coma...).
void ReceiveStatusCounter(uint8_t Index, int16_t Value);
// Code 50 sub-codes 43 and 44: the five special-skill points (the
// resistances of the character sheet) and the points still to place.
void ReceiveSpecialSkillPoints(const std::array<uint8_t, 5>& Points);
void ReceiveSpecialSkillRemaining(uint16_t Points);
// Code 188 sub-codes 96 and 63: the listed player (the own man's id for the
// own character) has done the third rebirth, or opened his meridians. The
// player must be known for the mark to land.
void ReceiveThirdRebirth(int32_t PlayerId);
void ReceiveMeridiansOpened(int32_t PlayerId);

// Code 183 sub-code 35: the items the following Q-pet carries (its storage
// is replaced by these, value 0, durability 1 each).
void ReceiveQPetCarriedItems(const std::vector<uint16_t>& ItemIds);

// Code 172 sub-code 13: the own horse's attack value.
void ReceiveHorseAttack(uint8_t Attack);

// Code 189 sub-code 34: the alchemy mode (0 none, 1 tools, 2 pills), the
// alchemy level and experience.
void ReceiveAlchemy(uint8_t Mode, uint16_t Level, int32_t Experience);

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

}  // namespace vdtest
