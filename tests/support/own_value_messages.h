#pragma once
// Own-character values that reach the client only in a server message, sent
// the way the server does to the installed stage controller (vr_StageCtrl,
// which must be installed). Tests that need such a value send it here
// rather than store it in the field.
#include <array>
#include <cstdint>

namespace vdtest {

// Code 51: the current calendar count (the calendar stays where it is) and
// the accumulated online time in units of 75 seconds.
void ReceivePlayTime(int32_t units);
// Code 110: martial art Id set in art slot Slot (5 the inner force, 7 the
// light-foot art). Setting the id the slot already holds also shows the
// server's "switch failed" notice.
void ReceiveArtSlot(uint8_t Slot, uint16_t Id);
// Code 157 sub-code 3 (On) or 4: the first keep flag, which keeps the drink
// level full.
void ReceiveDrinkKeep(bool On);
// Code 190 sub-code 21 (On) or 52: the own character is, or is no longer, a
// life-long member of an NPC sect.
void ReceiveLifetimeNpcSchool(bool On);
// Code 169 sub-code 186: the two guardian records, each the deity kind (its
// statue is item 37185 + kind, 0 = none) and the date-time it was entrusted
// (0 = not entrusted); the other record bytes are 0.
struct GuardianRecord {
  uint8_t Kind = 0;
  double EntrustedAt = 0;
};
void ReceiveGuardians(const std::array<GuardianRecord, 2>& Records);

}  // namespace vdtest
