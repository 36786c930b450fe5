#pragma once
// The storage furniture of the player's house: a storage cabinet (kinds
// 1..8) holds ordinary items, a bookcase (kinds 9..16) only manuals. The
// server opens a piece for the player (message 187/5), sends its contents
// (187/6) and confirms storing and taking out (187/7, 187/8); the visit keeps
// a copy of the 40 stored items, sends the player's orders (request 157) and
// releases the piece when its window closes. One visit of each kind at a time.
#include <array>
#include <cstdint>
#include <vector>

// One stored item (id 0: empty); State is the bag entry's state for the
// bookcase's bag manuals, else 0.
struct StoredItem {
  uint16_t ItemId = 0;
  uint16_t Value = 0;
  uint8_t ItemByte = 0;
  uint8_t State = 0;
};

class SIVO_PlayerBoxHandle {
 public:
  static constexpr int32_t kColumns = 5;
  static constexpr int32_t kRows = 8;
  static constexpr int32_t kSlots = kColumns * kRows;

  SIVO_PlayerBoxHandle() = default;
  virtual ~SIVO_PlayerBoxHandle() = default;
  SIVO_PlayerBoxHandle(const SIVO_PlayerBoxHandle&) = delete;
  SIVO_PlayerBoxHandle& operator=(const SIVO_PlayerBoxHandle&) = delete;

  static bool IsCabinetKind(int32_t Kind) { return Kind >= 1 && Kind <= 8; }
  static bool IsBookcaseKind(int32_t Kind) { return Kind >= 9 && Kind <= 16; }
  // Kinds 1..4 and 9..12 show 8 stored rows (the grid scrolls by 4).
  static bool ScrollsStoredRows(int32_t Kind) { return (Kind >= 1 && Kind <= 4) || (Kind >= 9 && Kind <= 12); }
  // Manuals: 33553..33557, 33624..33635, 56001..56999, 57001..57699,
  // 57701..57999.
  static bool IsManual(uint16_t ItemId);

  // A new cabinet visit (any old one closed first): emptied, its window
  // shown and its contents asked for.
  static void Create();
  // The window closed, the visit freed and the furniture released.
  static void Close();
  // All 40 slots empty, no items.
  virtual void Reset();
  // Message 187/6: the items fill the slots row by row, at most 40.
  void FillContents(const std::vector<StoredItem>& Items);
  // Into the first empty slot row by row, then request 157/7; nothing when
  // the furniture is full.
  void StoreItem(uint16_t ItemId, uint16_t Value, uint8_t ItemByte);
  // Request 157/8 for the slot, which is emptied.
  void TakeItem(int32_t Column, int32_t Row);

  // Slot (column 0..4, row 0..7); the slots are held column by column.
  StoredItem& SlotAt(int32_t Column, int32_t Row);
  const StoredItem& SlotAt(int32_t Column, int32_t Row) const;

  int32_t FCount = 0;
  std::array<StoredItem, kSlots> FSlots{};
};

class SIVO_PlayerBookHandle : public SIVO_PlayerBoxHandle {
 public:
  static constexpr int32_t kManualColumns = 2;
  static constexpr int32_t kManualRows = 3;

  // A new bookcase visit: emptied, the manuals of bag 3 listed (at most
  // six), the window shown and the contents asked for.
  static void Create();
  static void Close();
  // The 40 slots and the six bag manuals empty, no items.
  void Reset() override;
  // Into the first empty bag-manual slot row by row; nothing when all six
  // are full.
  void AddBagManual(uint16_t ItemId, uint16_t Value, uint8_t State, uint8_t ItemByte);

  StoredItem& ManualAt(int32_t Column, int32_t Row);

  std::array<StoredItem, kManualColumns * kManualRows> FBagManuals{};
};

// The visits of the cabinet and of the bookcase in use; none while unused.
inline SIVO_PlayerBoxHandle* vr_PlayerBoxHandle = nullptr;
inline SIVO_PlayerBookHandle* vr_PlayerBookHandle = nullptr;

// Message 187/5 with result 1: the visit of the piece's kind (a cabinet or
// a bookcase; nothing for other kinds).
void OpenStorageFurniture(int32_t Kind);
