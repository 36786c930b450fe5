#pragma once
// The own child's window, one class for nine layouts chosen at creation:
//   1 the status sheet, 2 skills, kept resources and pick-up items (three
//   pages), 3 equipment, 4 the selling trip, 5 putting items on the child,
//   6 taking items from it, 7 the resources the child keeps when gathering,
//   8 the items it picks up in battle, 9 the resources the own character
//   keeps when gathering (stored in the option file).
//
// marn_child_menu.cpp holds the window as a whole and layouts 1 and 2,
// marn_child_equip.cpp layouts 3 and 4, marn_child_transfer.cpp layouts 5
// and 6, marn_child_settings.cpp layouts 7 to 9.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/form.h"

class TMarn_Grid;
class TMarn_ScrollBar;
class Tvr_Button;
class Tvr_CloseButton;
class Tvr_RandomPath;

class TMarn_ChildMenu : public Tvr_Form {
 public:
  // Equipment numbers of the eight slot grids (number 5 has no grid).
  static constexpr std::array<int32_t, 8> kEquipNumbers = {1, 2, 3, 4, 6, 7, 8, 9};
  // The bag items that raise the child's capacity.
  static constexpr uint16_t kLargeBag = 58413, kSmallBag = 58415;
  // Marks of layouts 7 and 8.
  static constexpr int32_t kMarkLimit = 10;
  static constexpr int32_t kVisibleRows = 12;

  explicit TMarn_ChildMenu(int32_t Layout);
  ~TMarn_ChildMenu() override;

  // Fills the texts and pictures of the layout, focuses the window and
  // makes it modal.
  void ShowPage();
  // Ends modality, unregisters the window, queues it to be freed and clears
  // the global.
  void Close();
  void PreviousPage();
  void NextPage();

  // -- Layout 3: equipment --------------------------------------------------------------
  void EquipFromBag(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte);
  void TakeOffSlot(uint16_t ItemId, uint16_t Value, uint8_t Byte);
  // Server slot − 1 (0..8); the server's answers to equipping and taking off.
  void PutGridItem(uint16_t ItemId, uint16_t Value, int32_t SlotIndex, uint8_t Byte);
  void ClearGridSlot(int32_t SlotIndex);
  // The slot grid (0..7) of a server slot − 1; -1 outside 0..8.
  static int32_t SlotGridOf(int32_t SlotIndex);

  // -- Layout 4: the selling trip --------------------------------------------------------
  void AddToSale(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte);
  void RemoveFromSale(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte);
  bool RefuseUnstorable(uint16_t ItemId);
  void StartSellingTrip();

  // -- Layouts 5 and 6: moving items between child and parent ---------------------------
  bool MoveToRight(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte);
  void MoveToLeft(uint16_t ItemId, uint16_t Value, int32_t Cell, uint8_t Byte);
  void OnQuantityRight(bool OK, int32_t Count);
  void OnQuantityLeft(bool OK, int32_t Count);
  void SendTransfer();
  bool LoadExceeded(int32_t Extra) const;
  int32_t SpaceLimit() const;
  int32_t CountInGrid(const TMarn_Grid* Grid, uint16_t ItemId, uint8_t Byte) const;
  int32_t GridWeight() const;
  int32_t CountInLeft(uint16_t ItemId) const;
  // The child's capacity by the bag items it holds: 300, 200 or 50.
  static int32_t ChildCapacity();

  // -- Layouts 7, 8, 9: settings ----------------------------------------------------------
  void FillResourceLists();
  void FillPickupList();
  void SaveKeptResources();
  void SavePickupList();
  void SaveOwnKeepFlags();
  void ClearTab();
  void ClearPickup();
  void OnKeepAllConfirmed(bool OK);
  void OnPickAllConfirmed(bool OK);
  void OnItemNameEntered(bool OK, const std::string& Text);
  void CountChecks();
  void CountPickupChecks();
  // Base ids of tab 1..4 of layout 7 or 9; hidden ids of layout 9.
  static const std::vector<uint16_t>& BaseIds(int32_t Layout, int32_t Tab);
  static const std::vector<uint16_t>& HiddenIds(int32_t Tab);
  // The ninety ids of the pick-up list, in order (three of them twice).
  static const std::vector<uint16_t>& PickupListIds();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;
  void LeftButtonDown(TShiftState Shift, int32_t X, int32_t Y) override;

  // -- Fields ---------------------------------------------------------------------------
  uint8_t FLayout = 0;
  int16_t FTab = 1;
  int32_t FPortrait = -1;
  std::unique_ptr<Tvr_RandomPath> FPath;
  uint8_t FPage = 1;
  Tvr_Button* FOKButton = nullptr;
  Tvr_Button* FCancelButton = nullptr;
  Tvr_Button* FLeftButton = nullptr;
  Tvr_Button* FRightButton = nullptr;
  Tvr_CloseButton* FCloseButton = nullptr;
  TMarn_Grid* FBagGrid = nullptr;
  TMarn_Grid* FOtherGrid = nullptr;
  std::array<TMarn_Grid*, 8> FEquipSlots{};
  TMarn_ScrollBar* FListBar = nullptr;
  std::vector<std::string> FNames;
  std::array<std::vector<uint16_t>, 4> FIds;
  std::array<std::vector<uint8_t>, 4> FChecks;
  uint8_t FCheckedCount = 0;
  std::string FSexText, FBirthdayText, FGuardianText, FItemCountText, FLoadText;
  std::vector<std::string> FKeptNames, FPickNames;
  uint32_t FLastActionTick = 0;
  bool FActionSent = false;  // FLastActionTick holds a request's tick
  int32_t FEquipTab = 0, FEquipCell = 0;
  int32_t FLoad = 0, FItemCount = 0;
  struct TPendingEntry {
    uint16_t ItemId = 0;
    uint16_t Value = 0;
    uint8_t Byte = 0;
    int32_t Tab = 0;
    int16_t Cell = 0;
  };
  TPendingEntry FPending;
  int32_t FAvailable = -1, FAvailable2 = -1;
  bool FAccepted = false;
  // Pictures: background, map and dot of layouts 1 and 2, the item list
  // frame of layouts 4..6, corners, title bar and check boxes of 7..9.
  int32_t FBackPicture = -1, FMapPicture = -1, FDotPicture = -1, FScrollFrame = -1, FTitlePicture = -1,
          FBoxPicture = -1;
  std::array<int32_t, 4> FCorners{-1, -1, -1, -1};

 private:
  void CreateStatusLayout();
  void CreateEquipLayout();
  void CreateSaleLayout();
  void CreateTransferLayout();
  void CreateSettingsLayout();
  void DrawStatus();
  void DrawTransfer();
  void DrawSettings();
  // A 16-pixel text line at a window point (back colour 0: no background).
  void Line(int32_t X, int32_t Y, uint16_t Fore, const std::string& Text, uint16_t Back = 0) const;
  // The list index of the row under a window point, -1 when none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void ToggleRow(int32_t Index);
  // The list from its first row, with the bar's row count.
  void ListToTop();
  // An entry of the pick-up list put in front of the others.
  void InsertOnTop(uint16_t ItemId, const std::string& Name, uint8_t Mark);
  // The id and mark lists of the rows shown (the current tab, or layout 8's one list).
  int32_t ShownList() const { return FLayout == 8 ? 0 : FTab - 1; }
  void RestoreQuantityEditor();
  // Takes one entry of (ItemId, Byte) out of a tab (1..) of the left grid,
  // preferring Value; false when none is left.
  bool TakeFromLeft(int32_t Tab, uint16_t ItemId, uint16_t Value, uint8_t Byte, uint16_t& Taken);
  void MakeModal();
};

// The child window; none while it is closed.
inline TMarn_ChildMenu* vr_ChildMenu = nullptr;
