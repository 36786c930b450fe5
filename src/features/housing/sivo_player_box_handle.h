#pragma once
// The storage furniture of a house in use: the cabinet and the bookcase
// handles, each a grid of 40 cells (5 rows of 8, filled column by column)
// with an item count; the bookcase also counts its free space and notes the
// books taken.
//
// Placeholder: the cells and counters as the furniture messages set them,
// and the scroll start of the window that shows the handle.
// TODO(economy and NPC services): the cabinet and bookcase windows and their
// store and take requests.
#include <array>
#include <cstdint>

struct TStorageCell {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t ItemByte = 0;
  uint8_t State = 0;
};

class SIVO_PlayerBoxHandle {
 public:
  static constexpr size_t kCells = 40;
  static constexpr size_t kRowsPerColumn = 5;
  // Cell Index counted down the columns: row Index mod 5, column Index div 5.
  TStorageCell& CellDown(size_t Index) { return FCells[(Index % kRowsPerColumn) * 8 + Index / kRowsPerColumn]; }
  std::array<TStorageCell, kCells> FCells{};
  int32_t FItemCount = 0;
  // The window's scroll bar starts here (SIVO_PlayerBoxItemForm.SetScrollStart).
  int32_t FScrollStart = 0;
};

class SIVO_PlayerBookHandle : public SIVO_PlayerBoxHandle {
 public:
  struct TTakenBook {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t ItemByte = 0;
    uint8_t State = 0;
    bool Used = false;
  };
  // The first free of the six taken-book slots; nothing when all six are used.
  void NoteTakenBook(uint16_t ItemId, uint16_t Value, uint8_t ItemByte, uint8_t State) {
    for (TTakenBook& b : FTakenBooks)
      if (!b.Used) {
        b = TTakenBook{ItemId, Value, ItemByte, State, true};
        return;
      }
  }
  int32_t FFreeSpace = 0;
  std::array<TTakenBook, 6> FTakenBooks{};
};

// The handles of the cabinet and of the bookcase in use; none while unused.
inline SIVO_PlayerBoxHandle* vr_PlayerBoxHandle = nullptr;
inline SIVO_PlayerBookHandle* vr_PlayerBookHandle = nullptr;
