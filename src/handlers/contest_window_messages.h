#pragma once
// The parts of message 169 that make the contest windows: the sign-up
// result, the two history windows, the prize window and the NPC contest's
// role choice with its team roster. Each takes the whole payload, sub-code
// at 0, reads every field it needs before it changes anything, and throws a
// range error for a field past the end.
#include <string>

namespace contest_windows {

// Sub-code 1: the contest account (bytes 1..10) and password (11..20).
void ShowSignUp(const std::string& Payload);
// Sub-code 2: the sign-up failed.
void SignUpFailed();
// Sub-code 6: a martial-arts history (held, asked, names).
void MartialHistory(const std::string& Payload);
// Sub-code 9: a school history (school, held, asked, names).
void SchoolHistory(const std::string& Payload);
// Sub-code 7: the prize choice (group, status, up to eight chosen ids).
void PrizeChoice(const std::string& Payload);
// Sub-code 21: the team roster's 5-byte entries (man id, role), at most ten;
// opens the role choice when it is not open.
void RosterAndRoleChoice(const std::string& Payload);

}  // namespace contest_windows
