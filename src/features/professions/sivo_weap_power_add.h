#pragma once
// The ancient-weapon attribute upgrade window of the headquarters workshop:
// an ancient weapon (上古武器) of the own school that the server has
// announced and an attribute crystal (属性水晶) go into two slots; confirming
// sends one request and the server performs the upgrade.
#include <cstdint>
#include <string>

#include "ui/form.h"

class Tvr_Button;
class TMarn_Grid;

class Tsivo_WeapPowerAdd : public Tvr_Form {
 public:
  // 483 x 363 at (277, 24) on "psn001", visible, every slot empty.
  Tsivo_WeapPowerAdd();
  ~Tsivo_WeapPowerAdd() override;

  // The school (9606..9610) that may use an ancient weapon; 0 for any other item.
  static int32_t AncientWeaponSchool(uint16_t ItemId);
  static bool IsAncientWeapon(uint16_t ItemId) { return AncientWeaponSchool(ItemId) != 0; }
  static bool IsAttributeCrystal(uint16_t ItemId) { return ItemId >= 44076 && ItemId <= 44086; }
  // Whether the server announced the weapon (value word and item id) in
  // entries 1..40 of the announced-weapon table.
  static bool Announced(uint16_t ItemId, uint16_t Value);
  // [0x31][0x72][16-bit weapon value][16-bit crystal item id].
  static std::string UpgradeRequest(uint16_t WeaponValue, uint16_t CrystalId);

  // FillBag, focus and modality.
  void ShowModal();
  // Tab 1: the own school's ancient weapons of the first bag; tab 4: the
  // attribute crystals of the second bag; tabs 2 and 3 empty.
  void FillBag();
  // Drop handlers of the weapon slot, the crystal slot and the bag grid; true accepts.
  bool PutWeapon(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  bool PutCrystal(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  bool BagDrop(uint16_t ItemId);
  // Sends the upgrade when both slots are filled; closes in every case.
  void Confirm();
  void Close();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_Button* FConfirmButton = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  uint16_t FWeaponId = 0;
  uint16_t FWeaponValue = 0;
  uint8_t FWeaponByte = 0;
  uint16_t FCrystalId = 0;
  uint16_t FCrystalValue = 0;
  uint8_t FCrystalByte = 0;
  TMarn_Grid* FBagGrid = nullptr;
  TMarn_Grid* FWeaponSlot = nullptr;
  TMarn_Grid* FCrystalSlot = nullptr;
};

// The weapon attribute window; none while it is closed.
inline Tsivo_WeapPowerAdd* vr_WeapPowerAdd = nullptr;
