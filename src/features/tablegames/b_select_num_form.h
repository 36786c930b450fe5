#pragma once
// The number lottery's ticket window: the player chooses a ticket kind, picks
// numbers on rows of number slots through the picker, sees every group his
// choice stands for with their count and price, and buys. Large wheels are
// listed by the combination worker while the frames go on.
#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "features/tablegames/b_add_compose_nums.h"
#include "features/tablegames/b_lottery_groups.h"
#include "features/tablegames/b_lottery_window.h"
#include "ui/b_list_box.h"

class TB_ComboBox;
class TB_Image;
class TB_Label;
class Tvr_Button;
class Tvr_Label;

// The group list: rows are groups of six bytes, formatted only when drawn;
// any number of them may be marked.
class TB_GroupListBox : public TB_ListBox {
 public:
  explicit TB_GroupListBox(Tvr_GrBasic* AParent);

  // "01 ,02 ,03 ,04 ,05 ,06".
  void AddGroup(const LotteryGroup& G);
  // "1, 2, 3, 4, 5, 6": the player's own pick.
  void AddPick(const LotteryGroup& G);
  void AddBlock(std::unique_ptr<TLotteryGroupBlock> Block);
  void ClearGroups();
  void ReserveGroups(int64_t Groups);
  int64_t GroupCount() const { return FGroups.Count(); }
  LotteryGroup GroupAt(int64_t Index) const { return FGroups.At(Index); }
  std::string RowText(int64_t Index) const;

  int64_t StoredRows() const override { return FGroups.Count(); }
  TListEntry RowEntry(int64_t Index) const override;
  void MarkRow(int32_t Index) override;

  std::set<int64_t> FMarked;

 private:
  void Appended();

  TLotteryGroupList FGroups;
  std::set<int64_t> FPickRows;  // rows written as the player's own pick
};

// The number picker: 49 numbers and the empty cell.
class TB_SelectNumPop : public Tvr_Form {
 public:
  static TB_SelectNumPop& EnsureCreated();
  TB_SelectNumPop();
  ~TB_SelectNumPop() override;

  // Shown, focused and modal.
  void Open();
  // Ends its modality (the ticket window takes it back) and queues it to be hidden.
  void Hide();
  // Cells 0..48 pick the numbers 1..49, cell 49 empties the slot.
  void CellClick(int32_t Cell);

  void Draw() override;
  // The ticket window paints the picker over itself (PaintOver).
  void Paint(Tvr_MenuHandler&) override {}
  void PaintOver(Tvr_MenuHandler& Manager);

  std::array<TB_Image*, 50> FCells{};
  Tvr_Button* FCloseButton = nullptr;
};

class TB_SelectNumForm : public TB_LotteryWindow {
 public:
  // Made with its picker and registered when absent; shows nothing.
  static TB_SelectNumForm& EnsureCreated();
  TB_SelectNumForm();
  ~TB_SelectNumForm() override;

  // Shown, focused and modal, at the player's own pick.
  void Open();
  // The shared close, the picker going with the window.
  void Close();
  // Appends a group to the list and shows the list's totals.
  void AddGroup(const LotteryGroup& G);
  void SetKind(LotteryTicketKind Kind);
  void OpenPicker(int32_t Tag);
  // Number 0 empties the slot's place.
  void PickNumber(int32_t Tag, uint8_t Number);
  void Compose();
  void ExpandFullWheel(const std::vector<uint8_t>& Numbers);
  void ExpandSmartWheel(const std::vector<uint8_t>& Priority, const std::vector<uint8_t>& Excluded);
  void ExpandComboWheel(const std::vector<uint8_t>& First, uint8_t K, const std::vector<uint8_t>& Second);
  // Ends and frees the worker; no group of it arrives afterwards.
  void StopWorker();
  // Each frame: the worker's groups join the list in order; after its last
  // one the compose button comes back.
  void TakeWorkerGroups();

  // Buttons and tabs.
  void PlayerPickClick();
  void ComputerPickClick();
  void ComputerPickAnswer(bool Ok, int32_t Count);
  void FullWheelClick();
  void SmartWheelClick();
  void ComboWheelClick();
  void ClearClick();
  void CloseClick();
  void SelectAllClick();
  void StopClick();
  void BuyClick();

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override;

  // --- State ---------------------------------------------------------------------
  LotteryTicketKind FTicketKind = tkPlayerPick;
  std::vector<uint8_t> FFirstNums;
  std::vector<uint8_t> FSecondNums;
  int32_t FPickSlot = -1;
  std::unique_ptr<TB_AddComposeNums> FWorker;
  uint16_t FPlayerPickCount = 0;
  uint16_t FComputerPickCount = 0;
  uint16_t FPeriod = 0;
  uint8_t FSaleClosed = 0;

  // --- Controls ------------------------------------------------------------------
  Tvr_Button* FCloseButton = nullptr;
  std::array<TB_Image*, 5> FTabs{};  // by ticket kind
  Tvr_Button* FComposeButton = nullptr;
  Tvr_Button* FStopButton = nullptr;
  Tvr_Button* FClearButton = nullptr;
  Tvr_Button* FBuyButton = nullptr;
  TB_GroupListBox* FGroups = nullptr;
  TB_Label* FAllLabel = nullptr;
  Tvr_Label* FCountTotal = nullptr;
  Tvr_Label* FMoneyTotal = nullptr;
  Tvr_Label* FPriorityLabel = nullptr;    // "优先使用号码"
  Tvr_Label* FExcludedLabel = nullptr;    // "不使用号码"
  Tvr_Label* FFirstGroupLabel = nullptr;  // "第一组号码"
  Tvr_Label* FSecondGroupLabel = nullptr; // "第二组号码"
  Tvr_Label* FUseCountLabel = nullptr;    // "第一组使用数"
  TB_ComboBox* FUseCountBox = nullptr;
  std::array<TB_Image*, 49> FFirstSlots{};   // tags 0..48
  std::array<TB_Image*, 49> FSecondSlots{};  // tags 50..98
  std::array<TB_Image*, 5> FPrioritySlots{}; // tags 100..104

 private:
  // A tab: the list emptied, the kind set.
  void SwitchKind(LotteryTicketKind Kind);
  // The list and the slot row behind a slot tag in the current kind.
  struct TSlotRow {
    std::vector<uint8_t>* Nums = nullptr;
    TB_Image** Slots = nullptr;
    int32_t Most = 0;     // most numbers of the list
    int32_t Index = 0;    // the tag's place in the row
    bool Second = false;  // the second group of the combination wheel
  };
  bool SlotRowOf(int32_t Tag, TSlotRow& Row);
  TSlotRow OtherRow(const TSlotRow& Row);
  void InsertNumber(const TSlotRow& Row, uint8_t Number);
  void RemoveAt(const TSlotRow& Row, int32_t Index);
  void PlaceSecondRow();
  int32_t SecondSlotTop(int32_t Index) const;
  void ShowTotals(int64_t Count);
  void ShowListTotals() { ShowTotals(FGroups->GroupCount()); }
  // Lists the groups on the main thread below 1000 of them, else starts the worker.
  void ListWheel(uint8_t Kind, const std::vector<uint8_t>& Nums, const std::vector<uint8_t>& Others,
                 uint8_t UseCount, uint32_t Count);
  void StartWorker(uint8_t Kind, const std::vector<uint8_t>& Nums, const std::vector<uint8_t>& Others,
                   uint8_t UseCount, uint32_t Count);
  // The use count of the combination wheel, checked as the tab's rules say;
  // 0 after a refusal notice.
  uint8_t ComboUseCount();
  bool CanPay(int64_t Price) const;
};

// The ticket window and its picker; none before the window is first made.
inline TB_SelectNumForm* vr_SelectNumForm = nullptr;
inline TB_SelectNumPop* vr_SelectNumPop = nullptr;

// Shows a slot's number (0: the empty cell).
void ShowLotterySlot(TB_Image& Slot, uint8_t Number);
