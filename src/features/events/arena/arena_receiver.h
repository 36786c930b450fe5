#pragma once
// The arena battleground's message family (server message 252): the shared
// reading rules and lookups of its three parts, the player records
// (arena_receiver.cpp), the fighters (arena_fighter_messages.cpp) and the
// buildings, ground effects, ground items, own items with the shop and the
// minimap markers (arena_ground_messages.cpp).
//
// The payload's sub-code byte is taken off first; every branch then reads
// the rest from the front. A read past the end, an index outside its table
// or a 32-bit value of 2^31 or more is a range error that ends the message;
// what the branch stored before stays. HUD calls happen only while the HUD
// exists, battle-state steps only while a battle runs.
#include <cstdint>
#include <string>

struct Human;
class TPayloadReader;
class TQM_Fight;
struct TArenaPlayer;

namespace arena_msg {

// Fighter ids of this value and above are NPCs: index (id mod base) div
// 100,000, type id mod 100,000.
inline constexpr int32_t kNpcIdBase = 100000000;

// -- Lookups ---------------------------------------------------------------------
// The first player slot 1..14 holding the id; 0 when none does.
int32_t SlotOfPlayer(int32_t Id);
// The player fighters' total span: players plus NPCs, at most 250.
int32_t TotalCount(const TQM_Fight& Fight);
// The first present player fighter From..To-1 with that id; -1 when none.
int32_t PlayerFighterOf(const TQM_Fight& Fight, int32_t Id, int32_t From, int32_t To);
// The NPC table index an id names (range error beyond the 250 entries).
int32_t NpcIndexOf(int32_t Id);
// The present NPC fighter with exactly that id; null when none.
Human* PresentNpc(TQM_Fight& Fight, int32_t Id);
// A 16-bit row or column that a fighter keeps in a byte (range error from 256).
uint8_t CellByte(uint32_t Value);
// The screen point of a cell for a fighter standing on it: the cell's point
// less (81, 91) and less the view origin.
void CellScreenPoint(const TQM_Fight& Fight, int32_t Row, int32_t Col, int32_t& X, int32_t& Y);
// A cell the arena puts a fighter on lies on the battle grid (rows and
// columns 0..250); a range error otherwise, before anything is written.
void CheckArenaCell(int32_t Row, int32_t Col);
// The fighters changed: the next battle step lays them out again.
void MarkFightersChanged(TQM_Fight& Fight);
// After fighters came or went: counts, camps, changed.
void FightersArrived(TQM_Fight& Fight);
// The HUD's team marker of the player takes the cell on Map (the first free
// marker when none holds the id; dropped when all seven hold others).
void NoteTeamMarker(int32_t PlayerId, int32_t Row, int32_t Col, int32_t Map);
// An arena notice on the message log's ticker.
void Notice(const std::string& Text, int32_t Colour);

// -- Fighters (arena_fighter_messages.cpp) ------------------------------------------
// Turns player record Id into its fighter (the own one is entry 0, another
// player's the first free entry); nothing without a battle.
void SetupHeroFighter(int32_t Id);
void FullRecords(TPayloadReader& R);                       // 4
void FighterLife(TPayloadReader& R);                       // 8
void FighterMoves(TPayloadReader& R);                      // 22
void SkillUse(TPayloadReader& R);                          // 24
void NpcTargetsCleared(TPayloadReader& R);                 // 29
void FighterRemoved(TPayloadReader& R);                    // 30
void NormalAttack(TPayloadReader& R);                      // 33
void FighterPlaced(TPayloadReader& R);                     // 34
void NpcAdded(TPayloadReader& R);                          // 35
void RecordsWithItems(TPayloadReader& R, bool OwnSkills);  // 36, 37
void TurnGranted();                                        // 40
void OwnHeroReenters(TPayloadReader& R);                   // 42
void NpcItemEffects(TPayloadReader& R);                    // 43
void MissShown(TPayloadReader& R);                         // 45
void OwnToWatching();                                      // 48

// -- Things on the map (arena_ground_messages.cpp) -----------------------------------
void ItemSlotCheck(TPayloadReader& R);          // 23
void OwnItemSlot(TPayloadReader& R);            // 26
void GroundItems(TPayloadReader& R);            // 27
void ItemPickedUp(TPayloadReader& R);           // 28
void GroundEffectLaid(TPayloadReader& R);       // 31
void GroundEffectRemoved(TPayloadReader& R);    // 32
void BuildingLife(TPayloadReader& R);           // 38
void GroundEffectsReplaced(TPayloadReader& R);  // 39
void TeamPositions(TPayloadReader& R);          // 44
// The shop opens when the own hero walks onto a shop cell of its map.
void ShopCellRule(int32_t Row, int32_t Col);

}  // namespace arena_msg
