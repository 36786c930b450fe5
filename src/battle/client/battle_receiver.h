#pragma once
// The battle message receiver: the server's battle messages (codes 198,
// 210..251 and 253) reach the battle state through HandleBattleMessage, one
// exception guard per message. Also the field codecs, the fighter lookups
// and the small routines the message handlers and the request sender share.
//
// A fighter id below 100,000,000 is a player's man id; an NPC fighter's id
// is 100,000,000 or more, its NPC slot (id mod 100,000,000) div 100,000 and
// its NPC type id mod 100,000.
#include <cstdint>
#include <string>
#include <string_view>

class TQM_Fight;
struct Human;

// Does nothing while no battle state exists. Otherwise marks the battle state
// for the next battle step and runs the code's handler; a handler that fails
// (a payload read past its end, an index out of its table) ends that message
// only, the changes it made before stay.
void HandleBattleMessage(uint8_t Code, const std::string& Payload);

// The field codecs: a flag is 1 for true; words and 32-bit integers are low
// byte first. A word or integer field cut short reads as 0.
bool ReadPayloadBool(std::string_view Bytes);  // range error when empty
uint16_t ReadPayloadWord(std::string_view Bytes);
int32_t ReadPayloadInt32(std::string_view Bytes);
std::string WritePayloadBool(bool Value);
// The fields at an offset of a payload, read as the handlers read them: the
// word and integer fields through a copy of their bytes (0 when cut short),
// single bytes directly (a range error past the end).
uint8_t PayloadByteAt(std::string_view Payload, size_t Offset);
uint16_t PayloadWordAt(std::string_view Payload, size_t Offset);
int32_t PayloadInt32At(std::string_view Payload, size_t Offset);

// True when the bit word holds the mask of the fighter state type; the types
// without a mask test false.
bool TestStateBit(int32_t Type, int32_t Bits);

// Whether the own cell may be reported (request 228): not without a battle,
// nor in battle kind 14 on map 1739700 while the own character holds item
// 58994.
bool CellRequestAllowed();

// Appends "Text HH:MM:SS" to the battle trace file "log/ab198.txt"; throws
// std::runtime_error when the file cannot be written.
void WriteBattleDebugLine(const std::string& Text);
// The same for the message handlers: a failed write is logged and the
// message goes on.
void TraceBattleLine(const std::string& Text);
// Whether the game master's battle trace is written: the game-master flag
// and the trace switch of the main form on, the own fighter a game-master
// test character.
bool BattleTraceWanted(const TQM_Fight& F);

// Copies the state flags 21..27 of the player fighter's man (when the man is
// in the man table) into the fighter's states; values other than 0 and 1
// leave a state as it is.
void CopyManStateFlags(int32_t PlayerIndex);

// The player entry (0..Capacity - 1) that is present with the man id; -1
// when none.
int32_t FindPlayerFighter(const TQM_Fight& Fight, int32_t Id);
// The player entry among the first PlayerCount that is present with the id
// (NPC ids never match); -1 when none.
int32_t FindListedPlayer(const TQM_Fight& Fight, int32_t Id);
// The NPC slot an NPC fighter id names (range error when it lies outside the
// NPC table).
int32_t NpcSlotOfId(int32_t Id);
// The NPC entry the id names when that entry is present with the id; -1
// otherwise (also for player ids).
int32_t FindNpcFighter(const TQM_Fight& Fight, int32_t Id);

// A cell the server names for a fighter must lie on the grid: rows and
// columns up to GridMax once the battle map is laid out, a range error
// otherwise. The roster comes before the map (GridMax is still 0 then): its
// cells are taken anywhere in the grid's room 0..250 and checked again when
// the grid is laid (KeepFightersOnGrid).
void CheckBattleCell(const TQM_Fight& Fight, int32_t Row, int32_t Col);
// The last row and column such a cell may have: GridMax once the battle map
// is laid out, 250 before. Cells past the laid grid have no screen point, so
// an act or a shot aimed there is refused too.
int32_t LastBattleCell(const TQM_Fight& Fight);
// A cell a message acts on (where a fighter moves from and to, the centre of
// a formation laid): on the grid as it stands, 0..GridMax, whether or not
// the map is laid out yet; a range error otherwise. The move-cost and reach
// fields are built around such a cell and cover the grid only.
void CheckCellOnGrid(const TQM_Fight& Fight, int32_t Row, int32_t Col);
// Once the grid is laid: a fighter whose cell (given by the roster before
// the map was known) lies past the grid is held to its edge, with a log line,
// and every fighter present is drawn on its cell of the laid grid and
// stands there.
void KeepFightersOnGrid(TQM_Fight& Fight);
// The fighter's drawn, cell sprite and standing points on its cell
// (Row, Col) under the current view.
void PlaceFighterOnCell(const TQM_Fight& Fight, Human& H);
