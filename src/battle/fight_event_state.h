#pragma once
// The records of a running battle that the server's battle events (message
// 169) write and the battle view draws: cell items, the trap grid, ground
// pictures, cell marks, the objective NPCs' attacker tables and the
// headquarters battle objects.
#include <array>
#include <cstdint>

// One cell record (rows and columns -1..250): the item lying there, its
// camp and the row and column of the item.
struct TFightCellItem {
  uint16_t ItemId = 0;  // 0 none; 40941 the flag item
  uint16_t Camp = 0;
  uint8_t Row = 0;
  uint8_t Col = 0;
};

// One cell of the trap grid: the mark whose effect the view plays once while
// Pending is set.
struct TFightTrapCell {
  uint8_t Kind = 0;
  uint8_t Pending = 0;
  uint8_t Spare = 0;
};

// A picture lying on a cell (battle kind 13); Picture 0 is a free slot.
struct TFightGroundPicture {
  uint8_t Row = 0;
  uint8_t Col = 0;
  uint16_t Picture = 0;
};

// A cell-mark list: up to 100 entries and their count.
struct TFightCellMark {
  uint8_t Present = 0;
  int32_t Value = 0;
  int32_t Col = 0;
  int32_t Row = 0;
};
struct TFightCellMarkList {
  static constexpr int32_t kEntries = 100;
  std::array<TFightCellMark, kEntries> Entries{};
  int32_t Count = 0;
};

// The attackers of one objective NPC and the one it attacks.
struct TFightAttacker {
  int32_t Id = 0;
  int32_t Value = 0;
  int32_t Spare = 0;
};
struct TFightAttackerTable {
  std::array<TFightAttacker, 7> Entries{};
  int32_t Target = 0;
};

// A cell given as row and column.
struct TFightCellPos {
  uint8_t Row = 0;
  uint8_t Col = 0;
};

// One headquarters battle object.
struct TBattleObjectRecord {
  uint8_t Present = 0;
  uint16_t Code = 0;
  int32_t NpcRecordIndex = 0;
  int32_t Key = 0;
  uint16_t Template = 0;
  uint16_t Row = 0;
  uint16_t Col = 0;
  uint8_t State = 0;  // 2 destroyed
  int32_t Life = 0;
  int32_t Height = 0;
  int32_t Width = 0;
  uint8_t Side = 0;
  uint8_t Flag1 = 0;
  uint8_t Flag2 = 0;
};
