#pragma once
// The organisations (guilds) the server lists.
//
// Placeholder: organisation ids with their names, which the names of men and
// players are taken from.
// TODO(organisations): the organisation records, members, emblems and commands.
#include <cstdint>
#include <string>
#include <vector>

class Tvr_OrgManager {
 public:
  struct TOrg {
    int32_t Id = 0;
    std::string Name;  // GBK
  };
  // Slot of the organisation with that id, -1 when unknown.
  int32_t IndexOfOrg(int32_t Id) const {
    for (size_t i = 0; i < FOrgs.size(); ++i)
      if (FOrgs[i].Id == Id) return static_cast<int32_t>(i);
    return -1;
  }
  // nullptr for a slot out of range.
  const TOrg* OrgAt(int32_t Slot) const {
    return Slot < 0 || static_cast<size_t>(Slot) >= FOrgs.size() ? nullptr : &FOrgs[static_cast<size_t>(Slot)];
  }

  std::vector<TOrg> FOrgs;
};

// The organisation table; none outside the game stage.
extern Tvr_OrgManager* vr_OrgManager;
