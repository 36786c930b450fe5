#pragma once
// The workbench that improves equipment with stones: the player drags an
// item from the bag grid into the equipment slot and a stone into the stone
// slot, and confirms; the server does the work. The mode chooses the service:
//
//   1 "属性镶嵌"  an attribute stone into an item            request 159 '4'
//   2 "天勤强化"  strengthening with a material (hammers used) request 159 '5'
//   3 "武防镶嵌"  a material into a listed weapon or armour  request 159 '7'
//   4 "石头强化"  suit items level by level, repeatedly       request 159 '8'
//
// Only mode 4 stays open after sending; it shows the levels of the item and
// the server's result.
#include <array>
#include <cstdint>
#include <string>

#include "ui/form.h"
#include "ui/pell_select_form.h"

class Tvr_Button;
class TMarn_Grid;
struct TGridEntry;

class TPell_Inlay : public Tvr_Form {
 public:
  static constexpr int32_t kMaxBonusLevels = 15;

  explicit TPell_Inlay(uint8_t Mode);
  ~TPell_Inlay() override;

  void ShowWindow();
  // Ends modality, takes it from the window manager and queues it to be
  // freed; the global no longer names it.
  void CloseWindow();
  void Confirm();
  // Message 169/210: the strengthening result and the item's new level.
  void ShowResult(uint8_t Result, uint8_t NewLevel);
  void ShowLevels(int32_t N);

  // Drop tests of the bag grid and the two slots.
  bool AcceptIntoBag(int32_t TargetIndex);
  bool AcceptEquipment(uint16_t ItemId, uint16_t Value);
  bool AcceptStone(uint16_t ItemId);

  // The single entry of a slot (nullptr when the grid has none).
  TGridEntry* EquipmentEntry() const;
  TGridEntry* StoneEntry() const;

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  uint8_t FMode = 0;
  TMarn_Grid* FBagGrid = nullptr;
  TMarn_Grid* FEquipSlot = nullptr;
  TMarn_Grid* FStoneSlot = nullptr;
  Tvr_Button* FConfirmButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  // The stone page: the suit-stone record of the equipment (1-based, -1
  // none), its highest level, where the marks start and the two level texts.
  int32_t FSuitStone = -1;
  int32_t FMaxLevel = 0;
  int32_t FMarkX = 0;
  std::array<TPell_StrList, 2> FLevelTexts{};
  int32_t FMarkPicture = -1;
  std::string FTitle;  // GBK

 private:
  void SetupInlayGrid(int32_t X, int32_t Y);
  TMarn_Grid* MakeSlot(int32_t X, int32_t Y);
  void SendRequest();
};

// The inlay window; none while it is closed.
inline TPell_Inlay* vr_PellInlay = nullptr;
