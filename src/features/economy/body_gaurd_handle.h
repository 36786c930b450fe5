#pragma once
// The escort agency: parcel, cart and guard jobs and the valuables run.
//
// Placeholder: the job kind it was made with and the calls it was given
// (FCalls, "Name"); CanCarryValuables answers FCanCarry.
// TODO(economy and NPC services): the job lists, item window, talk menus,
// requests and the valuables rules with their notice.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "ui/form.h"

class TVQ_BodyGaurdHandle : public Tvr_Form {
 public:
  // 1 item form, 2 job list, 3 job kinds, 4 hand-in.
  explicit TVQ_BodyGaurdHandle(int32_t JobKind) : FJobKind(JobKind) {}
  void OpenItemForm() { FCalls.push_back("OpenItemForm"); }
  void SendJobListRequest() { FCalls.push_back("SendJobListRequest"); }
  // The talk menu: parcel, cart, guard, cancel.
  void AskJobKind() { FCalls.push_back("AskJobKind"); }
  void AskValuableJobKind() { FCalls.push_back("AskValuableJobKind"); }
  void HandInJob() { FCalls.push_back("HandInJob"); }
  // False when the own character may not carry valuables now (the handle
  // tells the player why). Placeholder: the answer is FCanCarry.
  static bool CanCarryValuables() { return FCanCarry; }
  inline static bool FCanCarry = true;
  int32_t FJobKind = 0;
  std::vector<std::string> FCalls;
  // The escort cart state of the man with that id (0 and 6: goods under way,
  // which a robber may take); -1 when he escorts nothing. Placeholder: the
  // states the escort messages would keep, by man id, in FCartStates.
  static int32_t EscortCartState(int32_t ManId) {
    for (const auto& [id, state] : FCartStates)
      if (id == ManId) return state;
    return -1;
  }
  static bool IsRobbableCart(int32_t ManId) {
    const int32_t state = EscortCartState(ManId);
    return state == 0 || state == 6;
  }
  // Robbing an escort takes at least this much combat experience.
  static constexpr uint32_t kRobberyExperience = 100000;
  static bool HasRobberyExperience(uint32_t CombatExp) { return CombatExp >= kRobberyExperience; }
  inline static std::vector<std::pair<int32_t, int32_t>> FCartStates;
};

// The escort agency; none before its NPC is used.
inline TVQ_BodyGaurdHandle* vr_BodyGaurdHandle = nullptr;
