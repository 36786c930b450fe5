#pragma once
// The pick actions of the growth-weapon list menus on the shared choice
// window: the weapon category to make (list menu kind 5), the attribute a
// point goes to (kind 6), the martial art paired with the burst attribute
// "爆" (kind 7), the art of the second weapon family (kind 23) and the
// attribute slot to forget (kind 24). Index is the 1-based line number.
//
// What each menu leaves in the window: kind 6, 7 and 23 the weapon serial in
// FContext; kind 7 and 23 the martial-art ids in FValues; kind 24 the
// attribute names in FValueTexts and their kinds in FValues.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

class TMarn_Form;

// Growth weapons are the item ids 15901..15906.
bool IsGrowthWeapon(uint16_t ItemId);

// An entry of the stage controller's growth-weapon table (its attribute
// weapon table, filled by the weapon-mark events), read from its 24 bytes.
struct TGrowthWeaponEntry {
  uint16_t Serial = 0;  // the weapon's key: the value word of its item
  std::array<uint8_t, 2> SlotKind{};
  std::array<uint8_t, 2> SlotLevel{};
  uint8_t Points = 0;  // free attribute points
  uint16_t Proficiency = 0;
};
// The first of entries 1..Count of the table whose serial is Serial; false
// when none is (or the stage controller is gone).
bool FindGrowthWeapon(uint16_t Serial, size_t Count, TGrowthWeaponEntry& Out);
// The six weapon categories (1..6) and the eleven weapon attributes (1..11)
// in line order; empty outside.
const std::string& WeaponCategoryName(int32_t N);
const std::string& WeaponAttributeName(int32_t N);
// The code an attribute line sends: lines 1..4 send 1..4, lines 5..11 the
// line + 6 (the burst attribute "爆", line 5, is 11).
int32_t WeaponAttributeCode(int32_t Line);

void AskWeaponKind(TMarn_Form& W, int32_t Index);
void WeaponKindConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
void AskWeaponAttribute(TMarn_Form& W, int32_t Index);
// Warns before the tenth point of "爆" (see the .cpp), else goes on as
// BurstPointConfirmed.
void WeaponAttributeConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
// "爆" opens list menu kind 7 with the serial; every other attribute sends
// 0x31, 0x36, code, serial.
void BurstPointConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
void AskBurstArt(TMarn_Form& W, int32_t Index);
// The point first (0x31, 0x36, 0x0B, serial), then the art (0x31, 0x38, art, serial).
void BurstArtConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
void AskWeaponArt(TMarn_Form& W, int32_t Index);
void WeaponArtConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
void AskForgetAttribute(TMarn_Form& W, int32_t Index);
void ForgetAttributeConfirmed(TMarn_Form& W, bool OK, int32_t Tag);
