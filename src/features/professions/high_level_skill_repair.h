#pragma once
// The repair of an advanced item between two players (or of one's own): the
// owner puts the damaged item into the item cell, may hand over items and
// money; the repairer puts in the crystals the item's repair recipe asks for.
// Every move goes to the server, which mirrors it on the other side (189
// subs 12..17). The roles come from the advanced-profession state's target
// flags: FTargetUsed marks the repairer, FTargetSelf a self-repair.
#include <cstdint>
#include <string>

#include "features/economy/synthesis/keld_com_pos.h"
#include "ui/form.h"

class Tvr_Button;
class Tvr_CloseButton;
class Tvr_Editor;
class TMarn_Grid;

class Ttolv_HighLevelSkillRepair : public Tvr_Form {
 public:
  struct TRepairItem {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
  };
  static constexpr const char* kCrystalCaption = "RepairNeedItems";
  static constexpr const char* kGivenCaption = "GivenItems";

  // 570 x 449 at (160, 30); the roles are read from the target flags now.
  Ttolv_HighLevelSkillRepair();
  ~Ttolv_HighLevelSkillRepair() override;
  // The window, created and registered when there is none.
  static Ttolv_HighLevelSkillRepair& Open();
  // Modal, the repairer's window focused, the owner's money editor.
  void ShowModal();
  void Confirm();
  void Cancel();
  void Pay();
  // Drops into the item cell and the crystal grid; true accepts.
  bool PlaceItem(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  bool PlaceCrystal(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  bool CrystalFits(uint16_t CrystalId) const;
  bool SkillEnough() const;
  // The hint line of a recipe's grade, skill code and repaired item.
  static std::string RepairHint(int32_t Grade, int32_t SkillCode, uint16_t ItemId);
  // The recipe number a repaired item uses (the first id of its group for the
  // grouped armour); 0 when the book has none.
  static uint16_t RepairRecipeNumber(uint16_t ItemId);
  // The ice crystal of a repaired item's group; 0 when it is in none.
  static uint16_t IceCrystalOf(uint16_t ItemId);

  // The other side's moves (189 subs 12..16).
  void MirrorItem(const TRepairItem& Item);
  void MirrorCrystal(const TRepairItem& Item);
  void RemoveCrystal(const TRepairItem& Item);
  void MirrorGiven(uint8_t Op, const TRepairItem& Item);
  void ShowAmount(int32_t Amount);
  // The close of a server message: flags cleared, the window freed.
  static void CloseFromServer();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  Tvr_CloseButton* FCloseButton = nullptr;
  Tvr_Button* FConfirmButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Button* FPayButton = nullptr;
  int32_t FScrollPicture = -1, FSkillPicture = -1;
  TMarn_Grid* FBagGrid = nullptr;
  TMarn_Grid* FItemCell = nullptr;
  TMarn_Grid* FCrystalGrid = nullptr;
  TMarn_Grid* FGivenGrid = nullptr;
  Tvr_Editor* FMoneyEditor = nullptr;
  // The repair recipe of the item in the cell; all zero while none is placed.
  TKeld_ComPos::TComposeRecipe FRecipe{};

 private:
  void Release();
  void TakeRecipe(uint16_t Number);
};

// The repair window; none while no repair is under way.
inline Ttolv_HighLevelSkillRepair* vr_HighLevelSkillRepair = nullptr;
