#pragma once
// Message 190: the second-level procedures that its handler
// (Tvr_StageCtrl::HandleItemUseAndFamilyMessage) passes sub-codes on to. Each
// takes the whole payload (the sub-code at offset 0) where it reads one.
#include <cstdint>
#include <string>

class Tvr_StageCtrl;

// Sub-code 2: the own character leaves his school and gives up its items.
void HandleLeaveSchoolItems(Tvr_StageCtrl& Controller, const std::string& Payload);
// Sub-codes 20, 21 and 52: the lifetime NPC school flag.
void HandleLifetimeSchoolSetting(Tvr_StageCtrl& Controller, uint8_t SubCode, const std::string& Payload);
// Sub-codes 24..29: a timed effect of the advanced professions ran out.
void HandleTimedEffectEnd(Tvr_StageCtrl& Controller, uint8_t SubCode);
// Sub-code 50: an inlaid item comes back into the bag.
void HandleInlayDone(Tvr_StageCtrl& Controller, const std::string& Payload);
