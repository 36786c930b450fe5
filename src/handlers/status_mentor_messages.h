#pragma once
// Message 185 behind its sub-code: 0..11 go to the public carts; 12..30 are
// teaching, the master and apprentice relation and the states of men
// (mentor_handlers.cpp); 31..48 places, the safe-deposit box, the porter, a
// map object, antidotes and school lists (safe_box_handlers.cpp). Each
// handler gets the payload behind the sub-code.
#include <string>

class Tvr_StageCtrl;

void HandleTeachList(Tvr_StageCtrl& C, const std::string& Rest);             // 12
void HandleMasterAnswer(Tvr_StageCtrl& C, const std::string& Rest);          // 13
void HandleApprenticeAnswer(Tvr_StageCtrl& C, const std::string& Rest);      // 14
void HandleMasterInfo(Tvr_StageCtrl& C, const std::string& Rest);            // 15
void HandleApprenticeRequest(Tvr_StageCtrl& C, const std::string& Rest);     // 16
void HandleMasterOffer(Tvr_StageCtrl& C, const std::string& Rest);           // 17
void HandleExpelResult(Tvr_StageCtrl& C, const std::string& Rest);           // 18
void HandleExpelledByMaster(Tvr_StageCtrl& C, const std::string& Rest);      // 19
void HandleWarningLetterResult(Tvr_StageCtrl& C, const std::string& Rest);   // 20
void HandleWarningLetterReceived(Tvr_StageCtrl& C, const std::string& Rest); // 21
void HandleWarningCancelled(Tvr_StageCtrl& C, const std::string& Rest);      // 22
void HandleWarningCancelReceived(Tvr_StageCtrl& C, const std::string& Rest); // 23
void HandleLearnRestriction(Tvr_StageCtrl& C, const std::string& Rest);      // 24
void HandleMasterSet(Tvr_StageCtrl& C, const std::string& Rest);             // 25
void HandleApprenticeList(Tvr_StageCtrl& C, const std::string& Rest);        // 26
void HandleSchoolSkillList(Tvr_StageCtrl& C, const std::string& Rest);       // 27
void HandleSchoolFeatures(Tvr_StageCtrl& C, const std::string& Rest);        // 28
void HandleMenStateByKind(Tvr_StageCtrl& C, const std::string& Rest);        // 29
void HandleLearnResult(Tvr_StageCtrl& C, const std::string& Rest);           // 30

// 31, 32, 33 and 48 with their sub-code first.
void HandlePlaceMemoryAndStates(Tvr_StageCtrl& C, const std::string& Payload);
void HandleSafeBoxOffer(Tvr_StageCtrl& C, const std::string& Rest);     // 34
void HandleSafeBoxStored(Tvr_StageCtrl& C, const std::string& Rest);    // 35
void HandleSafeBoxList(Tvr_StageCtrl& C, const std::string& Rest);      // 36
void HandlePorterFee(Tvr_StageCtrl& C, const std::string& Rest);        // 37
void HandleSafeBoxWithdrawn(Tvr_StageCtrl& C, const std::string& Rest); // 38
void HandleSafeBoxRentDue(Tvr_StageCtrl& C, const std::string& Rest);   // 39
void HandlePorterOpen(Tvr_StageCtrl& C, const std::string& Rest);       // 40
// 41 to 47, with their sub-code first.
void HandleMapObjectAndSchoolLists(Tvr_StageCtrl& C, const std::string& Payload);
// The answer to the rent question: OK pays when the money suffices.
void OnSafeBoxRentAnswer(bool Ok, int32_t Rent);
