#pragma once
// What the battle, headquarters and map-event families of message 169 share:
// the running battle, the own man, known players' names and the fighter
// searches.
#include <cstdint>
#include <string>

class TQM_Fight;

namespace battle_event_kit {

// The own man's id, name and map (0, empty, 0 without an own man).
int32_t OwnManId();
std::string OwnManName();
uint16_t OwnMapId();
// Text cut to at most MaxBytes without splitting a GBK character.
std::string CutGbk(const std::string& Text, size_t MaxBytes);
// The name of a known player; false when the player is not known.
bool KnownPlayerName(int32_t Id, std::string& Name);
// The first counted player fighter with the id (present ones only when
// PresentOnly); -1 when none.
int32_t PlayerFighterOf(const TQM_Fight& Fight, int32_t Id, bool PresentOnly);
// The first present merged entry with the id; -1 when none and for 0.
int32_t MergedEntryOf(const TQM_Fight& Fight, int32_t Id);
// Range error unless Value <= Most.
void RequireAtMost(int64_t Value, int64_t Most, const char* What);

}  // namespace battle_event_kit
