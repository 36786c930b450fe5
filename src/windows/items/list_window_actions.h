#pragma once
// The pick actions that the list windows bind to the shared choice window.
// Each works on the window and on the values its filler stored beside the
// lines: FLines, FValues (ids, counts, record numbers), FValueTexts (keys),
// FContext / FContext2. Index is the 1-based line number for picks and the
// 0-based line index for hover actions.
#include <cstdint>
#include <string>

class TMarn_Form;

// -- Players -------------------------------------------------------------------------
// The known player named by line Index becomes the whisper target.
void WhisperToLine(TMarn_Form& W, int32_t Index);
// The same with the first 16 bytes of the line, blanks removed; the stripped
// name is written back as the line.
void WhisperToMember(TMarn_Form& W, int32_t Index);
// Hover of the school roster: "上线中" beside a row whose member is on line.
void ShowMemberOnline(TMarn_Form& W, int32_t Index);

// -- Medicine box ------------------------------------------------------------------------
void MedicineBoxChoose(TMarn_Form& W, int32_t Index);
void TakeOneHerb(TMarn_Form& W, int32_t Index);
void AskHerbCount(TMarn_Form& W, int32_t Index);
void TakeHerbs(TMarn_Form& W, bool OK, int32_t Count);
void ShowHerbTip(TMarn_Form& W, int32_t Index);

// -- Logistics lists ----------------------------------------------------------------------
// Hover of the stored goods: the item tooltip of line Index left of the window.
void ShowStoredItemTip(TMarn_Form& W, int32_t Index);

// -- Ships ------------------------------------------------------------------------------
void ShipTradeChoose(TMarn_Form& W, int32_t Index);
void ShipBuyConfirm(TMarn_Form& W);
void ShipBuyCancel(TMarn_Form& W);

// -- School (player-founded sect) lists -----------------------------------------------------
void SectGoodsMenuChoose(TMarn_Form& W, int32_t Index);
void SectGoodsTakeOne(TMarn_Form& W, int32_t Index);
void SectGoodsAskCount(TMarn_Form& W, int32_t Index);
void SectGoodsCountAnswer(TMarn_Form& W, bool OK, int32_t Value);
void ShowLineItemTip(TMarn_Form& W, int32_t Index);
void ExpelVoteChoose(TMarn_Form& W, int32_t Index);
void ExpelVoteAnswer(TMarn_Form& W, bool OK);
void PunishListConfirm(TMarn_Form& W);
void TraineeExpelChoose(TMarn_Form& W, int32_t Index);
void TraineeExpelAnswer(TMarn_Form& W, bool OK);
void AskPardon(TMarn_Form& W, int32_t Index);
void PardonConfirmed(TMarn_Form& W, bool OK);

// -- Children ----------------------------------------------------------------------------
// The midwife's menu: 1 delivery, 2 the nursery, 3 ending a pregnancy, 4 the
// due date, 5 giving the own child to the system.
void MidwifeChoose(TMarn_Form& W, int32_t Index);
void CancelPregnancyAnswer(bool OK);
// OK opens the password and second-code confirmation that sends the request.
void GiveChildAwayAnswer(bool OK);
void ChildGoodsAskCount(TMarn_Form& W, int32_t Index);
void ChildGoodsCountAnswer(TMarn_Form& W, bool OK, int32_t Value);
void ChildGoodsSend(TMarn_Form& W);
void ChildGoodsReset(TMarn_Form& W);
void ChildWorkChoose(TMarn_Form& W, int32_t Index);
// The cursors of a work (files under the data root) into slots 64 and 67, the
// map's work-place choosing and the pick of the work place.
void ChildWorkCursor(const std::string& FirstFile, const std::string& SecondFile);
void ChildSettingsChoose(TMarn_Form& W, int32_t Index);
void ChildInnerForceFloorAnswer(bool OK, int32_t Value);
void ChildGuardianChoose(int32_t Index);
void NurseryChoose(TMarn_Form& W, int32_t Index);
void ChildTakeBackChoose(TMarn_Form& W, int32_t Index);
void ResourcePlaceChoose(int32_t Index);

// Removes line Index0 (0-based) and its entries in FValues and FValueTexts,
// moves a scrolled list up by one and gives the scroll bar the new count.
void DeleteListLine(TMarn_Form& W, int32_t Index0);
