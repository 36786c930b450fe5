#pragma once
// Message 183, behind its sub-code: the own mercenaries, the Q-pets, the pet
// trade, the pet's errands and carried items, the little devil and the
// poison mines of a battle. HandlePetAndMercenaryMessage (pet_handlers.cpp)
// reads the sub-code and hands each of these the bytes that follow it
// (Body); the little devil's handler takes the whole payload.
//
// Each reads its fixed fields before its first change; a body too short for
// them, a negative money, count or value, or an index outside its table ends
// the message with a range error, leaving what was applied before.
#include <cstdint>
#include <string>

class Tvr_StageCtrl;

// -- Mercenaries (mercenary_messages.cpp) --------------------------------------------------
void HandleMercenaryHired(Tvr_StageCtrl& Stage, const std::string& Body);   // 1
void HandleMercenaryStored(Tvr_StageCtrl& Stage, const std::string& Body);  // 2
// 3 (ShowWindow) and 7: the mercenaries owned, into the slots and the window.
void HandleMercenaryList(Tvr_StageCtrl& Stage, const std::string& Body, bool ShowWindow);
void HandleCurrentMercenary(Tvr_StageCtrl& Stage, const std::string& Body);    // 4
void HandleMercenaryDismissed(Tvr_StageCtrl& Stage, const std::string& Body);  // 5
void HandleMercenaryChanged(Tvr_StageCtrl& Stage, const std::string& Body);    // 6
void HandleMercenaryValues(Tvr_StageCtrl& Stage, const std::string& Body);     // 8
void HandleMercenaryFollowers(Tvr_StageCtrl& Stage, const std::string& Body);  // 9

// -- Q-pet records and care (qpet_record_messages.cpp) -------------------------------------
void HandlePetBought(Tvr_StageCtrl& Stage, const std::string& Body);   // 10
void HandlePetRenamed(Tvr_StageCtrl& Stage, const std::string& Body);  // 11
// 12 (ShowWindow) and 22: every Q-pet of the own character.
void HandlePetList(Tvr_StageCtrl& Stage, const std::string& Body, bool ShowWindow);
void HandlePetBoarded(Tvr_StageCtrl& Stage, const std::string& Body);    // 13
void HandlePetTakenOut(Tvr_StageCtrl& Stage, const std::string& Body);   // 14
void HandlePetAbandoned(Tvr_StageCtrl& Stage, const std::string& Body);  // 15
void HandlePetGrowth(Tvr_StageCtrl& Stage, const std::string& Body);     // 16
// 17..21, 25, 26: the result of one care action; SubCode picks the text.
void HandlePetCareResult(Tvr_StageCtrl& Stage, uint8_t SubCode, const std::string& Body);
void HandleManPet(Tvr_StageCtrl& Stage, const std::string& Body);     // 23
void HandlePetValues(Tvr_StageCtrl& Stage, const std::string& Body);  // 24

// -- Pet trade (pet_trade_messages.cpp) ----------------------------------------------------
void HandlePetTradeOpen(Tvr_StageCtrl& Stage, const std::string& Body);    // 27
void HandlePetTradeItems(Tvr_StageCtrl& Stage, const std::string& Body);   // 28
void HandlePetTradeMoney(Tvr_StageCtrl& Stage, const std::string& Body);   // 29
void HandlePetTradeDone(Tvr_StageCtrl& Stage, const std::string& Body);    // 30
void HandlePetTradeStatus(Tvr_StageCtrl& Stage, const std::string& Body);  // 31

// -- Errands, training and carried items (pet_errand_messages.cpp) -------------------------
void HandlePetWorkText(Tvr_StageCtrl& Stage, const std::string& Body);        // 32
void HandlePetActivityStart(Tvr_StageCtrl& Stage, const std::string& Body);   // 33
void HandlePetTrainingResult(Tvr_StageCtrl& Stage, const std::string& Body);  // 34
void HandlePetCarriedItems(Tvr_StageCtrl& Stage, const std::string& Body);    // 35
void HandlePetItemsPut(Tvr_StageCtrl& Stage, const std::string& Body);        // 36
void HandlePetItemsTaken(Tvr_StageCtrl& Stage, const std::string& Body);      // 37
void HandlePetErrandResult(Tvr_StageCtrl& Stage, const std::string& Body);    // 38
void HandlePetMoney(Tvr_StageCtrl& Stage, const std::string& Body);           // 39
void HandleManPetAway(Tvr_StageCtrl& Stage, const std::string& Body);         // 40
void HandleManPetBack(Tvr_StageCtrl& Stage, const std::string& Body);         // 41
void HandleManPetActivity(Tvr_StageCtrl& Stage, const std::string& Body);     // 42
void HandlePetTrainingStart(Tvr_StageCtrl& Stage, const std::string& Body);   // 43
void HandlePetVisit(Tvr_StageCtrl& Stage, const std::string& Body);           // 44

// The pet's two bags (the storage of 4 x 25 and the skill bag of 3 x 34),
// searched slot-major: slot 0 of every page, then slot 1 of every page...
// Add: the first empty entry of each bag; Remove: the first entry matching
// all three fields in each; SetState: the byte of the first entry matching
// id and value in each. Nothing without the stage controller.
void AddPetCarriedItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
void RemovePetCarriedItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
void SetPetCarriedItemState(uint16_t ItemId, uint16_t Value, uint8_t Byte);

// -- Poison mines (poison_mine_messages.cpp); the little devil (50, 51) is
// HandleDevilPetMessage of its window. ---------------------------------------------------
void HandlePoisonMinesLaid(Tvr_StageCtrl& Stage, const std::string& Body);     // 52, 53
void HandlePoisonMinesCleared(Tvr_StageCtrl& Stage, const std::string& Body);  // 54
void HandlePoisonMineStruck(Tvr_StageCtrl& Stage, const std::string& Body);    // 55

// The notice text of a person found by a pet's search (or a search item) on
// MapId: overseas maps hide the position, farming maps name their place.
// Hidden: set when the position must not be shown. Lead opens the text: the
// pet's search by default, the own search (code 190) gives its own.
std::string PersonSearchText(const std::string& Name, uint16_t MapId, bool& Hidden);
std::string PersonSearchText(const std::string& Lead, const std::string& Name, uint16_t MapId, bool& Hidden);
