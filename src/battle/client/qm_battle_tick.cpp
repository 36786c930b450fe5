// The battle tick: the first-frame work of a new battle (the battle map or
// the role data, the kind's set-up, the opening reports), the battle state's
// frame step and the per-map post-processing; and the battle map entry that
// builds the battle grid from the scene's battle-grid block.
#include <algorithm>
#include <iterator>
#include <string>

#include "base/file_log.h"
#include "battle/client/battle_request.h"
#include "battle/client/qm.h"
#include "battle/engine/battle_kind_sets.h"
#include "battle/engine/qm_fight.h"
#include "battle/engine/siege_map.h"
#include "data/npc_table.h"
#include "platform/random.h"
#include "ui/cursor.h"
#include "world/people/man.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"
#include "world/scene/scene_handle.h"

namespace qm_battle_tick_detail {

// Ids below this base are looked up in the man table; from it upward FighterSect reads the sect
// from NpcTable, and SetupDuelTalk passes over such fighters when it picks the opponent.
constexpr int32_t kNpcIdBase = 100'000'000;

// Covers 9601 to 9603 only. The siege maps 9604 to 9613, which the battle entries also accept,
// fall outside, so a kind 12 battle there is no zone battle.
bool HqSiegeMap(int32_t Map) {
  return Map >= 9601 && Map <= 9603;
}

// The zone battles: headquarters and siege kinds, and sparring on the
// headquarters maps.
bool ZoneBattle(uint8_t K, int32_t M) {
  return BattleKindAmong(K, {5, 11, 13, 15}) || (K == 12 && HqSiegeMap(M));
}

// The sect of a man: the own man's, or that of his player record; 0 when the
// man table does not hold him.
int32_t ManSect(int32_t Id) {
  if (!vr_Mans) return 0;
  const int32_t slot = vr_Mans->IndexOfId(Id);
  const Tvr_Man* man = slot >= 0 ? vr_Mans->ManAt(slot) : nullptr;
  // The own man is matched through MyRole as well, so his sect is found even when the table has no
  // slot for him.
  if (!man && vr_Mans->MyRole && vr_Mans->MyRole->FId == Id) man = vr_Mans->MyRole;
  return man && man->FPlayer ? man->FPlayer->FSchoolId : 0;
}

int32_t OwnManId() {
  return vr_Mans && vr_Mans->MyRole ? vr_Mans->MyRole->FId : 0;
}

// Appends an entry to a cell-mark list; a full list keeps its entries.
void AppendCellMark(TQM_Fight& F, int32_t List, int32_t Value, int32_t Col, int32_t Row) {
  // Lists are numbered from 1 while the counters start at 0. The reference lets the increment at
  // the end take effect in the battle state.
  int32_t& count = F.CellMarkCounts[static_cast<size_t>(List - 1)];
  if (count < 0 || count >= TQM_Fight::kMarkEntries) {
    WriteErrorLog("battle map: cell-mark list " + std::to_string(List) + " is full");
    return;
  }
  CellMark& m = F.CellMarkList(List)[static_cast<size_t>(count)];
  m.Present = 1;
  m.Value = Value;
  m.Col = Col;
  m.Row = Row;
  ++count;
}

// The scene name of a battle map number, and its block, by battle kind.
struct TSceneChoice {
  bool Load = false;
  std::string Name;
};

}  // namespace qm_battle_tick_detail

// The start work comes first, so the frame step already sees the loaded grid. Without a battle
// state the result is 1.
uint8_t TQM::BattleTick() {
  BattleStartWork();
  const uint8_t result = QMFight ? QMFight->FrameStep() : 1;
  MapPostProcess();
  return result;
}

void TQM::BattleStartWork() {
  // Both flags must be 1; EnterBattle clears them, so a new entry waits for both again. They are
  // cleared before the battle state is tested, so a start without one is dropped and not tried
  // again on the next tick.
  if (FEnterPending != 1 || FRefreshPending != 1) return;
  FEnterPending = 0;
  FRefreshPending = 0;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const uint8_t k = f.BattleKind;
  const int32_t m = f.MapId;
  // 1.
  if (k != 0 && k != 2 && k != 3 && k != 16)
    LoadBattleMap(m);
  else if (k == 3)
    LoadRoleData(FDataRoot + "rol\\" + std::to_string(m) + ".xxx");
  // 2.
  if (k == 4)
    f.ScatterTerrain();
  else if (BattleKindAmong(k, {5, 11, 13, 15}))
    f.SetupSiegeObjects();
  else if (k == 8)
    f.PlaceBattleObjects();
  // Kind 12 is in none of the branches above, so the siege objects are set up once, and still
  // ahead of SetupBattle.
  if (k == 12 && qm_battle_tick_detail::HqSiegeMap(m)) f.SetupSiegeObjects();
  // 3, 4.
  f.SetupBattle();
  if (k == 13 || k == 14 || k == 20) f.BlockScenarioCells();
  // 5.
  if (k == 5 && (m == 9608 || m == 9612)) {
    // Grid takes the row before the column: these are rows 88 and 119 of column 93. The cost must
    // be set after LoadBattleMap, which overwrites the grid's cells from the block.
    f.Grid(88, 93).TerrainCost = 99;
    f.Grid(119, 93).TerrainCost = 99;
  }
  // 6, 7. The opening reports go out while this client runs the NPCs.
  const uint8_t own = f.ViewMode;
  const bool watching = own == 5 || own == 6 || own == 8;
  if (f.DrivesNpcs != 0 && !watching && own != 14 && own != 20)
    for (uint8_t code : {217, 210, 218, 219}) SendBattleRequest(code, 0, 0);
  // A watcher sends this one request in place of the four above, whatever DrivesNpcs says; view
  // modes 14 and 20 send neither.
  if (watching) SendBattleRequest(238, 0, 0);
  // 8, 9.
  if (vr_Cursor) vr_Cursor->Reset();
  if (BattleKindAmong(k, {11, 13, 15, 29})) SendBattleRequest(227, 0, 0);
}

void TQM::MapPostProcess() {
  // EnterBattle arms the flag, and it is cleared before any other test, so the marks below are
  // appended at most once per entry.
  if (FMapPostPending != 1) return;
  FMapPostPending = 0;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const uint8_t k = f.BattleKind;
  const int32_t m = f.MapId;
  if (k == 14 && m == 1739700) {
    // Each pair is column, then row.
    static constexpr int32_t kCommanderCells[4][2] = {{35, 32}, {52, 53}, {51, 37}, {38, 51}};
    for (const auto& cell : kCommanderCells) qm_battle_tick_detail::AppendCellMark(f, 2, 1, cell[0], cell[1]);
  } else if (k == 14 && m == 1739900) {
    // Six columns by six rows make 36 entries in list 1, each with its own random value below 42.
    for (int32_t col = 40; col <= 45; ++col)
      for (int32_t row = 37; row <= 42; ++row)
        qm_battle_tick_detail::AppendCellMark(f, 1, static_cast<int32_t>(vd::Rng().Next(42)), col, row);
    // Slot 4 answers for the whole set: when it is filled, nothing is loaded again.
    if (!FPicTwelveU[4]) LoadTwelvePictures();
  } else if (k >= 27 && k <= 30) {
    const Human& own = f.PlayerTable[0];
    f.CenterView(own.DrawX, own.DrawY);
  }
}

// Turns a pixel height into the last row index, at 16 pixels a row: 1600 gives 100, so loops must
// include the result. A height of 4016 gives 251 and is cut to 250; a negative result becomes 0.
// The upper limit also keeps the value within a byte.
uint8_t TQM::GridExtent(int32_t Pixels) {
  const int32_t rows = Pixels / 16;
  if (rows < 0 || rows > TQM_Fight::kGridSide - 1) {
    // The grid holds rows and columns 0..250: no walk over it may run past.
    WriteErrorLog("battle map: " + std::to_string(Pixels) + " pixels high, the grid is cut to 0..250");
    return static_cast<uint8_t>(std::clamp<int32_t>(rows, 0, TQM_Fight::kGridSide - 1));
  }
  return static_cast<uint8_t>(rows);
}

void TQM::LoadBattleMap(int32_t Number) {
  using namespace qm_battle_tick_detail;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  const uint8_t k = f.BattleKind;
  // The map id stays as it is for the comparisons further down, while Number may be rewritten for
  // kind 4 and 9.
  const int32_t m = f.MapId;
  // 1.
  if (k == 6 || k == 9) SetupDuelTalk();
  // 2. The scene and the block.
  TSceneChoice scene;
  if (k == 4 || k == 9) {
    FBattleBlock = 0;
    ReadSiegeMapNumber(f);
    // With layout 3, 10205 becomes 5 + 11300 = 11305.
    if (f.SiegeLayout == 3 && Number / 1000 == 10) Number = Number % 100 + 11300;
    // Layout 2 drops the hundreds digit: 12345 becomes 12045.
    if (f.SiegeLayout == 2) Number = (Number / 1000) * 1000 + Number % 100;
    scene = {true, "g" + std::to_string(Number)};
  } else if (BattleKindAmong(k, {1, 6, 7, 8, 10, 12, 14, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31, 32}) &&
             !HqSiegeMap(m)) {
    // The last two digits pick the block and the rest names the scene: 21208 is block 8 of scene
    // 212.
    FBattleBlock = static_cast<uint8_t>(Number % 100);
    scene = {true, std::to_string(Number / 100)};
  } else if (BattleKindAmong(k, {5, 11, 12, 15})) {
    // Here the whole number is the scene name: 9601 loads scene 9601 and gives group 96. Kind 12
    // gets this far only on maps 9601 to 9603.
    f.MapGroup = Number / 100;
    scene = {true, std::to_string(Number)};
  } else if (k == 13) {
    if (HqSiegeMap(m)) {
      f.MapGroup = Number / 100;
      scene = {true, std::to_string(Number)};
    } else {
      FBattleBlock = 0;
      scene = {true, std::to_string(Number / 100)};
    }
  }
  // A kind that matched no branch leaves Load false, and the blocks of the scene already loaded
  // are used.
  if (scene.Load && vr_SceneHandle) vr_SceneHandle->LoadScene(scene.Name);
  // 3.
  if (k == 5) FBattleBlock = 0;
  // Two decimal digits can name a block up to 99, so the number is checked before it indexes
  // BattleBlocks.
  if (FBattleBlock >= TVQ_SceneHandle::kMaxBattleBlocks) {
    WriteErrorLog("battle map " + std::to_string(Number) + ": no battle block " + std::to_string(FBattleBlock));
    FBattleBlock = 0;
  }
  // Stands in when there is no scene handle, so the geometry and grid steps need no test of their
  // own.
  static const BattleGridBlock kNoBlock;
  const BattleGridBlock& block = vr_SceneHandle ? vr_SceneHandle->BattleBlocks[FBattleBlock] : kNoBlock;
  // 4. Geometry.
  f.AreaExtentX = block.GridX - block.OriginX + 100;
  f.AreaExtentY = block.GridY - block.OriginY + 100;
  if (k == 14 && m == 819100) {
    f.AreaExtentX += 30;
    f.AreaExtentY += 30;
  }
  f.MapOffsetX = -block.OriginX;
  f.MapOffsetY = -block.OriginY;
  f.ViewX = 0;
  f.ViewY = 0;
  // Cell (0, 0) is placed from half the extents: an area of 1600 by 1600 starts at x 704, y -800.
  f.GridOriginX = f.AreaExtentX / 2 - 96;
  f.GridOriginY = -(f.AreaExtentY / 2);
  f.GridMax = GridExtent(f.AreaExtentY);
  const int32_t last = f.GridMax;
  // 5. Cell positions.
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c) {
      BattleCellRecord& rec = f.CellRecord(r, c);
      // A column step moves 48 right and 16 down, a row step 48 left and 16 down, which makes a
      // diamond. Row 2, column 3 lies 48 right and 80 down from the origin.
      rec.BaseX = f.GridOriginX + 48 * c - 48 * r;
      rec.BaseY = f.GridOriginY + 16 * c + 16 * r;
      rec.ScreenX = f.ViewX + rec.BaseX;
      rec.ScreenY = f.ViewY + rec.BaseY;
    }
  // 6. The grid, stored by column in the block, with the edits of the kind.
  const bool zone = ZoneBattle(k, m);
  const bool startEdits =
      BattleKindAmong(k, {1, 4, 9, 12, 13, 14, 17, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31}) && !HqSiegeMap(m);
  const bool randomExits = BattleKindAmong(k, {1, 14, 17, 19, 20, 21, 22, 23, 24, 25, 26, 27, 29, 31});
  for (int32_t r = 0; r <= last; ++r)
    for (int32_t c = 0; c <= last; ++c) {
      BattleGridCell& g = f.Grid(r, c);
      // Copies the whole cell, so edits must follow it. Note the swapped arguments: Cell takes the
      // column first, Grid the row.
      g = block.Cell(c, r);
      if (k == 20) {
        // Of the exits marked 1, only columns 74 to 81 of row 90 remain; in roster mode 2 the
        // shared draw below may still change them.
        if (g.ExitMark == 1) g.ExitMark = 0;
        if (r == 90 && c >= 74 && c <= 81) g.ExitMark = 1;
      }
      const bool allowed = f.SideMarkApplies(r, c);
      if (zone && allowed) {
        // 3 minus the mark swaps camps 1 and 2. Unmarked cells are left out, as 0 would turn into
        // 3.
        if (g.StartMark != 0) g.StartMark = static_cast<uint8_t>(3 - g.StartMark);
        // Start marks on row 20 survive only in columns 54 to 58 and 63 to 67. The gap between
        // them still becomes an exit below, where the full run 54 to 67 is marked.
        if (r == 20 && (c < 54 || c > 67 || (c >= 59 && c <= 62))) g.StartMark = 0;
        if (r == 93 && (c < 54 || c > 74)) g.StartMark = 0;
        if ((r == 20 && c >= 54 && c <= 67) || (r == 93 && c >= 54 && c <= 74)) g.ExitMark = 1;
      }
      if (k == 7 && allowed && g.StartMark != 0) g.StartMark = static_cast<uint8_t>(3 - g.StartMark);
      if (k == 8 && m == 990300 && allowed) {
        if (r == 26 || (r > 42 && c < 40)) g.Usable = 0;
        // Must follow the line that closes cells, and reopens columns 31 to 43 of row 27 whatever
        // the block says.
        if (r == 27 && c >= 31 && c <= 43) g.Usable = 1;
        if (r == 27 && c == 34) g.StartMark = 2;
      }
      if (startEdits && allowed) {
        if (f.SiegeLayout == 2) {
          // The two sides close mirrored cells: row 19, column 31 for side 0, and row 31, column
          // 19 for side 1.
          if ((f.SiegeSide == 0 && r == 19 && c == 31) || (f.SiegeSide == 1 && r == 31 && c == 19)) g.Usable = 0;
        }
        // The shared pick is indexed by a byte: on grids past it the index
        // wraps, as every client of the battle computes it alike.
        const auto pick = static_cast<uint8_t>(2 * c + r);
        // For row 10, column 130 the pick is 270, which the byte holds as 14.
        if (f.RosterMode == 2) {
          if (randomExits && g.ExitMark != 0) g.ExitMark = f.SharedRandom(pick, 2);
          if (k == 4 && (g.StartMark == 1 || g.StartMark == 2)) {
            g.ExitMark = f.SharedRandom(pick, 3);
            // A draw of 2 counts as no exit, so a start cell becomes one only on a 1.
            if (g.ExitMark == 2) g.ExitMark = 0;
          }
        } else if (f.RosterMode < 2 && (k == 4 || k == 9) && (g.StartMark == 1 || g.StartMark == 2)) {
          // Below roster mode 2 nothing is drawn: each start cell of these two kinds is an exit.
          g.ExitMark = 1;
        }
      }
    }
  // 7. Every field keeps a way out: with four exits or fewer the start
  // cells of both camps become exits.
  if (BattleKindAmong(k, {1, 4, 12, 14, 17, 19}) || (k == 13 && !HqSiegeMap(m))) {
    int32_t exits = 0;
    for (int32_t r = 0; r <= last; ++r)
      for (int32_t c = 0; c <= last; ++c)
        if (f.SideMarkApplies(r, c) && f.Grid(r, c).ExitMark != 0) ++exits;
    // Four exits trigger the repair, five do not.
    if (exits <= 4)
      for (int32_t r = 0; r <= last; ++r)
        for (int32_t c = 0; c <= last; ++c) {
          if (!f.SideMarkApplies(r, c)) continue;
          BattleGridCell& g = f.Grid(r, c);
          // The cell is taken afresh from the block, which undoes the edits above: exits lost in
          // the draw return before the start cells are added.
          g = block.Cell(c, r);
          if (g.StartMark == 1 || g.StartMark == 2) g.ExitMark = 1;
        }
  }
}

void TQM::SetupDuelTalk() {
  using namespace qm_battle_tick_detail;
  if (!QMFight) return;
  TQM_Fight& f = *QMFight;
  // Clears the entry, then stores the speaker in bytes 0 and 1 and the text number in bytes 2 to
  // 5, low byte first. Speaker 38520 (0x9678) is stored as 78 96.
  auto setLine = [&f](size_t Line, uint16_t Speaker, int32_t Text) {
    TalkEntry& e = f.TalkScript[Line];
    e.Bytes = {};
    e.Bytes[0] = static_cast<uint8_t>(Speaker & 0xFF);
    e.Bytes[1] = static_cast<uint8_t>(Speaker >> 8);
    const auto t = static_cast<uint32_t>(Text);
    for (size_t b = 0; b < 4; ++b) e.Bytes[2 + b] = static_cast<uint8_t>(t >> (8 * b));
  };
  if (f.BattleKind == 9) {
    setLine(0, 0xFFFF, 50475);
    setLine(1, 38520, 50476);
    return;
  }
  if (f.BattleKind != 6) return;
  // The loop below reads MergedTable, so the list is rebuilt first.
  f.RebuildFighterList();
  const int32_t ownId = OwnManId();
  const uint8_t ownCamp = f.PlayerTable[0].Camp;
  int32_t opponentSect = 0, ownSect = 0;
  int32_t opponentId = 0, opponentNpc = 0;
  const int32_t capacity = std::min<int32_t>(f.MergedCount, TQM_Fight::kMergedSize);
  for (int32_t i = 0; i < capacity; ++i) {
    const Human& h = f.MergedTable[static_cast<size_t>(i)];
    if (h.Present == 0 || h.TypeId == 0) continue;
    if (h.TypeId == ownId) {
      ownSect = ManSect(ownId);
    } else if (h.Camp != ownCamp && h.TypeId < kNpcIdBase && vr_Mans && vr_Mans->IndexOfId(h.TypeId) >= 0) {
      // The loop does not stop at a match, so with several men in other camps the last one is the
      // opponent.
      opponentId = h.TypeId;
      opponentNpc = h.NpcDefIndex;
      opponentSect = ManSect(h.TypeId);
    }
  }
  // Also 1 when both sects are unknown, as 0 equals 0. The value selects the text column for both
  // fighters.
  const uint8_t same = opponentSect == ownSect ? 1 : 0;
  if (opponentSect != 0)
    setLine(0, static_cast<uint16_t>(FighterRoleId(opponentId, opponentNpc)),
            FighterTalkText(opponentId, opponentNpc, same));
  else if (ownSect != 0)
    setLine(0, static_cast<uint16_t>(FighterRoleId(ownId, 0)), FighterTalkText(ownId, 0, same));
  if (opponentSect != 0 && ownSect != 0)
    setLine(1, static_cast<uint16_t>(FighterRoleId(ownId, 0)), FighterTalkText(ownId, 0, same));
  // Counts the lines including the closing one. With both sects known n is 3: fighters in 0 and 1,
  // the closing line in 2, the empty entry in 3. With one known n is 2, with none it is 1 and the
  // closing line comes first.
  const size_t n = 3 - (opponentSect == 0 ? 1 : 0) - (ownSect == 0 ? 1 : 0);
  setLine(n - 1, 0xFFFF, same ? 42234 : 42222);
  // The zeroed entry overwrites whatever an earlier script left after the closing line.
  setLine(n, 0, 0);
}

namespace qm_battle_tick_detail {

struct TSectRow {
  // Text0 is spoken when the sects differ, Text1 when they are the same.
  int32_t Sect, RoleId, Text0, Text1;
};
constexpr TSectRow kSectRows[] = {{10, 10002, 42211, 42223}, {11, 11001, 42212, 42224}, {12, 12002, 42213, 42225},
                                  {15, 15001, 42214, 42226}, {19, 19001, 42215, 42227}, {23, 23005, 42216, 42228},
                                  {25, 25002, 42224, 42224}, {26, 26001, 42218, 42230}, {32, 32001, 42219, 42231},
                                  {33, 33001, 42220, 42232}, {36, 36001, 42221, 42233}};

// The sects without their own lines share the common ones.
bool CommonSect(int32_t Sect) {
  static constexpr int32_t kCommon[] = {13, 14, 16, 17, 18, 20, 21, 22, 24, 27, 28, 29, 30, 31, 34, 35, 37};
  return std::find(std::begin(kCommon), std::end(kCommon), Sect) != std::end(kCommon) || (Sect >= 52 && Sect <= 55);
}

}  // namespace qm_battle_tick_detail

int32_t TQM::SectRoleId(int32_t Sect) {
  using namespace qm_battle_tick_detail;
  for (const TSectRow& row : kSectRows)
    if (row.Sect == Sect) return row.RoleId;
  // Common sects derive the id: 13 gives 13001. The highest, 55001, still fits the 16 bits of a
  // talk line's speaker. Unknown sects, 0 among them, give 0.
  return CommonSect(Sect) ? Sect * 1000 + 1 : 0;
}

int32_t TQM::SectTalkText(int32_t Sect, uint8_t Variant) {
  using namespace qm_battle_tick_detail;
  if (Variant > 1) return 0;
  for (const TSectRow& row : kSectRows)
    if (row.Sect == Sect) return Variant == 0 ? row.Text0 : row.Text1;
  // Common sects have one text for both variants.
  return CommonSect(Sect) ? 42224 : 0;
}

int32_t TQM::FighterSect(int32_t Id, int32_t NpcIndex) {
  // The id alone decides the source; NpcIndex is ignored for men.
  if (Id < qm_battle_tick_detail::kNpcIdBase) return qm_battle_tick_detail::ManSect(Id);
  // An index outside the table gives sect 0, which in turn yields role id 0 and text 0.
  if (NpcIndex < 0 || NpcIndex >= kNpcTableSlots) return 0;
  return NpcTable[static_cast<size_t>(NpcIndex)].Bytes79[3];
}

int32_t TQM::FighterRoleId(int32_t Id, int32_t NpcIndex) {
  return SectRoleId(FighterSect(Id, NpcIndex));
}

int32_t TQM::FighterTalkText(int32_t Id, int32_t NpcIndex, uint8_t Variant) {
  return SectTalkText(FighterSect(Id, NpcIndex), Variant);
}
