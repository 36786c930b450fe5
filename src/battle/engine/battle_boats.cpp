// The bodies of the boats of battle kind 8: irregular cell sets given by the
// boat's type, the frame its drawing last showed (its pose) and, for type
// 50002, its NPC index. Cells are counted from the boat's anchor (row
// offset, column range).
#include <cstdint>
#include <initializer_list>

#include "battle/engine/qm_fight.h"

namespace {

// Offsets from the boat's anchor, with both column bounds inside the span. Negative rows lie above
// the anchor, negative columns left of it.
struct BoatSpan {
  int8_t Row;
  int8_t ColLo, ColHi;
};

// A row may be listed more than once, which leaves a gap between its spans: in form 3 of type
// 50001, row -15 holds columns -11..-8 and -6..-5, so column -7 stays open.
bool BoatSpansHold(std::initializer_list<BoatSpan> Spans, int32_t Dr, int32_t Dc) {
  for (const BoatSpan& s : Spans)
    if (s.Row == Dr && Dc >= s.ColLo && Dc <= s.ColHi) return true;
  return false;
}

bool BoatIndexAmong(int32_t Index, std::initializer_list<int32_t> Indices) {
  for (int32_t i : Indices)
    if (i == Index) return true;
  return false;
}

// Forms without a case (0, 1, 5 and up) have no body at all, so no cell matches.
bool BoatBody50001(uint8_t Form, int32_t Dr, int32_t Dc) {
  switch (Form) {
    case 2:
      return BoatSpansHold({{-21, -12, -10},
                            {-20, -12, -8},
                            {-19, -12, -8},
                            {-18, -12, -7},
                            {-17, -12, -7},
                            {-16, -11, -8},
                            {-15, -11, -8},
                            {-14, -11, -8}},
                           Dr, Dc);
    case 3:
      return BoatSpansHold({{-20, -11, -8},
                            {-19, -11, -8},
                            {-18, -11, -6},
                            {-17, -11, -6},
                            {-16, -11, -6},
                            {-15, -11, -8},
                            {-15, -6, -5},
                            {-14, -11, -8},
                            {-14, -6, -5}},
                           Dr, Dc);
    case 4:
      return Dr >= -20 && Dr <= -14 && Dc >= -11 && Dc <= -8;
    default:
      return false;
  }
}

// The NPC index picks the shape first and the form only then decides whether it is there. Index 0
// ignores the form: anchored at row 20, column 30 it holds row 28, columns 35..39. Indices above 8
// have no body.
bool BoatBody50002(int32_t Index, uint8_t Form, int32_t Dr, int32_t Dc) {
  if (Index == 0) return BoatSpansHold({{8, 5, 9}}, Dr, Dc);
  if (Index == 1) return Form >= 2 && BoatSpansHold({{-14, -12, -10}}, Dr, Dc);
  if (BoatIndexAmong(Index, {2, 4, 6, 7})) {
    if (Form == 0) return BoatSpansHold({{-17, -15, -13}, {-16, -15, -12}, {-15, -15, -11}, {-14, -14, -10}}, Dr, Dc);
    if (Form == 3) return BoatSpansHold({{-17, -12, -9}, {-16, -12, -7}, {-15, -12, -7}, {-14, -12, -9}}, Dr, Dc);
    return false;
  }
  if (BoatIndexAmong(Index, {3, 5, 8}))
    return Form >= 3 && BoatSpansHold({{8, 2, 3}, {9, 3, 4}, {10, 3, 5}, {11, 4, 5}, {12, 5, 6}, {13, 5, 6}}, Dr, Dc);
  return false;
}

// Unlike type 50001, forms without a case (2, 7 and up) still have a body, the plain block of the
// default.
bool BoatBody50003(uint8_t Form, int32_t Dr, int32_t Dc) {
  switch (Form) {
    case 0:
    case 1:
      return BoatSpansHold({{-18, -13, -12}, {-18, -7, -5}}, Dr, Dc) ||
             (Dr >= -17 && Dr <= -14 && ((Dc >= -15 && Dc <= -12) || (Dc >= -7 && Dc <= -5)));
    case 3:
      return BoatSpansHold({{-17, -15, -10}, {-16, -15, -9}, {-15, -15, -12}, {-15, -10, -9}, {-14, -15, -12}}, Dr,
                           Dc);
    case 4:
    case 5:
    case 6:
      return BoatSpansHold({{-17, -15, -12}}, Dr, Dc) ||
             (Dr >= -16 && Dr <= -14 && ((Dc >= -15 && Dc <= -12) || (Dc >= -6 && Dc <= -3)));
    default:
      return Dr >= -17 && Dr <= -14 && Dc >= -15 && Dc <= -12;
  }
}

}  // namespace

// Any type other than the three boats answers true, so the shape narrows nothing for ordinary
// NPCs; only an index outside the table is refused.
bool TQM_Fight::InBoatFootprint(int32_t NpcIndex, int32_t Row, int32_t Col) const {
  if (NpcIndex < 0 || NpcIndex >= kTableSize) return false;
  const Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  const int32_t dr = Row - n.Row, dc = Col - n.Col;
  switch (n.TypeId) {
    case 50001:
      return BoatBody50001(n.BodyFrame, dr, dc);
    case 50002:
      return BoatBody50002(NpcIndex, n.BodyFrame, dr, dc);
    case 50003:
      return BoatBody50003(n.BodyFrame, dr, dc);
    default:
      return true;
  }
}

// The grid bounds are tested first because CellRecord is reached only through them; GridMax itself
// is still a valid row or column.
bool TQM_Fight::BoatCoversMarkedCell(int32_t NpcIndex, int32_t Row, int32_t Col) const {
  return Row >= 0 && Col >= 0 && Row <= GridMax && Col <= GridMax && CellRecord(Row, Col).ReachMark3 != 0 &&
         InBoatFootprint(NpcIndex, Row, Col);
}

// A plain rectangle reaching down and right from the anchor, independent of the form. Both ends
// count, so ExtentRows 2 covers three rows. Admitting only indices 0 and 3 also keeps the table
// access in range.
bool TQM_Fight::InBoatExtent(int32_t NpcIndex, int32_t Row, int32_t Col) const {
  if (NpcIndex != 0 && NpcIndex != 3) return false;
  const Human& n = NpcTable[static_cast<size_t>(NpcIndex)];
  if (n.TypeId != 50002) return false;
  return Row >= n.Row && Row <= n.Row + n.ExtentRows && Col >= n.Col && Col <= n.Col + n.ExtentCols;
}
