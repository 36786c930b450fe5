#pragma once
// Actions of the store lists in the shared choice window: the rented safe
// box, the logistics centre (from the bank, and the goods of a player who
// authorised the own character) and the storage cabinets of the NPC menus.
// Index is the 1-based line number for picks and the 0-based line index for
// hover. The lists themselves are kept by the stage controller (safe box,
// cabinet) and the advanced-profession state (logistics).
#include <cstdint>

class TMarn_Form;

// Safe box: a protected withdrawal of one piece or of a typed quantity; the
// code dialog sends the request.
void SafeBoxTakeChoose(TMarn_Form& W, int32_t Index);
void SafeBoxAskCount(TMarn_Form& W, int32_t Index);
void SafeBoxCountAnswer(TMarn_Form& W, bool OK, int32_t Value);

// Logistics centre.
void BankToLogisticsAsk(TMarn_Form& W, int32_t Index);
void GrantedGoodsAsk(TMarn_Form& W, int32_t Index);
// The authorising player of line Index: turns the window into the small menu
// "领取物品" / "删除授权人" whose pick names that player.
void GrantPlayerChoose(TMarn_Form& W, int32_t Index);
void GrantMenuChoose(TMarn_Form& W, int32_t Index);

// Storage cabinets; the cabinet list window keeps the cabinet kind in FContext.
void TakeOneFromCabinet(TMarn_Form& W, int32_t Index);
void CabinetAskCount(TMarn_Form& W, int32_t Index);
void CabinetCountAnswer(TMarn_Form& W, bool OK, int32_t Value);
void CabinetItemTip(TMarn_Form& W, int32_t Index);
// The cabinet menu: 1 lists the cabinet, 2 opens the storing window, 3 leaves.
void CabinetMenuChoose(TMarn_Form& W, int32_t Index);
