/*
 * Lookups over the global managers and a battle's fighter tables, where a missing manager, man or
 * player becomes a default value or false instead of a null access.
 */
#include "handlers/battle_event_kit.h"

#include <algorithm>

#include "battle/engine/qm_fight.h"
#include "platform/gbk_text.h"
#include "platform/range_error.h"
#include "world/people/man_manager.h"
#include "world/people/player_manager.h"

namespace battle_event_kit {

namespace {

const Tvr_Man* OwnMan() {
  return vr_Mans ? vr_Mans->MyRole : nullptr;
}

}  // namespace

int32_t OwnManId() {
  const Tvr_Man* own = OwnMan();
  return own ? own->FId : 0;
}

std::string OwnManName() {
  const Tvr_Man* own = OwnMan();
  return own ? own->GetName() : std::string();
}

uint16_t OwnMapId() {
  const Tvr_Man* own = OwnMan();
  return own ? own->NowMap : 0;
}

std::string CutGbk(const std::string& Text, size_t MaxBytes) {
  return Text.substr(0, vd::GbkCutPoint(Text, MaxBytes));
}

// Name is written only on success, so the caller's earlier text survives a false return.
bool KnownPlayerName(int32_t Id, std::string& Name) {
  if (!vr_PlayerManager) return false;
  const Tvr_Player* p = vr_PlayerManager->PlayerOfId(Id);
  if (!p) return false;
  Name = p->GetName();
  return true;
}

int32_t PlayerFighterOf(const TQM_Fight& Fight, int32_t Id, bool PresentOnly) {
  if (PresentOnly) return Fight.FindPlayerByManId(Id);
  // The cap keeps the loop inside the table even if PlayerCount exceeds it; a count of zero or
  // less gives -1.
  const int32_t count = std::min<int32_t>(Fight.PlayerCount, TQM_Fight::kTableSize);
  for (int32_t i = 0; i < count; ++i) {
    const Human& h = Fight.PlayerTable[static_cast<size_t>(i)];
    // Present is not checked here, so an absent fighter matches too.
    if (h.ManId == Id) return i;
  }
  return -1;
}

int32_t MergedEntryOf(const TQM_Fight& Fight, int32_t Id) {
  return Fight.FindFighterByManId(Id);
}

// The limit itself passes: with Most 5, 5 returns and 6 throws. Negative values pass a
// non-negative limit.
void RequireAtMost(int64_t Value, int64_t Most, const char* What) {
  if (Value > Most) throw vd::RangeError(What);
}

}  // namespace battle_event_kit
