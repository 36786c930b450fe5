#pragma once
// The records of a running battle that the server's battle events (message
// 169) write and the battle view draws: the trap grid, ground
// pictures, the objective NPCs' attacker tables and the
// headquarters battle objects.
#include <array>
#include <cstdint>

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
  // 2 while the object collapses; the collapse's animation step.
  uint8_t Mark1 = 0;
  uint8_t AnimByte = 0;
};
