#pragma once
// The sparring invitation: the way picked in the command panel's menu, the
// invitation by name and the waiting dialog whose end without OK withdraws
// the invitation.
#include <cstdint>
#include <string>

// Tags of the waiting dialog.
inline constexpr int32_t kSparWaitSingle = 0;
inline constexpr int32_t kSparWaitGroup = 1;
inline constexpr int32_t kSparWaitDuelCard = 2;
// Seconds the other side has to answer.
inline constexpr int32_t kSparWaitSeconds = 60;

// "1.近距离切磋": the spar pick of the cursor; "2.远距离切磋": the name prompt.
void SparWayChoose(int32_t Index);
// The name prompt's answer: refusals, then the group or single invitation
// with its waiting dialog.
void SparNameAnswer(bool OK, const std::string& Name);
// The waiting dialog's answer: Cancel or the end of the countdown withdraws
// the invitation of the tag.
void SparWaitAnswer(bool OK, int32_t Tag);
