#pragma once
// Pick actions of list menus and event menus in the shared choice window:
// the guardian deity menus, the tiered skill menus, the hint of the point
// menu and the character-deletion notice. Index is the 1-based line number
// for picks and the 0-based line index for hover; the menus keep the
// guardian slot (FValues) and deity name (FValueTexts) beside each line.
#include <cstdint>
#include <string>

class TMarn_Form;

// Offer the item of the line (kind 32), offer flowers (kind 33), and entrust,
// recall or dismiss the guardian of the line after a confirmation (34..36).
void GuardianOfferChoose(TMarn_Form& W, int32_t Index);
void GuardianFlowerChoose(TMarn_Form& W, int32_t Index);
void GuardianEntrustChoose(TMarn_Form& W, int32_t Index);
void GuardianEntrustAnswer(TMarn_Form& W, bool OK, int32_t Tag);
void GuardianRecallChoose(TMarn_Form& W, int32_t Index);
void GuardianRecallAnswer(TMarn_Form& W, bool OK, int32_t Tag);
void GuardianDismissChoose(TMarn_Form& W, int32_t Index);
void GuardianDismissAnswer(TMarn_Form& W, bool OK, int32_t Tag);

// The skill menus of items 28299..28305 (FContext = the item).
void TierSkillChoose(TMarn_Form& W, int32_t Index);
void TierSkillAnswer(TMarn_Form& W, bool OK, int32_t Tag);

// Hover of the point menu's seven lines: what a point of that line gives.
void ShowPointEffectHint(TMarn_Form& W, int32_t Index);
const std::string& PointEffectText(int32_t Index);

// Line 4 ("2.我要取消删角设定") cancels the deletion; the others do nothing.
void DeletionNoticeChoose(TMarn_Form& W, int32_t Index);
