#pragma once
// What the headquarters windows ask of the organisation table and of the own
// character: the headquarters the player is at (the number the guard trigger
// stores), who holds a headquarters and the organisations' names.
#include <cstdint>
#include <string>

#include "platform/code_page.h"
#include "world/own/role.h"
#include "world/people/org_manager.h"

namespace org_kit {

// The headquarters number the guard trigger stored last (1..8 while the
// headquarters windows are open).
inline int32_t CurrentHq() {
  return vr_OrgManager ? vr_OrgManager->FBidSite : 0;
}

inline uint16_t OwnOrgId() {
  return vr_Role1 ? vr_Role1->MyOrgId() : 0;
}

inline uint16_t HqOwnerId(int32_t Hq) {
  return static_cast<uint16_t>(vr_OrgManager ? vr_OrgManager->SiteOwner(Hq) : 0);
}

// True when the own organisation holds headquarters Hq (never without one).
inline bool OwnOrgHoldsHq(int32_t Hq) {
  const uint16_t own = OwnOrgId();
  return own != 0 && HqOwnerId(Hq) == own;
}

// The organisation's name; "无" when it is not in the table.
inline std::string OrgNameOrNone(int32_t Id) {
  const Tvr_Organization* org =
      vr_OrgManager && Id != 0 ? vr_OrgManager->OrgAt(vr_OrgManager->IndexOfOrg(Id)) : nullptr;
  return org ? org->FName : GBK("无");
}

}  // namespace org_kit
