#pragma once
// The claimable reward list: up to 50 rewards the server keeps for the player,
// each an item with a count under an entry id.
//
// Placeholder as far as the window goes: the list's places and the two reads
// from the server's reward message are complete; the window only counts its
// redraws.
// TODO(reward list): the window, its list box, claiming by click and the
// once-a-minute refill request.
#include <array>
#include <cstdint>

class TNetCommon_Read;

struct TBackEntry {
  int32_t EntryId = 0;
  int32_t Value2 = 0;
  int32_t ItemId = 0;
  int32_t Count = 0;
  // A place is taken when both its entry id and its item id are set.
  bool Taken() const { return EntryId != 0 && ItemId != 0; }
};

class TVQ_BackHandle {
 public:
  static constexpr int kPlaces = 50;

  // Flag byte; when not 0, a word count and that many string16 records whose
  // first 16 bytes are four 32-bit values. Replaces the list.
  void LoadList(TNetCommon_Read& Reader);
  // A 32-bit entry id and one byte: the server handed that entry out.
  void ClaimEntry(TNetCommon_Read& Reader);

  // Opens the claimable reward list.
  // Placeholder: counted in FOpened.
  // TODO(economy and NPC services): the list window.
  void Open() { ++FOpened; }
  int32_t FOpened = 0;

  std::array<TBackEntry, kPlaces> FEntries{};
  int32_t FCount = 0;
  int32_t FRedraws = 0;
};

// The reward list; none outside the game stage.
extern TVQ_BackHandle* vr_BackHandle;
