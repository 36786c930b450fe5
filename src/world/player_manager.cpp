/*
 * Keeps the known players in a list whose positions are the slot numbers: AddPlayer appends, and
 * both lookups scan from the front, so the first match wins.
 */
#include "world/player_manager.h"

#include "platform/gbk_text.h"
#include "platform/range_error.h"

Tvr_PlayerManager* vr_PlayerManager = nullptr;

int32_t Tvr_PlayerManager::IndexOfPlayer(int32_t PlayerId) const {
  for (size_t i = 0; i < FPlayers.size(); ++i)
    if (FPlayers[i].FId == PlayerId) return static_cast<int32_t>(i);
  return -1;
}

Tvr_Player* Tvr_PlayerManager::PlayerAt(int32_t Slot) {
  if (Slot < 0 || static_cast<size_t>(Slot) >= FPlayers.size()) return nullptr;
  return &FPlayers[static_cast<size_t>(Slot)];
}

// Both names are folded to lower case, the key once before the scan.
int32_t Tvr_PlayerManager::IndexOfName(const std::string& Name) const {
  const std::string key = vd::GbkLower(Name);
  for (size_t i = 0; i < FPlayers.size(); ++i)
    if (vd::GbkLower(FPlayers[i].FName) == key) return static_cast<int32_t>(i);
  return -1;
}

// Ids are not compared here; a caller that wants one record per player looks the id up first.
int32_t Tvr_PlayerManager::AddPlayer(int32_t Id) {
  if (static_cast<int32_t>(FPlayers.size()) >= kCapacity) throw vd::RangeError("player table full");
  FPlayers.emplace_back();
  FPlayers.back().FId = Id;
  return static_cast<int32_t>(FPlayers.size()) - 1;
}
