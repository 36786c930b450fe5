#pragma once
// The own character uses an item of his bags the way a right click on its
// entry in the item window does: the entry is read with its record from the
// installed item table and the item-use rules run on it (vr_Role1 must be
// installed).
//
//   vdtest::ScopedItemRecords items({vdtest::MakeKindItem(28165, 18)});
//   role.FStudyPoints = 1000;
//   vdtest::UseQuickPointPill(28165);  // the quick point-removal state begins
#include <cstdint>
#include <vector>

#include "data/item_table.h"

namespace vdtest {

// Uses entry Index (from 0) of bag Tab (1..4).
void UseBagEntry(int32_t Tab, int32_t Index);
// Puts one more entry of the item (value 0, durability 1) in its bag and
// uses it.
void UseItemFromBag(uint16_t ItemId);
// The same with the entry's value and byte (durability) given.
void UseItemFromBag(uint16_t ItemId, uint16_t Value, uint8_t Byte);
// Puts one point-removal pill (28165, 28201 or 63555, a consumable of item
// kind 18 in the item table) in its bag and uses it: with 1000 study points
// or more the command panel's quick point-removal state begins (a
// std::logic_error tells when it did not).
void UseQuickPointPill(uint16_t PillId = 28165);

// The ultimate-art book (teaching art 3750) and the violet oil, which waives
// the study points of the book's practice: their item-table rows.
inline constexpr uint16_t kUltimateArtBook = 33550;
inline constexpr uint16_t kUltimateArt = 3750;
inline constexpr uint16_t kVioletOil = 28408;
std::vector<Item3Record> VioletOilPracticeItems();
// The own character as the practice of art 3750 wants him: the art, 10
// million combat experience, full 精 and 神 of 888, 气 8888, the four basic
// skills and the sect skill at 100; no study points.
void QualifyForUltimateArtPractice();
// Puts the book (and the oil, when the bags hold none) in bag 3 and uses the
// book; the oil's question on the installed confirmation (vr_ConfirmForm)
// is answered OK (UseOil) or Cancel. The practice itself is the item
// window's (vr_ItemForm, which must be installed).
void UseArtBookWithVioletOil(bool UseOil = true);

}  // namespace vdtest
