#pragma once
// The number lottery's prize window: the player picks one of the last four
// periods and queries it; the window lists the period's draw and all
// players' winners, the player's own groups by ticket kind with his hits, the
// prize pools and what he has won. The claim hands over to the prize
// exchange window.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/b_lottery_window.h"

class TB_ComboBox;
class TB_ListBox;
class Tvr_Button;
class Tvr_Label;

// The six drawn numbers and the special number.
using LotteryDrawRecord = std::array<uint8_t, 7>;
// Winning groups by class 0..7: class 6 first prize, 7 second, 5 third, 4
// fourth, 3 the common prize.
using LotteryHitCounts = std::array<uint32_t, 8>;

struct LotteryWinnerRecord {
  std::string Name;  // GBK, at most 16 bytes
  uint16_t Groups = 0;
};

class TB_Num_Gift_Form : public TB_LotteryWindow {
 public:
  static constexpr size_t kWinnerRecords = 10;
  static constexpr size_t kWinnerRecordSize = 19;
  static constexpr size_t kPrizeDataSize = 56;

  // Made and registered when absent; asks for the draws of its periods.
  static TB_Num_Gift_Form& EnsureCreated();
  // Drops the scene effect the window holds, then ends its modality and
  // frees it.
  static void CloseAndFree();
  TB_Num_Gift_Form();
  ~TB_Num_Gift_Form() override;

  // The draws and all players' totals of the period list; refused unless
  // Count matches the periods drawn.
  void SetDrawRecords(uint16_t Count, const std::string& Records);
  // Kind 1..5: the player's groups and hits; kind 6: the first-prize
  // winners, then the queried period's draw.
  void ShowTickets(uint16_t Period, uint8_t Kind, uint16_t Count, const std::string& Records);
  void ShowPrizes(uint16_t Period, const std::string& Data);
  void ShowDrawResult();

  void QueryClick();
  void ClaimClick();
  void CloseClick() { CloseAndFree(); }
  void ClaimKindChosen(bool Ok, int32_t Index);

  void Draw() override;
  void Paint(Tvr_MenuHandler& Manager) override { PaintWindow(Manager); }

  TB_ListBox* FTextList = nullptr;
  Tvr_Button* FCloseButton = nullptr;
  Tvr_Button* FQueryButton = nullptr;
  Tvr_Button* FClaimButton = nullptr;
  Tvr_Label* FPeriodLabel = nullptr;
  std::vector<LotteryDrawRecord> FDraws;
  std::vector<LotteryHitCounts> FPeriodTotals;
  LotteryHitCounts FHits{};
  std::array<LotteryWinnerRecord, kWinnerRecords> FFirstPrizeWinners{};
  int32_t FSelIndex = -1;
  TB_ComboBox* FPeriodBox = nullptr;
  uint8_t FClaimKind = 0;

 private:
  void BuildPeriodList();
  void AddLine(const std::string& Text);
  // The index of the period box's text among its entries, -1 when none.
  int32_t ChosenPeriod() const;
  // The heading, the five tier lines and the blank line of a ticket list's
  // hits, added to FHits.
  void AddHits(uint8_t Kind, const LotteryHitCounts& Hits);
};

// The prize window; none before it is first opened.
inline TB_Num_Gift_Form* vr_NumGiftForm = nullptr;
