/*
 * Takes one battle message by its code, runs the matching handler on the global battle, and
 * supplies the payload readers, fighter lookups and grid checks the handlers share.
 * HandleBattleMessage resets the per-message flags and passes control through RunBattleHandler. A
 * reader or index check that throws unwinds back to it and ends that message alone. Missing words
 * and integers read as 0, while a missing byte or flag throws. Fighter ids split at 100,000,000:
 * smaller ones are searched in the player table, the others lead straight to an NPC slot.
 */
#include "battle/client/battle_receiver.h"

#include <algorithm>
#include <array>
#include <exception>
#include <stdexcept>

#include "base/file_log.h"
#include "base/settings.h"
#include "battle/client/battle_message_handlers.h"
#include "battle/client/qm.h"
#include "battle/engine/qm_fight.h"
#include "platform/files.h"
#include "platform/host.h"
#include "platform/range_error.h"
#include "platform/text_format.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace battle_receiver_detail {

constexpr int32_t kNpcIdBase = 100'000'000;
constexpr int32_t kNpcSlotSpan = 100'000;
constexpr const char* kTraceFile = "log\\ab198.txt";

// The mask of each fighter state type 0..27; 0 for the types without one.
constexpr std::array<uint16_t, 28> kStateMasks = {
    0,      0x0010, 0x0080, 0x0200, 0x0008, 0x0001, 0x0100, 0x0004, 0x0020, 0x0002, 0x0400, 0x0800, 0x1000, 0x2000,
    0x8000, 0,      0x4000, 0,      0,      0,      0,      0x0001, 0x0002, 0x0004, 0x0008, 0x0010, 0x0020, 0x0040};

// Nothing is caught here: an exception from a handler passes on to HandleBattleMessage. A code
// without a case leaves the battle as it is, apart from the flags already reset.
void RunBattleHandler(uint8_t Code, TQM_Fight& Fight, const std::string& Payload) {
  switch (Code) {
    case 198:
      return HandleBattleTurnGrant(Fight, Payload);
    case 210:
      return HandleBattleCellMarks(Fight, Payload);
    case 211:
      return HandleBattlePlayerMoves(Fight, Payload);
    case 212:
      return HandleBattleNpcMoves(Fight, Payload);
    case 213:
      return HandleBattleSpeedSetup(Fight, Payload);
    case 214:
      return HandleBattleCampChanges(Fight, Payload);
    case 215:
      return HandleBattleFighterActions(Fight, Payload);
    case 216:
      return HandleBattleLifeUpdates(Fight, Payload);
    case 217:
      return HandleBattleLifeRecords(Fight, Payload);
    case 219:
      return HandleBattlePlayersWaiting(Fight, Payload);
    case 220:
      return HandleBattleBattleRoster(Fight, Payload);
    case 221:
      return HandleBattleCommonCamp(Fight, Payload);
    case 222:
      return HandleBattleStance(Fight, Payload);
    case 223:
      return HandleBattleOwnReady(Fight, Payload);
    case 224:
      return HandleBattleContestScores(Fight, Payload);
    case 225:
      return HandleBattleStateValues(Fight, Payload);
    case 226:
      return HandleBattleFormationMembership(Fight, Payload);
    case 227:
      return HandleBattleFighterPlaced(Fight, Payload);
    case 228:
      return HandleBattleGroundItemsPlaced(Fight, Payload);
    case 229:
      return HandleBattleCooperationSkill(Fight, Payload);
    case 230:
      return HandleBattleFighterLeaves(Fight, Payload);
    case 231:
      return HandleBattleFacings(Fight, Payload);
    case 232:
      return HandleBattleGroundItemTaken(Fight, Payload);
    case 233:
      return HandleBattleNpcArrival(Fight, Payload);
    case 234:
      return HandleBattleMercenaryArrival(Fight, Payload);
    case 235:
      return HandleBattleAiHost(Fight, Payload);
    case 236:
      return HandleBattleFormationsSetUp(Fight, Payload);
    case 237:
      return HandleBattleFormationAnswer(Fight, Payload);
    case 238:
      return HandleBattleFormationSkills(Fight, Payload);
    case 239:
      return HandleBattleFighterEvents(Fight, Payload);
    case 240:
      return HandleBattleZoneObjectsBuilt(Fight, Payload);
    case 241:
      return HandleBattleSideNumber(Fight, Payload);
    case 242:
      return HandleBattleZoneDurability(Fight, Payload);
    case 243:
      return HandleBattleZoneMarks(Fight, Payload);
    case 244:
      return HandleBattleCountdown(Fight, Payload);
    case 245:
      return HandleBattleTigerTally(Fight, Payload);
    case 246:
      return HandleBattleRefusals(Fight, Payload);
    case 247:
      return HandleBattleNpcBehaviourMode(Fight, Payload);
    case 248:
      return HandleBattleNpcLevels(Fight, Payload);
    case 249:
      return HandleBattleEscapeAnswer(Fight, Payload);
    case 250:
      return HandleBattleBigObjectsPresent(Fight, Payload);
    case 251:
      return HandleBattleBigObjectDamage(Fight, Payload);
    default:
      // 199..209, 218 and 253 have no handler.
      return;
  }
}

}  // namespace battle_receiver_detail

// Without a battle the message is dropped.
void HandleBattleMessage(uint8_t Code, const std::string& Payload) {
  using namespace battle_receiver_detail;
  if (!QMFight) return;
  TQM_Fight& fight = *QMFight;
  // These are set before the handler runs, so the last two tell afterwards what this message did.
  // A handler that raises them in its last lines, as the one for 230 does, leaves them at 0 when
  // it ends early.
  fight.RebuildWanted = 1;
  fight.FightersChanged = 0;
  fight.EndCheckOnArrival = 0;
  try {
    RunBattleHandler(Code, fight, Payload);
  } catch (const std::exception&) {
    // The message ends here; what its handler changed before stays.
    WriteCaughtErrorLog("battle message " + std::to_string(Code) + " ended early");
  }
}

// Only the byte 1 counts as true; 2 or 255 reads as false. Bytes after the first are ignored.
bool ReadPayloadBool(std::string_view Bytes) {
  if (Bytes.empty()) throw vd::RangeError("battle flag: empty field");
  return static_cast<uint8_t>(Bytes[0]) == 1;
}

// The low byte comes first: the bytes 34 12 (hex) give 0x1234. A field shorter than two bytes
// gives 0.
uint16_t ReadPayloadWord(std::string_view Bytes) {
  if (Bytes.size() < 2) return 0;
  return static_cast<uint16_t>(static_cast<uint8_t>(Bytes[0]) | (static_cast<uint8_t>(Bytes[1]) << 8));
}

// The low byte comes first. The value is put together unsigned, so a set top bit does not overflow
// a signed shift; four bytes of FF give -1.
int32_t ReadPayloadInt32(std::string_view Bytes) {
  if (Bytes.size() < 4) return 0;
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k) v |= static_cast<uint32_t>(static_cast<uint8_t>(Bytes[k])) << (8 * k);
  return static_cast<int32_t>(v);
}

std::string WritePayloadBool(bool Value) {
  return std::string(1, Value ? '\x01' : '\x00');
}

// A missing byte throws where a missing word or integer gives 0. A handler that reads its bytes
// before it changes a fighter, as HandleBattleFighterPlaced does, therefore leaves him untouched
// when the payload is too short.
uint8_t PayloadByteAt(std::string_view Payload, size_t Offset) {
  if (Offset >= Payload.size())
    throw vd::RangeError("battle message: byte " + std::to_string(Offset) + " past the end");
  return static_cast<uint8_t>(Payload[Offset]);
}

// A field cut off by the end counts as missing: offset 3 of a 4-byte payload leaves one byte and
// gives 0. The offset test also keeps substr from throwing on an offset past the end.
uint16_t PayloadWordAt(std::string_view Payload, size_t Offset) {
  return Offset < Payload.size() ? ReadPayloadWord(Payload.substr(Offset, 2)) : 0;
}

// A result of 0 can mean a zero in the payload or a field that is missing or cut short; the caller
// cannot tell them apart.
int32_t PayloadInt32At(std::string_view Payload, size_t Offset) {
  return Offset < Payload.size() ? ReadPayloadInt32(Payload.substr(Offset, 4)) : 0;
}

// Types 21 to 27 use masks that lower types use too: 5 and 21 both test 0x0001. The answer is
// right only when Bits is the word belonging to the type. A type out of range or with mask 0 gives
// false.
bool TestStateBit(int32_t Type, int32_t Bits) {
  using namespace battle_receiver_detail;
  if (Type < 0 || Type >= static_cast<int32_t>(kStateMasks.size())) return false;
  return (Bits & kStateMasks[static_cast<size_t>(Type)]) != 0;
}

// Refuses without a battle, and in battle kind 14 on map 1739700 while the own role has an entry
// of item 58994. When no own role is loaded, the item test is skipped and the request is allowed.
bool CellRequestAllowed() {
  if (!QMFight) return false;
  if (QMFight->BattleKind == 14 && QMFight->MapId == 1739700 && vr_Role1 && vr_Role1->CountItemEntries(58994) > 0)
    return false;
  return true;
}

void WriteBattleDebugLine(const std::string& Text) {
  using namespace battle_receiver_detail;
  const platform::LocalTime t = platform::Now();
  const std::string line = Text + " " + vd::Format("%02d:%02d:%02d", t.hour, t.minute, t.second) + "\r\n";
  if (!platform::AppendFile(kTraceFile, line)) throw std::runtime_error("the battle trace file cannot be written");
}

// A trace line that cannot be written becomes an error log entry, so the handler that asked for it
// goes on instead of ending its message.
void TraceBattleLine(const std::string& Text) {
  try {
    WriteBattleDebugLine(Text);
  } catch (const std::exception&) {
    WriteCaughtErrorLog("battle trace");
  }
}

bool BattleTraceWanted(const TQM_Fight& F) {
  return GameMasterFlag != 0 && QM && QM->FGmTraceOn != 0 && TQM::BattleGameMaster(F.PlayerTable[0].ManId);
}

// An index outside the player table throws; a fighter whose id has no entry among the known people
// keeps his counters.
void CopyManStateFlags(int32_t PlayerIndex) {
  if (!QMFight || !vr_Mans) return;
  vd::CheckIndex(PlayerIndex, 0, TQM_Fight::kTableSize - 1);
  Human& h = QMFight->PlayerTable[static_cast<size_t>(PlayerIndex)];
  const Tvr_Man* man = vr_Mans->ManAt(vr_Mans->IndexOfId(h.ManId));
  if (!man) return;
  for (size_t k = 0; k < man->FExtraStates.size(); ++k) {
    const uint8_t v = man->FExtraStates[k];
    // Extra state k goes to counter 21 + k, so state 2 sets counter 23. A value other than 0 or 1
    // leaves the counter as it was.
    if (v == 0 || v == 1) h.StatusCounters[21 + k] = v;
  }
}

// The search runs up to MergedCount, not PlayerCount as in FindListedPlayer, so it can also find a
// present entry beyond the listed players. Absent entries are skipped even when their id matches.
int32_t FindPlayerFighter(const TQM_Fight& Fight, int32_t Id) {
  const int32_t count = std::min<int32_t>(Fight.MergedCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    const Human& h = Fight.PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0 && h.ManId == Id) return i;
  }
  return -1;
}

int32_t FindListedPlayer(const TQM_Fight& Fight, int32_t Id) {
  using namespace battle_receiver_detail;
  if (Id >= kNpcIdBase) return -1;
  const int32_t count = std::min<int32_t>(Fight.PlayerCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    const Human& h = Fight.PlayerTable[static_cast<size_t>(i)];
    if (h.Present != 0 && h.ManId == Id) return i;
  }
  return -1;
}

// The slot is the hundred-thousands part of the id: 100,300,007 leaves 300,007, which gives slot
// 3. A slot outside the table throws.
int32_t NpcSlotOfId(int32_t Id) {
  using namespace battle_receiver_detail;
  const int32_t slot = (Id % kNpcIdBase) / kNpcSlotSpan;
  vd::CheckIndex(slot, 0, TQM_Fight::kTableSize - 1);
  return slot;
}

// No search is made, as the id itself gives the slot. Different ids can lead to one slot
// (100,300,007 and 100,300,008 both give 3), so the stored id must match too. An id whose slot
// lies outside the table throws instead of giving -1.
int32_t FindNpcFighter(const TQM_Fight& Fight, int32_t Id) {
  using namespace battle_receiver_detail;
  if (Id < kNpcIdBase) return -1;
  const int32_t slot = NpcSlotOfId(Id);
  const Human& h = Fight.NpcTable[static_cast<size_t>(slot)];
  return h.Present != 0 && h.ManId == Id ? slot : -1;
}

// While GridMax is 0 the whole table side counts as the grid, so CheckBattleCell accepts cells
// before the grid size is known.
int32_t LastBattleCell(const TQM_Fight& Fight) {
  return Fight.GridMax > 0 ? std::min<int32_t>(Fight.GridMax, TQM_Fight::kGridSide - 1) : TQM_Fight::kGridSide - 1;
}

void CheckBattleCell(const TQM_Fight& Fight, int32_t Row, int32_t Col) {
  const int32_t last = LastBattleCell(Fight);
  vd::CheckIndex(Row, 0, last);
  vd::CheckIndex(Col, 0, last);
}

// Stricter than CheckBattleCell while GridMax is 0: here only cell 0,0 passes then.
void CheckCellOnGrid(const TQM_Fight& Fight, int32_t Row, int32_t Col) {
  const int32_t last = std::min<int32_t>(Fight.GridMax, TQM_Fight::kGridSide - 1);
  if (Row < 0 || Col < 0 || Row > last || Col > last)
    throw vd::RangeError("battle cell " + std::to_string(Row) + "," + std::to_string(Col) + " lies off the grid 0.." +
                         std::to_string(last));
}

// Each present fighter is first held to the grid and then placed, because placing looks up the
// record of his cell and needs Row and Col already corrected.
void KeepFightersOnGrid(TQM_Fight& Fight) {
  const int32_t last = std::min<int32_t>(Fight.GridMax, TQM_Fight::kGridSide - 1);
  const auto keep = [last](Human& H, const char* Table, size_t I) {
    if (H.Present == 0 || (H.Row <= last && H.Col <= last)) return;
    WriteErrorLog(std::string("battle grid: ") + Table + " fighter " + std::to_string(I) + " stood at " +
                  std::to_string(H.Row) + "," + std::to_string(H.Col) + " past the grid 0.." + std::to_string(last) +
                  ", held to its edge");
    // Row and column are held separately: on a grid 0..31 a fighter at 40,12 ends at 31,12.
    H.Row = static_cast<uint8_t>(std::min<int32_t>(H.Row, last));
    H.Col = static_cast<uint8_t>(std::min<int32_t>(H.Col, last));
  };
  // The roster placed its fighters before the cells had their screen points
  // and while the frames scrolled a view without an area: each is drawn
  // again on its cell of the laid grid, so the first step finds him where he
  // stands and the view does not follow a jump he never made.
  const auto place = [&Fight](Human& H) {
    if (H.Present == 0) return;
    PlaceFighterOnCell(Fight, H);
  };
  for (size_t i = 0; i < Fight.PlayerTable.size(); ++i) {
    keep(Fight.PlayerTable[i], "player", i);
    place(Fight.PlayerTable[i]);
  }
  for (size_t i = 0; i < Fight.NpcTable.size(); ++i) {
    keep(Fight.NpcTable[i], "NPC", i);
    place(Fight.NpcTable[i]);
  }
}

// The draw position is the cell's screen point less a fixed offset and the view's position:
// ScreenX 500 with ViewX 100 gives 319. The result holds for the current view only. The
// destination is set to the same point, so no movement is left over from the former cell.
void PlaceFighterOnCell(const TQM_Fight& Fight, Human& H) {
  const BattleCellRecord& cell = Fight.CellRecord(H.Row, H.Col);
  H.DrawX = cell.ScreenX - 81 - Fight.ViewX;
  H.DrawY = cell.ScreenY - 91 - Fight.ViewY;
  H.DestDrawX = H.DrawX;
  H.DestDrawY = H.DrawY;
  // A fighter put on a cell stands there: his first leap measures its span
  // from it.
  H.StandDrawX = H.DrawX;
  H.StandDrawY = H.DrawY;
}
