#pragma once
// The pick actions of the profession tool lists (item 48033), the sect
// merge list and its invitation's answer, the synthesis window's equipment
// tooltip, the side choice of the headquarters war and the item-destruction
// list on the shared choice window. Index is the 1-based line number for
// picks and the 0-based line index for hover. (The sea-headquarters menu is
// TMarn_Form::OnSeaHqMenu.)
//
// Values the fillers leave: the profession list the bag-3 index of item
// 48033 in FActionValue; the sect list each line's head player id in
// FValues; the destruction list the counts in FValues, the item ids in
// FValues2 and the names in FValueTexts.
#include <cstdint>
#include <string>

class TMarn_Form;

// The tools of profession 1..11, line 1 or 2; empty when it has none.
const std::string& ProfessionToolName(int32_t Profession, int32_t Line);

// Uses item 48033 and refills the window with the profession's tools.
void ProfessionChoose(TMarn_Form& W, int32_t Index);
// Arms the tool of profession FContext2, line Index.
void ToolChoose(TMarn_Form& W, int32_t Index);
// Command 3018: the player-founded sects (ids above 100) known to the
// faction table, each line with its head's player id in FValues.
void OpenSectMergeList(TMarn_Form& W);
// Invites the sect of the line to merge (158/58), not the own one.
void SectMergeChoose(TMarn_Form& W, int32_t Index);
// The answer to a merge invitation: 158/59 with 1 (accept) or 2.
void SectMergeAnswer(TMarn_Form& W, bool OK);
// Hover of "选择装备": the synthesis window's entry Index at (25, 25).
void ShowEquipEntryTip(TMarn_Form& W, int32_t Index);
// "1.加入攻方", "2.加入守方", "3.取消".
void HqWarSideChoose(TMarn_Form& W, int32_t Index);
// Asks how many of the line's items to destroy (1..count - 1).
void AskDestroyCount(TMarn_Form& W, int32_t Index);
void DestroyCountEntered(TMarn_Form& W, bool OK, int32_t Count);
