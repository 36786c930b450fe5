#pragma once
// The number lottery: the player picks the numbers of his ticket.
//
// Placeholder: the shared lottery window, with the counts, groups and draw
// values the lottery messages give it.
// TODO(table, board and lottery games): the number grid, the ticket request.
#include <array>
#include <cstdint>
#include <vector>

#include "features/tablegames/b_lottery_window.h"

class TB_SelectNumForm : public TB_LotteryWindow {
 public:
  // Made and registered when absent.
  static TB_SelectNumForm& EnsureCreated();
  // A group of six numbers joins the ticket list.
  void AddGroup(const std::array<uint8_t, 6>& Numbers) { FGroups.push_back(Numbers); }
  // Ends its modality and queues it to be hidden.
  void CloseWindow();

  uint16_t FPlayerPicks = 0;    // the player's own picked groups
  uint16_t FComputerPicks = 0;  // the computer-picked groups
  uint16_t FAwaitedDraw = 0;    // the draw the ticket waits for
  uint8_t FDrawn = 0;
  std::vector<std::array<uint8_t, 6>> FGroups;
  int32_t FCloseCount = 0;
};

// The number lottery window; none before it is first opened.
inline TB_SelectNumForm* vr_SelectNumForm = nullptr;
