#pragma once
// The relations between organisations (code 173): the merge request with its
// news and the member list by rank, and the two answers of a merge request.
#include <string>

class Tvr_StageCtrl;

// Code 173, sub-codes 11 to 15 and 17 (the whole payload, sub-code first).
void HandleOrgMergeRequest(Tvr_StageCtrl& Ctrl, const std::string& Payload);
// Code 173, sub-code 16: records of rank, name length and name (after the sub-code).
void HandleOrgMemberList(Tvr_StageCtrl& Ctrl, const std::string& Data);
// The merge question's answer: OK asks for the organisation's password,
// Cancel refuses the merge.
void OnOrgMergeAnswer(Tvr_StageCtrl& Ctrl, bool OK);
// The password prompt's answer: OK accepts the merge with the typed text,
// Cancel refuses. The masked editor is wiped either way.
void OnOrgMergePassword(Tvr_StageCtrl& Ctrl, bool OK, const std::string& Text);
