// Formations: the pattern of cells a player's formation covers around its
// own cell, turned by its facing; the team-mates who complete it; the
// formation command, the lifting of formations and the special formations
// that raise per-cell counters.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "battle/client/battle_request.h"
#include "battle/engine/qm_fight.h"
#include "platform/code_page.h"
#include "platform/range_error.h"
#include "ui/note_form.h"
#include "world/own/role.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"

namespace {

// Code is the formation art times 100 plus 1, and Number is the art divided by 100: art 1019 gives
// 101901 and 10. Size equals the count of '1' cells in the row's pattern, so a formation is
// complete when each of its cells is properly manned; keep the two in step when changing either.
struct TFormationRow {
  int32_t Code;
  int32_t Pattern, SlotKindA, SlotKindB, Size, Number;
};

// The formations; any other code has no pattern, slot kinds 10 and size 0.
constexpr std::array<TFormationRow, 9> kFormations = {{
    {101901, 1, 3, 3, 3, 10},
    {111301, 2, 2, 11, 7, 11},
    {230601, 3, 2, 11, 7, 23},
    {261501, 4, 4, 11, 7, 26},
    {190701, 5, 2, 2, 5, 19},
    {121201, 6, 2, 11, 4, 12},
    {361101, 7, 11, 11, 3, 36},
    {212301, 8, 2, 2, 3, 21},
    {223301, 9, 11, 11, 5, 22},
}};
constexpr TFormationRow kNoFormation = {0, 0, 10, 10, 0, 0};

const TFormationRow& FormationRow(int32_t Code) {
  for (const TFormationRow& r : kFormations)
    if (r.Code == Code) return r;
  return kNoFormation;
}

// Patterns 1..9, five rows of five cells, top to bottom; pattern 0 is empty.
constexpr std::array<std::string_view, 10> kPatterns = {
    "0000000000000000000000000", "0000001010001000000000000", "0000000000101010101010001",
    "0010010001001001000100100", "0000001010101010101000000", "0000000000001000101010001",
    "0000000000001000101000100", "0000000000001000101000000", "0000000000001000101000000",
    "0000001010001000101000000",
};

// Anything outside the five by five square reads as empty; inside it, row 2 and column 2 give
// index 12, the centre, which is set in each of the patterns 1 to 9.
bool PatternCell(int32_t Pattern, int32_t Row, int32_t Col) {
  if (Pattern < 0 || Pattern > 9 || Row < 0 || Row > 4 || Col < 0 || Col > 4) return false;
  return kPatterns[static_cast<size_t>(Pattern)][static_cast<size_t>(Row * 5 + Col)] == '1';
}

// The kinds returned also index FormationSlotArts. Other weapons get 0, and CheckFormationMembers
// keeps the own fighter's slot 0 empty, so they do not count there.
int32_t WeaponClassToSlotKind(int32_t Class) {
  switch (Class) {
    case 0:
    case 18: return 11;
    case 12: return 2;
    case 13: return 4;
    case 15: return 3;
    default: return 0;
  }
}

// The way back from slot kind to weapon class. Kind 11 stands for two classes, 0 here and 18 in
// the B variant, so a fit has to be tested with both functions.
int32_t SlotKindToWeaponClassA(int32_t Kind) {
  switch (Kind) {
    case 2: return 12;
    case 3: return 15;
    case 4: return 13;
    case 11: return 0;
    default: return 20;
  }
}

int32_t SlotKindToWeaponClassB(int32_t Kind) {
  return Kind == 11 ? 18 : SlotKindToWeaponClassA(Kind);
}

// The own character's art slots that carry the formation arts.
constexpr std::array<size_t, 4> kPositionArtSlots = {2, 3, 4, 11};
constexpr size_t kFormationArtSlot = 10;
constexpr int32_t kFirstSpecialFormation = 4127, kLastSpecialFormation = 4130;

// A formation cell entry is six bytes: column, row and a 32-bit value.
constexpr size_t kFormationCellBytes = 6;

// Column and row offsets of the five cells of special formation kinds 1..4.
struct TFormationOffset {
  int8_t Col, Row;
};
// The offsets are added to the fighter's cell as they stand; unlike the patterns above, they are
// not turned by its facing.
constexpr std::array<std::array<TFormationOffset, 5>, 4> kSpecialCells = {{
    {{{0, 0}, {-2, 0}, {-1, -1}, {1, 1}, {2, 2}}},
    {{{0, 0}, {-2, 0}, {-1, -1}, {1, -1}, {2, 0}}},
    {{{0, 0}, {-2, -2}, {-1, -1}, {1, 1}, {1, 2}}},
    {{{0, 0}, {-1, 1}, {-1, 2}, {1, -1}, {1, -2}}},
}};

// The weapon class of player j: the own character's weapon for the own
// fighter, the man's weapon for the others; -1 when the man is not in the
// man table.
int32_t FormationWeaponClass(const Human& H, int32_t J) {
  if (J == 0) return WeaponKindOfItem(vr_Role1 ? vr_Role1->FEquip[5].ItemId : 0);
  const int32_t slot = vr_Mans ? vr_Mans->IndexOfId(H.ManId) : -1;
  const Tvr_Man* man = slot >= 0 ? vr_Mans->ManAt(slot) : nullptr;
  if (!man) return -1;
  // Look 3 is the man's weapon (equipment slot kind 6).
  constexpr size_t kWeaponLook = 2;
  return WeaponKindOfItem(man->FLooks[kWeaponLook].ItemId);
}

void Notice(const std::string& Text) {
  if (vr_NoteForm) vr_NoteForm->ShowNotice(Text, 0);
}

}  // namespace

int32_t TQM_Fight::FormationSlotKindA(int32_t FormationCode) {
  return FormationRow(FormationCode).SlotKindA;
}

int32_t TQM_Fight::FormationSlotKindB(int32_t FormationCode) {
  return FormationRow(FormationCode).SlotKindB;
}

int32_t TQM_Fight::FormationSizeOf(int32_t FormationCode) {
  return FormationRow(FormationCode).Size;
}

int32_t TQM_Fight::FormationNumberOf(int32_t FormationCode) {
  return FormationRow(FormationCode).Number;
}

// Places a five by five window with the fighter at its centre and turns the lookup instead of the
// pattern. Facings 6 and 7 read it unturned: pattern 1 has its outer two cells one row above the
// fighter. Facings 2 and 3 put them one row below, 0 and 1 one column to the left, 4 and 5 one
// column to the right.
int32_t TQM_Fight::FormationPatternAt(int32_t Row, int32_t Col, int32_t Fighter) const {
  if (Fighter < 0 || Fighter >= kTableSize) return 0;
  const Human& h = PlayerTable[static_cast<size_t>(Fighter)];
  const int32_t o = Row - h.Row + 2, t = Col - h.Col + 2;
  if (o < 0 || o > 4 || t < 0 || t > 4) return 0;
  const int32_t p = FormationRow(h.LaidFormation).Pattern;
  switch (h.Facing) {
    case 0:
    case 1: return PatternCell(p, t, o);
    case 2:
    case 3: return PatternCell(p, 4 - o, t);
    case 4:
    case 5: return PatternCell(p, 4 - t, 4 - o);
    case 6:
    case 7: return PatternCell(p, o, t);
    default: return 0;
  }
}

// Writes or erases the formation data of one cell, depending on whether the fighter's laid pattern
// covers it. With LaidFormation at 0 it can only erase, so callers that lift a formation zero that
// field first.
void TQM_Fight::SetFormationCell(int32_t Row, int32_t Col, int32_t Fighter) {
  if (Fighter < 0 || Fighter >= kTableSize || !CellUsable(Row, Col)) return;
  const Human& h = PlayerTable[static_cast<size_t>(Fighter)];
  if (h.Present == 0 || h.Dead != 0) return;
  BattleCellRecord& rec = CellRecord(Row, Col);
  if (h.LaidFormation == 0 || FormationPatternAt(Row, Col, Fighter) == 0) {
    // A cell that already carries the code being laid is kept, and cells held for another camp are
    // not erased.
    if (h.LaidFormation != 0 && rec.FormationCode == h.LaidFormation) return;
    if (rec.FormationCamp != h.Camp) return;
    rec.FormationMark = 0;
    rec.FormationCamp = 0;
    rec.FormationCode = 0;
    rec.FormationSize = 0;
    rec.FormationNumber = 0;
    rec.SlotKindA = rec.SlotKindB = 10;
    return;
  }
  const uint8_t terrain = rec.TerrainType;
  // High cost alone does not block a cell; the terrain must be one of the listed types too.
  // MoveCost depends on the field that LayFormation builds beforehand.
  const bool blocked = MoveCost(Row, Col) >= 99 && ((terrain >= 2 && terrain <= 7) || terrain == 9);
  // A cell already marked, whichever camp holds it, is left as it was and only reported through
  // FormationBroken.
  if (rec.FormationMark != 0 || blocked) {
    FormationBroken = 1;
    return;
  }
  const TFormationRow& f = FormationRow(h.LaidFormation);
  rec.FormationMark = 1;
  rec.FormationCamp = h.Camp;
  rec.FormationCode = h.LaidFormation;
  rec.FormationSize = static_cast<uint8_t>(f.Size);
  rec.FormationNumber = static_cast<uint16_t>(f.Number);
  rec.SlotKindA = static_cast<uint8_t>(f.SlotKindA);
  rec.SlotKindB = static_cast<uint8_t>(f.SlotKindB);
  FormationLaid = 1;
}

// Counts, per camp, the fighters who stand rightly armed on a cell of their formation, then marks
// a formation complete when that count equals its size. Changes of the own fighter's state are
// sent to the server.
void TQM_Fight::CheckFormationMembers() {
  Human& own = PlayerTable[0];
  // Slot 0 is what a weapon without a slot kind leads to, so it must stay empty for such a fighter
  // to be passed over.
  own.FormationSlotArts[0] = 0;
  if (vr_Role1) {
    for (size_t s : kPositionArtSlots) {
      uint16_t art = vr_Role1->FArtSlots[s];
      // Art 3800 is stored as 2307, because 3800 / 100 is 38 and would never match formation
      // number 23.
      if (s == 11 && art == 3800) art = 2307;
      own.FormationSlotArts[s] = art;
    }
    const uint16_t art = vr_Role1->FArtSlots[kFormationArtSlot];
    own.MemberFormation = art != 0 ? art * 100 + 1 : 0;
  }
  std::array<int32_t, 256> count{};
  const int32_t players = std::min<int32_t>(PlayerCount, kTableSize);
  for (int32_t j = 0; j < players; ++j) {
    const Human& h = PlayerTable[static_cast<size_t>(j)];
    if (h.Present == 0 || h.Dead != 0) continue;
    const int32_t c = FormationWeaponClass(h, j);
    if (c < 0) continue;
    const BattleCellRecord& rec = CellRecord(h.Row, h.Col);
    if (rec.FormationMark == 0 || rec.FormationCamp != h.Camp || h.MemberFormation == 0 ||
        h.MemberFormation != rec.FormationCode)
      continue;
    const int32_t u = WeaponClassToSlotKind(c);
    const uint16_t art = h.FormationSlotArts[static_cast<size_t>(u)];
    // The position art must belong to the formation's group: any art from 1000 to 1099 fits number
    // 10.
    if (art == 0 || art / 100 != rec.FormationNumber) continue;
    bool shared = false;
    for (int32_t k = 0; k < players && !shared; ++k) {
      const Human& o = PlayerTable[static_cast<size_t>(k)];
      // Two fighters on one cell rule each other out. Only Present is tested for the other one, so
      // a dead fighter still on the table spoils the cell as well.
      shared = k != j && o.Present != 0 && o.Row == h.Row && o.Col == h.Col;
    }
    if (shared) continue;
    const bool fits = c == SlotKindToWeaponClassA(rec.SlotKindA) || c == SlotKindToWeaponClassB(rec.SlotKindA) ||
                      c == SlotKindToWeaponClassA(rec.SlotKindB) || c == SlotKindToWeaponClassB(rec.SlotKindB);
    if (fits) ++count[h.Camp];
  }
  // Kept before the loop resets InFormation, so that entering and leaving can be told from an
  // unchanged state.
  const uint8_t wasIn = own.InFormation;
  for (int32_t k = 0; k < players; ++k) {
    Human& h = PlayerTable[static_cast<size_t>(k)];
    if (h.Camp == 255) continue;
    h.FormationMembers = static_cast<uint8_t>(std::min(count[h.Camp], 255));
    h.InFormation = 0;
    const BattleCellRecord& rec = CellRecord(h.Row, h.Col);
    // The comparison is exact and the count covers the whole camp: four counted members do not
    // complete a formation of size 3.
    if (rec.FormationSize != 0 && rec.FormationCamp == h.Camp && rec.FormationSize == h.FormationMembers)
      h.InFormation = 1;
    // Completion is reported only by a fighter who laid the formation himself, whereas the loss
    // below is reported for any member.
    if (k == 0 && wasIn == 0 && h.InFormation != 0 && h.LaidFormation != 0) SendBattleRequest(232, 1, 0);
  }
  if (wasIn == 0 || own.InFormation != 0) return;
  SendBattleRequest(232, 0, 0);
  if (own.PendingAction == 0 && (Command.CommandMode == 3 || Command.CommandMode == 27) && OwnFighterReady())
    CancelTargeting();
}

// The cost field must be fresh and both flags cleared before MarkReach, since SetFormationCell
// reads the one and sets the others. Notices and the request on failure are for the own fighter
// only.
void TQM_Fight::LayFormation(int32_t Fighter) {
  if (Fighter < 0 || Fighter >= kTableSize) return;
  Human& h = PlayerTable[static_cast<size_t>(Fighter)];
  BuildMoveCostField(h.Row, h.Col, h.Camp, h.MoveRange, 0);
  FormationBroken = 0;
  FormationLaid = 0;
  MarkReach(4, Fighter);
  if (Fighter != 0) return;
  CheckFormationCells();
  if (FormationBroken != 0) {
    Notice(GBK("空间不足,布阵失败"));
    h.LaidFormation = 0;
    SendBattleRequest(236, 0, 0);
  } else {
    Notice(GBK("布阵成功"));
  }
}

// Arts 4127 to 4130 are special formations and the rest ordinary ones. The two sorts exclude each
// other, so each branch first withdraws what the other has set up.
void TQM_Fight::RunFormationCommand() {
  Human& own = PlayerTable[0];
  const TableStructure& entry = CommandBar[16];
  // SkillCount serves as the index of the chosen entry and is capped at the last element of
  // Skills.
  const WugonRd& sub = entry.Skills[std::min<size_t>(entry.SkillCount, entry.Skills.size() - 1)];
  const int32_t art = sub.ArtId;
  const int32_t code = art * 100 + 1;
  if (art >= kFirstSpecialFormation && art <= kLastSpecialFormation) {
    if (own.LaidFormation != 0) {
      own.LaidFormation = 0;
      SendBattleRequest(236, 0, 0);
    }
    // Choosing the active special formation again switches it off and, unlike the other outcomes,
    // does not end the turn.
    if (code == own.SpecialFormation) return SendSpecialFormationRequest(0);
    if (own.SpecialFormation != 0) SendSpecialFormationRequest(0);
    SendSpecialFormationRequest(code);
    EndOwnTurn(true);
    return;
  }
  if (own.SpecialFormation != 0) SendSpecialFormationRequest(0);
  SendBattleRequest(231, 0, 0);
  // A different formation is withdrawn with its own request before the new code is set and sent;
  // choosing the same one again skips this step.
  if (own.LaidFormation != 0 && own.LaidFormation != code) {
    own.LaidFormation = 0;
    SendBattleRequest(236, 0, 0);
  }
  own.LaidFormation = code;
  SendBattleRequest(236, 0, 0);
  EndOwnTurn(true);
}

// Lifts the formation a player has laid and takes the whole camp out of formation.
void DissolveFormation(int32_t PlayerIndex) {
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  vd::CheckIndex(PlayerIndex, 0, TQM_Fight::kTableSize - 1);
  Human& a = f.PlayerTable[static_cast<size_t>(PlayerIndex)];
  // A fighter leaves the formation of its cell: the members, the formation
  // and the formation's two position arts go.
  const auto leave = [&f](Human& H) {
    // The code is read from the cell underfoot, so the fighter who laid the formation has to leave
    // before MarkReach is called to update the cells.
    const int32_t code = f.CellRecord(H.Row, H.Col).FormationCode;
    H.FormationMembers = 0;
    H.MemberFormation = 0;
    // The clamp keeps the index inside the twelve slots; a cell without a formation gives kind 10.
    H.FormationSlotArts[static_cast<size_t>(std::clamp(TQM_Fight::FormationSlotKindA(code), 0, 11))] = 0;
    H.FormationSlotArts[static_cast<size_t>(std::clamp(TQM_Fight::FormationSlotKindB(code), 0, 11))] = 0;
    H.InFormation = 0;
  };
  a.LaidFormation = 0;
  leave(a);
  f.FormationBroken = 0;
  f.FormationLaid = 0;
  f.MarkReach(4, PlayerIndex);
  const int32_t players = std::min<int32_t>(f.PlayerCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < players; ++i) {
    Human& h = f.PlayerTable[static_cast<size_t>(i)];
    if (h.Camp != a.Camp) continue;
    leave(h);
    if (i == 0) SendBattleRequest(232, 0, 0);
  }
  const Human& own = f.PlayerTable[0];
  if (a.Camp == own.Camp && own.PendingAction == 0 &&
      (f.Command.CommandMode == 3 || f.Command.CommandMode == 27) && f.OwnFighterReady())
    f.CancelTargeting();
}

void TQM_Fight::ReleaseOwnFormation() {
  Human& own = PlayerTable[0];
  if (own.LaidFormation == 0) return;
  own.LaidFormation = 0;
  MarkReach(4, 0);
  SendBattleRequest(236, 0, 0);
}

// Swaps a position art for the formation's own art while the fighter is in formation: on a cell
// with code 101901, art 1013 becomes 1019 and ActionId 101901. Art 3800 counts as number 23, as in
// CheckFormationMembers. An art of another group keeps its own id.
void TQM_Fight::ApplyFormationArt(int32_t ArtId) {
  Human& own = PlayerTable[0];
  if (own.InFormation == 0) return;
  const int32_t code = CellRecord(own.Row, own.Col).FormationCode;
  const int32_t number = FormationNumberOf(code);
  int32_t art = ArtId;
  if (number == art / 100 || (art == 3800 && number == 23)) art = code / 100;
  own.ActionId = art * 100 + 1;
  // The level is looked up after the swap, so it is that of the art really used; the range test
  // precedes the narrowing cast.
  const uint16_t level = vr_Role1 && art >= 0 && art <= 65535 ? vr_Role1->SkillLevel(static_cast<uint16_t>(art)) : 0;
  own.ActionLevel = static_cast<int16_t>(std::min<int32_t>(level, 32767));
}

// Does not set SpecialFormation, although ClearSpecialFormation depends on that field to find the
// kind and does nothing without it.
void TQM_Fight::AddSpecialFormation(int32_t Index, int32_t Kind) {
  vd::CheckIndex(Index, 0, kTableSize - 1);
  vd::CheckIndex(Kind, 1, 4);
  Human& h = PlayerTable[static_cast<size_t>(Index)];
  const auto& cells = kSpecialCells[static_cast<size_t>(Kind - 1)];
  for (size_t s = 0; s < cells.size(); ++s) {
    const int32_t col = h.Col + cells[s].Col;
    const int32_t row = h.Row + cells[s].Row;
    // Cells before the first row or column, or past the grid, are no cells.
    if (col < 0 || row < 0 || col >= kGridSide || row >= kGridSide) continue;
    // A counter instead of a flag lets formations overlap: lifting one leaves the cell still
    // counted for the other.
    ++CellRecord(row, col).SpecialFormationCount[static_cast<size_t>(Kind - 1)];
    // The cells are stored because the fighter may have moved by the time ClearSpecialFormation
    // takes the counts back.
    h.SpecialFormationCells[s * kFormationCellBytes] = static_cast<uint8_t>(col);
    h.SpecialFormationCells[s * kFormationCellBytes + 1] = static_cast<uint8_t>(row);
  }
}

void TQM_Fight::ClearSpecialFormation(int32_t Index) {
  vd::CheckIndex(Index, 0, kTableSize - 1);
  Human& h = PlayerTable[static_cast<size_t>(Index)];
  if (h.SpecialFormation < kFirstSpecialFormation * 100 + 1 || h.SpecialFormation > kLastSpecialFormation * 100 + 1)
    return;
  // Taken before the field is zeroed: 412801 / 100 is 4128, less 4126 gives kind 2.
  const int32_t kind = h.SpecialFormation / 100 - (kFirstSpecialFormation - 1);
  h.SpecialFormation = 0;
  h.FormationSlot = h.FormationValue = h.FormationReady = 0;
  for (size_t s = 0; s < 5; ++s) {
    const uint8_t col = h.SpecialFormationCells[s * kFormationCellBytes];
    const uint8_t row = h.SpecialFormationCells[s * kFormationCellBytes + 1];
    if (row < kGridSide && col < kGridSide) {
      int32_t& counter = CellRecord(row, col).SpecialFormationCount[static_cast<size_t>(kind - 1)];
      if (counter > 0) --counter;
    }
    for (size_t b = 0; b < kFormationCellBytes; ++b) h.SpecialFormationCells[s * kFormationCellBytes + b] = 0;
  }
}
