#pragma once
// The land and house family (server message 188) across its files: the
// second-level handlers by sub-code, and what they share. Each handler takes
// the sub-message, the bytes after the sub-code (offset 0 is the first of
// them).
#include <cstdint>
#include <string>

#include "features/housing/home_handle.h"

class Tvr_StageCtrl;

namespace land_house {

using TSubHandler = void (*)(Tvr_StageCtrl& Controller, const std::string& Sub);

// The handler of a sub-code; nullptr for the sub-codes that do nothing.
TSubHandler SubHandlerOf(uint8_t SubCode);

// -- Plots and houses bought, built and sold; the house-tax menu; plot sales --
void HandlePlotBought(Tvr_StageCtrl& Controller, const std::string& Sub);        // 1
void HandleHouseBuilt(Tvr_StageCtrl& Controller, const std::string& Sub);        // 2
void HandleHouseSold(Tvr_StageCtrl& Controller, const std::string& Sub);         // 3
void HandleMenuHouses(Tvr_StageCtrl& Controller, const std::string& Sub);        // 31
void HandlePlotSold(Tvr_StageCtrl& Controller, const std::string& Sub);          // 32
void HandlePlotSaleOffer(Tvr_StageCtrl& Controller, const std::string& Sub);     // 35
void HandlePlotSaleAnswered(Tvr_StageCtrl& Controller, const std::string& Sub);  // 36
void HandleFixedRequest(Tvr_StageCtrl& Controller, const std::string& Sub);      // 97

// -- House lists, pictures and doors ----------------------------------------------
void HandleHouseListMessage(Tvr_StageCtrl& Controller, const std::string& Sub);     // 16
void HandleHouseChangedMessage(Tvr_StageCtrl& Controller, const std::string& Sub);  // 34
void HandleHouseDoors(Tvr_StageCtrl& Controller, const std::string& Sub);           // 10

// -- Rights, signs, rental, loans and taxes ------------------------------------------
void HandleRightsGiven(Tvr_StageCtrl& Controller, const std::string& Sub);         // 4
void HandleRightsTaken(Tvr_StageCtrl& Controller, const std::string& Sub);         // 5
void HandleRightsTakenFromAll(Tvr_StageCtrl& Controller, const std::string& Sub);  // 6
void HandleRightsList(Tvr_StageCtrl& Controller, const std::string& Sub);          // 7
void HandleOrgRights(Tvr_StageCtrl& Controller, const std::string& Sub);           // 8
void HandleShopSign(Tvr_StageCtrl& Controller, const std::string& Sub);            // 9
void HandleRentalOffer(Tvr_StageCtrl& Controller, const std::string& Sub);         // 11
void HandleRentalAnswered(Tvr_StageCtrl& Controller, const std::string& Sub);      // 12
void HandleRentalRefused(Tvr_StageCtrl& Controller, const std::string& Sub);       // 13
void HandleLoanPaid(Tvr_StageCtrl& Controller, const std::string& Sub);            // 14
void HandleHouseTaxPaid(Tvr_StageCtrl& Controller, const std::string& Sub);        // 15
void HandleLandTaxPaid(Tvr_StageCtrl& Controller, const std::string& Sub);         // 37

// -- Bed and game table ---------------------------------------------------------------
void HandleTablePriceQuestion(Tvr_StageCtrl& Controller, const std::string& Sub);  // 38
void HandleBedPriceQuestion(Tvr_StageCtrl& Controller, const std::string& Sub);    // 39
void HandleTablePriceSet(Tvr_StageCtrl& Controller, const std::string& Sub);       // 40
void HandleBedPriceSet(Tvr_StageCtrl& Controller, const std::string& Sub);         // 41
void HandleBedRest(Tvr_StageCtrl& Controller, const std::string& Sub);             // 42
void HandleTableUsed(Tvr_StageCtrl& Controller, const std::string& Sub);           // 43

// -- Purchase stall --------------------------------------------------------------------
void HandlePurchaseRows(Tvr_StageCtrl& Controller, const std::string& Sub);        // 17
void HandlePurchaseRowSet(Tvr_StageCtrl& Controller, const std::string& Sub);      // 18
void HandlePurchaseRowRemoved(Tvr_StageCtrl& Controller, const std::string& Sub);  // 19
void HandleStallBusy(Tvr_StageCtrl& Controller, const std::string& Sub);           // 20, 25
void HandleSoldToStall(Tvr_StageCtrl& Controller, const std::string& Sub);         // 21
void HandleSaleToStallFailed(Tvr_StageCtrl& Controller, const std::string& Sub);   // 22
void HandleOwnStallBought(Tvr_StageCtrl& Controller, const std::string& Sub);      // 23

// -- Selling stall ----------------------------------------------------------------------
void HandleSaleRows(Tvr_StageCtrl& Controller, const std::string& Sub);            // 24
void HandleSaleRowSet(Tvr_StageCtrl& Controller, const std::string& Sub);          // 26
void HandleSaleRowRemoved(Tvr_StageCtrl& Controller, const std::string& Sub);      // 27
void HandleBoughtFromStall(Tvr_StageCtrl& Controller, const std::string& Sub);     // 28
void HandleBuyFromStallFailed(Tvr_StageCtrl& Controller, const std::string& Sub);  // 29
void HandleOwnStallSold(Tvr_StageCtrl& Controller, const std::string& Sub);        // 30

// -- Shared ------------------------------------------------------------------------------
// The housing state, made on first use.
Ttolv_homeHandle& HomeState();
// The own money (unsigned) and setting it from a message's non-negative value.
uint32_t OwnMoney();
void SetOwnMoney(int32_t Money);
// A known player's name; empty for an unknown one.
std::string PlayerName(int32_t Id);
// A battle runs.
bool BattleRuns();
// The scene controller's scene kind and current map (0 without one).
uint8_t SceneKind();
uint16_t CurrentMap();
// The land map ranges: 21000..21009 and 22000..22006.
inline bool IsVillageLand(int32_t Map) {
  return Map >= 21000 && Map <= 21009;
}
inline bool IsTownLand(int32_t Map) {
  return Map >= 22000 && Map <= 22006;
}

}  // namespace land_house
