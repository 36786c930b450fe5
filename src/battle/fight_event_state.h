#pragma once
// The records of a running battle that the server's battle events (message
// 169) write and the battle view draws: the timed cell effects, ground
// pictures, the objective NPCs' attacker tables, the siege objects of the
// headquarters battles and the placed objects of battle kind 8.
#include <array>
#include <cstdint>

// A timed cell effect: the kind of the cell's mark, set while it runs, and
// the frames drawn so far (it ends after 101).
struct TCellEffect {
  uint8_t Kind = 0;
  uint8_t Active = 0;
  uint8_t Counter = 0;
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

// One siege object of a headquarters battle: a placed object of the
// headquarters layout copied into the battle. The footprint covers rows
// Row - Rows + 1 .. Row and columns Col - Cols + 1 .. Col.
struct SiegeObject {
  uint8_t Present = 0;
  uint16_t Kind = 0;  // also the NPC type whose definition describes it
  int32_t NpcDef = 0;
  int32_t ObjectId = 0;
  uint16_t Template = 0;  // 0: an empty layout slot
  uint16_t Row = 0;
  uint16_t Col = 0;
  uint8_t Height = 0;  // drawing height in steps of 16 pixels
  uint8_t Variant = 0;
  uint8_t State = 0;  // 2 destroyed; other values only choose the picture
  int32_t Life = 0;   // 0..35
  int32_t Rows = 0;
  int32_t Cols = 0;
  uint8_t UnderCursor = 0;
  uint8_t SeeThrough = 0;
  uint8_t GroupHighlight = 0;
  uint8_t Attackable = 0;
  uint8_t InArea = 0;
  uint8_t Camp = 0;
  // Towers and traps: 0 idle, 2 fired; the tower's target cell; the frame of
  // the shot animation (the drawing ends the shot after frame 20).
  uint8_t ShotState = 0;
  uint8_t TargetRow = 0;
  uint8_t TargetCol = 0;
  uint8_t ShotFrame = 0;
};

// One placed object of battle kind 8, taken from the battle map's object
// list; the footprint reaches from the anchor toward lower rows and columns.
struct PlacedObject {
  uint8_t Present = 0;
  int32_t ObjectId = 0;
  uint16_t Template = 0;  // the NPC type describing it, 0 none
  int32_t NpcDef = 0;
  int32_t Kind = 0;  // 101..107 or 201..205
  int32_t OffsetX = 0;
  int32_t OffsetY = 0;
  int32_t Row = 0;
  int32_t Col = 0;
  int32_t Cols = 0;
  int32_t Rows = 0;
  uint8_t State = 0;  // 0 intact, 1 damaged, 2 destroyed
  int32_t Life = 0;
  uint8_t UnderCursor = 0;
  uint8_t Attackable = 0;
  uint8_t InArea = 0;
  uint8_t Camp = 0;
};
