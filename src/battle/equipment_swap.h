#pragma once
// The server's replacement of a gun or of its shells in the own fighter's
// equipment.
//
// Placeholder: the payloads kept in the order they came.
// TODO(battlefield engine): the equipment records and their effect in battle.
#include <string>
#include <vector>

inline std::vector<std::string> vr_GunEquipmentSwaps;
inline std::vector<std::string> vr_ShellEquipmentSwaps;

inline void ReplaceGunEquipment(const std::string& Payload) {
  vr_GunEquipmentSwaps.push_back(Payload);
}
inline void ReplaceShellEquipment(const std::string& Payload) {
  vr_ShellEquipmentSwaps.push_back(Payload);
}
