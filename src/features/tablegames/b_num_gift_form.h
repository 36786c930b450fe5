#pragma once
// The lottery prize window: the player collects the prizes of his tickets.
//
// Placeholder: the shared lottery window, keeping the data the lottery
// messages hand it.
// TODO(table, board and lottery games): the ticket list and the prize request.
#include <cstdint>
#include <string>
#include <vector>

#include "features/tablegames/b_lottery_window.h"

class TB_Num_Gift_Form : public TB_LotteryWindow {
 public:
  // Made and registered when absent.
  static TB_Num_Gift_Form& EnsureCreated();
  // Ends its modality, unregisters and frees it.
  static void CloseAndFree();
  void LoadGroups(int32_t A, int32_t B, const std::string& Data);
  void LoadPrizeList(int32_t A, const std::string& Data);
  void ShowResults(int32_t Draw, int32_t Kind, const std::string& Data, int32_t D);
  void Open() { ++FOpenCount; }
  void ShowModal() {
    ++FShowCount;
    TB_LotteryWindow::ShowModal();
  }
  int32_t FOpenCount = 0;
  int32_t FShowCount = 0;
  // One "call: values, data size" record a call.
  std::vector<std::string> FCalls;
};

// The lottery prize window; none before it is first opened.
inline TB_Num_Gift_Form* vr_NumGiftForm = nullptr;
