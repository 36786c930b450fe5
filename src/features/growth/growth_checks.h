#pragma once
// The character-growth rules that item use asks: uniform equipment, special
// battles, the battle skill items, and the safe zone of a headquarters battle.
//
// Placeholder: IsUniformEquipment knows the thirteen uniform pieces; the
// battle tests are fields. (The list menu is NpcServices.FillListMenu.)
// TODO(growth dialogs): the special battles and the battle-skill item rules.
#include <cstdint>
#include <string>

// The uniform pieces that the uniform maps hand out.
bool IsUniformEquipment(uint16_t ItemId);
// A special battle runs (set by the battle's start while it lasts).
inline bool vr_SpecialBattle = false;
inline bool SpecialBattleActive() {
  return vr_SpecialBattle;
}
// Inside the safe zone of a headquarters battle: the own fighter's place
// value above 89.
bool InSafeZone();
// The refusal text of the battle skill items 58603..58635; empty = allowed.
inline std::string vr_BattleSkillItemText;
inline void BattleSkillItemRefusal(uint16_t /*ItemId*/, std::string& Text) {
  Text = vr_BattleSkillItemText;
}
