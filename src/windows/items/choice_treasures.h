#pragma once
// The pick actions of the treasure, prize, island, training-dummy, movement
// skill, remembered-place and expel list menus on the shared choice window.
// Index is the 1-based line number.
//
// What each menu leaves in the window: kind 16 (poke prizes) item names in
// FValueTexts and item ids in FValues; kind 2 (dummies) the dummy item's
// bag-3 index in FContext (-1 none); kind 8 (movement skill) the remembered
// places' text in FValueTexts[0]; kind 14 (expel) the member names in
// FValueTexts, with the window kept open after a pick.
#include <cstdint>
#include <string>

class TMarn_Form;

// The four island names of kind 17 (1..4); empty outside.
const std::string& IslandName(int32_t N);
// Maps from which the movement skill does not travel to a remembered place.
bool TravelRefusedOnMap(uint16_t MapId);

// Kind 1: six treasures; the answer sends 0x9B, 0x38, line.
void AskTreasure(TMarn_Form& W, int32_t Index);
void TreasureConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
// Kind 15: third rebirth, attribute rise, random wealth (0x9B, 0x38, 7, 8 or 9).
void AskTreasureRebirth(TMarn_Form& W, int32_t Index);
void TreasureRebirthConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
// Kind 16: 0x31, 0x45, the prize item.
void AskPokePrize(TMarn_Form& W, int32_t Index);
void PokePrizeConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
// Kind 17: 0x31, 0x48, the island.
void AskIsland(TMarn_Form& W, int32_t Index);
void IslandConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
// Kind 2: uses the dummy item, then the battle request of the dummy level.
void AskDummy(TMarn_Form& W, int32_t Index);
void DummyConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
// Kind 8: line 1 the movement force, 2 remember here, 3 travel.
void MoveSkillChoose(TMarn_Form& W, int32_t Index);
// Kind 9: remember the current map in slot Index, or travel to slot Index.
void AskRememberPlace(TMarn_Form& W, int32_t Index);
void RememberPlaceConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
void GoToPlace(TMarn_Form& W, int32_t Index);
// Kind 14: expel a member of the own gang (request 80) and drop its line.
void AskExpelMember(TMarn_Form& W, int32_t Index);
void ExpelMemberConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
