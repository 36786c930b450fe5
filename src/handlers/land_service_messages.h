#pragma once
// The service sub-messages of the land and house family (server message 188):
// the logistics centre and porter, life-skill practice and timed boosts,
// school merging and marks, weather and wish lamps, and the sea fort. Each
// takes the sub-message, the bytes after the sub-code.
#include <cstdint>
#include <string>

class Tvr_StageCtrl;

namespace land_service {

// -- Logistics centre, safe-deposit box and porter ------------------------------------
void HandleSafeBoxHeld(Tvr_StageCtrl& Controller, const std::string& Sub);         // 44
void HandlePorterDelivery(Tvr_StageCtrl& Controller, const std::string& Sub);      // 45
void HandleOwnLogistics(Tvr_StageCtrl& Controller, const std::string& Sub);        // 46
void HandleLogisticsStored(Tvr_StageCtrl& Controller, const std::string& Sub);     // 47
void HandleBankItemsToStore(Tvr_StageCtrl& Controller, const std::string& Sub);    // 48
void HandleRightsSet(Tvr_StageCtrl& Controller, const std::string& Sub);           // 49
void HandleGrantors(Tvr_StageCtrl& Controller, const std::string& Sub);            // 50
void HandleOtherLogistics(Tvr_StageCtrl& Controller, const std::string& Sub);      // 51
void HandleLogisticsWithdrawn(Tvr_StageCtrl& Controller, const std::string& Sub);  // 52
void HandleRightsNames(Tvr_StageCtrl& Controller, const std::string& Sub);         // 53

// -- Practice, owls, furnaces, masters and boosts ---------------------------------------
void HandleLifeSkillPractice(Tvr_StageCtrl& Controller, const std::string& Sub);    // 54
void HandleItemInUse(Tvr_StageCtrl& Controller, const std::string& Sub);            // 55
void HandleOwlFinds(Tvr_StageCtrl& Controller, const std::string& Sub);             // 56
void HandleFurnaceServantGone(Tvr_StageCtrl& Controller, const std::string& Sub);   // 57
void HandleOwlsAway(Tvr_StageCtrl& Controller, const std::string& Sub);             // 58
void HandleOwlsOut(Tvr_StageCtrl& Controller, const std::string& Sub);              // 59
void HandleOwlFlownAway(Tvr_StageCtrl& Controller, const std::string& Sub);         // 60
void HandlePracticeTalk(Tvr_StageCtrl& Controller, const std::string& Sub);         // 61
void HandleMasters(Tvr_StageCtrl& Controller, const std::string& Sub);              // 62
void HandleElementPill(Tvr_StageCtrl& Controller, const std::string& Sub);          // 91
void HandleCrystalFurnaceStart(Tvr_StageCtrl& Controller, const std::string& Sub);  // 94
void HandleTimedBoost(Tvr_StageCtrl& Controller, const std::string& Sub);           // 95
void HandleBigPracticePill(Tvr_StageCtrl& Controller, const std::string& Sub);      // 98
void HandleEffectTimeLeft(Tvr_StageCtrl& Controller, const std::string& Sub);       // 99

// -- School merging, marks and stored values ----------------------------------------------
void HandleMeridianMarks(Tvr_StageCtrl& Controller, const std::string& Sub);          // 63
void HandleAura(Tvr_StageCtrl& Controller, const std::string& Sub);                   // 65
void HandleSchoolMergeInvitation(Tvr_StageCtrl& Controller, const std::string& Sub);  // 67
void HandleSchoolAgreed(Tvr_StageCtrl& Controller, const std::string& Sub);           // 68
void HandleSchoolsMerged(Tvr_StageCtrl& Controller, const std::string& Sub);          // 70
void HandleSchoolStoreFull(Tvr_StageCtrl& Controller, const std::string& Sub);        // 71
void HandleMergeVote(Tvr_StageCtrl& Controller, const std::string& Sub);              // 72
void HandleHeadAgreed(Tvr_StageCtrl& Controller, const std::string& Sub);             // 73
void HandleLotteryPeriod(Tvr_StageCtrl& Controller, const std::string& Sub);          // 78
void HandleExchangePoints(Tvr_StageCtrl& Controller, const std::string& Sub);         // 92
void HandleTradeNumbers(Tvr_StageCtrl& Controller, const std::string& Sub);           // 93
void HandleThirdRebirthMarks(Tvr_StageCtrl& Controller, const std::string& Sub);      // 96

// -- Weather, notices, lamps and the treasure box ------------------------------
void HandleWeather(Tvr_StageCtrl& Controller, const std::string& Sub);           // 64
void HandleFloatingNotice(Tvr_StageCtrl& Controller, const std::string& Sub);    // 66
void HandleWishLamp(Tvr_StageCtrl& Controller, const std::string& Sub);          // 74
void HandleWishLamps(Tvr_StageCtrl& Controller, const std::string& Sub);         // 75
void HandleWriteWish(Tvr_StageCtrl& Controller, const std::string& Sub);         // 76
void HandleLampEvents(Tvr_StageCtrl& Controller, const std::string& Sub);        // 77
void HandleJewelBoxContents(Tvr_StageCtrl& Controller, const std::string& Sub);  // 79
void HandleJewelPut(Tvr_StageCtrl& Controller, const std::string& Sub);          // 80
void HandleJewelTaken(Tvr_StageCtrl& Controller, const std::string& Sub);        // 81

// -- Sea fort and facility fire -------------------------------------------------------------
void HandleFortShells(Tvr_StageCtrl& Controller, const std::string& Sub);         // 82
void HandleFortHits(Tvr_StageCtrl& Controller, const std::string& Sub);           // 83
void HandleFacilityPoints(Tvr_StageCtrl& Controller, const std::string& Sub);     // 84
void HandleFacilityDestroyed(Tvr_StageCtrl& Controller, const std::string& Sub);  // 85
void HandleShipSides(Tvr_StageCtrl& Controller, const std::string& Sub);          // 86
void HandleFortEntry(Tvr_StageCtrl& Controller, const std::string& Sub);          // 87
void HandleShipMarks(Tvr_StageCtrl& Controller, const std::string& Sub);          // 88
void HandleShellBurst(Tvr_StageCtrl& Controller, const std::string& Sub);         // 89
void HandleMarkerHitNumber(Tvr_StageCtrl& Controller, const std::string& Sub);    // 90

// -- Shared --------------------------------------------------------------------------------
// A known player's name; empty for an unknown one.
std::string KnownPlayerName(int32_t Id);
// The item's name (an unknown id gives the name of slot 0).
std::string ItemNameOf(uint16_t ItemId);

}  // namespace land_service

// Loads a sea-zone facility list (uint16 count, 9-byte records) into the ship
// world; nothing for a count of 0 or without a ship world.
void HandleSeaZoneEquipList(const std::string& List);
