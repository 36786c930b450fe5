#pragma once
// The equipment pick list of the shared choice window and its actions:
// repairing, socketing and knocking out inlay stones, upgrading pack items,
// adding holes and exchanging graded pieces, with the hover panels that show
// a piece's holes. TMarn_Form::ShowEquipChoice builds the list for a purpose
// value kept in FContext2; Index is the 1-based line number for picks and the
// 0-based line index for hover. (The synthesis window lists its materials in
// its own choice.)
#include <cstdint>

class TMarn_Form;

// Purpose values.
inline constexpr int32_t kEquipRepair = 1;
inline constexpr int32_t kEquipSocketFirst = 37407;  // stone kind = value - 37406
inline constexpr int32_t kEquipSocketLast = 37414;
inline constexpr int32_t kEquipKnockOutFirst = 37415;
inline constexpr int32_t kEquipKnockOutLast = 37417;
inline constexpr int32_t kEquipRepairAlt = 37419;
inline constexpr int32_t kEquipPackFirst = 37512;  // pack index = value - 37511
inline constexpr int32_t kEquipPackLast = 37515;

// Whether a bag entry belongs in the list of the window's purpose (FContext2).
bool EquipChoiceFilter(const TMarn_Form& W, uint16_t ItemId, uint16_t Value, uint8_t Byte);
// Hole count of an equipment piece: bits 2-3 of its value.
int32_t EquipHoleCount(uint16_t Value);

void RepairChoose(TMarn_Form& W, int32_t Index);
void SocketChoose(TMarn_Form& W, int32_t Index);
void KnockOutChoose(TMarn_Form& W, int32_t Index);
void PackUpgradeChoose(TMarn_Form& W, int32_t Index);
// The two "请选择要加洞装备" lists of item use and the grade exchange.
void AddHoleChoose(TMarn_Form& W, int32_t Index);
void AddGradedHoleChoose(TMarn_Form& W, int32_t Index);
void GradeExchangeChoose(TMarn_Form& W, int32_t Index);

// Hover panels, drawn every frame while the mouse stays on the line.
void HolePanel(TMarn_Form& W, int32_t Index);
void SocketPanel(TMarn_Form& W, int32_t Index);
void LineItemTip(TMarn_Form& W, int32_t Index);
