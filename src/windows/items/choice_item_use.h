#pragma once
// The pick actions that item use binds to the shared choice window (the
// equipment part list, the ancient weapon's attributes, the guardian menus,
// the box item list and the reward box) and the answer of the rename prompt.
// Index is the 1-based line number for picks and the 0-based line index (or
// screen row) for hover actions.
#include <cstdint>
#include <string>

#include "windows/items/guardian_deity_names.h"

class TMarn_Form;

// -- Equipment part list (items 37159..37161) ------------------------------------------
// FContext holds the used item id and FLineItems2 the listed entries (line n
// is entry n - 1).
// Hover: the item tooltip of entry Index centred on (210, 80), once per line.
void ShowLineItems2Tip(TMarn_Form& W, int32_t Index);
// Asks "确定选择「" + item name + "」？" with tag Index - 1.
void EquipPartChoose(TMarn_Form& W, int32_t Index);
// OK sends 0xA3, 0x15, the used item, then the entry (id, value, byte).
void EquipPartAnswer(TMarn_Form& W, bool OK, int32_t Tag);

// -- Ancient weapon attributes (item 44097) ----------------------------------------------
// Line 1 or 2 raises that attribute of the equipped weapon: 0x31, 0x72, the
// weapon's value word, 44097, the attribute kind; an unset attribute or one
// at level 10 is refused with a notice. The weapon's record is found by its
// value word among the 40 weapon attribute records.
void WeaponAttrChoose(TMarn_Form& W, int32_t Index);

// -- Guardian menus (items 37284, 37338) ----------------------------------------------------
// Fill and show the menu of the used guardian slots with their devotion
// (x/100) or level (x/10); FValues holds each line's slot number (1, 2).
void ShowGuardianDevotionMenu(TMarn_Form& W);
void ShowGuardianLevelMenu(TMarn_Form& W);
// Send 0x31, 0xAC, the item (37284 or 37338), the slot; a guardian at level
// 10 is refused with "守护神等级已达上限".
void GuardianDevotionChoose(TMarn_Form& W, int32_t Index);
void GuardianLevelChoose(TMarn_Form& W, int32_t Index);

// -- Box item list (item 37300) ----------------------------------------------------------
// Fills and shows the first-bag entries of item group 2, one per
// line, with their tooltips after a delay on the row.
void ShowBoxItemList(TMarn_Form& W);
// Request 0x9F, 0x36, id, value, byte of the entry; value 1000 is ignored.
void BoxItemChoose(TMarn_Form& W, int32_t Index);
// Hover: starts the tooltip delay for screen row Row (the window's paint
// shows the tooltip when it has run out).
void HoverItemDelayed(TMarn_Form& W, int32_t Row);

// -- Reward box (items whose record marks a reward box of kind 4) ---------------------------
// Sets the window up as the reward list of BoxItem and shows it.
void ShowRewardBox(TMarn_Form& W, uint16_t BoxItem);
// FContextWord := BoxItem; one line "%sx%d" per reward until the first id 0
// (at most 15); then ShowChoice(Mode).
void FillRewardList(TMarn_Form& W, uint8_t Mode, uint16_t BoxItem);
// Request 0xA2, 0x33, the box item, the line number.
void RewardChoose(TMarn_Form& W, int32_t Index);
// Reward Which (0..14) of an item record's reward table: item id and count.
uint16_t RewardItemOfRecord(uint16_t BoxItem, int32_t Which);
uint8_t RewardCountOfRecord(uint16_t BoxItem, int32_t Which);

// -- Rename (item 37750) ---------------------------------------------------------------
// The prompt of item 37750 with its tag.
void AskRenameItem(uint16_t ItemId);
// OK with a name that is empty, holds a blank or a dirty word: "不正确的新名称";
// otherwise 0x31, 0x3B, Tag (16-bit), the name's bytes.
void RenameItemAnswer(bool OK, const std::string& Text, int32_t Tag);
